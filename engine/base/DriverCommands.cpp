/*
 * Splits a command line into a name and an argument string and passes the arguments to the handler
 * registered under that name.
 */
#include "engine/base/DriverCommands.h"

#include <stdexcept>

namespace eng {

std::optional<std::string> DriverCommands::run(const std::string& line) const {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    size_t end = line.find_first_of(" \t", start);
    std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string args;
    if (end != std::string::npos) {
        // Inner spacing is kept: "  tap  10 20 " gives the name "tap" and the arguments "10 20".
        size_t a = line.find_first_not_of(" \t", end);
        if (a != std::string::npos) args = line.substr(a);
        while (!args.empty() && (args.back() == ' ' || args.back() == '\t' || args.back() == '\r')) args.pop_back();
    }
    auto it = handlers_.find(name);
    if (it == handlers_.end()) throw std::invalid_argument("unknown command: " + name);
    return it->second(args);
}

}  // namespace eng
