/*
 * Shows the songs of the music mode in a scrolling list and turns a tap on an unlocked song into
 * the options its listener receives. The constructor builds the title, the back button, the column
 * heads and the list; building the list also fills `rows_`, which taps, the first scroll and the
 * unlock read later. How many songs are open and which one is chosen live in `GameData`, so a row
 * is painted from there once and must be repainted by hand when its song unlocks. An accepted song
 * and Back both set `left_`, after which neither is acted on again.
 */
#include "app/ui/MusicModeSelectList.h"

#include <algorithm>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/GrowingBarNotice.h"
#include "app/ui/UnlockBanner.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace eng;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kGrey{150, 150, 150, 255};
constexpr Color4B kNoticeBar{0, 0, 0, 200};
constexpr float kMedalScale = 1.2f;
constexpr float kLockScale = 0.4f;
constexpr const char* kLockImage = "common/ic_tor_v_lock2.png";
// Above the top of the list: the title, the back button and the column heads.
constexpr float kListTopGap = 190;
constexpr float kListMargin = 20;
// The initial scroll keeps the chosen row this far above the viewport's lower edge.
constexpr float kChosenRowFloor = 310;

// The two ends of a row's gradient fill; one opacity serves both ends.
struct RowLook {
    Color3B start, end;
    uint8_t opacity;
};
constexpr RowLook kChosenLook{{55, 200, 226}, {255, 213, 69}, 100};
constexpr RowLook kPlainLook{{0, 0, 0}, {255, 255, 255}, 50};
constexpr RowLook kUnlockedLook{{255, 213, 69}, {255, 104, 11}, 50};

void paint(LayerGradient& fill, const RowLook& look) {
    fill.setStartColor(look.start);
    fill.setEndColor(look.end);
    fill.setStartOpacity(look.opacity);
    fill.setEndOpacity(look.opacity);
}

Ptr<Label> text(const std::string& s, float size, Color4B color) {
    auto label = Label::createWithSystemFont(s, size);
    label->setTextColor(color);
    return label;
}

// The anchor at the middle of the right edge makes a medal and a lock end at the same place, 20
// inside the row, whatever their image sizes and scales.
Ptr<Sprite> rowMark(const std::string& image, float scale, float rowWidth) {
    auto mark = Sprite::create(image);
    mark->setScale(scale);
    mark->setAnchorPoint({1, 0.5f});
    mark->setPosition(rowWidth - 20, MusicModeSelectList::kRowFill / 2);
    return mark;
}

// Songs open in number order, so a single count tells which are open: with 3 stored, songs 1 to 3
// can be played and song 4 is the first locked one.
int unlockedSongs() { return static_cast<int>(GameData.get(gd::unlockMusic)); }
int chosenSong() { return static_cast<int>(GameData.get(gd::defaultSong)); }

}  // namespace

Ptr<MusicModeSelectList> MusicModeSelectList::create(Listener listener, std::optional<int> isUnlock) {
    return make<MusicModeSelectList>(std::move(listener), isUnlock);
}

// An `isUnlock` of 1 asks for the next song outright; without it, or with another value, the flag
// in `GameData` decides. The list has to be loaded before the unlock test and the scroll, as both
// depend on `songs_`.
MusicModeSelectList::MusicModeSelectList(Listener listener, std::optional<int> isUnlock) : isUnlock_(isUnlock) {
    setName("MusicModeSelectList");
    app().startWaitingIndicator(*this);
    initScene();
    initBackBtn();
    setColumnTitle();
    loadMusicFromJson();
    app().playMusic(GAME_MUSICS.painoModeBgMusic, true);
    // An unlock waits until the songs are known: without them it stays pending.
    if (songs_ && (isUnlock_ == 1 || GameData.get(gd::isUnlockMusic))) {
        Weak<MusicModeSelectList> self(this);
        // The callback holds the screen weakly: if the screen is destroyed before the delay ends,
        // nothing is counted, cleared or saved, and a flag already set in `GameData` stays
        // pending.
        scheduleOnce(
            [self](float) {
                Ptr<MusicModeSelectList> list = self.lock();
                if (!list) return;
                list->unlockMusicNotice();
                // The next song and the cleared flag in one save: a song kept with its flag still
                // pending would unlock one more at the next visit.
                GameData.set(gd::isUnlockMusic, false);
                app().saveGameState();
            },
            kUnlockDelay, "unlockMusicNotice");
    }
    listener_ = std::move(listener);
    if (songs_) scrollToChosenSong();
    preloadAllSound();
}

Node* MusicModeSelectList::row(int number) const {
    for (const auto& r : rows_)
        if (r.number == number) return r.node;
    return nullptr;
}

// The result points into `rows_`, so it must not be kept across anything that adds rows. It is
// null for a song that has no row.
MusicModeSelectList::Row* MusicModeSelectList::findRow(int number) {
    for (auto& r : rows_)
        if (r.number == number) return &r;
    return nullptr;
}

// ---- building

void MusicModeSelectList::initScene() {
    Size screen = getContentSize();
    auto title = text(localizeTable["music_mode_list_name"], 44, kWhite);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(screen.width / 2, screen.height - 30);
    title->setName("title");
    addChild(title);
}

void MusicModeSelectList::initBackBtn() {
    Size screen = getContentSize();
    auto button = Button::create(PUSH_BACK_BUTTON_IMAGES.normal, PUSH_BACK_BUTTON_IMAGES.pressed,
                                 PUSH_BACK_BUTTON_IMAGES.disabled);
    button->setAnchorPoint({0, 1});
    button->setPosition(20, screen.height - 20);
    button->setName("backBtn");
    Weak<MusicModeSelectList> self(this);
    // Only the release over the button counts. The weak reference keeps the button's listener from
    // owning the screen that holds the button.
    button->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<MusicModeSelectList> list = self.lock()) list->backToMenu();
    });
    addChild(button);
    backBtn_ = button.get();
}

// The strip has the list's left edge and width, so its offsets can be compared with those inside a
// row: 105 for the name and 20 from the right edge must match `itemContent` and `rowMark`, or
// heads and columns drift apart.
void MusicModeSelectList::setColumnTitle() {
    Size screen = getContentSize();
    auto strip = Node::create();
    strip->setContentSize({screen.width - 2 * kListMargin, 40});
    strip->setPosition(kListMargin, screen.height - 150);
    strip->setName("columnTitle");
    float mid = 20;
    auto num = text(localizeTable["music_mode_song_num"], 24, kWhite);
    num->setAnchorPoint({0, 0.5f});
    num->setPosition(20, mid);
    strip->addChild(num);
    auto name = text(localizeTable["music_mode_song_name"], 24, kWhite);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(105, mid);
    strip->addChild(name);
    auto hot = text(localizeTable["music_mode_song_hot"], 24, kWhite);
    hot->setAnchorPoint({1, 0.5f});
    hot->setPosition(strip->getContentSize().width - 20, mid);
    strip->addChild(hot);
    addChild(strip);
}

// A missing or unreadable song list (or note list) leaves the list empty, but the spinner still
// goes and Back still works.
void MusicModeSelectList::loadMusicFromJson() {
    songs_ = MusicSongList::load(GAME_CLICK_MUSIC);
    createListView(songs_ ? *songs_ : *MusicSongList::fromJson(nlohmann::json::array(), GAME_CLICK_MUSIC));
}

void MusicModeSelectList::createListView(const MusicSongList& data) {
    Size screen = getContentSize();
    auto list = ListView::create();
    list->setContentSize({screen.width - 2 * kListMargin, screen.height - kListTopGap});
    list->setPosition(kListMargin, kListMargin);
    list->setName("listView");
    for (const auto& song : data.songs()) list->pushBackCustomItem(itemContent(song));
    Weak<MusicModeSelectList> self(this);
    // The index is a place in the list, not a song number. If song 4 were left out, index 3 would
    // be song 5, so the number is read from `rows_`, which is filled in the same order as the
    // list.
    list->addItemTappedListener([self](ListView*, int index) {
        Ptr<MusicModeSelectList> screen = self.lock();
        if (!screen || index < 0 || static_cast<size_t>(index) >= screen->rows_.size()) return;
        screen->touchListener(screen->rows_[static_cast<size_t>(index)].number);
    });
    addChild(list);
    listView_ = list.get();
    app().stopWaitingIndicator();
}

Ptr<Node> MusicModeSelectList::itemContent(const MusicSongList::Song& song) {
    float width = getContentSize().width - 2 * kListMargin;
    bool unlocked = song.number <= unlockedSongs();
    auto item = Node::create();
    item->setContentSize({width, kRowHeight});
    item->setName("songRow" + std::to_string(song.number));

    // Created fully transparent; `paint` gives it both colours and opacity.
    auto fill = LayerGradient::create(Color4B{0, 0, 0, 0}, Color4B{0, 0, 0, 0}, {1, 0});
    fill->setContentSize({width, kRowFill});
    paint(*fill, song.number == chosenSong() ? kChosenLook : kPlainLook);
    fill->setName("rowFill");
    item->addChild(fill);

    Color4B color = unlocked ? kWhite : kGrey;
    auto number = text(std::to_string(song.number) + ".", 52, color);
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(30, kRowFill / 2);
    number->setName("songNum");
    item->addChild(number);
    auto name = text(song.name, 32, color);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(105, kRowFill / 2);
    name->setName("songName");
    item->addChild(name);

    auto mark = unlocked ? rowMark(song.medalImage(), kMedalScale, width) : rowMark(kLockImage, kLockScale, width);
    mark->setName(unlocked ? "songMedal" : "songLock");
    item->addChild(mark);

    // The unlock later reaches the fill, the labels and the mark through this entry, so whoever
    // replaces one of them must update it here too.
    rows_.push_back({song.number, item.get(), fill.get(), number.get(), name.get(), mark.get()});
    return item;
}

// The chosen row's lower edge goes (screen height - 310) / 2 above the viewport's lower edge
// once it lies that deep; never past the end of the list.
void MusicModeSelectList::scrollToChosenSong() {
    // On a screen 1280 high, `floor` is 485 and the view is 1090. A chosen row whose lower edge is
    // 1000 down gives 1000 - (1090 - 485) = 395, so the list moves 395 from its top. At a depth of
    // 500 the result is -105, which the clamp turns into the top.
    float floor = (getContentSize().height - kChosenRowFloor) / 2;
    int chosen = chosenSong();
    int place = 0;  // rows down to the chosen one, counted from 1
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].number == chosen) place = static_cast<int>(i) + 1;
    float depth = static_cast<float>(place) * kRowHeight;
    if (place == 0 || depth < floor) return listView_->jumpToTop();
    float view = listView_->getContentSize().height;
    float fromTop = depth - (view - floor);
    Vec2 top = listView_->getMinOffset();
    listView_->setContentOffset({0, std::clamp(top.y + fromTop, top.y, 0.f)});
}

// The flag is shared beyond this screen, so a later visit skips the preloading while it stays set.
void MusicModeSelectList::preloadAllSound() {
    if (musicNotesPreloaded) return;
    for (const auto& [key, file] : GAME_SFX.entries()) app().audio().preloadEffect(file);
    musicNotesPreloaded = true;
}

// ---- taps

void MusicModeSelectList::touchListener(int number) {
    if (left_ || !songs_) return;
    const MusicSongList::Song* song = songs_->song(number);
    if (!song) return;
    if (number > unlockedSongs()) return showLockRemind(*song);
    if (number != chosenSong()) {
        GameData.set(gd::defaultSong, number);
        app().saveGameState();
    }
    left_ = true;
    PlayOptions options;
    options.whichMusic = number;
    options.selectModel = song->speedStep;
    options.headBarTitle = song->name;
    Ptr<MusicModeSelectList> keep(this);  // the listener may let go of this screen
    if (listener_) listener_(options);
    app().stopMusic(false);
    removeFromParent();
}

// The notice's bar takes at most one step per displayed frame.
void MusicModeSelectList::showLockRemind(const MusicSongList::Song& song) {
    const GrowingBarNotice::Style style{kNoticeBar, TimerMode::OncePerFrame};
    addChild(GrowingBarNotice::create(formatText(localizeTable["notice_lock"], {song.name}), style), kNoticeZ);
}

// Leaves the chosen song as it was and saves nothing.
void MusicModeSelectList::backToMenu() {
    if (left_) return;
    left_ = true;
    backBtn_->setEnabled(false);
    app().enterMenuScene("music");
}

// ---- the unlock of the next song

void MusicModeSelectList::unlockMusicNotice() {
    int next = unlockedSongs() + 1;
    if (next > songs_->fileSongs()) return;
    GameData.set(gd::unlockMusic, next);  // saved by the caller, with the cleared flag
    unlockOneSong(next);
    // A song left out of the list unlocks silently: it has no name to announce.
    if (const MusicSongList::Song* song = songs_->song(next))
        addChild(UnlockBanner::create(formatText(localizeTable["notice_unlock"], {song->name})), kBannerZ);
}

// Changes only the look of the row; the stored count is the caller's business.
void MusicModeSelectList::unlockOneSong(int number) {
    Row* r = findRow(number);
    const MusicSongList::Song* song = songs_->song(number);
    if (!r || !song) return;
    paint(*r->fill, kUnlockedLook);
    // Starting from 0 lets the new colours fade in; the old fill vanishes at once, and the labels
    // turn white without a fade.
    r->fill->setOpacity(0);
    r->fill->runAction(FadeIn::create(kFadeInSeconds));
    r->numberLabel->setTextColor(kWhite);
    r->nameLabel->setTextColor(kWhite);
    // From here until the medal is stored at the end, `r->mark` still names the removed lock and
    // must not be used.
    r->mark->removeFromParent();
    auto medal = rowMark(song->medalImage(), kMedalScale, r->node->getContentSize().width);
    medal->setName("songMedal");
    medal->setOpacity(0);
    medal->runAction(FadeIn::create(kFadeInSeconds));
    r->node->addChild(medal);
    r->mark = medal.get();
}
