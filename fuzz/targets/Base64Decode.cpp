// Base64 text of any shape: decoding never fails loudly, and what decodes encodes back to the
// same text (the decoder is strict, so there is one text per byte string).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bytes = eng::Base64::decode(text);
    if (bytes && eng::Base64::encode(*bytes) != text) std::abort();
    return 0;
}
