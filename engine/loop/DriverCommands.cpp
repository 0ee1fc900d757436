/*
 * Looks up a handler by the first word of a line and gives it the remaining text, trimmed at both
 * ends but with its inner blanks kept.
 */
#include "engine/loop/DriverCommands.h"

#include <stdexcept>

namespace eng {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void DriverCommands::add(const std::string& name, Handler handler) {
    // Adding a name again replaces the earlier handler.
    handlers_[name] = std::move(handler);
}

std::optional<std::string> DriverCommands::run(const std::string& line) {
    size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (start == end) throw std::invalid_argument("empty command");
    std::string name = line.substr(start, end - start);

    size_t argsStart = end;
    while (argsStart < line.size() && isBlank(line[argsStart])) ++argsStart;
    // Trimming the end also removes the carriage return of a CRLF script, so a command without
    // arguments gets a truly empty string.
    size_t argsEnd = line.size();
    while (argsEnd > argsStart && isBlank(line[argsEnd - 1])) --argsEnd;

    auto it = handlers_.find(name);
    if (it == handlers_.end()) throw std::invalid_argument("unknown command: " + name);
    // Copy: a handler may add commands while it runs.
    Handler handler = it->second;
    return handler(line.substr(argsStart, argsEnd - argsStart));
}

}  // namespace eng
