#pragma once
// A node that takes typed text while it has the text focus (see EventDispatcher::setTextFocus).
#include <string>

namespace eng {

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // Committed text, UTF-8.
    virtual void insertText(const std::string& utf8) = 0;
    // Text an input method is still composing; "" when the composition ends.
    virtual void setCompositionText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void submit() = 0;
    // Another node took the focus, or the focus was cleared.
    virtual void focusLost() = 0;
};

}  // namespace eng
