#pragma once
// The game's scenes by name. The application's two scene switches build their scenes here
// ("MenuScene" and "MainScene"), so the shell does not depend on the screens it starts.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/base/Scene.h"

// What a scene is built with: the game type and its level argument (both may be absent).
struct SceneArgs {
    std::optional<int> type;
    std::optional<int> level;
};

class SceneRegistry {
public:
    using Factory = std::function<eng::Ptr<eng::Scene>(const SceneArgs& args)>;

    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // A new scene, or null (with a diagnostic) for a name that nobody registered.
    eng::Ptr<eng::Scene> create(const std::string& name, const SceneArgs& args) const;

private:
    std::map<std::string, Factory> factories_;
};
