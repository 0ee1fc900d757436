/*
 * Exercises a store that keeps one JSON record in a file of the data folder and passes it through
 * a callback both ways: a save writes what the callback returns, and a load returns what the
 * callback makes of the file's JSON. Failures reach the same callback as events with an error
 * code, and the log as lines of text. When a load could not use the file, the next save first
 * keeps that file under a ".bad" name. The log sink is shared by all tests, so a test that sets it
 * has to clear it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Base64.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"
#include "engine/platform/SavedStateStore.h"
#include "engine/platform/Xxtea.h"

using eng::SavedStateEvent;
using eng::SavedStateStore;
using nlohmann::json;

namespace {

// A callback shaped like the game's: the record as JSON text, enciphered, in the field "data".
struct GameCallback {
    std::string key = "8361";
    // Holds calls and errors alike, in the order they came, so a test can count exactly what the
    // store told the game.
    std::vector<SavedStateEvent> events;

    // The returned function captures this, so the GameCallback must stay alive and in place for as
    // long as a store may call it.
    SavedStateStore::Callback fn() {
        return [this](const SavedStateEvent& e) -> std::optional<json> {
            events.push_back(e);
            if (e.errorCode) return std::nullopt;
            if (e.name == "save")
                return json{{"data", eng::Base64::encode(eng::Xxtea::encrypt(eng::Json::encode(e.values), key))}};
            if (e.name == "load") {
                // Undoes the save step by step: field, base64, cipher, JSON. Each step passes an
                // empty result on, so a missing field, bad base64 or another key ends as nullopt
                // and not as an exception.
                auto data = eng::Json::getString(e.values, "data");
                auto bytes = data ? eng::Base64::decode(*data) : std::nullopt;
                auto plain = bytes ? eng::Xxtea::decrypt(*bytes, key) : std::nullopt;
                return plain ? eng::Json::decode(*plain) : std::nullopt;
            }
            return std::nullopt;
        };
    }
    std::vector<SavedStateEvent::Error> errors() const {
        std::vector<SavedStateEvent::Error> out;
        for (const auto& e : events)
            if (e.errorCode) out.push_back(*e.errorCode);
        return out;
    }
};

// Clears the sink in the destructor, so it is also cleared when a failed ASSERT leaves the test
// early.
struct QuietLog {
    QuietLog() { eng::Diagnostics::setSink([](std::string_view) {}); }
    ~QuietLog() { eng::Diagnostics::setSink(nullptr); }
};

const json kRecord = {{"allTotalScore", 1234}, {"nick", "Abc321"}, {"score", {{"mode1", 5}}}};

}  // namespace

TEST(SavedStateStore, SavesTheCallbacksRecordAndLoadsThroughIt) {
    TempDir dir;
    GameCallback game;
    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
    EXPECT_EQ(store.getFilePath(), dir.file("gameTKData.txt"));
    ASSERT_TRUE(store.save(kRecord));
    // A successful save leaves no temporary file behind.
    EXPECT_FALSE(dir.exists("gameTKData.txt.tmp"));

    // The file is exactly {"data": "<base64 of the ciphertext>"}.
    auto file = eng::Json::decode(dir.read("gameTKData.txt"));
    ASSERT_TRUE(file && file->is_object());
    EXPECT_EQ(file->size(), 1u);
    auto bytes = eng::Base64::decode(file->at("data").get<std::string>());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(eng::Json::decode(*eng::Xxtea::decrypt(*bytes, "8361")), kRecord);

    // A new store with a new callback has nothing in memory, so the record can only come from the
    // disk.
    SavedStateStore reopened(dir.path());
    GameCallback again;
    ASSERT_TRUE(reopened.open(again.fn(), "gameTKData.txt", "tkvgme"));
    EXPECT_EQ(reopened.load(), kRecord);
    // One event in all: open() by itself does not call the callback.
    ASSERT_EQ(again.events.size(), 1u);
    EXPECT_EQ(again.events[0].name, "load");
    // The callback is given the file's object as it stands, still enciphered. Deciphering is its
    // own work.
    EXPECT_EQ(again.events[0].values, *file);
}

TEST(SavedStateStore, FailedWriteLeavesTheOldFileWholeAndIsReported) {
    TempDir dir;
    QuietLog quiet;
    GameCallback game;
    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
    ASSERT_TRUE(store.save(kRecord));
    std::string before = dir.read("gameTKData.txt");

    json changed = kRecord;
    changed["allTotalScore"] = 99999;
    {
        // The limit lasts only to the end of this block, so the save further down can succeed.
        FileSizeLimit tiny(8);  // makes the write fail even for root
        EXPECT_FALSE(store.save(changed));
    }
    // The failed save must not have truncated or partly replaced the file, so the text is compared
    // with the copy read before it.
    EXPECT_EQ(dir.read("gameTKData.txt"), before);
    EXPECT_EQ(game.errors(), std::vector<SavedStateEvent::Error>{SavedStateEvent::Error::WriteFailed});

    // A failed write does not close the store: the same record is accepted once there is room.
    EXPECT_TRUE(store.save(changed));
    EXPECT_EQ(store.load(), changed);
}

TEST(SavedStateStore, UnreadableFileIsKeptAsideBeforeTheFirstSave) {
    struct Case {
        const char* name;
        std::string contents;
        // Empty where the file is a valid JSON object. The store then has nothing to object to,
        // and it is the callback that finds no record in it.
        std::optional<SavedStateEvent::Error> error;
    };
    const Case cases[] = {
        {"not JSON", "\x01\x02garbage", SavedStateEvent::Error::InvalidContents},
        {"not an object", "[1,2,3]", SavedStateEvent::Error::InvalidContents},
        {"payload under another key", json{{"data", eng::Base64::encode(eng::Xxtea::encrypt("{}", "0000"))}}.dump(),
         std::nullopt},
        {"payload not base64", "{\"data\":\"%%%\"}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        QuietLog quiet;
        dir.write("gameTKData.txt", c.contents);
        GameCallback game;
        SavedStateStore store(dir.path());
        ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
        // This load matters for what follows: it is how the store learns that the file holds
        // something it could not use.
        EXPECT_FALSE(store.load().has_value());
        if (c.error) {
            EXPECT_EQ(game.errors(), std::vector<SavedStateEvent::Error>{*c.error});
        }
        EXPECT_EQ(dir.read("gameTKData.txt"), c.contents);  // nothing touched before the save
        EXPECT_FALSE(dir.exists("gameTKData.txt.bad"));

        ASSERT_TRUE(store.save(kRecord));
        // The old bytes are kept exactly, while the new record takes the usual name.
        EXPECT_EQ(dir.read("gameTKData.txt.bad"), c.contents);
        EXPECT_EQ(store.load(), kRecord);
        // Only the first save keeps the file aside.
        ASSERT_TRUE(store.save(json{{"nick", "Other1"}}));
        EXPECT_EQ(dir.read("gameTKData.txt.bad"), c.contents);
    }
}

TEST(SavedStateStore, MissingFileAndRefusedRecordsChangeNothing) {
    TempDir dir;
    GameCallback game;
    SavedStateStore store(dir.path());
    // There is no callback yet, so this save only returns false. The single error expected below
    // comes from the load.
    EXPECT_FALSE(store.save(kRecord));  // not open
    ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
    EXPECT_FALSE(store.load().has_value());
    EXPECT_EQ(game.errors(), std::vector<SavedStateEvent::Error>{SavedStateEvent::Error::FileNotFound});

    SavedStateStore refusing(dir.path());
    // A callback that returns nothing for a save refuses the record, and then no file is created
    // at all.
    refusing.open([](const SavedStateEvent&) { return std::optional<json>(); }, "gameTKData.txt", "k");
    EXPECT_FALSE(refusing.save(kRecord));
    EXPECT_FALSE(dir.exists("gameTKData.txt"));

    SavedStateStore throwing(dir.path());
    QuietLog quiet;
    // An exception from the callback must not leave save(): it counts as a refused record.
    throwing.open([](const SavedStateEvent&) -> std::optional<json> { throw std::runtime_error("bad"); },
                  "gameTKData.txt", "k");
    EXPECT_FALSE(throwing.save(kRecord));
}

TEST(SavedStateStore, FileNameMustStayInTheDataFolder) {
    TempDir dir;
    QuietLog quiet;
    GameCallback game;
    SavedStateStore store(dir.path());
    // Covers an empty name, the parent folder, a way out through it, a subfolder and an absolute
    // path. Only a plain file name is accepted.
    for (const char* name : {"", "..", "../escape.txt", "sub/file.txt", "/etc/passwd"})
        EXPECT_FALSE(store.open(game.fn(), name, "k")) << name;
    EXPECT_FALSE(store.isOpen());
}

TEST(SavedStateStore, RecordsKeepTheOrderOfTheirFieldsBothWays) {
    using ordered = nlohmann::ordered_json;
    TempDir dir;
    std::vector<ordered> seen;
    // Takes and returns ordered_json, unlike GameCallback, so that no step on the way sorts the
    // fields.
    auto passThrough = [&](const SavedStateEvent& e) -> std::optional<ordered> {
        if (e.errorCode) return std::nullopt;
        seen.push_back(e.values);
        return e.values;
    };
    // Neither level is in alphabetical order, so a step that sorted the keys would show: "alpha"
    // would come before "zeta" and "mode1" before "mode2".
    const ordered record = {{"zeta", 1}, {"alpha", {{"mode2", 2}, {"mode1", 1}}}, {"mid", "x"}};

    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(passThrough, "state.txt", "key"));
    ASSERT_TRUE(store.save(record));
    EXPECT_EQ(dir.read("state.txt"), R"({"zeta":1,"alpha":{"mode2":2,"mode1":1},"mid":"x"})");

    auto loaded = store.load();
    ASSERT_TRUE(loaded);
    // Comparing the dumped text makes the order of the fields part of the check.
    EXPECT_EQ(loaded->dump(), record.dump());
    // One event for the save and one for the load.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].dump(), record.dump());  // the callback saw the file's order too
}

TEST(SavedStateStore, ACopyKeptAsideNeverReplacesAnEarlierOne) {
    TempDir dir;
    std::vector<std::string> lines;
    eng::Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const int bound = eng::AtomicFile::kMaxAsideCopies;
    // Every run finds a different unreadable file and saves once.
    for (int run = 0; run <= bound; ++run) {
        // The run number makes each text different, so every copy can be traced to its run.
        std::string unreadable = "not a record " + std::to_string(run);
        dir.write("gameTKData.txt", unreadable);
        GameCallback game;
        SavedStateStore store(dir.path());
        ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
        EXPECT_FALSE(store.load());
        EXPECT_TRUE(store.save(kRecord)) << "run " << run;
        EXPECT_EQ(store.load(), kRecord);
    }
    // The sink writes into the local lines, so it is detached before they go out of scope.
    eng::Diagnostics::setSink(nullptr);
    // The first copy has no number and later ones count from 1. With a bound of 3, runs 0, 1 and 2
    // would fill .bad, .bad.1 and .bad.2, and run 3 would find no name left.
    EXPECT_EQ(dir.read("gameTKData.txt.bad"), "not a record 0");
    for (int copy = 1; copy < bound; ++copy)
        EXPECT_EQ(dir.read("gameTKData.txt.bad." + std::to_string(copy)), "not a record " + std::to_string(copy));
    EXPECT_FALSE(dir.exists("gameTKData.txt.bad." + std::to_string(bound)));
    EXPECT_FALSE(dir.exists("gameTKData.txt.tmp"));
    // Past the bound the save still goes on, and says why nothing was kept.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("copies are kept aside already"), std::string::npos) << lines.back();
}

namespace {
// The game's store on dir opened by a user other than the files' owner: what steps answers,
// then a line break and the messages it wrote. Empty where that part could not run.
std::optional<std::string> asAnotherUser(TempDir& dir,
                                         const std::function<std::string(SavedStateStore&, GameCallback&)>& steps) {
    // The steps answer in text, which the caller checks afterwards. An answer must not hold a line
    // break, because callers cut the result at the first one.
    return runUnprivileged([&] {
        std::string out;
        // Ending each message with a line break lets a caller count messages by counting breaks.
        eng::Diagnostics::setSink([&](std::string_view line) { out += std::string(line) + "\n"; });
        GameCallback game;
        SavedStateStore store(dir.path());
        store.open(game.fn(), "gameTKData.txt", "tkvgme");
        std::string answer = steps(store, game);
        eng::Diagnostics::setSink(nullptr);
        return answer + "\n" + out;
    });
}
}  // namespace

TEST(SavedStateStore, AFileThatCannotBeReadForItsPermissionsIsKeptAsideBeforeTheFirstSave) {
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);  // the folder can be written
    dir.write("gameTKData.txt", "someone else's record");
    // Taken away only after the text is written. With no permission bits left, a user without
    // privileges cannot open the file.
    std::filesystem::permissions(dir.file("gameTKData.txt"), std::filesystem::perms::none);

    auto result = asAnotherUser(dir, [](SavedStateStore& store, GameCallback&) {
        bool loaded = store.load().has_value();
        bool first = store.save(kRecord);
        // The second save shows that the store carries on normally once the file has been moved
        // aside.
        bool second = store.save(json{{"nick", "Other1"}});
        return std::string(loaded ? "loaded" : "not loaded") + (first ? " saved" : " refused") +
               (second ? " saved" : " refused");
    });
    ASSERT_TRUE(result) << "the unprivileged part did not run";
    EXPECT_EQ(result->substr(0, result->find('\n')), "not loaded saved saved") << *result;
    // The message names the real cause, not a missing file.
    EXPECT_NE(result->find("Permission denied"), std::string::npos) << *result;
    EXPECT_EQ(result->find("No such file"), std::string::npos) << *result;
    EXPECT_NE(result->find("kept as " + dir.file("gameTKData.txt.bad")), std::string::npos) << *result;
    // It could be neither linked nor copied: it was moved aside whole.
    std::filesystem::permissions(dir.file("gameTKData.txt.bad"), std::filesystem::perms::owner_read);
    EXPECT_EQ(dir.read("gameTKData.txt.bad"), "someone else's record");
    GameCallback reader;
    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(reader.fn(), "gameTKData.txt", "tkvgme"));
    // The last record saved by the other user is the one in place, readable with the same key.
    EXPECT_EQ(store.load(), (json{{"nick", "Other1"}}));
}

TEST(SavedStateStore, AnUnreadableFileNothingCanKeepIsNeverSavedOverAndToldOnce) {
    TempDir dir;
    // In a sticky folder another user's file can be neither linked, read nor moved.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    dir.write("gameTKData.txt", "someone else's record");
    std::filesystem::permissions(dir.file("gameTKData.txt"), std::filesystem::perms::none);

    auto result = asAnotherUser(dir, [](SavedStateStore& store, GameCallback& game) {
        store.load();
        std::string saves;
        for (int save = 0; save < 3; ++save) saves += store.save(kRecord) ? " saved" : " refused";
        // Two errors for one load and three saves: the failed read and the first refusal. The
        // later refusals have the same cause and are not told again.
        return saves + " / " + std::to_string(game.errors().size()) + " errors";
    });
    ASSERT_TRUE(result) << "the unprivileged part did not run";
    EXPECT_EQ(result->substr(0, result->find('\n')), " refused refused refused / 2 errors") << *result;
    // Three breaks: one ends the answer and two end the messages.
    EXPECT_EQ(std::count(result->begin(), result->end(), '\n'), 3) << *result;  // the read, the refusal
    EXPECT_NE(result->find("nothing is saved over it"), std::string::npos) << *result;
    // The owner may read again, which is needed for checking that the contents were left alone.
    std::filesystem::permissions(dir.file("gameTKData.txt"), std::filesystem::perms::owner_read);
    EXPECT_EQ(dir.read("gameTKData.txt"), "someone else's record");
}

TEST(SavedStateStore, ARecordNameThatIsNotAFileIsMovedAsideAndTheSavesGoOn) {
    TempDir dir;
    QuietLog quiet;
    // Writing a file below this name makes gameTKData.txt itself a folder.
    dir.write("gameTKData.txt/inside.txt", "someone's");
    GameCallback game;
    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
    EXPECT_FALSE(store.load());
    // Something exists under the name, so this is a failed read and not a missing file.
    EXPECT_EQ(game.errors(), std::vector<SavedStateEvent::Error>{SavedStateEvent::Error::ReadFailed});
    ASSERT_TRUE(store.save(kRecord));
    EXPECT_EQ(store.load(), kRecord);
    // The folder is moved with everything in it.
    EXPECT_EQ(dir.read("gameTKData.txt.bad/inside.txt"), "someone's");
}

TEST(SavedStateStore, AFailingSaveIsToldOncePerCauseUntilASaveSucceeds) {
    TempDir dir;
    std::vector<std::string> lines;
    eng::Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    GameCallback game;
    SavedStateStore store(dir.path());
    ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
    // The limit lives as long as one call of this lambda, so the save between the two calls is
    // free of it.
    auto failSaves = [&](int count) {
        FileSizeLimit tiny(8);
        for (int save = 0; save < count; ++save) EXPECT_FALSE(store.save(kRecord));
    };
    failSaves(5);
    // Five failures with one cause give one line and one error event.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(game.errors().size(), 1u);
    ASSERT_TRUE(store.save(kRecord));
    failSaves(3);  // after a success the same cause is news again
    eng::Diagnostics::setSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // The message carries the full path and the system's own reason, and the second report is word
    // for word the same.
    EXPECT_EQ(lines[0], "saved state: cannot write " + store.getFilePath() + ": File too large");
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(game.errors().size(), 2u);
}

TEST(SavedStateStore, AFileKeptAsideByAStartThatNeverSavedIsNotKeptAgain) {
    TempDir dir;
    QuietLog quiet;
    const int bound = eng::AtomicFile::kMaxAsideCopies;
    dir.write("gameTKData.txt", "not a record");
    // Start after start finds the same unreadable file, keeps it aside and never replaces it (the
    // program is killed in the save, or, here, the write fails).
    for (int start = 0; start <= bound; ++start) {
        GameCallback game;
        SavedStateStore store(dir.path());
        ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
        EXPECT_FALSE(store.load());
        // Set after the load, so only the save meets the limit.
        FileSizeLimit tiny(8);
        EXPECT_FALSE(store.save(kRecord));
    }
    auto startAndSave = [&] {
        GameCallback game;
        SavedStateStore store(dir.path());
        ASSERT_TRUE(store.open(game.fn(), "gameTKData.txt", "tkvgme"));
        EXPECT_FALSE(store.load());
        EXPECT_TRUE(store.save(kRecord));
    };
    // This start meets the same text as those before it, but without the limit, so the file is at
    // last replaced.
    startAndSave();
    EXPECT_EQ(dir.read("gameTKData.txt.bad"), "not a record");
    EXPECT_FALSE(dir.exists("gameTKData.txt.bad.1"));  // one file, one copy

    // So the names left still keep a different unreadable file later.
    dir.write("gameTKData.txt", "another bad record");
    // These contents differ from the kept copy, so they take the next free name instead of being
    // treated as already kept.
    startAndSave();
    EXPECT_EQ(dir.read("gameTKData.txt.bad.1"), "another bad record");
}
