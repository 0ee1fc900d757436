#include "app/scenes/MainSceneScreens.h"

#include <string>

#include "app/scenes/StandInScreen.h"
#include "app/views/EndlessLevelSelect.h"
#include "app/views/GameOverView.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"

using namespace eng;
using nlohmann::json;

namespace {

// Reads a field of a stand-in's answer, keeping the fallback for a missing or wrong kind.
template <class T>
T field(const json& value, const char* key, T fallback) {
    // The key must be known to exist, because indexing a const JSON object with a missing key is
    // undefined.
    if (!value.is_object() || !value.contains(key)) return fallback;
    const json& v = value[key];
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else {
        // A number with a fraction part in its notation, such as 3.0, is not an integer here and
        // gives the fallback.
        return v.is_number_integer() ? v.get<T>() : fallback;
    }
}

// A null answer yields song 1, model 2 and the title "Song 1".
PlayOptions musicChoice(const json& value) {
    PlayOptions o;
    o.whichMusic = field(value, "whichMusic", 1);
    o.selectModel = field(value, "selectModel", 2);
    o.headBarTitle = field(value, "headBarTitle", std::string("Song 1"));
    return o;
}

ChallengeSeat seatChoice(const json& value) {
    ChallengeSeat seat;
    seat.fields = {{"nickName", "Seat"}, {"score", 100},  {"scoreTag", 100}, {"speed", 4},
                   {"mode", "Classic"},  {"modeId", "0001"}, {"objectId", "seat-1"}, {"rankIndex", 1}};
    // Answered fields replace or extend the defaults one by one: {"score": 250} changes the score
    // and leaves the nickname as it was.
    if (value.is_object())
        for (const auto& [key, v] : value.items()) seat.fields[key] = v;
    return seat;
}

GameOverData boardEnd(int type, const json& value) {
    GameOverData d;
    // The type the board was built with stands unless the answer names another.
    d.type = field(value, "type", type);
    d.currentScore = field(value, "currentScore", 0);
    d.success = field(value, "success", false);
    return d;
}

// A tap on a stand-in hands back its default answer, so a driven run can go past it.
Ptr<Node> standIn(const std::string& name, json args, StandInScreen::Answer answer = {}) {
    auto screen = StandInScreen::create(name, std::move(args), std::move(answer));
    // The flag is read from the screen because args has been moved into it. Without the flag no
    // touch listener is added, and a tap chooses nothing.
    if (screen->args().value("tapChooses", false)) {
        auto touches = EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        Weak<StandInScreen> self(screen);
        touches->onTouchBegan = [self](Touch&) {
            if (Ptr<StandInScreen> s = self.lock()) s->choose();
            // Claiming the touch makes swallowing take effect, so the nodes underneath do not
            // receive it as well.
            return true;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, screen.get());
    }
    return screen;
}

}  // namespace

Ptr<Node> makeEndlessLevelSelect(int type, std::function<void(const PlayOptions&)> listener) {
    return EndlessLevelSelect::create(type, std::move(listener));
}

Ptr<Node> makeMusicModeSelectList(std::function<void(const PlayOptions&)> listener, std::optional<int> isUnlock) {
    // An empty unlock value travels as JSON null, which keeps it distinct from 0.
    json args = {{"tapChooses", true},
                 {"leavesAfterChoice", true},
                 {"isUnlock", isUnlock ? json(*isUnlock) : json(nullptr)}};
    return standIn("MusicModeSelectList", args, [listener](const json& v) { listener(musicChoice(v)); });
}

Ptr<Node> makeLevelSelectLayer(std::function<void(int level)> listener) {
    // An answer that is not an integer selects level 1.
    return standIn("LevelSelectLayer", {{"tapChooses", true}},
                   [listener](const json& v) { listener(v.is_number_integer() ? v.get<int>() : 1); });
}

Ptr<Node> makeRankPageView(std::function<void(const ChallengeSeat&)> listener) {
    return standIn("RankPageView", {{"tapChooses", true}}, [listener](const json& v) { listener(seatChoice(v)); });
}

namespace {
// One switch for the whole program, off by default, so the real play view is built.
bool playFieldStandIn = false;
}

// The switch is read when a board is made, so it affects later boards only, and only those of
// makePlayViewNode().
void setPlayFieldStandIn(bool on) { playFieldStandIn = on; }

Ptr<Node> makePlayViewNode(int type, const PlayOptions& options,
                           std::function<void(const GameOverData&)> gamaEndLisenter) {
    if (!playFieldStandIn) return PlayViewNode::create(type, options, std::move(gamaEndLisenter));
    json args = {{"type", type},
                 {"whichMusic", options.whichMusic},
                 {"selectModel", options.selectModel},
                 {"headBarTitle", options.headBarTitle},
                 {"level", options.level ? json(*options.level) : json(nullptr)},
                 {"seat", options.seat ? json(options.seat->fields) : json(nullptr)},
                 {"tapChooses", true}};
    return standIn("PlayViewNode", args,
                   [type, gamaEndLisenter](const json& v) { gamaEndLisenter(boardEnd(type, v)); });
}

Ptr<Node> makeLevelPlayViewNode(int level, const nlohmann::ordered_json& levelData,
                                std::function<void(const GameOverData&)> gamaEndLisenter) {
    // The two JSON types differ in how they store objects, so the record is written out and parsed
    // again; its key order is not kept.
    json args = {{"level", level}, {"levelData", json::parse(levelData.dump())}, {"tapChooses", true}};
    return standIn("LevelPlayViewNode", args, [gamaEndLisenter](const json& v) {
        // 13 is the type reported when the answer gives none.
        gamaEndLisenter(boardEnd(13, v));
    });
}

// This board never ends a game, so its stand-in hands nothing back.
Ptr<Node> makePlayFillBlockNode(int type, std::function<void(const GameOverData&)>) {
    return standIn("PlayFillBlockNode", {{"type", type}});
}

Ptr<Node> makeGameOverView(const GameOverData& data) { return GameOverView::create(data); }

Ptr<Node> makeRankGameOverView(const GameOverData& data) {
    // No tapChooses is passed, so a tap on this result hands nothing back.
    return standIn("RankGameOverView", {{"type", data.type}, {"currentScore", data.currentScore}});
}
