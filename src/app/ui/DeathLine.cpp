/*
 * Drives endless cycles of ripples from a timer. update() counts ticks and launches one pair of
 * lines at a time through moveLine(); each line that finishes reports to rippleEnded(), and the
 * report that completes the set opens the next cycle. The progress lives in one static Counters,
 * not in the bar, so building or hiding a bar resets it for whichever bar is ticking.
 */
#include "app/ui/DeathLine.h"

#include "app/ClockSeed.h"
#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/platform/Clock.h"

using namespace eng;

namespace {

constexpr Color3B kLineColor{6, 199, 215};

struct Counters {
    int spacetime = 0;
    int up_pos = 1;
    bool up_canMove = true;
    int complete = 0;

    void reset() { *this = Counters{}; }
};
Counters& counters() {
    static Counters c;
    return c;
}

float screenWidth() { return Director::getInstance().getVisibleSize().width; }

}  // namespace

Ptr<DeathLine> DeathLine::create() { return make<DeathLine>(); }

DeathLine::DeathLine() : start_pos_y(kHeight / 2) {
    setName("deathLine");
    setImage("common/shoot_bottom_long_bg.png");
    setContentSize({screenWidth(), kHeight});
    // The counters outlive the bar. One that went away mid-cycle may have left up_canMove false,
    // and then no line of this bar would ever start.
    counters().reset();
    ClockSeed::reseed(app().random(), app().clock().seconds());
    buildLines();
    Weak<DeathLine> self(this);
    frameScheduler = Director::getInstance().getScheduler().scheduleGlobal(
        [self](float) {
            if (Ptr<DeathLine> line = self.lock()) line->update();
        },
        0.01f);
}

DeathLine::~DeathLine() = default;

void DeathLine::buildLines() {
    for (int i = 0; i < total_lines; ++i) {
        for (bool up : {true, false}) {
            auto line = LayerColor::create({kLineColor.r, kLineColor.g, kLineColor.b, 255}, screenWidth(), 1);
            line->setName(up ? "upLine" : "downLine");
            line->setIgnoreAnchorPointForPosition(false);
            line->setAnchorPoint({0.5f, 0.5f});
            rest(*line, up);
            addChild(line);
            (up ? uparr : downarr)[size_t(i)] = line;
        }
    }
}

Vec2 DeathLine::restPosition(bool up) const {
    // With the bar 16 high the middle is 8, so up lines rest at 13 and down lines at 3.
    return {screenWidth() / 2, start_pos_y + (up ? diff_start : -diff_start)};
}

void DeathLine::rest(LayerColor& line, bool up) {
    line.setPosition(restPosition(up));
    line.setOpacity(0);
}

LayerColor* DeathLine::line(int index, bool up) const {
    if (index < 1 || index > total_lines) return nullptr;
    return (up ? uparr : downarr)[size_t(index - 1)].get();
}

void DeathLine::showDeathLineEffect() { effect_ = true; }

void DeathLine::hideDeathLineEffect() {
    effect_ = false;
    counters().reset();
    for (int i = 1; i <= total_lines; ++i) {
        for (bool up : {true, false}) {
            if (LayerColor* l = line(i, up)) {
                // Stopping the actions also drops their end callbacks, so no old ripple is counted
                // into the counters just reset.
                l->stopAllActions();
                rest(*l, up);
            }
        }
    }
}

void DeathLine::destroyDeathLineEffect() {
    effect_ = false;
    destroyed_ = true;
    frameScheduler.cancel();
    for (auto* lines : {&uparr, &downarr}) {
        for (auto& l : *lines) {
            if (l) l->removeFromParent();
            l.reset();
        }
    }
}

void DeathLine::update() {
    Counters& c = counters();
    if (!effect_ || !c.up_canMove) return;
    // From 0, forty ticks only count and the next one launches, so pairs start about 0.41 s apart.
    if (c.spacetime < maxSpacetime) {
        ++c.spacetime;
        return;
    }
    // Launching pair 4 closes the gate. up_pos then stands at 5, which has no line, until
    // rippleEnded() sets it back to 1.
    if (c.up_pos == total_lines) c.up_canMove = false;
    c.spacetime = 0;
    moveLine(animationtime, c.up_pos, true);
    moveLine(animationtime, c.up_pos, false);
    ++c.up_pos;
}

void DeathLine::moveLine(float time, int index, bool up) {
    LayerColor* target = line(index, up);
    if (!target) return;
    target->stopAllActions();
    target->setOpacity(wawespacity);
    // The fade runs beside the move below and lasts as long, so the line is invisible when the
    // callback puts it back.
    target->runAction(FadeTo::create(time, 0));
    Weak<DeathLine> self(this);
    Weak<LayerColor> which(target);
    target->runAction(Sequence::create(MoveBy::create(time, {0, up ? diff_distance : -diff_distance}),
                                       CallFunc::create([self, which, up] {
                                           Ptr<DeathLine> bar = self.lock();
                                           if (bar) bar->rippleEnded(which.lock().get(), up);
                                       })));
}

void DeathLine::rippleEnded(LayerColor* line, bool up) {
    Counters& c = counters();
    if (++c.complete >= total_lines * 2) {
        c.up_canMove = true;
        c.up_pos = 1;
        c.complete = 0;
        // A full count lets the next tick launch pair 1 without another forty ticks of waiting.
        c.spacetime = maxSpacetime;
    }
    if (line) rest(*line, up);
}

int DeathLine::spacetime() { return counters().spacetime; }
int DeathLine::upPos() { return counters().up_pos; }
bool DeathLine::upCanMove() { return counters().up_canMove; }
int DeathLine::completeCount() { return counters().complete; }
