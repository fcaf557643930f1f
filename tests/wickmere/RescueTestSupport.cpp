/*
 * Answers the copier's modal boxes and stands in for its volumes, so that tests run with no user
 * and no real disks. A BoxAnswerer polls from a timer, which keeps firing inside a modal box's
 * event loop, so it must exist before the action that opens the box. FakeVolumes points the
 * process-wide volumes root and USB test at a temporary folder and resets both when it ends. The
 * tick helpers work on the one shared CDirModel, while the file helpers build a source tree and
 * compare it with its copy.
 */
#include "RescueTestSupport.h"

#include "CDirModel.h"
#include "CSelFileWidget.h"
#include "Volumes.h"
#include "WickmereMessageBox.h"
#include "WickmereStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace rescuetest {

namespace {
// The images and the style sheet, once per run.
void InitOnce()
{
    static bool done = false;
    if (!done) {
        WickmereStartup::InitApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        done = true;
    }
}
}  // namespace

BoxAnswerer::BoxAnswerer(std::function<void(KpMessageBox*)> answer)
    : m_texts(std::make_shared<QStringList>()), m_alive(std::make_shared<bool>(true))
{
    InitOnce();
    // The timer belongs to the application and can outlive this object, so its handler holds
    // shared copies and does not touch `this`. The destructor only clears the flag; the next tick
    // sees that and deletes the timer.
    auto texts = m_texts;
    auto alive = m_alive;
    auto handled = std::make_shared<QList<KpMessageBox*>>();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, texts, alive, handled, answer]() {
        if (!*alive) {
            timer->deleteLater();
            return;
        }
        auto* box = qobject_cast<KpMessageBox*>(QApplication::activeModalWidget());
        // `handled` keeps a box that stays open over several 20 ms ticks from being answered
        // twice.
        if (box == nullptr || !box->isVisible() || handled->contains(box))
            return;
        handled->append(box);
        texts->append(box->Text());
        // Answered from a fresh event: an answer that opens another box waits in it,
        // and this timer must stay free to see that box.
        QPointer<KpMessageBox> guarded(box);
        QTimer::singleShot(0, box, [guarded, answer]() {
            if (guarded.isNull())
                return;
            if (answer) {
                answer(guarded.data());
                return;
            }
            for (QPushButton* button : guarded->findChildren<QPushButton*>()) {
                if (button->isVisible()) {
                    button->click();
                    return;
                }
            }
        });
    });
    timer->start();
}

BoxAnswerer::~BoxAnswerer() { *m_alive = false; }

bool BoxAnswerer::Click(KpMessageBox* box, const QString& button)
{
    for (QPushButton* candidate : box->findChildren<QPushButton*>()) {
        if (candidate->isVisible() && candidate->text() == button) {
            candidate->click();
            return true;
        }
    }
    return false;
}

FakeVolumes::FakeVolumes()
{
    InitOnce();
    m_root = QString::fromStdString(m_dir.file("Volumes"));
    QDir().mkpath(m_root);
    platform::SetVolumesRoot(m_root.toStdString());
    CSelFileWidget::SetUsbTestForTests([](const QString& path) { return QFileInfo(path).fileName().startsWith(QLatin1String("USB")); });
}

FakeVolumes::~FakeVolumes()
{
    // The model outlasts this object, so ticks left in it would reach the next test. This body
    // runs before m_dir is destroyed.
    UntickAll();
    CSelFileWidget::SetUsbTestForTests(nullptr);
    platform::SetVolumesRoot(std::string());
}

QString FakeVolumes::Add(const QString& name)
{
    const QString path = m_root + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

void UntickAll()
{
    CDirModel* model = CDirModel::GetInstence();
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
}

QStringList Offered(CSelFileWidget* page)
{
    QStringList names;
    auto* list = page->findChild<QListWidget*>("m_pListWidget");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

bool TickVolume(const QString& path)
{
    CDirModel* model = CDirModel::GetInstence();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (model->nodeFromIndex(index)->m_fileInfo.absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return model->setData(index, Qt::Checked, Qt::CheckStateRole), true;
    }
    return false;
}

void WriteFile(const QString& path, qint64 size, char seed)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray block(1 << 16, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes: with seed 'a' (97), byte
    // 0 is 97, but byte 256 is 97 + 1792 + 1, which is 98 once cut to a char.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(seed + i * 7 + i / 251);
    // A size of 5000 takes one short write, 3 << 20 takes 48 full blocks, and 0 takes none and
    // leaves an empty file.
    for (qint64 done = 0; done < size;) {
        const qint64 n = qMin<qint64>(block.size(), size - done);
        file.write(block.constData(), n);
        done += n;
    }
}

QString DiffTrees(const QString& a, const QString& b)
{
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-r"), a, b});
    diff.waitForFinished(60000);
    const QString out = QString::fromUtf8(diff.readAllStandardOutput() + diff.readAllStandardError());
    // A diff that fails without printing must not pass for the empty answer that means equal
    // trees.
    if (diff.exitCode() != 0 && out.isEmpty())
        return QStringLiteral("diff failed");
    return out;
}

}  // namespace rescuetest
