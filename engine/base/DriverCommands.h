#pragma once
// The commands of the headless driver, by name. Each part of the program adds its own.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

class DriverCommands {
public:
    // Returns the one JSON line of a query, nothing for other commands; throws
    // std::invalid_argument with a message for bad arguments.
    using Handler = std::function<std::optional<std::string>(const std::string& args)>;

    void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    bool has(const std::string& name) const { return handlers_.count(name) != 0; }
    // Splits off the first word and runs its handler; an unknown command throws std::invalid_argument.
    std::optional<std::string> run(const std::string& line) const;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace eng
