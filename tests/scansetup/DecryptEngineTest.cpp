// The passcode dialog over the real engine and the Mac-encrypted APFS volume: a wrong
// passcode gives the message, a right one answered after the dialog was closed and
// opened again changes nothing, and a right one unlocks the volume, which a scan then
// reads.
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CDecryptWidget.h"
#include "CPasscodeCheck.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Collects the names of the files a scan finds.
class FoundNames final : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override
    {
        if (type == NOTIFY_FILE_FOUND && object != nullptr)
            names.insert(static_cast<IFileInfo*>(object)->GetFileNameA());
        return 0;
    }
    std::set<std::string> names;
};

TEST(DecryptEngine, UnlocksTheEncryptedFixture)
{
    const std::string gz = std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz";
    if (!testsupport::HaveTool("gunzip") || testsupport::ReadFile(gz).empty())
        GTEST_SKIP() << "no apfs-encrypted.img.gz or no gunzip";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const std::string image = dir.file("encrypted.img");
    testsupport::WriteFile(image, testsupport::Run({"gunzip", "-c", gz}));

    CController controller;
    controller.SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller.Init()) << "engine not loaded";
    IDisk* disk = controller.m_pDiskManager->GetDiskImage(image.c_str(), nullptr);
    ASSERT_NE(disk, nullptr);
    IPartition* partition = disk->GetPartition(0);
    ASSERT_NE(partition, nullptr);
    // What makes the main window ask for the passcode.
    EXPECT_EQ(partition->GetPartitionInfo()->bEncrypted, 1);
    EXPECT_STREQ(partition->GetPartitionInfo()->szFileSystem, "APFS");

    {
        CDecryptWidget dialog;
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_passcode"));
        auto* decrypt = dialog.findChild<QPushButton*>(QStringLiteral("btn_Decrypt"));
        auto* close = dialog.findChild<QPushButton*>(QStringLiteral("btnClose"));
        auto* tips = dialog.findChild<QLabel*>(QStringLiteral("label_tips"));
        auto* hint = dialog.findChild<QLabel*>(QStringLiteral("label_promptvalue"));
        const auto open = [&] {
            dialog.SetPartition(partition);
            dialog.RefreshView();
            dialog.Setpromt();
            dialog.show();
        };
        const auto checksDone = [&] { return dialog.findChildren<CPasscodeCheck*>().isEmpty(); };

        open();
        EXPECT_TRUE(hint->text().isEmpty()) << "the volume has no hint";
        field->setText(QStringLiteral("hunter2"));
        decrypt->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tips->text() == "Passcode is incorrect.Please try again."; }, 60000));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.GetDecryptState());

        // The right passcode, but the dialog is closed while the engine checks it and
        // opened again: that answer belongs to the closed run.
        field->setText(QStringLiteral("hunter2hunter2"));
        decrypt->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.findChildren<CPasscodeCheck*>().isEmpty(); }, 5000));
        close->click();
        open();
        ASSERT_TRUE(QTest::qWaitFor(checksDone, 60000));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.GetDecryptState());
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(tips->text(), "Your drive is encrypted. Please enter the right passcode to decrypt.");

        field->setText(QStringLiteral("hunter2hunter2"));
        decrypt->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 60000));
        EXPECT_TRUE(dialog.GetDecryptState());
    }

    // The engine kept the passcode: the scan reads the volume's files.
    IScanParam* param = nullptr;
    partition->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_FULL);
    FoundNames found;
    EXPECT_EQ(partition->GetScanData(&found), 0);
    EXPECT_TRUE(found.names.count("secret.txt")) << found.names.size() << " names";
    EXPECT_TRUE(found.names.count("nested.txt"));

    disk->Release();
    delete disk;
    // No passcode in the log.
    const std::string log = testsupport::ReadFile(dir.file("Log/Tarnwell.log"));
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("hunter2"), std::string::npos);
}

}
