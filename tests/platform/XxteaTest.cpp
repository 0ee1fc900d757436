/*
 * Checks Xxtea at two levels. The block functions change 32-bit words in place and are compared
 * with fixed vectors and with btea, a separate routine kept in this file. The string functions add
 * padding and a length word around the block step, and decrypt returns an empty optional for input
 * it cannot accept. btea also serves to check the string format, so that test does not rely on the
 * code under test for its answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/Xxtea.h"

using eng::Xxtea;

namespace {

// The cipher has as many words as the plain text, since a block is changed in place and never
// grows.
struct BlockVector {
    uint32_t key[4];
    std::vector<uint32_t> plain;
    std::vector<uint32_t> cipher;
};

// Published known-answer vectors of the corrected block TEA (Logan J. Drews, "TeaCrypt"),
// given as 32-bit words.
const BlockVector kVectors[] = {
    {{0, 0, 0, 0}, {0, 0}, {0x053704AB, 0x575D8C80}},
    {{0, 0, 0, 0}, {0x01020304, 0x05060708}, {0xE6911910, 0x0C35DCDA}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x01020304, 0x05060708}, {0x961D49FC, 0x61FF12D6}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x01234567, 0x89ABCDEF}, {0x34354989, 0xDD7D1A7A}},
    {{0, 0, 0, 0}, {0, 0, 0}, {0x5E3CD3F0, 0xE109E3CE, 0x79D7C945}},
    {{0, 0, 0, 0}, {0x00010203, 0x04050607, 0x08090A0B}, {0x5A545AAC, 0x684EB2CB, 0x3E1B8AA0}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x00010203, 0x04050607, 0x08090A0B},
     {0x2E77CCEC, 0x674F5149, 0xA0E56496}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x01234567, 0x89ABCDEF, 0x01234567},
     {0xEBC5DD46, 0xBE0FEE71, 0xC6BF7193}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0xE6C8D5FF, 0x070FB6E4, 0x98A534F7, 0xAC03E399}},
    {{0, 0, 0, 0}, {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
     {0xAF5CFB0E, 0xAE73552B, 0x1D968A9F, 0x5CB94509}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
     {0x3EA0E16C, 0x9969535A, 0xE4796D50, 0xF217EEEA}},
    {{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF}, {0x01234567, 0x89ABCDEF, 0x01234567, 0x89ABCDEF},
     {0x2B4AB1A4, 0x0E487B6D, 0x9A3AACC7, 0xE4132216}},
};

// The designers' reference routine (Wheeler and Needham, "Correction to xtea", 1998), written out
// as published: n > 1 enciphers n words, n < -1 deciphers -n words.
#define DELTA 0x9e3779b9
// This macro takes y, z, sum, p, e and key from the code around it, so each of them must be up to
// date before every use. The low two bits of p, mixed with e, choose one of the four key words.
#define MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))
// For n of -1, 0 or 1 neither branch runs and the data stays as it was.
void btea(uint32_t* v, int n, const uint32_t key[4]) {
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        // Short blocks get more rounds: 2 words give 6 + 26 = 32, while 53 or more give 6, because
        // the integer division yields 0.
        rounds = 6 + 52 / n;
        sum = 0;
        // The block is treated as a ring: z is the word before the current one and y the word
        // after, so the first word starts with the last as its neighbour.
        z = v[n - 1];
        do {
            sum += DELTA;
            e = (sum >> 2) & 3;
            for (p = 0; p < unsigned(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += MX;
            }
            // The loop has left p at n - 1, which the macro needs for the last word, whose next
            // neighbour is the first.
            y = v[0];
            z = v[n - 1] += MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Deciphering starts from the sum at which enciphering ended. The product wraps at 32 bits
        // just as the repeated additions do.
        sum = rounds * DELTA;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            // The words are undone in reverse order, and p ends at 0, the index the macro needs
            // for the first word below.
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= MX;
            }
            z = v[n - 1];
            y = v[0] -= MX;
            sum -= DELTA;
        } while (--rounds);
    }
}
#undef MX
#undef DELTA

std::string keyText() { return "8361"; }

}  // namespace

TEST(Xxtea, PublishedBlockVectors) {
    for (const auto& t : kVectors) {
        std::vector<uint32_t> v = t.plain;
        Xxtea::encryptBlock(v.data(), v.size(), t.key);
        EXPECT_EQ(v, t.cipher) << "block of " << t.plain.size() << " words";
        // This works on the output of the line above, so both directions are tested on one buffer.
        Xxtea::decryptBlock(v.data(), v.size(), t.key);
        EXPECT_EQ(v, t.plain);
    }
}

TEST(Xxtea, BlockMatchesReferenceRoutine) {
    // A fixed seed gives the same keys and words on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    // The sizes cover different round counts: 2 words take 32 rounds, 3 take 23, 5 take 16, 12 and
    // 13 take 10, and 53 and 200 take 6.
    for (size_t n : {2u, 3u, 5u, 12u, 13u, 53u, 200u}) {
        uint32_t key[4] = {uint32_t(gen()), uint32_t(gen()), uint32_t(gen()), uint32_t(gen())};
        std::vector<uint32_t> plain(n);
        for (auto& w : plain) w = uint32_t(gen());
        std::vector<uint32_t> ours = plain, ref = plain;
        Xxtea::encryptBlock(ours.data(), n, key);
        btea(ref.data(), int(n), key);
        ASSERT_EQ(ours, ref) << n << " words";
        Xxtea::decryptBlock(ours.data(), n, key);
        btea(ref.data(), -int(n), key);
        EXPECT_EQ(ours, plain);
        EXPECT_EQ(ref, plain);
    }
}

// Our byte format worked out by hand: "abc" is padded to the word 0x00636261 and followed by its
// length 3; the key "8361" gives the key words {0x31363338, 0, 0, 0}.
TEST(Xxtea, ByteFormatIsPaddedWordsPlusLength) {
    std::string cipher = Xxtea::encrypt("abc", "8361");
    ASSERT_EQ(cipher.size(), 8u);
    uint32_t v[2] = {0x00636261, 3};
    const uint32_t key[4] = {0x31363338, 0, 0, 0};
    btea(v, 2, key);
    // Each word is laid out with its lowest byte first, whatever the machine's own order: byte 5
    // is v[1] shifted right by 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(uint8_t(cipher[i]), uint8_t(v[i / 4] >> (8 * (i % 4)))) << "byte " << i;
}

TEST(Xxtea, RoundTripsTextsOfEveryLengthClass) {
    for (std::string plain : {std::string(), std::string("a"), std::string("ab"), std::string("abcd"),
                              std::string("{\"nick\":\"Abc123\",\"score\":{\"mode1\":0}}"),
                              std::string("\0\0binary\xff", 10), std::string(5000, 'x')}) {
        std::string cipher = Xxtea::encrypt(plain, keyText());
        // An empty text still takes one padded word, so it gives 8 bytes, as do "a" and "abcd";
        // 5000 bytes give 5004.
        EXPECT_EQ(cipher.size(), (plain.empty() ? 1 : (plain.size() + 3) / 4) * 4 + 4);
        auto back = Xxtea::decrypt(cipher, keyText());
        ASSERT_TRUE(back.has_value()) << plain.size();
        EXPECT_EQ(*back, plain);
    }
}

TEST(Xxtea, KeyIsPaddedOrCutToSixteenBytes) {
    std::string plain = "payload";
    // The length is passed explicitly because a plain literal would end at the first zero byte.
    EXPECT_EQ(Xxtea::encrypt(plain, "k"), Xxtea::encrypt(plain, std::string("k\0\0", 3)));
    EXPECT_EQ(Xxtea::encrypt(plain, "0123456789abcdefXYZ"), Xxtea::encrypt(plain, "0123456789abcdef"));
}

TEST(Xxtea, WrongKeyCutOrForeignBytesDecryptToNothing) {
    std::string plain = "{\"allTotalScore\":12345,\"nick\":\"Qwe321\"}";
    std::string cipher = Xxtea::encrypt(plain, keyText());
    EXPECT_FALSE(Xxtea::decrypt(cipher, "8362").has_value());
    EXPECT_FALSE(Xxtea::decrypt(cipher, "").has_value());
    // Dropping 4 bytes leaves whole words, so the size alone cannot reveal the cut; dropping 1
    // byte, as in the next check, breaks the word size.
    EXPECT_FALSE(Xxtea::decrypt(cipher.substr(0, cipher.size() - 4), keyText()).has_value());
    EXPECT_FALSE(Xxtea::decrypt(cipher.substr(0, cipher.size() - 1), keyText()).has_value());
    // A single word is too short, since the smallest output has one text word and the length.
    EXPECT_FALSE(Xxtea::decrypt(cipher.substr(0, 4), keyText()).has_value());
    EXPECT_FALSE(Xxtea::decrypt("", keyText()).has_value());

    std::mt19937 gen(42);
    int accepted = 0;
    for (int i = 0; i < 500; ++i) {
        // The junk is 2 to 21 whole words, so it is not refused merely for an odd size.
        std::string junk(4 * (2 + gen() % 20), '\0');
        for (auto& c : junk) c = char(gen());
        if (Xxtea::decrypt(junk, keyText())) ++accepted;
    }
    EXPECT_EQ(accepted, 0);
}
