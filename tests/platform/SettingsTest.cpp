/*
 * Checks how settings are put together from the built-in defaults, one JSON file and the command
 * line, where a flag beats the file and the file beats a default. Settings::load gets the
 * arguments and the path of a default file, which --settings replaces. Tests that need a file of
 * their own write it into a TempDir. Loads that must fail go through errorOf, which turns the
 * thrown SettingsError into text, so that a test can look for what the message names and for what
 * it must leave out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"
#include "engine/platform/Settings.h"

using eng::Settings;
using eng::SettingsError;

namespace {

// A load that succeeds gives an empty text, so a search for a word in it fails the test just as a
// wrong message would. Only SettingsError is caught: another kind of exception passes through and
// fails the calling test.
std::string errorOf(const std::vector<std::string>& args, const std::string& file) {
    try {
        Settings::load(args, file);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "";
}

// Binary mode keeps line ends as they are, so two files compare byte for byte. A file that cannot
// be opened gives an empty text, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Settings, MissingFileGivesTheDefaults) {
    TempDir dir;
    Settings s = Settings::load({}, dir.file("none.json"));
    EXPECT_EQ(s.platform(), "android");
    EXPECT_EQ(s.language(), "");
    EXPECT_EQ(s.screen(), (eng::ScreenSize{640, 1136}));  // a 16:9 phone
    EXPECT_EQ(s.httpTimeoutSeconds(), 15);
    EXPECT_EQ(s.httpMaxReplyBytes(), 1048576);
    EXPECT_FALSE(s.headless());
    EXPECT_FALSE(s.script().has_value());
    // No file was read, so there is no path to report.
    EXPECT_EQ(s.sourcePath(), "");
}

TEST(Settings, ANamedFileThatDoesNotExistStopsTheProgram) {
    TempDir dir;
    // Both spellings of the flag must behave alike: two arguments, or one joined with "=". The
    // default file is missing here too, but only a file asked for by name has to exist.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--settings", dir.file("mistyped.json")}, {"--settings=" + dir.file("mistyped.json")}}) {
        std::string message = errorOf(args, dir.file("none.json"));
        EXPECT_NE(message.find(dir.file("mistyped.json")), std::string::npos) << message;
        EXPECT_NE(message.find("no such settings file"), std::string::npos) << message;
    }
}

TEST(Settings, TheShippedFileIsCopiedBesideTheBinaryAndLoads) {
    std::string shipped = std::string(TORVEK_SOURCE_DIR) + "/settings.json";
    // The copy is looked for in the folder that holds the resource folder, not inside it.
    std::string beside = std::filesystem::path(TORVEK_RES_DIR).parent_path().string() + "/settings.json";
    EXPECT_EQ(slurp(beside), slurp(shipped));
    Settings s = Settings::load({}, shipped);
    EXPECT_EQ(s.platform(), "android");
    EXPECT_FALSE(s.gameStateEncryption().empty());
    EXPECT_FALSE(s.gameStateEncryptionXxtea().empty());
    EXPECT_EQ(s.leaderboardIds().size(), 4u);
    EXPECT_TRUE(s.standin().is_object());
}

TEST(Settings, FlagsOverrideTheFile) {
    TempDir dir;
    // "extra" is a key without a getter here; it must still be reachable through document().
    dir.write("s.json", R"({"platform": "ios", "language": "en", "screen": "768x1024",
                            "dataDir": "/from/file", "httpTimeoutSeconds": 0.5, "extra": {"a": 1}})");
    Settings fromFile = Settings::load({"--settings", dir.file("s.json")}, dir.file("default.json"));
    EXPECT_EQ(fromFile.platform(), "ios");
    EXPECT_EQ(fromFile.screen(), (eng::ScreenSize{768, 1024}));
    EXPECT_EQ(fromFile.httpTimeoutSeconds(), 0.5);
    EXPECT_EQ(fromFile.document()["extra"]["a"], 1);
    EXPECT_EQ(fromFile.sourcePath(), dir.file("s.json"));

    // Nearly everything the file sets is given again as a flag with a different value. The "-"
    // after --script counts as its value although it starts with a dash.
    Settings s = Settings::load({"--settings=" + dir.file("s.json"), "--platform", "mac", "--lang", "cn",
                                 "--data-dir", "/tmp/x", "--screen", "1536x2048", "--clock",
                                 "2026-12-26T10:00:00", "--headless", "--script", "-"},
                                dir.file("default.json"));
    EXPECT_EQ(s.platform(), "mac");
    EXPECT_EQ(s.language(), "cn");
    EXPECT_EQ(s.dataDir(), "/tmp/x");
    EXPECT_EQ(s.screen(), (eng::ScreenSize{1536, 2048}));
    EXPECT_EQ(s.clock(), std::optional<std::string>("2026-12-26T10:00:00"));
    EXPECT_TRUE(s.headless());
    EXPECT_EQ(s.script(), std::optional<std::string>("-"));
    // The document holds the merged result: the flag's "mac" has replaced the file's "ios" there
    // as well.
    EXPECT_EQ(s.document()["platform"], "mac");
}

TEST(Settings, ErrorsNameTheFileAndTheKeyButNeverAValue) {
    TempDir dir;
    struct Case {
        const char* contents;
        const char* key;
    };
    // One way to be wrong per row: a number in quotes, a negative, huge or vanishingly small
    // timeout, a fraction where a whole number is needed, an unknown choice, a malformed size, one
    // bad element in a list, a list for an object, a null, and a number for a text. Null is
    // refused and does not mean "use the default".
    const Case cases[] = {
        {R"({"httpTimeoutSeconds": "15"})", "httpTimeoutSeconds"},
        {R"({"httpTimeoutSeconds": -1})", "httpTimeoutSeconds"},
        {R"({"httpTimeoutSeconds": 1e300})", "httpTimeoutSeconds"},
        {R"({"httpTimeoutSeconds": 1e-300})", "httpTimeoutSeconds"},
        {R"({"httpMaxReplyBytes": 1.5})", "httpMaxReplyBytes"},
        {R"({"platform": "windows"})", "platform"},
        {R"({"screen": "640*960"})", "screen"},
        {R"({"leaderboardIds": ["0001", 2]})", "leaderboardIds"},
        {R"({"standin": []})", "standin"},
        {R"({"language": null})", "language"},
        {R"({"gameStateEncryption": 31337})", "gameStateEncryption"},
        {R"({"gameStateEncryptionXxtea": 8361})", "gameStateEncryptionXxtea"},
    };
    for (const Case& c : cases) {
        dir.write("bad.json", c.contents);
        // The bad file goes in as the default one: it may be missing, but once it exists its
        // content is checked as strictly as that of a named file.
        std::string message = errorOf({}, dir.file("bad.json"));
        SCOPED_TRACE(c.contents);
        EXPECT_NE(message.find(dir.file("bad.json")), std::string::npos) << message;
        // The quotes make the match exact: a message about the longer key that starts with
        // "gameStateEncryption" would not pass for the shorter one.
        EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
        EXPECT_EQ(message.find("31337"), std::string::npos) << message;
        EXPECT_EQ(message.find("8361"), std::string::npos) << message;
    }
}

TEST(Settings, UnparsableFileStopsWithItsNameAndPlaceOnly) {
    TempDir dir;
    dir.write("broken.json", "{\n  \"gameStateEncryption\": \"tkvgme\"\n  \"gameStateEncryptionXxtea\": \"8361\"\n}");
    std::string message = errorOf({}, dir.file("broken.json"));
    EXPECT_NE(message.find(dir.file("broken.json")), std::string::npos) << message;
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    EXPECT_EQ(message.find("tkvgme"), std::string::npos) << message;
    EXPECT_EQ(message.find("8361"), std::string::npos) << message;

    // Valid JSON is not enough: the top level must be an object.
    dir.write("list.json", "[1, 2]");
    EXPECT_NE(errorOf({}, dir.file("list.json")).find("one JSON object"), std::string::npos);
}

TEST(Settings, AFileNestedPastTheCapIsRefusedWithoutCrashing) {
    TempDir dir;
    // 400 KB of brackets under a key nobody reads: deep enough to exhaust the stack when copied.
    dir.write("deep.json", "{\"extra\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    std::string message = errorOf({}, dir.file("deep.json"));
    EXPECT_NE(message.find(dir.file("deep.json")), std::string::npos) << message;
    EXPECT_NE(message.find("nests deeper than"), std::string::npos) << message;
    // Nesting up to the cap is fine.
    int depth = eng::Json::kMaxDepth - 1;
    // The outer object takes one level itself, so kMaxDepth - 1 lists inside it reach the cap
    // exactly.
    dir.write("fine.json", "{\"extra\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    EXPECT_EQ(errorOf({}, dir.file("fine.json")), "");
}

TEST(Settings, AnOversizedFileIsRefused) {
    TempDir dir;
    // The text alone fills the limit; the 11 characters before it and the 2 after it make the file
    // 13 bytes too large.
    dir.write("big.json", "{\"extra\": \"" + std::string(eng::AtomicFile::kMaxReadBytes, 'x') + "\"}");
    std::string message = errorOf({}, dir.file("big.json"));
    EXPECT_NE(message.find("larger than"), std::string::npos) << message;
}

TEST(Settings, BadFlagsAreNamed) {
    TempDir dir;
    // This file does not exist, which is no error, so each message below comes from the flags
    // alone.
    std::string none = dir.file("none.json");
    EXPECT_NE(errorOf({"--platfrom", "ios"}, none).find("--platfrom"), std::string::npos);
    EXPECT_NE(errorOf({"--platform", "windows"}, none).find("--platform"), std::string::npos);
    EXPECT_NE(errorOf({"--screen", "big"}, none).find("--screen"), std::string::npos);
    EXPECT_NE(errorOf({"--clock", "tomorrow"}, none).find("--clock"), std::string::npos);
    EXPECT_NE(errorOf({"--script"}, none).find("--script needs a value"), std::string::npos);
    // A following flag is not swallowed as the value: --script is reported as lacking one, just as
    // at the end of the line.
    EXPECT_NE(errorOf({"--script", "--headless"}, none).find("--script needs a value"), std::string::npos);
    EXPECT_NE(errorOf({"stray"}, none).find("stray"), std::string::npos);
}

TEST(Settings, HelpListsEveryFlagAndReadsNothing) {
    TempDir dir;
    dir.write("broken.json", "{");
    // Loading this file would throw, and --help comes after it, so the whole command line has to
    // be looked at before a file is opened.
    Settings s = Settings::load({"--settings", dir.file("broken.json"), "--help"}, dir.file("none.json"));
    EXPECT_TRUE(s.helpRequested());
    std::string help = Settings::helpText();
    for (const char* flag : {"--headless", "--script", "--platform", "--lang", "--data-dir", "--screen",
                             "--clock", "--settings", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}
