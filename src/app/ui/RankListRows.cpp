// The in-app leaderboard's filling from a good reply: the rows, the own place and the name box.
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/RankList.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

using namespace eng;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr float kMedalScale = 1.2f;

Size screen() { return Director::getInstance().getVisibleSize(); }

// The medal of places 1 to 3, or the place as a number; at its left in a box of height h.
Ptr<Node> placeNode(int64_t place, std::string placeLabel, float h) {
    if (auto medal = RankReply::medalImage(place)) {
        auto sprite = Sprite::create(*medal);
        sprite->setScale(kMedalScale);
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setPosition(20, h / 2);
        return sprite;
    }
    auto label = Label::createWithSystemFont(placeLabel, 52);
    label->setTextColor(kWhite);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(30, h / 2);
    return label;
}

Ptr<Label> rowLabel(const std::string& text, float size, float x, float anchorX, float y) {
    auto label = Label::createWithSystemFont(text, size);
    label->setTextColor(kWhite);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(x, y);
    return label;
}

}  // namespace

// Order matters here: createListView leaves an existing and empty list, the rows go in, and one
// doLayout then places them all. Places come from the position in the reply, so row index 0 is
// shown as place 1. A reply without a personal part leaves the own box as it was.
void RankList::fill(const RankReply& reply) {
    createListView();
    for (size_t i = 0; i < reply.rows.size(); ++i) listView_->pushBackCustomItem(itemContent(int(i) + 1, reply.rows[i]));
    listView_->doLayout();
    titleStrip_->setVisible(true);
    if (reply.personal) setSelfRankInfo(getGameIDByTag(rankTag), *reply.personal);
}

void RankList::createListView() {
    // A second fill reuses the list already in the tree and only empties it, so rows from an
    // earlier reply never mix with the new ones.
    if (listView_) {
        listView_->removeAllItems();
        return;
    }
    Size s = screen();
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize({s.width - 40, s.height - 400});
    list->setPosition(20, 100);
    // The margin is what remains of the pitch after the row's height, so the tops of neighbouring
    // rows lie exactly kRowPitch apart.
    list->setItemsMargin(kRowPitch - kRowHeight);
    list->setScrollBarImage("common/scroll_bar_bg_green.png");
    list->setName("rankListView");
    listView_ = list.get();
    addChild(list);
}

Ptr<Node> RankList::itemContent(int place, const RankReply::Row& row) const {
    // This must stay the list's own width from createListView, because the score is right-aligned
    // at w - 20 and would otherwise miss the list's edge.
    const float w = screen().width - 40;
    auto item = LayerColor::create(Color4B{255, 255, 255, 50}, w, kRowHeight);
    item->setName("rankRow" + std::to_string(place));
    auto mark = placeNode(place, std::to_string(place) + ".", kRowHeight);
    mark->setName("place");
    item->addChild(mark);
    auto name = rowLabel(row.nickname, 32, 105, 0, kRowHeight / 2);
    name->setName("nickname");
    item->addChild(name);
    auto score = rowLabel(row.score, 40, w - 20, 1, kRowHeight / 2);
    score->setName("score");
    item->addChild(score);
    return item;
}

void RankList::setSelfRankInfo(const std::string& boardId, const RankReply::Personal& personal) {
    selfBox_->setVisible(true);
    placeMark(personal.place);
    if (!nameBox_) makeNameBox(boardId, personal.score);
    // A nickname sent by the server replaces the locally kept one and is saved at once, so
    // onNameReturn later falls back to this name. Without one, neither the box nor the saved name
    // is touched.
    if (personal.nickname) {
        nameBox_->setText(*personal.nickname);
        GameData.set(gd::nick, *personal.nickname);
        app().saveGameState();
    }
    scoreLabel_->setString(personal.score ? numberText(*personal.score) : "");
}

void RankList::placeMark(int64_t place) {
    // The old mark is removed rather than updated, because the new place may need another kind of
    // node: going from 4 to 3 turns a label into a medal sprite.
    if (placeMark_) placeMark_->removeFromParent();
    auto mark = placeNode(place, RankReply::placeText(place), selfBox_->getContentSize().height);
    mark->setName("selfPlace");
    placeMark_ = mark.get();
    selfBox_->addChild(mark);
}

void RankList::makeNameBox(const std::string& boardId, std::optional<double> score) {
    nameBoard_ = boardId;
    nameScore_ = score;
    auto box = TextField::create({400, 60}, "common/transport.png");
    box->setFontSize(44);
    box->setMaxLength(RankReply::kMaxNameLength);
    box->setReturnType(TextField::ReturnType::SEND);
    // 105 is the x where itemContent starts the nicknames, and 200 is half of the box's width of
    // 400.
    box->setPosition(105 + 200, selfBox_->getContentSize().height / 2 + 20);
    box->setName("nameBox");
    // The box hangs below this list in the node tree, so a strong pointer in its listener would
    // form a cycle and keep the list alive.
    Weak<RankList> self(this);
    box->addEventListener([self](TextField*, TextField::EventType type) {
        if (type != TextField::EventType::RETURN) return;
        if (Ptr<RankList> list = self.lock()) list->onNameReturn();
    });
    nameBox_ = box.get();
    selfBox_->addChild(box);
}

// Takes the typed text through saneName, which yields either a usable name or nothing. A usable
// name is stored and saved before the score is submitted, so it is kept even when there is no
// score to send.
void RankList::onNameReturn() {
    auto name = RankReply::saneName(nameBox_->getText());
    if (!name) {
        // Not a name worth keeping: the box shows the kept one again.
        nameBox_->setText(GameData.get(gd::nick));
        return;
    }
    GameData.set(gd::nick, *name);
    app().saveGameState();
    // Without a record from the server there is nothing to submit under the new name.
    if (nameScore_) app().updateScore(nameBoard_, *name, *nameScore_, true);
}
