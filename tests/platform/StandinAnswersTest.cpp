/*
 * Checks a table of named answers in which a value from the settings beats the default given to
 * declare, and set replaces either one later. The kind of the default is the rule for both:
 * declare refuses a settings value of another kind, and set refuses such a change.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/SettingsError.h"
#include "engine/platform/Json.h"
#include "engine/platform/StandinAnswers.h"

using eng::StandinAnswers;
using nlohmann::json;

TEST(StandinAnswers, DefaultsSettingsAndChanges) {
    StandinAnswers answers(json{{"loggedIn", true}, {"answerDelayFrames", 3}}, "settings.json");
    answers.declare("loggedIn", false);
    answers.declare("videoReady", true);
    answers.declare("answerDelayFrames", 1);
    answers.declare("seatListFile", "");
    EXPECT_EQ(answers.get("loggedIn"), true);  // from the settings
    EXPECT_EQ(answers.get("videoReady"), true);
    EXPECT_EQ(answers.get("answerDelayFrames"), 3);
    // Reading an undeclared name gives null, while setting one throws.
    EXPECT_TRUE(answers.get("unknown").is_null());

    answers.set("videoReady", false);
    answers.set("answerDelayFrames", 2.5);  // numbers mix
    EXPECT_THROW(answers.set("videoReady", "false"), std::invalid_argument);
    EXPECT_THROW(answers.set("nosuch", 1), std::invalid_argument);
    // The output follows the order of the declare calls, and the two refused changes have left no
    // trace.
    EXPECT_EQ(eng::Json::encode(answers.all()),
              R"({"loggedIn":true,"videoReady":false,"answerDelayFrames":2.5,"seatListFile":""})");
}

TEST(StandinAnswers, SettingOfTheWrongKindNamesFileAndKey) {
    StandinAnswers answers(json{{"loggedIn", "yes"}}, "my.json");
    // A plain try block is used because the message itself has to be examined.
    try {
        answers.declare("loggedIn", false);
        FAIL() << "no error";
    } catch (const eng::SettingsError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("my.json"), std::string::npos);
        EXPECT_NE(m.find("loggedIn"), std::string::npos);
    }
}
