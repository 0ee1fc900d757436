#pragma once
// XXTEA (corrected block TEA) over byte strings.
//
// Format: the plaintext is padded with zeros to whole 32-bit words (at least one word) and
// followed by one word holding its length in bytes; the whole block is enciphered with
// delta 0x9E3779B9 and 6 + 52/n rounds, words little-endian. The key is the key text's bytes,
// padded with zeros (or cut) to 16 bytes. Decryption checks the length word and the padding and
// returns nothing for a wrong key, a cut or a foreign ciphertext.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Xxtea {
public:
    static std::string encrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> decrypt(std::string_view cipher, std::string_view key);

    // The raw block cipher on n >= 2 words; exposed for known-answer tests.
    static void encryptBlock(uint32_t* v, size_t n, const uint32_t key[4]);
    static void decryptBlock(uint32_t* v, size_t n, const uint32_t key[4]);
};

}  // namespace eng
