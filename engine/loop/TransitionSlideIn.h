#pragma once
#include "engine/loop/TransitionScene.h"

namespace eng {

// The new scene slides in from one edge over the duration, pushing the old one out of the
// opposite edge, at constant speed.
class TransitionSlideIn : public TransitionScene {
public:
    enum class From { Right, Left, Top, Bottom };

    TransitionSlideIn(float duration, Ptr<Scene> scene, From from);
    static Ptr<TransitionSlideIn> create(float duration, Ptr<Scene> scene, From from) {
        return make<TransitionSlideIn>(duration, std::move(scene), from);
    }
    // The usual names.
    static Ptr<TransitionSlideIn> createR(float duration, Ptr<Scene> s) { return create(duration, std::move(s), From::Right); }
    static Ptr<TransitionSlideIn> createL(float duration, Ptr<Scene> s) { return create(duration, std::move(s), From::Left); }
    static Ptr<TransitionSlideIn> createT(float duration, Ptr<Scene> s) { return create(duration, std::move(s), From::Top); }
    static Ptr<TransitionSlideIn> createB(float duration, Ptr<Scene> s) { return create(duration, std::move(s), From::Bottom); }

protected:
    void updateProgress(float t) override;

private:
    Vec2 offset_;  // where the new scene starts
};

}  // namespace eng
