/*
 * Sells lives and energy for stars or for a watched video, and flies the bought units to the
 * opener's counter. Each tap goes through productTouched, which either buys at once through
 * consume or starts a video whose end reaches consume by way of videoEnded. consume changes the
 * game data, saves it and starts the icons; refreshProductState then closes the cells that the
 * remaining stars cannot pay for. Cells are numbered from 1, and price 0 marks a video cell.
 * closing_ stops purchases as soon as the closing animation begins.
 */
#include "app/ui/ShopLayer.h"

#include <string>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/RewardedVideo.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/BlankSpaceButton.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GlobalFunctions.h"

using namespace eng;

// Weak, so it does not keep a closed shop alive. The global video callback finds its shop through
// it, and close clears it.
eng::Weak<ShopLayer> GLB_ShopView;

namespace {

constexpr Color3B kGold{253, 193, 47};
constexpr Color3B kRed{250, 13, 19};
constexpr Color3B kCellBase{60, 60, 60};
constexpr Color3B kLivesTop{74, 88, 109};
constexpr Color3B kEnergyTop{48, 128, 112};
constexpr float kTopPartHeight = 150;
constexpr float kCellPitchX = 195;
constexpr float kCellPitchY = 230;
constexpr float kOpenSeconds = 0.25f;
constexpr float kPanelScaleSeconds = 0.3f;
constexpr float kUnitGap = 0.25f;

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

// The zero price is the sole mark of a video cell, so a cell given away for nothing would need
// another one.
bool isVideoCell(int index) { return ShopLayer::goods(index).price == 0; }
// Rows and columns count from 0 while cells count from 1: cell 5 gives row 1, column 1, the middle
// of the second row.
int rowOf(int index) { return (index - 1) / 3; }
int columnOf(int index) { return (index - 1) % 3; }

}  // namespace

// Each entry holds whether the cell gives lives (otherwise energy), the amount and the price in
// stars. Cell 5 is {false, 2, 900}: two energy for 900 stars. Index 0 wraps to a huge position and
// at() throws.
const ShopLayer::Goods& ShopLayer::goods(int index) {
    static const std::array<Goods, kCellCount> table = {{
        {true, 1, 0},
        {true, 2, 900},
        {true, 3, 1200},
        {false, 1, 0},
        {false, 2, 900},
        {false, 3, 1200},
    }};
    return table.at(index - 1);
}

Ptr<ShopLayer> ShopLayer::create(int currentPage, Listener listener) {
    return make<ShopLayer>(currentPage, std::move(listener));
}

// The order matters: header and cells are added to the panel, the opening animation needs
// background and panel, and the video check comes last because its answer changes the cells.
ShopLayer::ShopLayer(int currentPage, Listener listener) : currentPage_(currentPage), listener_(std::move(listener)) {
    setName("ShopLayer");
    buildBackground();
    buildPanel();
    buildHeader();
    for (int index = 1; index <= kCellCount; ++index) buildCell(index);
    swallowTouches();
    open();
    checkHasVideoCanLook();
}

// Registers the named callback through which a video's result can arrive from outside the shop.
// With no shop in GLB_ShopView the result is dropped.
void ShopLayer::registerGlobals(GlobalFunctions& globals) {
    GLB_ShopView.reset();
    globals.registerFunction("onVideoCompleted", [](const nlohmann::json& success) {
        if (Ptr<ShopLayer> shop = GLB_ShopView.lock()) shop->videoEnded(RewardedVideo::isTrue(success));
    });
}

// The child is found by its tag and cast unchecked, so kTapAreaTag and kPriceTag must each stay on
// the kind of node that buildCell gives them.
BlankSpaceButton* ShopLayer::tapArea(int index) const {
    return static_cast<BlankSpaceButton*>(product(index)->getChildByTag(kTapAreaTag));
}

Label* ShopLayer::priceLabel(int index) const { return static_cast<Label*>(product(index)->getChildByTag(kPriceTag)); }

void ShopLayer::buildBackground() {
    Size screen = getContentSize();
    auto background = Sprite::create("common/torvek_blur_bg.png");
    background->setPosition(screen.width / 2, screen.height / 2);
    background->setName("shopBackground");
    addChild(background, -1);
    background_ = background.get();
}

void ShopLayer::buildPanel() {
    Size screen = getContentSize();
    auto panel = LayerColor::create(Color4B{0, 0, 0, 255}, screen.width, kPanelHeight);
    // With the anchor in the middle the panel grows from, and shrinks to, the centre of the
    // screen.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(screen.width / 2, screen.height / 2);
    panel->setScale(0.5f);
    // Lets the panel's fades reach its children; the cells set the same flag to pass the fade on
    // to their own parts.
    panel->setCascadeOpacityEnabled(true);
    panel->setName("shopPanel");
    addChild(panel);
    panel_ = panel.get();
}

void ShopLayer::buildHeader() {
    float width = panel_->getContentSize().width;
    auto title = Label::createWithSystemFont(localizeTable["shop_title"], 56);
    title->setTextColor(opaque(kGold));
    title->setAnchorPoint({0, 1});
    title->setPosition(40, 570);
    title->setName("shopTitle");
    panel_->addChild(title);

    auto stars = Label::createWithSystemFont(std::to_string(GameData.get(gd::allStarScore)), 40);
    stars->setTextColor(opaque(kGold));
    // Anchored at its right edge, so the number keeps ending at width - 40 when consume shortens
    // it.
    stars->setAnchorPoint({1, 1});
    stars->setPosition(width - 40, 550);
    stars->setName("starScore");
    panel_->addChild(stars);
    starLabel_ = stars.get();

    // Measured to place the star icon 10 to the left of the number.
    Size number = stars->getContentSize();
    auto icon = Sprite::create("common/ic_star_score.png");
    icon->setScale(0.6f);
    icon->setAnchorPoint({1, 0.5f});
    icon->setPosition(width - 40 - number.width - 10, 550 - number.height / 2);
    icon->setName("starIcon");
    panel_->addChild(icon);
}

void ShopLayer::buildCell(int index) {
    const Goods& g = goods(index);
    const int column = columnOf(index);
    auto cell = LayerColor::create(opaque(kCellBase), kCellWidth, kCellHeight);
    // On a panel 640 wide, cell 5 starts at x 320 + 0 - 80 = 240 and y 270 - 230 = 40; cell 1
    // starts at x 45 and y 270.
    cell->setPosition(panel_->getContentSize().width / 2 + float(column - 1) * kCellPitchX - 80,
                      270 - float(rowOf(index)) * kCellPitchY);
    // The tap callback reads the cell index back from this tag, through the parent of the tapped
    // area.
    cell->setTag(index);
    cell->setName("product" + std::to_string(index));
    cell->setCascadeOpacityEnabled(true);
    panel_->addChild(cell);
    products_[index - 1] = cell.get();

    auto top = LayerColor::create(opaque(g.lives ? kLivesTop : kEnergyTop), kCellWidth, kTopPartHeight);
    top->setPosition(0, kCellHeight - kTopPartHeight);
    cell->addChild(top);

    // Both kinds number their pictures by column, so cell 5 shows shop_flash_2.png.
    std::string image = formatText(g.lives ? "common/shop_shield_%d.png" : "common/shop_flash_%d.png", {column + 1});
    auto picture = Sprite::create(image);
    picture->setScale(0.5f);
    picture->setPosition(kCellWidth / 2, kCellHeight - kTopPartHeight / 2);
    cell->addChild(picture);

    // A video cell starts out saying that there is no video; enableVideoCells changes the text
    // once one is ready.
    const std::string priceText = g.price == 0 ? localizeTable["shop_no_video"] : std::to_string(g.price);
    auto price = Label::createWithSystemFont(priceText, 32);
    price->setAnchorPoint({0.5f, 0});
    price->setPosition(kCellWidth / 2, 5);
    price->setTag(kPriceTag);
    price->setName("price");
    cell->addChild(price);

    Weak<ShopLayer> self(this);
    auto area = BlankSpaceButton::create({kCellWidth, kCellHeight, [self](BlankSpaceButton& tapped) {
                                              if (Ptr<ShopLayer> shop = self.lock())
                                                  shop->productTouched(tapped.getParent()->getTag());
                                          }});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(kCellWidth / 2, kCellHeight / 2);
    area->setTag(kTapAreaTag);
    area->setName("BlankSpaceButton");
    cell->addChild(area);

    // Comes after the price and the tap area are added, as setPriceState looks both up by tag.
    // Exactly 900 stars open a cell costing 900; video cells start closed whatever the stars.
    setPriceState(index, g.price != 0 && GameData.get(gd::allStarScore) >= g.price);
}

// Colour and tap area change together, so a red price goes with a cell that takes no tap.
void ShopLayer::setPriceState(int index, bool enabled) {
    priceLabel(index)->setTextColor(opaque(enabled ? kGold : kRed));
    tapArea(index)->setBButtonEnabled(enabled);
}

// Nothing under the shop hears a touch; one released outside the panel closes it.
void ShopLayer::swallowTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch here is what brings its end to onTouchEnded.
    listener->onTouchBegan = [](Touch&) { return true; };
    Weak<ShopLayer> self(this);
    listener->onTouchEnded = [self](Touch& touch) {
        Ptr<ShopLayer> shop = self.lock();
        if (!shop) return;
        // The panel's bounding box is in the layer's coordinates, so the touch is converted to the
        // same space before the test.
        if (!shop->panel_->getBoundingBox().containsPoint(shop->convertToNodeSpace(touch.getLocation())))
            shop->close();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// The fade takes 0.25 s and the scale 0.3 s, from the 0.5 set in buildPanel to 1, overshooting a
// little before it settles.
void ShopLayer::open() {
    background_->setOpacity(0);
    background_->runAction(FadeIn::create(kOpenSeconds));
    panel_->setOpacity(0);
    panel_->runAction(FadeIn::create(kOpenSeconds));
    panel_->runAction(EaseBackOut::create(ScaleTo::create(kPanelScaleSeconds, 1)));
}

// The answer may come after the shop has gone, hence the weak reference. If no video is ready the
// cells keep their closed state.
void ShopLayer::checkHasVideoCanLook() {
    Weak<ShopLayer> self(this);
    RewardedVideo::checkReady([self](bool ready) {
        Ptr<ShopLayer> shop = self.lock();
        if (shop && ready) shop->enableVideoCells();
    });
}

// With the present goods these are cells 1 and 4.
void ShopLayer::enableVideoCells() {
    for (int index = 1; index <= kCellCount; ++index) {
        if (!isVideoCell(index)) continue;
        priceLabel(index)->setString(localizeTable["shop_watch_video"]);
        setPriceState(index, true);
    }
}

void ShopLayer::productTouched(int index) {
    if (closing_ || index < 1 || index > kCellCount) return;
    productIndex_ = index;
    if (isVideoCell(index)) showUnityVideoAds(index);
    else consume(index);
    refreshProductState();
}

// A cell that the stars no longer pay for is closed for as long as this shop is open.
void ShopLayer::refreshProductState() {
    const int64_t stars = GameData.get(gd::allStarScore);
    for (int index = 1; index <= kCellCount; ++index) {
        int price = goods(index).price;
        if (price != 0 && price > stars) setPriceState(index, false);
    }
}

void ShopLayer::showUnityVideoAds(int index) {
    // Noted before the video starts, so that videoEnded knows which cell to pay out even if the
    // answer comes during the call.
    videoCell_ = index;
    Weak<ShopLayer> self(this);
    RewardedVideo::show([self](bool watched) {
        if (Ptr<ShopLayer> shop = self.lock()) shop->videoEnded(watched);
    });
}

// Both the show callback and the global "onVideoCompleted" end here. The first report clears
// videoCell_, so a second one for the same showing finds 0 and grants nothing; a video not watched
// clears it too.
void ShopLayer::videoEnded(bool watched) {
    const int cell = videoCell_;
    videoCell_ = 0;
    if (watched && cell != 0) consume(cell);
}

// Does not compare stars with the price: it relies on setPriceState having closed the cells that
// cost too much. A purchase of cell 5 adds 2 to energyCount and takes 900 from allStarScore.
void ShopLayer::consume(int index) {
    if (closing_ || index < 1 || index > kCellCount) return;
    const Goods& g = goods(index);
    const gd::IntField& field = g.lives ? gd::aliveCount : gd::energyCount;
    GameData.add(field, g.amount);
    if (g.price != 0) {
        GameData.add(gd::allStarScore, -g.price);
        starLabel_->setString(std::to_string(GameData.get(gd::allStarScore)));
    }
    // Saved after both changes, so the stored state holds the goods together with their payment,
    // and before the icons fly, so it does not wait for them.
    app().saveGameState();
    // The opener hears of goods of its own kind. Lives bought in a shop opened on the energy page
    // are credited without icons or reports.
    const bool forOpener = g.lives ? currentPage_ == kLivesPage : currentPage_ == kEnergyPage;
    if (forOpener) flyOut(index);
}

// One icon per unit, 0.25 s apart, from the cell to the opener's counter at the top right; each
// reports to the opener as it arrives and then fades. The icons stay, invisible, with the shop.
void ShopLayer::flyOut(int index) {
    const Goods& g = goods(index);
    Size screen = getContentSize();
    Vec2 corner = product(index)->getPosition();
    Vec2 target{screen.width - 100, screen.height - 40};
    Weak<ShopLayer> self(this);
    for (int unit = 0; unit < g.amount; ++unit) {
        auto icon = Sprite::create(g.lives ? "common/ic_life_score_d.png" : "common/ic_rank_energy.png");
        icon->setOpacity(0);
        icon->setScale(0.25f);
        icon->setPosition(corner.x + 80, corner.y + 250);
        icon->setName("flyOutIcon");
        addChild(icon, kFlyOutZOrder);
        // The local Ptr keeps the shop alive while the listener runs. The listener gets the page,
        // not an amount: one call stands for one unit, already credited by consume.
        auto report = CallFunc::create([self] {
            Ptr<ShopLayer> shop = self.lock();
            if (shop && shop->listener_) shop->listener_(shop->currentPage_);
        });
        // The report comes 0.35 + 0.25 = 0.6 s after an icon sets off, just before its 0.65 s move
        // ends. With three units the delays are 0, 0.25 and 0.5 s, so the reports come at 0.6,
        // 0.85 and 1.1 s.
        auto scale = Sequence::create(EaseBackOut::create(ScaleTo::create(0.35f, 1)),
                                      EaseBackIn::create(ScaleTo::create(0.25f, 0.25f)), report, FadeOut::create(0.1f));
        icon->runAction(Sequence::create(DelayTime::create(kUnitGap * float(unit)),
                                         Spawn::create(FadeIn::create(0.15f), MoveTo::create(0.65f, target), scale)));
    }
}

void ShopLayer::close() {
    if (closing_) return;
    // Set before the animation, so that during its 0.3 s a further tap buys nothing and a further
    // touch outside does not start the closing again.
    closing_ = true;
    // Ends an opening animation still under way, which would otherwise pull opacity and scale the
    // other way.
    background_->stopAllActions();
    panel_->stopAllActions();
    background_->runAction(FadeOut::create(kOpenSeconds));
    panel_->runAction(FadeOut::create(kOpenSeconds));
    Weak<ShopLayer> self(this);
    panel_->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kPanelScaleSeconds, 0)), CallFunc::create([self] {
                                           Ptr<ShopLayer> shop = self.lock();
                                           if (!shop) return;
                                           // Cleared just when it still points to this shop, so
                                           // that another shop registered meanwhile stays
                                           // reachable.
                                           if (GLB_ShopView.lock() == shop) GLB_ShopView.reset();
                                           // The callback runs inside an action of the panel, a
                                           // child of the shop; the local Ptr keeps the shop alive
                                           // until the removal has returned.
                                           shop->removeFromParent();
                                       })));
}
