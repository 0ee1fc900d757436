#pragma once
// The card a result screen shows on Android when the player is not logged in and a board upload
// was due: it swings down from above the screen with the text and a NO and an OK button. Either
// button swings it back up; when it is gone the listener hears the answer once (true for OK).
// The card does not remove itself: its opener does, after acting on the answer.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Scale9Sprite.h"

class UploadLoginCard : public eng::Scale9Sprite {
public:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;
    static constexpr int kNoTag = 1;
    static constexpr int kOkTag = 2;
    using Listener = std::function<void(bool ok)>;

    // The card placed above the screen's top edge; it comes down once it is on the stage.
    static eng::Ptr<UploadLoginCard> create(const std::string& text, Listener listener);
    UploadLoginCard(const std::string& text, Listener listener);

    void onEnter() override;
    // A button's answer; only the first counts.
    void answer(bool ok);

private:
    void addText(const std::string& text);
    void addLines();
    void addButton(int tag, const char* title, eng::Color3B color, eng::Color3B pressed, float centreX);

    Listener listener_;
    bool answered_ = false;
    bool entered_ = false;
};
