/*
 * Drives the endless options screen inside a running game: a test opens it in the current scene,
 * taps its nodes by name, runs frames and compares what came out. Results are read from the play
 * options collected in handed, the saved file, the native call log, the audio log and the nodes
 * themselves. Reading either log also empties it, so a bare read before a step discards what came
 * earlier. Delays are counted in frames at 60 a second, and a tap itself runs one frame between
 * touch down and touch up.
 */
#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/ui/MusicSelectStrip.h"
#include "app/ui/UnlockBanner.h"
#include "app/views/EndlessLevelSelect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "game/EndlessScreenFixture.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

class EndlessLevelSelectTest : public EndlessScreenFixture {
protected:
    // The scene holds the screen after addChild, so the returned raw pointer is good only until
    // the screen is removed. The weak screen_ does not keep it alive, which lets screen() turn
    // null once it has gone.
    EndlessLevelSelect* open(int type = 1) {
        auto screen = EndlessLevelSelect::create(type, [this](const PlayOptions& o) { handed.push_back(o); });
        scene().addChild(screen, 1000);
        screen_ = screen;
        return screen.get();
    }
    EndlessLevelSelect* screen() const { return screen_.lock().get(); }
    std::string text(const std::string& name) {
        auto* label = dynamic_cast<eng::Label*>(find(name));
        return label ? label->getString() : "<none>";
    }
    // The named box has to be on screen, because the result of find() is cast and used without a
    // null check.
    bool selected(const std::string& box) { return static_cast<eng::CheckBox*>(find(box))->isSelected(); }
    // The audio log without the preview fade's volume steps.
    Lines soundsBesideFade() {
        // This empties the log like h.sounds() does, so the volume steps it filters out cannot be
        // read afterwards.
        Lines out;
        for (auto& line : h.sounds())
            if (line.rfind("volume", 0) != 0) out.push_back(line);
        return out;
    }
    static json event(const std::string& name) { return gametest::androidCall("updateEventData", {name}); }

    std::vector<PlayOptions> handed;
    eng::Weak<EndlessLevelSelect> screen_;
};

TEST_F(EndlessLevelSelectTest, FirstRunHandsOverTheMiddleSpeedWithoutATouch) {
    open(1);
    h.frames(10);
    EXPECT_TRUE(selected("speedBox2"));
    EXPECT_FALSE(selected("speedBox1"));
    EXPECT_FALSE(selected("noRepeatBox"));
    tap("playBtn");
    ASSERT_EQ(handed.size(), 1u);
    const PlayOptions& o = handed[0];
    EXPECT_EQ(o.whichMusic, 0);
    EXPECT_EQ(o.selectModel, 2);
    EXPECT_EQ(o.curGameMode, 2);
    EXPECT_EQ(o.headBarTitle, "Endless-Expert");
    EXPECT_FALSE(o.isNoRepeatType);
    EXPECT_FALSE(o.isReverseSign);
}

TEST_F(EndlessLevelSelectTest, RecordForEachTypeAndSpeedBox) {
    // Types 1 and 5 both give the "Endless" title. The expected selectModel is (box - 1) * 2, so
    // boxes 1, 2 and 3 give 0, 2 and 4, while curGameMode is the box number itself.
    struct Case {
        int type;
        int box;
        int selectModel;
        const char* title;
    };
    const Case cases[] = {
        {1, 1, 0, "Endless-Rookie"}, {5, 3, 4, "Endless-Master"}, {7, 1, 0, "Shoot-Rookie"},
        {8, 2, 2, "Flash-Expert"},   {9, 3, 4, "Mirror-Master"},  {10, 3, 4, "Ice-Master"},
    };
    for (const Case& c : cases) {
        // The screens of all passes append to the same vector, so it is cleared for the size check
        // below to mean this pass alone.
        handed.clear();
        open(c.type);
        h.frames(10);
        tap("speedBox" + std::to_string(c.box));
        tap("playBtn");
        ASSERT_EQ(handed.size(), 1u) << c.type;
        EXPECT_EQ(handed[0].selectModel, c.selectModel) << c.type;
        EXPECT_EQ(handed[0].curGameMode, c.box) << c.type;
        EXPECT_EQ(handed[0].headBarTitle, c.title);
        EXPECT_EQ(handed[0].whichMusic, 0);
        EXPECT_FALSE(handed[0].isReverseSign);
        // The screen has to finish its fade-out here. Otherwise the next pass would have two
        // screens in the scene, and find() could return a button of the old one.
        h.frames(20);
        EXPECT_FALSE(screen()) << "gone after its fade-out";
    }
}

TEST_F(EndlessLevelSelectTest, SpeedIsSavedOnlyWhenItChangesAndPreselectedNextTime) {
    open();
    h.frames(20);  // past the unlock check, which saves nothing on a first run
    // With the file removed, any later save shows up as the file coming back, so a null saved()
    // proves that the tap wrote nothing.
    forgetSave();
    tap("speedBox2");  // the stored mode again
    EXPECT_TRUE(selected("speedBox2"));
    EXPECT_EQ(saved(), nullptr);
    tap("speedBox3");
    ASSERT_NE(saved(), nullptr);
    EXPECT_EQ(saved()["endlessMode"], 3);
    EXPECT_FALSE(selected("speedBox2"));

    screen()->removeFromParent();
    open();
    EXPECT_TRUE(selected("speedBox3"));
    EXPECT_EQ(screen()->playOptions().selectModel, 4);
    EXPECT_EQ(screen()->playOptions().headBarTitle, "Endless-Master");
}

TEST_F(EndlessLevelSelectTest, NoRepeatBoxSendsAnEventAndSavesEachToggle) {
    open();
    h.frames(20);
    // Drops the calls made while opening, so that the comparison after both toggles sees the two
    // events alone.
    calls();
    tap("noRepeatBox");
    EXPECT_TRUE(GameData.get(gd::isNoRepeatSign));
    EXPECT_EQ(saved()["isNoRepeatSign"], true);
    EXPECT_TRUE(screen()->playOptions().isNoRepeatType);
    EXPECT_EQ(screen()->playOptions().headBarTitle, "Endless-Expert");
    tap("noRepeatBox");
    EXPECT_EQ(saved()["isNoRepeatSign"], false);
    EXPECT_EQ(calls(), (json{event("mode_hint_01_04"), event("mode_hint_01_04")}));

    // Set directly in the data, not by a tap, so that an event in the log could only come from the
    // screen restoring its box.
    GameData.set(gd::isNoRepeatSign, true);
    screen()->removeFromParent();
    open();
    EXPECT_TRUE(selected("noRepeatBox"));
    EXPECT_EQ(calls(), json::array()) << "showing the stored state sends nothing";
}

TEST_F(EndlessLevelSelectTest, PlayPausesThePreviewAndHandsOverOnce) {
    open();
    h.frames(10);
    h.sounds();
    tap("playBtn");
    EXPECT_EQ(soundsBesideFade(), Lines{"pause"});
    EXPECT_EQ(handed.size(), 1u);
    // The screen still exists three frames into its fade-out, and its buttons can still be found.
    // The two taps that follow therefore check that it ignores input by then, not that the buttons
    // are missing.
    h.frames(3);  // inside the fade-out
    ASSERT_TRUE(screen());
    tap("playBtn");
    tap("menuBtn");
    h.frames(10);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(h.sounds(), Lines{}) << "no drum, no further fade step";
    EXPECT_EQ(h.runningType(), "MenuScene");
    EXPECT_FALSE(h.fadeSeconds() > 0) << "Menu did not leave the scene";
    EXPECT_FALSE(screen());
}

TEST_F(EndlessLevelSelectTest, MenuPlaysTheDrumAndLeavesAtOnce) {
    open();
    h.frames(10);
    h.sounds();
    tap("menuBtn");
    Lines sounds = soundsBesideFade();
    EXPECT_EQ(sounds, (Lines{"effect sound/drum.mp3", "stop sample/Sunrise.mp3"}));
    EXPECT_FALSE(screen());
    EXPECT_TRUE(handed.empty());
    // Leaving through Menu starts a scene change, and one frame has to run before its fade length
    // can be read.
    h.frames(1);
    EXPECT_NEAR(h.fadeSeconds(), 0.3f, 1e-4);
}

TEST_F(EndlessLevelSelectTest, PreviewFadesOneThreeHundredthPerFrameAndPausesAtFrame300) {
    open();
    h.frames(1);
    Lines sounds = h.sounds();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "music sample/Sunrise.mp3");
    EXPECT_EQ(sounds[1], "volume 1");
    const BgMusicPreview& preview = screen()->preview();
    // Whether the opening frame already counted depends on the update order, so the rest is worked
    // out from the counter: 299 - counted frames bring it to exactly 299.
    int counted = preview.playcount();
    h.frames(299 - counted);
    EXPECT_EQ(preview.playcount(), 299);
    EXPECT_TRUE(preview.isPlaySound());
    Lines last = h.sounds();
    ASSERT_FALSE(last.empty());
    // At count 299 the volume is 1 - 299 / 300 = 0.00333333. The next frame reaches 300, which
    // pauses the music, writes volume 0 and puts the counter back to 0.
    EXPECT_EQ(last.back(), "volume 0.00333333");
    h.frames(1);
    EXPECT_EQ(h.sounds(), (Lines{"pause", "volume 0"}));
    EXPECT_FALSE(preview.isPlaySound());
    EXPECT_EQ(preview.playcount(), 0);
    h.frames(30);
    EXPECT_EQ(h.sounds(), Lines{}) << "silent and paused until the next move";

    for (int frame : {0, 1, 60, 150, 300})
        EXPECT_NEAR(BgMusicPreview::volumeAt(frame), 1 - frame / 300.0, 1e-12) << frame;
}

TEST_F(EndlessLevelSelectTest, MovingOntoAnUnlockedTrackChoosesItAndRestartsTheFade) {
    // unlockBgMusic is the number of the last unlocked track, counted from 1, so 2 opens the first
    // two tracks of the list.
    GameData.set(gd::unlockBgMusic, 2);
    open();
    // 400 frames run past the 300-frame fade, so the preview is already paused and the move has to
    // start it again from full volume.
    h.frames(400);
    h.sounds();
    tap("rightArrowBtn");
    Lines sounds = h.sounds();
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "effect sound/beep29.mp3");
    EXPECT_EQ(sounds[1], "music sample/Skyline.mp3");
    EXPECT_EQ(sounds[2], "volume 1");
    EXPECT_EQ(saved()["defaultBgMusic"], 2);
    EXPECT_TRUE(screen()->preview().isPlaySound());
    EXPECT_EQ(text("musicCountLabel"), "2/6");
    EXPECT_EQ(text("musicNameLabel"), "Skyline");
    EXPECT_FALSE(find("lockStar")->isVisible());
    auto* left = static_cast<eng::Button*>(find("leftArrowBtn"));
    EXPECT_TRUE(left->isEnabled());
    EXPECT_EQ(left->getOpacity(), 255);
}

TEST_F(EndlessLevelSelectTest, MovingOntoALockedTrackKeepsThePreviewAndTheChoice) {
    open();
    h.frames(10);
    auto* left = static_cast<eng::Button*>(find("leftArrowBtn"));
    EXPECT_FALSE(left->isEnabled());
    EXPECT_EQ(left->getOpacity(), 100);
    EXPECT_EQ(text("musicCountLabel"), "1/6");
    h.sounds();
    forgetSave();
    tap("rightArrowBtn");
    // Only the arrow's own sound is heard: no new "music" line appears, and the track that was
    // playing carries on with its fade.
    EXPECT_EQ(soundsBesideFade(), Lines{"effect sound/beep29.mp3"});
    EXPECT_EQ(saved(), nullptr);
    EXPECT_EQ(GameData.get(gd::defaultBgMusic), 1);
    EXPECT_TRUE(find("lockStar")->isVisible());
    EXPECT_EQ(text("lockScoreLabel"), " 5000");
    auto* name = static_cast<eng::Label*>(find("musicNameLabel"));
    EXPECT_EQ(name->getTextColor(), (eng::Color4B{150, 150, 150, 255}));
    h.frames(10);
    // A locked track's name moves up by 26 from the middle of the strip, and a few frames are
    // needed for it to arrive.
    EXPECT_NEAR(name->getPositionY(), MusicSelectStrip::kHeight / 2 + 26, 1e-3);

    // The strip stands on track 2, so four moves reach track 6, the last. The extra tap on the
    // disabled arrow must leave the index there.
    for (int i = 0; i < 4; ++i) tap("rightArrowBtn");
    EXPECT_EQ(text("musicCountLabel"), "6/6");
    EXPECT_FALSE(static_cast<eng::Button*>(find("rightArrowBtn"))->isEnabled());
    tap("rightArrowBtn");
    EXPECT_EQ(screen()->musicStrip()->currentIndex(), 6);

    // Five moves back lead from 6 to 1. The name pointer taken earlier is used again below, which
    // relies on the strip keeping one label for every track.
    for (int i = 0; i < 5; ++i) tap("leftArrowBtn");
    EXPECT_EQ(text("musicNameLabel"), "Sunrise");
    EXPECT_FALSE(find("lockStar")->isVisible());
    h.frames(10);
    EXPECT_NEAR(name->getPositionY(), MusicSelectStrip::kHeight / 2, 1e-3);
    h.sounds();
    tap("playBtn");
    EXPECT_EQ(soundsBesideFade(), Lines{"pause"}) << "the last unlocked choice stays loaded for the game";
}

TEST_F(EndlessLevelSelectTest, UnlocksByTotalScoreAfterAFifthOfASecond) {
    // A total equal to a track's price is enough: 4999 unlocks nothing and 5000 unlocks track 2.
    // Passing several prices at once jumps to the highest track and names only that one in the
    // banner, as 12000 does with track 3. A total too low for what is already unlocked takes
    // nothing away, as in the last row.
    struct Case {
        int64_t total;
        int64_t unlocked;
        int64_t after;
        const char* banner;  // "" for none
    };
    const Case cases[] = {
        {4999, 1, 1, ""},
        {5000, 1, 2, "Unlocked: Skyline"},
        {12000, 1, 3, "Unlocked: Pulse"},
        {900000, 2, 6, "Unlocked: Overdrive"},
        {900000, 6, 6, ""},
        {0, 3, 3, ""},
    };
    for (const Case& c : cases) {
        GameData.set(gd::allTotalScore, c.total);
        GameData.set(gd::unlockBgMusic, c.unlocked);
        open();
        h.sounds();
        // 0.2 s is 12 frames, so the check has not run after 11 and has run after 13.
        h.frames(11);
        EXPECT_EQ(GameData.get(gd::unlockBgMusic), c.unlocked) << "not before 0.2 s";
        h.frames(2);
        EXPECT_EQ(GameData.get(gd::unlockBgMusic), c.after) << c.total;
        Lines sounds = h.sounds();
        bool unlockSound = std::find(sounds.begin(), sounds.end(), "effect sound/unlock_sound.wav") != sounds.end();
        // *c.banner is the first character, which is zero only for the empty string, so this asks
        // whether the row expects a banner.
        EXPECT_EQ(unlockSound, *c.banner != 0) << c.total;
        if (*c.banner) {
            EXPECT_EQ(text("unlockText"), c.banner);
            EXPECT_EQ(saved()["unlockBgMusic"], c.after);
        } else {
            EXPECT_FALSE(find("unlockBanner")) << c.total;
        }
        // The next row starts without this screen and its banner, since find() searches the whole
        // scene.
        screen()->removeFromParent();
        h.frames(1);
    }
}

TEST_F(EndlessLevelSelectTest, BannerSlidesDownStaysFiveSecondsAndGoes) {
    GameData.set(gd::allTotalScore, 5000);
    open();
    h.frames(13);
    eng::Node* banner = find("unlockBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->getContentSize(), (eng::Size{640, 120}));
    // The banner is 120 high on a screen of 960, so it comes to rest at 840.
    h.frames(31);
    EXPECT_NEAR(banner->getPositionY(), 960 - 120, 0.5f);
    h.frames(290);  // 5.35 s after it started
    EXPECT_NEAR(banner->getPositionY(), 960 - 120, 0.5f);
    // 31 + 290 + 45 = 366 frames after the first look, about 6.1 s, the five-second stay and the
    // way out are both over.
    h.frames(45);
    EXPECT_FALSE(find("unlockBanner"));
    // A newly unlocked track shows its unlocked look when the strip reaches it.
    tap("rightArrowBtn");
    EXPECT_FALSE(find("lockStar")->isVisible());
    EXPECT_EQ(GameData.get(gd::defaultBgMusic), 2);
}

TEST_F(EndlessLevelSelectTest, AScreenLeftEarlyUnlocksNothingAndTheNextOneDoes) {
    GameData.set(gd::allTotalScore, 10000);
    open();
    // Five frames are fewer than the 12 that the unlock check waits for, so the check must go away
    // with the screen.
    h.frames(5);
    tap("menuBtn");
    h.frames(20);
    EXPECT_EQ(GameData.get(gd::unlockBgMusic), 1);
    // open() asks the director for the running scene each time, so this screen goes into the scene
    // that Menu led to.
    open();
    h.frames(13);
    EXPECT_EQ(GameData.get(gd::unlockBgMusic), 3);
}

TEST_F(EndlessLevelSelectTest, WithMusicOffNoPreviewPlaysButTheFadeAndTheChoiceRun) {
    GameData.set(gd::musicState, "off");
    GameData.set(gd::unlockBgMusic, 2);
    open();
    h.frames(1);
    Lines sounds = h.sounds();
    ASSERT_FALSE(sounds.empty());
    // rfind returns 0 only when the line starts with "music", so the first entry must be something
    // else, such as a volume step.
    EXPECT_NE(sounds[0].rfind("music", 0), 0u);
    h.frames(320);
    EXPECT_FALSE(screen()->preview().isPlaySound());
    tap("rightArrowBtn");
    EXPECT_EQ(saved()["defaultBgMusic"], 2);
    // isPlaySound() tells that the fade is running, not that anything is heard: it is true here
    // although the music is off.
    EXPECT_TRUE(screen()->preview().isPlaySound());
}

TEST_F(EndlessLevelSelectTest, AMissingEmptyOrMalformedListShowsNoStrip) {
    // The texts cover an empty file, an empty list, an object in place of the list, an entry
    // without a price, a price given as text, a name given as a number and an entry that is no
    // list. The last one shows that a single bad entry rejects the good one beside it.
    for (const char* list : {"", "[]", "{\"a\": 1}", "[[\"Sunrise\"]]", "[[\"Sunrise\", \"5000\"]]", "[[1, 0]]",
                             "[[\"Sunrise\", 0], 7]"}) {
        writeTrackList(list);
        open();
        h.frames(20);
        EXPECT_FALSE(screen()->musicStrip()) << list;
        EXPECT_FALSE(find("musicSelectView")) << list;
        EXPECT_EQ(h.sounds(), Lines{}) << list;
        tap("playBtn");
        h.frames(20);
    }
    // handed is not cleared between the seven texts, so the total proves that Play worked without
    // a strip each time.
    EXPECT_EQ(handed.size(), 7u);
}

TEST_F(EndlessLevelSelectTest, ASavedChoiceBeyondAShortListShowsItsLastTrack) {
    writeTrackList(R"([["Sunrise", 0], ["Skyline", 5000]])");
    // Track 5 does not exist in a list of two, so the choice is brought down to 2, and that track
    // is both shown and previewed.
    GameData.set(gd::defaultBgMusic, 5);
    GameData.set(gd::unlockBgMusic, 5);
    open();
    h.frames(1);
    EXPECT_EQ(text("musicCountLabel"), "2/2");
    EXPECT_EQ(h.sounds().front(), "music sample/Skyline.mp3");
    EXPECT_FALSE(static_cast<eng::Button*>(find("rightArrowBtn"))->isEnabled());
}

TEST_F(EndlessLevelSelectTest, ATrackNameOutsideTheSampleFolderIsNeverPlayed) {
    writeTrackList(R"([["../music/torvekBgMusic3", 0], ["Skyline", 0]])");
    // Both tracks are unlocked, so a lock cannot be the reason why the first one stays silent.
    GameData.set(gd::unlockBgMusic, 2);
    open();
    h.frames(1);
    Lines sounds = h.sounds();
    EXPECT_TRUE(sounds.empty() || sounds[0].rfind("music", 0) != 0);
    tap("rightArrowBtn");
    sounds = h.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music sample/Skyline.mp3"), sounds.end());
    tap("leftArrowBtn");
    for (const auto& line : h.sounds()) EXPECT_NE(line.rfind("music", 0), 0u) << line;
}

}  // namespace
