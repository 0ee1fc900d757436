#include "engine/loop/PlatformDriverCommands.h"

#include <charconv>
#include <stdexcept>

#include "engine/platform/Json.h"

namespace eng {
namespace {

using Answer = std::optional<std::string>;

// Splits "WORD rest" into the word and the rest (leading blanks removed).
std::pair<std::string, std::string> firstWord(const std::string& args) {
    // For `jump  {"a": 1}` this gives "jump" and `{"a": 1}`; blanks inside the rest are kept. A
    // lone word, with or without trailing blanks, gives an empty rest.
    size_t end = args.find_first_of(" \t");
    if (end == std::string::npos) return {args, ""};
    size_t rest = args.find_first_not_of(" \t", end);
    return {args.substr(0, end), rest == std::string::npos ? "" : args.substr(rest)};
}

// The whole remaining text must decode as one value, so a string argument needs its JSON quotes.
nlohmann::json jsonArgument(const std::string& text, const char* command) {
    auto value = Json::decode(text);
    if (!value) throw std::invalid_argument(std::string(command) + ": expected one JSON value");
    return *value;
}

Answer clockCommand(Platform& platform, const std::string& args) {
    if (!platform.clock().setIso(args))
        throw std::invalid_argument("clock: expected a local time like 2026-12-26T10:00:00");
    return std::nullopt;
}

Answer alertCommand(Platform& platform, const std::string& args) {
    int n = -1;
    auto [end, ec] = std::from_chars(args.data(), args.data() + args.size(), n);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "2x". Overflow shows up in ec, and "-1" parses but fails the range test.
    if (args.empty() || ec != std::errc() || end != args.data() + args.size() || n < 0)
        throw std::invalid_argument("alert: expected a button number (0 dismisses)");
    platform.device().answerAlert(n);
    return std::nullopt;
}

Answer nativeCommand(Platform& platform, const std::string& args) {
    auto [name, rest] = firstWord(args);
    if (name.empty()) throw std::invalid_argument("native: expected NAME JSON or help");
    // Lists the names only when "help" stands alone; `native help 1` looks up a function called
    // help.
    if (name == "help" && rest.empty()) return Json::encode(nlohmann::json(platform.globals().names()));
    // Without JSON the function gets a null argument. The text is decoded before the name is
    // looked up, so bad JSON is reported first even for an unknown name.
    nlohmann::json argument = rest.empty() ? nlohmann::json() : jsonArgument(rest, "native");
    if (!platform.globals().has(name)) throw std::invalid_argument("native: no global function " + name);
    platform.globals().call(name, argument);
    return std::nullopt;
}

Answer standinCommand(Platform& platform, const std::string& args) {
    auto [key, rest] = firstWord(args);
    if (key == "help" && rest.empty()) return Json::encode(platform.standin().all());
    // Unlike `native`, a value is required here; to set null, the script has to write it out.
    if (key.empty() || rest.empty()) throw std::invalid_argument("standin: expected KEY JSON or help");
    platform.standin().set(key, jsonArgument(rest, "standin"));
    return std::nullopt;
}

// The handlers hold the Platform they were registered with; a registry that outlives it fails
// cleanly instead of reaching a dead service.
Platform& live(Platform* p) {
    // Compares addresses only, so the stored pointer is not dereferenced until it is known to be
    // the current platform.
    if (Platform::current() != p) throw std::invalid_argument("the platform services are gone");
    return *p;
}

void noArguments(const std::string& args, const char* command) {
    if (!args.empty()) throw std::invalid_argument(std::string(command) + " takes no arguments");
}

}  // namespace

void registerPlatformDriverCommands(DriverCommands& commands, Platform& platform) {
    Platform* p = &platform;
    // Recording starts here, so calls and sounds made before registration are not covered by this
    // switch.
    platform.callLog().setRecording(true);
    platform.audio().setRecording(true);
    commands.add("clock", [p](const std::string& a) { return clockCommand(live(p), a); });
    commands.add("alert", [p](const std::string& a) { return alertCommand(live(p), a); });
    commands.add("native", [p](const std::string& a) { return nativeCommand(live(p), a); });
    commands.add("standin", [p](const std::string& a) { return standinCommand(live(p), a); });
    commands.add("calls", [p](const std::string& a) -> Answer {
        // Checked before take(), so a mistyped line does not use up the log.
        noArguments(a, "calls");
        return Json::encode(live(p).callLog().take());
    });
    commands.add("sounds", [p](const std::string& a) -> Answer {
        noArguments(a, "sounds");
        return Json::encode(live(p).audio().takeLog());
    });
}

}  // namespace eng
