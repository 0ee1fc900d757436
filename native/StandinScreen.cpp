/*
 * Builds a page as a dark layer of the visible size with three centred texts and a touch listener,
 * then puts it on the Director's overlay. Callers get only a weak handle, so holding one does not
 * keep a closed page alive, and closing the same page twice does nothing the second time.
 */
#include "native/StandinScreen.h"

#include "engine/loop/Director.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

namespace {

Ptr<Label> text(const std::string& s, float size, float width, Vec2 at) {
    auto label = Label::createWithSystemFont(s, size, Size{width, 0}, TextHAlignment::CENTER, TextVAlignment::TOP);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

Weak<Node> StandinScreen::showPage(const std::string& title, const std::string& body) {
    return show(title, body, "(desktop stand-in: tap to close)", true);
}

Weak<Node> StandinScreen::showVideo(const std::string& body) {
    return show("Rewarded video", body, "(desktop stand-in)", false);
}

void StandinScreen::close(const Weak<Node>& page) {
    if (Ptr<Node> p = page.lock()) p->removeFromParent();
}

Weak<Node> StandinScreen::show(const std::string& title, const std::string& body, const std::string& footer,
                               bool tapCloses) {
    Director& director = Director::getInstance();
    Size screen = director.getVisibleSize();
    auto page = LayerColor::create(Color4B{0, 0, 0, 220}, screen.width, screen.height);
    // Each text is 80 narrower than the screen and centred, which leaves 40 free on either side:
    // 560 wide on a screen of 640.
    page->addChild(text(title, 44, screen.width - 80, {screen.width / 2, screen.height * 0.7f}));
    page->addChild(text(body, 26, screen.width - 80, {screen.width / 2, screen.height * 0.5f}));
    page->addChild(text(footer, 22, screen.width - 80, {screen.width / 2, screen.height * 0.2f}));

    // The tap callback holds the page weakly, since a strong pointer could keep the page alive
    // through its own listener.
    Weak<Node> self(page.get());
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims every touch, which together with swallowing keeps it from the game below. The video
    // page does this too, although a tap does nothing there.
    listener->onTouchBegan = [](Touch&) { return true; };
    if (tapCloses) listener->onTouchEnded = [self](Touch&) { close(self); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, page.get());

    director.getOverlay().addChild(page, kZOrder, kPageName);
    return self;
}
