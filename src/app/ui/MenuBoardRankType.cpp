// The menu board's leaderboard category panel: four boards to pick from on a dark body over a
// dimmed menu. A pick closes the panel and then sends "ENTER_RANK_VIEW" with the board's index.
#include <string>

#include "Config.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ui/MenuBoard.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr float kBodyHeight = 550;
// Measured from the bottom of the body, 94 apart, for categories 1 to 4 from top to bottom.
constexpr float kRowHeights[] = {375, 281, 187, 93};
constexpr Color3B kLabelColor{255, 255, 235};
constexpr Color3B kLabelPressed{251, 71, 22};

struct RankKind {
    const char* icon;
    float labelOffset;
    float labelWidth;
    // A pointer, so the table takes only the address when it is built and the text is read at the
    // tap. The order in which the globals are initialised then does not matter.
    const std::string* event;
};
// The order carries meaning: category index n uses entry n - 1, kindLabel() numbers its texts the
// same way, and the index goes out with "ENTER_RANK_VIEW". A moved entry must be moved in all of
// them.
const RankKind kKinds[] = {
    {"common/rank_survival.png", 80, 240, &EVENT_NAME.mode_hint_03_01},
    {"common/rank_endless.png", 80, 240, &EVENT_NAME.mode_hint_03_02},
    {"common/rank_combo.png", 80, 240, &EVENT_NAME.mode_hint_03_03},
    {"common/rank_total.png", 100, 280, &EVENT_NAME.mode_hint_03_04},
};

Size screen() { return Director::getInstance().getVisibleSize(); }

// Takes the index from 1; 4 is handled by the default case.
std::string kindLabel(int index) {
    switch (index) {
        case 1: return localizeTable["rank_survival"];
        case 2: {
            const bool chinese = app().device().getLanguage() == "cn";
            // The name is put together from two texts, with a space between them except in
            // Chinese.
            return localizeTable["rank_endless"] + (chinese ? "" : " ") + localizeTable["level_master"];
        }
        case 3: return localizeTable["rank_combo"];
        default: return localizeTable["rank_total_score"];
    }
}

}  // namespace

void MenuBoard::showRankType2() {
    // Stays set until the closing has finished, so a second call while the panel is open or still
    // fading does nothing.
    if (selectRankType) return;
    selectRankType = true;
    rankTypeClosing = false;
    Size s = screen();
    auto dim = LayerColor::create(Color4B{1, 1, 1, 100}, s.width, s.height);
    dim->setName("rankTypeLayer");
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    Weak<MenuBoard> self(this);
    // Claims every touch that reaches it, which keeps the menu underneath from reacting. The
    // position is not tested, so a touch on the body that no button takes also closes the panel.
    listener->onTouchBegan = [self](Touch&) {
        if (Ptr<MenuBoard> board = self.lock()) board->hideRankType2(false);
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, dim.get());
    rankTypeLayer = dim.get();
    addChild(dim, 0);

    auto body = LayerColor::create(Color4B{1, 1, 1, 255}, s.width, kBodyHeight);
    // Centred in height: on a screen 1136 high the body runs from 293 to 843.
    body->setPosition(0, s.height / 2 - kBodyHeight / 2);
    body->setName("rankTypeBody");
    // Must be set before the rows are added, since addRankTypeRow() attaches them to rightLayer.
    rightLayer = body.get();
    dim->addChild(body);

    auto heading = Label::createWithSystemFont(localizeTable["menu_btn_rank"], 40);
    heading->setTextColor(Color4B{kLabelColor.r, kLabelColor.g, kLabelColor.b, 255});
    heading->setAnchorPoint({0.5f, 1});
    heading->setPosition(s.width / 2, kBodyHeight - 40);
    heading->setName("rankTypeHeading");
    body->addChild(heading);

    // English moves the icons and labels 40 to the left; the buttons themselves stay centred.
    const float shift = app().device().getLanguage() == "en" ? -40 : 0;
    for (int i = 1; i <= 4; ++i) addRankTypeRow(i, kRowHeights[i - 1], shift);

    auto close = Button::create(PUSH_PANEL_CLOSE_BUTTON_IMAGES.normal, PUSH_PANEL_CLOSE_BUTTON_IMAGES.pressed,
                                PUSH_PANEL_CLOSE_BUTTON_IMAGES.disabled);
    close->setScale(1.2f);
    close->setAnchorPoint({0.5f, 1});
    // Anchored by its top edge at the body's bottom, so the button hangs just below the panel.
    close->setPosition(s.width / 2, 0);
    close->setName("rankTypeClose");
    close->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        Ptr<MenuBoard> board = self.lock();
        if (!board) return;
        app().playSound(GAME_SOUNDS.beep29Sound);
        board->hideRankType2(false);
    });
    body->addChild(close);
    body->runAction(EaseExponentialIn::create(FadeIn::create(1.0f)));
}

void MenuBoard::addRankTypeRow(int index, float y, float shift) {
    const RankKind& kind = kKinds[index - 1];
    // The screen's centre serves as the body's centre too, because the body is as wide as the
    // screen and starts at x 0.
    const float cx = screen().width / 2;
    auto icon = Sprite::create(kind.icon);
    icon->setPosition(cx - 80 + shift, y);
    icon->setName("rankTypeIcon" + std::to_string(index));
    rightLayer->addChild(icon, 1);

    auto button = Button::create(PUSH_RANK_SELECT_BUTTON_IMAGES.normal, PUSH_RANK_SELECT_BUTTON_IMAGES.pressed,
                                 PUSH_RANK_SELECT_BUTTON_IMAGES.disabled);
    button->setScale9Enabled(true);
    button->setContentSize({400, 70});
    button->setPosition(cx, y);
    button->setName("rankTypeButton" + std::to_string(index));
    button->setTitleText(kindLabel(index));
    button->setTitleFontSize(32);
    button->setTitleColor(kLabelColor);
    button->setTitleColor(kLabelPressed, Button::State::PRESSED);
    Label* label = button->getTitleLabel();
    label->setDimensions(kind.labelWidth, 70);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    // Inside the button, whose middle is at 200. The offsets and widths make the texts line up:
    // 280 with a width of 240 and 300 with a width of 280 both start at 160. That is 40 to the
    // right of the icon's centre, and the shift moves both alike.
    label->setPosition(200 + kind.labelOffset + shift, 35);
    Weak<MenuBoard> self(this);
    // The index is captured by value, so each button keeps its own. The choice is passed on to
    // hideRankType2(), which announces it after the fade.
    button->addTouchEventListener([self, index](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        Ptr<MenuBoard> board = self.lock();
        if (!board) return;
        app().eventClickUpdate(*kKinds[index - 1].event);
        app().playSound(GAME_SOUNDS.drumSound);
        board->hideRankType2(true, index);
    });
    rightLayer->addChild(button);
}

// Closes the panel, with isPressed telling a pick from a plain dismissal. The closing flag makes
// further calls during the 0.1 second fade return at once, so the first one decides: a pick cannot
// be replaced by a second tap, nor can a dismissal turn into a pick.
void MenuBoard::hideRankType2(bool isPressed, int index) {
    if (!rankTypeLayer || rankTypeClosing) return;
    rankTypeClosing = true;
    Weak<MenuBoard> self(this);
    // The board runs the end of the close: the body goes away with the root.
    rightLayer->runAction(FadeOut::create(0.1f));
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([self, isPressed, index] {
                                               Ptr<MenuBoard> board = self.lock();
                                               if (!board) return;
                                               // The flags and pointers are cleared before the
                                               // layer is removed and the event is sent, so a
                                               // listener that opens the panel again finds it fully
                                               // closed. The root is copied first because its field
                                               // is among those cleared.
                                               board->selectRankType = false;
                                               board->rankTypeClosing = false;
                                               LayerColor* root = board->rankTypeLayer;
                                               board->rankTypeLayer = nullptr;
                                               board->rightLayer = nullptr;
                                               if (root) root->removeFromParent();
                                               // A dismissal sends nothing, and its index is not
                                               // used.
                                               if (isPressed) board->dispatchEvent("ENTER_RANK_VIEW", {{"index", index}});
                                           })));
}
