#include "PreviewTestSupport.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace previewtest {

std::string Content(long long offset, long long length)
{
    std::string out(static_cast<size_t>(length), '\0');
    for (long long i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = ByteAt(offset + i);
    return out;
}

int FakeFileInfo::ReadFile(void* buffer, int size, long long offset, int* read)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(size);
    }
    if (failAt >= 0 && offset >= failAt)
        return -5;
    if (dryAt >= 0 && offset >= dryAt) {
        if (read != nullptr)
            *read = 0;
        return 0;
    }
    long long count = std::min<long long>(size, std::max<long long>(0, m_size - offset));
    char* out = static_cast<char*>(buffer);
    for (long long i = 0; i < count; ++i)
        out[i] = ByteAt(offset + i);
    if (read != nullptr)
        *read = static_cast<int>(count) + overReport;
    return 0;
}

std::vector<int> FakeFileInfo::Requests()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

QString FakePreviewFolder(const std::string& dir)
{
    const QString folder = QString::fromStdString(dir);
    const QString macos = folder + "/Glimmet.app/Contents/MacOS";
    QDir().mkpath(macos);
    const QString script = macos + "/Glimmet";
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // One file per launch, so that launches running side by side do not mix.
    file.write("#!/bin/sh\nd=\"$(dirname \"$0\")/../../..\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/.part.$$\"\n"
               "mv \"$d/.part.$$\" \"$d/launch.$$\"\n");
    file.close();
    ::chmod(script.toLocal8Bit().constData(), 0755);
    return folder;
}

std::vector<QStringList> RecordedLaunches(const QString& folder)
{
    std::vector<QStringList> launches;
    for (const QString& name : QDir(folder).entryList({"launch.*"}, QDir::Files, QDir::Name)) {
        QFile file(folder + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith('\n'))
            text.chop(1);
        launches.push_back(text.split('\n'));
    }
    return launches;
}

BusRun OnPrivateBus(const char* filter)
{
    if (getenv("FENNICK_ON_PRIVATE_BUS") != nullptr)
        return BusRun::Here;
    if (!testsupport::HaveTool("dbus-run-session"))
        return BusRun::NoBus;
    int status = -1;
    std::string errors;
    const std::string out = testsupport::Run(
        {"dbus-run-session", "--", "env", "FENNICK_ON_PRIVATE_BUS=1",
         QCoreApplication::applicationFilePath().toStdString(), std::string("--gtest_filter=") + filter},
        &status, std::string(), &errors);
    EXPECT_EQ(status, 0) << out << errors;
    EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out << errors;
    EXPECT_EQ(out.find("[  FAILED  ]"), std::string::npos) << out << errors;
    return BusRun::Elsewhere;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace previewtest
