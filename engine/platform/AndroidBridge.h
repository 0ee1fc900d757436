#pragma once
// The static-call bridge into the app's Android code: a static method of a class by name, with
// an ordered argument list and an optional signature ("(I)V" when the one argument is a
// callback). Every call is logged; the handler (the desktop stand-in) does the work. A callback
// among the arguments is answered at most once, and always later, on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AndroidArg.h"
#include "engine/platform/AndroidHandler.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/NativeResult.h"

namespace eng {

class AndroidBridge {
public:
    AndroidBridge(MainThreadQueue& queue, NativeCallLog& log);

    void setHandler(std::shared_ptr<AndroidHandler> handler) { handler_ = std::move(handler); }

    // With no handler the call is logged and answers {false, null}; its callbacks never run.
    NativeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                  std::vector<AndroidArg> args = {},
                                  std::optional<std::string> signature = std::nullopt);

private:
    AndroidArg::Callback deferred(AndroidArg::Callback callback);

    MainThreadQueue::Poster queue_;
    NativeCallLog& log_;
    std::shared_ptr<AndroidHandler> handler_;
};

}  // namespace eng
