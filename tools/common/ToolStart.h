// The start of a tool that draws the program's screens: the program's own start-up
// (ProgramStart.h, StartupSteps.h) with the bundle of the build tree the tool lies in, so
// that the tool loads the plugins the program loads, has its thumbnails decoded as the
// program has and, run as root, checks what it runs and keeps its own files in memory
// as the program does. Call StartAsTheProgram first thing in main, before the
// application object is made, and ProgramStart::AfterApplication after.
#ifndef FENNICK_TOOLS_COMMON_TOOLSTART_H
#define FENNICK_TOOLS_COMMON_TOOLSTART_H

#include "ExecutablePath.h"
#include "ProgramStart.h"
#include "RootFiles.h"
#include "StartupSteps.h"

#include <QFile>
#include <QSet>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

// Ends the process (status 1, one line on standard error) where the program, run as
// root, would not start: code that is not root's alone, or no bundle to check.
inline ProgramStart::Bundle StartAsTheProgram(const char* tool, int* argc, char** argv)
{
    const std::string executable = platform::app::ExecutablePath();
    const ProgramStart::Bundle bundle = ProgramStart::FindBundle(executable);
    if (::geteuid() == 0) {
        if (!bundle.Found()) {
            std::fprintf(stderr, "%s: not started as root, the program's bundle is not found\n", tool);
            std::exit(1);
        }
        if (!FennickStartup::StartAsRoot(tool, executable, QFile::encodeName(bundle.contents).toStdString(), argc,
                                         argv))
            std::exit(1);
        // The engine's log, where the tool loads it, goes to the program's folder in
        // memory, not to the working directory.
        RootFiles::LogFolderForRun(bundle.MacOS());
    }
    QString error;
    if (!ProgramStart::BeforeApplication(bundle, argc, argv, &error))
        std::fprintf(stderr, "%s: %s\n", tool, error.toLocal8Bit().constData());
    return bundle;
}

// Writes the files mapped into this process as code or data (the shared objects and
// plugins loaded), one path per line, each once; false when it cannot.
inline bool WriteMappedFiles(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile out(path);
    if (!maps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSet<QByteArray> seen;
    // "address perms offset dev inode path": the path, where there is one, starts at the
    // first '/' after the inode.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray file = line.mid(slash);
        if (!seen.contains(file)) {
            seen.insert(file);
            out.write(file + '\n');
        }
    }
    return out.flush();
}

#endif
