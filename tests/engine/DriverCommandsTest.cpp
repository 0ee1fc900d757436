/*
 * Registers handlers under command words and checks that a line reaches the right one with its
 * remaining text, and that a line without a known command throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loop/DriverCommands.h"

TEST(DriverCommands, SplitsTheFirstWordAndPassesTheRest) {
    eng::DriverCommands commands;
    std::string seen;
    commands.add("native", [&](const std::string& args) {
        seen = args;
        return std::optional<std::string>();
    });
    commands.add("calls", [](const std::string&) { return std::optional<std::string>("[]"); });

    // Blanks around the line are dropped, those inside the arguments stay as they are. A tab
    // separates the command word too.
    EXPECT_FALSE(commands.run("  native onVideoCompleted  {\"a\": 1} ").has_value());
    EXPECT_EQ(seen, "onVideoCompleted  {\"a\": 1}");
    EXPECT_EQ(commands.run("calls"), std::optional<std::string>("[]"));
    commands.run("native\tx");
    EXPECT_EQ(seen, "x");
}

TEST(DriverCommands, UnknownOrEmptyCommandThrows) {
    eng::DriverCommands commands;
    EXPECT_THROW(commands.run("nosuch 1"), std::invalid_argument);
    EXPECT_THROW(commands.run("   "), std::invalid_argument);
}
