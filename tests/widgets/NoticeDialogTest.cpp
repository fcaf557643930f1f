// The notice dialog: its re-translation from the stored values, the folder link and its
// escaping, and a kept dialog that hides instead of closing.
#include "WidgetTestSupport.h"

#include "CComDialog.h"
#include "CLabelTranslate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how CComDialog composes its title and body from the values kept in its GetTransLabel
// store, and how it handles its folder link and repeated closing. For re-translation the order
// matters: the catalogue is installed, the dialog is built, Fill puts values in the store, and
// ChangeLanguage delivers the event that makes the dialog rewrite its labels. The remaining tests
// go through SetLinkText, emitted link signals or exec, and read the result back from child
// widgets found by object name.
const char* const kDisconnected1 =
    "The disk is unconnected, please make sure the device is connected! Or select another external device.";
// The markup is part of the lookup key. Translation matches the whole source text, so changing a
// single character here would leave the text untranslated.
const char* const kDisconnected3 =
    "The disk is unconnected, please make sure it's connected!<span style = 'color:#ff7e17;'>Note:</span>The "
    "program will be back to the Home interface.";

// A catalogue that marks every text the dialog composes, installed for one test.
class NoticeCatalogue : public widgettest::Catalogue {
public:
    // Keys such as "Fennick " and " at " keep their outer spaces, because the dialog joins these
    // pieces directly to the folder, date and time.
    NoticeCatalogue()
        : widgettest::Catalogue("QObject", {{"OK", "Gut"},
                                        {"Files saving location: ", "Speicherort: "},
                                        {"Error!", "Fehler!"},
                                        {kDisconnected1, "Getrennt eins"},
                                        {"The disk is unconnected, please check and make sure it's connected!", "Getrennt zwei"},
                                        {kDisconnected3, "Getrennt drei"},
                                        {"Scan complete!", "Fertig!"},
                                        {"Cannot find your lost files? Please enable Deep Scan and try again.", "Tiefe Suche?"},
                                        {"No files found!", "Nichts gefunden!"},
                                        {"Congratulations! Files recovery completed!", "Gerettet!"},
                                        {"Fennick ", "Fennick-DE "},
                                        {" at ", " um "}})
    {
    }
};

// What a test wants in the dialog's store, keyed by plain integers that Fill casts to the dialog's
// enum types. Single values and lists have separate id ranges, so id 1 in one is unrelated to id 1
// in the other.
struct Store {
    QMap<int, int> values;
    QMap<int, QStringList> lists;
};

// Copies the store into the dialog without touching its labels; the texts change once
// ChangeLanguage is called. An empty store inserts nothing.
void Fill(CComDialog& dialog, const Store& store)
{
    for (auto it = store.values.cbegin(); it != store.values.cend(); ++it)
        dialog.GetTransLabel()->InSertMapIdAndVar(static_cast<emLabelVarID>(it.key()), it.value());
    for (auto it = store.lists.cbegin(); it != store.lists.cend(); ++it) {
        QList<QVariant> parts;
        for (const QString& part : it.value())
            parts << part;
        dialog.GetTransLabel()->InSertMapIdAndVarList(static_cast<emLabelVarListID>(it.key()), parts);
    }
}

// sendEvent delivers the event before it returns, so the labels can be read straight afterwards.
// It does not take ownership, which is why the event may live on the stack.
void ChangeLanguage(QWidget& widget)
{
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(NoticeDialog, LanguageChangeRebuildsTheTextsTheStoreSelects)
{
    NoticeCatalogue catalogue;
    // Without the catalogue each expected German text below would be missing, so the test stops
    // here with the real cause.
    ASSERT_TRUE(catalogue.ok()) << "lrelease could not build the test catalogue";
    struct Case {
        const char* name;
        Store store;
        QString title;  // empty: the constructor's title stays
        QString body;   // a text the body must contain
    };
    const QString framed = QStringLiteral("<p style=\"line-height:20px;\">%1</p>");
    // An id alone selects nothing; its value must fit too: id 1 with value 1 gives the first
    // disconnection, id 1 with value 2 falls back to the folder block. The recovery text joins its
    // parts in order: "/home/ann/Saved/" + "Fennick-DE " + "2026-12-14" + " um " + "10.11.12".
    // With "/only/" alone, date and time are empty, which leaves two spaces before "um".
    const Case cases[] = {
        {"first disconnection wins over an end-of-scan value", {{{1, 1}, {4, 9}}, {}}, "Fehler!",
         framed.arg("Getrennt eins")},
        {"second disconnection", {{{2, 2}}, {}}, "Fehler!", framed.arg("Getrennt zwei")},
        {"third disconnection", {{{3, 3}}, {}}, "Fehler!", framed.arg("Getrennt drei")},
        {"a value that selects nothing", {{{1, 2}}, {}}, "", "Speicherort: "},
        {"deep scan offer", {{{4, 7}}, {}}, "Fertig!", framed.arg("Tiefe Suche?")},
        {"nothing found", {{{4, 9}}, {}}, "Fertig!", framed.arg("Nichts gefunden!")},
        {"recovery finished", {{}, {{1, {"/home/ann/Saved/", "2026-12-14", "10.11.12"}}}}, "Gerettet!",
         framed.arg("/home/ann/Saved/Fennick-DE 2026-12-14 um 10.11.12")},
        {"saved folder with markup in its name",
         {{}, {{1, {"/home/ann/<b>x</b>/", "2026-12-14", "10.11.12"}}}}, "Gerettet!",
         "/home/ann/&lt;b&gt;x&lt;/b&gt;/Fennick-DE 2026-12-14 um 10.11.12"},
        {"a short list reads its missing parts as empty", {{}, {{0, {"/only/"}}}}, "Gerettet!",
         framed.arg("/only/Fennick-DE  um ")},
        {"empty store", {}, "", "Speicherort: "},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, since stored values would otherwise add up and an earlier
        // one could win the selection.
        CComDialog dialog(QString(), QStringLiteral("Original"), QStringLiteral("Body"));
        Fill(dialog, c.store);
        ChangeLanguage(dialog);
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("label_title"));
        auto* body = dialog.findChild<QLabel*>(QStringLiteral("label_text"));
        EXPECT_EQ(title->text(), c.title.isEmpty() ? QStringLiteral("Original") : c.title) << c.name;
        EXPECT_TRUE(body->text().contains(c.body)) << c.name << ": " << body->text().toStdString();
        // Checked for every case: the button is translated even when the store selects no new
        // title.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->text(), QStringLiteral("Gut"));
    }
    // With an empty store the link of the folder block is there, and empty.
    CComDialog dialog(QString(), QStringLiteral("Original"), QStringLiteral("Body"));
    ChangeLanguage(dialog);
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("label_text"))
                    ->text()
                    .contains(QStringLiteral("color:#0070c9;\"></span></a>")));
}

TEST(NoticeDialog, FolderLinkOpensTheEscapedFolderAndNothingElse)
{
    widgettest::UrlRecorder recorder({"file", "http", "https"});
    CComDialog dialog(QString(), QStringLiteral("Done"), QStringLiteral("Saved"));
    auto* body = dialog.findChild<QLabel*>(QStringLiteral("label_text"));
    const QString before = body->text();
    dialog.SetLinkText(QString());
    EXPECT_EQ(body->text(), before) << "an empty folder changes nothing";
    // The dialog answers to this exact link name, spelled as it stands here. Correcting the
    // spelling on one side would break the link.
    emit body->linkActivated(QStringLiteral("OpenFloder"));
    EXPECT_TRUE(recorder.urls.isEmpty()) << "no folder stored yet";

    const QString folder = QStringLiteral("/tmp/Saved <i>files</i> & \"more\"");
    dialog.SetLinkText(folder);
    const QString block = body->text();
    // The folder name must appear escaped inside the rich text; otherwise its <i> would be read as
    // formatting.
    EXPECT_TRUE(block.contains(QStringLiteral("Saved &lt;i&gt;files&lt;/i&gt; &amp; &quot;more&quot;"))) << block.toStdString();
    EXPECT_FALSE(block.contains(QStringLiteral("<i>")));
    EXPECT_EQ(block.count(QStringLiteral("<a ")), 1);

    emit body->linkActivated(QStringLiteral("OpenFloder"));
    for (const char* other : {"openfloder", "file:///etc", "https://example.org/", "/tmp"})
        emit body->linkActivated(QString::fromLatin1(other));
    // One URL in total: the click before a folder was stored and the four foreign links add
    // nothing. "openfloder" shows that the link name is compared with regard to case.
    ASSERT_EQ(recorder.urls.size(), 1);
    // The opened URL comes from the raw folder, not from the escaped text in the label; an escaped
    // path would name a different folder.
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(folder));
}

TEST(NoticeDialog, LongFolderIsElidedToThreeHundredPixels)
{
    CComDialog dialog(QString(), QStringLiteral("Done"), QStringLiteral("Saved"));
    const QString folder = QStringLiteral("/home/ann/") + QString(80, QLatin1Char('w')) + QStringLiteral("/end");
    dialog.SetLinkText(folder);
    // Must match the font the dialog measures with. Another family or size would cut the text at a
    // different place and fail the comparison below.
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(14);
    const QString shown = QFontMetrics(font).elidedText(folder, Qt::ElideRight, 300);
    // Makes sure the path really is too wide for 300 pixels; if it fitted, the checks below would
    // say nothing about eliding.
    ASSERT_NE(shown, folder);
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("label_text"))->text().contains(shown + "</span>"));
    // Id 0 of the store holds the shortened text as displayed, not the full path.
    EXPECT_EQ(dialog.GetTransLabel()->GetVarValue(static_cast<emLabelVarID>(0)).toString(), shown);
}

TEST(NoticeDialog, HideOnCloseKeepsTheDialogForASecondExec)
{
    // The last argument makes the dialog hide on closing. The QPointer turns null if the dialog is
    // destroyed, so it shows whether the object survived.
    auto dialog = std::make_unique<CComDialog>(QString(), QStringLiteral("Done"), QStringLiteral("Saved"), true);
    QPointer<CComDialog> alive(dialog.get());
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("pushButton_OK"));
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("btnClose"));
    int ended = 0;
    // The second round runs on the same dialog and the same button pointers, which works only if
    // the first closing left them alive.
    for (QPushButton* button : {ok, close}) {
        QTimer::singleShot(0, dialog.get(), [&, button] {
            // Key press and click are sent from one callback, so both are handled before exec can
            // return.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        dialog->exec();
        ++ended;
        EXPECT_TRUE(alive);
        EXPECT_FALSE(dialog->isVisible());
        // Holds for the OK button and for the title-row close alike.
        EXPECT_TRUE(dialog->GetBtnClicked());
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("Done"));
}

}
