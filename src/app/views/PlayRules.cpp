/*
 * Keeps the state of a play field and tells a listener of each visible change. rows_ holds the
 * standing rows, chained by parent; data_ lists, front to back, the ids that shots can still meet,
 * so a filled row leaves data_ when its shot is fired but rows_ only when that shot lands. press
 * leads to walk or sendBlockShoot, which change the cells at once and start a flight. tickFlight
 * moves the flight, and landFlight then scores, relinks the chain and appends a row. step scrolls
 * the front and decides the end by clearing moving_, which also blocks new shots.
 */
#include "app/views/PlayRules.h"

#include <algorithm>
#include <string>

#include "app/ClockSeed.h"
#include "app/GameType.h"
#include "app/views/GapRedraw.h"
#include "engine/platform/Random.h"

namespace play {

// A null listener is replaced by silent_, so the rest of the code calls listener_ without a check.
// speed_ and multiple_ are copies because play changes them while config_ keeps the starting
// values.
PlayRules::PlayRules(PlayRulesConfig config, eng::Random& random, PlayRulesListener* listener)
    : config_(config), random_(random), listener_(listener ? listener : &silent_), speed_(config.speed),
      multiple_(config.multiple) {}

// ---------------------------------------------------------------- the stack

void PlayRules::buildStack(int64_t clockSeconds) {
    // The seed is the clock's last six digits read backwards, so every game draws new rows.
    random_.seed(ClockSeed::seedFor(clockSeconds, 6));

    const PlayRow* inFront = nullptr;
    int parent = PlayRow::kOnField;
    for (int i = 1; i <= config_.totalRows; ++i) {
        rows_.push_back(makeRow(parent, inFront, true));
        const PlayRow& row = rows_.back();
        data_.push_back(row.id);
        // The first row fixes frontId_ and frontY_ before it is announced, because its rowMade
        // carries that height.
        if (i == 1) {
            frontId_ = row.id;
            // The stack starts just above the screen and scrolls in (reverse play: below it).
            frontY_ = config_.reverse ? 0 : config_.screenHeight;
        }
        listener_->rowMade(row, frontY_);
        parent = row.id;
        inFront = &rows_.back();
    }
}

// Given rows keep their cells, kind and tag but get fresh ids and a new parent chain in the order
// given. The generator is not seeded here, so later random rows continue from whatever state it
// has.
void PlayRules::buildStack(const std::vector<PlayRow>& given) {
    int parent = PlayRow::kOnField;
    for (const PlayRow& g : given) {
        PlayRow r = g;
        r.id = nextRowId_++;
        r.parent = parent;
        rows_.push_back(r);
        data_.push_back(r.id);
        if (parent == PlayRow::kOnField) {
            frontId_ = r.id;
            frontY_ = config_.reverse ? 0 : config_.screenHeight;
        }
        listener_->rowMade(rows_.back(), frontY_);
        parent = r.id;
    }
}

// Tells which way round a row is played: a shoot-kind row wants its one block hit, any other row
// wants its gap filled.
bool PlayRules::isShootKind(const PlayRow& row) const {
    return isType(GameType::Shoot) || isType(GameType::Music) || (rowsCarryKind() && row.isshoot == 1);
}

PlayRow PlayRules::makeRow(int parent, const PlayRow* inFront, bool kindFirst) {
    PlayRow row;
    row.id = nextRowId_++;
    row.parent = parent;
    int gap = 0;
    // The order of the draws is part of the result. In MixChallenge the opening stack draws the
    // kind before the gap and an appended row the gap before the kind, so swapping them gives
    // other rows from the same seed.
    if (kindFirst) {
        if (isType(GameType::MixChallenge)) row.isshoot = static_cast<int>(random_.between(0, 1));
        gap = drawGapColumn(inFront);
    } else {
        gap = drawGapColumn(inFront);
        if (isType(GameType::MixChallenge)) row.isshoot = static_cast<int>(random_.between(0, 1));
    }
    row.containerTag = row.isshoot;
    // The draw is made only with iceRows on, so other games use up no random number for it. A
    // shoot-kind row makes the draw too but ignores it.
    bool frozen = config_.iceRows && random_.between(1, 2) == 1;
    if (isShootKind(row)) {
        // Empty cells are not gaps, so such a row counts as full from the start and one hit on its
        // block clears it.
        row.cells.fill(PlayCell::empty());
        row.cell(gap) = PlayCell::block(config_.effectValue);
    } else {
        row.cells.fill(PlayCell::block());
        row.cell(gap) = frozen ? PlayCell::ice() : PlayCell::gap();
    }
    return row;
}

int PlayRules::drawGapColumn(const PlayRow* inFront) {
    int gap = static_cast<int>(random_.between(1, 4));
    // With noRepeat a column equal to the one in front is redrawn: gap 3 behind gap 3 is drawn
    // again, gap 2 is kept. In Shoot and Music the marked cell is a block among empty ones, so
    // there any cell that is not Empty counts as the repeat.
    if (!config_.noRepeat || !inFront) return gap;
    const PlayCell& ahead = inFront->cell(gap);
    bool shootTypes = isType(GameType::Shoot) || isType(GameType::Music);
    bool repeats = shootTypes ? ahead.kind != CellKind::Empty : ahead.isGap();
    if (!repeats) return gap;
    return redrawRepeatedGap(gap, random_);
}

void PlayRules::appendBehind() {
    // The new row hangs from the last one, so an empty stack has nothing to append to.
    if (data_.empty()) return;
    const PlayRow* last = row(data_.back());
    PlayRow made = rowSource_ ? rowSource_() : makeRow(last->id, last, false);
    // A row from rowSource_ brings its cells, but its id and parent must come from here to fit the
    // chain.
    if (rowSource_) {
        made.id = nextRowId_++;
        made.parent = last->id;
    }
    rows_.push_back(made);
    data_.push_back(made.id);
    listener_->rowMade(rows_.back(), 0);
}

void PlayRules::step() {
    if (!moving_ || frontId_ == PlayRow::kOnField) return;
    if (config_.reverse) return stepReverse();
    // The tests below use the height before this step, so the front is seen on the line for one
    // step before the loss. With the line at 200 and a speed of 5, a front at 203 is clamped to
    // 200 now, and died follows on the next step.
    float y0 = frontY_;
    setFrontY(y0 - speed_ < config_.deadLine ? config_.deadLine : static_cast<float>(y0 - speed_));

    // The glow keeps its state inside a 100-point band, so the scene hears each crossing once.
    if (y0 <= config_.deadLine + 300 && !deadshow_) {
        deadshow_ = true;
        listener_->dangerChanged(true);
    } else if (y0 >= config_.deadLine + 400 && deadshow_) {
        listener_->dangerChanged(false);
        deadshow_ = false;
    }

    // The loss is tested first and returns, so a front already on the line loses even if the same
    // step would have finished the game.
    if (y0 <= config_.deadLine) {
        moving_ = false;
        listener_->died();
        return;
    }
    // Reached rather than equalled: two rows resolved between frames must not skip the end.
    if (isType(GameType::Music) && config_.songLen > 0 && currentScore_ + missScore_ >= config_.songLen) {
        moving_ = false;
        listener_->songFinished();
        return;
    }
    // Each miss raises the goal by one: 50 rows to clear and 3 misses need a score of 53.
    if (config_.rowsToClear && currentScore_ >= *config_.rowsToClear + missScore_) {
        moving_ = false;
        listener_->allCleared();
    }
}

// The front row rises toward the top; reaching it loses. No glow and no song end here.
void PlayRules::stepReverse() {
    const float top = config_.screenHeight, p = config_.rowHeight;
    float y0 = frontY_;
    // frontY_ is the row's lower edge, so the row height is added before comparing with the top.
    // On a height of 960 with rows of 78 the front stops at 882, and the next step finds it there
    // and ends the game.
    setFrontY(y0 + speed_ + p > top ? top - p : static_cast<float>(y0 + speed_));
    if (y0 + p >= top) {
        moving_ = false;
        listener_->died();
    }
}

void PlayRules::speedTick(double step) {
    // Nothing is added while the field stands, so a pause does not make the game faster.
    if (moving_) speed_ += step;
}

void PlayRules::setFrontY(float y) {
    frontY_ = y;
    listener_->frontMoved(y);
}

// ---------------------------------------------------------------- shots

void PlayRules::sendBlock(int column) { walk(column, false); }

void PlayRules::sendBlockReverse(int column) { walk(column, true); }

// Follows the column from the front row back and fixes the shot's result before its block has
// moved, so quick presses each see the outcome of the one before. The loop goes on only into a gap
// or into ice it may reach, so a block or an empty cell is met at the head of the loop only in the
// front row, where it is a miss.
void PlayRules::walk(int column, bool reverse) {
    if (!moving_ || data_.empty()) return;
    const float pitch = config_.rowHeight, top = config_.screenHeight;
    for (size_t k = 1; k <= data_.size(); ++k) {
        PlayRow& here = *findRow(data_[k - 1]);
        // The start is relative to row k, which stands k - 1 pitches behind the front. With the
        // line at 200, the front at 400, a pitch of 78 and k = 2 it is 200 - 400 - 156 = -356; the
        // row stands at 478, so the shot appears at 122.
        PlayCell& cell = here.cell(column);
        // One pitch short of the line, or one pitch above the top edge when falling.
        const float startY = reverse ? top - frontY_ + static_cast<float>(k) * pitch
                                     : config_.deadLine - frontY_ - static_cast<float>(k) * pitch;
        if (!cell.isGap()) {
            if (isType(GameType::FillBlock)) {
                listener_->playSound(GAME_SOUNDS.beep29Sound);
                return;
            }
            if (cell.isIce()) {
                cell = PlayCell::gap();  // later shots already see the gap
                showBoomData_.push_back(static_cast<int>(k));
                fire(here.id, column, startY, ShotOutcome::BreakIce, 0);
                return;
            }
            // The miss puts a row in front of all others, so every queued position moves back by
            // one.
            for (int& entry : showBoomData_) ++entry;
            missFront(column);
            // missFront has just made another row the front, so it is looked up again; the shot
            // block becomes the cell left open in it.
            PlayRow& front = *findRow(frontId_);
            front.cell(column) = PlayCell::block(config_.effectValue);
            fire(front.id, column, reverse ? top - frontY_ : config_.deadLine - frontY_, ShotOutcome::Settle,
                 config_.effectValue);
            return;
        }
        if (k == data_.size()) return;  // gaps up to the far end: nothing to stop the shot
        const PlayRow& next = *row(data_[k]);
        const PlayCell& behind = next.cell(column);
        if (behind.isGap()) continue;
        // Ice that may be reached is broken on the next round of the loop. Otherwise, as in games
        // whose rows carry a kind, it stops the shot like a block and the gap before it is filled.
        if (behind.isIce() && (reverse || (next.isshoot == 0 && !rowsCarryKind()))) continue;
        // The shot fills the gap in front of the first block it meets.
        const int look = reverse ? config_.effectValue : PlayCell::kStandardLook;
        cell = PlayCell::block(look);
        ShotOutcome outcome = ShotOutcome::Settle;
        if (here.isFull()) {
            showBoomData_.push_back(static_cast<int>(k));
            // Leaving data_ now lets the next shot go on to the row behind, although this row
            // stands in rows_ until its shot lands.
            data_.erase(data_.begin() + static_cast<long>(k - 1));
            outcome = ShotOutcome::Clear;
        } else {
            listener_->playSound(GAME_SOUNDS.drumSound);
        }
        fire(here.id, column, startY, outcome, look);
        return;
    }
}

// Reverse play has its own path only for the four types listed. Where rows carry a kind, the front
// open row decides, so the same button may shoot on one press and fill on the next.
void PlayRules::press(int column) {
    bool reverseTypes = isType(GameType::Endless) || isType(GameType::Lightning) || isType(GameType::Mirror) ||
                        isType(GameType::Ice);
    if (config_.reverse && reverseTypes) return sendBlockReverse(column);
    if (isType(GameType::Shoot) || isType(GameType::Music)) return sendBlockShoot(column);
    if (rowsCarryKind()) {
        const PlayRow* front = dataRow(1);
        if (!front) return;  // no rows yet: the press fires nothing
        return front->isshoot == 1 ? sendBlockShoot(column) : sendBlock(column);
    }
    sendBlock(column);
}

void PlayRules::sendBlockShoot(int column) {
    if (!moving_ || data_.empty()) return;
    PlayRow& front = *findRow(data_.front());
    // Only the front row counts here: the pressed column must hold its block. With empty cells
    // beside it the row is full, so it leaves data_ at once and the next press meets the row
    // behind.
    if (front.cell(column).kind == CellKind::Block) {
        front.cell(column) = PlayCell::block(config_.effectValue);
        ShotOutcome outcome = ShotOutcome::Settle;
        if (front.isFull()) {
            data_.erase(data_.begin());
            outcome = ShotOutcome::Clear;
        }
        const float top = config_.screenHeight;
        fire(front.id, column,
             config_.reverse ? top - frontY_ - config_.rowHeight : config_.deadLine - frontY_ - config_.rowHeight,
             outcome, config_.effectValue);
        return;
    }
    for (int& entry : showBoomData_) ++entry;
    missFront(column);
    PlayRow& added = *findRow(frontId_);
    added.cell(column) = PlayCell::block(config_.effectValue);
    // Going up, -frontY_ cancels the height of the row itself, so the shot of a miss starts at 0
    // on the field.
    fire(added.id, column, config_.reverse ? config_.screenHeight - frontY_ : -frontY_, ShotOutcome::Settle,
         config_.effectValue);
}

// Puts a new row in front and leaves its pressed cell open; both callers then find it by frontId_
// and set their block there. With empty cells around it one hit clears the row; with gaps around
// it three more shots are needed.
void PlayRules::missFront(int column) {
    if (!moving_) return;
    maxCombo_ = std::max(maxCombo_, combo_);
    combo_ = 0;
    if (!isType(GameType::Music)) listener_->comboBarValue(0);
    ++missScore_;
    listener_->rowSound(currentScore_ + missScore_, false);

    PlayRow added;
    added.id = nextRowId_++;
    added.parent = PlayRow::kOnField;
    added.isshoot = 1;
    added.containerTag = rowsCarryKind() ? 1 : 0;
    bool shootCells = isType(GameType::Shoot) || isType(GameType::Music) || rowsCarryKind();
    added.cells.fill(shootCells ? PlayCell::empty() : PlayCell::gap());
    // The row is drawn without a block: the caller's shot block, rising into this cell, becomes it.
    added.cell(column) = PlayCell::gap();
    // The new row takes the place one pitch ahead: with the front at 400 and a pitch of 78 it
    // stands at 322, and the old front, hung one pitch behind it, stays at 400.
    const float y = frontY_ - pitch();
    rows_.push_back(added);
    // The new row is announced before the old front is moved, since the listener must know the
    // holder to hang a row on it.
    listener_->rowMade(rows_.back(), y);
    int oldFront = frontId_;
    if (PlayRow* old = findRow(oldFront)) {
        old->parent = added.id;
        listener_->rowMoved(oldFront, added.id, 0);
    }
    // The id changes before the height is sent, because a listener applies frontMoved to the row
    // that is the front at that moment.
    frontId_ = added.id;
    setFrontY(y);
    data_.insert(data_.begin(), added.id);
    if (data_.size() > 1 && !config_.missGrowsStack) removeRow(data_.back());  // the stack keeps its length
}

// y is the way still to go, measured from the target cell: negative for a rising shot, positive
// for a falling one, 0 on arrival.
int PlayRules::fire(int rowId, int column, float y, ShotOutcome outcome, int look) {
    ShotFlight shot;
    shot.id = nextFlightId_++;
    shot.rowId = rowId;
    shot.column = column;
    shot.y = y;
    shot.outcome = outcome;
    shot.look = look;
    flights_.push_back(shot);
    listener_->shotFired(shot);
    return shot.id;
}

bool PlayRules::flightGoesOn() const {
    // A shot keeps flying while the game stands (pause, continue prompt) unless the game is over;
    // a survival level's shots stop at its end but not during its pause.
    if (!userLife_) return false;
    return !isType(GameType::Survival) || paused_;
}

// Returns true when the caller can stop its timer, which includes a flight that is no longer
// listed because its row was removed.
bool PlayRules::tickFlight(int flightId) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [&](const ShotFlight& f) { return f.id == flightId; });
    if (it == flights_.end()) return true;
    if (it->landed) return true;
    if (!moving_ && !flightGoesOn()) {
        ShotFlight stopped = *it;
        flights_.erase(it);  // the block stays where it stopped; its outcome is never carried out
        listener_->shotEnded(stopped);
        return true;
    }
    // Up to its cell, or down to it in reverse play.
    const float dir = config_.reverse ? -1.f : 1.f;
    // dir turns both directions into a climb toward zero. From -278 with a pitch of 78 the ticks
    // give -200, -122 and -44; the fourth would pass zero, so the shot is set to exactly 0 and has
    // landed.
    if (it->y * dir < 0) it->y += dir * config_.rowHeight;
    if (it->y * dir < 0) {
        listener_->shotMoved(*it);
        return false;
    }
    it->y = 0;
    it->landed = true;
    // The copy is what the listener gets, since a settled flight is erased first. Clear and
    // BreakIce flights stay listed as landed, waiting for landFlight.
    ShotFlight landed = *it;
    if (landed.outcome == ShotOutcome::Settle) flights_.erase(it);
    listener_->shotMoved(landed);
    listener_->shotEnded(landed);
    return true;
}

void PlayRules::landFlight(int flightId) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [&](const ShotFlight& f) { return f.id == flightId; });
    if (it == flights_.end() || !it->landed) return;
    ShotFlight shot = *it;
    // The flight goes before its outcome is carried out, because clearing may remove rows together
    // with their flights and would leave the iterator invalid. A second call for the same id then
    // does nothing.
    flights_.erase(it);
    if (shot.outcome == ShotOutcome::Clear) clearLanded(shot);
    if (shot.outcome == ShotOutcome::BreakIce) iceLanded(shot);
}

// Hands out the oldest queued position, in the order the shots were fired; the fallback serves
// when nothing is queued.
int PlayRules::popBoomPosition(int fallback) {
    if (showBoomData_.empty()) return fallback;
    int r = showBoomData_.front();
    showBoomData_.pop_front();
    return r;
}

// Keeps the effect of a row above the screen visible: at a height of 960 with rows of 78, a y of
// 1000 becomes 921.
float PlayRules::effectHeight(float y) const {
    return y >= config_.screenHeight ? config_.screenHeight - config_.rowHeight / 2 : y;
}

void PlayRules::clearLanded(const ShotFlight& shot) {
    const PlayRow* cleared = row(shot.rowId);
    if (!cleared) return;  // its row went with the far end of the stack
    bool shootRow = !config_.reverse &&
                    (isType(GameType::Shoot) || isType(GameType::Music) || cleared->containerTag == 1);
    float h = 0;
    // The height is worked out before relink below, which changes both the row's depth and
    // frontY_.
    if (!shootRow) {
        h = columnHeightOfRow(popBoomPosition(depth(shot.rowId) + 1));
    } else {
        h = frontY_ + config_.rowHeight / 2;
    }
    h = effectHeight(h);
    listener_->clearEffect(shot.column, h, !shootRow);

    currentScore_ += multiple_;
    listener_->rankScoreGained(multiple_);
    listener_->rowSound(currentScore_ + missScore_, true);
    ++combo_;
    // The word shows the points of the running combo. If the multiple went from 1 to 2 at a combo
    // of 5, the sixth clear shows 5 + (6 - 5) * 2 = 7.
    if (combo_ >= 2) listener_->comboWord(baseLineScore_ + (combo_ - baseLineNums_) * multiple_, shot.column, h);
    if (!isType(GameType::Music)) listener_->comboBarValue(combo_);
    bool timerBar = isType(GameType::Survival) || isType(GameType::FillBlock) ||
                    isType(GameType::SurvivalChallenge) || isType(GameType::MixChallenge);
    if (!timerBar) listener_->scoreChanged(currentScore_);

    // relink is false when the far end was cleared, and then no row is added. A FillBlock stack is
    // never refilled, so it shrinks with each clear.
    if (relink(shot.rowId) && !isType(GameType::FillBlock)) appendBehind();
}

// The row stays and scores nothing; walk made its cell a gap when the shot was fired, so only the
// picture, the burst and the sound are left to do.
void PlayRules::iceLanded(const ShotFlight& shot) {
    if (!row(shot.rowId)) return;
    listener_->iceBroken(shot);
    float h = effectHeight(columnHeightOfRow(popBoomPosition(depth(shot.rowId) + 1)));
    listener_->iceEffect(shot.column, h);
    listener_->playSound(GAME_SOUNDS.ice_dead);
}

// Takes a cleared row out of the chain while the rows behind keep their place on screen. They are
// given a new holder before removeRow runs, which would otherwise take them along.
bool PlayRules::relink(int rowId) {
    PlayRow* cleared = findRow(rowId);
    if (!cleared) return false;
    const int holder = cleared->parent;
    std::vector<int> held;
    for (const PlayRow& r : rows_)
        if (r.parent == rowId) held.push_back(r.id);
    if (held.empty()) {  // the far end: nothing closes up and nothing is appended
        removeRow(rowId);
        return false;
    }
    const int behind = held.front();
    const bool wasFront = rowId == frontId_;
    PlayRow& next = *findRow(behind);
    next.parent = wasFront ? PlayRow::kOnField : holder;
    if (wasFront) {
        frontId_ = behind;
        // With the old front at 400 and a pitch of 78 the row behind stood at 478, so it becomes
        // the front at that height without a jump.
        frontY_ += pitch();  // where the second row already stood
        listener_->rowMoved(behind, PlayRow::kOnField, frontY_);
    } else {
        listener_->rowMoved(behind, holder, 0);
    }
    for (size_t i = 1; i < held.size(); ++i) {
        findRow(held[i])->parent = behind;
        listener_->rowMoved(held[i], behind, 0);
    }
    removeRow(rowId);
    // A cleared front has its new height already, so it is only announced. Further back the whole
    // chain must shift: with the front at 400 and row 2 gone, the row at 556 would drop to 478,
    // and raising the front to 478 puts it back at 556.
    if (wasFront)
        listener_->frontMoved(frontY_);
    else
        setFrontY(frontY_ + pitch());  // the rows in front step one pitch back
    return true;
}

void PlayRules::removeRow(int rowId) {
    std::vector<int> gone{rowId};
    // gone grows while it is walked by index, so the rows held by a found row are found too, down
    // to the end of the chain.
    for (size_t i = 0; i < gone.size(); ++i)
        for (const PlayRow& r : rows_)
            if (r.parent == gone[i]) gone.push_back(r.id);
    auto isGone = [&](int id) { return std::find(gone.begin(), gone.end(), id) != gone.end(); };
    std::erase_if(rows_, [&](const PlayRow& r) { return isGone(r.id); });
    std::erase_if(data_, isGone);
    std::erase_if(flights_, [&](const ShotFlight& f) { return isGone(f.rowId); });
    // Without a front, step returns at once.
    if (isGone(frontId_)) frontId_ = PlayRow::kOnField;
    // Told last, because the listener asks which rows are still there to drop its own entries.
    listener_->rowRemoved(rowId);
}

// ---------------------------------------------------------------- head-bar events

void PlayRules::doubleSuccess() {
    // Fixes the points of the combo so far, so that only the clears after this one count at the
    // doubled rate in the combo word.
    baseLineNums_ = combo_;
    baseLineScore_ = combo_ * multiple_;
    multiple_ *= 2;
}

void PlayRules::doubleEnd() {
    // With the base back at zero the combo word is again the whole combo times the multiple.
    baseLineNums_ = 0;
    baseLineScore_ = 0;
    multiple_ /= 2;
}

// ---------------------------------------------------------------- lookups

PlayRow* PlayRules::findRow(int id) {
    for (PlayRow& r : rows_)
        if (r.id == id) return &r;
    return nullptr;
}

const PlayRow* PlayRules::row(int id) const {
    for (const PlayRow& r : rows_)
        if (r.id == id) return &r;
    return nullptr;
}

const PlayRow* PlayRules::dataRow(int index) const {
    // The index counts from 1; on an empty stack dataRow(1) is null.
    if (index < 1 || static_cast<size_t>(index) > data_.size()) return nullptr;
    return row(data_[static_cast<size_t>(index - 1)]);
}

const ShotFlight* PlayRules::flight(int id) const {
    for (const ShotFlight& f : flights_)
        if (f.id == id) return &f;
    return nullptr;
}

// Counts the holders in front of a row: 0 for the front, and also for an unknown id. Unlike a
// place in data_ it includes filled rows whose shot is still flying, so behind a front of that
// sort the first open row has depth 1.
int PlayRules::depth(int rowId) const {
    int n = 0;
    for (const PlayRow* r = row(rowId); r && r->parent != PlayRow::kOnField; r = row(r->parent)) ++n;
    return n;
}

}  // namespace play
