// The music mode's song list: its rows from the song list file, the hand-over of a tapped song,
// the lock notice, the pending unlock (kept whole by a stop after any save), the initial scroll,
// the note-sound preload and the broken song lists.
#include "app/ui/MusicModeSelectList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "app/ui/GrowingBarNotice.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ListView.h"
#include "game/GameTestSupport.h"
#include "game/SaveCutter.h"
#include "game/WidgetFixture.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// The name colours of an open and of a locked song.
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kGrey{150, 150, 150, 255};

// An entry is a name and two numbers; song 3 becomes "Song 3", 1.5 and 1. The first number is what
// a tapped song hands over as selectModel.
json songList(int songs) {
    json list = json::array();
    for (int i = 1; i <= songs; ++i) list.push_back({"Song " + std::to_string(i), 0.5 * i, 1 + i % 3});
    return list;
}

// One string for each song, because a song without notes gets no row. The notes themselves don't
// matter to these tests.
json noteList(int songs) {
    json notes = json::array();
    for (int i = 1; i <= songs; ++i) notes.push_back("ABCabc01");
    return notes;
}

class MusicModeSelectListTest : public WidgetFixture {
protected:
    // Both files must lie in the folder before the base class starts the game. The note strings
    // are held in GAME_CLICK_MUSIC from then on, so later tests change that table directly, while
    // the song list is read anew by each list and can be changed by rewriting its file.
    void SetUp() override {
        h.dir.write("res/Localize/musicList.JSON", songList(7).dump());
        h.dir.write("res/Localize/gameClickMusic.JSON", noteList(7).dump());
        WidgetFixture::SetUp();
    }
    // Either this argument or the stored isUnlockMusic flag can ask for an unlock; 0 leaves the
    // matter to the stored flag.
    MusicModeSelectList* open(std::optional<int> isUnlock = 0) {
        auto list = MusicModeSelectList::create([this](const PlayOptions& o) { handed.push_back(o); }, isUnlock);
        list->setPosition(0, 0);
        stage().addChild(list, 1000);
        // Shares ownership, so the returned pointer stays usable after the list has left the
        // stage, until the next open().
        list_ = list;
        return list.get();
    }
    // Looks on the stage and not at list_, so it gives null as soon as the list has removed
    // itself.
    MusicModeSelectList* list() const { return dynamic_cast<MusicModeSelectList*>(stage().getChildByName("MusicModeSelectList")); }
    // Takes the song's number and works on the list opened last. The point is worked out at the
    // call, so it takes in the current scroll.
    eng::Vec2 rowCentre(int number) {
        eng::Node* row = list_->row(number);
        return row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2});
    }
    json saved() const { return gametest::recordInFile(h.dir.read("data/gameTKData.txt")); }
    static eng::Label* label(eng::Node* row, const char* name) { return dynamic_cast<eng::Label*>(row->getChildByName(name)); }
    static eng::LayerGradient* fill(eng::Node* row) { return dynamic_cast<eng::LayerGradient*>(row->getChildByName("rowFill")); }
    int notices() const {
        int n = 0;
        if (auto* l = list())
            for (const auto& c : l->getChildren()) n += c->getName() == "lockRemind";
        return n;
    }
    std::vector<eng::Node*> banners() const {
        std::vector<eng::Node*> out;
        if (auto* l = list())
            for (const auto& c : l->getChildren())
                if (c->getName() == "unlockBanner") out.push_back(c.get());
        return out;
    }
    // Keeps the lines that begin with the prefix, in their order: "effect" picks the sound effects
    // and passes over music, stop and preload lines.
    static Lines only(const Lines& lines, const std::string& prefix) {
        Lines out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    eng::Ptr<MusicModeSelectList> list_;
    std::vector<PlayOptions> handed;
};

TEST_F(MusicModeSelectListTest, FirstRunSongOneOpenAndChosenTheOthersLocked) {
    MusicModeSelectList* l = open();
    eng::Size screen = l->getContentSize();
    eng::ListView* view = l->listView();
    EXPECT_EQ(view->getPosition(), (eng::Vec2{20, 20}));
    // The view leaves 20 points free at the left, right and bottom and 170 at the top, which makes
    // it 770 high on a 960 high screen.
    EXPECT_EQ(view->getContentSize(), (eng::Size{screen.width - 40, screen.height - 190}));
    ASSERT_EQ(view->getItems().size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        eng::Node* row = l->row(i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->getContentSize().height, 80);
        EXPECT_EQ(label(row, "songNum")->getString(), std::to_string(i) + ".");
        EXPECT_EQ(label(row, "songName")->getString(), "Song " + std::to_string(i));
        EXPECT_EQ(label(row, "songName")->getTextColor(), i == 1 ? kWhite : kGrey);
        // The fill is 5 points lower than its row, which leaves a gap between neighbouring rows.
        EXPECT_EQ(fill(row)->getContentSize().height, 75);
        EXPECT_EQ(fill(row)->getStartColor(), i == 1 ? (eng::Color3B{55, 200, 226}) : (eng::Color3B{0, 0, 0}));
        EXPECT_EQ(fill(row)->getStartOpacity(), i == 1 ? 100 : 50);
        // An open song carries a medal and a locked one a lock, never both.
        auto* mark = dynamic_cast<eng::Sprite*>(row->getChildByName(i == 1 ? "songMedal" : "songLock"));
        ASSERT_TRUE(mark);
        EXPECT_FLOAT_EQ(mark->getScale(), i == 1 ? 1.2f : 0.4f);
    }
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(l->row(1)->getChildByName("songMedal"))->getImageName(),
              "common/victory_02.png");
    // Row 1 at the top of the viewport.
    EXPECT_FLOAT_EQ(l->row(1)->convertToWorldSpace({0, 80}).y, 20 + screen.height - 190);
    h.frames(12);
    EXPECT_FALSE(h.app->waitingSpinner().held()) << "the spinner goes once the rows are in place";
}

TEST_F(MusicModeSelectListTest, ATapOnAnOpenSongHandsItOverStopsTheMusicAndLeaves) {
    // Set before the list is made, since the rows take their locks from it while they are built.
    GameData.set(gd::unlockMusic, 3);
    open();
    h.frames(2);
    h.sounds();
    tap(rowCentre(3));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].whichMusic, 3);
    EXPECT_DOUBLE_EQ(handed[0].selectModel, 1.5);
    EXPECT_EQ(handed[0].headBarTitle, "Song 3");
    EXPECT_EQ(GameData.get(gd::defaultSong), 3);
    // The whole list is compared, so the tap may cause no other sound than this stop.
    EXPECT_EQ(h.sounds(), Lines{"stop " + GAME_MUSICS.painoModeBgMusic});
    // The list takes itself off the stage; list_ still keeps the object alive.
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(saved()["defaultSong"], 3);
}

TEST_F(MusicModeSelectListTest, ALockedSongShowsItsNoticeAndStartsNothing) {
    GameData.set(gd::unlockMusic, 2);
    open();
    h.frames(2);
    tap(rowCentre(4));
    tap(rowCentre(4));
    EXPECT_TRUE(handed.empty());
    // A refused tap must not store the song as the chosen one, or the next list would open on a
    // locked song.
    EXPECT_EQ(GameData.get(gd::defaultSong), 1);
    ASSERT_EQ(notices(), 2) << "each tap shows its own notice";
    eng::Node* notice = list()->getChildByName("lockRemind");
    EXPECT_EQ(notice->getLocalZOrder(), 1000);
    EXPECT_EQ(dynamic_cast<eng::Label*>(notice->getChildByName("lockRemindText"))->getString(), "Locked: Song 4");
    for (const auto& c : notice->getChildren())
        if (auto* bar = dynamic_cast<eng::LayerColor*>(c.get())) {
            EXPECT_EQ(bar->getColor(), (eng::Color3B{0, 0, 0}));
            EXPECT_EQ(bar->getOpacity(), 200);
        }
    // One step of 8 points a frame, however long the frame.
    auto* bar = dynamic_cast<GrowingBarNotice*>(notice);
    ASSERT_NE(bar, nullptr);
    const float height = bar->barHeight();
    h.frames(3);
    EXPECT_FLOAT_EQ(bar->barHeight(), height + 3 * GrowingBarNotice::kGrowStep);
    // Three more seconds, enough for both notices to run out by themselves.
    h.frames(60 * 3);
    EXPECT_EQ(notices(), 0) << "the notices remove themselves";
    ASSERT_TRUE(list());
}

TEST_F(MusicModeSelectListTest, APendingUnlockOpensTheNextSongWithBannerAndSound) {
    // Set in memory only; the list finds it there when it is made.
    GameData.set(gd::isUnlockMusic, true);
    MusicModeSelectList* l = open(0);
    h.frames(2);
    h.sounds();
    // The unlock comes about half a second after opening: not yet after 2 frames, but done after
    // 30 more.
    EXPECT_EQ(GameData.get(gd::unlockMusic), 1);
    h.frames(30);
    EXPECT_EQ(GameData.get(gd::unlockMusic), 2);
    EXPECT_FALSE(GameData.get(gd::isUnlockMusic));
    EXPECT_EQ(saved()["unlockMusic"], 2);
    EXPECT_EQ(saved()["isUnlockMusic"], false);
    // Filtered, so that a music line in between would not disturb the comparison.
    EXPECT_EQ(only(h.sounds(), "effect"), Lines{"effect sound/unlock_sound.wav"});
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(dynamic_cast<eng::Label*>(banners()[0]->getChildByName("unlockText"))->getString(), "Unlocked: Song 2");
    eng::Node* row = l->row(2);
    EXPECT_EQ(label(row, "songName")->getTextColor(), kWhite);
    // A freshly unlocked row gets its own yellow to orange fill, unlike the blue of the chosen
    // row.
    EXPECT_EQ(fill(row)->getStartColor(), (eng::Color3B{255, 213, 69}));
    EXPECT_EQ(fill(row)->getEndColor(), (eng::Color3B{255, 104, 11}));
    EXPECT_TRUE(row->getChildByName("songMedal"));
    EXPECT_FALSE(row->getChildByName("songLock"));
    EXPECT_EQ(GameData.get(gd::defaultSong), 1) << "the chosen song stays";
    h.frames(60 * 7);
    EXPECT_TRUE(banners().empty());
}

TEST_F(MusicModeSelectListTest, AnUnlockPastTheLastSongOnlyClearsTheFlag) {
    // All 7 songs are open, so the next would be song 8, which has no row. The flag is cleared all
    // the same, or each later list would try again.
    GameData.set(gd::unlockMusic, 7);
    GameData.set(gd::isUnlockMusic, true);
    open(1);
    h.frames(2);
    h.sounds();
    h.frames(40);
    EXPECT_EQ(GameData.get(gd::unlockMusic), 7);
    EXPECT_FALSE(GameData.get(gd::isUnlockMusic));
    EXPECT_TRUE(banners().empty());
    EXPECT_EQ(only(h.sounds(), "effect"), Lines{});
}

TEST_F(MusicModeSelectListTest, ASongPickedBeforeTheUnlockLeavesItPending) {
    // The request comes from the argument alone here; the stored flag stays false throughout.
    open(1);
    h.frames(5);
    tap(rowCentre(1));
    ASSERT_EQ(handed.size(), 1u);
    // Runs well past the moment of the unlock. The list has left the stage by then, so its delayed
    // step must not happen any more.
    h.frames(60);
    EXPECT_EQ(GameData.get(gd::unlockMusic), 1);
    EXPECT_FALSE(GameData.get(gd::isUnlockMusic)) << "flag 1 came from the scene, nothing was pending";
    // The second round has the request in the stored flag, which has to survive the early pick.
    GameData.set(gd::isUnlockMusic, true);
    open(0);
    h.frames(5);
    tap(rowCentre(1));
    h.frames(60);
    EXPECT_TRUE(GameData.get(gd::isUnlockMusic)) << "the unlock waits for the next list";
    EXPECT_EQ(GameData.get(gd::unlockMusic), 1);
}

TEST_F(MusicModeSelectListTest, TheListOpensScrolledTowardADeepChosenSong) {
    h.dir.write("res/Localize/musicList.JSON", songList(14).dump());
    // The table was filled for 7 songs at the start, and songs 8 to 14 would get no row without
    // strings of their own.
    GAME_CLICK_MUSIC.assign(std::vector<std::string>(14, "ABC"));
    // 960 high: the chosen row's lower edge is kept 325 above the viewport's lower edge (770 high).
    struct Case {
        int chosen;
        float lowerEdgeAboveBottom;
    };
    // The view shows 770 points and keeps 325 below the chosen row, so scrolling starts once a
    // row's lower edge lies deeper than 445. Song 5 ends at 400 and needs none; song 6 ends at 480
    // and would move the list by 35.
    const Case cases[] = {
        {1, 770 - 80},  // at the top
        {4, 770 - 320},
        {9, 325},       // 720 deep: scrolled by 720 - 445
        {14, 0},        // would be 675 past the top; the list ends there (1120 - 770 = 350)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Opens all the songs, so that each chosen one is also a playable one.
        GameData.set(gd::unlockMusic, 14);
        GameData.set(gd::defaultSong, c.chosen);
        MusicModeSelectList* l = open();
        // Both edges are taken in world coordinates, so their difference doesn't depend on where
        // the view stands.
        float bottom = l->listView()->convertToWorldSpace({0, 0}).y;
        EXPECT_FLOAT_EQ(l->row(c.chosen)->convertToWorldSpace({0, 0}).y - bottom, c.lowerEdgeAboveBottom);
        // Takes the list away before the next case, or the lists would pile up on the stage.
        l->removeFromParent();
    }
}

TEST_F(MusicModeSelectListTest, TheNoteSoundsArePreloadedByTheFirstListOnly) {
    open();
    Lines preloads = only(h.sounds(), "preload");
    EXPECT_EQ(preloads.size(), GAME_SFX.entries().size());
    EXPECT_NE(std::find(preloads.begin(), preloads.end(), "preload " + GAME_SFX.sound_error), preloads.end());
    list_->removeFromParent();
    // The earlier read emptied the sounds, so anything found after this comes from the second
    // list.
    open();
    EXPECT_EQ(only(h.sounds(), "preload"), Lines{});
}

TEST_F(MusicModeSelectListTest, ThePianoTrackPlaysLoopedWhileTheListIsUp) {
    open();
    Lines music = only(h.sounds(), "music");
    ASSERT_EQ(music.size(), 1u);
    // Compares only the beginning, as the logged line may go on after the file's name.
    EXPECT_EQ(music[0].rfind("music " + GAME_MUSICS.painoModeBgMusic, 0), 0u);
}

TEST_F(MusicModeSelectListTest, BrokenSongListsShowAnEmptyListWithAWorkingBack) {
    // The game's own list lies behind this folder's, so a file that does not decode stands for a
    // missing one: the reader gives nothing for both.
    const char* broken[] = {"{not json", "{\"songs\": 1}", "\"text\""};
    // Text that is no JSON, an object and a string: a readable file must still hold an array to
    // count as a song list.
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        h.dir.write("res/Localize/musicList.JSON", text);
        GameData.set(gd::isUnlockMusic, true);
        // Asks for the unlock in both ways at once, and neither may take effect without songs.
        MusicModeSelectList* l = open(1);
        EXPECT_TRUE(l->listView()->getItems().empty());
        // Longer than the unlock's delay, so an unlock that still ran would show up here.
        h.frames(40);
        EXPECT_FALSE(h.app->waitingSpinner().held());
        EXPECT_TRUE(GameData.get(gd::isUnlockMusic)) << "no unlock without the songs";
        EXPECT_TRUE(banners().empty());
        l->removeFromParent();
    }
    // The last broken text is still in the file, so this list is empty too.
    open();
    h.frames(2);
    tap(list()->getChildByName("backBtn")->convertToWorldSpace({40, 30}));
    h.frames(60);
    EXPECT_EQ(h.runningType(), "MenuScene");
}

TEST_F(MusicModeSelectListTest, WithoutNoteStringsNoSongIsOffered) {
    // The song list file stays intact; missing notes alone are enough to leave out all the rows.
    GAME_CLICK_MUSIC.clear();
    MusicModeSelectList* l = open();
    EXPECT_TRUE(l->listView()->getItems().empty());
}

TEST_F(MusicModeSelectListTest, ASongEntryOfTheWrongShapeIsLeftOutAndTheOthersKeepTheirNumbers) {
    // Entry 2 is no array, 3 is too short, 5 has a text that is no number and 6 has a number for a
    // name. Entry 4 passes, because "2.5" can be read as a number.
    json list = json::array({json::array({"One", 1, 1}), 5, json::array({"Three"}), json::array({"Four", "2.5", 2}),
                             json::array({"Five", 1, "x"}), json::array({7, 1, 1}), json::array({"Seven", 3, 3})});
    h.dir.write("res/Localize/musicList.JSON", list.dump());
    // Entry 7 is well formed but has an empty note string, which leaves songs 1 and 4.
    GAME_CLICK_MUSIC.assign({"A", "B", "C", "D", "E", "F", ""});
    GameData.set(gd::unlockMusic, 7);
    MusicModeSelectList* l = open();
    ASSERT_EQ(l->listView()->getItems().size(), 2u) << "song 7 has no notes";
    EXPECT_TRUE(l->row(1));
    // row() goes by the song's number: song 4 is found under 4 although it is the second row.
    // Numbering by position would pair it with the notes of song 2.
    ASSERT_TRUE(l->row(4));
    EXPECT_EQ(label(l->row(4), "songNum")->getString(), "4.");
    h.frames(2);
    tap(rowCentre(4));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].whichMusic, 4) << "the song plays its own notes";
    EXPECT_DOUBLE_EQ(handed[0].selectModel, 2.5);
}

// Stopped right after save k of a pending unlock (the table's parameter), then started afresh
// on the same folder: the next song and the cleared flag are kept together or neither.
class MusicUnlockSaveTest : public MusicModeSelectListTest, public ::testing::WithParamInterface<int> {};

TEST_P(MusicUnlockSaveTest, TheNextSongAndTheClearedFlagReachTheFileTogether) {
    GameData.set(gd::isUnlockMusic, true);
    // Puts the pending flag into the file first. Without this, a run that loses its later save
    // would start again with no unlock pending.
    app().saveGameState();
    // Made after that save, so the count begins with the saves of the list.
    SaveCutter cutter(h.platform().savedState(), GetParam());
    open(0);
    h.frames(40);
    ASSERT_EQ(GameData.get(gd::unlockMusic), 2);
    // The raised song number and the cleared flag share one save. With two, a stop in between
    // could lose the unlock or grant it twice.
    EXPECT_EQ(cutter.asked(), 1);
    h.stop();
    h.start();
    const std::pair<int64_t, bool> found{GameData.get(gd::unlockMusic), GameData.get(gd::isUnlockMusic)};
    // With no save kept, song 1 and the pending flag come back, so the next list can unlock again;
    // otherwise song 2 is open and nothing is pending.
    EXPECT_EQ(found, (GetParam() == 0 ? std::pair<int64_t, bool>{1, true} : std::pair<int64_t, bool>{2, false}));
}

// 0 loses the only save, 1 keeps it, and 2 allows one more than is asked for, which must change
// nothing.
INSTANTIATE_TEST_SUITE_P(StoppedAfterSave, MusicUnlockSaveTest, ::testing::Values(0, 1, 2));

}  // namespace
