/*
 * Keeps one line of UTF-8 text and shows it in a label, taking edits while it holds the
 * dispatcher's text focus. A touch inside attaches the field and one outside detaches it.
 * Committed text (text_) and unfinished input-method text (composition_) are kept apart and joined
 * only for display in refresh(). Whatever enters text_ has passed cleanLine(), so the helpers can
 * cut it by code points. State is changed and the label refreshed before fire() runs the callback,
 * which therefore sees the finished result.
 */
#include "engine/ui/TextField.h"

#include <nlohmann/json.hpp>

#include "engine/core/ErrorGuard.h"
#include "engine/base/Stage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"

namespace eng {
namespace {
constexpr float kTextInset = 12;

// Null when there is no stage, so callers test the result; the destructor can run in that state
// too.
EventDispatcher* dispatcher() {
    Stage* stage = Stage::find();
    return stage ? &stage->events() : nullptr;
}

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a new code point here.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t sequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A stray continuation byte matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Turns away a sequence cut off by the end of the string before the loop reads its remaining
    // bytes.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}
}  // namespace

Ptr<TextField> TextField::create(Size size, const std::string& backgroundImage) {
    return make<TextField>(size, backgroundImage);
}

TextField::TextField(Size size, const std::string& backgroundImage) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    background_ = Scale9Sprite::create(backgroundImage);
    background_->setName("background");
    background_->setAnchorPoint({0, 0});
    background_->setPreferredSize(size);
    addChild(background_, -1);
    label_ = Label::createWithSystemFont("", fontSize_, {size.width - 2 * kTextInset, size.height}, TextHAlignment::LEFT,
                                         TextVAlignment::CENTER);
    label_->setName("text");
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition(kTextInset, size.height / 2);
    addChild(label_);

    listener_ = EventListenerTouchOneByOne::create();
    // The field owns the listener, so a strong pointer in its closure would form a cycle and keep
    // both alive.
    Weak<TextField> self(this);
    listener_->onTouchBegan = [self](Touch& t) {
        auto f = self.lock();
        return f && f->touchBegan(t);
    };
    refresh();
}

TextField::~TextField() {
    if (auto* d = dispatcher()) {
        d->removeEventListener(listener_.get());
        // The dispatcher holds a plain pointer to the focused target, which must not outlive the
        // field; another field's focus is left alone.
        if (d->getTextFocus() == this) d->clearTextFocus(this);
    }
}

void TextField::onEnter() {
    if (auto* d = dispatcher()) d->addEventListenerWithSceneGraphPriority(listener_, this);
    Node::onEnter();
}

// A focused field that leaves the stage gives up the focus and reports DETACH before the base
// class exits.
void TextField::onExit() {
    detachWithIME();
    Node::onExit();
}

bool TextField::touchBegan(Touch& touch) {
    // A hidden or off-stage field ignores the touch altogether, so its focus does not change.
    if (!isRunning() || !isVisibleInTree()) return false;
    Size s = getContentSize();
    bool inside = Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.getLocation()));
    if (inside) attachWithIME();
    else detachWithIME();
    return false;  // the field only watches: the touch goes on to whatever is below
}

void TextField::attachWithIME() {
    if (attached_) return;
    if (auto* d = dispatcher()) d->setTextFocus(this);
    // Set before refresh(), which draws the caret only while attached. Calling again while
    // attached does nothing, so ATTACH is not repeated.
    attached_ = true;
    refresh();
    fire(EventType::ATTACH);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    if (auto* d = dispatcher()) d->clearTextFocus(this);
    // Clearing the focus may already have led to focusLost(); the check avoids a second pass,
    // while without a stage this call does the work.
    if (attached_) focusLost();
}

void TextField::focusLost() {
    if (!attached_) return;
    attached_ = false;
    // Unfinished input-method text is dropped, not committed.
    composition_.clear();
    refresh();
    fire(EventType::DETACH);
}

// Replaces the committed text without firing an event; a composition in progress stays.
void TextField::setText(const std::string& utf8) {
    std::string clean = cleanLine(utf8);
    text_ = maxLength_ ? firstCodePoints(clean, maxLength_) : clean;
    refresh();
}

void TextField::setPlaceHolder(const std::string& utf8) {
    placeholder_ = cleanLine(utf8);
    refresh();
}

void TextField::setFontSize(float points) {
    fontSize_ = points;
    label_->setFontSize(points);
}

void TextField::setFontColor(Color4B c) {
    fontColor_ = c;
    refresh();
}

void TextField::setPlaceholderFontColor(Color4B c) {
    placeholderColor_ = c;
    refresh();
}

void TextField::setMaxLength(size_t codePoints) {
    maxLength_ = codePoints;
    // A lower cap trims the present text at once, again without an event.
    if (maxLength_) text_ = firstCodePoints(text_, maxLength_);
    refresh();
}

void TextField::insertText(const std::string& utf8) {
    std::string add = cleanLine(utf8);
    // Committed text takes the place of the composition, even when the cap leaves no room for it.
    composition_.clear();
    if (maxLength_) {
        // Compared before subtracting, so the unsigned result cannot wrap. With a cap of 5 and 3
        // code points present, 2 of the new ones fit.
        size_t room = maxLength_ > codePointCount(text_) ? maxLength_ - codePointCount(text_) : 0;
        add = firstCodePoints(add, room);
    }
    // The label still needs a refresh because the composition was cleared, but INSERT is not
    // fired.
    if (add.empty()) return refresh();
    text_ += add;
    refresh();
    fire(EventType::INSERT);
}

void TextField::setCompositionText(const std::string& utf8) {
    // Each call replaces the whole composition. The cap is not applied here, only when text is
    // committed.
    composition_ = cleanLine(utf8);
    refresh();
}

void TextField::deleteBackward() {
    // Works on committed text alone; with none there is no DELETE event.
    if (text_.empty()) return;
    text_ = withoutLastCodePoint(text_);
    refresh();
    fire(EventType::DELETE);
}

void TextField::submit() { fire(EventType::RETURN); }

void TextField::refresh() {
    std::string shown = text_ + composition_;
    // The placeholder shows only while the field is empty and unfocused; an empty focused field
    // shows just the caret.
    if (shown.empty() && !attached_) {
        label_->setString(placeholder_);
        label_->setTextColor(placeholderColor_);
        return;
    }
    label_->setString(attached_ ? shown + "|" : shown);
    label_->setTextColor(fontColor_);
}

void TextField::fire(EventType type) {
    if (!callback_) return;
    // Running a copy lets the callback install another listener while it runs.
    auto callback = callback_;
    ErrorGuard::run([&] { callback(this, type); });
}

void TextField::describe(nlohmann::json& out) const { out["text"] = text_; }

size_t TextField::codePointCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string TextField::firstCodePoints(const std::string& utf8, size_t n) {
    size_t i = 0;
    // Stops at the lead byte of code point n + 1, so no character is split: "aéb" takes four
    // bytes, and n = 2 stops at byte 3, giving "aé".
    for (size_t seen = 0; i < utf8.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (seen++ == n) break;
    }
    return utf8.substr(0, i);
}

std::string TextField::withoutLastCodePoint(const std::string& utf8) {
    // Steps back over continuation bytes, then drops the lead byte too: "aé" goes from 3 bytes to
    // 1. Empty input stays empty.
    size_t i = utf8.size();
    while (i > 0 && isContinuation(static_cast<unsigned char>(utf8[i - 1]))) --i;
    return utf8.substr(0, i > 0 ? i - 1 : 0);
}

std::string TextField::cleanLine(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = sequenceLength(utf8, i);
        if (n == 0) {
            // Skips a single byte, so the scan picks up again at the next valid sequence.
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Control characters are single bytes, so longer sequences are copied whole; "a\nb"
        // becomes "ab".
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(utf8, i, n);
        i += n;
    }
    return out;
}

}  // namespace eng
