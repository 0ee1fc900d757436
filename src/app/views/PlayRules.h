#pragma once
// The rules of one game on the play field, without drawing: the row stack and its generation,
// the frame step with its danger and death tests, the shots (walk, fill, ice, miss), their
// flights, the effect queue, the score, the combo and its doubling, and the speed step. The
// listener (a field's drawer) draws what it is told and drives the flights from the field's
// timers.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/GameType.h"
#include "app/views/PlayRow.h"
#include "app/views/PlayRulesConfig.h"
#include "app/views/PlayRulesListener.h"
#include "app/views/ShotFlight.h"

namespace eng {
class Random;
}

namespace play {

class PlayRules {
public:
    PlayRules(PlayRulesConfig config, eng::Random& random, PlayRulesListener* listener = nullptr);

    const PlayRulesConfig& config() const { return config_; }
    void setListener(PlayRulesListener* listener) { listener_ = listener ? listener : &silent_; }
    // Options the start sequence copies in, and the music game's extra speed.
    void setNoRepeat(bool on) { config_.noRepeat = on; }
    void setReverse(bool on) { config_.reverse = on; }
    void addSpeed(double points) { speed_ += points; }
    void setSpeed(double points) { speed_ = points; }

    // ---- the stack
    // Reseeds the generator from the clock's seconds and builds a new stack above the screen.
    void buildStack(int64_t clockSeconds);
    // A stack of given rows, front first (the cells and shoot flags are taken; ids and layers are
    // made here), for boards whose rows are not drawn at random.
    void buildStack(const std::vector<PlayRow>& rows);
    // Where the rows appended behind come from, for boards whose rows are not drawn at random.
    void setRowSource(std::function<PlayRow()> source) { rowSource_ = std::move(source); }
    // Moves the stack one frame, when the game runs, and tests danger, death and the song's end.
    void step();
    // The speed step of one counted second: only while the game runs.
    void speedTick(double step);

    // ---- shots: the column 1 to 4 that the press fires; nothing while the game stands still
    void sendBlock(int column);
    void sendBlockShoot(int column);
    // The shot of reverse play: it enters at the top and falls.
    void sendBlockReverse(int column);
    // The shot a press on a column makes in this game type (shoot kinds hit the front row).
    void press(int column);
    // One tick of a flight; true when its timer ends (landed, or stopped for good).
    bool tickFlight(int flightId);
    // A landed flight's outcome, carried out 0.01 s after the landing.
    void landFlight(int flightId);

    // ---- head-bar events
    void doubleSuccess();
    void doubleEnd();

    // ---- state
    bool isMoving() const { return moving_; }
    void setMoving(bool on) { moving_ = on; }
    bool userLife() const { return userLife_; }
    void setUserLife(bool on) { userLife_ = on; }
    // The game stands paused by the player (flights of a survival level go on then).
    void setPaused(bool on) { paused_ = on; }
    double speed() const { return speed_; }
    int currentScore() const { return currentScore_; }
    int missScore() const { return missScore_; }
    int combo() const { return combo_; }
    int maxCombo() const { return maxCombo_; }
    int multiple() const { return multiple_; }
    int baseLineNums() const { return baseLineNums_; }
    int baseLineScore() const { return baseLineScore_; }
    bool deadShow() const { return deadshow_; }
    // The front row's height and its id (PlayRow::kOnField when there is none).
    float frontY() const { return frontY_; }
    int frontId() const { return frontId_; }
    void setFrontY(float y);
    // The rows front first, as the shots see them, and every drawn row.
    const std::vector<int>& data() const { return data_; }
    const PlayRow* row(int id) const;
    const PlayRow* dataRow(int index) const;  // 1 = the front row
    const std::vector<PlayRow>& drawnRows() const { return rows_; }
    const std::deque<int>& showBoomData() const { return showBoomData_; }
    const std::vector<ShotFlight>& flights() const { return flights_; }
    const ShotFlight* flight(int id) const;
    // Rows in front of a drawn row in its layer chain: 0 for the front row.
    int depth(int rowId) const;
    bool isShootKind(const PlayRow& row) const;

private:
    PlayRow makeRow(int parent, const PlayRow* inFront, bool kindFirst);
    int drawGapColumn(const PlayRow* inFront);
    void appendBehind();
    void stepReverse();
    void walk(int column, bool reverse);
    // The offset of the row behind from the row in front: one pitch up, or down in reverse play.
    float pitch() const { return config_.reverse ? -config_.rowHeight : config_.rowHeight; }
    void missFront(int column);
    void clearLanded(const ShotFlight& shot);
    void iceLanded(const ShotFlight& shot);
    // Closes the stack up over a cleared row; false when it was the far end.
    bool relink(int rowId);
    void removeRow(int rowId);
    int fire(int rowId, int column, float y, ShotOutcome outcome, int look);
    bool flightGoesOn() const;
    PlayRow* findRow(int id);
    int popBoomPosition(int fallback);
    float effectHeight(float y) const;
    // The centre of row r (1 = the front row) on the field.
    float columnHeightOfRow(int r) const {
        const float p = config_.rowHeight;
        return config_.reverse ? frontY_ - (r - 1) * p + p / 2 : frontY_ + r * p - p / 2;
    }
    bool isType(int t) const { return config_.type == t; }
    // Each row carries its own kind (normal or shoot) instead of the game type deciding it.
    bool rowsCarryKind() const { return isType(GameType::MixChallenge) || isType(GameType::Levels); }

    PlayRulesConfig config_;
    eng::Random& random_;
    PlayRulesListener silent_;
    PlayRulesListener* listener_;
    std::function<PlayRow()> rowSource_;

    double speed_;
    int multiple_;
    std::vector<PlayRow> rows_;  // every drawn row
    std::vector<int> data_;      // ids, front row first; a row completed by a shot leaves at once
    std::deque<int> showBoomData_;
    std::vector<ShotFlight> flights_;
    int frontId_ = PlayRow::kOnField;
    float frontY_ = 0;
    int nextRowId_ = 1;
    int nextFlightId_ = 1;

    int currentScore_ = 0;
    int missScore_ = 0;
    int combo_ = 0;
    int maxCombo_ = 0;
    int baseLineNums_ = 0;
    int baseLineScore_ = 0;
    bool moving_ = false;
    bool userLife_ = true;
    bool paused_ = false;
    bool deadshow_ = false;
};

}  // namespace play
