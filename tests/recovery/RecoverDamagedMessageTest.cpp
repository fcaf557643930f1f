// The closing message of a save that kept files with unreadable parts: it names how many,
// in every shipped language, and the message box it is shown in has room for it, as it
// has for the longest closing messages (a save stopped on a file, with damaged files and
// a failed hand-over).
#include "RecoverSupport.h"
#include "TestSupport.h"
#include "UnreadableBytes.h"

#include "KpMessageBox.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTranslator>

using namespace recovertest;
using testsupport::TempDir;

namespace {

// A save of two files, one of them with a page on unreadable sectors.
class DamagedSave {
public:
    DamagedSave()
    {
        UnreadableBytes::SetCounterForTests(&UnreadableBytesSoFar);
        m_bad.fault = Record::Unreadable;
        m_bad.faultAt = 4096;
        m_bad.badLength = 4096;
        m_root.bIsDir = true;
        m_root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&m_root, QStringLiteral("VOL"));
        AddFile(vol, &m_bad);
        AddFile(vol, &m_good);
        m_writer.reset(new CRecoverFileThread(0, &m_root, QString::fromStdString(m_tmp.file("out")),
                                              RECOVER_STATUS_RUN, nullptr));
        SaveRun run;
        run.Go(*m_writer);
    }
    ~DamagedSave() { UnreadableBytes::SetCounterForTests(nullptr); }
    CRecoverFileThread& writer() { return *m_writer; }

private:
    TempDir m_tmp;
    Record m_bad{"VOL", "bad.bin", testsupport::RandomBytes(3 * 4096, 1)};
    Record m_good{"VOL", "good.bin", testsupport::RandomBytes(100, 2)};
    TREEVIEWTYPE m_root;
    std::unique_ptr<CRecoverFileThread> m_writer;
};

const char* const kLanguages[] = {"English", "Chinese", "ChineseTW", "Dutch", "French", "German",
                                  "Italian", "Japanese", "Portuguese", "Spanish"};

TEST(RecoverDamagedMessage, EveryLanguageNamesTheDamagedFilesAndTheBoxHasRoomForThem)
{
    DamagedSave save;
    ASSERT_EQ(save.writer().GetDamagedCount(), 1);
    const char* english = "Saved with unreadable parts (filled with zeros): %n.";
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        const QString sentence = QObject::tr(english, nullptr, 1);
        if (QLatin1String(language) != QLatin1String("English")) {
            EXPECT_NE(sentence, QString::fromLatin1(english).replace("%n", "1")) << "not translated";
        }
        const QString plain = save.writer().GetResultMessage();
        EXPECT_TRUE(plain.endsWith(QLatin1Char('\n') + sentence)) << plain.toStdString();
        // Each count takes its own plural form (French counts 0 and 1 as singular).
        if (QLatin1String(language) == QLatin1String("French")) {
            EXPECT_TRUE(plain.startsWith(QString::fromUtf8(
                "Fichiers enregistrés : 2. Fichier qui n'a pas pu être enregistré : 0.\n")))
                << plain.toStdString();
        }

        // As an owner shows it: the box keeps its size, so the text must fit its label.
        KpMessageBox box(save.writer().GetResultMessage(true), KpMessageBox::Ok);
        box.show();
        QApplication::processEvents();
        QLabel* label = box.findChild<QLabel*>(QStringLiteral("label"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains(sentence.toHtmlEscaped()));
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the message is cut off";
        box.hide();
        QCoreApplication::removeTranslator(&catalogue);
    }
}

TEST(RecoverDamagedMessage, TheLongestClosingMessagesFitTheirBoxInEveryLanguage)
{
    using Facts = CRecoverFileThread::ResultFacts;
    const QString name = QStringLiteral("IMG_20261214_101112 Holiday at the lake & <friends>.mov");
    const QString folder = QStringLiteral("/media/ann/Backup/Fennick 2026-12-14 at 10.11.12");
    const Facts ends[] = {
        {RECOVER_OUTCOME_TARGET_FULL, 12840, 17, 3, name, ENOSPC, folder, SafeOutput::HandOverFailed},
        {RECOVER_OUTCOME_TARGET_GONE, 12840, 17, 3, name, ENODEV, folder, SafeOutput::HandOverFailed},
        {RECOVER_OUTCOME_WRITE_ERROR, 12840, 17, 3, name, EIO, folder, SafeOutput::HandOverFailed},
        {RECOVER_OUTCOME_STOPPED, 12840, 17, 3, QString(), 0, folder, SafeOutput::HandOverFailed},
        {RECOVER_OUTCOME_NO_FOLDER, 0, 0, 0, QString(), EACCES, folder, SafeOutput::NoLoginUser},
    };
    for (const char* language : kLanguages) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        for (const Facts& end : ends) {
            SCOPED_TRACE(std::string(language) + ", outcome " + std::to_string(end.outcome));
            // Guillemets hold on to what they quote: none is left alone at a line's end.
            const QString plain = CRecoverFileThread::ResultMessage(end);
            EXPECT_FALSE(plain.contains(QString::fromUtf8("\u00ab ")) || plain.contains(QString::fromUtf8(" \u00bb")))
                << plain.toStdString();
            KpMessageBox box(CRecoverFileThread::ResultMessage(end, true), KpMessageBox::Ok);
            box.show();
            QApplication::processEvents();
            QLabel* label = box.findChild<QLabel*>(QStringLiteral("label"));
            ASSERT_NE(label, nullptr);
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the message is cut off";
            const QRect inBox(label->mapTo(&box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(box.rect().contains(inBox)) << "the label reaches out of the box";
            EXPECT_EQ(box.width(), 490) << "the box grows downwards only";
            box.hide();
        }
        QCoreApplication::removeTranslator(&catalogue);
    }
}

}  // namespace
