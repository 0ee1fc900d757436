// The seat board on the Android and iOS paths, with a native part whose answers the test gives:
// pages and arrows, the login check, payment, the own seat and malformed seat lists.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/ui/BlankSpaceButton.h"
#include "app/ui/RankPageView.h"
#include "app/ui/RankSingleView.h"
#include "app/ui/ShopLayer.h"
#include "app/ui/WebSprite.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AndroidHandler.h"
#include "engine/platform/Device.h"
#include "engine/platform/IosHandler.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TableView.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"

using nlohmann::json;

namespace {

// Keeps every callback and listener; the test answers them.
class SeatNative : public eng::AndroidHandler, public eng::IosHandler {
public:
    // Waiting callbacks in the order the calls came in. A list and not a map, because the same
    // method can wait more than once, as two quick taps leave two "isLoggedIn" entries.
    std::vector<std::pair<std::string, eng::AndroidArg::Callback>> android;
    std::vector<std::pair<std::string, eng::IosArg::Listener>> ios;
    // iOS answers the login check and the user id in the return value of the call, so these are
    // set before the tap or the opening they are meant for. The login answer is the text "true",
    // not a JSON boolean.
    eng::NativeResult iosLoggedIn{true, "true"};
    eng::NativeResult iosUserId{true, "me"};
    // Names of all calls on both paths, also those without a callback, which leave no other trace
    // here.
    std::vector<std::string> called;

    eng::NativeResult call(const eng::AndroidCall& c) override {
        called.push_back(c.methodName);
        // Nothing is answered inside the call: the callback is only stored, so the test decides
        // when the answer arrives, and in what order.
        for (const auto& a : c.args)
            if (a.isCallback()) android.emplace_back(c.methodName, a.callback());
        return {true, nullptr};
    }
    eng::NativeResult call(const eng::IosCall& c) override {
        called.push_back(c.methodName);
        // Both queries return before the arguments are looked at, so they never leave a listener
        // waiting.
        if (c.methodName == "isKTPlayLogin") return iosLoggedIn;
        if (c.methodName == "getKtUserId") return iosUserId;
        if (c.args)
            for (const auto& [name, a] : *c.args)
                if (a.isListener()) ios.emplace_back(c.methodName, a.listener());
        return {true, nullptr};
    }
    // Answers the oldest waiting Android callback of `method`.
    bool answerAndroid(const std::string& method, const std::string& text) {
        for (auto it = android.begin(); it != android.end(); ++it)
            if (it->first == method) {
                // The callback is copied and its entry erased before it runs. It may make another
                // native call, which appends to the same vector and could invalidate the iterator.
                auto cb = it->second;
                android.erase(it);
                cb(text);
                return true;
            }
        // False means that no call of this method was waiting; a test uses this to show that a tap
        // sent no login check.
        return false;
    }
    bool answerIos(const std::string& method, const json& value) {
        for (auto it = ios.begin(); it != ios.end(); ++it)
            if (it->first == method) {
                auto l = it->second;
                ios.erase(it);
                l(value);
                return true;
            }
        return false;
    }
};

// A seat that can be paid for unless a test spoils it: whole cost, positive speed, and a userId
// that differs from the own id "me".
json seat(int energy, double speed = 2, const std::string& userId = "other") {
    return {{"nickName", "Ann"}, {"score", 40}, {"scoreTag", 40}, {"tryTotal", 3}, {"userId", userId},
            {"energy", energy}, {"speed", speed}, {"mode", "Classic"}, {"modeId", "0001"}, {"objectId", "o"}};
}

class RankPageViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The board's reference is dropped while the app still runs, so that the node isn't
        // destroyed after the harness has stopped.
        board.reset();
        h.stop();
    }
    void start(const std::string& platform) {
        // The platform and the texts are written before h.start(), which starts the app with them.
        // The handlers follow after the start, but before open(), so that the requests the board
        // makes reach `native`.
        h.settingsDocument["platform"] = platform;
        gametest::writeEnglishTexts(h.dir);
        h.start();
        h.platform().files().addSearchPath(TORVEK_RES_DIR);
        h.frames(1);
        h.platform().android().setHandler(native);
        h.platform().ios().setHandler(native);
    }
    RankPageView& open() {
        board = RankPageView::create([this](const ChallengeSeat& s) { handed.push_back(s); });
        eng::Director::getInstance().getRunningScene()->addChild(board, 1000);
        h.frames(2);
        return *board;
    }
    // Both paths get the lists as JSON text: on iOS the dumped string becomes a JSON string value,
    // not an object. The oldest waiting request is answered, then two frames let the board build
    // its pages.
    void lists(const json& answer) {
        if (h.platform().device().getPlatform() == "android") native->answerAndroid("getChallengeList", answer.dump());
        else native->answerIos("getChallengeList", answer.dump());
        h.frames(2);
    }
    void settle(int page) {
        board->pageView()->setCurrentPageIndex(page);
        h.frames(1);
    }
    // Needs an open detail panel: the button and its label are used without a null check.
    std::string payText() const {
        return static_cast<eng::Label*>(board->payButton()->getChildByName("payText"))->getString();
    }

    AppHarness h;
    std::shared_ptr<SeatNative> native = std::make_shared<SeatNative>();
    eng::Ptr<RankPageView> board;
    std::vector<ChallengeSeat> handed;
};

TEST_F(RankPageViewTest, PagesAndArrowsFollowTheListsTheAnswerHolds) {
    start("ios");
    struct Case {
        json answer;
        std::vector<std::string> titles;
    };
    // A key with an empty array still gets a page, while an absent key gets none. The titles stand
    // in page order: classic, ice, mirror.
    const std::vector<Case> cases = {
        {{{"classic", {seat(1)}}}, {"menu_sub_btn_classic"}},
        {{{"classic", {seat(1)}}, {"mirror", json::array()}}, {"menu_sub_btn_classic", "menu_sub_btn_mirror"}},
        {{{"classic", {seat(1)}}, {"ice", {seat(2)}}, {"mirror", {seat(3)}}},
         {"menu_sub_btn_classic", "menu_sub_btn_ice", "menu_sub_btn_mirror"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        open();
        EXPECT_EQ(board->pageIndexLabel()->getString(), "-/-");
        EXPECT_FALSE(board->leftArrow()->isEnabled());
        lists(c.answer);
        const int n = int(c.titles.size());
        // Stops here on a wrong count, since the loop below indexes pages() up to n.
        ASSERT_EQ(board->totalPage(), n);
        EXPECT_EQ(board->pageIndexLabel()->getString(), "1/" + std::to_string(n));
        for (int p = 0; p < n; ++p) {
            // With three pages, p = 0 shows "1/3" with only the right arrow on, p = 1 shows "2/3"
            // with both on, and p = 2 shows "3/3" with only the left one on. With one page both
            // are off. modeindex() counts from 1.
            settle(p);
            EXPECT_EQ(board->headerTitle()->getString(), localizeTable[c.titles[size_t(p)]]);
            EXPECT_EQ(board->pageIndexLabel()->getString(), std::to_string(p + 1) + "/" + std::to_string(n));
            EXPECT_EQ(board->leftArrow()->isEnabled(), p > 0);
            EXPECT_EQ(board->rightArrow()->isEnabled(), p < n - 1);
            EXPECT_EQ(board->leftArrow()->getOpacity(), p > 0 ? 255 : 100);
            EXPECT_EQ(board->modeindex(), p + 1);
            EXPECT_TRUE(board->pages()[size_t(p)]->isCurrentPage());
        }
        board->removeFromParent();
    }
}

TEST_F(RankPageViewTest, MalformedAnswersGiveOnlyTheWellFormedPagesAndSeats) {
    start("android");
    struct Case {
        std::string text;
        std::vector<size_t> seats;  // per page
    };
    // A value that isn't an array gives no page, and neither does the key "extra". Within a list
    // only objects count as seats, whatever their fields hold: the fourth text keeps one entry of
    // four. In the last one the page order is classic, mirror although the text names mirror
    // first, hence {0, 2}.
    const std::vector<Case> cases = {
        {"not json", {}},
        {"[1, 2]", {}},
        {R"({"classic": 5, "ice": "x"})", {}},
        {R"({"classic": [1, "x", null, {"energy": "huge"}], "extra": [{}]})", {1}},
        {R"({"mirror": [{}, {}], "classic": []})", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        open();
        // Sent as raw text and not through lists(), which would dump a JSON value and so could not
        // send "not json".
        native->answerAndroid("getChallengeList", c.text);
        h.frames(10);
        ASSERT_EQ(board->pages().size(), c.seats.size());
        for (size_t p = 0; p < c.seats.size(); ++p) EXPECT_EQ(board->pages()[p]->seats().size(), c.seats[p]);
        // The spinner has to be released after an unreadable answer too, or the player would be
        // left waiting.
        EXPECT_FALSE(app().waitingSpinner().held());
        board->arrowClicked(+1);  // with no page to go to, nothing happens
        board->removeFromParent();
    }
}

TEST_F(RankPageViewTest, PaymentWithEnoughEnergyHandsTheSeatOverAndTooLittleOpensTheShop) {
    start("ios");
    GameData.set(gd::energyCount, 4);
    open();
    lists({{"classic", {seat(4), seat(5)}}});

    // Rows count from 1, so this is the seat that costs 5, with 4 energy at hand. The iOS login
    // check answers within the tap, so the panel is open at once.
    board->pages()[0]->seatTapped(2);
    ASSERT_NE(board->detailPanel(), nullptr);
    EXPECT_EQ(payText(), "5");
    EXPECT_EQ(static_cast<eng::Label*>(board->payButton()->getChildByName("payText"))->getTextColor(),
              (eng::Color4B{220, 20, 20, 255}));
    board->pay();
    EXPECT_EQ(board->detailPanel(), nullptr);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(GameData.get(gd::energyCount), 4);
    ASSERT_TRUE(GLB_ShopView.lock());
    EXPECT_EQ(GLB_ShopView.lock()->currentPage(), ShopLayer::kEnergyPage);
    // The shop is taken away again before the second payment is tried.
    GLB_ShopView.lock()->removeFromParent();

    // A cost of 4 with 4 energy is just enough: the seat is handed over and 4 - 4 = 0 is left.
    board->pages()[0]->seatTapped(1);
    board->pay();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].number("rankIndex"), 1);
    EXPECT_EQ(GameData.get(gd::energyCount), 0);
    EXPECT_EQ(board->shownEnergy(), 0);
    // The new count must also be in the saved record, not only in memory.
    EXPECT_EQ(gametest::recordInFile(h.dir.read("data/gameTKData.txt"))["energyCount"], 0);
}

TEST_F(RankPageViewTest, SeatsWithoutAWholeCostOrAPositiveSpeedCannotBePaidFor) {
    start("ios");
    open();
    json bad = json::array();
    for (json energy : {json(-1), json(2.5), json("abc"), json(nullptr), json(1e300), json(true)}) {
        // Starts from a good seat each time, so that exactly one field is bad per row.
        json s = seat(1);
        s["energy"] = energy;
        bad.push_back(s);
    }
    // The text "1e999" is a number too large for a double, so reading it as one must not yield a
    // usable speed.
    for (json speed : {json(0), json(-2), json("fast"), json(nullptr), json("1e999")}) {
        json s = seat(1);
        s["speed"] = speed;
        bad.push_back(s);
    }
    lists({{"classic", bad}});
    // Far more than the good cost of 1, so a refusal can't come from too little energy.
    GameData.set(gd::energyCount, 10);
    for (int row = 1; row <= int(bad.size()); ++row) {
        SCOPED_TRACE(bad[size_t(row - 1)].dump());
        // Opens the panel directly, without the login check a tap goes through.
        board->showRankDetailView(board->pages()[0]->seats()[size_t(row - 1)]);
        ASSERT_NE(board->payButton(), nullptr);
        EXPECT_FALSE(board->payButton()->isEnabled());
        // Called although the button is disabled: pay() itself has to refuse, without handing over
        // a seat, opening the shop or taking energy.
        board->pay();
        EXPECT_TRUE(handed.empty());
        EXPECT_FALSE(GLB_ShopView.lock());
        EXPECT_EQ(GameData.get(gd::energyCount), 10);
    }
}

TEST_F(RankPageViewTest, TheOwnSeatGlowsAndCannotBeChallengedOnlyOnceTheOwnIdIsKnown) {
    start("android");
    open();
    // The own id comes before the lists, so it is known when the rows are built.
    native->answerAndroid("getKTPlayUserId", "me");
    lists({{"classic", {seat(1, 2, "me"), seat(1, 2, "")}}});
    auto rows = board->pages()[0]->rankList()->getBuiltCells();
    ASSERT_EQ(rows.size(), 2u);
    int glows = 0;
    for (auto* row : rows) glows += row->getChildByName("ownSeatGlow") != nullptr;
    EXPECT_EQ(glows, 1);
    board->showRankDetailView(board->pages()[0]->seats()[0]);
    // Cost and speed are fine here; the button is off because the seat's userId equals the own id.
    EXPECT_FALSE(board->payButton()->isEnabled());
    EXPECT_EQ(board->payButton()->getState(), eng::Button::State::DISABLED);  // the held face
    EXPECT_EQ(payText(), "Record Holder");
    board->removeFromParent();

    // Before the own id came, no seat is the own seat, not even one without a userId.
    open();
    // This board's id request stays unanswered. An empty userId must not match the id that is
    // still unknown, and "me" from the earlier board must not carry over.
    lists({{"classic", {seat(1, 2, ""), seat(1, 2, "me")}}});
    for (auto* row : board->pages()[0]->rankList()->getBuiltCells()) EXPECT_EQ(row->getChildByName("ownSeatGlow"), nullptr);
    board->showRankDetailView(board->pages()[0]->seats()[0]);
    EXPECT_TRUE(board->payButton()->isEnabled());
}

TEST_F(RankPageViewTest, AndroidLoginAnswersLeadToThePanelOrTheOfferAndLateOnesAreDropped) {
    start("android");
    open();
    lists({{"classic", {seat(1)}}});
    board->pages()[0]->seatTapped(1);
    ASSERT_TRUE(native->answerAndroid("isLoggedIn", "false"));
    h.frames(1);
    EXPECT_EQ(board->detailPanel(), nullptr);
    ASSERT_NE(h.platform().device().openAlert(), nullptr);
    EXPECT_EQ(h.platform().device().openAlert()->message, localizeTable["seat_login_offer"]);
    EXPECT_EQ(h.platform().device().openAlert()->buttons, (std::vector<std::string>{"Later", "Challenge"}));
    // Alert buttons count from 1, so 2 is "Challenge".
    h.platform().device().answerAlert(2);  // "Challenge": the login, with no answer
    h.frames(1);
    EXPECT_EQ(native->called.back(), "ShowKTPlayLoginCompleted");
    EXPECT_EQ(board->detailPanel(), nullptr);

    // Two taps: only the later check's answer counts, and one panel at most.
    board->pages()[0]->seatTapped(1);
    board->pages()[0]->seatTapped(1);
    // Goes to the first tap's check, as the oldest is answered first. The second tap has replaced
    // that check, so even a "yes" opens nothing.
    native->answerAndroid("isLoggedIn", "yes");
    h.frames(1);
    EXPECT_EQ(board->detailPanel(), nullptr);
    native->answerAndroid("isLoggedIn", "yes");
    h.frames(1);
    EXPECT_NE(board->detailPanel(), nullptr);

    board->pages()[0]->seatTapped(1);  // while the panel is up, no check at all
    EXPECT_FALSE(native->answerAndroid("isLoggedIn", "yes"));

    // The board goes; its late answers find nothing.
    open();
    board->removeFromParent();
    // Drops the test's own reference once the scene has let go of the board, while its callbacks
    // are still stored in `native`.
    board.reset();
    h.frames(1);
    // The first board's list request was answered long ago, so this one belongs to the removed
    // board. True shows that the callback was still waiting and was run.
    EXPECT_TRUE(native->answerAndroid("getChallengeList", json{{"classic", {seat(1)}}}.dump()));
    EXPECT_TRUE(native->answerAndroid("getKTPlayUserId", "me"));
}

TEST_F(RankPageViewTest, IosLoginAnswersAndALoginThatSucceeds) {
    start("ios");
    open();
    lists({{"classic", {seat(1)}}});
    native->iosLoggedIn = {true, "true"};
    board->pages()[0]->seatTapped(1);
    EXPECT_NE(board->detailPanel(), nullptr);
    // Gets rid of the panel, since a tap while one is open starts no login check. What was handed
    // over doesn't matter here and is cleared.
    board->pay();
    handed.clear();

    native->iosLoggedIn = {true, "false"};
    board->pages()[0]->seatTapped(1);
    EXPECT_EQ(board->detailPanel(), nullptr);
    h.platform().device().answerAlert(1);  // "Later"
    h.frames(1);
    // "Later" must not start a login, so no "ktplayLogin" listener may have been added.
    EXPECT_TRUE(native->ios.empty() || native->ios.back().first != "ktplayLogin");

    board->pages()[0]->seatTapped(1);
    h.platform().device().answerAlert(2);
    h.frames(1);
    // A login answer other than success opens no panel, and the player has to tap the seat again.
    // With `true` the panel opens without another tap.
    ASSERT_TRUE(native->answerIos("ktplayLogin", "nope"));
    h.frames(1);
    EXPECT_EQ(board->detailPanel(), nullptr);
    board->pages()[0]->seatTapped(1);
    h.platform().device().answerAlert(2);
    h.frames(1);
    ASSERT_TRUE(native->answerIos("ktplayLogin", true));
    h.frames(1);
    EXPECT_NE(board->detailPanel(), nullptr);
}

}  // namespace
