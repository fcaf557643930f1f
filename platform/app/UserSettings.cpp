#include "UserSettings.h"

#include "PrivateRuntimeFolder.h"
#include "ReplaceFile.h"
#include "UserFiles.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace platform {

namespace {

// A folder only this process's user can enter, removed again with the object.
struct Scratch {
    QTemporaryDir dir;
    QString file;

    Scratch() : dir(Base() + QStringLiteral("/settings-XXXXXX"))
    {
        if (dir.isValid())
            file = dir.path() + QStringLiteral("/settings");
    }

    static QString Base()
    {
        std::string error;
        const std::string folder = app::PrivateRuntimeFolder(&error);
        if (folder.empty())
            qWarning().noquote() << "Settings scratch folder unavailable:" << QString::fromStdString(error);
        return QString::fromStdString(folder);
    }

    bool Fill(const QByteArray& bytes)
    {
        QString error;
        return !file.isEmpty() && ReplaceFile(file, bytes, 0600, &error);
    }
};

}  // namespace

QVariant ReadUserSetting(const QString& relative, const QString& key)
{
    QByteArray bytes;
    if (!ReadUserFile(relative, &bytes))
        return QVariant();
    Scratch scratch;
    if (!scratch.Fill(bytes))
        return QVariant();
    QSettings settings(scratch.file, QSettings::NativeFormat);
    return settings.value(key);
}

bool WriteUserSetting(const QString& relative, const QString& key, const QVariant& value)
{
    QByteArray bytes;
    ReadUserFile(relative, &bytes);   // a missing or refused file starts empty
    Scratch scratch;
    if (!scratch.Fill(bytes))
        return false;
    {
        QSettings settings(scratch.file, QSettings::NativeFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile file(scratch.file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return WriteUserFile(relative, file.readAll());
}

}  // namespace platform
