#pragma once
// The lock reminder: a black growing-bar notice with the text "reach N points", stepping at most
// once per displayed frame.
#include <cstdint>

#include "app/ui/GrowingBarNotice.h"
#include "engine/core/Ref.h"

class LockRemind : public GrowingBarNotice {
public:
    static constexpr eng::Color4B kBarColor{0, 0, 0, 200};

    // The total score that opens a ladder level (1 to 6); 0 for any other level.
    static int64_t thresholdFor(int level);

    explicit LockRemind(int level);
    static eng::Ptr<LockRemind> create(int level) { return eng::make<LockRemind>(level); }
};
