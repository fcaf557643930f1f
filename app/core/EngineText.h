// Texts handed out by the engine: fixed-size fields of its records are read up to their
// first zero byte and never past the field's end; pointers may be null.
#ifndef FENNICK_APP_ENGINETEXT_H
#define FENNICK_APP_ENGINETEXT_H

#include <QByteArray>
#include <QString>

#include <cstring>

namespace enginetext {

template <size_t N>
inline QByteArray Field(const char (&field)[N])
{
    return QByteArray(field, static_cast<int>(strnlen(field, N)));
}

inline QByteArray Bytes(const char* text, size_t size)
{
    return text ? QByteArray(text, static_cast<int>(strnlen(text, size))) : QByteArray();
}

inline QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace enginetext

#endif
