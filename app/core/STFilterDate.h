// A modification-time range of the result screens: files whose modification time lies
// strictly between `from` and `to` (seconds since 1970-01-01T00:00:00 UTC) are listed.
#ifndef FENNICK_APP_STFILTERDATE_H
#define FENNICK_APP_STFILTERDATE_H

#include <QMetaType>
#include <QtGlobal>

// The end of the range that stands for "no date filter": far beyond any real time
// stamp (some 29.5 million years after 1970), so nothing is cut off at the top.
constexpr qint64 kNoDateFilterEnd = 932838457459459LL;

struct STFilterDate {
    qint64 from = 0;
    qint64 to = kNoDateFilterEnd;
};

inline bool operator==(const STFilterDate& a, const STFilterDate& b)
{
    return a.from == b.from && a.to == b.to;
}

Q_DECLARE_METATYPE(STFilterDate)

#endif
