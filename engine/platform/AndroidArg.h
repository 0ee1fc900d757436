#pragma once
// One argument of a call into the Android side: a text, a number, a boolean or a callback. A
// callback is answered once, later, with one text.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng {

class AndroidArg {
public:
    using Callback = std::function<void(const std::string& answer)>;

    AndroidArg(std::string text) : value_(std::move(text)) {}
    AndroidArg(const char* text) : value_(std::string(text ? text : "")) {}
    AndroidArg(bool b) : value_(b) {}
    AndroidArg(double d) : value_(d) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    AndroidArg(T n) : value_(int64_t(n)) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&, const std::string&> &&
                                            !std::is_convertible_v<F, std::string>, int> = 0>
    AndroidArg(F callback) : callback_(std::move(callback)) {}

    bool isCallback() const { return static_cast<bool>(callback_); }
    const Callback& callback() const { return callback_; }
    // The text, number or boolean (null for a callback).
    const nlohmann::json& value() const { return value_; }
    // As the call log shows it: the value, or "<callback>".
    nlohmann::json toLog() const { return isCallback() ? nlohmann::json("<callback>") : value_; }

private:
    nlohmann::json value_;
    Callback callback_;
};

}  // namespace eng
