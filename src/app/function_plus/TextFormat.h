#pragma once
// The game's own formatter for texts from data files (the localized format strings). Such a text
// is never handed to printf: only "%d", "%s", "%.Nf" (N = 0..9) and "%%" are replaced, each
// placeholder taking the next argument; anything else, and a placeholder without an argument
// left for it, stays as it stands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

class FormatArg {
public:
    FormatArg(int v) : value_(int64_t(v)) {}
    FormatArg(int64_t v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}

    // "%d": a number truncated toward zero; a text that is not a number stays as it is.
    std::string asInteger() const;
    // "%s": a text as it is; a number with up to 14 significant digits.
    std::string asText() const;
    // "%.Nf": a number with N decimals; a text that is not a number stays as it is.
    std::string asFixed(int decimals) const;

private:
    bool number(double& out) const;
    std::variant<int64_t, double, std::string> value_;
};

std::string formatText(const std::string& format, std::initializer_list<FormatArg> args);

// A number as the game shows it in a text: up to 14 significant digits, no fraction part
// when it is whole (120, 3.5).
std::string numberText(double value);
