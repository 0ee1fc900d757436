#pragma once
// A one-line text input on a nine-slice background. A tap inside gives it the text focus (the
// platform's text input starts, input-method composition included); a tap elsewhere takes the
// focus away. Typed text is capped at a number of characters (UTF-8 code points); the return
// key reports RETURN. Anchored at its centre.
#include <functional>
#include <string>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Node.h"
#include "engine/base/TextInputTarget.h"

namespace eng {

class Label;
class Scale9Sprite;

class TextField : public Node, public TextInputTarget {
public:
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
    enum class EventType { ATTACH, DETACH, INSERT, DELETE, RETURN };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static Ptr<TextField> create(Size size, const std::string& backgroundImage);
    TextField(Size size, const std::string& backgroundImage);
    ~TextField() override;

    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    void setFontColor(Color4B c);
    void setPlaceholderFontColor(Color4B c);
    // 0: no cap.
    void setMaxLength(size_t codePoints);
    size_t getMaxLength() const { return maxLength_; }
    void setReturnType(ReturnType t) { returnType_ = t; }
    ReturnType getReturnType() const { return returnType_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    void attachWithIME();  // takes the text focus
    void detachWithIME();
    bool isAttached() const { return attached_; }
    const std::string& getCompositionText() const { return composition_; }

    // TextInputTarget
    void insertText(const std::string& utf8) override;
    void setCompositionText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override;
    void focusLost() override;

    void onEnter() override;
    void onExit() override;
    void describe(nlohmann::json& out) const override;

    // Helpers over UTF-8 text.
    static size_t codePointCount(const std::string& utf8);
    static std::string firstCodePoints(const std::string& utf8, size_t n);
    static std::string withoutLastCodePoint(const std::string& utf8);
    // Drops control characters (a single line takes none) and malformed bytes.
    static std::string cleanLine(const std::string& utf8);

private:
    bool touchBegan(Touch& touch);
    void refresh();
    void fire(EventType type);

    Ptr<Scale9Sprite> background_;
    Ptr<Label> label_;
    Ptr<EventListenerTouchOneByOne> listener_;
    EventCallback callback_;
    std::string text_, placeholder_, composition_;
    float fontSize_ = 24;
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{160, 160, 160, 255};
    size_t maxLength_ = 0;
    ReturnType returnType_ = ReturnType::DEFAULT;
    bool attached_ = false;
};

}  // namespace eng
