#include <gtest/gtest.h>

#include "engine/core/TextExcerpt.h"

using eng::TextExcerpt;

TEST(TextExcerpt, ControlsAndBrokenBytesBecomeEscapesAndLongTextIsCut) {
    struct Case {
        std::string text;
        size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"{\"enabled\": 1}", 120, "{\"enabled\": 1}"},
        {"\x1b[2J\x1b]0;owned\x07", 120, "\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\nb\rc\td\\e", 120, "a\\nb\\rc\\td\\\\e"},
        {"\xc2\x9b" "31m", 120, "\\xc2\\x9b31m"},       // a C1 control sequence introducer
        {"caf\xc3\xa9 \xe6\x88\x91", 120, "caf\xc3\xa9 \xe6\x88\x91"},  // letters stay
        {"\xff\xfe\xc3", 120, "\\xff\\xfe\\xc3"},       // not UTF-8
        {"\xed\xa0\x80", 120, "\\xed\\xa0\\x80"},       // a lone surrogate
        {std::string(500, 'x'), 10, std::string(10, 'x') + "..."},
        {"abcdefghi\xe6\x88\x91", 10, "abcdefghi..."},  // a character the cut would split is left out
        {"\x7f", 120, "\\x7f"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextExcerpt::of(c.text, c.max), c.shown) << c.text;
}
