#pragma once
// A short, printable excerpt of text from outside (a network reply, a file) for a diagnostic
// line: control characters, C1 controls and bytes that are not UTF-8 are shown as escapes, so
// nothing from outside can move the terminal's cursor or change its state.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class TextExcerpt {
public:
    static constexpr size_t kDefaultLength = 120;

    // At most `maxBytes` bytes of `text`, escaped, then "..." when it was longer.
    static std::string of(std::string_view text, size_t maxBytes = kDefaultLength);
};

}  // namespace eng
