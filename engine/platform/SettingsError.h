#pragma once
// A settings file or flag that the program cannot start with. The message names the file and the
// key (or the flag) and never a value, so that no cipher key is ever printed.
#include <stdexcept>
#include <string>

namespace eng {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
