// rescue_copy --dest DIR SOURCE...
//
// Copies the given files and folders into DIR as the rescue copier does: each source
// keeps its name (a mounted volume its volume name) with its folders below it; links are
// copied as links, other volumes mounted inside are not entered, a taken name gets the
// first free "_n" variant and nothing on the destination is overwritten. One line per
// item not copied on standard error, a closing line with the counts on standard output.
// Exit status 0 when everything was copied, 1 when something was not, 2 for bad usage.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "CCopyFileThread.h"
#include "CDirNode.h"
#include "CGetFileSizeThread.h"
#include "Volumes.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: rescue_copy --dest DIR SOURCE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString destination;
    QStringList sources;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dest") && i + 1 < args.size())
            destination = args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            return Usage();
        else
            sources << args[i];
    }
    if (destination.isEmpty() || sources.isEmpty())
        return Usage();

    CDirNode root{QFileInfo(), nullptr};
    root.m_checkState = Qt::Checked;
    for (const QString& source : sources) {
        QFileInfo info(source);
        if (!info.exists() && !info.isSymLink()) {
            std::fprintf(stderr, "rescue_copy: %s: no such file or folder\n", qPrintable(source));
            return 1;
        }
        const QString path = info.absoluteFilePath();
        root.AppendCheckedTopLevel(path, QString::fromStdString(platform::VolumeDisplayName(path.toStdString())), false);
    }
    const qint64 total = CGetFileSizeThread::SizeNow(&root);

    CCopyFileThread copier;
    QObject::connect(&copier, &CCopyFileThread::SignalCopyProblem, [](const QString& path, int problem, int error) {
        std::fprintf(stderr, "rescue_copy: %s: %s%s%s\n", qPrintable(path), qPrintable(CopyProblemText(problem)),
                     error ? ": " : "", error ? std::strerror(error) : "");
    });
    // The folder named here is the caller's own choice, a link to one included; what the
    // copier makes below it never follows a link.
    const QFileInfo given(destination);
    const QString target = given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    copier.SetCopyParam(total, &root, target, CopyStatusCopying);
    copier.start();
    copier.wait();

    const CopyReport report = copier.Report();
    std::printf("copied %lld files, %lld links, %lld folders, %lld bytes; %lld not copied, %lld changed while copied%s\n",
                static_cast<long long>(report.files), static_cast<long long>(report.links),
                static_cast<long long>(report.folders), static_cast<long long>(report.bytes),
                static_cast<long long>(report.failures), static_cast<long long>(report.changed),
                report.destinationFull ? "; stopped: the destination is full"
                : report.destinationGone ? "; stopped: the destination is gone"
                : report.stopped ? "; stopped" : "");
    return report.failures > 0 ? 1 : 0;
}
