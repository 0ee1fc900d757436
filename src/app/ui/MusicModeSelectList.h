#pragma once
// The song list of the music mode (game types 3 and 4): one row per song of the song list, the
// unlocked ones white with their medal, the locked ones grey with a lock, the chosen one on a
// bright gradient. A tap on an unlocked row saves it as the chosen song, hands its PlayOptions
// record to the listener and removes the list; a tap on a locked row only shows a notice. A
// pending song unlock is carried out half a second after the list opens, with a banner. While
// the list is up the piano track plays; the first list of a run preloads the note sounds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/MusicSongList.h"
#include "app/views/PlayOptions.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Label;
class LayerGradient;
class ListView;
class Sprite;
}  // namespace eng

class MusicModeSelectList : public eng::Layer {
public:
    using Listener = std::function<void(const PlayOptions&)>;
    struct ImageSet {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ImageSet PUSH_BACK_BUTTON_IMAGES{"common/back_normal.png", "common/back_pressed.png",
                                                      "common/back_pressed.png"};
    static constexpr float kRowHeight = 80;
    static constexpr float kRowFill = 75;  // the gradient's height within a row
    static constexpr float kUnlockDelay = 0.5f;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr int kNoticeZ = 1000;
    static constexpr int kBannerZ = 1100;

    // isUnlock: the game scene's level argument; 1 asks for the next song's unlock.
    static eng::Ptr<MusicModeSelectList> create(Listener listener, std::optional<int> isUnlock);
    MusicModeSelectList(Listener listener, std::optional<int> isUnlock);

    std::optional<int> isUnlock() const { return isUnlock_; }
    // The songs read when the list was built; nothing when the song list could not be read.
    const std::optional<MusicSongList>& songs() const { return songs_; }
    eng::ListView* listView() const { return listView_; }
    // The row of song `number`, or null when the list shows no such song.
    eng::Node* row(int number) const;
    // A tap on the row of song `number`.
    void touchListener(int number);

private:
    struct Row {
        int number = 0;
        eng::Node* node = nullptr;  // these are the list's children: they live as long as it does
        eng::LayerGradient* fill = nullptr;
        eng::Label* numberLabel = nullptr;
        eng::Label* nameLabel = nullptr;
        eng::Sprite* mark = nullptr;  // the medal or the lock
    };

    void initScene();
    void initBackBtn();
    void setColumnTitle();
    void loadMusicFromJson();
    void createListView(const MusicSongList& data);
    eng::Ptr<eng::Node> itemContent(const MusicSongList::Song& song);
    void scrollToChosenSong();
    void preloadAllSound();
    void unlockMusicNotice();
    void unlockOneSong(int number);
    void showLockRemind(const MusicSongList::Song& song);
    void backToMenu();
    Row* findRow(int number);

    Listener listener_;
    std::optional<int> isUnlock_;
    std::optional<MusicSongList> songs_;
    bool left_ = false;  // a song was picked or Back pressed
    std::vector<Row> rows_;
    eng::ListView* listView_ = nullptr;  // a child
    eng::Button* backBtn_ = nullptr;     // a child
};
