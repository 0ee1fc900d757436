#pragma once
// The modal shop: lives and energy in packs of 1, 2 or 3, a pack of 1 for a rewarded video and
// the others for stars. Both rows are always on offer; the page it opens on (0 lives, from the
// menu; 1 energy, from the seat board) only decides which goods fly to the opener's counter,
// each unit with one call of the opener's listener. A touch released outside the panel closes
// it; it then removes itself and clears GLB_ShopView.
//
// Openers add it at the screen's lower-left corner and store it in GLB_ShopView, through which
// the Android end of a video (the global onVideoCompleted) reaches it.
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

namespace eng {
class GlobalFunctions;
class Label;
class Sprite;
}  // namespace eng
class BlankSpaceButton;

class ShopLayer : public eng::Layer {
public:
    // Called once per unit of the page's goods, with the page, as the unit reaches the counter.
    using Listener = std::function<void(int page)>;

    static constexpr int kLivesPage = 0;
    static constexpr int kEnergyPage = 1;
    static constexpr int kCellCount = 6;
    static constexpr int kTapAreaTag = 10;
    static constexpr int kPriceTag = 11;
    static constexpr int kFlyOutZOrder = 10;
    static constexpr float kPanelHeight = 600;
    static constexpr float kCellWidth = 160;
    static constexpr float kCellHeight = 200;

    struct Goods {
        bool lives;  // else energy
        int amount;
        int price;  // in stars; 0 for a rewarded video
    };
    // Cell 1..6: lives 1, 2, 3, then energy 1, 2, 3.
    static const Goods& goods(int index);

    static eng::Ptr<ShopLayer> create(int currentPage, Listener listener);
    ShopLayer(int currentPage, Listener listener);

    // onVideoCompleted, which the Android native part calls at the end of a video.
    static void registerGlobals(eng::GlobalFunctions& globals);

    // Grants cell 1..6: adds the goods, takes a star price off, saves, then flies the page's
    // goods out to the opener. Nothing once the shop is closing.
    void consume(int index);
    // A video that this shop started has ended; a watched one grants the video cell that
    // started it. Nothing when no video of this shop is waiting for its end.
    void videoEnded(bool watched);
    // A tap on an enabled cell.
    void productTouched(int index);
    // Fades and shrinks the panel, then removes the shop. A second call does nothing.
    void close();

    int currentPage() const { return currentPage_; }
    int productIndex() const { return productIndex_; }
    bool isClosing() const { return closing_; }
    eng::Node* panel() const { return panel_; }
    eng::Node* product(int index) const { return products_.at(index - 1); }
    BlankSpaceButton* tapArea(int index) const;
    eng::Label* priceLabel(int index) const;
    eng::Label* starLabel() const { return starLabel_; }

private:
    void buildBackground();
    void buildPanel();
    void buildHeader();
    void buildCell(int index);
    void swallowTouches();
    void open();
    void checkHasVideoCanLook();
    void enableVideoCells();
    void refreshProductState();
    void showUnityVideoAds(int index);
    void flyOut(int index);
    void setPriceState(int index, bool enabled);

    int currentPage_;
    Listener listener_;
    int productIndex_ = 0;
    int videoCell_ = 0;  // the video cell whose video has not ended yet
    bool closing_ = false;
    // Children of this shop: they live exactly as long as it does.
    std::array<eng::Node*, kCellCount> products_{};
    eng::Label* starLabel_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::LayerColor* panel_ = nullptr;
};

// The open shop, or none.
extern eng::Weak<ShopLayer> GLB_ShopView;
