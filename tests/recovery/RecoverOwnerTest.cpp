// The writer and the progress dialog wired together the way the result screen wires
// them: the dialog's three signals set the writer's status, the writer's progress feeds
// the dialog, and its end hides every dialog; driven through the dialog's buttons.
#include "RecoverTestTools.h"
#include "RecoverSupport.h"
#include "WidgetTestSupport.h"

#include "CController.h"
#include "CRecoverFiles.h"
#include "KpMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace recovertest;
using testsupport::TempDir;

namespace {

using recovertools::When;
using recovertools::MiB;

// The owner's side of a save, as the result screen does it.
class Owner : public QWidget {
public:
    CRecoverFiles* dialog = nullptr;
    std::unique_ptr<CRecoverFileThread> writer;
    int ends = 0;

    void Save(TREEVIEWTYPE* root, long long total, const QString& out)
    {
        if (!dialog) {
            dialog = new CRecoverFiles(this);
            QObject::connect(dialog, &CRecoverFiles::SignalRecoverPause, this,
                             [this]() { writer->SetRecoverStatus(RECOVER_STATUS_PAUSE); });
            QObject::connect(dialog, &CRecoverFiles::SignalPauseCancel, this,
                             [this]() { writer->SetRecoverStatus(RECOVER_STATUS_RUN); });
            QObject::connect(dialog, &CRecoverFiles::SignalRecoverStop, this,
                             [this]() { writer->SetRecoverStatus(RECOVER_STATUS_STOP); });
        } else {
            dialog->InitImage();
        }
        writer = std::make_unique<CRecoverFileThread>(total, root, out, RECOVER_STATUS_RUN, dialog);
        QObject::connect(writer.get(), &CRecoverFileThread::SignalRecoverFinish, this,
                         [this]() {
                             ++ends;
                             dialog->SetQueryDlgHide();
                             dialog->SetCancelDlgHide();
                             dialog->hide();
                         },
                         Qt::QueuedConnection);
        QObject::connect(writer.get(), &CRecoverFileThread::SignalRecoverInfo, dialog, &CRecoverFiles::SlotRecoverInfo);
        writer->SetRecoverStatus(RECOVER_STATUS_RUN);
        writer->SetViewType(VIEW_FILE_TYPE);
        writer->start(QThread::InheritPriority);
        dialog->exec();
        writer->wait();
    }
};

struct Files {
    Record big{"VOL", "big.bin", testsupport::RandomBytes(static_cast<size_t>(6 * MiB), 1)};
    Record small{"VOL", "small.bin", "small"};
    TREEVIEWTYPE root;
    std::atomic<bool> gate{false};
    Files()
    {
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &big);
        AddFile(vol, &small);
        // The second chunk waits until the test has pressed Cancel.
        big.beforeRead = [this](long long offset) {
            while (offset == MiB && !gate.load())
                QThread::msleep(1);
        };
    }
    long long Total() { return big.GetSize() + small.GetSize(); }
};

TEST(RecoverOwner, CancelConfirmedStopsTheWriterAndEveryDialogCloses)
{
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("out"));
    Owner owner;
    Files files;
    When([&] { return owner.dialog && owner.dialog->isVisible(); },
         [&] { QTest::mouseClick(owner.dialog->findChild<QPushButton*>("pushButton_Cancel"), Qt::LeftButton); });
    When([&] { return owner.dialog && owner.dialog->QueryBox() && owner.dialog->QueryBox()->isVisible(); },
         [&] {
             // Paused while the question is up.
             EXPECT_EQ(owner.writer->GetRecoverStatus(), RECOVER_STATUS_PAUSE);
             QTest::mouseClick(owner.dialog->QueryBox()->findChild<QPushButton*>("pushButton_yes"), Qt::LeftButton);
             // Only now may the held chunk go on: however slow this thread is, the
             // writer meets the stop before it could finish the file.
             files.gate = true;
         });
    owner.Save(&files.root, files.Total(), out);
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(owner.writer->GetOutcome(), RECOVER_OUTCOME_STOPPED);
    EXPECT_FALSE(owner.dialog->isVisible());
    EXPECT_FALSE(owner.dialog->QueryBox()->isVisible());
    // The box may have come and gone between two looks; it is never left up.
    if (owner.dialog->CancelDialog()) {
        EXPECT_FALSE(owner.dialog->CancelDialog()->isVisible());
    }
    EXPECT_EQ(ListTree(out.toStdString()), (std::map<std::string, std::string>{{"VOL/", ""}}))
        << "the stopped file was left behind";

    // The same dialog serves the next save, which answers No and completes.
    Files next;
    const QString second = QString::fromStdString(tmp.file("second"));
    When([&] { return owner.dialog->isVisible(); },
         [&] {
             next.gate = true;
             QTest::mouseClick(owner.dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
         });
    When([&] { return owner.dialog->QueryBox()->isVisible(); },
         [&] {
             QTest::mouseClick(owner.dialog->QueryBox()->findChild<QPushButton*>("pushButton_cancel"), Qt::LeftButton);
         });
    owner.Save(&next.root, next.Total(), second);
    EXPECT_EQ(owner.ends, 2);
    EXPECT_EQ(owner.writer->GetOutcome(), RECOVER_OUTCOME_COMPLETE);
    EXPECT_EQ(owner.writer->GetSavedCount(), 2);
    const auto tree = ListTree(second.toStdString());
    EXPECT_EQ(tree.at("VOL/big.bin"), next.big.Content());
    EXPECT_EQ(owner.dialog->findChild<QLabel*>("label_schedule")->text(), QStringLiteral("100%"));
}

}  // namespace
