#pragma once
// Draws the device's native alert (the engine's UI implements it as a modal layer). The presenter
// answers through Device::answerAlert().
#include <cstdint>

#include "engine/platform/NativeAlert.h"

namespace eng {

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void presentAlert(const NativeAlert& alert) = 0;
    // The alert was answered (by the presenter or by the driver): take it away.
    virtual void dismissAlert(uint64_t id) = 0;
};

}  // namespace eng
