#pragma once
// How the headless driver reads a line and its commands' arguments: the comment cut off, words,
// numbers, frame counts, touch points. Every reader throws std::invalid_argument with a message
// for the writer of the script; none of them has an effect.
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class DriverArgs {
public:
    // The line without its `#` comment: one at the start or after a blank, outside double quotes.
    static std::string withoutComment(const std::string& line);
    // The blank-separated words of the argument text.
    static std::vector<std::string> words(const std::string& args);
    // A finite decimal number, the whole word.
    static double number(const std::string& command, const std::string& text);
    // `frames N`: a whole, non-negative count.
    static long long frames(const std::string& args);
    // `wait S`: the frames of S seconds at 60 a second, rounded up.
    static long long waitFrames(const std::string& args);
    // `down X Y` and the other touches: a point in design units, within a float's range.
    static Vec2 point(const std::string& command, const std::string& args);
    static void noArguments(const std::string& command, const std::string& args);
    // The start of a long text, cut at a character boundary, for an error message.
    static std::string excerpt(const std::string& text);
};

}  // namespace eng
