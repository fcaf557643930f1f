// The save-progress dialog and its cancelling box, driven as their owners drive them:
// progress from a worker, the cancel conversation inside the modal loops, the owner
// ending the work while a box is up, re-use, language switches.
#include "RecoverTestTools.h"
#include "WidgetTestSupport.h"

#include "CRecoverCancel.h"
#include "CRecoverFiles.h"
#include "KpMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using recovertools::When;

// findChild searches all descendants by object name and gives null when none matches, so the names
// passed here must stay the same as those the dialogs give their children.
QLabel* Label(QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(QString::fromLatin1(name));
}
QPushButton* Button(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Accepts null because a box may not exist yet when a condition first asks for it: the dialog has
// no cancelling box until a stop was confirmed.
bool Showing(QWidget* w)
{
    return w && w->isVisible();
}

// The signals of one dialog in the order they came.
struct Recorder {
    QStringList seen;
    // The lambdas are connected without a context object, so they run directly at the emit and the
    // list keeps the true order. They write through this, so the recorder must stay in place as
    // long as the dialog can still emit.
    explicit Recorder(CRecoverFiles& d)
    {
        QObject::connect(&d, &CRecoverFiles::SignalRecoverPause, [this]() { seen << "pause"; });
        QObject::connect(&d, &CRecoverFiles::SignalRecoverStop, [this]() { seen << "stop"; });
        QObject::connect(&d, &CRecoverFiles::SignalPauseCancel, [this]() { seen << "resume"; });
    }
};

// Rebuilds the text expected in the file name label: prefix and name together, cut to 240 pixels
// as measured in 14-pixel Avenir. If the label's font or width changes, these numbers have to
// change with it.
QString Elided(const QString& text)
{
    QFont face(QStringLiteral("Avenir"));
    face.setPixelSize(14);
    return QFontMetrics(face).elidedText(text, Qt::ElideRight, 240);
}

TEST(RecoverDialogs, ProgressShowsTheNameThePercentAndTheNinetyEightRule)
{
    QWidget owner;
    CRecoverFiles dialog(&owner);
    EXPECT_EQ(dialog.size(), QSize(460, 280));
    EXPECT_EQ(Label(dialog, "label_schedule")->text(), QStringLiteral("0%"));
    EXPECT_TRUE(Label(dialog, "label_filename")->text().isEmpty());

    struct Step {
        int percent;
        int shown;      // bar and label afterwards
        bool cancel;    // Cancel enabled
    };
    // The order of the rows matters, as each starts from the state the previous one left. 98 alone
    // disables Cancel, and 99 enables it again. After the second 98, the values 101 and -3 lie
    // outside 0 to 100: bar and label stay at 98, but Cancel is enabled again.
    const Step steps[] = {{5, 5, true},    {97, 97, true},  {98, 98, false}, {99, 99, true},
                          {98, 98, false}, {101, 98, true}, {-3, 98, true},  {100, 100, true}};
    for (const Step& s : steps) {
        dialog.SlotRecoverInfo(QStringLiteral("a.jpg"), s.percent);
        EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), s.shown) << s.percent;
        EXPECT_EQ(Label(dialog, "label_schedule")->text(), QString::number(s.shown) + "%") << s.percent;
        EXPECT_EQ(Button(dialog, "pushButton_Cancel")->isEnabled(), s.cancel) << s.percent;
    }

    // Long names are cut at the right to 240 pixels; names are text, never markup.
    const QString name = QStringLiteral("<b>") + QString(80, QLatin1Char('w')) + QStringLiteral(".jpg");
    dialog.SlotRecoverInfo(name, 10);
    const QString shown = Label(dialog, "label_filename")->text();
    EXPECT_EQ(shown, Elided(QStringLiteral("Recovering file: ") + name));
    // The comparison above would also hold if neither side had been cut; the ellipsis at the end
    // proves that the name really was shortened.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(Label(dialog, "label_filename")->textFormat(), Qt::PlainText);
    dialog.SlotRecoverInfo(QStringLiteral("short.jpg"), 11);
    EXPECT_EQ(Label(dialog, "label_filename")->text(), QStringLiteral("Recovering file: short.jpg"));

    // A reused dialog starts over.
    dialog.InitImage();
    // The last progress was short.jpg at 11 percent, so an empty name and 0 can only come from the
    // reset.
    EXPECT_TRUE(Label(dialog, "label_filename")->text().isEmpty());
    EXPECT_EQ(Label(dialog, "label_schedule")->text(), QStringLiteral("0%"));
    EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), 0);
    EXPECT_TRUE(Button(dialog, "pushButton_Cancel")->isEnabled());
}

// The label is cut to 240 pixels with its prefix: in no language may the prefix leave so
// little room that a name cannot be recognised by its start.
TEST(RecoverDialogs, EveryLanguageLeavesTheFileNameRoomInTheProgressLabel)
{
    const QString name = QStringLiteral("IMG_20261214_101112 Holiday at the lake.jpg");
    for (const char* language : {"English", "Chinese", "ChineseTW", "Dutch", "French", "German", "Italian",
                                 "Japanese", "Portuguese", "Spanish"}) {
        // Installed before the dialog is built, so that the dialog and the prefix read below use
        // the same language.
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        QWidget owner;
        CRecoverFiles dialog(&owner);
        dialog.SlotRecoverInfo(name, 42);
        const QString prefix = QObject::tr("Recovering file: ");
        QCoreApplication::removeTranslator(&catalogue);
        // The label still holds the translated text although the catalogue is gone: widgets learn
        // of a language change through a posted event, and none is delivered before this read.
        const QString shown = Label(dialog, "label_filename")->text();
        // The first eight characters are "IMG_2026". A longer prefix takes its pixels from the
        // name, so a translation that is too wide fails here.
        EXPECT_TRUE(shown.startsWith(prefix + name.left(8))) << language << ": " << shown.toStdString();
    }
}

TEST(RecoverDialogs, NoOrClosingTheQuestionResumesAndEarlierAnswersNeverCount)
{
    QWidget owner;
    CRecoverFiles dialog(&owner);
    Recorder record(dialog);
    dialog.show();

    // No.
    When([&] { return Showing(dialog.QueryBox()); },
         [&] { QTest::mouseClick(Button(*dialog.QueryBox(), "pushButton_cancel"), Qt::LeftButton); });
    // This click returns only when the question has been answered, so the action that answers it
    // has to be registered first. Both signals are recorded by the time the next line runs.
    QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton);
    EXPECT_EQ(record.seen, (QStringList{"pause", "resume"}));
    ASSERT_NE(dialog.QueryBox(), nullptr);
    // With an owner widget the question box is the owner's child, not the dialog's. Without one it
    // has to go with the dialog, as a later test checks.
    EXPECT_EQ(dialog.QueryBox()->parentWidget(), &owner);
    EXPECT_EQ(Button(*dialog.QueryBox(), "pushButton_yes")->text(), QStringLiteral("Yes"));
    // The button named pushButton_cancel is the No answer of the question; clicking it lets the
    // save go on.
    EXPECT_EQ(Button(*dialog.QueryBox(), "pushButton_cancel")->text(), QStringLiteral("No"));
    EXPECT_TRUE(dialog.isVisible());

    // Yes, then the owner ends the work.
    record.seen.clear();
    // Both actions are registered before the click, because that click stays inside the handler
    // through the question and the cancelling box that follows it. The second condition cannot
    // hold until Yes has been given.
    When([&] { return Showing(dialog.QueryBox()); },
         [&] { QTest::mouseClick(Button(*dialog.QueryBox(), "pushButton_yes"), Qt::LeftButton); });
    When([&] { return Showing(dialog.CancelDialog()); }, [&] { dialog.SetCancelDlgHide(); });
    QTest::mouseClick(Button(dialog, "btnClose"), Qt::LeftButton);
    EXPECT_EQ(record.seen, (QStringList{"pause", "stop"}));
    // The answer stays stored after the box has closed. The next part depends on this: a handler
    // that read the old value would send stop instead of resume.
    EXPECT_EQ(dialog.QueryBox()->GetClickedBtn(), KpMessageBox::Yes);

    // The box still holds Yes from that showing; the owner hiding it now is no answer.
    dialog.InitImage();
    // Yes had hidden the dialog, so it must be shown again before its button is used.
    dialog.show();
    record.seen.clear();
    When([&] { return Showing(dialog.QueryBox()); }, [&] { dialog.SetQueryDlgHide(); });
    QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton);
    EXPECT_EQ(record.seen, (QStringList{"pause", "resume"}));
    EXPECT_TRUE(dialog.isVisible());

    // Its own close button is no answer either.
    record.seen.clear();
    When([&] { return Showing(dialog.QueryBox()); },
         [&] { QTest::mouseClick(Button(*dialog.QueryBox(), "btnClose"), Qt::LeftButton); });
    QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton);
    EXPECT_EQ(record.seen, (QStringList{"pause", "resume"}));
}

TEST(RecoverDialogs, YesHidesTheDialogAndWaitsInTheCancellingBoxUntilTheOwnerEndsIt)
{
    QWidget owner;
    CRecoverFiles dialog(&owner);
    Recorder record(dialog);
    // These values are taken while the cancelling box is up and checked after exec has returned,
    // when the box is hidden and its movie no longer runs.
    bool progressHidden = false, boxShown = false, movieRan = false;
    QString boxText;
    int hides = 0;
    When([&] { return Showing(dialog.QueryBox()); },
         [&] { QTest::mouseClick(Button(*dialog.QueryBox(), "pushButton_yes"), Qt::LeftButton); });
    When([&] { return Showing(dialog.CancelDialog()); },
         [&] {
             progressHidden = !dialog.isVisible();
             boxShown = true;
             boxText = Label(*dialog.CancelDialog(), "label_cancel")->text();
             movieRan = dialog.CancelDialog()->Movie()->state() == QMovie::Running;
             // Keys do not end it; it stays until the owner says the work has ended.
             QTest::keyClick(dialog.CancelDialog(), Qt::Key_Escape);
             // The wait of 30 ms lets the Escape key take effect first, so a box that it closed
             // would be seen as hidden here.
             QTimer::singleShot(30, [&] {
                 // Adds 1 when the box is still up, despite the name. The final value is 0 if
                 // Escape closed it, and 1 if it stayed.
                 hides += dialog.CancelDialog()->isVisible() ? 1 : 0;
                 // The owner makes the same three calls however the work ends, so the question is
                 // told to hide even though Yes has already closed it.
                 dialog.SetQueryDlgHide();
                 dialog.SetCancelDlgHide();
                 dialog.hide();
             });
         });
    // Registered last but due first: the conditions set the order, not the registration. The click
    // must come from inside exec, which blocks until the dialog is hidden.
    When([&] { return dialog.isVisible(); },
         [&] { QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton); });
    dialog.exec();
    EXPECT_EQ(record.seen, (QStringList{"pause", "stop"}));
    EXPECT_TRUE(progressHidden);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(boxText, QStringLiteral("Canceling, please wait..."));
    EXPECT_TRUE(movieRan);
    EXPECT_EQ(hides, 1) << "Escape closed the cancelling box";
    EXPECT_FALSE(dialog.CancelDialog()->isVisible());
    EXPECT_NE(dialog.CancelDialog()->Movie()->state(), QMovie::Running);
    EXPECT_EQ(dialog.CancelDialog()->parentWidget(), &owner);
}

TEST(RecoverDialogs, WorkEndingWhileTheQuestionIsUpEndsNormally)
{
    QWidget owner;
    CRecoverFiles dialog(&owner);
    Recorder record(dialog);
    // Nobody answers the question in this case; the owner takes it down together with the dialog.
    When([&] { return Showing(dialog.QueryBox()); },
         [&] {
             // The owner's end-of-work slot.
             dialog.SetQueryDlgHide();
             dialog.SetCancelDlgHide();
             dialog.hide();
         });
    When([&] { return dialog.isVisible(); },
         [&] { QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton); });
    dialog.exec();
    // A question that is hidden without an answer counts as No, so resume is sent even though the
    // work has already ended.
    EXPECT_EQ(record.seen, (QStringList{"pause", "resume"}));
    EXPECT_EQ(dialog.CancelDialog(), nullptr) << "nothing was stopped, no cancelling box";
}

TEST(RecoverDialogs, WorkEndingJustAfterYesNeverLeavesTheCancellingBoxUp)
{
    // The end arrives while the question box is closing: the owner's slot runs before
    // the cancelling box could be shown, which must then not be shown at all.
    CRecoverFiles dialog(nullptr);
    Recorder record(dialog);
    When([&] { return Showing(dialog.QueryBox()); },
         [&] {
             // Yes only ends the question's own loop. The handler that opened it goes on after
             // this action has returned, so both hide calls below come before it reaches the
             // cancelling box.
             QTest::mouseClick(Button(*dialog.QueryBox(), "pushButton_yes"), Qt::LeftButton);
             dialog.SetQueryDlgHide();
             dialog.SetCancelDlgHide();
         });
    dialog.show();
    QTest::mouseClick(Button(dialog, "pushButton_Cancel"), Qt::LeftButton);
    // The answer was still Yes, so stop is sent although there is nothing left to wait for.
    EXPECT_EQ(record.seen, (QStringList{"pause", "stop"}));
    // The action never hides the dialog itself; the Yes answer did that.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(RecoverDialogs, OwnerMayReleaseTheDialogFromItsEndSlotDuringTheCancel)
{
    // A dialog made per save, without an owner widget, released by its owner with
    // deleteLater from the end-of-work slot that runs inside the cancelling wait. The
    // handler must touch nothing of it afterwards, and its two child boxes go with it.
    QPointer<CRecoverFiles> dialog = new CRecoverFiles(nullptr);
    // QPointer turns null when its object is destroyed, which is how the end of the test sees that
    // both boxes are gone.
    QPointer<KpMessageBox> box;
    QPointer<CRecoverCancel> cancelling;
    // The pointer is tested before use in each condition, since the dialog may be deleted while
    // the test is still running.
    When([&] { return dialog && Showing(dialog->QueryBox()); },
         [&] {
             box = dialog->QueryBox();
             QTest::mouseClick(Button(*dialog->QueryBox(), "pushButton_yes"), Qt::LeftButton);
         });
    When([&] { return dialog && Showing(dialog->CancelDialog()); },
         [&] {
             cancelling = dialog->CancelDialog();
             dialog->SetCancelDlgHide();
             dialog->hide();
             dialog->deleteLater();
         });
    When([&] { return dialog && dialog->isVisible(); },
         [&] { QTest::mouseClick(Button(*dialog, "pushButton_Cancel"), Qt::LeftButton); });
    dialog->exec();
    // No event loop of the test itself runs after exec, so a deletion that is still pending is
    // carried out here, before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(cancelling.isNull());
}

TEST(RecoverDialogs, LanguageSwitchRetranslatesWithTheStoredNameAndValue)
{
    testsupport::TempDir dir;
    const QString qmObject = QString::fromStdString(dir.file("object.qm"));
    const QString qmOwn = QString::fromStdString(dir.file("own.qm"));
    ASSERT_TRUE(widgettest::CompileCatalogue(qmObject, {{"Recovering file: ", "Datei wird gerettet: "},
                                                         {"Cancel", "Abbrechen"},
                                                         {"Canceling, please wait...", "Wird abgebrochen..."}}));
    // The percent format is looked up in the context CRecoverFiles, apart from the other texts.
    // Turning "%1%" into "%1 %" makes 42 read "42 %", which shows that the number is formatted
    // through the translation.
    ASSERT_TRUE(widgettest::CompileCatalogue(qmOwn, QStringLiteral("CRecoverFiles"), {{"%1%", "%1 %"}}));

    QWidget owner;
    CRecoverFiles dialog(&owner);
    CRecoverCancel cancelling(&owner);
    // Before any progress: the bare prefix and 0.
    QTranslator first, second;
    ASSERT_TRUE(first.load(qmObject));
    ASSERT_TRUE(second.load(qmOwn));
    QCoreApplication::installTranslator(&first);
    QCoreApplication::installTranslator(&second);
    // Installing a translator only posts the change to the widgets. Without this call the labels
    // would keep their old texts, as no event loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // A new dialog leaves this label empty, as the first test checks; the language change fills in
    // the prefix with no name behind it.
    EXPECT_EQ(Label(dialog, "label_filename")->text(), QStringLiteral("Datei wird gerettet: "));
    EXPECT_EQ(Label(dialog, "label_schedule")->text(), QStringLiteral("0 %"));

    dialog.SlotRecoverInfo(QStringLiteral("IMG_0001.JPG"), 42);
    QCoreApplication::removeTranslator(&first);
    QCoreApplication::removeTranslator(&second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The text is put together again from the stored name and the value 42. A dialog that kept
    // only the finished label text could not change its prefix.
    EXPECT_EQ(Label(dialog, "label_filename")->text(), QStringLiteral("Recovering file: IMG_0001.JPG"));
    EXPECT_EQ(Label(dialog, "label_schedule")->text(), QStringLiteral("42%"));
    EXPECT_EQ(Button(dialog, "pushButton_Cancel")->text(), QStringLiteral("Cancel"));

    QCoreApplication::installTranslator(&first);
    QCoreApplication::installTranslator(&second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(Label(dialog, "label_filename")->text(), QStringLiteral("Datei wird gerettet: IMG_0001.JPG"));
    EXPECT_EQ(Label(dialog, "label_schedule")->text(), QStringLiteral("42 %"));
    EXPECT_EQ(Button(dialog, "pushButton_Cancel")->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(Label(cancelling, "label_cancel")->text(), QStringLiteral("Wird abgebrochen..."));
    // Both translators are taken out and the change is delivered at once, so that later tests
    // start with the untranslated texts.
    QCoreApplication::removeTranslator(&first);
    QCoreApplication::removeTranslator(&second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace
