// The cipher keys must be there and of their form, or the program does not start.
#include <gtest/gtest.h>

#include "CipherKeyCheck.h"
#include "engine/platform/Settings.h"

namespace {

using nlohmann::json;

// Holds one valid value for each key: six lower-case letters and four decimal digits. The cases
// below copy it and spoil a single key.
const json kGood = {{"gameStateEncryption", "qwerty"}, {"gameStateEncryptionXxtea", "4711"}};

// Turns the outcome into text: empty when the check passes, else the message of the SettingsError.
// Another kind of exception is not caught and fails the test.
std::string errorFor(const eng::Settings& settings) {
    try {
        CipherKeyCheck::require(settings);
    } catch (const eng::SettingsError& e) {
        return e.what();
    }
    return "";
}

TEST(CipherKeyCheck, KeysOfTheirFormPass) {
    EXPECT_EQ(errorFor(eng::Settings::fromJson(kGood, "/x/settings.json")), "");
}

TEST(CipherKeyCheck, AMissingEmptyOrMisshapenKeyIsNamedButNeverShown) {
    struct Case {
        const char* key;
        json value;  // null: the key is left out
        const char* says;
    };
    // The values miss the form by length, by letter case or by one wrong character. The last one
    // is four bytes long but holds no ASCII digit, so counting bytes would not be enough.
    const Case cases[] = {
        {"gameStateEncryption", nullptr, "is missing"},
        {"gameStateEncryption", "", "is empty"},
        {"gameStateEncryption", "qwert", "six lower-case letters"},
        {"gameStateEncryption", "qwertyu", "six lower-case letters"},
        {"gameStateEncryption", "Qwerty", "six lower-case letters"},
        {"gameStateEncryption", "qwer7y", "six lower-case letters"},
        {"gameStateEncryptionXxtea", nullptr, "is missing"},
        {"gameStateEncryptionXxtea", "", "is empty"},
        {"gameStateEncryptionXxtea", "471", "four decimal digits"},
        {"gameStateEncryptionXxtea", "47110", "four decimal digits"},
        {"gameStateEncryptionXxtea", "47a1", "four decimal digits"},
        {"gameStateEncryptionXxtea", "\xd9\xa4\xd9\xa7", "four decimal digits"},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the other key valid, so the message can only be about c.key.
        json document = kGood;
        if (c.value.is_null()) document.erase(c.key);
        else document[c.key] = c.value;
        std::string message = errorFor(eng::Settings::fromJson(document, "/x/settings.json"));
        SCOPED_TRACE(document.dump());
        EXPECT_NE(message.find("/x/settings.json"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // The shared beginnings "qwert" and "471" also match the longer values, so the valid value
        // of the other key is caught too if it leaks into the message.
        EXPECT_EQ(message.find("qwert"), std::string::npos) << message;
        EXPECT_EQ(message.find("471"), std::string::npos) << message;
    }
}

TEST(CipherKeyCheck, WithoutASettingsFileTheMessageSaysWhereItShouldBe) {
    // Settings built without a document have no file to name, so the message must give the default
    // path and the --settings option instead.
    std::string message = errorFor(eng::Settings());
    EXPECT_NE(message.find("\"gameStateEncryption\" is missing"), std::string::npos) << message;
    EXPECT_NE(message.find(eng::Settings::defaultFilePath()), std::string::npos) << message;
    EXPECT_NE(message.find("--settings"), std::string::npos) << message;
}

}  // namespace
