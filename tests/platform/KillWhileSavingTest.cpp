// A writer killed with SIGKILL at random instants while it saves, again and again over one data
// folder. After every kill the file must hold the last saved record or the one in flight, byte for
// byte; the next start must load it without setting anything aside; and what the killed writer
// left behind (its temporary) must neither be read as the record, nor break a later save, nor pile
// up.
//
// The writer is a forked child doing only file work: one start over the folder (it loads the file
// the way the program does), then saves of records 1, 2, 3... in a tight loop, telling the parent
// through a pipe before and after each save. Set TORVEK_KILL_SEED to replay the instants of a run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Json.h"
#include "engine/platform/SavedStateStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/Xxtea.h"

using eng::SavedStateEvent;
using nlohmann::json;
using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKills = 200;

// Lines the platform printed: a start that prints anything has found something wrong.
int printedLines = 0;

// One start of the program over the data folder: it loads the file as the program does at start.
class Start {
public:
    virtual ~Start() = default;
    // The counter of the record the start loaded, when it loaded whole and without a complaint.
    virtual std::optional<int64_t> loaded() const = 0;
    // Saves record `counter`; false when the save failed.
    virtual bool save(int64_t counter) = 0;
};

struct SavedFile {
    const char* name;
    std::string fileName;
    std::function<std::unique_ptr<Start>(const std::string& folder)> start;
    // The exact bytes a save of record `counter` leaves in the file.
    std::function<std::string(int64_t counter)> fileText;
};

void PrintTo(const SavedFile& file, std::ostream* out) { *out << file.name; }

// ---- the saved state: the game's record, enciphered the game's way under the settings' key

const std::string& payloadKey() {
    static const std::string key =
        eng::Settings::fromJson(json{{"gameStateEncryptionXxtea", "8361"}}, "test settings").gameStateEncryptionXxtea();
    return key;
}

// As large as the game's record, every field following the counter, so that no mix of two
// records passes for one.
ordered_json gameRecord(int64_t counter) {
    ordered_json r = {{"counter", counter}, {"nick", "Abc321"}, {"allTotalScore", counter * 7}};
    for (int i = 0; i < 40; ++i)
        r["score" + std::to_string(i)] = {{"mode1", counter + i}, {"mode2", counter * i}, {"mode3", i}};
    return r;
}

ordered_json encipher(const ordered_json& record) {
    return ordered_json{{"data", eng::Base64::encode(eng::Xxtea::encrypt(eng::Json::encode(record), payloadKey()))}};
}

std::optional<ordered_json> decipher(const ordered_json& stored) {
    auto data = eng::Json::getString(stored, "data");
    auto bytes = data ? eng::Base64::decode(*data) : std::nullopt;
    auto plain = bytes ? eng::Xxtea::decrypt(*bytes, payloadKey()) : std::nullopt;
    return plain ? eng::Json::decodeOrdered(*plain) : std::nullopt;
}

class SavedStateStart : public Start {
public:
    explicit SavedStateStart(const std::string& folder) : store_(folder) {
        int before = printedLines;
        store_.open([this](const SavedStateEvent& e) { return encodeDecode(e); }, "gameTKData.txt", "tkvgme");
        auto record = store_.load();
        auto counter = record ? eng::Json::getInt(*record, "counter") : std::nullopt;
        if (counter && *record == gameRecord(*counter) && errors_ == 0 && printedLines == before) loaded_ = counter;
    }
    std::optional<int64_t> loaded() const override { return loaded_; }
    bool save(int64_t counter) override {
        int before = errors_;
        return store_.save(gameRecord(counter)) && errors_ == before;
    }

private:
    std::optional<ordered_json> encodeDecode(const SavedStateEvent& e) {
        if (e.errorCode) {
            ++errors_;
            return std::nullopt;
        }
        if (e.name == SavedStateEvent::kSave) return encipher(e.values);
        if (e.name == SavedStateEvent::kLoad) return decipher(e.values);
        return std::nullopt;
    }

    eng::SavedStateStore store_;
    int errors_ = 0;
    std::optional<int64_t> loaded_;
};

// ---- the user defaults, which share the atomic write

json defaultsRecord(int64_t counter) {
    return json{{"counter", counter},
                {"isCanShowAd", counter % 2 == 0},
                {"name", "Abc" + std::to_string(counter)},
                {"pad", std::string(1500, char('a' + counter % 26))}};
}

class UserDefaultsStart : public Start {
public:
    explicit UserDefaultsStart(const std::string& folder)
        : before_(printedLines), defaults_(folder + "/UserDefault.json"), clean_(printedLines == before_) {}
    std::optional<int64_t> loaded() const override {
        int64_t counter = defaults_.getInt("counter", -1);
        json expected = defaultsRecord(counter);
        bool whole = clean_ && counter >= 0 && defaults_.getBool("isCanShowAd", !expected["isCanShowAd"]) ==
                                                   expected["isCanShowAd"].get<bool>() &&
                     defaults_.getString("name", "") == expected["name"] &&
                     defaults_.getString("pad", "") == expected["pad"];
        return whole ? std::optional<int64_t>(counter) : std::nullopt;
    }
    bool save(int64_t counter) override {
        json r = defaultsRecord(counter);
        defaults_.setInt("counter", counter);
        defaults_.setBool("isCanShowAd", r["isCanShowAd"].get<bool>());
        defaults_.setString("name", r["name"].get<std::string>());
        defaults_.setString("pad", r["pad"].get<std::string>());
        return defaults_.flush();
    }

private:
    int before_;
    eng::UserDefaults defaults_;
    bool clean_;
};

const SavedFile kSavedFiles[] = {
    {"SavedState", "gameTKData.txt",
     [](const std::string& folder) -> std::unique_ptr<Start> { return std::make_unique<SavedStateStart>(folder); },
     [](int64_t counter) { return eng::Json::encode(encipher(gameRecord(counter))); }},
    {"UserDefaults", "UserDefault.json",
     [](const std::string& folder) -> std::unique_ptr<Start> { return std::make_unique<UserDefaultsStart>(folder); },
     [](int64_t counter) { return eng::Json::encode(defaultsRecord(counter)); }},
};

// ---- the writer and what it tells

struct Report {
    enum Kind : int64_t { Loaded, Started, Saved, Failed } kind;
    int64_t counter;
};

void tell(int fd, Report::Kind kind, int64_t counter) {
    Report r{kind, counter};
    // One report is far below PIPE_BUF, so it arrives whole or not at all.
    if (::write(fd, &r, sizeof r) != ssize_t(sizeof r)) ::_exit(4);
}

[[noreturn]] void runWriter(const SavedFile& file, const std::string& folder, int fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died
    try {
        auto start = file.start(folder);
        auto loaded = start->loaded();
        tell(fd, Report::Loaded, loaded.value_or(-1));
        for (int64_t counter = loaded.value_or(0) + 1;; ++counter) {
            tell(fd, Report::Started, counter);
            if (!start->save(counter)) {
                tell(fd, Report::Failed, counter);
                ::_exit(3);
            }
            tell(fd, Report::Saved, counter);
        }
    } catch (...) {
        ::_exit(5);
    }
}

bool readReport(int fd, Report& r) {
    size_t got = 0;
    while (got < sizeof r) {
        ssize_t n = ::read(fd, reinterpret_cast<char*>(&r) + got, sizeof r - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

// What one killed writer did, from its reports.
struct WriterRun {
    std::optional<int64_t> loaded;
    int64_t started = -1;
    int64_t saved = -1;
    bool failed = false;
    int status = 0;

    void take(const Report& r) {
        if (r.kind == Report::Loaded) loaded = r.counter;
        if (r.kind == Report::Started) started = r.counter;
        if (r.kind == Report::Saved) saved = r.counter;
        if (r.kind == Report::Failed) failed = true;
    }
    bool inFlight() const { return started > saved; }
};

// Where a kill is aimed: after the writer's start or after its first save, anywhere in the next
// save or so, or just after it, where the next save enciphers, opens and writes its temporary (a
// short part of a save, which fsync dominates), or as soon as the file is seen renamed into place.
struct Aim {
    int savesFirst = 0;
    double inSaves = 0;  // the delay, in saves of the time they take now
    bool atTheRename = false;
};

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Waits (a while at most) until another file has been renamed over `path`.
void waitForARename(const std::string& path, Clock::duration typicalSave) {
    ino_t before = inodeOf(path);
    for (Clock::time_point until = Clock::now() + 4 * typicalSave; Clock::now() < until;) {
        if (inodeOf(path) != before) return;
        std::this_thread::sleep_for(std::chrono::microseconds(10));
    }
}

// A save takes from under a millisecond to tens of them as the disk is busy: the time of the
// saves the parent sees is kept as `typicalSave`, so that the kills follow it.
WriterRun killWriterAt(const SavedFile& file, const std::string& folder, const Aim& aim,
                       Clock::duration& typicalSave) {
    WriterRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        runWriter(file, folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        return run;
    }
    // The writer's start has loaded the file; the saves begin.
    Report r{};
    if (readReport(pipeFds[0], r)) run.take(r);
    Clock::time_point started = Clock::now();
    for (int seen = 0; seen < aim.savesFirst && readReport(pipeFds[0], r);) {
        run.take(r);
        if (r.kind == Report::Started) started = Clock::now();
        if (r.kind == Report::Saved) {
            ++seen;
            typicalSave = (3 * typicalSave + (Clock::now() - started)) / 4;
        }
    }
    // Sleeps, not busy waits: the writer may share the parent's processor.
    if (aim.atTheRename) waitForARename(folder + "/" + file.fileName, typicalSave);
    else std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(aim.inSaves * typicalSave));
    ::kill(child, SIGKILL);
    ::waitpid(child, &run.status, 0);
    for (Report r{}; readReport(pipeFds[0], r);) run.take(r);
    ::close(pipeFds[0]);
    return run;
}

std::optional<std::string> readIfThere(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return eng::AtomicFile::read(path);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool isTempOf(const std::string& name, const std::string& fileName) {
    return name.starts_with(std::filesystem::path(eng::AtomicFile::tempPrefixFor(fileName)).filename().string());
}

// A temporary a writer left: its name and what it holds.
struct LeftTemp {
    std::string name;
    std::string contents;
    bool operator==(const LeftTemp&) const = default;
};

std::optional<LeftTemp> tempLeftIn(const std::string& folder, const std::string& fileName) {
    for (const std::string& name : namesIn(folder))
        if (isTempOf(name, fileName))
            if (auto text = readIfThere(folder + "/" + name)) return LeftTemp{name, *text};
    return std::nullopt;
}

// The typical time of one whole save here, to spread the kills over saves.
Clock::duration timeOfASave(Start& start, int64_t& counter) {
    std::vector<Clock::duration> times;
    for (int i = 0; i < 5; ++i) {
        Clock::time_point t0 = Clock::now();
        EXPECT_TRUE(start.save(++counter));
        times.push_back(Clock::now() - t0);
    }
    std::sort(times.begin(), times.end());
    return std::max<Clock::duration>(times[2], std::chrono::microseconds(20));
}

// Four kills in five come after the writer's first save: a forked writer's first save is slow
// (its pages are copied as it touches them), so the instants in it bunch before the temporary.
Aim aimFor(int kill, Clock::duration typicalSave, std::mt19937_64& random) {
    auto uniform = [&](double upTo) { return std::uniform_real_distribution<double>(0, upTo)(random); };
    Aim aim;
    aim.savesFirst = 1;
    switch (kill % 5) {
    case 0:  // anywhere from the start on
        aim.savesFirst = 0;
        aim.inSaves = uniform(1.5);
        break;
    case 3: {  // at once or within a quarter of a millisecond, while the next save enciphers and opens
        double soon = std::chrono::duration<double>(std::chrono::microseconds(250)) / typicalSave;
        aim.inSaves = random() % 2 ? 0 : uniform(std::min(0.125, soon));
        break;
    }
    case 4:
        aim.atTheRename = true;
        break;
    default:
        aim.inSaves = uniform(1.5);
    }
    return aim;
}

struct Tally {
    int between = 0;      // no save in flight
    int beforeTemp = 0;   // in flight, the temporary not yet begun
    int writingTemp = 0;  // in flight, the temporary begun, not yet renamed
    int renamed = 0;      // in flight, the new record in place, not yet told
    int staleTempLeft = 0;
};

class KillWhileSaving : public ::testing::TestWithParam<SavedFile> {
protected:
    void SetUp() override {
        eng::Diagnostics::setSink([](std::string_view) { ++printedLines; });
    }
    void TearDown() override { eng::Diagnostics::setSink(nullptr); }

    // On the disk, not in memory: the kills aim at moments of a save that only a real disk's
    // syncs make long enough to hit.
    static std::filesystem::path diskFolder() {
        const char* disk = std::getenv("TORVEK_DISK_TMPDIR");
        return disk && *disk ? std::filesystem::path(disk) : std::filesystem::temp_directory_path();
    }
    TempDir dir{diskFolder()};
};

}  // namespace

TEST_P(KillWhileSaving, EveryKillLeavesTheOldOrTheNewRecordAndTheNextStartLoadsIt) {
    const SavedFile& file = GetParam();
    const std::string path = dir.file(file.fileName);

    uint64_t seed = std::random_device{}();
    if (const char* given = std::getenv("TORVEK_KILL_SEED")) seed = std::strtoull(given, nullptr, 10);
    SCOPED_TRACE("TORVEK_KILL_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    int64_t onDisk = 0;
    Clock::duration save{};
    {
        auto first = file.start(dir.path());
        ASSERT_TRUE(first->save(onDisk));
        save = timeOfASave(*first, onDisk);
    }
    Tally tally;
    Clock::time_point began = Clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Aim aim = aimFor(kill, save, random);
        auto staleTemp = tempLeftIn(dir.path(), file.fileName);

        WriterRun run = killWriterAt(file, dir.path(), aim, save);
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << "status " << run.status;
        ASSERT_FALSE(run.failed) << "a save failed after the last kill";
        if (run.loaded) {
            ASSERT_EQ(*run.loaded, onDisk) << "the writer's start did not load the last record whole";
        }
        if (run.saved < 0) run.saved = onDisk;
        if (run.started < 0) run.started = onDisk;

        // Byte for byte the last saved record or the one in flight: nothing less, nothing mixed.
        auto text = readIfThere(path);
        ASSERT_TRUE(text) << "the file is gone";
        bool old = *text == file.fileText(run.saved);
        bool fresh = run.inFlight() && *text == file.fileText(run.started);
        ASSERT_TRUE(old || fresh) << "saved " << run.saved << ", started " << run.started << ", file:\n" << *text;
        onDisk = fresh ? run.started : run.saved;

        // The next start reads that record, and only the file and at most one temporary are there
        // (no copy set aside, no temporaries piling up).
        EXPECT_EQ(file.start(dir.path())->loaded(), onDisk);
        auto names = namesIn(dir.path());
        ASSERT_LE(std::count_if(names.begin(), names.end(), [&](const std::string& n) { return isTempOf(n, file.fileName); }),
                  1);
        names.erase(std::remove_if(names.begin(), names.end(), [&](const std::string& n) { return isTempOf(n, file.fileName); }),
                    names.end());
        ASSERT_EQ(names, std::vector<std::string>{file.fileName});

        auto leftTemp = tempLeftIn(dir.path(), file.fileName);
        if (leftTemp) ++tally.staleTempLeft;
        if (!run.inFlight()) ++tally.between;
        else if (fresh) ++tally.renamed;
        else if (leftTemp && leftTemp != staleTemp && file.fileText(run.started).starts_with(leftTemp->contents))
            ++tally.writingTemp;
        else ++tally.beforeTemp;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    // A start after the last kill saves over whatever temporary was left, and leaves none.
    {
        auto last = file.start(dir.path());
        ASSERT_EQ(last->loaded(), onDisk);
        ASSERT_TRUE(last->save(onDisk + 1));
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{file.fileName});
    EXPECT_EQ(file.start(dir.path())->loaded(), onDisk + 1);

    int midSave = kKills - tally.between;
    std::cout << "[   kills  ] " << file.name << ": " << kKills << " kills in " << seconds << " s (a save took "
              << std::chrono::duration<double, std::milli>(save).count() << " ms at the end), " << midSave
              << " mid-save: before the temporary " << tally.beforeTemp << ", writing it " << tally.writingTemp
              << ", after the rename " << tally.renamed << "; a temporary left behind " << tally.staleTempLeft
              << " times; seed " << seed << "\n";
    // The kills must really have landed inside saves, on both sides of the rename.
    EXPECT_GE(midSave, kKills / 2);
    EXPECT_GE(tally.writingTemp, kKills / 40);
    EXPECT_GE(tally.renamed, kKills / 40);
}

INSTANTIATE_TEST_SUITE_P(SavedFiles, KillWhileSaving, ::testing::ValuesIn(kSavedFiles),
                         [](const ::testing::TestParamInfo<SavedFile>& info) { return std::string(info.param.name); });
