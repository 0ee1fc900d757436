// The fuzzing engine calls this once before the first input; targets that need more set-up do it
// on their first input.
#include "fuzz/support/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzzQuietDiagnostics();
    return 0;
}
