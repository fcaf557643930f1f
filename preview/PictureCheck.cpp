#include "PictureCheck.h"

#include <QImageReader>

namespace picturecheck {

bool SizeAllowed(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    return static_cast<long long>(size.width()) * size.height() <= kMaxPixels;
}

bool MayDecode(QImageReader& reader)
{
    if (!reader.canRead())
        return false;
    return SizeAllowed(reader.size());
}

}  // namespace picturecheck
