/*
 * Sizes a new scene to the visible area, given a stage.
 */
#include "engine/base/Scene.h"

#include "engine/base/Stage.h"

namespace eng {

Scene::Scene() {
    if (Stage* stage = Stage::find()) setContentSize(stage->visibleSize());
}

}  // namespace eng
