#pragma once
// Registry of the headless driver's commands: one word names the command, the rest of the line
// is its argument text. A query returns its one JSON line; other commands return nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

class DriverCommands {
public:
    // Throws std::invalid_argument (with a message for the player of the script) on bad args.
    using Handler = std::function<std::optional<std::string>(const std::string& args)>;

    void add(const std::string& name, Handler handler);
    bool has(const std::string& name) const { return handlers_.count(name) != 0; }

    // Splits off the first word and runs its handler with the rest of the line (leading blanks
    // removed). An empty line or an unknown command throws std::invalid_argument.
    std::optional<std::string> run(const std::string& line);

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace eng
