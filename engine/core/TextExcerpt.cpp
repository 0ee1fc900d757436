#include "engine/core/TextExcerpt.h"

namespace eng {
namespace {

const char kHex[] = "0123456789abcdef";

void appendByte(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t sequenceAt(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (c >= 0xF5) n = 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))
        return 0;  // overlong forms, surrogates and code points past U+10FFFF
    return n;
}

}  // namespace

std::string TextExcerpt::of(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t i = 0;
    for (; i < text.size() && i < maxBytes;) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\') out += '\\';
            out += char(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (size_t n = c >= 0x80 ? sequenceAt(text, i) : 0; n > 0 && i + n <= maxBytes) {
            // U+0080 to U+009F are the C1 controls (a lone CSI among them).
            bool c1 = c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
            if (c1) {
                appendByte(out, c);
                appendByte(out, static_cast<unsigned char>(text[i + 1]));
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        } else if (n > 0) {
            break;  // a character cut by the length: left out whole
        } else {
            appendByte(out, c);
            ++i;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace eng
