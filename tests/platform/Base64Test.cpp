/*
 * Checks Base64 against known pairs, by round trips and with malformed text, which the decoder
 * answers with an empty optional.
 */
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"

using eng::Base64;

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, text] : vectors) {
        EXPECT_EQ(Base64::encode(plain), text);
        EXPECT_EQ(Base64::decode(text), std::optional<std::string>(plain));
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    // These lengths leave remainders of 0, 1 and 2 when divided by 3, so each form of padding
    // occurs.
    for (size_t len : {0u, 1u, 2u, 3u, 255u, 256u}) {
        std::string part = all.substr(0, len);
        EXPECT_EQ(Base64::decode(Base64::encode(part)), part);
    }
}

TEST(Base64, RejectsMalformedText) {
    // "Zh==" has the right shape, but its last digit sets bits that belong to no byte; the proper
    // form for "f" is "Zg==".
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9v", "Zh==", "Zm9=Zm9v", "Zm9v!A==", "=Zm9"})
        EXPECT_FALSE(Base64::decode(bad).has_value()) << bad;
}
