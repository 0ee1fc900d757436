#pragma once
// One named argument of a call into the iOS side: a JSON value (text, number, boolean, record) or
// a function (a `listener`), which the native side may call later with one value.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class IosArg {
public:
    using Listener = std::function<void(const nlohmann::json& value)>;

    IosArg(nlohmann::json value) : value_(std::move(value)) {}
    IosArg(const char* text) : value_(std::string(text ? text : "")) {}
    IosArg(std::string text) : value_(std::move(text)) {}
    IosArg(bool b) : value_(b) {}
    IosArg(double d) : value_(d) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    IosArg(T n) : value_(int64_t(n)) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&, const nlohmann::json&> &&
                                            !std::is_convertible_v<F, nlohmann::json>, int> = 0>
    IosArg(F listener) : listener_(std::move(listener)) {}

    bool isListener() const { return static_cast<bool>(listener_); }
    const Listener& listener() const { return listener_; }
    const nlohmann::json& value() const { return value_; }
    nlohmann::json toLog() const { return isListener() ? nlohmann::json("<callback>") : value_; }

private:
    nlohmann::json value_;
    Listener listener_;
};

// A record of named arguments, in the order given.
using IosArgs = std::vector<std::pair<std::string, IosArg>>;

}  // namespace eng
