/*
 * Expands the placeholders of a format in one pass from left to right, handing each one the next
 * pending argument. Integer and fixed conversion both read their value through number(), which
 * also accepts text that parses as a number. A conversion that finds no number falls back to the
 * argument's own text, so unexpected data still shows something.
 */
#include "app/function_plus/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/platform/Json.h"

std::string numberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

bool FormatArg::number(double& out) const {
    if (auto i = std::get_if<int64_t>(&value_)) {
        out = double(*i);
        return true;
    }
    if (auto d = std::get_if<double>(&value_)) {
        out = *d;
        return true;
    }
    // Only the string alternative is left here, so std::get cannot throw.
    auto parsed = eng::Json::toDouble(nlohmann::json(std::get<std::string>(value_)));
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::string FormatArg::asInteger() const {
    if (auto i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    double d = 0;
    // number() fails for text alone, which is why the string can be taken without a check.
    if (!number(d)) return std::get<std::string>(value_);
    if (!std::isfinite(d)) return numberText(d);
    // Beyond the range of a whole number the value is shown as it is.
    if (std::fabs(d) >= 9.2e18) return numberText(d);
    // -3.7 gives "-3". The test above keeps the cast inside int64_t, whose limit is about 9.22e18;
    // a cast beyond it would be undefined.
    return std::to_string(int64_t(std::trunc(d)));
}

std::string FormatArg::asText() const {
    if (auto s = std::get_if<std::string>(&value_)) return *s;
    if (auto i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    return numberText(std::get<double>(value_));
}

std::string FormatArg::asFixed(int decimals) const {
    double d = 0;
    if (!number(d)) return std::get<std::string>(value_);
    if (!std::isfinite(d)) return numberText(d);
    // The largest double has 309 digits before the point, so with a sign, the point and 9 decimals
    // it still fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, d);
    return buffer;
}

std::string formatText(const std::string& format, std::initializer_list<FormatArg> args) {
    std::vector<const FormatArg*> pending;
    // The pointers stay valid because the list's array outlives this call.
    for (const FormatArg& a : args) pending.push_back(&a);
    size_t next = 0;
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        char k = format[i + 1];
        if (k == '%') {
            out += '%';
            ++i;
        } else if ((k == 'd' || k == 's') && next < pending.size()) {
            const FormatArg& a = *pending[next++];
            out += k == 'd' ? a.asInteger() : a.asText();
            ++i;
        } else if (k == '.' && i + 3 < format.size() && format[i + 2] >= '0' && format[i + 2] <= '9' &&
                   format[i + 3] == 'f' && next < pending.size()) {
            // "%.2f" with 3.14159 adds "3.14"; the index then skips the three characters after the
            // percent sign.
            out += pending[next++]->asFixed(format[i + 2] - '0');
            i += 3;
        } else {
            out += c;  // not one of ours: kept as written
        }
    }
    return out;
}
