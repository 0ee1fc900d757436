#pragma once
// The continue prompt: a dark strip that tells how many lives are left and asks whether to spend
// one. YES spends a life and NO ends the game; either slides the strip away and then answers the
// listener once. In its rate form (type 0) YES opens the review page, grants one life and turns
// the prompt into the continue form.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class LayerColor;
}  // namespace eng

class PlayAgainAlert : public eng::Layer {
public:
    static constexpr int kNoTag = 301;
    static constexpr int kYesTag = 302;
    static constexpr float kStripHeight = 300;
    // isUseLife: YES spent a life; isEvaluate: the rate form's YES was pressed.
    using Listener = std::function<void(bool isUseLife, bool isEvaluate)>;

    static eng::Ptr<PlayAgainAlert> create(Listener listener, int type);
    PlayAgainAlert(Listener listener, int type);

    void showPlayAgainAlert();
    void hidePlayAgainAlert(eng::Node* levelbg, bool isUseLife);
    // The answers of the two buttons.
    void pressNo();
    void pressYes();

    int type() const { return type_; }
    bool isEvaluate() const { return isEvaluate_; }
    eng::LayerColor* strip() const { return strip_.get(); }

private:
    void addButton(int tag, const char* text, eng::Color3B color, float centreX);
    std::string infoText() const;

    Listener btnSelectedCallBack;
    int type_;
    bool isEvaluate_ = false;
    bool answered_ = false;
    eng::Ptr<eng::LayerColor> strip_;
    eng::Ptr<eng::LayerColor> processLine;
    eng::Ptr<eng::Label> title_;
    eng::Ptr<eng::Label> info_;
};
