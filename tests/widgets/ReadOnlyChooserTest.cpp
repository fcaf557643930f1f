// The program's file and folder choosers: whatever options a caller gives, they are Qt's
// own dialog over a read-only model (no rename, delete or new folder), and they still
// answer with what the user chose.
#include "WidgetTestSupport.h"

#include "ReadOnlyChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const int kReadOnly = QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;

struct Case {
    const char* name;
    std::function<QString(const QString& start)> open;
    const char* chosen;  // below the start folder
};

const Case kCases[] = {
    {"folder, folders only",
     [](const QString& start) {
         return readonlychooser::ExistingFolder(nullptr, QStringLiteral("Pick"), start,
                                                QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
     },
     "sub"},
    {"folder, no options",
     [](const QString& start) { return readonlychooser::ExistingFolder(nullptr, QStringLiteral("Pick"), start, {}); },
     "sub"},
    {"file",
     [](const QString& start) {
         return readonlychooser::OpenFile(nullptr, QStringLiteral("Pick"), start, QStringLiteral("Images (*.img)"));
     },
     "keep.img"},
};

class Folder {
public:
    Folder()
    {
        EXPECT_TRUE(QDir().mkpath(path() + QStringLiteral("/sub")));
        testsupport::WriteFile(m_dir.file("keep.img"), "data");
    }
    QString path() const { return QString::fromStdString(m_dir.path()); }

private:
    testsupport::TempDir m_dir;
};

TEST(ReadOnlyChooser, OffersNoRenameDeleteOrNewFolderWhateverTheOptions)
{
    Folder folder;
    for (const Case& c : kCases) {
        widgettest::FileDialogSeen seen;
        widgettest::CancelNextFileDialog(&seen);
        EXPECT_EQ(c.open(folder.path()), QString()) << c.name << ": cancelled";
        ASSERT_TRUE(seen.shown) << c.name;
        EXPECT_EQ(seen.title, "Pick") << c.name;
        EXPECT_EQ(seen.options & kReadOnly, kReadOnly) << c.name;
        EXPECT_TRUE(seen.modelReadOnly) << c.name;
        EXPECT_EQ(seen.offered, QStringList()) << c.name;
    }
    EXPECT_EQ(readonlychooser::Options(QFileDialog::ShowDirsOnly),
              QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
}

TEST(ReadOnlyChooser, AnswersWithTheChosenFolderOrFile)
{
    Folder folder;
    for (const Case& c : kCases) {
        const QString chosen = folder.path() + QLatin1Char('/') + QLatin1String(c.chosen);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << c.name;
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_EQ(c.open(folder.path()), chosen) << c.name;
    }
}

}
