#pragma once
// One numbered cell of the level grid: a push button labelled with its level. A press plays the
// drum, a click hands the level to the listener; a locked cell is dimmed and its button disabled,
// so it gives neither.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/base/Node.h"

namespace eng {
class Button;
}

class LevelCell : public eng::Node {
public:
    using Listener = std::function<void(int level)>;
    static constexpr const char* kImage = "common/mode_btn_pressed1.png";
    static constexpr unsigned char kLockedOpacity = 100;

    struct Params {
        eng::Size size;
        int level = 1;
        Listener listener;
    };

    static eng::Ptr<LevelCell> create(Params params);
    explicit LevelCell(Params params);

    int level() const { return level_; }
    bool isLocked() const;
    eng::Button* button() const { return button_.get(); }

private:
    int level_;
    Listener listener_;
    eng::Ptr<eng::Button> button_;
};
