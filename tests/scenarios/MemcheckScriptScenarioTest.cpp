// The scripts that `make memcheck` plays under valgrind, played here in process without it: each
// must still reach the screens its "# expect NAME" lines name, so that a change to a screen shows
// up in the ordinary suite and not only as a failed memcheck job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/TempDir.h"
#include "scenarios/GameRun.h"

namespace {

const std::string kScripts = std::string(TORVEK_SOURCE_DIR) + "/tests/memcheck";

std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Script {
    std::string text;
    std::vector<std::string> flags;    // from its "# flags:" line
    std::vector<std::string> expects;  // one per "scene" line: the node its answer must hold, or ""
};

Script readScript(const std::string& name) {
    std::ifstream in(kScripts + "/" + name + ".txt");
    Script script;
    std::string line, pending;
    while (std::getline(in, line)) {
        script.text += line + "\n";
        if (line.rfind("# flags: ", 0) == 0) {
            std::istringstream words(line.substr(9));
            for (std::string word; words >> word;) script.flags.push_back(word);
        } else if (line.rfind("# expect ", 0) == 0) {
            pending = line.substr(9);
        } else if (line == "scene") {
            script.expects.push_back(pending);
            pending.clear();
        }
    }
    return script;
}

class MemcheckScriptScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(MemcheckScriptScenario, ReachesEveryScreenItExpects) {
    Script script = readScript(GetParam());
    ASSERT_FALSE(script.expects.empty());
    TempDir dir;
    auto answers = GameRun(GameRun::Setup(dir.file("data")).onScreen("").withFlags(script.flags)).run(script.text);
    ASSERT_EQ(answers.size(), script.expects.size()) << "one answer per scene line, and no error line";
    for (size_t i = 0; i < answers.size(); ++i) {
        if (script.expects[i].empty()) continue;
        EXPECT_NE(answers[i].find("\"name\":\"" + script.expects[i] + "\""), std::string::npos)
            << "scene " << i + 1 << " has no " << script.expects[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, MemcheckScriptScenario, ::testing::ValuesIn(scriptNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
