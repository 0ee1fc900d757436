// XXTEA under a key taken from the input: the first byte gives the key's length (0 to 20, so
// keys shorter than, as long as and longer than the 16 key bytes), the key follows, the rest is
// the text. Decrypting it either refuses or gives the one plaintext that encrypts back to it;
// encrypting it decrypts back to it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Xxtea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t keyLength = static_cast<uint8_t>(input[0]) % 21;
    input.remove_prefix(1);
    if (keyLength > input.size()) keyLength = input.size();
    std::string_view key = input.substr(0, keyLength);
    std::string_view text = input.substr(keyLength);

    if (auto plain = eng::Xxtea::decrypt(text, key)) {
        if (eng::Xxtea::encrypt(*plain, key) != text) std::abort();
    }
    std::string cipher = eng::Xxtea::encrypt(text, key);
    if (cipher.size() % 4 != 0 || cipher.size() < 8) std::abort();
    auto back = eng::Xxtea::decrypt(cipher, key);
    if (!back || *back != text) std::abort();
    return 0;
}
