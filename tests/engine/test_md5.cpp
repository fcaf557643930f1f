// MD5 digest: the RFC 1321 test suite, agreement with md5sum across the block and
// padding borders, and reading the digest part-way through the input.
#include "md5.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

std::string Md5Of(const std::string& text) {
    return MD5(text).toStr();
}

void Feed(MD5& md5, const std::string& text) {
    md5.init(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(Md5, Rfc1321Suite) {
    const struct {
        const char* input;
        const char* digest;
    } kCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.digest, Md5Of(c.input)) << '"' << c.input << '"';
    }
}

// Lengths around the 56-byte padding border and the 64-byte block border; the inputs
// hold every byte value, zeros included.
TEST(Md5, AgreesWithMd5sum) {
    if (!testsupport::HaveTool("md5sum")) {
        GTEST_SKIP() << "md5sum is not installed";
    }
    for (size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 127, 128}) {
        std::string data = testsupport::RandomBytes(length, 1000 + static_cast<unsigned>(length));
        int status = -1;
        std::string out = testsupport::Run({"md5sum"}, &status, data);
        ASSERT_EQ(0, status);
        EXPECT_EQ(out.substr(0, 32), Md5Of(data)) << "length " << length;
    }
}

TEST(Md5, DigestPartWayKeepsRunningState) {
    const std::string first = std::string(70, 'x');   // more than one block
    const std::string second = "tail of the message";

    MD5 md5(first);
    EXPECT_EQ(Md5Of(first), md5.toStr());
    EXPECT_EQ(Md5Of(first), md5.toStr());   // read twice without new input

    Feed(md5, second);
    EXPECT_EQ(Md5Of(first + second), md5.toStr());

    // Byte-by-byte feeding reaches the same digest as one call.
    MD5 bytes("");
    const std::string all = first + second;
    for (char c : all) {
        Feed(bytes, std::string(1, c));
    }
    EXPECT_EQ(Md5Of(all), bytes.toStr());
}

}  // namespace
