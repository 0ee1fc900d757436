#pragma once
// What every fuzz target does once before its first input: the engine's one-line diagnostics
// are dropped (a bad input is expected to be reported, and a million reports would drown the
// fuzzer's own output).
#include "engine/core/Diagnostics.h"

inline void fuzzQuietDiagnostics() {
    eng::Diagnostics::setSink([](std::string_view) {});
}
