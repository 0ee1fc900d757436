#pragma once
// The screens the game scene builds, each made here and nowhere else. Until a screen's own
// class exists its maker returns a labelled stand-in (a StandInScreen named after the screen).
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ui/ChallengeSeat.h"
#include "app/views/GameOverData.h"
#include "app/views/PlayOptions.h"
#include "engine/base/Node.h"
#include "engine/core/Ref.h"

eng::Ptr<eng::Node> makeEndlessLevelSelect(int type, std::function<void(const PlayOptions&)> listener);
eng::Ptr<eng::Node> makeMusicModeSelectList(std::function<void(const PlayOptions&)> listener,
                                            std::optional<int> isUnlock);
eng::Ptr<eng::Node> makeLevelSelectLayer(std::function<void(int level)> listener);
eng::Ptr<eng::Node> makeRankPageView(std::function<void(const ChallengeSeat&)> listener);
// Tests of the scene's routing may ask for the labelled stand-in in place of the real play field.
void setPlayFieldStandIn(bool on);
eng::Ptr<eng::Node> makePlayViewNode(int type, const PlayOptions& options,
                                     std::function<void(const GameOverData&)> gamaEndLisenter);
eng::Ptr<eng::Node> makeLevelPlayViewNode(int level, const nlohmann::ordered_json& levelData,
                                          std::function<void(const GameOverData&)> gamaEndLisenter);
eng::Ptr<eng::Node> makePlayFillBlockNode(int type, std::function<void(const GameOverData&)> gamaEndLisenter);
eng::Ptr<eng::Node> makeGameOverView(const GameOverData& data);
eng::Ptr<eng::Node> makeRankGameOverView(const GameOverData& data);
