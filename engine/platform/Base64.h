#pragma once
// Standard base64 (RFC 4648 alphabet, '=' padding) for binary payloads inside JSON text.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // Strict: nothing for a character outside the alphabet, a wrong length or bad padding.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace eng
