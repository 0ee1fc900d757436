#include "engine/base/Scene.h"

#include "engine/loop/Director.h"

namespace eng {

Scene::Scene() {
    if (Director::exists()) setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace eng
