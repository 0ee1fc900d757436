/*
 * Checks how EventEmitter delivers events: by name, in the order the listeners were added, with
 * the event's name and data, and what happens when a listener changes the list, throws or destroys
 * the emitter in the middle of a dispatch. The listeners record into locals captured by reference,
 * and the recorded values are compared after the dispatches return. The ErrorGuard handler
 * outlives a test, so the test that sets one has to clear it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ErrorGuard.h"
#include "engine/base/EventEmitter.h"
#include "engine/base/Node.h"

using namespace eng;

namespace {
class Bar : public Node, public EventEmitter {};
}  // namespace

TEST(EventEmitter, ListenersHearTheirNameInOrderWithData) {
    EventEmitter e;
    std::vector<std::string> heard;
    // Without an object as data this adds an empty string, so the first dispatch records "a1" and
    // the second, sent without data, just "a".
    e.addEventListener("DOUBLE_SUCCESS", [&](const Event& ev) { heard.push_back("a" + (ev.data.is_object() ? ev.data.value("n", std::string()) : std::string())); });
    int b = e.addEventListener("DOUBLE_SUCCESS", [&](const Event& ev) { heard.push_back("b" + ev.name); });
    e.addEventListener("DOUBLE_END", [&](const Event&) { heard.push_back("end"); });
    EXPECT_NE(b, 0);
    e.dispatchEvent("DOUBLE_SUCCESS", {{"n", "1"}});
    e.removeEventListener(b);
    e.dispatchEvent("DOUBLE_SUCCESS");
    e.dispatchEvent("OTHER");
    e.removeAllEventListeners();
    e.dispatchEvent("DOUBLE_END");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "bDOUBLE_SUCCESS", "a"}));
}

TEST(EventEmitter, ChangesDuringDispatch) {
    EventEmitter e;
    std::vector<std::string> heard;
    int second = 0;
    e.addEventListener("E", [&](const Event&) {
        heard.push_back("first");
        e.removeEventListener(second);                                          // not yet called: skipped
        e.addEventListener("E", [&](const Event&) { heard.push_back("new"); });  // heard next time
    });
    // The first listener captured this variable by reference, so it finds the real id here once
    // the dispatch runs.
    second = e.addEventListener("E", [&](const Event&) { heard.push_back("second"); });
    int self = 0;
    self = e.addEventListener("E", [&](const Event&) {
        heard.push_back("self");
        e.removeEventListener(self);
    });
    e.addEventListener("E", [&](const Event&) { throw std::runtime_error("listener failed"); });
    e.addEventListener("E", [&](const Event&) { heard.push_back("last"); });
    std::vector<std::string> errors;
    ErrorGuard::setHandler([&](const std::string& m) { errors.push_back(m); });
    // The first dispatch records first, self, last. The second records first, last, new, and the
    // "new" it adds stays unheard. The throwing listener runs both times, hence two errors, and
    // "last" still gets its turn.
    e.dispatchEvent("E");
    e.dispatchEvent("E");
    ErrorGuard::setHandler(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "last", "first", "last", "new"}));
    EXPECT_EQ(errors.size(), 2u);
}

TEST(EventEmitter, OwnerDestroyedByAListenerEndsTheDispatch) {
    auto bar = make<Bar>();
    Bar* raw = bar.get();
    Weak<Node> weak(bar);
    int after = 0;
    // bar holds the only strong reference, so this destroys the emitter inside its own dispatch;
    // raw must not be used afterwards.
    raw->addEventListener("TIME_OUT_SUCCESS", [&](const Event&) { bar.reset(); });
    raw->addEventListener("TIME_OUT_SUCCESS", [&](const Event&) { ++after; });
    raw->dispatchEvent("TIME_OUT_SUCCESS");
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
}
