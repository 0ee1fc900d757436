#pragma once
// Draws the device's activity indicator (the engine's UI implements it).
namespace eng {

class ActivityIndicatorPresenter {
public:
    virtual ~ActivityIndicatorPresenter() = default;
    virtual void showActivityIndicator() = 0;
    virtual void hideActivityIndicator() = 0;
};

}  // namespace eng
