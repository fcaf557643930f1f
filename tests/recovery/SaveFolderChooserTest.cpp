// The folder choosers of the preview side: the program runs as root, so each is a
// read-only dialog (no rename, delete or new folder), and cancelling it chooses nothing.
#include "WidgetTestSupport.h"

#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "KpMessageBox.h"
#include "SaveFolderCheck.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SaveFolderChooser, EveryChooserIsAReadOnlyDialog)
{
    const int readOnly = QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
    struct Case {
        const char* name;
        std::function<QString()> open;
    };
    const Case cases[] = {
        {"folder of the single-file recovery",
         [] {
             CMacPreviewObj* driver = CMacPreviewObj::getInstance();
             driver->SetRecoverPath();
             return driver->GetLastRecoverPath();
         }},
        {"save folder asked by the preview",
         [] {
             CMacPreviewControl control;
             return control.GetSelectSaveDir();
         }},
    };
    for (const Case& c : cases) {
        widgettest::FileDialogSeen seen;
        widgettest::CancelNextFileDialog(&seen);
        EXPECT_EQ(c.open(), QString()) << c.name;
        ASSERT_TRUE(seen.shown) << c.name;
        EXPECT_EQ(seen.options & readOnly, readOnly) << c.name;
        EXPECT_TRUE(seen.modelReadOnly) << c.name;
        EXPECT_EQ(seen.offered, QStringList()) << c.name;
    }
}

// The save folder's dialog makes a new folder when asked, as the login user, and then
// shows it, ready to be chosen; the dialog stays read-only otherwise.
TEST(SaveFolderChooser, NewFolderIsMadeAsTheLoginUserAndChosen)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    testsupport::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string home = dir.file("home");
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(chown(home.c_str(), 4242, 4343), 0);
    platform::SetConsoleUserForTests(4242, 4343);
    platform::SetConsoleHomeForTests(QString::fromStdString(home));
    SaveFolderCheck::Seams seams;
    seams.freeSpace = [](const QString&) { return 1u << 30; };
    seams.fileSystemType = [](const QString&) { return QStringLiteral("ext4"); };
    seams.deviceOf = [](const QString&) { return QStringLiteral("disk7s1"); };
    SaveFolderCheck::SetSeamsForTests(seams);
    struct Reset {
        ~Reset()
        {
            SaveFolderCheck::SetSeamsForTests({});
            platform::SetConsoleHomeForTests(QString());
            platform::ClearConsoleUserForTests();
        }
    } reset;

    const QString made = QString::fromStdString(home + "/Recovered photos");
    bool offeredNothingElse = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* qtButton = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        auto* ours = dialog->findChild<QToolButton*>(QStringLiteral("makeFolderButton"));
        offeredNothingElse = (qtButton == nullptr || !qtButton->isEnabled()) && dialog->testOption(QFileDialog::ReadOnly);
        ASSERT_NE(ours, nullptr);
        ASSERT_TRUE(ours->isVisible() && ours->isEnabled());
        QTimer::singleShot(0, [] {
            auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(ask, nullptr);
            ask->setTextValue(QStringLiteral("Recovered photos"));
            ask->accept();
        });
        ours->click();
        shown = dialog->directory().absolutePath();
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    SaveFolderCheck check(nullptr, QStringLiteral("caption"));
    EXPECT_EQ(check.Choose(), made);
    EXPECT_TRUE(offeredNothingElse);
    EXPECT_EQ(shown, made);
    struct stat st;
    ASSERT_EQ(stat(made.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
}

}
