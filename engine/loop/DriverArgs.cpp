/*
 * Turns the text of driver commands into checked values. Parsing is layered: the line is split
 * into words, a word must be a number from its first to its last character, and the frame and
 * point readers add their own range checks. A failed check throws with the command's name in
 * front, and the driver turns that into its error line.
 */
#include "engine/loop/DriverArgs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/core/NumberRange.h"

namespace eng {
namespace {

void expectWords(const std::string& command, const std::vector<std::string>& w, size_t n, const char* usage) {
    if (w.size() != n) throw std::invalid_argument(command + ": usage: " + usage);
}

long long count(const std::string& command, const std::string& text) {
    long long v = 0;
    // Comparing the end pointer rejects "12x", where parsing stops early. A leading plus sign is
    // refused, and a count too large for long long is reported through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0)
        throw std::invalid_argument(command + ": not a frame count: " + text);
    return v;
}

float touchCoordinate(const std::string& command, const std::string& text) {
    // A value can be finite as a double and still not fit a float, such as 1e39, so the narrowing
    // has its own check.
    auto v = NumberRange::toFloat(DriverArgs::number(command, text));
    if (!v) throw std::invalid_argument(command + ": out of range: " + text);
    return *v;
}

}  // namespace

std::string DriverArgs::withoutComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Inside quotes a backslash skips the next character, so \" does not close the text. The
        // line: text "a # b" # c keeps everything before the second #.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::vector<std::string> DriverArgs::words(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

double DriverArgs::number(const std::string& command, const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The finite check is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw std::invalid_argument(command + ": not a number: " + text);
    return v;
}

long long DriverArgs::frames(const std::string& args) {
    auto w = words(args);
    expectWords("frames", w, 1, "frames N");
    return count("frames", w[0]);
}

long long DriverArgs::waitFrames(const std::string& args) {
    auto w = words(args);
    expectWords("wait", w, 1, "wait SECONDS");
    double s = number("wait", w[0]);
    if (s < 0) throw std::invalid_argument("wait: negative time: " + w[0]);
    // 0.01 seconds is 0.6 frames and gives 1; 1.5 seconds gives 90. The small subtraction keeps a
    // product that rounding left just above a whole number, such as 6.000000000000001, from
    // costing an extra frame.
    auto frames = NumberRange::whole(std::ceil(s * 60 - 1e-9), 0, std::numeric_limits<long long>::max());
    if (!frames) throw std::invalid_argument("wait: too long: " + w[0]);
    return *frames;
}

Vec2 DriverArgs::point(const std::string& command, const std::string& args) {
    auto w = words(args);
    expectWords(command, w, 2, "X Y");
    return {touchCoordinate(command, w[0]), touchCoordinate(command, w[1])};
}

void DriverArgs::noArguments(const std::string& command, const std::string& args) {
    if (!args.empty()) throw std::invalid_argument(command + ": takes no arguments");
}

std::string DriverArgs::excerpt(const std::string& text) {
    constexpr size_t kMaxQuoted = 200;
    if (text.size() <= kMaxQuoted) return text;
    // Steps back over UTF-8 continuation bytes. If a two-byte character fills bytes 199 and 200,
    // the cut moves from 200 to 199 and the character is left out whole.
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace eng
