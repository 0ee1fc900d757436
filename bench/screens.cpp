// The game's own screens, reached by playing the real game headless and in process through the
// driver's commands: the menu, the classic options, a classic game in play (rows cleared, their
// particles and combo words), a level in play, the song list and the result screen, at 640x960
// and at the default 640x1136. Each is timed a frame at a time (update + draw); then one frame's
// draw list is recorded and replayed with bare SDL calls on the same software renderer, the
// floor for the same draws. Counters: engine_ms and replay_ms a frame, their ratio, the screens
// of pixels the frame blends (blended) and draws in all (drawn), and its SDL draws.
//
// TORVEK_BENCH_SHOTS=DIR writes each screen as timed to DIR/<screen>-<size>.png.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TourGame.h"
#include "app/views/LevelPlayViewNode.h"
#include "app/views/PlayRules.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kFrames = 300;       // timed frames a screen, and replays of its draw list
constexpr int kFramesAMove = 8;    // a playing screen's player shoots every this many frames
using Clock = std::chrono::steady_clock;

// The rules of the play field on the running scene, of either kind; null elsewhere.
const play::PlayRules* fieldRules() {
    eng::Node* scene = TourGame::runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* f = dynamic_cast<PlayViewNode*>(child.get())) return f->hasEnded() ? nullptr : &f->rules();
        if (auto* f = dynamic_cast<LevelPlayViewNode*>(child.get())) return f->hasEnded() ? nullptr : &f->rules();
    }
    return nullptr;
}

// Once the front row has come down past the screen's middle, a tap on the column where it has
// its gap: the shot completes the row, which clears (with its burst and words), and the stack
// keeps coming without reaching the line. A plain frame otherwise.
std::string nextMove() {
    const play::PlayRules* rules = fieldRules();
    const play::PlayRow* front = rules ? rules->dataRow(1) : nullptr;
    if (!front || rules->frontY() > TourGame::runningScene()->getContentSize().height / 2) return "frames 1";
    for (int k = 1; k <= 4; ++k)
        if (!front->cell(k).holdsBlock()) return "tap " + std::to_string(80 + 160 * (k - 1)) + " 100";
    return "frames 1";
}

// Plays well for `frames` frames (each move is one frame).
void play(TourGame& g, int frames) {
    for (int frame = 0; frame < frames; ++frame) g.run(frame % kFramesAMove == 0 ? nextMove() : "frames 1");
}

void require(TourGame& g, const std::string& path, double seconds) {
    if (!g.waitFor(path, seconds)) throw std::runtime_error("no " + path + " after " + std::to_string(seconds) + " s");
}

// The routes below follow the screen tour's.
void unlockAll(TourGame& g) {
    g.run("native restoreLocalData \"0004,20000\"");
    g.wait(2);
}

void passGuide(TourGame& g) {
    if (!g.waitFor("guideStartButton", 3)) return;
    g.wait(1);
    g.tapNode("guideStartButton");
    g.wait(1);
}

void toMenu(TourGame& g) {
    g.wait(6);  // the daily reward comes and goes
    unlockAll(g);
    require(g, "menuBoard", 3);
}

void toClassicOptions(TourGame& g) {
    unlockAll(g);
    g.tapNode("menuBoard/nomalBtn");
    g.wait(1);
    g.tapNode("menuBoard/nomalButton");
    g.wait(1.5);
    require(g, "EndlessLevelSelect", 3);
}

void toClassicGame(TourGame& g) {
    toClassicOptions(g);
    g.tapNode("EndlessLevelSelect/playBtn");
    passGuide(g);
    play(g, 4 * 60);
}

void survivalSub(TourGame& g, const std::string& sub) {
    unlockAll(g);
    g.tapNode("menuBoard/survivalBtn");
    g.wait(1);
    g.tapNode("menuBoard/" + sub);
    g.wait(1);
}

void toLevelGame(TourGame& g) {
    survivalSub(g, "surivialSubButton3");
    require(g, "LevelSelectLayer", 3);
    g.wait(1);
    g.tapNode("LevelSelectLayer/levelButton");
    g.wait(1);
    passGuide(g);
    play(g, 4 * 60);
}

void toSongList(TourGame& g) {
    survivalSub(g, "surivialSubButton4");
    require(g, "MusicModeSelectList", 3);
    g.wait(1);
}

bool gameEnded(TourGame& g) { return g.has("PlayAgainAlert") || g.has("GameOverView"); }

void toResult(TourGame& g) {
    toClassicOptions(g);
    g.tapNode("EndlessLevelSelect/playBtn");
    passGuide(g);
    for (int shot = 0; shot < 300 && !gameEnded(g); ++shot) g.run("tap 80 100\nframes 6");
    if (g.has("PlayAgainAlert")) {
        g.wait(1);
        g.tapNode("playAgainNo");
    }
    require(g, "GameOverView", 5);
    g.wait(3);
}

struct ScreenRoute {
    const char* name;
    std::function<void(TourGame&)> reach;
    bool playing;  // a field in play: the player goes on shooting while it is timed
};

const std::vector<ScreenRoute>& routes() {
    static const std::vector<ScreenRoute> all{
        {"menu", toMenu, false},          {"options", toClassicOptions, false}, {"classic", toClassicGame, true},
        {"level", toLevelGame, true},     {"songs", toSongList, false},         {"result", toResult, false},
    };
    return all;
}

// A data folder of its own for each run, gone with it.
class DataFolder {
public:
    DataFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("torvek_bench_screens_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

double msSince(Clock::time_point start, int frames) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// One frame's draws, recorded as the game draws them and replayed kFrames times.
double replayMs(const eng::DrawList& list) {
    SDL_Renderer* sdl = eng::Director::getInstance().getRenderer().sdl();
    list.replay(sdl);  // warm: texture state as the replay sets it
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        list.replay(sdl);
        SDL_RenderPresent(sdl);
    }
    return msSince(start, kFrames);
}

void keepShot(TourGame& g, const std::string& name) {
    const char* dir = std::getenv("TORVEK_BENCH_SHOTS");
    if (dir) g.run("shot " + std::string(dir) + "/" + name + ".png");
}

void screenFrame(benchmark::State& state, const ScreenRoute& route, const std::string& size) {
    DataFolder data;
    TourGame g({"--platform", "android", "--lang", "en", "--clock", "2026-12-26T10:00:00", "--screen", size},
               data.path());
    try {
        route.reach(g);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    g.settle();
    keepShot(g, std::string(route.name) + "-" + size);
    g.driver().setDrawEveryFrame(true);  // a whole frame each: update and draw
    int frame = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) g.run(route.playing && frame++ % kFramesAMove == 0 ? nextMove() : "frames 1");
    double engineMs = msSince(start, static_cast<int>(state.iterations()));
    if (route.playing && !fieldRules()) state.SkipWithError("the game ended while it was timed");

    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    renderer.startRecording();
    g.run("frames 1");
    eng::DrawList list = renderer.takeRecording();
    double floorMs = replayMs(list);
    int w = renderer.frameWidth(), h = renderer.frameHeight();
    state.counters["engine_ms"] = engineMs;
    state.counters["replay_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? engineMs / floorMs : 0;
    state.counters["blended"] = list.screens(w, h, true);
    state.counters["drawn"] = list.screens(w, h, false);
    state.counters["draws"] = static_cast<double>(list.ops().size());
}

void registerScreens() {
    for (const char* size : {"640x960", "640x1136"})
        for (const ScreenRoute& route : routes())
            benchmark::RegisterBenchmark((std::string(route.name) + "/" + size).c_str(),
                                         [&route, size](benchmark::State& s) { screenFrame(s, route, size); })
                ->Iterations(kFrames)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    registerScreens();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
