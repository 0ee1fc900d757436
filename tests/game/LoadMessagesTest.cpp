// No failed load is silent: every data file that is missing, cannot be read or does not decode
// writes one line naming it.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameIdTable.h"
#include "app/LocalizeLoader.h"
#include "app/LocalizeTable.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/FileFunctions.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "game/GameTestSupport.h"

namespace {

class LoadMessagesTest : public ::testing::Test {
protected:
    // files is built from dir.path(), so dir must stay declared before files: members are
    // initialised in declaration order, whatever the order here.
    LoadMessagesTest() : files(dir.path()) {
        files.addSearchPath("res/");
        files.setPopupNotify(false);  // as the game runs
    }
    // The lines one load writes.
    std::vector<std::string> linesOf(const std::function<void()>& load) {
        std::vector<std::string> lines;
        // Each line is copied into a string, because the view passed to the sink need not outlive
        // the call. The sink that was there before is put back after the load, so later messages
        // don't reach this local vector.
        auto previous = eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
        load();
        eng::Diagnostics::setSink(previous);
        return lines;
    }

    TempDir dir;
    eng::FileUtils files;
};

TEST_F(LoadMessagesTest, EachFailedDataFileWritesOneLineNamingIt) {
    // One byte over the read limit, so the refusal comes from the size and not from a missing
    // file.
    const std::string oversized(eng::AtomicFile::kMaxReadBytes + 1, ' ');
    struct Case {
        const char* what;
        std::string file;      // under res/
        std::optional<std::string> contents;  // nothing: the file is missing
        std::function<void(eng::FileUtils&)> load;
    };
    // Each loader lambda fills a table of its own, so nothing loaded in one case can carry over
    // into the next.
    auto texts = [](eng::FileUtils& f) {
        LocalizeTable table;
        LocalizeLoader::loadTexts(f, "en", table);
    };
    auto notes = [](eng::FileUtils& f) { ClickMusicTable().load(f); };
    auto ids = [](eng::FileUtils& f) {
        GameIdTable table;
        LocalizeLoader::loadIds(f, gametest::kStoreKey, table);
    };
    auto level = [](eng::FileUtils& f) { loadDataFromJsonToTable(f, "levels/level7.json"); };
    // The cases fail at different stages: no file, too large, not JSON, the wrong JSON type, or
    // valid JSON with nothing usable. In "texts without a text" the top-level values are a number,
    // an object and null; the string "d" sits one level down and doesn't count. The id file is
    // well-formed encrypted text, but under a different key from the one the loader is given.
    const Case cases[] = {
        {"missing texts", "Localize/Localize_en.JSON", std::nullopt, texts},
        {"texts not JSON", "Localize/Localize_en.JSON", "{\"alert_prompt\": ", texts},
        {"texts not an object", "Localize/Localize_en.JSON", "[1, 2]", texts},
        {"texts without a text", "Localize/Localize_en.JSON", "{\"a\": 1, \"b\": {\"c\": \"d\"}, \"e\": null}", texts},
        {"texts empty", "Localize/Localize_en.JSON", "{}", texts},
        {"oversized texts", "Localize/Localize_en.JSON", oversized, texts},
        {"missing note list", "Localize/gameClickMusic.JSON", std::nullopt, notes},
        {"note list not JSON", "Localize/gameClickMusic.JSON", "[\"1A2B\",", notes},
        {"note list not a list", "Localize/gameClickMusic.JSON", "{\"a\": 1}", notes},
        {"missing id file", "Localize/gameIdCryp.txt", std::nullopt, ids},
        {"id file under another key", "Localize/gameIdCryp.txt", eng::Xxtea::encrypt("0001000200030004", "abcdef"), ids},
        {"missing level", "levels/level7.json", std::nullopt, level},
        {"level not JSON", "levels/level7.json", "{\"speed\": ", level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The res folder is rebuilt for each case. Without this, a "missing" case would find the
        // file that the case before it wrote.
        std::filesystem::remove_all(dir.file("res"));
        std::filesystem::create_directories(dir.file("res"));
        if (c.contents) dir.write("res/" + c.file, *c.contents);
        auto lines = linesOf([&] { c.load(files); });
        // Exactly one line is wanted: none would be a silent failure, and two would report the
        // same failure twice. The message guards against an empty list before it reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    }
    // A good file is quiet, and so is a text file with one text among other values.
    dir.write("res/Localize/gameClickMusic.JSON", "[\"1A2B\"]");
    EXPECT_TRUE(linesOf([&] { notes(files); }).empty());
    dir.write("res/Localize/Localize_en.JSON", "{\"a\": 1, \"alert_prompt\": \"Note\"}");
    EXPECT_TRUE(linesOf([&] { texts(files); }).empty());
}

TEST_F(LoadMessagesTest, ADeviceIdThatCannotBeReadIsReportedBeforeItIsReplaced) {
    // A folder in place of the file cannot be read even by root.
    std::filesystem::create_directories(dir.file("data/device_id.txt"));
    eng::MainThreadQueue queue;
    std::string id;
    // The Device is made and asked inside the lambda, so messages from either step are caught,
    // while id is carried out by reference.
    auto lines = linesOf([&] { id = eng::Device(queue, {"android", "en", dir.file("data")}).getDeviceId(); });
    EXPECT_EQ(id.size(), 40u);
    // Only the first line is checked, so further lines may follow it. The caller still gets a full
    // identifier of 40 characters.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("device_id.txt"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("making a new identifier"), std::string::npos) << lines[0];
}

}  // namespace
