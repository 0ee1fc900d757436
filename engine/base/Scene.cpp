#include "engine/base/Scene.h"

#include "engine/base/Director.h"

namespace eng {

Scene::Scene() {
    if (Director::exists()) setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace eng
