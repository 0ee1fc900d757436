/*
 * Builds the settings of a run from a JSON file with command-line flags laid over it. load()
 * splits the arguments into flags, picks the file, has applyDocument() check and store its values,
 * then passes each flag to applyFlag(), so a flag beats the file. The raw document is kept next to
 * the parsed members, and flags that have a key in it update both. Bad input ends in a
 * SettingsError that names the file, key or flag concerned.
 */
#include "engine/platform/Settings.h"

#include <charconv>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace eng {
namespace {

const char* const kPlatforms[] = {"android", "ios", "mac"};
constexpr double kMaxHttpTimeoutSeconds = 3600;

bool isPlatform(const std::string& s) {
    for (const char* p : kPlatforms)
        if (s == p) return true;
    return false;
}

std::string where(const std::string& source, const std::string& key) {
    return source + ": \"" + key + "\"";
}

// Line and column of a byte offset, for a parse error that must not quote the text (it may hold
// a cipher key).
std::string position(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

nlohmann::json parseDocument(const std::string& text, const std::string& source) {
    // The same nesting cap as every other decode: deeper values would exhaust the stack later.
    auto capDepth = [&source](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > Json::kMaxDepth)
            throw SettingsError(source + ": nests deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, capDepth);
    } catch (const SettingsError&) {
        // Lets the nesting message from capDepth through as it is, rather than have a later
        // handler turn it into the plain "not valid JSON".
        throw;
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1, position() takes an offset from 0. The text of e.what()
        // is left out because it can quote the input.
        throw SettingsError(source + ": not valid JSON (" + position(text, e.byte ? e.byte - 1 : 0) + ")");
    } catch (const std::exception&) {
        throw SettingsError(source + ": not valid JSON");
    }
}

// A new flag with a value needs an entry here, a branch in applyFlag() and a line in helpText().
// Without the entry splitFlags() rejects it as unknown; without the branch it is accepted and has
// no effect.
bool flagTakesValue(const std::string& flag) {
    static const char* const withValue[] = {"--settings", "--script", "--platform", "--lang",
                                            "--data-dir", "--screen", "--clock"};
    for (const char* f : withValue)
        if (flag == f) return true;
    return false;
}

struct Flag {
    std::string name, value;
};

// Takes both "--lang cn" and "--lang=cn"; the split is at the first "=", so later ones belong to
// the value. Repeated flags are all kept in order, which lets the last one win when they are
// applied.
std::vector<Flag> splitFlags(const std::vector<std::string>& args, bool& help) {
    std::vector<Flag> flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) throw SettingsError("unexpected argument \"" + arg + "\" (see --help)");
        std::string name = arg, value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        if (name == "--headless") {
            if (inlineValue) throw SettingsError("--headless takes no value");
        } else if (!flagTakesValue(name)) {
            throw SettingsError("unknown flag " + name + " (see --help)");
        } else if (!inlineValue) {
            // A following word that starts with "--" counts as the next flag, so "--lang
            // --headless" is an error. The "=" form can still carry such a value, and the lone "-"
            // of --script passes.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw SettingsError(name + " needs a value (see --help)");
            value = args[++i];
        }
        flags.push_back({name, value});
    }
    return flags;
}

}  // namespace

Settings::Settings() = default;

std::string Settings::defaultFilePath() { return FileUtils::executableDirectory() + "settings.json"; }

// "640x960" splits at index 3 into "640" and "960". "640x960x2" also splits there, but its second
// half stops at the next "x" with text left over and is refused.
std::optional<ScreenSize> Settings::parseScreen(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || v > 16384)
            return std::nullopt;
        return v;
    };
    auto w = number(std::string_view(text).substr(0, x));
    auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return ScreenSize{*w, *h};
}

// Members are filled in as the checks go, so a throw leaves the earlier ones changed. Both callers
// work on a local Settings that is lost with the exception.
void Settings::applyDocument(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) throw SettingsError(source + ": the settings must be one JSON object");

    auto text = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        // A missing key keeps the current value, while a key that is present as null is an error.
        if (it == doc.end()) return;
        if (!it->is_string()) throw SettingsError(where(source, key) + " must be a text");
        out = it->get<std::string>();
    };
    text("gameStateEncryption", gameStateEncryption_);
    text("gameStateEncryptionXxtea", gameStateEncryptionXxtea_);
    text("adSwitchHost", adSwitchHost_);
    text("rankServerBase", rankServerBase_);
    text("language", language_);
    text("dataDir", dataDir_);

    // Checked through a copy, so platform_ does not take on an unknown name.
    std::string platform = platform_;
    text("platform", platform);
    if (!isPlatform(platform)) throw SettingsError(where(source, "platform") + " must be \"android\", \"ios\" or \"mac\"");
    platform_ = platform;

    if (auto it = doc.find("screen"); it != doc.end()) {
        auto size = it->is_string() ? parseScreen(it->get<std::string>()) : std::nullopt;
        if (!size) throw SettingsError(where(source, "screen") + " must be a text like \"640x960\"");
        screen_ = *size;
    }
    if (auto it = doc.find("leaderboardIds"); it != doc.end()) {
        bool ok = it->is_array();
        // On a value that is not an array, ok is already false and stays so, whatever the loop
        // visits.
        for (const auto& id : *it) ok = ok && id.is_string();
        if (!ok) throw SettingsError(where(source, "leaderboardIds") + " must be a list of texts");
        leaderboardIds_ = it->get<std::vector<std::string>>();
    }
    if (auto it = doc.find("httpTimeoutSeconds"); it != doc.end()) {
        double seconds = it->is_number() ? it->get<double>() : 0;
        // A value that is not a number became 0 and fails here; the negated form refuses NaN too.
        if (!(seconds >= 0.001 && seconds <= kMaxHttpTimeoutSeconds))
            throw SettingsError(where(source, "httpTimeoutSeconds") + " must be a number of seconds from 0.001 to " +
                                std::to_string(int(kMaxHttpTimeoutSeconds)));
        httpTimeoutSeconds_ = seconds;
    }
    if (auto it = doc.find("httpMaxReplyBytes"); it != doc.end()) {
        // 1000.0 is refused because it is stored as floating point. An unsigned value above the
        // int64_t range, such as 18446744073709551615, converts to -1 and is refused as well.
        if (!it->is_number_integer() || it->get<int64_t>() <= 0)
            throw SettingsError(where(source, "httpMaxReplyBytes") + " must be a whole number above 0");
        httpMaxReplyBytes_ = it->get<int64_t>();
    }
    if (auto it = doc.find("standin"); it != doc.end()) {
        if (!it->is_object()) throw SettingsError(where(source, "standin") + " must be an object");
        standin_ = *it;
    }
    // Copied whole, including keys that nothing above reads.
    document_ = doc;
}

void Settings::applyFlag(const std::string& flag, const std::string& value) {
    if (flag == "--headless") {
        headless_ = true;
    } else if (flag == "--script") {
        script_ = value;
    } else if (flag == "--platform") {
        if (!isPlatform(value)) throw SettingsError("--platform must be android, ios or mac");
        platform_ = value;
        document_["platform"] = value;
    } else if (flag == "--lang") {
        language_ = value;
        document_["language"] = value;
    } else if (flag == "--data-dir") {
        if (value.empty()) throw SettingsError("--data-dir needs a folder");
        dataDir_ = value;
        dataDirFromFlag_ = true;
        document_["dataDir"] = value;
    } else if (flag == "--screen") {
        auto size = parseScreen(value);
        if (!size) throw SettingsError("--screen must be WxH in pixels, e.g. 640x960");
        screen_ = *size;
        document_["screen"] = value;
    } else if (flag == "--clock") {
        // Parsed just to check it: the text itself is stored, and Platform later passes it to
        // Clock::setIso().
        if (!Clock::parseLocalIso(value))
            throw SettingsError("--clock must be a local time like 2026-12-26T10:00:00");
        clock_ = value;
    }
}

Settings Settings::fromJson(const nlohmann::json& document, const std::string& source) {
    Settings s;
    s.applyDocument(document, source);
    s.sourcePath_ = source;
    return s;
}

Settings Settings::load(const std::vector<std::string>& args, const std::string& defaultFile) {
    Settings s;
    bool help = false;
    std::vector<Flag> flags = splitFlags(args, help);
    // Returns before the settings file is opened, so help works beside a broken one. A malformed
    // command line has already thrown in splitFlags().
    if (help) {
        s.helpRequested_ = true;
        return s;
    }
    std::string file = defaultFile;
    bool named = false;
    for (const Flag& f : flags)
        if (f.name == "--settings") {
            file = f.value;
            named = true;
        }

    std::error_code ec;
    // A missing default file is no error: the run goes on with the built-in values and the flags.
    if (!std::filesystem::exists(file, ec)) {
        // A mistyped name must not start a run without the cipher keys.
        if (named) throw SettingsError(file + ": no such settings file");
    } else {
        std::string error;
        auto text = AtomicFile::read(file, &error);
        if (!text) throw SettingsError(error);
        s.applyDocument(parseDocument(*text, file), file);
        s.sourcePath_ = file;
    }
    // Has to come after the file, or applyDocument() would overwrite what the flags set.
    // --settings is in the list too, but matches no branch.
    for (const Flag& f : flags) s.applyFlag(f.name, f.value);
    return s;
}

Settings Settings::load(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null entry becomes "", which splitFlags() refuses as
    // an unexpected argument.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return load(args, defaultFilePath());
}

// Tells Platform what to name when the data folder cannot be created, e.g. settings.json:
// "dataDir". The flag is tested first because it overrides the file; an empty result means that
// neither chose the folder.
std::string Settings::dataDirOrigin() const {
    if (dataDirFromFlag_) return "--data-dir";
    if (dataDir_.empty()) return "";
    return where(sourcePath_.empty() ? std::string("settings") : sourcePath_, "dataDir");
}

std::string Settings::helpText() {
    return "Usage: torvek [flags]\n"
           "  --settings FILE   settings file (default: settings.json beside the binary)\n"
           "  --headless        run without a window, on a virtual clock\n"
           "  --script FILE|-   run the driver commands of FILE, or of standard input with -\n"
           "  --platform NAME   platform to emulate: android, ios or mac (default android)\n"
           "  --lang CODE       language code, cn for Chinese (default: the system locale)\n"
           "  --data-dir DIR    folder for the saved state, user defaults, shares and caches\n"
           "  --screen WxH      emulated phone screen in pixels (default 640x1136, a 16:9 phone)\n"
           "  --clock ISO       local wall clock at start, e.g. 2026-12-26T10:00:00\n"
           "  --help            print these flags\n";
}

}  // namespace eng
