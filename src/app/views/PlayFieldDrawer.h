#pragma once
// What a play field shows of its rules: each row a layer that holds the row behind it one pitch
// away, the row's blocks in their looks in a container inside it, the shot blocks and their
// flights, the ice, and the bursts and combo words of clears. The rules talk to this drawer; what
// it does not draw it hands on to the field that owns it (sounds, score, the head bar, the end).
// Every node and timer it makes belongs to the field, so a field that goes takes them along.
#include <map>
#include <optional>
#include <string>

#include "app/views/PlayRulesListener.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng
namespace play {
class PlayRules;
}
class Block;

class PlayFieldDrawer : public play::PlayRulesListener {
public:
    static constexpr int kIceTag = 100;
    static constexpr int kParticleZ = 100;

    struct Layout {
        float screenWidth = 640;
        float columnWidth = 160;
        float rowHeight = 78;
        float blockHeight = 86;
        // The level field's flights climb at most one pitch per displayed frame; the others'
        // timers catch up.
        bool flightOncePerFrame = false;
        // The music mode's clears burst in their column with the song's particles.
        bool songBursts = false;
    };

    // The columns and row pitch of a field as wide as the screen.
    static Layout layoutFor(eng::Size screen);

    PlayFieldDrawer(eng::Layer& field, play::PlayRulesListener& owner, const Layout& layout);

    // The rules to read; they are the field's and outlive this drawer.
    void follow(play::PlayRules& rules) { rules_ = &rules; }
    // Reverse play: rows hang below the row in front, shots enter at the top.
    void setReverse(bool reverse) { reverse_ = reverse; }
    eng::Node* frontRowLayer() const;
    float columnCentre(int column) const { return layout_.columnWidth * column - layout_.columnWidth / 2; }
    // The flame of a press at the foot of its column (reverse play: under the head bar).
    void shootFlame(int column, float screenHeight);

    // ---- drawn here
    void rowMade(const play::PlayRow& row, float y) override;
    void rowMoved(int id, int newParent, float y) override;
    void rowRemoved(int id) override;
    void frontMoved(float y) override;
    void shotFired(const play::ShotFlight& shot) override;
    void shotMoved(const play::ShotFlight& shot) override;
    void shotEnded(const play::ShotFlight& shot) override;
    void iceBroken(const play::ShotFlight& shot) override;
    void clearEffect(int column, float y, bool acrossRow) override;
    void iceEffect(int column, float y) override;
    void comboWord(int count, int column, float y) override;

    // ---- the field's
    void playSound(const std::string& sound) override { owner_.playSound(sound); }
    void rowSound(int resolved, bool isClear) override { owner_.rowSound(resolved, isClear); }
    void comboBarValue(int combo) override { owner_.comboBarValue(combo); }
    void scoreChanged(int score) override { owner_.scoreChanged(score); }
    void rankScoreGained(int points) override { owner_.rankScoreGained(points); }
    void dangerChanged(bool show) override { owner_.dangerChanged(show); }
    void died() override { owner_.died(); }
    void songFinished() override { owner_.songFinished(); }
    void allCleared() override { owner_.allCleared(); }

private:
    struct RowLayers {
        eng::Ptr<eng::Layer> parentLayer;
        eng::Ptr<eng::Layer> container;
    };

    eng::Ptr<Block> makeBlock(int look) const;
    float cellX(int column) const { return layout_.columnWidth * (column - 1) + (layout_.columnWidth - 1) / 2; }
    // Where a row hangs from the row in front of it.
    float rowOffset() const { return reverse_ ? -layout_.rowHeight : layout_.rowHeight; }
    void hang(const eng::Ptr<eng::Layer>& layer, int parent, float y);
    void burst(const std::string& file, eng::Vec2 at, float width, std::optional<int> count, bool additive,
               std::optional<float> angle = std::nullopt);
    void startFlight(int flightId);

    eng::Layer& field_;
    play::PlayRulesListener& owner_;
    Layout layout_;
    play::PlayRules* rules_ = nullptr;
    bool reverse_ = false;
    std::map<int, RowLayers> rowLayers_;
    std::map<int, eng::Ptr<Block>> shotBlocks_;
};
