#pragma once
// The board of game type 6: a fixed stack of ten one-hole rows above four column buttons. The
// rows fly in with one of three intros; a press fires a block up its column, which fills the
// lowest row's hole when it is in that column (the row then clears) and beeps otherwise. Nothing
// scrolls and nothing ends: the board has no score, no head bar and never calls its end listener.
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "app/views/FillBlockRules.h"
#include "app/views/GameOverData.h"
#include "app/views/PlayOptions.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

class Block;

class PlayFillBlockNode : public eng::Layer {
public:
    using EndListener = std::function<void(const GameOverData&)>;

    static constexpr float kBottomButtonBgHeight = 200;
    static constexpr int kZOrder = 1001;
    static constexpr int kButtonTagBase = 100;
    enum class Intro { Falling = 1, Interleaving = 2, ClosingDoors = 3 };
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_SHOOT_BUTTON_IMAGES{"common/tor_vek_shoot_normal_bg.png",
                                                           "common/tor_vek_shoot_pressed_bg.png",
                                                           "common/tor_vek_shoot_pressed_bg.png"};

    // `type` and `params` change nothing on this board; the listener is kept and never called.
    static eng::Ptr<PlayFillBlockNode> create(int type, const PlayOptions& params, EndListener gamaEndLisenter);
    PlayFillBlockNode(int type, const PlayOptions& params, EndListener gamaEndLisenter);

    // A press on column 1 to 4, as its button's touch-down does.
    void pressColumn(int column);

    const play::FillBlockRules& rules() const { return *rules_; }
    Intro intro() const { return intro_; }
    float rowHeight() const { return rowHeight_; }
    float blockHeight() const { return blockHeight_; }
    float columnWidth() const { return columnWidth_; }
    // The block of a cell (hole or filled), or null once its row is gone.
    Block* blockAt(int rowId, int column) const;
    // The lower-left corner of a cell on the board.
    eng::Vec2 cellOrigin(int rowId, int column) const;

private:
    void initBottomBtns();
    void runIntro();
    void introBlock(int rowId, int column, bool hole);
    void startFlight(int rowId, int column, bool full);
    void removeRow(int rowId);
    eng::Ptr<Block> makeBlock() const;
    eng::Vec2 centreOf(eng::Vec2 lowerLeft) const;

    EndListener gamaEndLisenter_;
    std::unique_ptr<play::FillBlockRules> rules_;
    float screenWidth_ = 640, screenHeight_ = 960, columnWidth_ = 160;
    float rowHeight_ = 75.5f, blockHeight_ = 74.5f;
    Intro intro_ = Intro::Falling;
    std::map<std::pair<int, int>, eng::Ptr<Block>> blocks_;  // (row, column)
    int nextFlight_ = 1;
};
