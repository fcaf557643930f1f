#include "KitUtils.h"

#include "FennickDebug.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QObject>
#include <QResource>
#include <QStyleFactory>

void StyleHelper::loadStyleSheet(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        qApp->setStyleSheet(QString::fromUtf8(bytes));
    } else {
        qCDebug(fennickDebug) << "Style load failed, file not open !";
    }
    file.close();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

bool StyleHelper::loadResources(const QString& name)
{
    return QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/Skins/") + name);
}

RuntimeChecker::RuntimeChecker(const QString& label) : m_label(label)
{
    qCDebug(fennickDebug) << m_label << "===== Run Started ...";
    m_timer.start();
}

RuntimeChecker::~RuntimeChecker()
{
    qCDebug(fennickDebug) << m_label << "===== Run Finished, " << m_timer.elapsed() << " ms elapsed.";
}

Utils::QtSignalLocker::QtSignalLocker(QObject* object) : m_object(object)
{
    if (m_object != nullptr)
        m_object->blockSignals(true);
}

Utils::QtSignalLocker::~QtSignalLocker()
{
    if (m_object != nullptr)
        m_object->blockSignals(false);
}
