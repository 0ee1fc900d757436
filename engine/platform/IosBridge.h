#pragma once
// The static-call bridge into the app's iOS code: a class method by name, with no arguments or a
// record of named arguments; it returns a success flag and a value. A function in the record (a
// `listener`, `listener2`) may be called later by the native side, each time on the main thread.
// Every call is logged; the handler (the desktop stand-in) does the work.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/IosArg.h"
#include "engine/platform/IosHandler.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/NativeResult.h"

namespace eng {

class IosBridge {
public:
    IosBridge(MainThreadQueue& queue, NativeCallLog& log);

    void setHandler(std::shared_ptr<IosHandler> handler) { handler_ = std::move(handler); }

    // With no handler the call is logged and answers {false, null}.
    NativeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                  std::optional<IosArgs> args = std::nullopt);

private:
    IosArg::Listener deferred(IosArg::Listener listener);

    MainThreadQueue::Poster queue_;
    NativeCallLog& log_;
    std::shared_ptr<IosHandler> handler_;
};

}  // namespace eng
