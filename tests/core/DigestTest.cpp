// Digests against published vectors, and the keyword digest's lower-casing and salt.
#include "core/Digest.hpp"
#include "core/KeywordDigest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace glimmet::core {
namespace {

TEST(DigestTest, KnownVectors)
{
    struct Case {
        std::string input;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Digest::md5Hex(c.input), c.md5);
        EXPECT_EQ(Digest::sha1Hex(c.input), c.sha1);
    }
}

TEST(KeywordDigestTest, DigestsTheLowerCaseWordWithItsSalt)
{
    // The value config.xml ships for the keyword "glow": the game and the service must both reach it.
    const std::string expected = "00eee58221e980457dbaf9eb7a57cfb1";
    EXPECT_EQ(KeywordDigest::of("glow", "7#JMiAGD2?F17s3"), expected);
    EXPECT_EQ(KeywordDigest::of("GLoW", "7#JMiAGD2?F17s3"), expected);
    EXPECT_NE(KeywordDigest::of("glow", "7#JMiAGD2?F17s4"), expected);
    EXPECT_EQ(KeywordDigest::of("\xC3\x89T\xC3\x89", "s"), Digest::md5Hex("\xC3\xA9t\xC3\xA9_s"));
}

} // namespace
} // namespace glimmet::core
