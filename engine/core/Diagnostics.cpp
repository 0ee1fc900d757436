/*
 * Sends one line at a time to a replaceable sink, or to standard error when none is set, under one
 * mutex.
 */
#include "engine/core/Diagnostics.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Diagnostics::Sink& currentSink() {
    static Diagnostics::Sink sink;
    return sink;
}

}  // namespace

void Diagnostics::print(std::string_view line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // The lock is still held here, so a sink must not call print() or setSink() itself.
        currentSink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

Diagnostics::Sink Diagnostics::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace eng
