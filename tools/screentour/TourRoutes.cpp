#include "TourRoutes.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ScreenTour.h"
#include "TourGame.h"
#include "native/SeatLists.h"

namespace {

// Every mode open: the native part restores a lifetime total past the last unlock.
void unlockAll(TourGame& g) {
    g.run("native restoreLocalData \"0004,20000\"");
    g.wait(2);
}

// One shot up each column, so the field shows blocks of both kinds.
void shootEachColumn(TourGame& g) {
    for (int column = 0; column < 4; ++column) g.run("tap " + std::to_string(80 + 160 * column) + " 100\nframes 10");
}

bool gameEnded(TourGame& g) { return g.has("PlayAgainAlert") || g.has("GameOverView") || g.has("RankGameOverView"); }

// Misses pile rows up to the death line; `everyColumn` spreads them (a level clears a column's
// rows of its own).
void loseGame(TourGame& g, bool everyColumn = false) {
    for (int shot = 0; shot < 300; ++shot) {
        if (gameEnded(g)) return;
        int column = everyColumn ? shot % 4 : 0;
        g.run("tap " + std::to_string(80 + 160 * column) + " 100\nframes 6");
    }
    throw std::runtime_error("the game does not end");
}

void require(TourGame& g, const std::string& path, double seconds) {
    if (!g.waitFor(path, seconds)) throw std::runtime_error("no " + path + " after " + std::to_string(seconds) + " s");
}

// The first game of a fresh run shows the guide; `t` stops at it when given.
void passGuide(TourGame& g, ScreenTour* t) {
    if (!g.waitFor("guideStartButton", 3)) return;
    g.wait(1);
    if (t) t->stop(g, "guide");
    g.tapNode("guideStartButton");
    g.wait(1);
}

// From the field, as it stands once the guide has gone, to the result: a shot up each column,
// misses to the end, the continue prompt declined, the count-up let run.
void playToResult(TourGame& g, ScreenTour& t, const std::string& kind, bool everyColumn = false) {
    t.stop(g, kind + "-play");
    shootEachColumn(g);
    loseGame(g, everyColumn);
    if (g.has("PlayAgainAlert")) {
        g.wait(1);
        t.stop(g, kind + "-continue");
        g.tapNode("playAgainNo");
    }
    if (!g.waitFor("GameOverView", 5)) require(g, "RankGameOverView", 5);
    g.wait(3);
    t.stop(g, kind + "-result");
}

void openMenuRow(TourGame& g, const std::string& row) {
    g.tapNode("menuBoard/" + row);
    g.wait(1);
}

// An endless kind from the menu: its row's sub-button (or the row itself), the options, play.
void endless(TourGame& g, ScreenTour& t, const std::string& kind, const std::string& row, const std::string& sub) {
    unlockAll(g);
    openMenuRow(g, row);
    if (!sub.empty()) {
        g.tapNode("menuBoard/" + sub);
        g.wait(1.5);
    }
    require(g, "EndlessLevelSelect", 3);
    t.stop(g, kind + "-options");
    g.tapNode("EndlessLevelSelect/playBtn");
    passGuide(g, nullptr);
    playToResult(g, t, kind);
}

void startRoute(TourGame& g, ScreenTour& t) {
    g.wait(1.5);
    t.stop(g, "daily-reward");
    g.wait(4);
    t.stop(g, "menu-first-start");
    g.tapNode("menuBoard/shootBtn");
    g.wait(1);
    t.stop(g, "lock-reminder");
    g.wait(3);
    g.run("back\nframes 30");
    t.stop(g, "exit-alert");
    g.run("alert 2\nframes 30");
    unlockAll(g);
    t.stop(g, "menu");
    openMenuRow(g, "nomalBtn");
    t.stop(g, "menu-endless");
    openMenuRow(g, "nomalBtn");
    openMenuRow(g, "survivalBtn");
    t.stop(g, "menu-survival");
    // Both open, the rank-challenge row is moved down past the bottom buttons and partly off the
    // screen, as the menu's geometry has it.
    openMenuRow(g, "nomalBtn");
    g.wait(0.5);
    t.stop(g, "menu-both-open", {"MenuScene/menuBoard/musicBtn"});
    openMenuRow(g, "nomalBtn");
    g.wait(0.5);
    openMenuRow(g, "survivalBtn");
    g.tapNode("menuBoard/giftBtn");
    g.wait(1);
    require(g, "ShopLayer", 2);
    t.stop(g, "shop-lives");
}

void classicRoute(TourGame& g, ScreenTour& t) {
    unlockAll(g);
    openMenuRow(g, "nomalBtn");
    g.tapNode("menuBoard/nomalButton");
    g.wait(1.5);
    t.stop(g, "classic-options");
    g.tapNode("EndlessLevelSelect/playBtn");
    passGuide(g, &t);
    g.tapNode("pauseButton");
    g.wait(0.5);
    t.stop(g, "pause");
    g.tapNode("pauseLayer/resumeButton");
    g.wait(1);
    playToResult(g, t, "classic");
}

// A survival sub-button: its banner or its chooser comes first.
void survivalSub(TourGame& g, const std::string& sub) {
    unlockAll(g);
    openMenuRow(g, "survivalBtn");
    g.tapNode("menuBoard/" + sub);
    g.wait(1);
}

void survivalRoute(TourGame& g, ScreenTour& t) {
    survivalSub(g, "surivialSubButton1");
    t.stop(g, "survival-banner");
    passGuide(g, nullptr);
    playToResult(g, t, "survival");
}

void challengeRoute(TourGame& g, ScreenTour& t) {
    survivalSub(g, "surivialSubButton2");
    t.stop(g, "challenge-banner");
    passGuide(g, nullptr);
    playToResult(g, t, "challenge");
}

void levelsRoute(TourGame& g, ScreenTour& t) {
    survivalSub(g, "surivialSubButton3");
    require(g, "LevelSelectLayer", 3);
    g.wait(1);
    t.stop(g, "level-grid");
    g.tapNode("LevelSelectLayer/levelButton");
    g.wait(1);
    t.stop(g, "level-banner");
    passGuide(g, nullptr);
    playToResult(g, t, "level", true);
}

void musicRoute(TourGame& g, ScreenTour& t) {
    survivalSub(g, "surivialSubButton4");
    require(g, "MusicModeSelectList", 3);
    g.wait(1);
    t.stop(g, "song-list");
    g.tapNode("MusicModeSelectList/songRow1");
    passGuide(g, nullptr);
    playToResult(g, t, "music");
}

// The stand-in's own seat lists, with the first seat dearer than all the energy there is, so
// that its pay button opens the shop's energy page.
void dearFirstSeat(TourGame& g) {
    nlohmann::json lists = nlohmann::json::parse(SeatLists::builtIn("desktop-player"));
    lists["classic"][0]["energy"] = 99;
    std::ofstream(g.dataDir() + "/tour-seats.json") << lists.dump();
    g.run("standin seatListFile \"tour-seats.json\"");
}

void openSeatBoard(TourGame& g) {
    unlockAll(g);
    g.tapNode("menuBoard/musicBtn");
    require(g, "RankPageView", 3);
    g.wait(1.5);
}

// Taps the seat row `n` (from 1) of the page shown.
void tapSeat(TourGame& g, int n) {
    g.tapNode("rankList/BlankSpaceButton#" + std::to_string(n));
    g.wait(1);
}

void rankRoute(TourGame& g, ScreenTour& t) {
    dearFirstSeat(g);
    openSeatBoard(g);
    t.stop(g, "seat-board");
    tapSeat(g, 1);
    t.stop(g, "seat-panel");
    g.tapNode("detailPanel/payButton");
    g.wait(1);
    require(g, "ShopLayer", 2);
    t.stop(g, "shop-energy");
    g.run("tap 320 " + std::to_string(g.screenHeight() - 60));
    g.wait(1.5);
    tapSeat(g, 3);
    g.tapNode("detailPanel/payButton");
    passGuide(g, nullptr);
    playToResult(g, t, "rank");
}

// Logged out, a tap on a seat offers the login in a platform alert.
void loginOfferRoute(TourGame& g, ScreenTour& t) {
    g.run("standin loggedIn false");
    openSeatBoard(g);
    t.stop(g, "seat-board");
    tapSeat(g, 3);
    t.stop(g, "login-offer");
}

// Logged out on Android, a result due for a leaderboard (the survival challenge's always is)
// offers the login on a card.
void resultLoginRoute(TourGame& g, ScreenTour& t) {
    g.run("standin loggedIn false");
    survivalSub(g, "surivialSubButton2");
    passGuide(g, nullptr);
    shootEachColumn(g);
    loseGame(g);
    if (g.has("PlayAgainAlert")) g.tapNode("playAgainNo");
    require(g, "UploadLoginCard", 5);
    g.wait(2);
    t.stop(g, "result-login");
}

// The menu's bottom buttons open the native part's pages over the game.
void nativePagesRoute(TourGame& g, ScreenTour& t) {
    g.wait(5);
    for (const char* button : {"rankListBottomBtn", "evaluateBottomBtn", "ktplayBtn"}) {
        g.tapNode(std::string("menuBoard/") + button);
        g.wait(1);
        t.stop(g, std::string(button) + "-page");
        g.run("tap 320 480");
        g.wait(1);
    }
}

}  // namespace

const std::vector<TourRoute>& TourRoutes::all() {
    static const std::vector<TourRoute> routes{
        {"start", "android", startRoute},
        {"classic", "android", classicRoute},
        {"lightning", "android",
         [](TourGame& g, ScreenTour& t) { endless(g, t, "lightning", "nomalBtn", "linghtButton"); }},
        {"ice", "android", [](TourGame& g, ScreenTour& t) { endless(g, t, "ice", "nomalBtn", "iceButton"); }},
        {"mirror", "android", [](TourGame& g, ScreenTour& t) { endless(g, t, "mirror", "nomalBtn", "mirrorButton"); }},
        {"shoot", "android", [](TourGame& g, ScreenTour& t) { endless(g, t, "shoot", "shootBtn", ""); }},
        {"survival", "android", survivalRoute},
        {"challenge", "android", challengeRoute},
        {"levels", "android", levelsRoute},
        {"music", "android", musicRoute},
        {"rank", "android", rankRoute},
        {"login-android", "android", loginOfferRoute},
        {"login-ios", "ios", loginOfferRoute},
        {"result-login", "android", resultLoginRoute},
        {"native-pages", "ios", nativePagesRoute},
    };
    return routes;
}
