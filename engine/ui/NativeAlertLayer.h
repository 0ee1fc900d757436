#pragma once
// The desktop's native alert: a modal card on the Director's overlay with up to three buttons.
// A tap on a button hands its number (1-based) to the answer function; the device service then
// dismisses the alert, whoever answered it.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Node.h"
#include "engine/platform/AlertPresenter.h"

namespace eng {

class NativeAlertLayer : public AlertPresenter {
public:
    using Answer = std::function<void(int button)>;

    explicit NativeAlertLayer(Answer answer) : answer_(std::move(answer)) {}
    ~NativeAlertLayer() override;

    void presentAlert(const NativeAlert& alert) override;
    void dismissAlert(uint64_t id) override;

private:
    Ptr<Node> buildCard(const NativeAlert& alert);
    Ptr<Node> buildButton(const std::string& title, int number, float width);

    Answer answer_;
    std::map<uint64_t, Weak<Node>> shown_;
};

}  // namespace eng
