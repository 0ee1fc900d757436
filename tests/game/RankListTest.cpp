/*
 * Tests the leaderboard panel from the request it builds to the rows, own place and name it shows.
 * The plain tests check request building and reply rules without an app; the fixture tests start
 * the app against a local stub server, open a panel and step frames until the reply has been
 * handled. The board is chosen by a tag counted from 1, which picks an entry of GameIDTable, and
 * the panel keeps it in the static RankList::rankTag. The server address, time limit and reply cap
 * are settings, so they must be written before the app starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "app/GameDataFields.h"
#include "app/ui/RankList.h"
#include "app/ui/RankReply.h"
#include "app/ui/RankServerRequest.h"
#include "engine/core/Diagnostics.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NativeAlert.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "game/MenuFixture.h"
#include "game/RankServerStub.h"
#include "rankserver/RankServerHandler.h"
#include "support/ClosingServer.h"

using nlohmann::json;
using gametest::RankServerStub;

namespace {

// The rows carry no place of their own. They cover the three medal places, a name with a control
// character and a score with a fraction.
const json kRows = json::array({{{"nickname", "Ada"}, {"score", 120}},
                                {{"nickname", "Bo"}, {"score", 90}},
                                {{"nickname", "Cy"}, {"score", 70}},
                                {{"nickname", "Di\x07"}, {"score", 50}},
                                {{"nickname", "Ed"}, {"score", 10.5}}});
// The default place 57 lies beyond the medals but below 100, so it is shown as a number. The score
// 42 comes back later as the record that is uploaded.
json personal(const std::string& name, json place = 57) {
    return {{"place", place}, {"nickname", name}, {"score", 42}};
}

// A test may call startOn more than once, with h.stop() in between; the diagnostics sink is set
// only the first time.
class RankListTest : public MenuFixture {
protected:
    void TearDown() override {
        // The sink captures this fixture, so the previous one must be back before the fixture is
        // destroyed.
        if (sinkSet_) eng::Diagnostics::setSink(previousSink_);
        // rankTag is static and would otherwise carry the last board into the next test.
        RankList::rankTag = 1;
        MenuFixture::TearDown();
    }
    void startOn(const std::string& platform, const std::string& base, double timeout = 15) {
        h.settingsDocument["platform"] = platform;
        h.settingsDocument["rankServerBase"] = base;
        h.settingsDocument["httpTimeoutSeconds"] = timeout;
        start(json{{"dailyTime", 20261226}, {"nick", "Local"}});
        GameIDTable.assign({"0001", "0002", "0003", "0004"});
        // Fixes the answer of the network check, so that the tests do not depend on the machine's
        // own connection.
        h.platform().http().setReachableOverride(true);
        // On a second start the sink is already in place. Setting it again would store this
        // fixture's own sink as the previous one, and TearDown would then restore a sink that
        // points to a dead object.
        if (sinkSet_) return;
        sinkSet_ = true;
        previousSink_ = eng::Diagnostics::setSink([this](std::string_view l) {
            // Keeps only lines that begin with "RankList:"; rfind with position 0 tests the prefix
            // alone.
            if (l.rfind("RankList:", 0) == 0) lines.emplace_back(l);
        });
    }
    // Sets the board before asking for data, since the tag decides which board id goes into the
    // request. The raw pointer stays valid as long as the scene holds the panel.
    RankList* open(int tag) {
        auto list = RankList::create();
        scene()->addChild(list, 10);
        list->setRankTag(tag);
        list->getNetWorkRankListData();
        return list.get();
    }
    // Runs frames until the condition holds (the network answers in its own time).
    bool waitFor(const std::function<bool()>& done, double seconds = 10) {
        // The limit is in real time, not in frames, because the reply travels over a real socket.
        // The short sleep in the loop leaves the server thread room to work.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool spinnerHeld() const { return h.app->waitingSpinner().held() != nullptr; }
    std::string deviceId() { return h.platform().device().getDeviceId(); }
    static std::string text(eng::Node* parent, const std::string& name) {
        auto* label = dynamic_cast<eng::Label*>(parent->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    // The place mark of a node: its medal image or its label text.
    static std::string mark(eng::Node* node) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) return sprite->getImageName();
        if (auto* label = dynamic_cast<eng::Label*>(node)) return label->getString();
        return "<none>";
    }

    // What the panel reported through the diagnostics. A line here is the sign that a request
    // failed, since the spinner gives none.
    std::vector<std::string> lines;

private:
    eng::Diagnostics::Sink previousSink_;
    bool sinkSet_ = false;
};

TEST(RankServerRequest, EveryValueIsPercentEncodedAndEachPlatformHasItsForm) {
    // The slashes in the board id must not add path steps, and the & in the identity must not add
    // a second rows value. Escaped, "a&rows=9" becomes "a%26rows%3D9" and stays one value.
    auto android = RankServerRequest::make("android", "http://h/rank/api/", "00 2/../x", "a&rows=9 ?#", 50);
    ASSERT_TRUE(android);
    EXPECT_EQ(android->method, eng::HttpRequest::Method::Post);
    EXPECT_EQ(android->url, "http://h/rank/api/rankList_all/00%202%2F..%2Fx?identity=a%26rows%3D9%20%3F%23&rows=50");
    EXPECT_TRUE(android->values.empty()) << "Android sends no body";

    // These platforms carry only the board id in the URL; the identity and the row count go into
    // the form body.
    for (const char* platform : {"ios", "mac"}) {
        auto request = RankServerRequest::make(platform, "https://h/rank/api/", "0002", "a&b", 50);
        ASSERT_TRUE(request) << platform;
        EXPECT_EQ(request->url, "https://h/rank/api/rankList_all/0002");
        EXPECT_EQ(eng::HttpClient::formEncode(request->values), "identity=a%26b&rows=50");
    }
    // No request is made for an unknown platform, an empty board id, a base that is not http or
    // https, or an empty base.
    EXPECT_FALSE(RankServerRequest::make("windows", "http://h/rank/api/", "0002", "id", 50));
    EXPECT_FALSE(RankServerRequest::make("android", "http://h/rank/api/", "", "id", 50)) << "no board id";
    EXPECT_FALSE(RankServerRequest::make("android", "file:///etc/rank/api/", "0002", "id", 50));
    EXPECT_FALSE(RankServerRequest::make("android", "", "0002", "id", 50));
}

// A dot step survives the escaping whole; the server would be asked for another path.
TEST(RankServerRequest, ABoardIdThatIsADotStepIsRefused) {
    for (const char* board : {".", ".."})
        for (const char* platform : {"android", "ios", "mac"})
            EXPECT_FALSE(RankServerRequest::make(platform, "http://h/rank/api/", board, "id", 50)) << platform << " " << board;
    auto dotted = RankServerRequest::make("android", "http://h/rank/api/", "...", "id", 50);
    ASSERT_TRUE(dotted) << "three dots are no step";
    EXPECT_EQ(dotted->url, "http://h/rank/api/rankList_all/...?identity=id&rows=50");
}

// The edges are 3 to 4, where the medals end, and 99 to 100, where the number gives way to "N.".
// Zero and negative places get no medal but keep their number.
TEST(RankReply, APlacePicksAMedalOnlyFromOneToThree) {
    struct Case {
        int64_t place;
        const char* medal;  // "" for none
        const char* text;
    };
    for (const Case& c : {Case{1, "common/victory_01.png", "1."}, Case{2, "common/victory_02.png", "2."},
                          Case{3, "common/victory_03.png", "3."}, Case{0, "", "0."}, Case{-4, "", "-4."},
                          Case{4, "", "4."}, Case{57, "", "57."}, Case{99, "", "99."}, Case{100, "", "N."},
                          Case{250, "", "N."}}) {
        EXPECT_EQ(RankReply::medalImage(c.place).value_or(""), c.medal) << c.place;
        EXPECT_EQ(RankReply::placeText(c.place), c.text) << c.place;
    }
}

// Blanks at the ends are cut off before the name is judged, so a name of blanks alone counts as
// empty. 24 letters pass and 25 are refused.
TEST(RankReply, OnlyASaneNameIsKept) {
    EXPECT_EQ(RankReply::saneName("小明"), std::optional<std::string>("小明"));
    EXPECT_EQ(RankReply::saneName("  Ada  "), std::optional<std::string>("Ada"));
    EXPECT_EQ(RankReply::saneName(std::string(24, 'x')), std::optional<std::string>(std::string(24, 'x')));
    // Besides the blank and overlong names, the list holds an escape sequence, a line break, DEL,
    // the control character U+0085 in its two UTF-8 bytes, and bytes that are not UTF-8 at all.
    for (const std::string& bad : {std::string(""), std::string("   "), std::string("Ev\x1b[2Jil"), std::string("a\nb"),
                                   std::string("a\x7f"), std::string("a\xc2\x85"), std::string("\xff\xfe"),
                                   std::string(25, 'x')})
        EXPECT_FALSE(RankReply::saneName(bad)) << bad;
    // Unlike saneName, shownName refuses nothing here: it drops the control characters and keeps
    // the rest.
    EXPECT_EQ(RankReply::shownName("Di\x07\x1b"), "Di");
}

TEST_F(RankListTest, TheRequestFormOnEachPlatform) {
    for (const char* platform : {"android", "ios", "mac"}) {
        // A reply with success false is enough here: it ends the request and stops the spinner,
        // and the test only looks at what the server received.
        RankServerStub server(200, R"({"success": false})");
        startOn(platform, server.base());
        open(2);
        ASSERT_TRUE(waitFor([&] { return !spinnerHeld(); })) << platform;
        auto seen = server.seen();
        ASSERT_EQ(seen.size(), 1u) << platform;
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].path, "/rank/api/rankList_all/0002");
        EXPECT_EQ(seen[0].identity, deviceId());
        EXPECT_EQ(seen[0].rows, "50");
        if (std::string(platform) == "android") {
            EXPECT_EQ(seen[0].query, "identity=" + deviceId() + "&rows=50");
            EXPECT_EQ(seen[0].body, "");
        } else {
            EXPECT_EQ(seen[0].query, "") << platform;
            EXPECT_EQ(seen[0].body, "identity=" + deviceId() + "&rows=50");
            EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
        }
        // The app stops while this pass's server still exists; the next pass starts both anew.
        h.stop();
    }
}

// One reply and the state of the panel after it. A listRows of 0 differs from -1: the list is
// there but empty.
struct ReplyCase {
    const char* name;
    // Stub answers at once, Closed is a ClosingServer, Slow answers after the client's time limit,
    // and Large sends more than the reply cap allows.
    enum { Stub, Closed, Slow, Large } server;
    int status;
    std::string body;
    bool failed;  // the spinner keeps turning
    int listRows;  // -1: no list
    bool self;
    const char* nick;  // GameData.nick afterwards
};

// Three outcomes are told apart: a usable reply fills the panel, a complete but useless one stops
// the spinner and shows nothing, and a failed request leaves the spinner on. A reply without a
// success field counts as usable; only the explicit false turns it down.
TEST_F(RankListTest, EachReplyShowsWhatItHolds) {
    const json full = {{"success", true}, {"rows", kRows}, {"personalData", personal("Server")}};
    const std::vector<ReplyCase> cases = {
        {"full", ReplyCase::Stub, 200, full.dump(), false, 5, true, "Server"},
        {"success false", ReplyCase::Stub, 200, R"({"success": false, "rows": [{"nickname": "A", "score": 1}]})", false,
         -1, false, "Local"},
        {"not JSON", ReplyCase::Stub, 200, "<html>busy</html>", false, -1, false, "Local"},
        {"an array", ReplyCase::Stub, 200, kRows.dump(), false, -1, false, "Local"},
        {"no rows", ReplyCase::Stub, 200, json{{"personalData", personal("Server")}}.dump(), false, 0, true, "Server"},
        {"no personal data", ReplyCase::Stub, 200, json{{"rows", kRows}}.dump(), false, 5, false, "Local"},
        {"404", ReplyCase::Stub, 404, full.dump(), true, -1, false, "Local"},
        {"500", ReplyCase::Stub, 500, full.dump(), true, -1, false, "Local"},
        {"closed connection", ReplyCase::Closed, 0, "", true, -1, false, "Local"},
        {"slow reply", ReplyCase::Slow, 200, full.dump(), true, -1, false, "Local"},
        {"reply above the cap", ReplyCase::Large, 200, full.dump() + std::string(4096, ' '), true, -1, false, "Local"},
        {"Chinese name", ReplyCase::Stub, 200, json{{"rows", kRows}, {"personalData", personal("小明")}}.dump(), false,
         5, true, "小明"},
        {"control characters", ReplyCase::Stub, 200,
         json{{"rows", kRows}, {"personalData", personal("Ev\x1b[2Jil")}}.dump(), false, 5, true, "Local"},
    };
    for (const ReplyCase& c : cases) {
        std::unique_ptr<RankServerStub> stub;
        std::unique_ptr<ClosingServer> closing;
        std::string base;
        if (c.server == ReplyCase::Closed) {
            closing = std::make_unique<ClosingServer>();
            base = closing->url("/rank/api/");
        } else {
            // The slow stub holds its reply back by 1500, well beyond the limit of 0.3 seconds set
            // for that case below.
            stub = std::make_unique<RankServerStub>(c.status, c.body, c.server == ReplyCase::Slow ? 1500 : 0);
            base = stub->base();
        }
        // A line left over from the case before would end the wait for a failure too early.
        lines.clear();
        // The large body is the full reply plus 4096 blanks, still valid JSON, so only the cap of
        // 1024 can make it fail. The settings outlive a restart, so the other cases must set the
        // normal cap again.
        h.settingsDocument["httpMaxReplyBytes"] = c.server == ReplyCase::Large ? 1024 : 1048576;
        startOn("android", base, c.server == ReplyCase::Slow ? 0.3 : 15);
        RankList* list = open(2);
        if (c.failed) {
            // The spinner cannot signal the end of a failed request, so the wait is for the
            // diagnostic line. The frames after it would reveal a spinner that stops late.
            ASSERT_TRUE(waitFor([&] { return !lines.empty(); })) << c.name;
            h.frames(10);
            EXPECT_TRUE(spinnerHeld()) << c.name << ": a failed request leaves the spinner turning";
        } else {
            ASSERT_TRUE(waitFor([&] { return !spinnerHeld(); })) << c.name;
        }
        if (c.listRows < 0) {
            EXPECT_FALSE(list->listView()) << c.name;
            EXPECT_FALSE(list->titleStrip()->isVisible()) << c.name;
        } else {
            ASSERT_TRUE(list->listView()) << c.name;
            EXPECT_EQ(list->listView()->getItems().size(), size_t(c.listRows)) << c.name;
            EXPECT_TRUE(list->titleStrip()->isVisible()) << c.name;
        }
        EXPECT_EQ(list->selfBox()->isVisible(), c.self) << c.name;
        EXPECT_EQ(GameData.get(gd::nick), c.nick) << c.name;
        // Reads the saved file as well, since the name in memory could be right while the save is
        // missing.
        EXPECT_EQ(saved().value("nick", ""), c.nick) << c.name << ": what reached the saved file";
        if (c.self) {
            // Only the control character case shows the own place with the nick still "Local". The
            // server's name was refused there, and the box stays empty and does not fall back to
            // the local nick.
            EXPECT_EQ(list->nameBox()->getText(), std::string(c.nick) == "Local" ? "" : c.nick) << c.name;
        }
        h.stop();
    }
}

TEST_F(RankListTest, RowsAndTheOwnPlaceShowMedalsNamesAndRecords) {
    RankServerStub server(200, json{{"rows", kRows}, {"personalData", personal("Server", 2)}}.dump());
    startOn("android", server.base());
    RankList* list = open(2);
    ASSERT_TRUE(waitFor([&] { return list->listView() != nullptr; }));
    const auto& items = list->listView()->getItems();
    ASSERT_EQ(items.size(), 5u);
    // The marks follow from the row's position in the reply: index 0 gets the first medal, index 3
    // the text "4.".
    const char* marks[] = {"common/victory_01.png", "common/victory_02.png", "common/victory_03.png", "4.", "5."};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(mark(items[i]->getChildByName("place")), marks[i]) << i;
    EXPECT_EQ(text(items[0].get(), "nickname"), "Ada");
    EXPECT_EQ(text(items[0].get(), "score"), "120");
    EXPECT_EQ(text(items[3].get(), "nickname"), "Di") << "a control character is not shown";
    EXPECT_EQ(text(items[4].get(), "score"), "10.5");
    // The y axis points up, so each further row lies one pitch lower.
    EXPECT_EQ(items[1]->getPositionY() - items[0]->getPositionY(), -RankList::kRowPitch);
    EXPECT_EQ(mark(list->selfBox()->getChildByName("selfPlace")), "common/victory_02.png");
    EXPECT_EQ(text(list->selfBox(), "selfScore"), "42");
    EXPECT_EQ(list->nameBox()->getReturnType(), eng::TextField::ReturnType::SEND);

    // A second fill replaces the rows and the place mark but keeps the name box.
    eng::TextField* box = list->nameBox();
    // This reply is handed straight to the panel's handler, so the second fill needs no second
    // request.
    eng::HttpResponse again;
    again.completed = true;
    again.status = 200;
    again.body = json{{"rows", json::array({kRows[0]})}, {"personalData", personal("Server", 250)}}.dump();
    list->onRequestFinished(again);
    EXPECT_EQ(list->listView()->getItems().size(), 1u);
    EXPECT_EQ(mark(list->selfBox()->getChildByName("selfPlace")), "N.");
    EXPECT_EQ(list->nameBox(), box);
}

TEST_F(RankListTest, TheReturnKeyKeepsASaneNameAndSubmitsTheRecordUnderIt) {
    RankServerStub server(200, json{{"rows", kRows}, {"personalData", personal("Server")}}.dump());
    startOn("android", server.base());
    RankList* list = open(2);
    // The name box exists only once the personal data has arrived.
    ASSERT_TRUE(waitFor([&] { return list->nameBox() != nullptr; }));
    // Empties the call log, so that the comparisons below see only what the return key causes.
    calls();
    // A refused name leaves the stored nick alone, puts it back into the box and uploads nothing.
    list->nameBox()->setText("   ");
    list->nameBox()->submit();
    EXPECT_EQ(GameData.get(gd::nick), "Server");
    EXPECT_EQ(list->nameBox()->getText(), "Server") << "a blank name is not kept";
    EXPECT_EQ(calls(), json::array());

    list->nameBox()->setText("Neu 名");
    list->nameBox()->submit();
    EXPECT_EQ(GameData.get(gd::nick), "Neu 名");
    EXPECT_EQ(saved()["nick"], "Neu 名");
    // The board is the one of tag 2, and the score 42 is the own record from the reply, not a
    // value from the local game data.
    EXPECT_EQ(calls(), json{gametest::androidCall("uploadScore", {"0002", "Neu 名", deviceId(), 42})});
}

TEST_F(RankListTest, WithoutANetworkTheAlertShowsAndNothingIsAsked) {
    RankServerStub server(200, R"({"success": true})");
    startOn("android", server.base());
    // Must come after startOn, which sets the network to reachable.
    h.platform().http().setReachableOverride(false);
    open(1);
    h.frames(20);
    const eng::NativeAlert* alert = h.platform().device().openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Notice");
    EXPECT_EQ(alert->message, "No network connection. Please check your network and try again.");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(spinnerHeld());
    // Closing the alert must not start the request after all, so the server is checked only after
    // the answer.
    h.platform().device().answerAlert(1);
    h.frames(2);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(RankListTest, AfterAFailedRequestTheBackButtonStopsTheSpinnerAndHidesTheAdvert) {
    RankServerStub server(500, "");
    startOn("android", server.base());
    RankList* list = open(3);
    // The test needs the failed state first: the spinner is still turning when the back button is
    // pressed.
    ASSERT_TRUE(waitFor([&] { return !lines.empty(); }));
    int heard = 0;
    list->addEventListener("ENTER_MENU_VIEW", [&](const eng::Event&) { ++heard; });
    calls();
    tap(list->getChildByName("backButton"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(calls(), json{gametest::androidCall("showAds", {0})});
    h.frames(10);
    EXPECT_FALSE(spinnerHeld());
    // The back key of the menu behaves differently and sets the board to 1 again.
    EXPECT_EQ(RankList::rankTag, 3) << "the back button keeps the board";
    tap(list->getChildByName("backButton"));
    EXPECT_EQ(heard, 1) << "the button is off once pressed";
}

// The stub delays its reply, so the panel is gone before the answer comes. An unchanged nick shows
// that the reply was not used.
TEST_F(RankListTest, AReplyAfterThePanelIsGoneIsDropped) {
    RankServerStub server(200, json{{"rows", kRows}, {"personalData", personal("Server")}}.dump(), 100);
    startOn("android", server.base());
    open(2)->removeFromParent();
    // Makes sure the request really went out; without this the test would also pass if nothing had
    // been asked.
    ASSERT_TRUE(waitFor([&] { return !server.seen().empty(); }));
    h.frames(30);
    // Gives the delayed reply real time to arrive; the frames after it would then deliver it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    h.frames(30);
    EXPECT_EQ(GameData.get(gd::nick), "Local");
}

// No panel is opened here, so the address is never asked. Tags count from 1: tag 3 gives the third
// id, while tag 0 and tag 5 lie outside the table and give empty texts.
TEST_F(RankListTest, TheTitleNamesTheBoardAndOnChineseTheWordForLeaderboardFollows) {
    startOn("android", "http://127.0.0.1:1/rank/api/");
    EXPECT_EQ(RankList::titleText(4, "cn"), "Total ScoreLeaderboards");
    EXPECT_EQ(RankList::titleText(4, "en"), "Total Score");
    EXPECT_EQ(RankList::titleText(2, "fr"), "Endless Master");
    EXPECT_EQ(RankList::titleText(5, "en"), "");
    EXPECT_EQ(RankList::getGameIDByTag(3), "0003");
    EXPECT_EQ(RankList::getGameIDByTag(0), "");
}

TEST_F(RankListTest, TheMenuSlidesThePanelInAsksForRowsAndTheBackKeyTakesItAway) {
    RankServerStub server(200, R"({"success": false})");
    startOn("android", server.base());
    const float width = eng::Director::getInstance().getVisibleSize().width;
    EXPECT_FALSE(scene()->isRankView);
    // The index of the event becomes the board tag, so 4 leads to the request for board 0004
    // further down.
    board()->dispatchEvent("ENTER_RANK_VIEW", json{{"index", 4}});
    RankList* list = scene()->rankListView();
    ASSERT_TRUE(list);
    EXPECT_TRUE(scene()->isRankView);
    // The panel starts one screen width to the right. The panel and the menu board then move left
    // together, until the panel stands at 0 and the board at minus one width.
    EXPECT_EQ(list->getPositionX(), width);
    EXPECT_EQ(RankList::rankTag, 4);
    // While a panel is open a second event changes nothing: the request below still goes to board
    // 0004, not 0002.
    board()->dispatchEvent("ENTER_RANK_VIEW", json{{"index", 2}});
    EXPECT_EQ(scene()->rankListView(), list) << "one panel at a time";
    h.frames(30);
    EXPECT_TRUE(server.seen().empty()) << "the rows are asked for when the slide ends";
    wait(0.6);
    EXPECT_NEAR(list->getPositionX(), 0, 0.5);
    EXPECT_NEAR(board()->getPositionX(), -width, 0.5);
    ASSERT_TRUE(waitFor([&] { return server.seen().size() == 1; }));
    EXPECT_EQ(server.seen()[0].path, "/rank/api/rankList_all/0004");

    // Drops the calls made while the panel opened, so that the empty list below speaks for the
    // back key alone.
    calls();
    eng::Director::getInstance().getEventDispatcher().backKey();
    h.frames(1);
    EXPECT_FALSE(scene()->isRankView);
    EXPECT_EQ(RankList::rankTag, 1);
    EXPECT_EQ(calls(), json::array()) << "the advert stays shown";
    // Lets the slide back finish; the panel is removed only after it.
    wait(1.0);
    EXPECT_FALSE(scene()->rankListView());
    EXPECT_NEAR(board()->getPositionX(), 0, 0.5);
    eng::Director::getInstance().getEventDispatcher().backKey();
    h.frames(1);
    EXPECT_EQ(h.platform().device().pendingAlerts(), 1u) << "then the back key asks to quit again";
}

// The tabs carry the tags 301 to 303, which stand for the boards 1 to 3.
TEST_F(RankListTest, ASwitcherTabSwitchesEveryTabOffAndAsksForItsBoardOnceTheHighlightArrives) {
    RankServerStub server(200, R"({"success": false})");
    startOn("android", server.base());
    auto list = RankList::create();
    scene()->addChild(list, 10);
    list->setRankTag(1);
    list->rankTypeHeadBar();
    eng::Node* strip = list->getChildByName("rankTypeHeadBar");
    ASSERT_TRUE(strip);
    EXPECT_EQ(dynamic_cast<eng::Button*>(strip->getChildByTag(302))->getTitleText(), "Endless-Master");
    // With this spinner stopped, the one seen after the wait can only come from the tab's own
    // request.
    h.app->stopWaitingIndicator();  // the panel's own spinner, from its building
    h.frames(10);
    tap(strip->getChildByTag(303));
    EXPECT_EQ(RankList::rankTag, 3);
    // While the highlight travels no tab can be pressed, the chosen one included, so a second tap
    // cannot start another request.
    for (int tag : {301, 302, 303}) EXPECT_FALSE(dynamic_cast<eng::Button*>(strip->getChildByTag(tag))->isEnabled());
    EXPECT_FALSE(spinnerHeld());
    wait(0.5);
    EXPECT_TRUE(spinnerHeld());
    ASSERT_TRUE(waitFor([&] { return !server.seen().empty(); }));
    EXPECT_EQ(server.seen()[0].path, "/rank/api/rankList_all/0003");
    // The third tab begins after two of three equal widths, hence 2 times a third of the strip.
    EXPECT_NEAR(strip->getChildByName("switcherHighlight")->getPositionX(), 2 * (strip->getContentSize().width / 3), 0.5);
}

TEST_F(RankListTest, TheDesktopRankServerAnswersThePanel) {
    // This first start only serves to learn the device id, which the board file needs as the
    // player's key. No panel is opened, so the address is not used. The app is then stopped and
    // started again with the real server's address.
    startOn("mac", "http://127.0.0.1:1/rank/api/");
    h.dir.write("boards.json", json{{"0002",
                                     {{"rows", kRows},
                                      {"players", {{deviceId(), {{"nickname", "Desk"}, {"score", 80}}}}}}}}
                                   .dump());
    const std::string file = h.dir.file("boards.json");
    RankServerStub server([&](httplib::Server& s) { rankserver::RankServerHandler(file).install(s); });
    h.stop();
    startOn("mac", server.base());
    RankList* list = open(2);
    ASSERT_TRUE(waitFor([&] { return list->listView() != nullptr; }));
    EXPECT_EQ(list->listView()->getItems().size(), 5u);
    // The file gives no place for the player. A score of 80 lies below 120 and 90 and above 70,
    // which makes it third.
    EXPECT_EQ(mark(list->selfBox()->getChildByName("selfPlace")), "common/victory_03.png");
    EXPECT_EQ(GameData.get(gd::nick), "Desk");

    // Opened in the same app run; board 0004 has no entry in the file.
    RankList* other = open(4);
    ASSERT_TRUE(waitFor([&] { return !spinnerHeld(); }));
    EXPECT_FALSE(other->listView()) << "a board the file does not hold answers success false";
}

}  // namespace
