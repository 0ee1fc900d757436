/*
 * Builds a scene with the factory stored under its name; SceneSwitch::replace ignores the null of
 * a failed lookup.
 */
#include "app/SceneRegistry.h"

#include "engine/core/Diagnostics.h"

eng::Ptr<eng::Scene> SceneRegistry::create(const std::string& name, const SceneArgs& args) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        eng::Diagnostics::print("no scene named " + name);
        return nullptr;
    }
    return it->second(args);
}
