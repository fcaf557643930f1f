/*
 * Builds three gallery pages that show the dialogs and messages of a save as still pictures in a
 * grid. BuildSavingPage picks the page by name; the page builder gets an empty page and its grid
 * from NewPage, creates the dialogs for that page, brings them into the wanted state and hands
 * them to Place, which paints each into a pixmap. No save runs: progress, counts and error codes
 * are passed in by hand, and the pictures do not react to clicks. The global gSkin has to be ready
 * first, because captions take their font and colour from it.
 */
#include "SavingPages.h"

#include "CComDialog.h"
#include "CRecoverCancel.h"
#include "CRecoverFileThread.h"
#include "CRecoverFiles.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"
#include "SaveFolderCheck.h"
#include "KpStyleSkin.h"
#include "SystemErrorText.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <cerrno>

namespace gallery {
namespace {

// A dialog painted as it looks over the window beneath it, with a caption above it.
void Place(QGridLayout* grid, int row, int column, const QString& caption, QDialog* dialog, QWidget* page)
{
    dialog->adjustSize();
    if (dialog->layout() != nullptr)
        dialog->layout()->activate();
    dialog->ensurePolished();
    // Shown once (off screen) so that the labels take the size they have on screen.
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    // With WA_DontShowOnScreen set, show() runs the show and layout events without a window
    // appearing. It has to come before dialog->size() is read below, or a size change made while
    // showing would miss the pixmap.
    dialog->show();
    QPixmap pixmap(dialog->size());
    // A new pixmap holds undefined pixels. Cleared to transparent, whatever the dialog leaves
    // unpainted, such as its edge, lets the page colour through.
    pixmap.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out DrawWindowBackground, which would fill the translucent
    // edge with the window's background.
    dialog->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    dialog->hide();
    auto* heading = new QLabel(caption, page);
    heading->setFont(gSkin->GetFontStyle(13));
    heading->setStyleSheet(gSkin->GetColorStyle(16));
    auto* picture = new QLabel(page);
    picture->setPixmap(pixmap);
    picture->setToolTip(caption);
    // One logical row takes two grid rows, caption above picture: row 2 uses grid rows 4 and 5.
    // Captions in a row stay level even when the pictures below them differ in height.
    grid->addWidget(heading, 2 * row, column);
    // The alignment keeps the label at the picture's size in the top left corner; without it the
    // label would fill the cell and centre a small picture vertically.
    grid->addWidget(picture, 2 * row + 1, column, Qt::AlignTop | Qt::AlignLeft);
}

// Hands back the page and, through `grid`, the layout installed on it. The page has no parent, so
// it belongs to whoever ends up with the builder's result.
QWidget* NewPage(QGridLayout** grid)
{
    auto* page = new QWidget;
    page->setObjectName("saving");
    // The selector names this one object, so the grey does not spread to the dialogs and labels
    // that are children of the page.
    page->setStyleSheet("QWidget#saving{background-color: rgb(200, 204, 208);}");
    *grid = new QGridLayout(page);
    (*grid)->setContentsMargins(24, 24, 24, 24);
    (*grid)->setHorizontalSpacing(24);
    (*grid)->setVerticalSpacing(6);
    return page;
}

// Looks the text up in the context of the class that owns it; QObject::tr would search another
// context and miss its translation. Without a translation the source text comes back.
QString TrScreen(const char* text) { return QCoreApplication::translate("CScanResultView", text); }

QString TrSingleSave(const char* text) { return QCoreApplication::translate("CMacPreviewObj", text); }

// Labels only the Ok button, so boxes with a Yes and Cancel pair are built and labelled by the
// page builders themselves.
KpMessageBox* Box(const QString& text, int buttons, QWidget* page)
{
    auto* box = new KpMessageBox(text, buttons, page);
    box->SetBtnText(KpMessageBox::Ok, QObject::tr("OK"));
    return box;
}

// The progress dialog while it writes a long name, the same at the stretch where Cancel
// is off, the question a Cancel click asks, the box shown while the save winds down and
// the notice of a finished save.
QWidget* ProgressPage()
{
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(&grid);
    auto* writing = new CRecoverFiles(page);
    writing->SlotRecoverInfo(QStringLiteral("IMG_20261214_101112 Holiday at the lake.jpg"), 42);
    Place(grid, 0, 0, "Saving, 42 %", writing, page);
    auto* closing = new CRecoverFiles(page);
    // The percentage alone brings the dialog to the stretch where Cancel is off; no other call
    // here switches the button.
    closing->SlotRecoverInfo(QStringLiteral("a.txt"), 98);
    Place(grid, 0, 1, "Saving, 98 % (Cancel off)", closing, page);
    auto* question = new KpMessageBox(QObject::tr("Are you sure you want to cancel the recovery process?"),
                                      KpMessageBox::Yes | KpMessageBox::Cancel, page);
    question->SetBtnText(KpMessageBox::Yes, QObject::tr("Yes"));
    // The question is whether to cancel the save, so the Cancel button of the box means keep
    // saving and has to read "No".
    question->SetBtnText(KpMessageBox::Cancel, QObject::tr("No"));
    Place(grid, 1, 0, "Cancel question", question, page);
    auto* cancelling = new CRecoverCancel(page);
    Place(grid, 1, 1, "Cancelling", cancelling, page);
    auto* done = new CComDialog(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips_completed"), 0),
                                QObject::tr("Congratulations! Files recovery completed!"), QString(), true, page);
    // Prefix and " at " are translated separately and carry their own spaces. In English the
    // pieces give /home/ann/Recovered/Fennick 2026-12-14 at 10.11.12.
    done->SetLinkText(QStringLiteral("/home/ann/Recovered/") + QObject::tr("Fennick ") + "2026-12-14" +
                      QObject::tr(" at ") + "10.11.12");
    Place(grid, 2, 0, "Save finished", done, page);
    // The result screen's box after a save that did not save everything: the writer's
    // report above the link to the folder it made.
    const QString folder = QStringLiteral("/home/ann/Recovered/") + QObject::tr("Fennick ") + "2026-12-14" +
                           QObject::tr(" at ") + "10.11.12_1";
    CRecoverFileThread::ResultFacts facts;
    facts.outcome = RECOVER_OUTCOME_COMPLETE;
    facts.saved = 12840;
    facts.failed = 17;
    facts.folder = folder;
    facts.handOver = SafeOutput::HandedOver;
    auto* partial = new CComDialog(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips"), 0),
                                   TrScreen("Files recovery ended."), QString(), true, page);
    // The facts and the link below use the same `folder`, so report and link cannot name different
    // places.
    partial->SetLinkLead(CRecoverFileThread::ResultMessage(facts, true));
    partial->SetLinkText(folder);
    Place(grid, 2, 1, "Save ended, some failed", partial, page);
    auto* stopping = new CSearchWaitView(page);
    stopping->SetText(TrScreen("Stopping the recovery, please wait..."), QString());
    Place(grid, 3, 0, "Waiting for a stopped save", stopping, page);
    return page;
}

// The answers to a chosen destination folder that is refused or needs confirming, and
// the failure notice of a single-file save.
QWidget* ChecksPage()
{
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(&grid);
    Place(grid, 0, 0, "No space",
          Box(QObject::tr("Not enough space, please change another partition!"), KpMessageBox::Ok, page), page);
    Place(grid, 0, 1, "NTFS destination",
          Box(QObject::tr("The data could not be recovered to the NTFS disk. Please select another partition."),
              KpMessageBox::Ok, page),
          page);
    Place(grid, 0, 2, "Destination not writable",
          Box(QObject::tr("No permissions to read and write the selected partition. Please modify permissions or "
                          "select another partition."),
              KpMessageBox::Ok, page),
          page);
    auto* source = new KpMessageBox(QObject::tr("Saving data on the source partition will reduce the recovery "
                                                "rate. Are you sure to save the data on it?"),
                                    KpMessageBox::Yes | KpMessageBox::Cancel, page);
    source->SetBtnText(KpMessageBox::Yes, QObject::tr("Save"));
    source->SetBtnText(KpMessageBox::Cancel, QObject::tr("Cancel"));
    Place(grid, 1, 0, "Destination on the source", source, page);
    auto* unknown = new KpMessageBox(QObject::tr("Fennick cannot tell whether this folder lies on the disk being "
                                                 "scanned. Saving there may overwrite the files you want to "
                                                 "recover. Are you sure to save the data there?"),
                                     KpMessageBox::Yes | KpMessageBox::Cancel, page);
    unknown->SetBtnText(KpMessageBox::Yes, QObject::tr("Save"));
    unknown->SetBtnText(KpMessageBox::Cancel, QObject::tr("Cancel"));
    Place(grid, 2, 0, "Destination maybe on the source", unknown, page);
    Place(grid, 2, 1, "No login user", Box(SaveFolderCheck::NoLoginUserText(), KpMessageBox::Ok, page), page);
    // Both values go into one arg() call, which fills %1 and %2 in a single pass; a file name that
    // itself contains "%2" would therefore stay as it is.
    const QString failure = TrSingleSave("%1 could not be written: %2")
                                .arg(QStringLiteral("IMG_20261214_101112 Holiday at the lake.mov"),
                                     SystemErrorText::Shown(EIO));
    // The finished sentence about the file becomes the argument of the outer message. Cells are
    // chosen by row and column, so this one lands in row 1 although row 2 is already filled.
    Place(grid, 1, 1, "Single file not saved",
          Box(KpMessageBox::ComposeText(TrSingleSave("The file could not be recovered: %1"), {failure}),
              KpMessageBox::Ok, page),
          page);
    Place(grid, 1, 2, "Not handed to the user",
          Box(KpMessageBox::ComposeText(QObject::tr("The recovered files could not be given to your user account. "
                                                    "You may need administrator rights to open \"%1\"."),
                                        {QStringLiteral("/media/ann/Backup/Fennick 2026-12-14 at 10.11.12")}),
              KpMessageBox::Ok, page),
          page);
    return page;
}

// The closing message of a save for each way it can end, with counts as large as a big
// save gives, shown in the box its owner shows it in.
QWidget* ResultsPage()
{
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(&grid);
    using Facts = CRecoverFileThread::ResultFacts;
    const QString name = QStringLiteral("IMG_20261214_101112 Holiday at the lake.mov");
    const QString folder = QStringLiteral("/media/ann/Backup/Fennick 2026-12-14 at 10.11.12");
    struct Shown {
        const char* caption;
        Facts facts;
    };
    // The facts are filled by position, so these rows depend on the field order of ResultFacts;
    // swapping two counts there would still compile and show wrong numbers. "Destination full"
    // reads: outcome, 1204 saved, 1 failed, 2 damaged, file name, ENOSPC, folder, hand-over state.
    // Where no single file ended the save, the name is empty.
    const Shown ends[] = {
        {"Complete", {RECOVER_OUTCOME_COMPLETE, 12840, 0, 0, QString(), 0, folder, SafeOutput::HandedOver}},
        {"Complete, some failed, some damaged",
         {RECOVER_OUTCOME_COMPLETE, 12840, 17, 3, QString(), 0, folder, SafeOutput::HandedOver}},
        {"Stopped, not handed over",
         {RECOVER_OUTCOME_STOPPED, 1204, 1, 2, QString(), 0, folder, SafeOutput::HandOverFailed}},
        {"Destination full", {RECOVER_OUTCOME_TARGET_FULL, 1204, 1, 2, name, ENOSPC, folder, SafeOutput::HandedOver}},
        {"Destination gone", {RECOVER_OUTCOME_TARGET_GONE, 1204, 1, 2, name, ENODEV, folder, SafeOutput::HandedOver}},
        {"Write error", {RECOVER_OUTCOME_WRITE_ERROR, 1204, 1, 2, name, EIO, folder, SafeOutput::HandedOver}},
        {"No output folder", {RECOVER_OUTCOME_NO_FOLDER, 0, 0, 0, QString(), EACCES, folder, SafeOutput::NoLoginUser}},
    };
    int index = 0;
    for (const Shown& end : ends) {
        // Three boxes to a row: index 4 goes to row 1, column 1, and the seventh entry, index 6,
        // starts row 2.
        Place(grid, index / 3, index % 3, end.caption,
              Box(CRecoverFileThread::ResultMessage(end.facts, true), KpMessageBox::Ok, page), page);
        ++index;
    }
    return page;
}

}  // namespace

// These names have to match the comparisons in BuildSavingPage; one added only here would be
// listed but build nothing.
QStringList SavingPageNames()
{
    return {"saveprogress", "savechecks", "saveresults"};
}

// Each call with a known name builds a new page that the caller owns. The comparison is exact,
// including case.
QWidget* BuildSavingPage(const QString& name)
{
    if (name == "saveprogress")
        return ProgressPage();
    if (name == "savechecks")
        return ChecksPage();
    if (name == "saveresults")
        return ResultsPage();
    return nullptr;
}

}  // namespace gallery
