#pragma once
// A full-screen choice between the rhythm game (1) and the piano game (2): two diagonal panels
// slide in, each with its description and a large button; a tap slides both out and then hands
// the choice to the listener. The owner removes the chooser.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
}

class RhythmModeSelect : public eng::Layer {
public:
    static constexpr int kUpTag = 401;
    static constexpr int kDownTag = 402;

    static eng::Ptr<RhythmModeSelect> create(std::function<void(int selectType)> listener);
    explicit RhythmModeSelect(std::function<void(int selectType)> listener);

    void onButtonClick(eng::Button& button);

private:
    void buildPanel(eng::Layer& panel, bool rhythm);
    void initLayer();
    void closeRhythmModeSelect(int selectType);

    std::function<void(int)> listenerFun_;
    eng::Ptr<eng::Layer> upLayer_;
    eng::Ptr<eng::Layer> downLayer_;
    eng::Ptr<eng::Button> upBtn_;
    eng::Ptr<eng::Button> downBtn_;
};
