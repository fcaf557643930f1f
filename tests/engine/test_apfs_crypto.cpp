// The primitives that unlock encrypted APFS volumes, against their published vectors,
// and the limits that keep values from a disk from sizing buffers or pinning the CPU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileSystem/APFS/ApfsAesXts.h"
#include "FileSystem/APFS/ApfsCrypto.h"
#include "FileSystem/APFS/ApfsKeyManager.h"
#include "FileSystem/APFS/ApfsKeybag.h"

namespace {

std::vector<unsigned char> HexBytes(const std::string& text) {
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const unsigned char* p, size_t n) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

std::vector<unsigned char> AsciiBytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

TEST(ApfsCrypto, HmacSha256MatchesRfc4231) {
    struct Case { std::vector<unsigned char> key, data; const char* mac; } cases[] = {
        {std::vector<unsigned char>(20, 0x0b), AsciiBytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {AsciiBytes("Jefe"), AsciiBytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {HexBytes("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::vector<unsigned char>(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // A key longer than a block is hashed first.
        {std::vector<unsigned char>(131, 0xaa), AsciiBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        unsigned char mac[32];
        ASSERT_TRUE(HMAC_SHA256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), mac));
        EXPECT_EQ(ToHex(mac, 32), c.mac);
    }
}

TEST(ApfsCrypto, Pbkdf2MatchesRfc7914AndLongOrEmptyPasswords) {
    struct Case { std::string password, salt; uint32_t rounds; const char* key; } cases[] = {
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        {"Password", "NaCl", 80000, "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
        // A password above the HMAC block is hashed into the key; an empty one is no bytes.
        {std::string(100, 'p'), "0123456789abcdef", 3, "07786a783a0f13e88cd68ccf4fc6cc08de7293b1be200e2fd9f3b7154b1d9f6c"},
        {"", "salt", 2, "62384466264daadc4144018c6bd864648272b34da8980d31521ffcce92ae003b"},
    };
    for (const Case& c : cases) {
        unsigned char key[32] = {};
        ASSERT_TRUE(PBKDF2_HMAC_SHA256(c.password.data(), c.password.size(), c.salt.data(), c.salt.size(), c.rounds,
                                       key, 32));
        EXPECT_EQ(ToHex(key, 32), c.key) << c.password.substr(0, 10);
    }
}

TEST(ApfsCrypto, Pbkdf2RefusesOversizedSaltOutputAndRoundsAndStopsOnRequest) {
    unsigned char out[33];
    const unsigned char salt[17] = {};
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 17, 1, out, 32));
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, 1, out, 33));
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, 0, out, 32));
    // A count from a hostile disk: refused at once instead of running for hours.
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, 0xFFFFFFFFu, out, 32));
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, kPbkdf2MaxIterations + 1, out, 32));
    // A stop request ends a long derivation early, and it fails.
    int asked = 0;
    EXPECT_FALSE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, kPbkdf2MaxIterations, out, 32, [&] { return ++asked >= 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(PBKDF2_HMAC_SHA256("pw", 2, salt, 16, 10000, out, 32, [] { return false; }));
}

TEST(ApfsCrypto, KeyUnwrapMatchesRfc3394AndRejectsTampering) {
    struct Case { std::string kek, key, wrapped; AES::Mode mode; } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "1fa68b0a8112b447aef34bd8fb5a7b829d3e862371d2cfe5", AES::AES_128},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "64e8c3f9ce0f5ba263e9777905818a2a93c8191e7d6e8ae7", AES::AES_256},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff000102030405060708090a0b0c0d0e0f",
         "28c9f404c4b810f4cbccb35cfb87f8263f5786e2d80ed326cbc7f0e71a99f43bfb988b9b7a02dd21", AES::AES_256},
    };
    for (const Case& c : cases) {
        const auto kek = HexBytes(c.kek), key = HexBytes(c.key);
        auto wrapped = HexBytes(c.wrapped);
        unsigned char out[40] = {};
        uint64_t iv = 0;
        ASSERT_TRUE(Rfc3394_KeyUnwrap(out, wrapped.data(), wrapped.size(), kek.data(), c.mode, &iv));
        EXPECT_EQ(ToHex(out, key.size()), c.key);
        EXPECT_EQ(iv, 0xA6A6A6A6A6A6A6A6ull);
        unsigned char again[48] = {};
        ASSERT_TRUE(Rfc3394_KeyWrap(again, key.data(), key.size(), kek.data(), c.mode));
        EXPECT_EQ(ToHex(again, wrapped.size()), c.wrapped);
        // A wrong key or a changed byte fails the integrity check and leaves no key behind.
        wrapped[5] ^= 1;
        EXPECT_FALSE(Rfc3394_KeyUnwrap(out, wrapped.data(), wrapped.size(), kek.data(), c.mode));
        EXPECT_EQ(ToHex(out, key.size()), std::string(key.size() * 2, '0'));
    }
    unsigned char out[40];
    const auto kek = HexBytes("000102030405060708090a0b0c0d0e0f");
    EXPECT_FALSE(Rfc3394_KeyUnwrap(out, kek.data(), 12, kek.data(), AES::AES_128));   // not whole 64-bit words
}

TEST(ApfsCrypto, XtsMatchesIeee1619WithUnitNumberTweaks) {
    struct Case { std::string key1, key2; uint64_t unit; std::vector<unsigned char> plain; std::string head, tail; } cases[] = {
        // Equal halves, as the keybags use them (libcrypto's XTS refuses those).
        {"00000000000000000000000000000000", "00000000000000000000000000000000", 0, std::vector<unsigned char>(32, 0),
         "917cf69ebd68b2ec9b9fe9a3eadda692cd43d2f59598ed858c02c2652fbf922e", ""},
        {"11111111111111111111111111111111", "22222222222222222222222222222222", 0x3333333333,
         std::vector<unsigned char>(32, 0x44), "c454185e6a16936e39334038acef838bfb186fff7480adc4289382ecd6d394f0", ""},
        {"fffefdfcfbfaf9f8f7f6f5f4f3f2f1f0", "22222222222222222222222222222222", 0x3333333333,
         std::vector<unsigned char>(32, 0x44), "af85336b597afc1a900b2eb21ec949d292df4c047e0b21532186a5971a227a89", ""},
        {"27182818284590452353602874713526", "31415926535897932384626433832795", 0, {},
         "27a7479befa1d476489f308cd4cfa6e2a96e4bbe3208ff25287dd3819616e89c",
         "eb4a427d1923ce3ff262735779a418f20a282df920147beabe421ee5319d0568"},
    };
    for (Case& c : cases) {
        if (c.plain.empty())
            for (int i = 0; i < 512; ++i) c.plain.push_back(static_cast<unsigned char>(i));
        const auto k1 = HexBytes(c.key1), k2 = HexBytes(c.key2);
        AesXts xts;
        ASSERT_TRUE(xts.SetKey(k1.data(), k2.data()));
        std::vector<unsigned char> cipher(c.plain.size());
        ASSERT_TRUE(xts.Encrypt(cipher.data(), c.plain.data(), cipher.size(), c.unit));
        EXPECT_EQ(ToHex(cipher.data(), 32), c.head);
        if (!c.tail.empty()) {
            EXPECT_EQ(ToHex(cipher.data() + cipher.size() - 32, 32), c.tail);
        }
        // Decryption in place gives the plain text back.
        ASSERT_TRUE(xts.Decrypt(cipher.data(), cipher.data(), cipher.size(), c.unit));
        EXPECT_EQ(cipher, c.plain);
        // The forgotten key decrypts nothing.
        xts.Clear();
        EXPECT_FALSE(xts.Decrypt(cipher.data(), cipher.data(), cipher.size(), c.unit));
    }
    AesXts xts;
    const auto k = HexBytes("11111111111111111111111111111111");
    ASSERT_TRUE(xts.SetKey(k.data(), k.data()));
    unsigned char b[24] = {};
    EXPECT_FALSE(xts.Decrypt(b, b, 24, 0));   // not whole AES blocks
}

// The batched path that reads volume blocks gives what unit-by-unit XTS gives, across a
// batch border, in place or not, for distinct and for equal key halves.
TEST(ApfsCrypto, BatchedUnitsMatchUnitByUnitXts) {
    const auto k1 = HexBytes("27182818284590452353602874713526"), k2 = HexBytes("31415926535897932384626433832795");
    std::vector<unsigned char> plain(11 * 512);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 7 + (i >> 9));
    for (const auto* tweakKey : {&k2, &k1}) {
        AesXts xts;
        ASSERT_TRUE(xts.SetKey(k1.data(), tweakKey->data()));
        std::vector<unsigned char> one(plain.size()), batched(plain.size());
        const uint64_t first = 0xFFFFFFFFFFFFFFFAull;   // the unit number wraps inside the run
        for (size_t u = 0; u < 11; ++u)
            ASSERT_TRUE(xts.Encrypt(one.data() + 512 * u, plain.data() + 512 * u, 512, first + u));
        ASSERT_TRUE(xts.EncryptUnits(batched.data(), plain.data(), 11, first));
        EXPECT_EQ(batched, one);
        ASSERT_TRUE(xts.DecryptUnits(batched.data(), batched.data(), 11, first));
        EXPECT_EQ(batched, plain);
    }
}

// Builds one tagged field: tag, length (short or long form), value.
std::vector<unsigned char> Field(unsigned tag, const std::vector<unsigned char>& value, int longForm = 0) {
    std::vector<unsigned char> out{static_cast<unsigned char>(tag)};
    if (longForm == 0 && value.size() < 0x80) {
        out.push_back(static_cast<unsigned char>(value.size()));
    } else {
        const int n = longForm > 0 ? longForm : 2;
        out.push_back(static_cast<unsigned char>(0x80 + n));
        for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value.size() >> (8 * i)));
    }
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

TEST(ApfsKeyParser, ReadsFieldsAndRefusesValuesLargerThanTheirDestinationOrTheRange) {
    std::vector<unsigned char> data;
    for (const auto& f : {Field(0x80, {0x01, 0x86, 0xa0}), Field(0x81, std::vector<unsigned char>(16, 7), 1),
                          Field(0x82, std::vector<unsigned char>(17, 9)), Field(0x83, {})})
        data.insert(data.end(), f.begin(), f.end());
    APFSKeyParser p(data.data(), data.size());
    uint64_t value = 0;
    ASSERT_TRUE(p.GetUInt64(0x80, value));
    EXPECT_EQ(value, 100000u);
    unsigned char salt[16];
    size_t got = 0;
    EXPECT_FALSE(APFSKeyParser(data.data(), data.size()).GetBytes(0x81, salt, 16));   // wrong tag first
    ASSERT_TRUE(p.GetBytes(0x81, salt, 16, &got));   // long-form length
    EXPECT_EQ(got, 16u);
    EXPECT_FALSE(p.GetBytes(0x82, salt, 16));   // 17 bytes into 16: refused
    // An integer of length 0 is 0; past the end tags, lengths and integers read as 0.
    APFSKeyParser empty(data.data() + data.size() - 2, 2);
    ASSERT_TRUE(empty.GetUInt64(0x83, value));
    EXPECT_EQ(value, 0u);
    unsigned tag = 1;
    size_t len = 1;
    ASSERT_TRUE(empty.GetTagAndLen(tag, len));
    EXPECT_EQ(tag, 0u);
    EXPECT_EQ(len, 0u);
    // A length that runs past the range, or one of a width no keybag can hold.
    const std::vector<unsigned char> over = {0x83, 0x82, 0xff, 0xff, 1, 2, 3};
    bagdata_t any;
    EXPECT_FALSE(APFSKeyParser(over.data(), over.size()).GetAny(0x83, any));
    const std::vector<unsigned char> wide = {0x83, 0x88, 0, 0, 0, 0, 0, 0, 0, 1, 5};
    EXPECT_FALSE(APFSKeyParser(wide.data(), wide.size()).GetAny(0x83, any));
}

// A keybag object: 32-byte header, then version, count, byte count, entries.
std::vector<unsigned char> Keybag(uint16_t version, uint16_t count, uint32_t bytes,
                                  const std::vector<std::vector<unsigned char>>& entries, size_t size = 4096) {
    std::vector<unsigned char> obj(size, 0);
    obj[32] = static_cast<unsigned char>(version);
    obj[34] = static_cast<unsigned char>(count);
    for (int i = 0; i < 4; ++i) obj[36 + i] = static_cast<unsigned char>(bytes >> (8 * i));
    size_t off = 48;
    for (const auto& e : entries) {
        std::copy(e.begin(), e.end(), obj.begin() + static_cast<long>(off));
        off += (e.size() + 15) / 16 * 16;
    }
    return obj;
}

std::vector<unsigned char> Entry(unsigned char uuidByte, uint16_t tag, uint16_t keyLength,
                                 const std::vector<unsigned char>& key) {
    std::vector<unsigned char> e(24 + key.size(), 0);
    std::fill(e.begin(), e.begin() + 16, uuidByte);
    e[16] = static_cast<unsigned char>(tag);
    e[18] = static_cast<unsigned char>(keyLength);
    e[19] = static_cast<unsigned char>(keyLength >> 8);
    std::copy(key.begin(), key.end(), e.begin() + 24);
    return e;
}

TEST(ApfsKeybag, FindsEntriesByUuidAndTagAndStopsAtTheEndOfItsBytes) {
    const unsigned char a[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const unsigned char b[16] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const auto hint = AsciiBytes("a hint");
    APFSKeybag bag;
    bag.Load(Keybag(2, 3, 16 + 32 + 32 + 32,
                    {Entry(1, 3, 5, AsciiBytes("first")), Entry(2, 4, 6, hint), Entry(1, 3, 6, AsciiBytes("second"))})
                 .data(),
             4096);
    keybag_entry_t e;
    ASSERT_TRUE(bag.FindKey(b, KB_TAG_PASSWORD_HINT, e));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.key), e.keyLength), "a hint");
    EXPECT_FALSE(bag.FindKey(a, KB_TAG_PASSWORD_HINT, e));
    EXPECT_EQ(bag.Entries(a, KB_TAG_UNLOCK_RECORD).size(), 2u);

    // Another version keeps nothing; a count above the entries, a key length past the
    // bytes and a byte count beyond the object all end the walk without reading past it.
    APFSKeybag v1;
    v1.Load(Keybag(1, 1, 64, {Entry(1, 3, 5, AsciiBytes("first"))}).data(), 4096);
    EXPECT_FALSE(v1.FindKey(a, KB_TAG_UNLOCK_RECORD, e));
    APFSKeybag hostile;
    hostile.Load(Keybag(2, 0xFFFF, 0xFFFFFFFF, {Entry(1, 3, 5, AsciiBytes("first")), Entry(1, 3, 0xFFFF, {})}, 256).data(),
                 256);
    EXPECT_EQ(hostile.Entries(a, KB_TAG_UNLOCK_RECORD).size(), 1u);
    APFSKeybag tiny;
    tiny.Load(Keybag(2, 1, 0, {}, 48).data(), 40);
    EXPECT_FALSE(tiny.FindKey(a, KB_TAG_UNLOCK_RECORD, e));
}

// An unlock record as the format lays it out: header (version, HMAC, salt), then the
// payload, whose HMAC key is the digest of the format's fixed prefix and the salt.
std::vector<unsigned char> UnlockRecord(size_t saltLength, bool breakHmac) {
    std::vector<unsigned char> fields;
    for (const auto& f : {Field(0x80, {0}), Field(0x81, std::vector<unsigned char>(16, 0xAB)),
                          Field(0x82, std::vector<unsigned char>(8, 0)), Field(0x83, std::vector<unsigned char>(40, 1)),
                          Field(0x84, {0x01, 0x86, 0xa0}), Field(0x85, std::vector<unsigned char>(saltLength, 3))})
        fields.insert(fields.end(), f.begin(), f.end());
    const auto payload = Field(0xA3, fields);
    const std::vector<unsigned char> salt = {9, 8, 7, 6, 5, 4, 3, 2};
    std::vector<unsigned char> material = {0x01, 0x16, 0x20, 0x17, 0x15, 0x05};
    material.insert(material.end(), salt.begin(), salt.end());
    unsigned char key[32], mac[32];
    SHA256 sha;
    EXPECT_TRUE(sha.Update(material.data(), material.size()) && sha.Final(key));
    EXPECT_TRUE(HMAC_SHA256(key, 32, payload.data(), payload.size(), mac));
    if (breakHmac) mac[31] ^= 1;
    std::vector<unsigned char> inner;
    for (const auto& f : {Field(0x80, {1}), Field(0x81, std::vector<unsigned char>(mac, mac + 32)), Field(0x82, salt)})
        inner.insert(inner.end(), f.begin(), f.end());
    inner.insert(inner.end(), payload.begin(), payload.end());
    return Field(0x30, inner);
}

TEST(ApfsKeyManager, VerifiesTheRecordHmacAndRefusesOversizedSalts) {
    bagdata_t payload;
    kek_blob_t kek;
    const auto good = UnlockRecord(16, false);
    ASSERT_TRUE(APFSKeyManager::VerifyBlob(bagdata_t{good.data(), good.size()}, payload));
    ASSERT_TRUE(APFSKeyManager::DecodeKEKBlob(payload, kek));
    EXPECT_EQ(kek.iterations, 100000u);
    EXPECT_EQ(kek.saltLength, 16u);
    EXPECT_EQ(kek.wrappedLength, 40u);
    const auto forged = UnlockRecord(16, true);
    EXPECT_FALSE(APFSKeyManager::VerifyBlob(bagdata_t{forged.data(), forged.size()}, payload));
    // A salt above 16 bytes verifies (the HMAC covers it) but is refused when decoded.
    const auto longSalt = UnlockRecord(17, false);
    ASSERT_TRUE(APFSKeyManager::VerifyBlob(bagdata_t{longSalt.data(), longSalt.size()}, payload));
    EXPECT_FALSE(APFSKeyManager::DecodeKEKBlob(payload, kek));
}

}  // namespace
