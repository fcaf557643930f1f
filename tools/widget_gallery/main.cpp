// widget_gallery: shows every widget of the kit on one page, dressed as the screens
// dress them, so that the look can be judged as a whole.
//   widget_gallery              show the page
//   widget_gallery --out P.png  write the page to P.png and quit
//   widget_gallery --page NAME  a scan setup page instead (lostpartition, devicekind,
//                               devicepartition, nodevice, filetype, partitionchooser,
//                               partitionnothing, decrypt, noPermission, fullAccess,
//                               partitionsearch), the
//                               result lists (resultlists), the folder pane and its
//                               check row (resultfolders), the thumbnail pane
//                               (thumbnails) or the dialogs of saving
//                               (saveprogress, savechecks, saveresults), the bootable-media
//                               page (bootintro, bootdevice, bootnodevice, bootdownload,
//                               bootprogress, bootresult) and its boxes (booterase, bootchanged);
//                               --out applies too
//   widget_gallery --mode M     show one screen instead: datebox, customdate or home
//   widget_gallery --dialogs    the help menu's dialogs instead (About, language, update)
//   widget_gallery --lang NAME  in the staged program's language NAME (German, Japanese ...)
#include "CCalendarWidget.h"
#include "CCheckBoxCards.h"
#include "CClickableLabel.h"
#include "CCommonLocationCheckBox.h"
#include "CComDialog.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "DirViewer.h"
#include "GalleryDateHome.h"
#include "GalleryRecords.h"
#ifdef FENNICK_GALLERY_RESULTPANES
#include "ResultPanesPage.h"
#endif
#ifdef FENNICK_GALLERY_BOOTMEDIA
#include "BootMediaPages.h"
#endif
#include "KpMessageBox.h"
#include "KpScanProgressBar.h"
#include "KpStyleButton.h"
#include "KpStyleButtonWidget.h"
#include "KpStyleControls.h"
#include "KpStyleDialog.h"
#include "KpStyleSkin.h"
#include "KpStyleTitleChamfering.h"
#include "KpStyleWidget.h"
#include "KpStyleWidgetTitle.h"
#include "LLStyle.h"
#ifdef FENNICK_GALLERY_SCANSETUP
#include "ScanSetupPages.h"
#endif
#ifdef FENNICK_GALLERY_SAVING
#include "SavingPages.h"
#endif

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

#include "../common/ToolLook.h"
#include "../common/ToolStart.h"
#include "QtLeakSuppressions.h"

namespace {

// A dialog painted with its translucent edge, as it looks over the window beneath it.
QLabel* Snapshot(QDialog* dialog, const QString& caption, QWidget* parent)
{
    // The dialog is not shown here, so its size is settled by hand: adjustSize fits it to its
    // contents and activate() applies a pending layout at once. Anything that changes the size has
    // to happen before the pixmap is created from it.
    dialog->adjustSize();
    if (dialog->layout() != nullptr)
        dialog->layout()->activate();
    dialog->ensurePolished();
    QPixmap pixmap(dialog->size());
    pixmap.fill(Qt::transparent);
    // Only the children flag is passed. The default flags would also draw the window background
    // and cover the transparent fill where the dialog's edge lets the page show through.
    dialog->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    // Callers pass the class name as caption, so pointing at a picture tells which dialog it is.
    label->setToolTip(caption);
    return label;
}

// Reads the global gSkin, so it can be used only after the program's look has been set up.
QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(gSkin->GetFontStyle(13));
    label->setStyleSheet(gSkin->GetColorStyle(16));
    return label;
}

QString Res(const char* name)
{
    return CResourceMgr::GetPicResource(QString::fromLatin1(name), 0);
}

// Builds the default page as three columns side by side: controls on the left, dialogs as pictures
// in the middle, and cards, calendar and folder chooser on the right. Widgets appear in the order
// they are added to their column. The page has no parent and belongs to the caller.
QWidget* BuildPage()
{
    auto* page = new QWidget;
    page->setObjectName("gallery");
    // The selector is limited to the object named "gallery"; a bare background rule would also
    // colour the widgets placed on the page.
    page->setStyleSheet("QWidget#gallery{background-color: rgb(240, 240, 240);}");
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(32);

    // Left: the title bars and the controls.
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    columns->addLayout(left);

    left->addWidget(Heading("Title bars", page));
    auto* plainTitle = new KpStyleWidget(page);
    plainTitle->setBackgroundImage(Res("/Application/bg40"));
    plainTitle->setFixedSize(520, 40);
    left->addWidget(plainTitle);
    auto* title = new KpStyleWidgetTitle(page);
    title->setText("Fennick");
    title->setFixedSize(520, 35);
    left->addWidget(title);
    auto* chamfered = new KpStyleTitleChamfering(page);
    chamfered->setText("Language");
    chamfered->setFixedWidth(300);
    left->addWidget(chamfered);

    left->addWidget(Heading("Buttons", page));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // The trailing slash matters, because file names are appended to this string directly.
    const QString folder = CResourceMgr::GetSkinPathEx() + "/button/";
    const QString white = gSkin->GetColorStyle(4);
    const QString orange = gSkin->GetColorStyle(18);
    auto* recover = new KpStyleButton(page);
    recover->setText("Recover");
    recover->setFont(gSkin->GetFontStyle(15));
    recover->setFixedSize(100, 32);
    // The pictures are given in the order normal, hover, pressed, disabled.
    recover->setImages(folder + "button100_normal.png", folder + "button100_hover.png",
                       folder + "button100_pressing.png", folder + "button100_disable.png");
    // This button takes its text colour from the palette. QPalette::All sets it for the active,
    // inactive and disabled groups, so the text stays white when the window loses focus. The
    // buttons from `styled` below get their colours as strings instead.
    QPalette whiteText = recover->palette();
    whiteText.setColor(QPalette::All, QPalette::ButtonText, Qt::white);
    recover->setPalette(whiteText);
    buttons->addWidget(recover);
    // Adds one button to the row. `secondary` changes only the normal picture and the first of the
    // four colours; the other states are shared. "Cancel" thus starts with button100_2_normal.png
    // and orange text, but uses the same hover picture as "Yes". The lambda captures locals by
    // reference, which holds because it is called only inside this function.
    auto styled = [&](const QString& text, bool secondary, bool enabled) {
        auto* button = new QPushButton(text, page);
        button->setFixedSize(100, 32);
        button->setFont(gSkin->GetFontStyle(13));
        LL::SetPushButtonStyle(button, secondary ? "button100_2_normal.png" : "button100_normal.png",
                               "button100_hover.png", "button100_pressing.png", "button100_disable.png",
                               secondary ? orange : white, white, white, white, folder);
        button->setEnabled(enabled);
        buttons->addWidget(button);
    };
    styled("Yes", false, true);
    styled("Cancel", true, true);
    styled("Disabled", false, false);
    auto* close = new KpStyleButton(page);
    close->setFixedSize(12, 12);
    // There is no separate pressed picture here: the hover one fills both places.
    close->setImages(Res("/Application/exit_normal"), Res("/Application/exit_hover"), Res("/Application/exit_hover"),
                     QString());
    buttons->addWidget(close);
    auto* imageWidget = new KpStyleButtonWidget(page);
    imageWidget->setFixedSize(12, 12);
    imageWidget->SetImages(Res("/Application/all_disable"), Res("/Application/all_disable"),
                           Res("/Application/all_disable"), QString());
    buttons->addWidget(imageWidget);
    // The stretch takes up the spare width, so the buttons stay together at the left.
    buttons->addStretch();
    left->addLayout(buttons);

    left->addWidget(Heading("Labels and fields", page));
    auto* fields = new QHBoxLayout;
    fields->setSpacing(16);
    auto* edit = new KpStyleLineEdit(page);
    edit->setPlaceholderText("Search files");
    edit->setFixedWidth(160);
    LL::SetSearchAttributes(edit);
    edit->setStyleSheet("QLineEdit{border:1px solid rgb(230, 230, 230); border-radius:3px; background:white; padding:3px;}");
    edit->setFont(gSkin->GetFontStyle(13));
    fields->addWidget(edit);
    auto* link = new KpStyleLink(page);
    link->setFont(gSkin->GetFontStyle(13));
    // Links in rich text take their colour from the palette unless the markup sets one, hence the
    // style inside the tag.
    link->setText("<a href='https://example.org' style='color:#377dff; text-decoration:none'>Online help</a>");
    fields->addWidget(link);
    auto* clickable = new CClickableLabel(page);
    clickable->setFont(gSkin->GetFontStyle(13));
    clickable->setStyleSheet(gSkin->GetColorStyle(13));
    clickable->setText("Clickable label");
    fields->addWidget(clickable);
    auto* drawn = new KpDrawLabel(page);
    drawn->setFixedSize(40, 40);
    drawn->setImages(Res("/Application/tips_completed"));
    fields->addWidget(drawn);
    auto* elided = new QLabel(page);
    // The font is set before the text is fitted to 160 pixels, because how much of the path fits
    // depends on it. The path is long enough to need shortening.
    elided->setFont(QFont());
    LL::SetLabelText(elided, "/Users/ann/Documents/A very long folder name that does not fit", 160);
    fields->addWidget(elided);
    fields->addStretch();
    left->addLayout(fields);

    left->addWidget(Heading("Progress", page));
    auto* progress = new KpScanProgressBar(page);
    progress->SetValue(42L);
    progress->SetProgressWidth(440);
    progress->setFixedHeight(28);
    left->addWidget(progress);

    left->addWidget(Heading("Table and scroll area", page));
    auto* table = new KpStyleTableWidget(page);
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({"Name", "Size", "Date"});
    const char* rows[][3] = {{"holiday.jpg", "2.31 MB", "2026-07-02"},
                             {"report.docx", "118.40 KB", "2026-11-20"},
                             {"song.mp3", "4.02 MB", "2025-03-14"},
                             {"archive.zip", "1.20 GB", "2024-01-09"}};
    // The rows and columns have to exist before the loop: setItem ignores a cell outside the
    // table. The limits 4 and 3 repeat the dimensions of `rows` and have to change with it. The
    // table takes ownership of the items.
    table->setRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::fromLatin1(rows[r][c])));
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 120);
    // Rows count from 0, so this selects report.docx and shows the selected look beside the plain
    // rows.
    table->selectRow(1);
    table->setFixedSize(520, 170);
    left->addWidget(table);
    auto* scroll = new KpStyleScrollArea(page);
    auto* inner = new QLabel(page);
    inner->setFont(gSkin->GetFontStyle(13));
    inner->setStyleSheet(gSkin->GetColorStyle(13) + "background:white;");
    inner->setWordWrap(true);
    QString lines;
    // Twelve lines need more than the 90 pixels given to the area below, so there is something to
    // scroll.
    for (int i = 1; i <= 12; ++i)
        lines += QString("Release note line %1<br>").arg(i);
    inner->setText(lines);
    // The scroll area takes over the label as its child. Being resizable, it gives the label the
    // width of the viewport, so long lines wrap and the scrolling is vertical.
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFixedSize(520, 90);
    scroll->setStyleSheet("QScrollArea{border:1px solid rgb(230, 230, 230); background:white;}");
    left->addWidget(scroll);
    left->addStretch();

    // Right: the dialogs as they appear.
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    columns->addLayout(right);
    right->addWidget(Heading("Message box", page));
    auto* box = new KpMessageBox(
        KpMessageBox::ComposeText("Are you sure you want to stop scanning %1?", {"Macintosh HD"}), 9, page);
    box->SetBtnText(KpMessageBox::Yes, "Stop");
    box->SetBtnText(KpMessageBox::Cancel, "Cancel");
    // Snapshot paints at once, so the button texts have to be set before this call; a later change
    // would not reach the picture.
    right->addWidget(Snapshot(box, "KpMessageBox", page));
    right->addWidget(Heading("Notice dialog", page));
    auto* notice = new CComDialog(Res("/Application/tips_completed"), "Congratulations! Files recovery completed!",
                                  QString(), page);
    notice->SetLinkText("/home/ann/Recovered/Fennick 2026-12-14 at 10.11.12");
    right->addWidget(Snapshot(notice, "CComDialog", page));
    right->addWidget(Heading("Wait box", page));
    auto* wait = new CSearchWaitView(page);
    wait->SetText("Organizing files and folders, please wait...", QString());
    // The picture is a still, so an animation started here shows as a single frame.
    wait->ChangeGifStatus(true);
    right->addWidget(Snapshot(wait, "CSearchWaitView", page));
    right->addStretch();

    // Third column: the selection cards, the calendar, the check-box cards and the
    // folder chooser.
    static gallery::Manager manager;
    // The manager is registered before the first card is loaded, so that disk lookups made while
    // loading can find it.
    cardengine::SetDiskManager(&manager);
    static gallery::Partition startupVolume(0, "disk0s2", "Macintosh HD", "APFS", 494384795648LL, 201326592000LL);
    // An empty label, to show how the cards name a volume that has none.
    static gallery::Partition unlabelled(2, "disk2s1", "", "ExFAT", 63999950848LL, 60129542144LL);
    static gallery::Partition found(0, "Partition3", "", "NTFS", 107374182400LL, 0);
    // The label looks like markup, so it shows at once if a card treats labels as rich text: the
    // tags would vanish and the word turn bold.
    static gallery::Partition markup(2, "disk2s2", "<b>Holiday</b> & \"Photos\"", "FAT32", 0, 0);
    // Both size arguments of this record are 0 and only the sector count is filled in, which
    // covers a volume whose size is known in sectors alone. With sectors of 512 bytes the count
    // would make 1 GiB.
    markup.GetPartitionInfo()->nSectorCount = 2097152;
    auto* third = new QVBoxLayout;
    third->setSpacing(6);
    columns->addLayout(third);
    third->addWidget(Heading("Selection cards", page));
    auto* cards = new QWidget(page);
    cards->setObjectName("cards");
    cards->setStyleSheet("QWidget#cards{background:white;}");
    auto* cardGrid = new QGridLayout(cards);
    cardGrid->setContentsMargins(0, 8, 0, 8);
    auto* volume = new CDiskInfoWidget(cards);
    volume->LoadData(&startupVolume);
    // One card is checked so that it can be compared with the unchecked ones next to it.
    volume->SetChecked(true);
    auto* usbVolume = new CDiskInfoWidget(cards);
    usbVolume->LoadData(&unlabelled);
    auto* wholeDisk = new CDiskInfoWidget(cards);
    // The same card class also shows a whole disk, through LoadDisk with a disk record instead of
    // LoadData with a partition.
    wholeDisk->LoadDisk(&manager.usb);
    auto* markupVolume = new CDiskInfoWidget(cards);
    markupVolume->LoadData(&markup);
    cardGrid->addWidget(volume, 0, 0);
    cardGrid->addWidget(usbVolume, 0, 1);
    cardGrid->addWidget(wholeDisk, 1, 0);
    cardGrid->addWidget(markupVolume, 1, 1);
    // Each entry pairs the title constant with the text key and the picture of the same place, so
    // the loop can fill every card alike.
    const struct {
        emTitle title;
        const char* key;
        const char* image;
    } places[] = {{TitleDesktop, "Desktop", "/Application/desktop_icon"},
                  {TitleMyDocument, "My Document", "/Application/files24"},
                  {TitleTrash, "Bin", "/Application/bin"}};
    auto* placeRow = new QHBoxLayout;
    for (const auto& place : places) {
        auto* card = new CCommonLocationCheckBox(cards);
        card->SetStringLiteral(place.key);
        card->SetTitle(place.title);
        card->SetImage(Res(place.image));
        // True for the first entry only, so the row shows one checked card beside two unchecked
        // ones.
        card->SetChecked(place.title == TitleDesktop);
        placeRow->addWidget(card);
    }
    // The first two grid rows hold two cards each; from here on an entry spans both columns, so
    // its width does not stretch just one of them.
    cardGrid->addLayout(placeRow, 2, 0, 1, 2);
    auto* lost = new CPartitionDetailedInfo(cards);
    // The mark is set before LoadData, so the card is filled from a record that already counts as
    // found by the search.
    found.GetPartitionInfo()->bFoundBySearch = 1;
    lost->LoadData(&found);
    lost->RecommendShow();
    cardGrid->addWidget(lost, 3, 0, 1, 2);
    auto* external = new CExternalDeviceInfo(cards);
    // This is the record already shown by the second selection card, so the two card types can be
    // compared on the same volume.
    external->LoadData(&unlabelled);
    external->setFixedWidth(960);
    cardGrid->addWidget(external, 4, 0, 1, 2);
    third->addWidget(cards);

    auto* lowerRow = new QHBoxLayout;
    lowerRow->setSpacing(16);
    auto* calendarColumn = new QVBoxLayout;
    calendarColumn->addWidget(Heading("Month calendar", page));
    auto* calendar = new CCalendarWidget(page);
    // A fixed date keeps the selected day the same whenever the gallery is run.
    calendar->setSelectedDate(QDate(2026, 12, 14));
    calendarColumn->addWidget(calendar);
    calendarColumn->addWidget(Heading("Check-box cards", page));
    auto* checkRow = new CCheckBoxWidget(page);
    // The half-checked state is set directly. The row is not connected to the card below it, so
    // checking that card does not change it.
    checkRow->SetCheckState(Qt::PartiallyChecked);
    calendarColumn->addWidget(checkRow);
    auto* photo = new CFileTypeCheckBox(page);
    photo->SetTitle(FileTypePhoto);
    photo->SetImage(Res("/Application/files24"));
    photo->SetCheckBox(true);
    calendarColumn->addWidget(photo);
    calendarColumn->addStretch();
    lowerRow->addLayout(calendarColumn);
    auto* chooserColumn = new QVBoxLayout;
    chooserColumn->addWidget(Heading("Folder chooser", page));
    auto* chooser = new DirViewer("Select the folder to scan", "Pick a folder or the Trash.", SelectScanPath, page);
    chooserColumn->addWidget(Snapshot(chooser, "DirViewer", page));
    chooserColumn->addStretch();
    lowerRow->addLayout(chooserColumn);
    third->addLayout(lowerRow);
    // The stretch keeps the contents at the top when another column is taller.
    third->addStretch();
    return page;
}

}

#ifdef FENNICK_HAVE_MAINWINDOW
// Declared by hand in the global namespace, outside `gallery`, and only in builds that have the
// main window. The definition has to keep this name and empty parameter list, or linking fails.
QWidget* BuildMenuDialogsPage();
#endif

// Reads the options, loads a language if one is asked for, builds one page and either shows it
// until it is closed or writes it to a picture. If several page options are given, --dialogs wins
// over --page and --page over --mode. The exit code with --out is 0 for a written picture and 1
// otherwise; 2 stands for a page, mode or language that cannot be had.
int main(int argc, char** argv)
{
    // The order of these four steps matters: the first prepares the start before the application
    // object exists, the third needs that object, and the look has to be in place before a page
    // builder reads gSkin.
    const ProgramStart::Bundle bundle = StartAsTheProgram("widget_gallery", &argc, argv);
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);
    SetUpProgramLook();

    const char* out = nullptr;
    const char* pageName = nullptr;
    const char* mode = nullptr;
    bool dialogs = false;
    const char* language = nullptr;
    // Starts after the program name and sees what QApplication left, since it removes the options
    // it handles itself. An option with a value moves `i` past it: for "--out P.png --page
    // decrypt" the loop looks at 1, then at 3. An option missing its value matches nothing and is
    // passed over. If one is repeated, the last value counts.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
            pageName = argv[++i];
        else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc)
            mode = argv[++i];
        else if (std::strcmp(argv[i], "--dialogs") == 0)
            dialogs = true;
        else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            language = argv[++i];
    }
    // The application keeps only a pointer to an installed translator, so it lives here in main,
    // for as long as the event loop runs. It is installed before a page is built because the pages
    // translate their texts while being built.
    QTranslator catalogue;
    if (language != nullptr) {
        // "German" becomes Language/German.qm below FENNICK_MACOS_DIR, which has to be a string
        // literal for this joining to compile.
        const QString path = QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(QString::fromLocal8Bit(language));
        if (!catalogue.load(path) || !QCoreApplication::installTranslator(&catalogue)) {
            std::fprintf(stderr, "widget_gallery: cannot load %s\n", qPrintable(path));
            return 2;
        }
    }

    QWidget* page = nullptr;
    if (dialogs) {
#ifdef FENNICK_HAVE_MAINWINDOW
        page = BuildMenuDialogsPage();
#endif
        // Without the main window the call above is compiled out and `page` is still null, which
        // this turns into a message.
        if (page == nullptr) {
            std::fprintf(stderr, "widget_gallery: built without the main window's dialogs\n");
            return 2;
        }
    } else if (pageName != nullptr) {
#ifdef FENNICK_GALLERY_RESULTPANES
        // The builders are asked in turn, and each answers null for a name it does not know. The
        // later calls run only while `page` is null, so the first builder that knows a name wins.
        // "savechecks", for example, passes through the others and is built by BuildSavingPage. A
        // group left out of the build leaves its names unknown, and they end in the message below.
        page = gallery::BuildResultPanesPage(QString::fromLocal8Bit(pageName));
#endif
#ifdef FENNICK_GALLERY_SCANSETUP
        if (page == nullptr)
            page = gallery::BuildScanSetupPage(QString::fromLocal8Bit(pageName));
#endif
#ifdef FENNICK_GALLERY_BOOTMEDIA
        if (page == nullptr)
            page = gallery::BuildBootMediaPage(QString::fromLocal8Bit(pageName));
#endif
#ifdef FENNICK_GALLERY_SAVING
        if (page == nullptr)
            page = gallery::BuildSavingPage(QString::fromLocal8Bit(pageName));
#endif
        if (page == nullptr) {
            std::fprintf(stderr, "widget_gallery: no page named %s\n", pageName);
            return 2;
        }
    } else if (mode != nullptr) {
        // `Gallery` with a capital letter is a different scope from the `gallery` namespace used
        // for --page.
        page = Gallery::BuildDateHomeMode(mode);
        if (page == nullptr) {
            std::fprintf(stderr, "widget_gallery: unknown mode %s\n", mode);
            return 2;
        }
    } else {
        page = BuildPage();
    }
    page->setWindowTitle("Fennick widget gallery");
    // The page is shown with --out as well, so that it gets its final layout before it is grabbed.
    page->show();
    if (out == nullptr)
        return app.exec();
    // Starts as failure, so closing the window before the timer fires does not report a picture
    // that was never written.
    int status = 1;
    // The delay gives the event loop time to handle showing, layout and first painting. The lambda
    // refers to locals of main, which stay alive because app.exec() below runs inside this
    // function.
    QTimer::singleShot(200, [&] {
        // Grabs the page without the window frame, and writes PNG whatever ending the file name
        // has.
        status = page->grab().save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
        if (status != 0)
            std::fprintf(stderr, "widget_gallery: cannot write %s\n", out);
        // Runs after a failed save too, or the loop would go on waiting for the window to be
        // closed.
        app.quit();
    });
    app.exec();
    // The page has no parent to delete it, and widgets have to be destroyed while the QApplication
    // still exists, so this comes before main returns.
    delete page;
    return status;
}
