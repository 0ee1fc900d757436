/*
 * Packs a byte string into 32-bit words with a length word at the end, runs the block cipher over
 * them in place and unpacks the words again. Decryption goes the same way and then judges the
 * result by the length word and the padding. encryptBlock() and decryptBlock() mirror each other,
 * so a change to the round count, the sum or the word order in one must be matched in the other.
 */
#include "engine/platform/Xxtea.h"

#include <vector>

namespace eng {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const uint32_t k[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void keyWords(std::string_view key, uint32_t out[4]) {
    uint8_t bytes[16] = {};
    for (size_t i = 0; i < key.size() && i < 16; ++i) bytes[i] = static_cast<uint8_t>(key[i]);
    // The top byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24
    // would not fit.
    for (int i = 0; i < 4; ++i)
        out[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                 (uint32_t(bytes[4 * i + 3]) << 24);
}

std::vector<uint32_t> toWords(std::string_view bytes, size_t words) {
    std::vector<uint32_t> v(words, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        v[i / 4] |= uint32_t(static_cast<uint8_t>(bytes[i])) << (8 * (i % 4));
    return v;
}

std::string toBytes(const std::vector<uint32_t>& v) {
    std::string out(v.size() * 4, '\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>((v[i / 4] >> (8 * (i % 4))) & 0xFF);
    return out;
}

}  // namespace

void Xxtea::encryptBlock(uint32_t* v, size_t n, const uint32_t k[4]) {
    if (n < 2) return;
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, while 53 or more give 6.
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        // p is n - 1 here; the last word's right neighbour wraps round to v[0], already changed in
        // this round.
        y = v[0];
        z = v[n - 1] += mx(sum, y, z, p, e, k);
    } while (--rounds);
}

void Xxtea::decryptBlock(uint32_t* v, size_t n, const uint32_t k[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    // The sum encryption ended with, modulo 2^32; the rounds step it back down.
    uint32_t sum = rounds * kDelta, y = v[0], z;
    do {
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, k);
        sum -= kDelta;
    } while (--rounds);
}

std::string Xxtea::encrypt(std::string_view plain, std::string_view key) {
    // Five bytes take 2 data words and the length word, so 12 bytes come out. Empty text still
    // takes one data word, because the cipher leaves a block of fewer than 2 words unchanged.
    size_t dataWords = plain.empty() ? 1 : (plain.size() + 3) / 4;
    std::vector<uint32_t> v = toWords(plain, dataWords + 1);
    v[dataWords] = static_cast<uint32_t>(plain.size());
    uint32_t k[4];
    keyWords(key, k);
    encryptBlock(v.data(), v.size(), k);
    return toBytes(v);
}

std::optional<std::string> Xxtea::decrypt(std::string_view cipher, std::string_view key) {
    if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
    size_t n = cipher.size() / 4;
    std::vector<uint32_t> v = toWords(cipher, n);
    uint32_t k[4];
    keyWords(key, k);
    decryptBlock(v.data(), n, k);
    // Held in 64 bits so that len + 3 cannot wrap for a garbage length such as 0xFFFFFFFF.
    uint64_t len = v[n - 1];
    size_t dataWords = len == 0 ? 1 : (len + 3) / 4;
    if (dataWords != n - 1) return std::nullopt;
    std::string bytes = toBytes(v);
    for (size_t i = len; i < (n - 1) * 4; ++i)
        if (bytes[i] != '\0') return std::nullopt;
    bytes.resize(len);
    return bytes;
}

}  // namespace eng
