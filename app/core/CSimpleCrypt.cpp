#include "CSimpleCrypt.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QRandomGenerator>
#include <QtGlobal>

namespace {

// zlib inflates at most about 1032 bytes per input byte; a length header beyond that is
// damaged and must not size an allocation.
constexpr qint64 kMaxInflateRatio = 1032;

quint16 Checksum(const QByteArray& data) {
    return qChecksum(data.constData(), static_cast<uint>(data.size()));
}

// Undoes qCompress, reporting damage: the stream must inflate to exactly the length its
// header announces.
bool Decompress(const QByteArray& data, QByteArray* out) {
    if (data.size() < 4) return false;
    const quint32 expected = (quint32(quint8(data[0])) << 24) | (quint32(quint8(data[1])) << 16) |
                             (quint32(quint8(data[2])) << 8) | quint32(quint8(data[3]));
    if (expected == 0) {
        // qCompress writes an empty input as four zero bytes and nothing else.
        out->clear();
        return data.size() == 4;
    }
    if (qint64(expected) > qint64(data.size() - 4) * kMaxInflateRatio + 64) return false;
    *out = qUncompress(data);
    return out->size() == qint64(expected);
}

}  // namespace

// The random byte only makes equal inputs give different blocks; it comes from Qt's
// shared generator, which needs no seeding.
CSimpleCrypt::CSimpleCrypt() = default;

CSimpleCrypt::CSimpleCrypt(unsigned long long key) : m_key(key) {
    splitKey();
}

CSimpleCrypt::~CSimpleCrypt() = default;

void CSimpleCrypt::setKey(unsigned long long key) {
    m_key = key;
    splitKey();
}

void CSimpleCrypt::splitKey() {
    m_keyParts.clear();
    m_keyParts.resize(8);
    for (int i = 0; i < 8; ++i) m_keyParts[i] = char((m_key >> (8 * i)) & 0xFF);
}

QByteArray CSimpleCrypt::encryptToByteArray(const QString& plaintext) {
    return encryptToByteArray(plaintext.toUtf8());
}

QByteArray CSimpleCrypt::encryptToByteArray(QByteArray plaintext) {
    if (m_keyParts.isEmpty()) {
        m_lastError = ErrorNoKeySet;
        return QByteArray();
    }
    QByteArray data = plaintext;
    char flags = CryptoFlagNone;
    if (m_compressionMode == CompressionAlways) {
        data = qCompress(data, 9);
        flags |= CryptoFlagCompression;
    } else if (m_compressionMode == CompressionAuto) {
        QByteArray compressed = qCompress(data, 9);
        if (compressed.size() < data.size()) {
            data = compressed;
            flags |= CryptoFlagCompression;
        }
    }

    QByteArray integrity;
    if (m_protectionMode == ProtectionHash) {
        integrity = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
        flags |= CryptoFlagHash;
    } else if (m_protectionMode == ProtectionChecksum) {
        const quint16 sum = Checksum(data);
        integrity.append(char(sum >> 8)).append(char(sum & 0xFF));
        flags |= CryptoFlagChecksum;
    }

    QByteArray run;
    run.append(char(QRandomGenerator::global()->generate() & 0xFF));
    run.append(integrity);
    run.append(data);

    char chain = 0;
    for (int i = 0; i < run.size(); ++i) {
        run[i] = char(run[i] ^ m_keyParts.at(i % 7) ^ char(chain + 1));
        chain = run[i];
    }

    QByteArray result;
    result.append(char(3));
    result.append(flags);
    result.append(run);
    m_lastError = ErrorNoError;
    return result;
}

QString CSimpleCrypt::encryptToString(const QString& plaintext) {
    return encryptToString(plaintext.toUtf8());
}

QString CSimpleCrypt::encryptToString(QByteArray plaintext) {
    const QByteArray block = encryptToByteArray(plaintext);
    if (m_lastError != ErrorNoError) return QString();
    return QString::fromLatin1(block.toBase64());
}

QByteArray CSimpleCrypt::decryptToByteArray(const QString& cyphertext) {
    return decryptToByteArray(QByteArray::fromBase64(cyphertext.toLatin1()));
}

QString CSimpleCrypt::decryptToString(const QString& cyphertext) {
    return QString::fromUtf8(decryptToByteArray(cyphertext));
}

QString CSimpleCrypt::decryptToString(QByteArray cypher) {
    return QString::fromUtf8(decryptToByteArray(cypher));
}

QByteArray CSimpleCrypt::decryptToByteArray(QByteArray cypher) {
    if (m_keyParts.isEmpty()) {
        m_lastError = ErrorNoKeySet;
        return QByteArray();
    }
    if (cypher.size() < 3) return QByteArray();
    if (quint8(cypher.at(0)) != 3) {
        m_lastError = ErrorUnknownVersion;
        return QByteArray();
    }
    const quint8 flags = quint8(cypher.at(1));
    QByteArray run = cypher.mid(2);

    char chain = 0;
    for (int i = 0; i < run.size(); ++i) {
        const char scrambled = run[i];
        run[i] = char(scrambled ^ m_keyParts.at(i % 7) ^ char(chain + 1));
        chain = scrambled;
    }
    run.remove(0, 1);  // the random byte

    if (flags & CryptoFlagChecksum) {
        if (run.size() < 2) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const quint16 stored = quint16((quint16(quint8(run[0])) << 8) | quint8(run[1]));
        run.remove(0, 2);
        if (Checksum(run) != stored) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    } else if (flags & CryptoFlagHash) {
        if (run.size() < 20) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const QByteArray stored = run.left(20);
        run.remove(0, 20);
        if (QCryptographicHash::hash(run, QCryptographicHash::Sha1) != stored) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    }

    if (flags & CryptoFlagCompression) {
        QByteArray plain;
        if (!Decompress(run, &plain)) {
            m_lastError = ErrorDecompressionFailed;
            return QByteArray();
        }
        run = plain;
    }
    m_lastError = ErrorNoError;
    return run;
}
