#pragma once
// The card of the first menu visit of a day: it grants 100 points (200 with chance 1/7) to the
// lifetime total and saves at once (the menu's new day with it), drops in, waits, flies out and
// then hands the amount to its listener and removes itself. It takes no touches.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

class DailyReward : public eng::Layer {
public:
    using Listener = std::function<void(int64_t amount)>;
    static constexpr int kZOrder = 1000;
    static constexpr float kCardWidth = 480;
    static constexpr float kCardHeight = 360;

    // The amount for a draw r from 0 to 6: 200 for 6, 100 otherwise.
    static int64_t amountFor(int64_t draw) { return draw == 6 ? 200 : 100; }

    explicit DailyReward(Listener listener);
    static eng::Ptr<DailyReward> create(Listener listener) { return eng::make<DailyReward>(std::move(listener)); }

    int64_t amount() const { return amount_; }
    eng::Node* card() const { return card_; }
    // The menu board's lock reminder, on this popup.
    void showLockRemind(int level);

private:
    void grant();
    void buildCard();
    void animate();

    Listener listener_;
    int64_t amount_ = 0;
    eng::Node* card_ = nullptr;  // a child of this popup: it lives exactly as long as the popup
};
