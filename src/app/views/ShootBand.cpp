/*
 * Builds the column buttons, dividers and death line on a field and later animates them in.
 * build() leaves the dividers and the death line scaled to nothing, so they show only once
 * runIntro() has been given them from the returned Parts. The buttons hang on the band layer, the
 * dividers and the line on the field itself.
 */
#include "app/views/ShootBand.h"

#include "app/ui/DeathLine.h"
#include "app/views/PlayViewNode.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
constexpr int kBandZ = 10;
constexpr float kDividerFoot = 213;
}  // namespace

ShootBand::Parts ShootBand::build(Layer& field, Size screen, const std::function<void(int)>& press) {
    Parts parts;
    parts.bottomLayer = Layer::create();
    parts.bottomLayer->setName("bottomLayer");
    parts.bottomLayer->setContentSize({screen.width, kHeight});
    field.addChild(parts.bottomLayer, kBandZ);

    const float columnWidth = screen.width / 4;
    const auto& images = PlayViewNode::PUSH_SHOOT_BUTTON_IMAGES;
    for (int i = 0; i < 4; ++i) {
        auto button = Button::create(images.normal, images.pressed, images.disabled);
        button->setScale9Enabled(true);
        // On a 640 wide screen the columns start at 0, 160, 320 and 480 and each button is 158
        // wide. The buttons are taller than the layer that holds them.
        button->setContentSize({columnWidth - 2, screen.height});
        button->setAnchorPoint({0, 0});
        button->setPosition(i * columnWidth, 0);
        button->setName("shootButton" + std::to_string(i + 1));
        // Tags and press() count from 0, the names from 1.
        button->setTag(i);
        // A column fires on the press, not on the release.
        button->addTouchEventListener([press, i](Widget*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) press(i);
        });
        parts.bottomLayer->addChild(button);

        auto divider = Scale9Sprite::create("common/shoot_divider.png");
        divider->setName("shootDivider");
        divider->setContentSize({4, screen.height - kDividerFoot});
        divider->setAnchorPoint({0, 0});
        // Four points wide and moved left by two, so the divider is centred on its column's left
        // edge.
        divider->setPosition(i * columnWidth - 2, 0);
        divider->setScale(0);
        field.addChild(divider);
        parts.dividers[static_cast<size_t>(i)] = divider;
    }

    parts.deathLine = DeathLine::create();
    parts.deathLine->setAnchorPoint({0.5f, 0});
    parts.deathLine->setPosition(screen.width / 2, kHeight);
    parts.deathLine->setScale(0, 1);
    field.addChild(parts.deathLine);
    return parts;
}

// The dividers start 0.05 s apart and end between 0.85 and 1.0 s, but done runs when the death
// line ends at 0.8 s, while they are still growing.
void ShootBand::runIntro(const std::array<Ptr<Node>, 4>& dividers, DeathLine& deathLine, std::function<void()> done) {
    for (size_t i = 0; i < dividers.size(); ++i)
        dividers[i]->runAction(Sequence::create(DelayTime::create(0.05f * static_cast<float>(i + 1)),
                                                EaseExponentialOut::create(ScaleTo::create(0.8f, 1))));
    deathLine.runAction(
        Sequence::create(EaseExponentialOut::create(ScaleTo::create(0.8f, 1, 1)), CallFunc::create(std::move(done))));
}
