#include "ThumbnailerTestFaults.h"

#include "ThumbnailFrames.h"

#include <QImage>
#include <QtEndian>

#include <cstdlib>

#include <unistd.h>

namespace {

void Put(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

QByteArray Header(quint32 width, quint32 height, quint32 bytes)
{
    QByteArray out;
    Put(out, width);
    Put(out, height);
    Put(out, bytes);
    return out;
}

void Send(const QByteArray& data)
{
    const char* at = data.constData();
    size_t left = static_cast<size_t>(data.size());
    while (left > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, at, left);
        if (put <= 0)
            std::_Exit(3);
        at += put;
        left -= static_cast<size_t>(put);
    }
}

[[noreturn]] void Hang()
{
    for (;;)
        ::pause();
}

}  // namespace

bool ActOnTestFault(const QByteArray& bytes)
{
    if (!bytes.startsWith("FAULT:"))
        return false;
    const QByteArray fault = bytes.mid(6).trimmed();
    const QByteArray ten(400, '\x7f');
    if (fault == "abort") {
        std::abort();
    } else if (fault == "hang") {
        Hang();
    } else if (fault == "spin") {
        // Burns processor time, as a reader caught in a loop would, without end.
        for (volatile unsigned long spins = 0;; spins = spins + 1) {
        }
    } else if (fault == "silent-exit") {
        std::_Exit(0);
    } else if (fault == "huge") {
        // A picture far beyond the tile, announced and then never sent.
        Send(Header(4000, 3000, 4000u * 3000u * 4u));
        Hang();
    } else if (fault == "wrong-count") {
        Send(Header(10, 10, 399) + ten.left(399));
    } else if (fault == "short-then-exit") {
        Send(Header(10, 10, 400) + ten.left(100));
        std::_Exit(0);
    } else if (fault == "identity") {
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, 0xff000000u | (::getuid() & 0xffffffu));
        picture.setPixel(1, 0, 0xff000000u | (::getgid() & 0xffffffu));
        Send(thumbnailframes::Reply(picture));
    } else if (fault == "extra-bytes") {
        Send(Header(10, 10, 400) + ten + QByteArray(16, '\x01'));
    } else {
        return false;
    }
    return true;
}
