#pragma once
// The rating card: a dark cover holding a card that drops in from above the screen, with a rate
// button and a later button. Either answer swings the card back out and removes the whole
// window; the rate button opens the store's review page and marks the game as rated.
#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

namespace eng {
class Widget;
}

class AppraiseWindow : public eng::LayerColor {
public:
    static constexpr int kRateTag = 301;
    static constexpr int kLaterTag = 303;
    static constexpr int kZOrder = 2001;  // above the result view
    static constexpr float kCardWidth = 480;
    static constexpr float kCardHeight = 450;

    // The score and the new-record flag are not used (the application passes 0 and 0).
    static eng::Ptr<AppraiseWindow> create(double score, bool isNewRecord);
    AppraiseWindow();

    eng::Node* card() const { return card_; }
    // A button's answer: its tag minus 300 (1 rate, 3 later). Only the first answer counts.
    void answer(int index);

private:
    void buildCard();
    void addButton(int tag, const char* name, const char* textKey, eng::Color3B color, float topBelowEdge);
    void swallowTouches();
    void enter();
    void leave();

    eng::Node* card_ = nullptr;  // a child of this window: it lives exactly as long as the window
    bool answered_ = false;
};
