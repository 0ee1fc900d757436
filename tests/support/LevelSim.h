#pragma once
// A level game on the level rules without drawing, timed as the level field times it: one frame
// step per displayed frame, each flight one tick per frame, a landing carried out on the frame
// after it lands. LevelBot picks the column a player who never misses would fire into.
#include <optional>
#include <string>
#include <vector>

#include "app/views/LevelData.h"
#include "app/views/LevelPlayViewNode.h"
#include "app/views/LevelRows.h"
#include "app/views/PlayRules.h"
#include "engine/platform/Random.h"

namespace levelsim {

// The column a shot clears or brings nearer to clearing, or none: a shoot row's target, else a
// gap of the front row whose walk ends in a filled cell, else the front row's ice.
inline std::optional<int> botColumn(const play::PlayRules& rules) {
    const play::PlayRow* front = rules.dataRow(1);
    if (!front) return std::nullopt;
    if (rules.isShootKind(*front)) {
        for (int c = 1; c <= 4; ++c)
            if (front->cell(c).kind == play::CellKind::Block) return c;
        return std::nullopt;
    }
    auto walkStops = [&rules](int c) {
        for (int k = 1;; ++k) {
            const play::PlayRow* next = rules.dataRow(k + 1);
            if (!next) return false;
            if (!next->cell(c).isGap()) return true;
        }
    };
    for (int c = 1; c <= 4; ++c)
        if (front->cell(c).isGap() && walkStops(c)) return c;
    for (int c = 1; c <= 4; ++c)
        if (front->cell(c).isIce()) return c;
    return std::nullopt;
}

struct Recorder : play::PlayRulesListener {
    int deaths = 0, wins = 0;
    std::vector<std::string> sounds;
    std::vector<int> words;
    std::vector<float> clearHeights, iceHeights;
    std::vector<bool> dangers;
    void died() override { ++deaths; }
    void allCleared() override { ++wins; }
    void playSound(const std::string& s) override { sounds.push_back(s); }
    void rowSound(int, bool clear) override { sounds.push_back(clear ? "clear" : "miss"); }
    void comboWord(int count, int, float) override { words.push_back(count); }
    void clearEffect(int, float y, bool) override { clearHeights.push_back(y); }
    void iceEffect(int, float y) override { iceHeights.push_back(y); }
    void dangerChanged(bool on) override { dangers.push_back(on); }
};

class LevelSim {
public:
    explicit LevelSim(const LevelData& level, float screenHeight = 960)
        : level_(level), source_(level),
          rules_(LevelPlayViewNode::rulesConfig(level, screenHeight), random_, &rec_) {
        rules_.setRowSource([this] { return source_.next(); });
        rules_.buildStack(source_.initialStack(LevelPlayViewNode::stackSize(screenHeight)));
        rules_.setMoving(true);
    }

    play::PlayRules& rules() { return rules_; }
    Recorder& rec() { return rec_; }
    const LevelRows& source() const { return source_; }
    bool ended() const { return rec_.deaths + rec_.wins > 0; }

    // A press on a column (after the mirror), as the field's button makes it.
    void press(int column) {
        const size_t before = rules_.flights().size();
        rules_.press(column);
        for (size_t i = before; i < rules_.flights().size(); ++i) inAir_.push_back(rules_.flights()[i].id);
    }
    // One displayed frame: yesterday's landings, one tick of every flight, the frame step.
    void frame() {
        std::vector<int> landing;
        landing.swap(landing_);
        for (int id : landing) rules_.landFlight(id);
        std::vector<int> still;
        for (int id : inAir_) {
            if (!rules_.tickFlight(id)) {
                still.push_back(id);
                continue;
            }
            const play::ShotFlight* f = rules_.flight(id);
            if (f && f->landed) landing_.push_back(id);
        }
        inAir_.swap(still);
        rules_.step();
        ++frames_;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Lands every shot in the air without moving the stack.
    void settle() {
        for (int guard = 0; guard < 200 && (!inAir_.empty() || !landing_.empty()); ++guard) {
            std::vector<int> landing;
            landing.swap(landing_);
            for (int id : landing) rules_.landFlight(id);
            std::vector<int> still;
            for (int id : inAir_) {
                if (!rules_.tickFlight(id)) still.push_back(id);
                else if (const play::ShotFlight* f = rules_.flight(id); f && f->landed) landing_.push_back(id);
            }
            inAir_.swap(still);
        }
    }
    // The bot at `tapsPerSecond`; true when the level is won within `seconds`.
    bool botPlays(double tapsPerSecond, int seconds = 600) {
        int taps = 0;
        for (int f = 0; f < seconds * 60 && !ended(); ++f) {
            if (taps < tapsPerSecond * f / 60.0) {
                ++taps;
                if (auto c = botColumn(rules_)) press(*c);
            }
            frame();
        }
        return rec_.wins == 1 && rec_.deaths == 0;
    }
    int framesRun() const { return frames_; }

private:
    LevelData level_;
    LevelRows source_;
    eng::Random random_{1};
    Recorder rec_;
    play::PlayRules rules_;
    std::vector<int> inAir_, landing_;
    int frames_ = 0;
};

}  // namespace levelsim
