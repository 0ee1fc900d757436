#include "app/ui/MusicSelectList.h"

#include <algorithm>
#include <cmath>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/GrowingBarNotice.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr uint8_t kLockedRowOpacity = 100;
constexpr float kMarkerScale = 0.8f;
constexpr int kLockRemindZ = 1000;

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

Ptr<MusicSelectList> MusicSelectList::create(BgMusicList list, ChooseListener listener) {
    return make<MusicSelectList>(std::move(list), std::move(listener));
}

MusicSelectList::MusicSelectList(BgMusicList list, ChooseListener listener)
    : list_(std::move(list)), listener_(std::move(listener)) {
    setContentSize(Director::getInstance().getVisibleSize());
    setName("musicSelectList");
    chosen_ = static_cast<int>(std::clamp<int64_t>(GameData.get(gd::defaultBgMusic), 1, list_.size()));
    initMusicSelectList();
    listenForTouches();
}

Rect MusicSelectList::viewport() const {
    Size screen = getContentSize();
    return Rect(20, 300, screen.width - 40, screen.height - 730);
}

float MusicSelectList::maxScroll() const {
    return std::max(0.0f, list_.size() * kRowPitch - viewport().size.height);
}

// The rows hang from the top of the viewport; scrolling lifts them.
void MusicSelectList::setScroll(float offset) {
    scroll_ = std::clamp(offset, 0.0f, maxScroll());
    float contentHeight = content_->getContentSize().height;
    content_->setPosition(0, viewport().size.height - contentHeight + scroll_);
}

void MusicSelectList::initMusicSelectList() {
    Rect view = viewport();
    auto clip = ClippingRectangleNode::create(Rect(0, 0, view.size.width, view.size.height));
    clip->setPosition(view.origin);
    clip->setName("musicListView");
    addChild(clip);
    clip_ = clip.get();

    auto content = Node::create();
    content->setContentSize({view.size.width, std::max(list_.size() * kRowPitch, view.size.height)});
    clip->addChild(content);
    content_ = content.get();
    for (int i = 1; i <= list_.size(); ++i) content->addChild(itemContent(list_.track(i), i));
    setScroll(0);
    scrollToChosen();
    showWhichSongToPlay(chosen_);
}

Ptr<Node> MusicSelectList::itemContent(const BgMusicList::Track& track, int index) {
    float width = viewport().size.width;
    auto row = Layer::create();
    row->setContentSize({width, kRowHeight});
    row->setCascadeOpacityEnabled(true);
    row->setPosition(0, content_->getContentSize().height - index * kRowPitch);
    row->setName("musicRow" + std::to_string(index));
    if (index > GameData.get(gd::unlockBgMusic)) row->setOpacity(kLockedRowOpacity);

    auto name = Label::createWithSystemFont(track.name, 36);
    name->setTextColor(index == chosen_ ? opaque(kChosenColor) : kWhite);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(width / 2, kRowHeight / 2);
    name->setName("musicName");
    row->addChild(name);
    rows_.push_back(row.get());
    names_.push_back(name.get());
    return row;
}

// The chosen row stands in the middle of the viewport when it is not near the top anyway.
void MusicSelectList::scrollToChosen() {
    float viewHeight = viewport().size.height;
    if (chosen_ * kRowPitch < viewHeight / 2) return;
    float lowerEdgeAbove = (getContentSize().height - 810) / 2;
    setScroll(chosen_ * kRowPitch - viewHeight + lowerEdgeAbove);
}

float MusicSelectList::rowMidY(int index) const { return row(index)->getPositionY() + kRowHeight / 2; }

std::pair<float, float> MusicSelectList::markerPlaces(int index) const {
    Label* name = rowName(index);
    float half = name->getContentSize().width / 2;
    float centre = name->getPositionX();
    float marker = markers_[0]->getContentSize().width * kMarkerScale / 2;
    return {centre - half - kMarkerGap - marker, centre + half + kMarkerGap + marker};
}

void MusicSelectList::showWhichSongToPlay(int index) {
    if (!markers_[0]) {
        for (auto& marker : markers_) {
            auto sprite = Sprite::create("common/ic_tk_music_selected.png");
            sprite->setScale(kMarkerScale);
            sprite->setName("musicSelectedMark");
            content_->addChild(sprite, 1);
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

void MusicSelectList::touchListener(int index) {
    if (index < 1 || index > list_.size() || index == chosen_) return;
    if (index > GameData.get(gd::unlockBgMusic)) {
        showLockRemind(list_.track(index).points);
        return;
    }
    rowName(index)->setTextColor(opaque(kChosenColor));
    rowName(chosen_)->setTextColor(kWhite);
    chosen_ = index;
    showWhichSongToPlay(index);
    GameData.set(gd::defaultBgMusic, index);
    app().saveGameState();
    if (listener_) listener_(index);
}

void MusicSelectList::showLockRemind(int64_t points) {
    addChild(GrowingBarNotice::create(formatText(localizeTable["menu_lock_hint"], {points})), kLockRemindZ);
}

void MusicSelectList::unlockNewBgMusic(int index) {
    if (index < 1 || index > list_.size()) return;
    row(index)->runAction(FadeIn::create(0.3f));
}

// ---- dragging and tapping

void MusicSelectList::listenForTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    Weak<MusicSelectList> self(this);
    listener->onTouchBegan = [self](Touch& touch) {
        Ptr<MusicSelectList> list = self.lock();
        return list && list->touchBegan(touch);
    };
    listener->onTouchMoved = [self](Touch& touch) {
        if (Ptr<MusicSelectList> list = self.lock()) list->touchMoved(touch);
    };
    listener->onTouchEnded = [self](Touch& touch) {
        if (Ptr<MusicSelectList> list = self.lock()) list->touchEnded(touch);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

bool MusicSelectList::touchBegan(Touch& touch) {
    if (!viewport().containsPoint(convertToNodeSpace(touch.getLocation()))) return false;
    touchStartScroll_ = scroll_;
    return true;
}

void MusicSelectList::touchMoved(Touch& touch) {
    setScroll(touchStartScroll_ + (touch.getLocation().y - touch.getStartLocation().y));
}

void MusicSelectList::touchEnded(Touch& touch) {
    Vec2 moved = touch.getLocation() - touch.getStartLocation();
    if (std::hypot(moved.x, moved.y) > kTapSlop) return;
    touchListener(rowAt(convertToNodeSpace(touch.getLocation())));
}

int MusicSelectList::rowAt(Vec2 point) const {
    if (!viewport().containsPoint(point)) return 0;
    Vec2 inContent = content_->convertToNodeSpace(convertToWorldSpace(point));
    for (int i = 1; i <= list_.size(); ++i)
        if (row(i)->getBoundingBox().containsPoint(inContent)) return i;
    return 0;
}
