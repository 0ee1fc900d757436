/*
 * Checks the two kinds of menu button on their own: how they look locked and open, how their
 * titles light up while pressed, and whether a tap reaches the callback and plays the press sound.
 * The fixture first brings up a real menu and then lays test buttons over it, so touches run
 * through the actual event dispatcher. A shared counter records the callbacks, and the sound log
 * is emptied before each test. The last test builds the particle rain without a menu.
 */
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "game/MenuFixture.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

class MenuButtonTest : public MenuFixture {
protected:
    void SetUp() override {
        // The stored day is the test day, so no reward popup opens over the buttons under test.
        start(json{{"dailyTime", 20261226}});
        wait(1.3);
        // Empties the sound log, so tests can compare it for equality with just the sounds of
        // their own taps.
        h.sounds();
    }
    // The high z-order puts the button above the whole menu, so a tap lands on it and not on the
    // board underneath. The scene keeps it alive, which is why a raw pointer can be returned.
    MenuButton* addMenuButton(int type, bool lock) {
        auto b = MenuButton::create(MenuButtonParams{type, "Title", "Sub", {640, 110}, lock, [this] { ++heard; }});
        b->setPosition(320, 480);
        scene()->addChild(b, 5000);
        return b.get();
    }
    MoRenMenuButton* addSubButton(const std::string& subtitle, const std::string& title = "Classic") {
        auto b = MoRenMenuButton::create(MoRenMenuButtonParams{title, subtitle, {140, 110}, {255, 0, 0}, [this] { ++heard; }});
        b->setPosition(320, 480);
        scene()->addChild(b, 5000);
        return b.get();
    }
    // Splits a tap into press and release with a frame after each, because the pressed colour
    // exists only while the finger is down. Releasing at the same point completes a tap, so each
    // use also runs the callback and plays the press sound.
    eng::Color4B titleColorWhilePressed(eng::Node* button, eng::Label* title) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        eng::Vec2 p = button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
        events.touchDown(0, p);
        h.frames(1);
        eng::Color4B pressed = title->getTextColor();
        events.touchUp(0, p);
        h.frames(1);
        return pressed;
    }
    // A locked button has no band at all, which counts as zero bars.
    static size_t bars(MenuButton* b) { return b->barBand() ? b->barBand()->getChildrenCount() : 0; }

    // Incremented by the callback of each button the helpers create, so two buttons in one test
    // share it.
    int heard = 0;
};

constexpr eng::Color4B kDark{11, 11, 11, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};

// The lock changes only the look here: the callback still runs, which leaves it to the owner to
// decide what a locked tap does.
TEST_F(MenuButtonTest, ALockedButtonShowsTheLockAndStillSoundsAndCalls) {
    MenuButton* b = addMenuButton(2, true);
    EXPECT_EQ(b->icon()->getImageName(), "common/ic_tor_v_lock2.png");
    EXPECT_FLOAT_EQ(b->icon()->getScale(), 0.4f);
    EXPECT_EQ(b->subtitle()->getString(), "");
    EXPECT_FALSE(b->barBand());
    EXPECT_EQ(titleColorWhilePressed(b, b->title()), kDark);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(h.sounds(), Lines{"effect sound/drum.mp3"});

    // Kept to show that unlocking, which brings in the subtitle and a larger icon, does not move
    // the title sideways.
    float titleX = b->title()->getPositionX();
    b->unlockMenuButton();
    EXPECT_EQ(b->subtitle()->getString(), "Sub");
    // The subtitle gets its text at once but starts transparent and fades in, reaching 255 within
    // the 0.6 s waited below.
    EXPECT_EQ(b->subtitle()->getOpacity(), 0);
    EXPECT_EQ(b->icon()->getImageName(), "common/rank_combo.png");
    EXPECT_FLOAT_EQ(b->icon()->getScale(), 1);
    EXPECT_EQ(bars(b), 22u);
    EXPECT_EQ(b->title()->getPositionX(), titleX);
    wait(0.6);
    EXPECT_EQ(b->subtitle()->getOpacity(), 255);
    EXPECT_EQ(b->icon()->getColor(), (eng::Color3B{100, 0, 0})) << "keeps its tint";
    EXPECT_EQ(titleColorWhilePressed(b, b->title()), kDark) << "built locked: the title stays dark";
}

TEST_F(MenuButtonTest, AnOpenButtonShowsItsIconTintedAndLightsItsTitle) {
    MenuButton* b = addMenuButton(1, false);
    EXPECT_EQ(b->icon()->getImageName(), "common/rank_endless.png");
    EXPECT_FLOAT_EQ(b->icon()->getScale(), 1);
    // The tint is not checked at once: a few frames pass first, so that it has been applied.
    h.frames(4);
    EXPECT_EQ(b->icon()->getColor(), (eng::Color3B{100, 0, 0}));
    EXPECT_EQ(b->subtitle()->getString(), "Sub");
    EXPECT_EQ(titleColorWhilePressed(b, b->title()), kWhite);
    // The white title lasts only for the press. After the release it is dark again.
    EXPECT_EQ(b->title()->getTextColor(), kDark);
}

TEST_F(MenuButtonTest, TheBandOfEachTypeHasItsPitchAndColours) {
    struct Case {
        int type;
        size_t count;
        int lo, hi;
    } cases[] = {{1, 23, 100, 150}, {2, 22, 255, 255}, {3, 21, 1, 1}, {5, 27, 1, 255}};
    for (const Case& c : cases) {
        MenuButton* b = addMenuButton(c.type, false);
        ASSERT_EQ(bars(b), c.count) << c.type;
        MenuButton::BarBand band = MenuButton::barBandFor(c.type);
        for (size_t i = 0; i < c.count; ++i) {
            auto* bar = dynamic_cast<eng::LayerColor*>(b->barBand()->getChildren()[i].get());
            ASSERT_TRUE(bar);
            // Each bar is 2 narrower than the pitch, which leaves a gap of 2 between neighbours.
            // Bar i starts at i * pitch, so the third one lies at twice the pitch.
            EXPECT_EQ(bar->getContentSize(), (eng::Size{band.pitch - 2, 90})) << c.type;
            EXPECT_EQ(bar->getPosition(), (eng::Vec2{float(i) * band.pitch, -90})) << c.type;
            eng::Color3B col = bar->getColor();
            for (int ch : {int(col.r), int(col.g), int(col.b)}) {
                EXPECT_GE(ch, c.lo) << c.type;
                EXPECT_LE(ch, c.hi) << c.type;
            }
            EXPECT_EQ(bar->getOpacity(), 255);
        }
    }
}

TEST_F(MenuButtonTest, TheRankChallengeSubtitleCyclesItsTints) {
    MenuButton* b = addMenuButton(5, false);
    // Compares channel by channel with a tolerance of 20, since a sample may fall slightly before
    // or after the exact tint. The channels are promoted to int, so a negative difference does not
    // wrap.
    auto near = [](eng::Color3B a, eng::Color3B e) {
        return std::abs(a.r - e.r) <= 20 && std::abs(a.g - e.g) <= 20 && std::abs(a.b - e.b) <= 20;
    };
    // The first tint is repeated at the end: three steps of 0.2 s make a full cycle, and the
    // fourth sample proves that it starts over.
    const eng::Color3B tints[] = {{226, 42, 117}, {240, 124, 33}, {34, 210, 176}, {226, 42, 117}};
    for (const eng::Color3B& tint : tints) {
        wait(0.2);
        EXPECT_TRUE(near(b->subtitle()->getColor(), tint));
    }
}

TEST_F(MenuButtonTest, ADisabledButtonIgnoresATapCompletely) {
    // Over the title, where the menu itself takes no touch.
    MenuButton* b = addMenuButton(1, false);
    b->setPositionY(880);
    b->setMenuButtonEnabled(false);
    MoRenMenuButton* s = addSubButton("");
    // 110 below the other button, which is the height of both, so neither covers the other and
    // each tap tests its own target.
    s->setPosition(320, 770);
    s->setNomalBtnEnabled(false);
    tap(b);
    tap(s);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(h.sounds(), Lines{});
}

TEST_F(MenuButtonTest, ASubButtonTitleSitsAtTheCentreOrTenHigherAndComesBackAfterTheLock) {
    MoRenMenuButton* plain = addSubButton("");
    // The button is 140 by 110, so the centre is (70, 55). A subtitle lifts the title by 10, to
    // 65.
    EXPECT_EQ(plain->title()->getPosition(), (eng::Vec2{70, 55}));
    MoRenMenuButton* sub = addSubButton("x2");
    EXPECT_EQ(sub->title()->getPosition(), (eng::Vec2{70, 65}));
    for (MoRenMenuButton* b : {plain, sub}) {
        // The two buttons start from different heights, so unlocking has to restore the remembered
        // position and not a fixed one.
        eng::Vec2 before = b->title()->getPosition();
        b->setLock();
        ASSERT_TRUE(b->getChildByName("lock"));
        EXPECT_FLOAT_EQ(b->getChildByName("lock")->getScale(), 0.4f);
        EXPECT_GT(b->title()->getPositionY(), before.y);
        EXPECT_EQ(b->subtitle()->getOpacity(), 0);
        EXPECT_FALSE(b->particles()->isActive());
        b->setUnlock();
        EXPECT_EQ(b->title()->getPosition(), before);
        EXPECT_EQ(b->subtitle()->getOpacity(), 255);
        EXPECT_TRUE(b->particles()->isActive());
        EXPECT_FALSE(b->getChildByName("lock"));
        // Unlocking twice must not shift the title a second time.
        b->setUnlock();  // no lock: unchanged
        EXPECT_EQ(b->title()->getPosition(), before);
    }
}

TEST_F(MenuButtonTest, TheRainComesBackAfterALongLock) {
    MoRenMenuButton* b = addSubButton("");
    b->setLock(0.3f);
    // The rain removes itself from its parent once its last drop has ended. Unlocking therefore
    // has to attach it again, not just restart it, and the parent check below covers that.
    wait(10);  // long enough for the last drops to end
    b->setUnlock();
    ASSERT_TRUE(b->particles()->getParent());
    EXPECT_TRUE(b->particles()->isActive());
}

// Differs from the large menu button, whose title stays dark when it was built locked.
TEST_F(MenuButtonTest, ASubButtonLightsItsTitleEvenWhenLocked) {
    MoRenMenuButton* b = addSubButton("");
    b->setLock(0.3f);
    EXPECT_EQ(titleColorWhilePressed(b, b->title()), kWhite);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(h.sounds(), Lines{"effect sound/drum.mp3"});
}

TEST(MenuRain, TenDropsUpToAWidthOf150AndFiftyAbove) {
    struct Case {
        float width;
        int count;
    } cases[] = {{130, 10}, {150, 10}, {151, 50}};
    for (const Case& c : cases) {
        auto rain = MoRenMenuButton::makeParticleRain("Classic", 70, c.width);
        EXPECT_EQ(rain->getTotalParticles(), c.count) << c.width;
        // The spread is half the width less 4 on each side, so a width of 130 gives 61 and the
        // drops stay inside the button's edges.
        EXPECT_EQ(rain->getPosVar(), (eng::Vec2{c.width / 2 - 4, 0}));
        EXPECT_EQ(rain->getPosition(), (eng::Vec2{70, 10}));
        EXPECT_EQ(rain->getGravity(), (eng::Vec2{0, 100}));
        EXPECT_FLOAT_EQ(rain->getAngle(), 90);
        EXPECT_FLOAT_EQ(rain->getStartSize(), 2);
        EXPECT_TRUE(rain->isAutoRemoveOnFinish());
    }
}

}  // namespace
