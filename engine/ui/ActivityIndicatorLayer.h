#pragma once
// The desktop's activity indicator: a spinning ring on the Director's overlay.
#include "engine/base/Node.h"
#include "engine/platform/ActivityIndicatorPresenter.h"

namespace eng {

class ActivityIndicatorLayer : public ActivityIndicatorPresenter {
public:
    ~ActivityIndicatorLayer() override { hideActivityIndicator(); }
    void showActivityIndicator() override;
    void hideActivityIndicator() override;
    bool isShown() const { return !shown_.expired(); }

private:
    Weak<Node> shown_;
};

}  // namespace eng
