/*
 * Builds the level button and decides at construction whether it is locked, from the saved
 * levelindex; a later change of that value does not reach an existing cell.
 */
#include "app/views/LevelCell.h"

#include <string>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/ui/Button.h"

using namespace eng;

Ptr<LevelCell> LevelCell::create(Params params) { return make<LevelCell>(std::move(params)); }

LevelCell::LevelCell(Params params) : level_(params.level), listener_(std::move(params.listener)) {
    setName("LevelCell");
    // Lets the dimming set on the cell further down reach the button, which is a child.
    setCascadeOpacityEnabled(true);
    setContentSize(params.size);
    setAnchorPoint({0.5f, 0.5f});

    button_ = Button::create(kImage, kImage, kImage);
    button_->setName("levelButton");
    button_->setScale9Enabled(true);
    button_->setContentSize(params.size);
    button_->setPosition(params.size.width / 2, params.size.height / 2);
    button_->setTitleText(std::to_string(level_));
    button_->setTitleFontSize(36);
    // The cell owns the button and the button its handler, so a strong pointer here would keep the
    // cell alive for good.
    Weak<LevelCell> self(this);
    button_->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        Ptr<LevelCell> cell = self.lock();
        if (!cell) return;
        if (type == Widget::TouchEventType::BEGAN) app().playSound(GAME_SOUNDS.drumSound);
        if (type == Widget::TouchEventType::ENDED && cell->listener_) {
            Listener listener = cell->listener_;
            listener(cell->level_);
        }
    });
    addChild(button_);

    // The saved level itself is open: with levelindex 5, cell 5 can be clicked and cell 6 is
    // locked.
    if (level_ > GameData.get(gd::levelindex)) {
        setOpacity(kLockedOpacity);
        button_->setEnabled(false);
    }
}

bool LevelCell::isLocked() const { return !button_->isEnabled(); }
