// The menu board's construction, its mode column with the two sub-menus, and the unlock ladder.
#include "app/ui/MenuBoard.h"

#include <functional>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "app/views/SurvivalTable.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"

using namespace eng;

namespace {

// The steps must stay in ascending order, because a level is the number of steps reached, and the
// constants below name modes by that count. Level 6, at 20000, opens no mode in this list.
constexpr int64_t kLadder[] = {500, 1500, 3000, 5000, 10000, 20000};
// Ladder levels that open each mode.
constexpr int kLightningLevel = 1, kIceLevel = 2, kMirrorLevel = 3, kShootLevel = 4, kSurvivalLevel = 5;
constexpr float kSubLockScale = 0.3f;
constexpr Color3B kPlainSubtitle{101, 109, 120};

Size screen() { return Director::getInstance().getVisibleSize(); }
float cx() { return screen().width / 2; }
float cy() { return screen().height / 2; }
// Both parking places lie a full button width beyond the screen edge, so a waiting sub-button is
// out of sight and can be moved from one side to the other unnoticed.
float offLeft() { return -MenuBoard::kSubButtonWidth; }
float offRight() { return screen().width + MenuBoard::kSubButtonWidth; }
// Row positions of an open sub-menu: cx - 3d, cx - d, cx + d, cx + 3d with d = w/2 + 10.
float rowX(int i) {
    // With a width of 140, d is 80, so the four centres stand at -240, -80, 80 and 240 from the
    // middle. That is 160 apart, which leaves 20 between neighbours.
    float d = MenuBoard::kSubButtonWidth / 2 + 10;
    return cx() + d * float(2 * i - 3);
}

Ptr<FiniteTimeAction> slide(Vec2 to) { return EaseExponentialOut::create(MoveTo::create(MenuBoard::kSubMenuMove, to)); }
// The vertical shift is relative because both sub-menus can be open together. The music row then
// carries two shifts, and closing either menu takes back just its own 130.
Ptr<FiniteTimeAction> slideBy(float dy) {
    return EaseExponentialOut::create(MoveBy::create(MenuBoard::kSubMenuMove, {0, dy}));
}

// The sub-buttons of both menus stop the background music before they act.
void stopBackgroundMusic() { app().audio().stopMusic(); }

}  // namespace

int MenuBoard::unlockLevelFor(int64_t totalScore) {
    int level = 0;
    // No early exit is needed: a total of 3200 passes 500, 1500 and 3000 and fails the rest,
    // giving level 3. A total equal to a threshold counts as having reached it.
    for (int64_t threshold : kLadder)
        if (totalScore >= threshold) ++level;
    return level;
}

MenuBoard::MenuBoard() {
    setName("menuBoard");
    setContentSize(screen());
    // The level has to be known before the buttons are built, since initMenuView reads it to
    // decide which of them start locked.
    isLockMode();
    initMenuView();
    initOtherBtns();
    selectRankType = false;
    Weak<MenuBoard> self(this);
    // The daily check and the community query wait half a second after construction. The callback
    // holds a weak reference, so a board that is gone by then is skipped rather than kept alive.
    scheduleOnce(
        [self](float) {
            Ptr<MenuBoard> board = self.lock();
            if (!board) return;
            board->compareLocationTime(GameData.get(gd::dailyTime));
            board->getKTPlayState();
        },
        0.5f, "dailyCheck");
}

// This takes a snapshot: a total score that grows later changes nothing here until the method is
// called again.
void MenuBoard::isLockMode() { unlocklevel = unlockLevelFor(GameData.get(gd::allTotalScore)); }

bool MenuBoard::opened(int level) {
    // The test reads the current unlocklevel at each tap, so a mode can open after its button was
    // built as locked. Callers need no else branch, as the reminder is already shown when false
    // comes back.
    if (unlocklevel >= level) return true;
    showLockRemind(level);
    return false;
}

void MenuBoard::initMenuView() {
    submode_show = false;
    subSurvivalmode_show = false;
    showTorvekTitle();
    // The order matters from here on: locking and sliding both go through the button fields, which
    // are null until the matching build method has filled them.
    buildMainButtons();
    buildEndlessSubButtons();
    lockEndlessSubButtons();
    slideMainButtonsIn();
    buildSurvivalSubButtons();
}

void MenuBoard::buildMainButtons() {
    Weak<MenuBoard> self(this);
    // The buttons are children of the board, so a strong reference in their listeners would form a
    // cycle. The weak one is locked at the tap, and that temporary reference keeps the board alive
    // until the action returns.
    auto on = [self](std::function<void(MenuBoard&)> action) {
        return [self, action] {
            if (Ptr<MenuBoard> board = self.lock()) action(*board);
        };
    };
    // Each row carries the address of the member that will receive its button, which lets one loop
    // build all four and still fill separately named fields.
    struct Row {
        MenuButton** field;
        const char* name;
        int type;
        std::string titleKey, subtitle;
        bool locked;
        float y;
        std::function<void()> listener;
    };
    // The rows are 140 apart (+150, +10, -130, -270 from the middle) and the buttons 110 high,
    // leaving gaps of 30. The locked flag is worked out once, here, while the listeners of the
    // lockable modes ask opened() again.
    Row rows[] = {
        {&nomalBtn, "nomalBtn", 1, "menu_btn_endless",
         formatText(localizeTable["endless_max_combo"], {GameData.get(gd::comboScore)}), false, cy() + 150,
         on([](MenuBoard& b) {
             app().eventClickUpdate(EVENT_NAME.mode_hint_01);
             b.showEndlessSubMode();
         })},
        {&shootBtn, "shootBtn", 2, "menu_btn_shotBlock", "", unlocklevel < kShootLevel, cy() + 10,
         on([](MenuBoard& b) {
             if (b.opened(kShootLevel)) app().enterTorvekScene2(7);
         })},
        {&survivalBtn, "survivalBtn", 3, "menu_btn_survival",
         formatText(localizeTable["mode_survival_record_day"], {GameData.survivalNumber()}),
         unlocklevel < kSurvivalLevel, cy() - 130, on([](MenuBoard& b) {
             if (b.opened(kSurvivalLevel)) b.showSurvivalSubMode();
         })},
        {&musicBtn, "musicBtn", 5, "menu_btn_rankpk", localizeTable["menu_btn_shot_subtitle"], false, cy() - 270,
         on([](MenuBoard&) { app().enterTorvekScene2(15, 0); })},
    };
    Random& random = app().random();
    for (Row& row : rows) {
        MenuButtonParams params{row.type, localizeTable[row.titleKey], row.subtitle,
                                Size{screen().width, kMainButtonHeight}, row.locked, row.listener};
        auto button = MenuButton::create(std::move(params));
        // Each row draws its own side, so the column comes in from a random mix of left and right.
        // The start is one screen width from the centre, and slideMainButtonsIn() brings the
        // button back to the middle.
        bool left = random.between(0, 1) == 0;
        button->setPosition(left ? cx() - screen().width : cx() + screen().width, row.y);
        button->setName(row.name);
        // The parent link made here keeps the button alive after the local reference ends. The
        // field stored next is a plain pointer and owns nothing.
        addChild(button);
        *row.field = button.get();
    }
}

void MenuBoard::buildEndlessSubButtons() {
    Weak<MenuBoard> self(this);
    // The music stops before the board or the lock is looked at, so a tap on a locked mode
    // silences it as well.
    auto on = [self](std::function<void(MenuBoard&)> action) {
        return [self, action] {
            stopBackgroundMusic();
            if (Ptr<MenuBoard> board = self.lock()) action(*board);
        };
    };
    struct Sub {
        MoRenMenuButton** field;
        const char* name;
        const char* titleKey;
        const char* subtitle;
        Color3B color;
        std::function<void()> listener;
    };
    Sub subs[] = {
        {&nomalButton, "nomalButton", "menu_sub_btn_nomal", "", kPlainSubtitle,
         on([](MenuBoard&) { app().enterTorvekScene2(); })},
        {&linghtButton, "linghtButton", "menu_sub_btn_linght", "", Color3B{255, 0, 0}, on([](MenuBoard& b) {
             if (b.opened(kLightningLevel)) app().enterTorvekScene2(8);
         })},
        {&iceButton, "iceButton", "menu_sub_btn_ice", "x2", Color3B{255, 10, 10}, on([](MenuBoard& b) {
             if (b.opened(kIceLevel)) app().enterTorvekScene2(10);
         })},
        {&mirrorButton, "mirrorButton", "menu_sub_btn_mirror", "x3", Color3B{255, 10, 10}, on([](MenuBoard& b) {
             if (b.opened(kMirrorLevel)) app().enterTorvekScene2(9);
         })},
    };
    // All four wait at this height beyond the left edge, so opening moves them sideways only. The
    // shoot row meanwhile drops from +10 to -120 and frees the place.
    float y = cy() + 20;  // the shoot button's row, 10 above it
    for (Sub& sub : subs) {
        auto button = MoRenMenuButton::create(MoRenMenuButtonParams{
            localizeTable[sub.titleKey], sub.subtitle, Size{kSubButtonWidth, kSubButtonHeight}, sub.color, sub.listener});
        button->setPosition(offLeft(), y);
        button->setName(sub.name);
        addChild(button);
        *sub.field = button.get();
    }
}

void MenuBoard::lockEndlessSubButtons() {
    // Each test stands alone: at level 1 the lightning button stays open while ice and mirror are
    // locked. The plain endless button has no test because it needs no level.
    if (unlocklevel < kLightningLevel) linghtButton->setLock(kSubLockScale);
    if (unlocklevel < kIceLevel) iceButton->setLock(kSubLockScale);
    if (unlocklevel < kMirrorLevel) mirrorButton->setLock(kSubLockScale);
}

void MenuBoard::buildSurvivalSubButtons() {
    Weak<MenuBoard> self(this);
    // These actions use only global services and stored data, never the board, so this wrapper has
    // no weak reference to check.
    auto on = [](std::function<void()> action) {
        return [action] {
            stopBackgroundMusic();
            action();
        };
    };
    // Titles and actions are paired by index, so both arrays must keep the same order and length.
    const char* keys[] = {"survival_sub_nomal", "survival_sub_challenge", "survival_sub_mix", "survival_sub_music"};
    std::function<void()> actions[] = {
        // The next survival level, read at the tap.
        on([] { app().enterTorvekScene2(2, SurvivalTable::nextLevel(GameData.survivalNumber())); }),
        on([] { app().enterTorvekScene2(11); }),
        on([] { app().enterTorvekScene2(13, -1); }),
        on([] { app().enterTorvekScene2(4, 0); }),
    };
    float y = cy() - 260;  // the rank-challenge button's row, 10 above it
    for (int i = 0; i < 4; ++i) {
        auto button = MoRenMenuButton::create(MoRenMenuButtonParams{
            localizeTable[keys[i]], "", Size{kSubButtonWidth, kSubButtonHeight}, kPlainSubtitle, actions[i]});
        button->setPosition(offLeft(), y);
        // The node names count from 1 while the array counts from 0, so surivialSubButton1 is
        // element 0.
        button->setName("surivialSubButton" + std::to_string(i + 1));
        addChild(button);
        surivialSubButtons[size_t(i)] = button.get();
    }
}

void MenuBoard::slideMainButtonsIn() {
    MenuButton* buttons[] = {nomalBtn, shootBtn, survivalBtn, musicBtn};
    const float delays[] = {0.2f, 0.3f, 0.35f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        MenuButton* b = buttons[i];
        // The starts are staggered, and the last button arrives 1.2 s after the start (0.4 + 0.8).
        // The target is absolute in x, so it suits either starting side, and y is read now to keep
        // each row's height.
        b->runAction(Sequence::create(DelayTime::create(delays[i]),
                                      EaseExponentialOut::create(MoveTo::create(0.8f, {cx(), b->getPositionY()}))));
    }
}

// These two buttons toggle the sub-menus. Both go off for the length of a slide, so a second tap
// cannot start another one while rows are between places and the open flags are not yet updated.
void MenuBoard::setTogglesEnabled(bool enabled) {
    nomalBtn->setMenuButtonEnabled(enabled);
    survivalBtn->setMenuButtonEnabled(enabled);
}

void MenuBoard::showEndlessSubMode() {
    if (submode_show) closeEndlessSubMode();
    else openEndlessSubMode();
}

void MenuBoard::showSurvivalSubMode() {
    if (subSurvivalmode_show) closeSurvivalSubMode();
    else openSurvivalSubMode();
}

void MenuBoard::openEndlessSubMode() {
    setTogglesEnabled(false);
    // Everything below the endless row makes room by moving down 130.
    for (Node* n : {static_cast<Node*>(shootBtn), static_cast<Node*>(survivalBtn), static_cast<Node*>(musicBtn)})
        n->runAction(slideBy(-kRowShift));
    // The survival sub-buttons move too, even while parked off screen, to stay 10 above the music
    // button's original row. They go from -260 to -390, so a later opening finds them at the right
    // height.
    for (MoRenMenuButton* b : surivialSubButtons) b->runAction(slideBy(-kRowShift));
    Weak<MenuBoard> self(this);
    auto subs = endlessSubButtons();
    for (int i = 0; i < 4; ++i) {
        std::vector<Ptr<FiniteTimeAction>> steps{DelayTime::create(kSubMenuDelay),
                                                 slide({rowX(i), subs[size_t(i)]->getPositionY()})};
        // One callback is enough: all four run for the same 0.6 s, so the end of the last means
        // the end of all. The flag is set and the toggles return only then.
        if (i == 3) {
            steps.push_back(CallFunc::create([self] {
                if (Ptr<MenuBoard> b = self.lock()) {
                    b->submode_show = true;
                    b->setTogglesEnabled(true);
                }
            }));
        }
        subs[size_t(i)]->runAction(Sequence::create(std::move(steps)));
    }
}

void MenuBoard::closeEndlessSubMode() {
    setTogglesEnabled(false);
    // The buttons leave first and the rows come back 0.1 s later, the reverse of opening, so the
    // rows do not rise into buttons that have not begun to move.
    for (MoRenMenuButton* b : endlessSubButtons()) b->runAction(slide({offRight(), b->getPositionY()}));
    for (MoRenMenuButton* b : surivialSubButtons)
        b->runAction(Sequence::create(DelayTime::create(kSubMenuDelay), slideBy(kRowShift)));
    shootBtn->runAction(Sequence::create(DelayTime::create(kSubMenuDelay), slideBy(kRowShift)));
    musicBtn->runAction(Sequence::create(DelayTime::create(kSubMenuDelay), slideBy(kRowShift)));
    Weak<MenuBoard> self(this);
    // This sequence ends at 0.6 s, after the sub-buttons' 0.5 s exit, so its callback can finish
    // the whole toggle.
    survivalBtn->runAction(Sequence::create(DelayTime::create(kSubMenuDelay), slideBy(kRowShift), CallFunc::create([self] {
                                                Ptr<MenuBoard> b = self.lock();
                                                if (!b) return;
                                                b->submode_show = false;
                                                b->setTogglesEnabled(true);
                                                // The buttons left to the right, so they are put
                                                // back beyond the left edge, from where the next
                                                // opening brings them in.
                                                for (MoRenMenuButton* s : b->endlessSubButtons())
                                                    s->setPositionX(offLeft());
                                            })));
}

void MenuBoard::openSurvivalSubMode() {
    setTogglesEnabled(false);
    musicBtn->runAction(slideBy(-kRowShift));
    // The height is read now because it depends on the endless sub-menu: -260 from the middle when
    // that is closed, -390 when it is open. The toggles are already off, so it cannot change
    // during the slide.
    float y = surivialSubButtons[0]->getPositionY();
    Weak<MenuBoard> self(this);
    for (int i = 0; i < 4; ++i) {
        std::vector<Ptr<FiniteTimeAction>> steps{DelayTime::create(kSubMenuDelay), slide({rowX(i), y})};
        if (i == 3) {
            steps.push_back(CallFunc::create([self] {
                if (Ptr<MenuBoard> b = self.lock()) {
                    b->subSurvivalmode_show = true;
                    b->setTogglesEnabled(true);
                }
            }));
        }
        surivialSubButtons[size_t(i)]->runAction(Sequence::create(std::move(steps)));
    }
}

void MenuBoard::closeSurvivalSubMode() {
    setTogglesEnabled(false);
    float y = surivialSubButtons[0]->getPositionY();
    for (MoRenMenuButton* b : surivialSubButtons) b->runAction(slide({offRight(), y}));
    Weak<MenuBoard> self(this);
    // The callback may reuse the y taken at the start, since no endless toggle can shift the row
    // before the toggles come back on.
    musicBtn->runAction(Sequence::create(DelayTime::create(kSubMenuDelay), slideBy(kRowShift), CallFunc::create([self, y] {
                                             Ptr<MenuBoard> b = self.lock();
                                             if (!b) return;
                                             b->subSurvivalmode_show = false;
                                             b->setTogglesEnabled(true);
                                             for (MoRenMenuButton* s : b->surivialSubButtons) s->setPosition(offLeft(), y);
                                         })));
}
