#pragma once
// The in-app leaderboard: one online board fetched from the rank server, its rows best first,
// the player's own place and record, and a box in which the player renames himself. The menu
// scene slides it in over the menu, asks for the rows when the slide ends, and takes it away
// when it sends "ENTER_MENU_VIEW". Only one panel exists at a time: the board shown is shared.
#include <memory>
#include <optional>
#include <string>

#include "app/ui/RankReply.h"
#include "engine/base/EventEmitter.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Label;
class LayerColor;
class ListView;
class TextField;
struct HttpResponse;
}  // namespace eng

class RankList : public eng::Layer, public eng::EventEmitter {
public:
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_BACK_BUTTON_IMAGES{"common/back_normal.png", "common/back_pressed.png",
                                                          "common/back_pressed.png"};
    static constexpr float kRowHeight = 75;
    static constexpr float kRowPitch = 80;
    static constexpr int kSwitcherTagBase = 300;

    // The board shown, 1 to 4; shared by every panel.
    inline static int rankTag = 1;

    static eng::Ptr<RankList> create() { return eng::make<RankList>(); }
    RankList();

    // Sets the board and adds its title; each call adds one more title.
    void setRankTag(int index);
    // Asks the rank server for the board's rows (or shows the offline alert).
    void getNetWorkRankListData();
    // The back key's way out: the spinner stops and the board goes back to the first.
    void exitRankBoard();
    // The board id of an index (GameIDTable 1 to 4); "" for any other.
    static std::string getGameIDByTag(int tag);
    // The title of a board: its words, and on Chinese the word for leaderboard after them.
    static std::string titleText(int tag, const std::string& language);

    void onRequestFinished(const eng::HttpResponse& response);

    // A strip of three board tabs; the panel itself never builds it.
    void rankTypeHeadBar();

    // For the tests and the scene dump.
    eng::ListView* listView() const { return listView_; }
    eng::Node* titleStrip() const { return titleStrip_; }
    eng::LayerColor* selfBox() const { return selfBox_; }
    eng::TextField* nameBox() const { return nameBox_; }

private:
    void addBackButton();
    void buildTitleStrip();
    void buildSelfBox();
    void showOffline();
    void fill(const RankReply& reply);
    void createListView();
    eng::Ptr<eng::Node> itemContent(int place, const RankReply::Row& row) const;
    void setSelfRankInfo(const std::string& boardId, const RankReply::Personal& personal);
    void placeMark(int64_t place);
    void makeNameBox(const std::string& boardId, std::optional<double> score);
    void onNameReturn();
    void onBack();
    void onSwitcherTab(int tag);

    // Children of the panel: they live exactly as long as it does.
    eng::Button* backButton_ = nullptr;
    eng::ListView* listView_ = nullptr;
    eng::Node* titleStrip_ = nullptr;
    eng::LayerColor* selfBox_ = nullptr;
    eng::Node* placeMark_ = nullptr;
    eng::TextField* nameBox_ = nullptr;
    eng::Label* scoreLabel_ = nullptr;
    eng::Node* switchHighlight_ = nullptr;

    // What the name box submits again under a new name: the board and record of its first fill.
    std::string nameBoard_;
    std::optional<double> nameScore_;
    // The requests' owner: a reply that comes after the panel is gone is dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
