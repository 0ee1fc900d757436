/*
 * Lets the player set up an endless game and hear the background tracks before starting. The
 * constructor builds the option controls from the saved choices, then loads the tracks, starts a
 * preview and schedules a check for a newly unlocked track. Touches come back through weakly held
 * callbacks into small handlers that update the fields and GameData, and playOptions() packs the
 * fields into a record on request. Both exits set left_, which makes later presses and changes do
 * nothing.
 */
#include "app/views/EndlessLevelSelect.h"

#include <algorithm>
#include <vector>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/MusicSelectStrip.h"
#include "app/ui/UnlockBanner.h"
#include "engine/actions/Actions.h"
#include "engine/core/Diagnostics.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/CheckBoxGroup.h"

using namespace eng;

namespace {

// The speed boxes, left to right: label key; the mode is the box's number.
constexpr const char* kSpeedWords[] = {"level_rookie", "level_high", "level_master"};
// The unlock banner gets the higher order, so it is drawn over the track strip.
constexpr int kStripZ = 10;
constexpr int kBannerZ = 20;
constexpr Color4B kWhite{255, 255, 255, 255};

// Types without a word of their own, such as 1 and 5, share the endless one.
const char* modeWordKey(int type) {
    switch (type) {
        case 7: return "menu_btn_shotBlock";
        case 8: return "menu_sub_btn_linght";
        case 9: return "menu_sub_btn_mirror";
        case 10: return "menu_sub_btn_ice";
        default: return "menu_btn_endless";
    }
}

bool chineseDevice() { return app().device().getLanguage() == "cn"; }

Ptr<Label> whiteText(const std::string& text, float size) {
    auto label = Label::createWithSystemFont(text, size);
    label->setTextColor(kWhite);
    return label;
}

}  // namespace

Ptr<EndlessLevelSelect> EndlessLevelSelect::create(int type, Listener listener) {
    return make<EndlessLevelSelect>(type, std::move(listener));
}

EndlessLevelSelect::EndlessLevelSelect(int type, Listener listener) : type_(type), listener_(std::move(listener)) {
    setName("EndlessLevelSelect");
    setCascadeOpacityEnabled(true);
    selectSpeedMode();
    loadMusicFromJson();
    // The per-frame update does nothing but drive the preview, so it is scheduled only when a
    // track list was loaded.
    if (musicTableList_) {
        Weak<EndlessLevelSelect> self(this);
        scheduleUpdate([self](float) {
            if (Ptr<EndlessLevelSelect> screen = self.lock()) screen->update();
        });
    }
    Weak<EndlessLevelSelect> self(this);
    scheduleOnce(
        [self](float) {
            if (Ptr<EndlessLevelSelect> screen = self.lock()) screen->unlockMusicNotice();
        },
        kUnlockDelay, "unlockMusicNotice");
}

PlayOptions EndlessLevelSelect::playOptions() const {
    PlayOptions options;
    // The record gives 0 here whichever background track the strip shows; that choice does not
    // travel with the options.
    options.whichMusic = 0;
    options.selectModel = selectModel_;
    options.headBarTitle = headBarTitle_;
    options.curGameMode = curGameMode_;
    options.isNoRepeatType = isNoRepeat_;
    options.isReverseSign = isReverseSign_;
    return options;
}

// ---- the options

void EndlessLevelSelect::selectSpeedMode() {
    // The saved flags are read first because buildNoRepeatBox() shows isNoRepeat_. The reverse
    // flag has no control on this screen and is just passed on.
    isNoRepeat_ = GameData.get(gd::isNoRepeatSign);
    isReverseSign_ = GameData.get(gd::isReverseSign);
    buildTitle();
    buildSpeedGroup();
    buildNoRepeatBox();
    buildButtons();
    // The screen starts fully transparent. Opacity cascades from it, so the controls fade in
    // together with it.
    setOpacity(0);
    runAction(FadeIn::create(kFadeSeconds));
}

void EndlessLevelSelect::buildTitle() {
    Size screen = getContentSize();
    auto title = whiteText(localizeTable["level_select_title1"], 56);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(screen.width / 2, screen.height / 2 + 320);
    title->setName("title");
    addChild(title);
}

void EndlessLevelSelect::buildSpeedGroup() {
    Size screen = getContentSize();
    auto group = CheckBoxGroup::create();
    group->setCascadeOpacityEnabled(true);
    group->setName("speedGroup");
    for (int i = 0; i < 3; ++i) {
        auto box = CheckBox::createToggle(MODE_SELECT_BUTTON_IMAGES.off, MODE_SELECT_BUTTON_IMAGES.on);
        box->setName("speedBox" + std::to_string(i + 1));
        group->addCheckBox(box);
    }
    // The boxes must be laid out before the labels are made, since each label is placed relative
    // to its box.
    group->layoutLeftToRight(10, 10, 10, 60);
    for (int i = 0; i < 3; ++i) {
        CheckBox* box = group->getCheckBox(i);
        auto label = whiteText(localizeTable[kSpeedWords[i]], 32);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(box->getPosition() + Vec2{-35, -60});
        label->setName("speedLabel" + std::to_string(i + 1));
        group->addChild(label);
    }
    group->setAnchorPoint({0, 0.5f});
    group->setPosition(screen.width / 2 - 270 + (chineseDevice() ? 20 : -20), screen.height / 2 + 140);
    addChild(group);

    // A saved mode outside 1 to 3 is pulled to the nearest valid one: 0 becomes 1 and 7 becomes 3.
    // Modes count from 1 but group indexes from 0, hence the shift by one here and in the
    // callback.
    int mode = static_cast<int>(std::clamp<int64_t>(GameData.get(gd::endlessMode), 1, 3));
    group->setSelectedIndex(mode - 1);
    // Called directly so that the mode fields and the title are filled even if the player touches
    // no box. It also writes a clamped mode back to GameData.
    speedChosen(mode);
    Weak<EndlessLevelSelect> self(this);
    group->setSelectedCallback([self](int index) {
        if (Ptr<EndlessLevelSelect> screen = self.lock()) screen->speedChosen(index + 1);
    });
}

void EndlessLevelSelect::speedChosen(int mode) {
    if (left_) return;
    // Modes 1, 2 and 3 give 0, 2 and 4.
    selectModel_ = (mode - 1) * 2;
    curGameMode_ = mode;
    // Saving only on a real change spares a write when the screen opens or the same speed is
    // chosen again.
    if (mode != GameData.get(gd::endlessMode)) {
        GameData.set(gd::endlessMode, mode);
        app().saveGameState();
    }
    // The title joins the game's word and the speed's word: type 9 at mode 3 gives the texts of
    // menu_sub_btn_mirror and level_master with a dash between them. mode must be 1 to 3, as it
    // indexes kSpeedWords.
    headBarTitle_ = formatText("%s-%s", {localizeTable[modeWordKey(type_)], localizeTable[kSpeedWords[mode - 1]]});
}

void EndlessLevelSelect::buildNoRepeatBox() {
    Size screen = getContentSize();
    auto box = CheckBox::createToggle(CHECKBOX_BUTTON_IMAGES.off, CHECKBOX_BUTTON_IMAGES.on);
    box->setScale(0.8f);
    box->setAnchorPoint({0.5f, 1});
    box->setPosition(screen.width / 2 - 80 + (chineseDevice() ? 0 : -70), screen.height / 2 - 190);
    box->setName("noRepeatBox");
    // The saved state is shown before the listener is attached, so this first setting does not
    // count as a click or cause a save.
    box->setSelected(isNoRepeat_);
    Weak<EndlessLevelSelect> self(this);
    box->addEventListener([self](CheckBox*, CheckBox::EventType type) {
        if (Ptr<EndlessLevelSelect> screen = self.lock())
            screen->noRepeatToggled(type == CheckBox::EventType::SELECTED);
    });
    addChild(box);

    // Reads to the right of the box, level with its middle.
    Rect bounds = box->getBoundingBox();
    // The box is anchored at its top edge, so its own y is not its middle; the bounds are taken
    // after scaling and placing to find it.
    auto label = whiteText(localizeTable["level_no_continuous_block"], 32);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(box->getPositionX() + 50, bounds.getMidY());
    label->setName("noRepeatLabel");
    addChild(label);
}

void EndlessLevelSelect::noRepeatToggled(bool on) {
    if (left_) return;
    app().eventClickUpdate(EVENT_NAME.mode_hint_01_04);
    isNoRepeat_ = on;
    GameData.set(gd::isNoRepeatSign, on);
    app().saveGameState();
}

void EndlessLevelSelect::buildButtons() {
    Size screen = getContentSize();
    Weak<EndlessLevelSelect> self(this);
    // Both buttons are placed at the same point and the anchors part them: play has its left edge
    // there and menu its right edge, so menu stands left of play.
    auto makeButton = [&](const char* image, const char* name, Vec2 anchor, void (EndlessLevelSelect::*action)()) {
        auto button = Button::create(image);
        button->setAnchorPoint(anchor);
        button->setPosition(screen.width / 2, screen.height / 2 - 370);
        button->setName(name);
        button->addTouchEventListener([self, action](Widget*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::ENDED) return;
            // The locked pointer keeps the screen alive while the action runs, which backToMenu()
            // needs because it removes the screen from its parent.
            if (Ptr<EndlessLevelSelect> screen = self.lock()) ((*screen).*action)();
        });
        addChild(button);
    };
    makeButton("common/play.png", "playBtn", {0, 0.5f}, &EndlessLevelSelect::play);
    makeButton("common/menu.png", "menuBtn", {1, 0.5f}, &EndlessLevelSelect::backToMenu);
}

// ---- the background tracks

void EndlessLevelSelect::loadMusicFromJson() {
    // Without a list the screen still works: strip_ stays null, no preview starts and
    // unlockMusicNotice() returns at once.
    musicTableList_ = BgMusicList::load();
    if (!musicTableList_) {
        Diagnostics::print(std::string("EndlessLevelSelect: no background tracks in ") + BgMusicList::kFile);
        return;
    }
    createMusicSelectView(*musicTableList_);
    // Needs strip_, so it has to follow createMusicSelectView().
    playSelectSong(strip_->currentIndex());
}

void EndlessLevelSelect::createMusicSelectView(const BgMusicList& list) {
    Size screen = getContentSize();
    // A saved choice past the end of a shorter list shows the nearest track.
    int shown = static_cast<int>(std::clamp<int64_t>(GameData.get(gd::defaultBgMusic), 1, list.size()));
    Weak<EndlessLevelSelect> self(this);
    auto strip = MusicSelectStrip::create(list, shown, [self](int index) {
        if (Ptr<EndlessLevelSelect> screen = self.lock()) screen->playSelectSong(index);
    });
    strip->setPosition(screen.width / 2, screen.height / 2 - 20);
    addChild(strip, kStripZ);
    strip_ = strip.get();
}

void EndlessLevelSelect::playSelectSong(int index) {
    // A track without a usable file is logged and skipped before preview_ is touched.
    auto file = musicTableList_->previewFile(index);
    if (!file) {
        Diagnostics::print("EndlessLevelSelect: track " + std::to_string(index) + " names no file inside sample/");
        return;
    }
    preview_.playSelectSong(*file);
}

void EndlessLevelSelect::update() { preview_.update(); }

void EndlessLevelSelect::unlockMusicNotice() {
    if (!musicTableList_) return;
    // The choice depends on the lifetime points and the number of the last unlocked track. The new
    // number is saved before the banner appears, so it is what the next check starts from.
    auto target = musicTableList_->unlockTarget(GameData.get(gd::allTotalScore), GameData.get(gd::unlockBgMusic));
    if (!target) return;
    GameData.set(gd::unlockBgMusic, *target);
    app().saveGameState();
    const std::string& name = musicTableList_->track(static_cast<int>(*target)).name;
    addChild(UnlockBanner::create(formatText(localizeTable["notice_unlock"], {name})), kBannerZ);
}

// ---- leaving

void EndlessLevelSelect::play() {
    if (left_) return;
    // Set before anything else, so a second press cannot hand over the options twice or start the
    // other exit.
    left_ = true;
    stopInput();
    // Updates stop before the music is paused, so the preview is no longer driven while the track
    // waits.
    unscheduleUpdate();
    app().pauseMusic();
    // The listener does not wait for the fade: it is called right away, while this screen still
    // has 0.15 seconds to go before it removes itself.
    runAction(Sequence::create(FadeOut::create(kFadeSeconds), RemoveSelf::create()));
    if (listener_) listener_(playOptions());
}

void EndlessLevelSelect::backToMenu() {
    if (left_) return;
    left_ = true;
    stopInput();
    app().playSound(GAME_SOUNDS.drumSound);
    // The menu is entered while this screen is still attached; the screen is taken off at once,
    // without the fade that play() uses.
    app().enterMenuScene("game");
    unscheduleUpdate();
    removeFromParent();
}

// Once the screen is leaving, no control of it answers a touch.
void EndlessLevelSelect::stopInput() {
    // Walks the whole tree with its own stack instead of just the direct children, because the
    // speed boxes sit inside their group.
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->setTouchEnabled(false);
        for (const auto& child : node->getChildren()) pending.push_back(child.get());
    }
}
