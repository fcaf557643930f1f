// The text scrambler against an independent Python model of its block format, and its
// failures: no key, unknown version, damaged checksum, damaged compressed data.
#include "CSimpleCrypt.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const unsigned long long kKey = 0x0c2ad4a4acb9f023ULL;

QList<QByteArray> Inputs() {
    return {QByteArray(), QByteArray("short"), QByteArray(5000, 'r'),
            QString::fromUtf8("Gr\u00fc\u00dfe \u65e5\u672c \U0001F600").toUtf8(), QByteArray("\x00\xff\x10", 3)};
}

}  // namespace

TEST(Scrambler, AgreesWithAnIndependentModelForEveryPairOfModes) {
    if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    CSimpleCrypt crypt(kKey);
    QJsonArray cases;
    struct Made {
        int compression, integrity;
        QByteArray plain;
    };
    std::vector<Made> made;
    for (int compression = 0; compression < 3; ++compression)
        for (int integrity = 0; integrity < 3; ++integrity)
            for (const QByteArray& plain : Inputs()) {
                crypt.setCompressionMode(CSimpleCrypt::CompressionMode(compression));
                crypt.setIntegrityProtectionMode(CSimpleCrypt::IntegrityProtectionMode(integrity));
                const QByteArray block = crypt.encryptToByteArray(plain);
                ASSERT_EQ(crypt.lastError(), CSimpleCrypt::ErrorNoError);
                cases.append(QJsonObject{{"compression", compression}, {"integrity", integrity},
                                         {"plain", QString::fromLatin1(plain.toHex())},
                                         {"block", QString::fromLatin1(block.toHex())}});
                made.push_back({compression, integrity, plain});
            }
    // The key goes as decimal text: a JSON number would not hold 64 bits.
    const QByteArray request =
        QJsonDocument(QJsonObject{{"key", QString::number(kKey)}, {"cases", cases}}).toJson();
    int status = -1;
    std::string errors;
    const std::string out = testsupport::Run({"python3", FENNICK_SOURCE_DIR "/tests/app/scrambler_model.py"}, &status,
                                             request.toStdString(), &errors);
    ASSERT_EQ(status, 0) << errors;
    const QJsonArray answers = QJsonDocument::fromJson(QByteArray::fromStdString(out)).array();
    ASSERT_EQ(answers.size(), int(made.size()));
    for (int i = 0; i < answers.size(); ++i) {
        const Made& m = made[size_t(i)];
        const QJsonObject answer = answers[i].toObject();
        EXPECT_EQ(QByteArray::fromHex(answer["decrypted"].toString().toLatin1()), m.plain) << m.compression << "/" << m.integrity;
        const QByteArray theirs = QByteArray::fromHex(answer["block"].toString().toLatin1());
        EXPECT_EQ(crypt.decryptToByteArray(theirs), m.plain) << m.compression << "/" << m.integrity;
        EXPECT_EQ(crypt.lastError(), CSimpleCrypt::ErrorNoError);
    }
}

TEST(Scrambler, BlockShapesAndKeys) {
    CSimpleCrypt crypt(kKey);
    const QByteArray empty = crypt.encryptToByteArray(QByteArray());
    ASSERT_EQ(empty.size(), 5);
    EXPECT_EQ(empty[0], char(3));
    EXPECT_EQ(empty[1], char(2));
    EXPECT_TRUE(crypt.decryptToByteArray(empty).isEmpty());
    EXPECT_EQ(crypt.lastError(), CSimpleCrypt::ErrorNoError);

    EXPECT_EQ(crypt.encryptToByteArray(QByteArray("short"))[1] & 1, 0);
    EXPECT_EQ(crypt.encryptToByteArray(QByteArray(4000, 'a'))[1] & 1, 1);

    // Keys differing only in their top byte make interchangeable blocks.
    CSimpleCrypt other(kKey ^ 0xff00000000000000ULL);
    EXPECT_EQ(other.decryptToByteArray(crypt.encryptToByteArray(QByteArray("swap"))), QByteArray("swap"));

    const QString text = QString::fromUtf8("Fran\u00e7ais \u4e2d\u6587 \U0001F600");
    EXPECT_EQ(crypt.decryptToString(crypt.encryptToString(text)), text);
}

TEST(Scrambler, ReportsEveryFailure) {
    CSimpleCrypt none;
    EXPECT_TRUE(none.encryptToByteArray(QByteArray("x")).isEmpty());
    EXPECT_EQ(none.lastError(), CSimpleCrypt::ErrorNoKeySet);
    EXPECT_TRUE(none.encryptToString(QString("x")).isEmpty());

    CSimpleCrypt crypt(kKey);
    QByteArray block = crypt.encryptToByteArray(QByteArray("payload"));
    block[0] = 2;
    EXPECT_TRUE(crypt.decryptToByteArray(block).isEmpty());
    EXPECT_EQ(crypt.lastError(), CSimpleCrypt::ErrorUnknownVersion);
    EXPECT_TRUE(crypt.decryptToByteArray(QByteArray("\x03\x02", 2)).isEmpty());
    EXPECT_EQ(crypt.lastError(), CSimpleCrypt::ErrorUnknownVersion);  // too short: unchanged

    // One flipped data byte: caught by the checksum and the digest; without protection it
    // passes and yields altered data.
    struct Flip {
        CSimpleCrypt::IntegrityProtectionMode mode;
        CSimpleCrypt::Error error;
    };
    for (const Flip& f : {Flip{CSimpleCrypt::ProtectionChecksum, CSimpleCrypt::ErrorIntegrityFailed},
                          Flip{CSimpleCrypt::ProtectionHash, CSimpleCrypt::ErrorIntegrityFailed},
                          Flip{CSimpleCrypt::ProtectionNone, CSimpleCrypt::ErrorNoError}}) {
        crypt.setCompressionMode(CSimpleCrypt::CompressionNever);
        crypt.setIntegrityProtectionMode(f.mode);
        QByteArray flipped = crypt.encryptToByteArray(QByteArray("payload"));
        flipped[flipped.size() - 1] = char(flipped[flipped.size() - 1] ^ 0x01);
        const QByteArray plain = crypt.decryptToByteArray(flipped);
        EXPECT_EQ(crypt.lastError(), f.error) << f.mode;
        if (f.error == CSimpleCrypt::ErrorNoError) {
            EXPECT_EQ(plain.size(), 7);
            EXPECT_NE(plain, QByteArray("payload"));
        } else {
            EXPECT_TRUE(plain.isEmpty());
        }
    }

    // Damaged compressed data under no protection: the zlib trailer, the announced
    // length (smaller, larger, absurd) are all reported rather than passed as success.
    crypt.setCompressionMode(CSimpleCrypt::CompressionAlways);
    crypt.setIntegrityProtectionMode(CSimpleCrypt::ProtectionNone);
    const QByteArray plain(3000, 'z');
    const QByteArray good = crypt.encryptToByteArray(plain);
    ASSERT_EQ(crypt.decryptToByteArray(good), plain);
    // Scrambled byte k of the run depends on the byte before it, so a change to plain byte
    // j is made by flipping scrambled byte j+1 and j+2 consistently; simpler to unscramble,
    // damage and scramble again through a second instance's view of the format.
    const auto damage = [&](int offsetInData, char xorMask) {
        QByteArray run = good.mid(2);
        const char parts[7] = {char(kKey), char(kKey >> 8), char(kKey >> 16), char(kKey >> 24),
                               char(kKey >> 32), char(kKey >> 40), char(kKey >> 48)};
        char chain = 0;
        for (int i = 0; i < run.size(); ++i) {
            const char s = run[i];
            run[i] = char(s ^ parts[i % 7] ^ char(chain + 1));
            chain = s;
        }
        const int at = offsetInData < 0 ? run.size() + offsetInData : 1 + offsetInData;
        run[at] = char(run[at] ^ xorMask);
        chain = 0;
        for (int i = 0; i < run.size(); ++i) {
            run[i] = char(run[i] ^ parts[i % 7] ^ char(chain + 1));
            chain = run[i];
        }
        return good.left(2) + run;
    };
    struct Damage {
        const char* what;
        int offset;
        char mask;
    };
    for (const Damage& d : {Damage{"zlib trailer", -1, 0x40}, Damage{"length smaller", 2, 0x01},
                            Damage{"length larger", 1, 0x01}, Damage{"length absurd", 0, char(0x7f)}}) {
        EXPECT_TRUE(crypt.decryptToByteArray(damage(d.offset, d.mask)).isEmpty()) << d.what;
        EXPECT_EQ(crypt.lastError(), CSimpleCrypt::ErrorDecompressionFailed) << d.what;
    }
}
