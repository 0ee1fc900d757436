/*
 * Draws one list of seats as table rows and turns a tap on a row into a listener call. The
 * constructor gives the table callbacks that read the seat list; the table asks buildRow for a row
 * when it needs one, and the add methods fill it. The tap area carries the row number, which
 * seatTapped turns back into a list index. While currentPage_ is false, new rows leave their
 * avatars unloaded; refreshCellHeader loads those already built and then sets it. The callbacks
 * hold the page weakly, as the table and its buttons belong to the page.
 */
#include "app/ui/RankSingleView.h"

#include "app/Globals.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/BlankSpaceButton.h"
#include "app/ui/WebSprite.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

// The gap left and right of a row's panel: on a screen 640 wide the panel is 600 wide and spans x
// 20 to 620.
constexpr float kPanelInset = 20;
// Ten less than kRowHeight, so neighbouring panels stay 10 apart. Place mark, name and tries
// centre on half of it, y 40.
constexpr float kPanelHeight = 80;
constexpr Size kAvatarSize{56, 56};
constexpr Color3B kGreen{151, 195, 37};
constexpr int kTopPlaces = 3;

float screenWidth() { return Director::getInstance().getVisibleSize().width; }

}  // namespace

Ptr<RankSingleView> RankSingleView::create(Listener listener, std::vector<ChallengeSeat> list,
                                           const std::string& userId) {
    return make<RankSingleView>(std::move(listener), std::move(list), userId);
}

RankSingleView::RankSingleView(Listener listener, std::vector<ChallengeSeat> list, const std::string& userId)
    : chanllengeList_(std::move(list)), listener_(std::move(listener)), ktUserId_(userId) {
    setName("RankSingleView");
    Size screen = Director::getInstance().getVisibleSize();
    setContentSize(screen);
    // On a screen 1136 high the table is 896 high and spans y 30 to 926, which leaves 210 above
    // it.
    auto table = TableView::create({screen.width, screen.height - kTableHeightBelowScreen});
    table->setPosition(0, kTableBottom);
    table->setBounceEnabled(false);
    table->setName("rankList");
    Weak<RankSingleView> self(this);
    table->setDataSource({
        [self](TableView*) -> size_t {
            // If the page is already gone the table sees an empty list; the row callback below
            // then hands out a blank cell.
            Ptr<RankSingleView> page = self.lock();
            return page ? page->chanllengeList_.size() : 0;
        },
        [](TableView*, size_t) { return Size{screenWidth(), kRowHeight}; },
        [self](TableView*, size_t index) -> Ptr<TableViewCell> {
            Ptr<RankSingleView> page = self.lock();
            return page ? page->buildRow(index) : TableViewCell::create();
        },
    });
    // Set before reloadData, because buildRow takes used cells from rankList_.
    rankList_ = table.get();
    addChild(table);
    table->reloadData();
    table->jumpToTop();
    currentPage_ = false;
}

// Builds the row for a list index counted from 0; places and tags count from 1, so index 0 is
// place 1. An index past the list makes at() throw.
Ptr<TableViewCell> RankSingleView::buildRow(size_t index) {
    Ptr<TableViewCell> row = rankList_->dequeueCell();
    if (!row) row = TableViewCell::create();
    row->removeAllChildren();  // a row coming back into view is built afresh
    row->setName("seatRow");
    const ChallengeSeat& seat = chanllengeList_.at(index);
    const int number = int(index) + 1;
    addRowPanel(*row, number);
    addPlaceMark(*row, number);
    // The avatar comes before the name, since its right edge decides where the name starts.
    float avatarRight = addAvatar(*row, seat);
    addName(*row, seat, avatarRight + 10);
    if (isOwnSeat(seat)) addOwnSeatGlow(*row);
    addTapArea(*row, number);
    addTries(*row, seat);
    return row;
}

// Places 1 to 3 get a blue to gold gradient, later ones a faint black to white one. Both are
// translucent, which lets the own-seat glow beneath show through.
void RankSingleView::addRowPanel(Node& row, int number) const {
    const bool top = number <= kTopPlaces;
    Color4B left = top ? Color4B{55, 200, 226, 100} : Color4B{0, 0, 0, 50};
    Color4B right = top ? Color4B{255, 213, 69, 100} : Color4B{255, 255, 255, 50};
    auto panel = LayerGradient::create(left, right, {1, 0});
    panel->setContentSize({screenWidth() - 2 * kPanelInset, kPanelHeight});
    panel->setPosition(kPanelInset, 0);
    panel->setName("rowPanel");
    row.addChild(panel, 0);
}

// Place 2 shows the picture rank_2.png, place 4 the text "4. ".
void RankSingleView::addPlaceMark(Node& row, int number) const {
    Ptr<Node> mark;
    if (number <= kTopPlaces) {
        auto image = Sprite::create(formatText("common/rank_%d.png", {number}));
        image->setScale(0.85f);
        image->setPosition(kPanelInset + 30, kPanelHeight / 2);
        mark = image;
    } else {
        auto label = Label::createWithSystemFont(std::to_string(number) + ". ", 36);
        label->setPosition(kPanelInset + 40, kPanelHeight / 2);
        mark = label;
    }
    mark->setName("placeMark");
    row.addChild(mark, 2);
}

// Returns the avatar's right edge in row coordinates: a head 56 wide gives 20 + 60 + 56 = 136, and
// the name then starts at 146.
float RankSingleView::addAvatar(Node& row, const ChallengeSeat& seat) const {
    auto avatar = WebSprite::create(seat.text("headerUrl"), "", kAvatarSize);
    avatar->setPosition(kPanelInset + 60, 10);
    avatar->setTag(kAvatarTag);
    // Rows built before the page was shown wait for refreshCellHeader; later ones load here.
    if (currentPage_) avatar->refreshHead();
    row.addChild(avatar, 2);
    return kPanelInset + 60 + avatar->getHeadSize().width;
}

void RankSingleView::addName(Node& row, const ChallengeSeat& seat, float leftX) const {
    auto name = Label::createWithSystemFont(shownName(seat), 32);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(leftX, kPanelHeight / 2);
    name->setName("seatName");
    row.addChild(name, 2);
}

void RankSingleView::addOwnSeatGlow(Node& row) const {
    auto glow = LayerGradient::create(Color4B{255, 0, 0, 150}, Color4B{255, 255, 255, 50}, {1, 0});
    glow->setContentSize({screenWidth() - 2 * kPanelInset, kPanelHeight});
    glow->setPosition(kPanelInset, 0);
    glow->setName("ownSeatGlow");
    // One pulse takes a second: half a second up to full opacity, half a second down to 100.
    glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 255), FadeTo::create(0.5f, 100))));
    // Order -1 puts the glow under the row panel, which sits at 0, so the texts and the avatar
    // stay readable.
    row.addChild(glow, -1);
}

void RankSingleView::addTapArea(Node& row, int number) {
    Weak<RankSingleView> self(this);
    auto area = BlankSpaceButton::create({screenWidth() - 2 * kPanelInset, kRowHeight, [self](BlankSpaceButton& tapped) {
                                              Ptr<RankSingleView> page = self.lock();
                                              if (page && tapped.getParent() && page->rowInView(*tapped.getParent()))
                                                  page->seatTapped(tapped.getTag());
                                          }});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(screenWidth() / 2, kRowHeight / 2);
    // The tag is the row number that the tap callback passes to seatTapped; it must keep counting
    // from 1.
    area->setTag(number);
    area->setName("BlankSpaceButton");
    row.addChild(area, 3);
}

void RankSingleView::addTries(Node& row, const ChallengeSeat& seat) const {
    auto tries = Label::createWithSystemFont(shownTries(seat), 32);
    tries->setTextColor(Color4B{kGreen.r, kGreen.g, kGreen.b, 255});
    tries->setAnchorPoint({1, 0.5f});
    // The panel ends at the screen width less 20, so the tries end 20 inside its right edge.
    const float right = screenWidth() - 2 * kPanelInset;
    tries->setPosition(right, kPanelHeight / 2);
    tries->setName("tries");
    row.addChild(tries, 2);

    auto hot = Sprite::create("common/ic_rank_hot.png");
    hot->setScale(0.5f);
    hot->setAnchorPoint({1, 0.5f});
    // Placed from the measured width of the tries text, so a longer number pushes the icon further
    // left.
    hot->setPosition(right - tries->getContentSize().width - 10, kPanelHeight / 2);
    hot->setName("hotIcon");
    row.addChild(hot, 2);
}

// The table keeps a row beyond each edge; a row whose middle is out of sight takes no tap.
bool RankSingleView::rowInView(const Node& row) const {
    // Going through world space takes the scroll offset into account. In a table 896 high a row
    // middle at 0 or 896 still counts, one at -5 or 900 does not.
    Vec2 middle = rankList_->convertToNodeSpace(row.convertToWorldSpace({0, kRowHeight / 2}));
    return middle.y >= 0 && middle.y <= rankList_->getContentSize().height;
}

void RankSingleView::seatTapped(int row) {
    // The test for less than 1 comes first, so a negative row is not cast to a huge size_t.
    if (row < 1 || size_t(row) > chanllengeList_.size()) return;
    ChallengeSeat& seat = chanllengeList_[size_t(row) - 1];
    // Written into the page's own list entry, and the listener gets a reference to that same
    // entry: row 3 marks the seat at index 2 with 3.
    seat.set("rankIndex", row);
    Ptr<RankSingleView> keep(this);  // the listener may take the board away
    if (listener_) listener_(seat);
}

// Takes the avatar by its tag and casts it unchecked, so kAvatarTag must stay on the WebSprite
// that addAvatar adds.
void RankSingleView::refreshCellHeader() {
    for (TableViewCell* row : rankList_->getBuiltCells())
        if (auto* avatar = static_cast<WebSprite*>(row->getChildByTag(kAvatarTag))) avatar->refreshHead();
    // From here on addAvatar loads at once, which covers rows that scroll into view later.
    currentPage_ = true;
}

std::string RankSingleView::shownName(const ChallengeSeat& seat) {
    std::string name = seat.text("nickName");
    return name.empty() ? localizeTable["seat_no_name"] : name;
}

// A seat without a shown value for its tries counts as "0", so the label beside the hot icon is
// not blank.
std::string RankSingleView::shownTries(const ChallengeSeat& seat) {
    std::string tries = seat.shownValue("tryTotal");
    return tries.empty() ? "0" : tries;
}
