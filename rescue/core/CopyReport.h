// What a copy run did: counts, and why items failed, for the copy page and the
// command-line copier to show.
#ifndef WICKMERE_COPYREPORT_H
#define WICKMERE_COPYREPORT_H

#include <QMetaType>
#include <QString>

// Why an item was not copied (or, for a changed size, copied as it stood).
enum ENCopyProblem {
    CopyProblemFolder = 0,        // the target folder could not be made (or is not a folder)
    CopyProblemCreate = 1,        // the target file could not be created
    CopyProblemOpenSource = 2,    // the source could not be opened
    CopyProblemRead = 3,          // reading the source failed
    CopyProblemWrite = 4,         // writing the target failed
    CopyProblemDestinationFull = 5,   // the destination is full: the copy stops
    CopyProblemDestinationGone = 6,   // the destination went away: the copy stops
    CopyProblemLink = 7,          // a symbolic link could not be made on the destination
    CopyProblemSpecial = 8,       // not a regular file, folder or link (device, pipe, socket)
    CopyProblemSizeChanged = 9,   // the file grew or shrank while it was copied
};

struct CopyReport {
    qint64 files = 0;        // regular files copied whole
    qint64 links = 0;        // symbolic links made
    qint64 folders = 0;      // folders made
    qint64 bytes = 0;        // bytes written
    qint64 failures = 0;     // items not copied (each reported)
    qint64 changed = 0;      // files that changed size while copied (copied as they stood)
    bool stopped = false;    // ended by a stop before the walk was done
    bool destinationFull = false;
    bool destinationGone = false;
};

// A short English description of a problem, for logs and the command line.
QString CopyProblemText(int problem);

Q_DECLARE_METATYPE(CopyReport)

#endif
