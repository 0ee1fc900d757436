#pragma once
// The rank-challenge seat board: the native part's seat lists as swipeable pages (classic, ice,
// mirror) with arrows, the page index and the energy counter. A tap on a seat checks the social
// login (offering it when logged out), then opens the seat's detail panel; its pay button takes
// the seat's energy and hands the seat to the listener, or opens the shop on its energy page
// when the energy is short. Native answers that come after the board has gone are dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/ChallengeSeat.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Label;
class LayerColor;
class Node;
class PageView;
class Sprite;
}  // namespace eng
class RankSingleView;
struct SeatListAnswer;

class RankPageView : public eng::Layer {
public:
    using Listener = std::function<void(const ChallengeSeat& seat)>;

    static constexpr int kTopZ = 10;
    static constexpr int kShopZ = 9;
    static constexpr int kDetailZ = 5;
    static constexpr int kPageZ = 100;
    static constexpr uint8_t kDimmed = 100;

    static eng::Ptr<RankPageView> create(Listener listener);
    explicit RankPageView(Listener listener);

    // The answer of the seat-list request: builds the pages.
    void showSeatLists(const std::string& answerText);
    // A seat row was tapped: the login check, then the detail panel.
    void onSeatTapped(const ChallengeSeat& seat);
    void showRankDetailView(const ChallengeSeat& seat);
    // The pay button of the open panel.
    void pay();
    // An arrow's click: -1 left, +1 right.
    void arrowClicked(int step);

    int totalPage() const { return totalPage_; }
    int modeindex() const { return modeindex_; }
    const std::string& ktyplayID() const { return ktyplayID_; }
    int64_t shownEnergy() const { return shownEnergy_; }
    const std::vector<RankSingleView*>& pages() const { return pageArr_; }
    eng::PageView* pageView() const { return pageView_; }
    eng::Button* leftArrow() const { return leftArrow_; }
    eng::Button* rightArrow() const { return rightArrow_; }
    eng::Label* pageIndexLabel() const { return pageIndexLabel_; }
    eng::Label* headerTitle() const { return headerTitle_; }
    eng::Node* detailPanel() const { return panel_; }
    eng::Button* payButton() const { return payButton_; }

private:
    struct PageInfo {
        std::string titleKey;
    };

    void addPageIndexLabel();
    void addEnergyCounter();
    void initBackBtn();
    void createPageView();
    void getChanllengeList();
    void initModeSelectedBtn();
    eng::Button* addArrow(const char* name, const std::string& image, float offsetX, int step);
    void getKTPlayUserId();
    void onPageSettled(int page);
    void updateArrows(int page);
    void setArrowEnabled(eng::Button& arrow, bool enabled);
    void showPageIndex(int page);

    void ktplayIsLoggedIn(const ChallengeSeat& seat);
    void loginAnswered(int check, bool loggedIn, const ChallengeSeat& seat);
    void offerLogin(int check, const ChallengeSeat& seat);
    void ktplayLogin(int check, const ChallengeSeat& seat);
    bool checkIsCurrent(int check) const { return check == loginCheck_ && !panel_; }

    void addDetailHead(eng::Node& panel, const ChallengeSeat& seat);
    void addDetailRows(eng::Node& panel, const ChallengeSeat& seat);
    void addPayButton(eng::Node& panel, const ChallengeSeat& seat);
    void initTouchResponse(eng::LayerColor& layer);
    void closeDetail(bool animated);
    void consumeEnergy(int64_t delta);
    void gotoShop();
    void onEnergyBought();

    Listener listener_;
    int totalPage_ = 3;
    int modeindex_ = 1;
    std::string ktyplayID_;
    int64_t energyneed_ = 0;
    int64_t shownEnergy_ = 0;
    int loginCheck_ = 0;  // the latest seat tap's login check; older answers are ignored
    std::vector<PageInfo> pageInfo_;
    ChallengeSeat panelSeat_;

    // Children of this board: they live exactly as long as it does (the panel until closed).
    std::vector<RankSingleView*> pageArr_;
    eng::Label* pageIndexLabel_ = nullptr;
    eng::Label* energyLabel_ = nullptr;
    eng::Sprite* energyIcon_ = nullptr;
    eng::Label* headerTitle_ = nullptr;
    eng::Button* leftArrow_ = nullptr;
    eng::Button* rightArrow_ = nullptr;
    eng::PageView* pageView_ = nullptr;
    eng::LayerColor* detailLayer_ = nullptr;
    eng::Node* panel_ = nullptr;
    eng::Button* payButton_ = nullptr;
};
