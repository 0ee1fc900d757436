#include "app/scenes/MainSceneScreens.h"

#include <string>

#include "Config.h"

#include "app/scenes/StandInScreen.h"
#include "app/ui/RankPageView.h"
#include "app/ui/MusicModeSelectList.h"
#include "app/views/EndlessLevelSelect.h"
#include "app/views/GameOverView.h"
#include "app/views/LevelData.h"
#include "app/views/LevelPlayViewNode.h"
#include "app/views/LevelSelectLayer.h"
#include "app/views/PlayFillBlockNode.h"
#include "app/views/PlayViewNode.h"
#include "app/views/RankGameOverView.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"

using namespace eng;
using nlohmann::json;

namespace {

// Reads a field of a stand-in's answer, keeping the fallback for a missing or wrong kind.
template <class T>
T field(const json& value, const char* key, T fallback) {
    if (!value.is_object() || !value.contains(key)) return fallback;
    const json& v = value[key];
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else {
        return v.is_number_integer() ? v.get<T>() : fallback;
    }
}

GameOverData boardEnd(int type, const json& value) {
    GameOverData d;
    d.type = field(value, "type", type);
    d.currentScore = field(value, "currentScore", 0);
    d.success = field(value, "success", false);
    return d;
}

// A tap on a stand-in hands back its default answer, so a driven run can go past it.
Ptr<Node> standIn(const std::string& name, json args, StandInScreen::Answer answer = {}) {
    auto screen = StandInScreen::create(name, std::move(args), std::move(answer));
    if (screen->args().value("tapChooses", false)) {
        auto touches = EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        Weak<StandInScreen> self(screen);
        touches->onTouchBegan = [self](Touch&) {
            if (Ptr<StandInScreen> s = self.lock()) s->choose();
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
    return MusicModeSelectList::create(std::move(listener), isUnlock);
}

Ptr<Node> makeLevelSelectLayer(std::function<void(int level)> listener) {
    return LevelSelectLayer::create(std::move(listener));
}

Ptr<Node> makeRankPageView(std::function<void(const ChallengeSeat&)> listener) {
    return RankPageView::create(std::move(listener));
}

namespace {
bool playFieldStandIn = false;
}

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

// The scene refuses a file that does not parse before it gets here; one that still fails plays
// as a level of filler rows only, at the base speed.
Ptr<Node> makeLevelPlayViewNode(int level, const nlohmann::ordered_json& levelData,
                                std::function<void(const GameOverData&)> gamaEndLisenter) {
    auto parsed = LevelData::parse(levelData);
    LevelData data;
    data.speed = CONFIG_BASE_SPEED;
    if (const LevelData* ok = std::get_if<LevelData>(&parsed)) data = *ok;
    return LevelPlayViewNode::create(level, data, std::move(gamaEndLisenter));
}

Ptr<Node> makePlayFillBlockNode(int type, std::function<void(const GameOverData&)> gamaEndLisenter) {
    return PlayFillBlockNode::create(type, PlayOptions{}, std::move(gamaEndLisenter));
}

Ptr<Node> makeGameOverView(const GameOverData& data) { return GameOverView::create(data); }

Ptr<Node> makeRankGameOverView(const GameOverData& data) { return RankGameOverView::create(data); }
