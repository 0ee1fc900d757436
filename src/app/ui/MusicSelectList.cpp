/*
 * Builds the rows once in the constructor, then turns taps into a saved choice. GameData supplies
 * two numbers: the saved track, which sets the starting row, and the unlock count, which divides
 * open rows from locked ones. The list view reports a tapped item to touchListener, which either
 * shows the points notice or recolours the names, slides the markers, saves and calls the
 * listener. Rows, names and markers are children reached through raw pointers, so the list view
 * must be built before anything scrolls or marks it.
 */
#include "app/ui/MusicSelectList.h"

#include <algorithm>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/GrowingBarNotice.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ListView.h"

using namespace eng;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
// Out of 255, so a locked row shows at about 39 percent.
constexpr uint8_t kLockedRowOpacity = 100;
constexpr float kMarkerScale = 0.8f;
constexpr int kLockRemindZ = GrowingBarNotice::kZOrder;

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

Ptr<MusicSelectList> MusicSelectList::create(BgMusicList list, ChooseListener listener) {
    return make<MusicSelectList>(std::move(list), std::move(listener));
}

MusicSelectList::MusicSelectList(BgMusicList list, ChooseListener listener)
    : list_(std::move(list)), listener_(std::move(listener)) {
    setContentSize(Director::getInstance().getVisibleSize());
    setName("musicSelectList");
    // A saved number outside the list is pulled to its nearest end: with 24 tracks, 0 becomes 1
    // and 30 becomes 24. It has to be settled before the rows are built, because itemContent
    // colours the chosen name by it.
    chosen_ = static_cast<int>(std::clamp<int64_t>(GameData.get(gd::defaultBgMusic), 1, list_.size()));
    initMusicSelectList();
    holdTouchesOnViewport();
}

// Leaves 300 free below and 430 above. On a 1080 by 1920 screen the rows show from y 300 to y 1490
// and are 1040 wide.
Rect MusicSelectList::viewport() const {
    Size screen = getContentSize();
    return Rect(20, 300, screen.width - 40, screen.height - 730);
}

// The list view's lowest offset shows its top; scrolling lifts the rows from there.
float MusicSelectList::scroll() const { return view_->getContentOffset().y - view_->getMinOffset().y; }

float MusicSelectList::maxScroll() const { return -view_->getMinOffset().y; }

// Out-of-range offsets stop at the nearest end. If the lowest offset is -800, scroll 0 sets y to
// -800 and scroll 800 sets it to 0.
void MusicSelectList::setScroll(float offset) {
    view_->setContentOffset({0, view_->getMinOffset().y + std::clamp(offset, 0.0f, maxScroll())});
}

eng::Node* MusicSelectList::row(int index) const { return view_->getItem(index); }

// No bounce; a fling still glides on, as lists do.
void MusicSelectList::initMusicSelectList() {
    Rect view = viewport();
    auto listView = ListView::create();
    listView->setContentSize(view.size);
    listView->setPosition(view.origin);
    listView->setName("musicListView");
    listView->setBounceEnabled(false);
    listView->setInertiaScrollEnabled(true);
    listView->setDragThreshold(kTapSlop);
    listView->setItemsMargin(kRowPitch - kRowHeight);
    addChild(listView);
    // The scrolling and marker calls below go through this pointer, so it is set before them.
    view_ = listView.get();

    // An empty first item: the margin under it keeps every row a whole pitch below the top, and
    // item i is track i.
    listView->pushBackCustomItem(Node::create());
    for (int i = 1; i <= list_.size(); ++i) listView->pushBackCustomItem(itemContent(list_.track(i), i));
    // The weak reference keeps the callback from holding its own owner alive. Item 0, the empty
    // one, can be reported too; touchListener turns it away.
    listView->addItemTappedListener([self = Weak<MusicSelectList>(this)](ListView*, int index) {
        if (Ptr<MusicSelectList> list = self.lock()) list->touchListener(index);
    });
    setScroll(0);
    scrollToChosen();
    showWhichSongToPlay(chosen_);
}

// Must be called in track order from 1, since each call appends to names_ and rowName finds a
// label by its place there.
Ptr<Node> MusicSelectList::itemContent(const BgMusicList::Track& track, int index) {
    float width = viewport().size.width;
    auto row = Layer::create();
    row->setContentSize({width, kRowHeight});
    // Lets the row's opacity reach its name label, so one value dims or reveals both.
    row->setCascadeOpacityEnabled(true);
    row->setName("musicRow" + std::to_string(index));
    if (index > GameData.get(gd::unlockBgMusic)) row->setOpacity(kLockedRowOpacity);

    auto name = Label::createWithSystemFont(track.name, 36);
    name->setTextColor(index == chosen_ ? opaque(kChosenColor) : kWhite);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(width / 2, kRowHeight / 2);
    name->setName("musicName");
    row->addChild(name);
    names_.push_back(name.get());
    return row;
}

// The chosen row stands in the middle of the viewport when it is not near the top anyway.
void MusicSelectList::scrollToChosen() {
    float viewHeight = viewport().size.height;
    if (chosen_ * kRowPitch < viewHeight / 2) return;
    // This is half of what the viewport has left beside one row, so the chosen row gets equal
    // space above and below. At height 1920 the viewport is 1190 and this is 555; row 10 scrolls
    // to 850 - 1190 + 555 = 215, which puts its middle 595 below the top. Row 7 gives -40, which
    // setScroll raises to 0.
    float lowerEdgeAbove = (getContentSize().height - 810) / 2;
    setScroll(chosen_ * kRowPitch - viewHeight + lowerEdgeAbove);
}

// A row's position is its lower edge. Scrolling moves the content as a whole, so this value stays
// the same.
float MusicSelectList::rowMidY(int index) const { return row(index)->getPositionY() + kRowHeight / 2; }

// Needs the markers to exist, as it measures the first one. The content size ignores scaling,
// hence the factor. For a name 200 wide centred at 500 and an image 50 wide, the half marker is 20
// and the places are 365 and 635.
std::pair<float, float> MusicSelectList::markerPlaces(int index) const {
    Label* name = rowName(index);
    float half = name->getContentSize().width / 2;
    float centre = name->getPositionX();
    float marker = markers_[0]->getContentSize().width * kMarkerScale / 2;
    return {centre - half - kMarkerGap - marker, centre + half + kMarkerGap + marker};
}

// The first call creates the markers; later calls start them from wherever they are, even halfway
// through a slide. Both share one height, so the first marker's y serves for the two.
void MusicSelectList::showWhichSongToPlay(int index) {
    if (!markers_[0]) {
        for (auto& marker : markers_) {
            auto sprite = Sprite::create("common/ic_tk_music_selected.png");
            sprite->setScale(kMarkerScale);
            sprite->setName("musicSelectedMark");
            view_->addItem(sprite, 1);
            marker = sprite.get();
        }
        // They start over the name, each at the far side of it, and cross on their way out.
        Label* name = rowName(index);
        float half = name->getContentSize().width / 2;
        slideMarkers(name->getPositionX() + half, name->getPositionX() - half, rowMidY(index), index);
        return;
    }
    slideMarkers(markers_[0]->getPositionX(), markers_[1]->getPositionX(), markers_[0]->getPositionY(), index);
}

void MusicSelectList::slideMarkers(float fromLeftX, float fromRightX, float fromY, int index) {
    auto [leftX, rightX] = markerPlaces(index);
    float y = rowMidY(index);
    const float from[2] = {fromLeftX, fromRightX};
    const float to[2] = {leftX, rightX};
    for (int side = 0; side < 2; ++side) {
        Sprite* marker = markers_[side];
        // Ends an unfinished slide as well as the endless pulse, which would otherwise run on
        // beside the new actions. The pulse may have stopped at any size, so the scale is set
        // again.
        marker->stopAllActions();
        marker->setScale(kMarkerScale);
        marker->setPosition(from[side], fromY);
        marker->runAction(Sequence::create(
            EaseExponentialOut::create(MoveTo::create(kMarkerSlide, {to[side], y})),
            CallFunc::create([m = Weak<Sprite>(marker)] {
                if (Ptr<Sprite> sprite = m.lock())
                    sprite->runAction(RepeatForever::create(
                        Sequence::create(ScaleTo::create(0.3f, 0.7f), ScaleTo::create(0.3f, 0.8f))));
            })));
    }
}

// Tapping the chosen row again does nothing, so the listener hears only real changes.
void MusicSelectList::touchListener(int index) {
    if (index < 1 || index > list_.size() || index == chosen_) return;
    // Tracks up to the unlock count are open: with a count of 5, row 6 is the first locked one. A
    // locked tap leaves the choice and the saved state alone.
    if (index > GameData.get(gd::unlockBgMusic)) {
        showLockRemind(list_.track(index).points);
        return;
    }
    rowName(index)->setTextColor(opaque(kChosenColor));
    // Needs the old chosen_, so it comes before the assignment.
    rowName(chosen_)->setTextColor(kWhite);
    chosen_ = index;
    showWhichSongToPlay(index);
    GameData.set(gd::defaultBgMusic, index);
    app().saveGameState();
    if (listener_) listener_(index);
}

void MusicSelectList::showLockRemind(int64_t points) {
    // Added to this node and not to the list view, so the notice does not scroll with the rows.
    addChild(GrowingBarNotice::create(formatText(localizeTable["menu_lock_hint"], {points})), kLockRemindZ);
}

// Changes only the look. Whether a tap is accepted still depends on the unlock count in GameData,
// which has to be raised separately.
void MusicSelectList::unlockNewBgMusic(int index) {
    if (index < 1 || index > list_.size()) return;
    row(index)->runAction(FadeIn::create(0.3f));
}

// The list view lets the touches it hears go on to what lies below; the list takes them.
void MusicSelectList::holdTouchesOnViewport() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [self = Weak<MusicSelectList>(this)](Touch& touch) {
        Ptr<MusicSelectList> list = self.lock();
        // Only a touch that begins inside the viewport is claimed and so swallowed; others pass
        // on. The touch is converted because the viewport is given in this node's space.
        return list && list->viewport().containsPoint(list->convertToNodeSpace(touch.getLocation()));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}
