#pragma once
// Replaces the running scene, at once or under a fade of the given length.
#include "engine/core/Ref.h"
#include "engine/base/Scene.h"

class SceneSwitch {
public:
    static void replace(const eng::Ptr<eng::Scene>& scene, float fadeSeconds);
};
