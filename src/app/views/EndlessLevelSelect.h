#pragma once
// The options screen of the endless games (types 1, 5, 7, 8, 9 and 10): three speed boxes, the
// no-repeat box and the background-track strip, with play and menu buttons. Every choice is
// saved in GameData as it is made. Play hands one PlayOptions record to the listener, leaves the
// chosen track paused for the play field and fades the screen out; Menu goes back to the menu.
#include <functional>
#include <optional>
#include <string>

#include "app/views/BgMusicList.h"
#include "app/views/BgMusicPreview.h"
#include "app/views/PlayOptions.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class CheckBoxGroup;
}
class MusicSelectStrip;

class EndlessLevelSelect : public eng::Layer {
public:
    using Listener = std::function<void(const PlayOptions&)>;
    struct ImageSet {
        const char* off;
        const char* on;
    };
    static constexpr ImageSet MODE_SELECT_BUTTON_IMAGES{"common/mode_off.png", "common/mode_on.png"};
    static constexpr ImageSet CHECKBOX_BUTTON_IMAGES{"common/mode_repeat_off.png", "common/mode_repeat_on.png"};
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kUnlockDelay = 0.2f;

    static eng::Ptr<EndlessLevelSelect> create(int type, Listener listener);
    EndlessLevelSelect(int type, Listener listener);

    // The record that Play hands over for the current choices.
    PlayOptions playOptions() const;
    const BgMusicPreview& preview() const { return preview_; }
    // The track strip, or null when the track list could not be read.
    MusicSelectStrip* musicStrip() const { return strip_; }

private:
    void selectSpeedMode();
    void buildTitle();
    void buildSpeedGroup();
    void buildNoRepeatBox();
    void buildButtons();
    void speedChosen(int mode);
    void noRepeatToggled(bool on);

    void loadMusicFromJson();
    void createMusicSelectView(const BgMusicList& list);
    void playSelectSong(int index);
    void update();
    void unlockMusicNotice();

    void play();
    void backToMenu();
    void stopInput();

    int type_;
    Listener listener_;
    int curGameMode_ = 2;
    int selectModel_ = 2;
    std::string headBarTitle_;
    bool isNoRepeat_ = false;
    bool isReverseSign_ = false;
    bool left_ = false;  // Play or Menu has been pressed

    std::optional<BgMusicList> musicTableList_;
    BgMusicPreview preview_;
    MusicSelectStrip* strip_ = nullptr;  // a child: it lives as long as this screen
};
