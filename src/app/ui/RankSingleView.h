#pragma once
// One page of the seat board: a vertically scrolling table of one list's seats. Each row shows
// the place, the holder's avatar and name and the tries so far; the player's own seat pulses
// red. A tap on a row hands its seat, with its row number as "rankIndex", to the listener.
// Avatars load only once the board has shown the page (refreshCellHeader).
#include <functional>
#include <string>
#include <vector>

#include "app/ui/ChallengeSeat.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class TableView;
class TableViewCell;
}  // namespace eng

class RankSingleView : public eng::Layer {
public:
    using Listener = std::function<void(ChallengeSeat& seat)>;

    static constexpr float kRowHeight = 90;
    static constexpr float kTableBottom = 30;
    static constexpr float kTableHeightBelowScreen = 240;  // the table is (screen height - 240) high
    static constexpr int kAvatarTag = 1;
    static constexpr int kTapAreaTag = 2;

    static eng::Ptr<RankSingleView> create(Listener listener, std::vector<ChallengeSeat> list,
                                           const std::string& userId);
    RankSingleView(Listener listener, std::vector<ChallengeSeat> list, const std::string& userId);

    // Loads the avatars of the rows built now; rows built from then on load theirs at once.
    void refreshCellHeader();

    eng::TableView* rankList() const { return rankList_; }
    const std::vector<ChallengeSeat>& seats() const { return chanllengeList_; }
    bool isCurrentPage() const { return currentPage_; }
    // A seat is the player's own when the own id is known and equals the seat's userId.
    bool isOwnSeat(const ChallengeSeat& seat) const { return !ktUserId_.empty() && seat.text("userId") == ktUserId_; }
    // Row n (from 1) was tapped.
    void seatTapped(int row);

    // The name shown for a seat, and its tries as text.
    static std::string shownName(const ChallengeSeat& seat);
    static std::string shownTries(const ChallengeSeat& seat);

private:
    eng::Ptr<eng::TableViewCell> buildRow(size_t index);
    void addRowPanel(eng::Node& row, int number) const;
    void addPlaceMark(eng::Node& row, int number) const;
    float addAvatar(eng::Node& row, const ChallengeSeat& seat) const;
    void addName(eng::Node& row, const ChallengeSeat& seat, float leftX) const;
    void addOwnSeatGlow(eng::Node& row) const;
    void addTapArea(eng::Node& row, int number);
    void addTries(eng::Node& row, const ChallengeSeat& seat) const;
    bool rowInView(const eng::Node& row) const;

    std::vector<ChallengeSeat> chanllengeList_;
    Listener listener_;
    std::string ktUserId_;
    bool currentPage_ = false;
    eng::TableView* rankList_ = nullptr;  // a child: lives as long as the page
};
