// Scrambles bytes or text under a 64-bit key into a block that can be compressed and
// carries a checksum or digest, and back.
//
// This is obfuscation, not encryption: it gives NO cryptographic strength. Anyone with a
// block and a little patience recovers the data without the key. Do not use it to
// protect anything that matters.
#ifndef FENNICK_APP_CSIMPLECRYPT_H
#define FENNICK_APP_CSIMPLECRYPT_H

#include <QByteArray>
#include <QString>
#include <QVector>

class CSimpleCrypt {
public:
    enum CompressionMode { CompressionAuto = 0, CompressionAlways = 1, CompressionNever = 2 };
    enum IntegrityProtectionMode { ProtectionNone = 0, ProtectionChecksum = 1, ProtectionHash = 2 };
    enum Error {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3,
        // The block passed its integrity check (or had none) but its compressed data
        // does not decompress to the length it announces.
        ErrorDecompressionFailed = 4,
    };
    enum CryptoFlag { CryptoFlagNone = 0, CryptoFlagCompression = 0x01, CryptoFlagChecksum = 0x02, CryptoFlagHash = 0x04 };

    CSimpleCrypt();
    explicit CSimpleCrypt(unsigned long long key);
    ~CSimpleCrypt();

    void setKey(unsigned long long key);
    bool hasKey() const { return !m_keyParts.isEmpty(); }

    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    CompressionMode compressionMode() const { return m_compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return m_protectionMode; }
    Error lastError() const { return m_lastError; }

    QString encryptToString(const QString& plaintext);
    QString encryptToString(QByteArray plaintext);
    QByteArray encryptToByteArray(const QString& plaintext);
    QByteArray encryptToByteArray(QByteArray plaintext);

    QString decryptToString(const QString& cyphertext);
    QByteArray decryptToByteArray(const QString& cyphertext);
    QString decryptToString(QByteArray cypher);
    QByteArray decryptToByteArray(QByteArray cypher);

private:
    void splitKey();

    unsigned long long m_key = 0;
    QVector<char> m_keyParts;
    CompressionMode m_compressionMode = CompressionAuto;
    IntegrityProtectionMode m_protectionMode = ProtectionChecksum;
    Error m_lastError = ErrorNoError;
};

#endif
