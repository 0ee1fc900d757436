// The menu board's messages to the player: the title, the daily check with its reward and the
// count-up of the total, the unlock banner, the lock reminder and the counters' pulses.
#include <string>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameDataRecord.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ui/LockRemind.h"
#include "app/ui/MenuBoard.h"
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "app/ui/UnlockBanner.h"
#include "app/views/DailyReward.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"

using namespace eng;

namespace {

constexpr int kTopLevel = 5;  // the highest level a banner announces
const char* const kCountUpKey = "scoreCountUp";

Size screen() { return Director::getInstance().getVisibleSize(); }

}  // namespace

// Each half starts just outside its own side of the screen, because its anchor is on the edge that
// faces inward. They come to rest overlapping by 75: on a screen 640 wide the first ends at 345
// and the second begins at 270. The second takes twice as long to arrive.
void MenuBoard::showTorvekTitle() {
    Size s = screen();
    float y = s.height / 2 + 350;
    auto first = Sprite::create("common/torvek_title_1.png");
    first->setAnchorPoint({1, 0.5f});
    first->setPosition(0, y);
    first->setName("torvekTitle1");
    addChild(first);
    first->runAction(EaseSineOut::create(MoveTo::create(1, {s.width / 2 + 25, y})));

    auto second = Sprite::create("common/torvek_title_2.png");
    second->setAnchorPoint({0, 0.5f});
    second->setPosition(s.width, y);
    second->setName("torvekTitle2");
    addChild(second);
    second->runAction(EaseSineOut::create(MoveTo::create(2, {s.width / 2 - 50, y})));
}

void MenuBoard::compareLocationTime(int64_t saveTime) {
    int64_t today = app().clock().dayStamp();
    if (today - saveTime < 1) {
        // The same day, or a clock set back before the stored day.
        unlockModeNotice(unlocklevel);
        return;
    }
    // The day and the refill are saved by the reward's own save, together with its points: a
    // program stopped between two saves would keep the day and lose its reward for good.
    GameData.set(gd::dailyTime, today);
    if (GameData.get(gd::energyCount) < CONFIG_MAX_ENERGY) GameData.set(gd::energyCount, CONFIG_MAX_ENERGY);
    Weak<MenuBoard> self(this);
    auto reward = DailyReward::create([self](int64_t amount) {
        if (Ptr<MenuBoard> board = self.lock()) board->onDailyRewardClosed(amount);
    });
    reward->setPosition(0, 0);
    addChild(reward, kPopupZ);
}

// Runs when the reward closes. An amount of 0 skips the count-up, but the lock check below still
// takes place.
void MenuBoard::onDailyRewardClosed(int64_t amount) {
    if (amount > 0) {
        addScoreBtnAmination();
        if (amount > 1) {
            Weak<MenuBoard> self(this);
            // The call above has counted the first point. The repeat count comes on top of the
            // first scheduled run, so an amount of 5 gives 1 + 1 + 3 steps. The test for more than
            // 1 keeps amount - 2 from going negative and becoming a huge unsigned number.
            schedule(
                [self](float) {
                    if (Ptr<MenuBoard> board = self.lock()) board->addScoreBtnAmination();
                },
                0.01f, unsigned(amount - 2), 0.01f, kCountUpKey);
        }
    }
    isLockMode();
    // unlocklevel is read after isLockMode() has returned, so the banner goes by the value it
    // holds then.
    unlockModeNotice(unlocklevel, true);
}

// Pulses the total and then raises its text by one; the stored score is not touched. In a count-up
// these sequences overlap, since each lasts 0.6 seconds and they start 0.01 apart. No point is
// lost, because each one reads the text at its own end.
void MenuBoard::addScoreBtnAmination() {
    Weak<Label> label(scoreLabel);
    scoreLabel->runAction(Sequence::create(ScaleTo::create(0.2f, 1), ScaleTo::create(0.2f, 1.1f),
                                           ScaleTo::create(0.2f, 1), CallFunc::create([label] {
                                               if (Ptr<Label> l = label.lock()) addOneTo(*l);
                                           })));
}

// Announces a level once: the stored index remembers the last one handled, and an equal level
// returns at once. Capping comes before that comparison, so level 7 counts as 5 and is not
// announced again when 5 is stored. It also keeps the text key below within the announced levels.
void MenuBoard::unlockModeNotice(int level, bool award) {
    if (level > kTopLevel) level = kTopLevel;
    if (level == GameData.get(gd::unlockIndex)) return;
    GameData.set(gd::unlockIndex, level);
    app().saveGameState();
    // Falling back to level 0 (a restore that lowers the total) has nothing to announce.
    if (level < 1) return;
    // Without award the banner still appears, but the mode's button is left alone here.
    if (award) unlockButtonOf(level);

    auto banner = UnlockBanner::create(localizeTable["unlock_content_" + std::to_string(level)],
                                       UnlockBanner::Style{"levelbg", GAME_SOUNDS.success_sound, true});
    addChild(banner, kBannerZ);
    levelbg = banner;
}

// Only the button of the mode that this level opens changes, and only when it shows a lock.
void MenuBoard::unlockButtonOf(int level) {
    switch (level) {
        case 1: linghtButton->setUnlock(); break;
        case 2: iceButton->setUnlock(); break;
        case 3: mirrorButton->setUnlock(); break;
        case 4: shootBtn->unlockMenuButton(); break;
        case 5: survivalBtn->unlockMenuButton(); break;
        default: break;
    }
}

void MenuBoard::showLockRemind(int level) { addChild(LockRemind::create(level), LockRemind::kZOrder); }

void MenuBoard::addOneTo(Label& counter) {
    int64_t shown = 0;
    try {
        shown = std::stoll(counter.getString());
    } catch (const std::exception&) {
        shown = 0;
    }
    counter.setString(std::to_string(GameDataRecord::sum(shown, 1)));
}

void MenuBoard::runGiftPulse(Node& counter) {
    counter.runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1)));
}

// A heart grows in the middle of the screen, flies to the top right corner and adds one to the
// life counter on arrival. Only the label changes here, not the stored count.
void MenuBoard::addLifeAmination() {
    Size s = screen();
    auto life = Sprite::create("common/ic_life_score_red_d.png");
    life->setPosition(s.width / 2, s.height / 2);
    life->setScale(0);
    addChild(life, 2000);
    Weak<MenuBoard> self(this);
    // Runs side by side with the flight below: full size at 0.4 seconds, then shrinking while it
    // travels.
    life->runAction(Sequence::create(ScaleTo::create(0.4f, 1), ScaleTo::create(0.7f, 0)));
    life->runAction(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(1, {s.width - 80, s.height - 50})), CallFunc::create([self] {
            Ptr<MenuBoard> board = self.lock();
            // Leaves only this callback; the sequence goes on, so the heart is still removed.
            if (!board) return;
            app().playSound(GAME_SOUNDS.beep29Sound);
            Weak<Label> label(board->lifeLabel);
            board->lifeLabel->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.5f),
                                                         ScaleTo::create(0.2f, 1), CallFunc::create([label] {
                                                             if (Ptr<Label> l = label.lock()) addOneTo(*l);
                                                         })));
        }),
        RemoveSelf::create()));
}
