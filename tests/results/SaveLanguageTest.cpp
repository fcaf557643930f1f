// The saves of the result screen and its search page after switches of the interface
// language: the folder check the screen keeps from its first save shows the folder dialog's caption, its own
// boxes and Qt's texts of the dialog (its buttons and labels) in the language of the
// moment. With FENNICK_TEST_SHOTS naming a folder, the dialog of each language is written
// there as a PNG, to be looked at.
#include "CScanResultView.h"
#include "KpMessageBox.h"
#include "SaveFolderCheck.h"

#include "CController.h"
#include "CLanguageSetting.h"
#include "FlowTestSupport.h"
#include "LanguageFixture.h"
#include "MainWindowGlobals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace {

// What the save's folder dialogs and boxes showed; the first dialog is answered with
// `folder`, every box with its OK, and the dialog that comes back after a refusal is
// cancelled.
class SaveWatcher : public QObject {
public:
    explicit SaveWatcher(QString folder, QString shotName) : m_folder(std::move(folder)), m_shotName(std::move(shotName))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(10);
    }
    int dialogs = 0;
    QString caption, choose, cancel, lookIn;
    QStringList boxes;

private:
    void Poll()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || top == m_answering)
            return;
        m_answering = top;
        if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
            if (++dialogs > 1) {
                dialog->reject();
                return;
            }
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            auto* look = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
            caption = dialog->windowTitle();
            choose = buttons != nullptr ? buttons->button(QDialogButtonBox::Open)->text() : QString();
            cancel = buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel)->text() : QString();
            lookIn = look != nullptr ? look->text() : QString();
            dialog->setDirectory(m_folder);
            if (!qEnvironmentVariableIsEmpty("FENNICK_TEST_SHOTS")) {
                dialog->resize(760, 480);
                dialog->grab().save(qEnvironmentVariable("FENNICK_TEST_SHOTS") + "/" + m_shotName);
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_folder);
            // Pressed from an event of its own, so that the box it brings runs its loop there.
            QTimer::singleShot(0, this, [button = QPointer<QPushButton>(buttons->button(QDialogButtonBox::Open))] {
                if (button)
                    button->click();
            });
            return;
        }
        if (auto* box = qobject_cast<KpMessageBox*>(top)) {
            QTextDocument text;
            text.setHtml(box->findChild<QLabel*>(QStringLiteral("label"))->text());
            boxes << text.toPlainText().trimmed();
            QTimer::singleShot(0, this, [button = QPointer<QPushButton>(box->findChild<QPushButton*>("pushButton_ok"))] {
                if (button)
                    button->click();
            });
        }
    }

    QString m_folder;
    QString m_shotName;
    QTimer m_timer;
    QPointer<QWidget> m_answering;
};

TEST(SaveLanguage, TheKeptFolderCheckSpeaksEachNewLanguage)
{
    const QString qt = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char* code : {"en", "de", "ja"})
        if (!QFileInfo::exists(qt + "/qtbase_" + code + ".qm"))
            GTEST_SKIP() << "Qt's catalogues are not installed (qttranslations5-l10n)";
    LanguageFixture language;
    language.CopyStagedCatalogues();
    CController controller;
    controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
    ASSERT_TRUE(controller.Init());
    CController* const savedController = gController;
    gController = &controller;
    // Every folder is refused as NTFS: the box comes, then the dialog again.
    SaveFolderCheck::Seams seams;
    seams.freeSpace = [](const QString&) { return quint64(1) << 30; };
    seams.fileSystemType = [](const QString&) { return QStringLiteral("ntfs"); };
    seams.deviceOf = [](const QString&) { return QStringLiteral("disk7s1"); };
    SaveFolderCheck::SetSeamsForTests(seams);
    struct Reset {
        CController* controller;
        ~Reset()
        {
            SaveFolderCheck::SetSeamsForTests({});
            gController = controller;
        }
    } reset{savedController};
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());

    // Recover is pressed on the result screen, then on the search page, then on the screen.
    const struct {
        const char* language;
        bool fromSearch;
        QString caption, box, choose, cancel, lookIn;
    } cases[] = {
        {"English", false, "Select a partition to save the recovered files. An external device is recommended.",
         "The data could not be recovered to the NTFS disk. Please select another partition.", "&Choose", "Cancel",
         "Look in:"},
        {"German", true,
         QStringLiteral("Wählen Sie eine Partition zum Speichern der wiederhergestellten Dateien. Ein externes Gerät "
                        "wird empfohlen."),
         QStringLiteral("Die Daten können nicht auf dem NTFS-Laufwerk wiederhergestellt werden. Bitte wählen Sie eine "
                        "andere Partition."),
         QStringLiteral("&Auswählen"), "Abbrechen", "Suchen in:"},
        {"Japanese", false,
         QStringLiteral("復元したファイルを保存するパーティションを選択してください。外部デバイスをお勧めします。"),
         QStringLiteral("NTFSのディスクにはデータを復元できません。別のパーティションを選択してください。"),
         QStringLiteral("選択(&C)"), QStringLiteral("キャンセル"), QStringLiteral("アドレス:")},
    };
    CLanguageSetting setting;
    auto screen = std::make_unique<CScanResultView>(nullptr, nullptr);
    screen->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        setting.SetLanguage(QLatin1String(c.language));
        flowtest::Settle();
        SaveWatcher watcher(target.path(), QStringLiteral("save-folder-%1.png").arg(c.language));
        if (c.fromSearch) {
            QList<STFileInfo*> none;
            screen->SlotSearchViewRecover(0, &none);
        } else {
            screen->SlotRecover();
        }
        EXPECT_EQ(watcher.dialogs, 2);
        EXPECT_EQ(watcher.caption.toStdString(), c.caption.toStdString());
        EXPECT_EQ(watcher.boxes.join('|').toStdString(), c.box.toStdString());
        EXPECT_EQ(watcher.choose.toStdString(), c.choose.toStdString());
        EXPECT_EQ(watcher.cancel.toStdString(), c.cancel.toStdString());
        EXPECT_EQ(watcher.lookIn.toStdString(), c.lookIn.toStdString());
    }
    screen.reset();
}

}  // namespace
