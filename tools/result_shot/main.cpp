// result_shot --image IMG [--partition P] | --disk N   --type BITS --out P.png
// result_shot --scene trash --out P.png
//             [--rows rows.tsv] [--lang NAME] [--paused P.png] [--running P.png [--after S]]
//             [--show FOLDER] [--tiles]
//             [--search TEXT [--listed names.tsv]]
//             [--save DIR [--new-folder NAME [--folder-dialog D.png]] [--answer save|cancel]]
//             [--libraries FILE] [--box B.png]
// Opens the real result screen on a disk image (its P-th partition, or the whole image)
// or on the engine's disk diskN (its P-th partition, the first by default), runs the scan
// with the staged engine to its end, and writes the screen as a PNG. BITS: 4 deleted
// files, 8 all-round, 64 signature carving (on a partition: after a deleted-files scan, as
// the screen offers it). With --rows it writes every found file the screen holds, one
// per line: folder path, name, size in bytes, modification time (seconds since 1970,
// UTC), category; TAB-separated and escaped as twscan escapes. With --paused it first
// pauses the scan as soon as it runs and writes the screen in that state too; with
// --running it writes the screen of the running scan S seconds after it began (--after S,
// 20 by default: long enough for the time left to be estimated). With --show
// the folder pane's row of that name (as the pane names it: "All Files/Photo/JPG" in the
// type tree, "LABEL/DCIM" in the path tree) is clicked once the scan has ended, and with
// --tiles the thumbnails button. With --search the text is typed into the screen's search
// field and confirmed with Return once the scan has ended (and the folder of --show is
// listed); the search page is made as the main window makes it and written instead of the
// screen, and --listed writes the rows it lists, one per line: "folder" or "file", TAB,
// the name as the list shows it. With --save the shown tree's top rows are ticked once the
// scan has ended (after --show), Recover is pressed and the folder dialog answered with
// DIR; every question of the flow gets the --answer (cancel by default), every other box
// its OK, and once the save has ended (or the choice did) the texts of the boxes met are
// printed, one per line. With --new-folder the folder dialog itself is answered: it goes
// to DIR, its New Folder button is pressed, NAME typed into the name box and confirmed,
// and what the dialog then shows is chosen; --folder-dialog first writes the folder
// dialog, shown at DIR, as a PNG. With --libraries the files mapped into the tool's
// process (its libraries and Qt's plugins) are written at the end, one per line.
// After every scan (the deep scan of --type 64 on a partition is the second) it prints
// what the screen says of it, one line each: "status: " and the status line, "box: " and
// the text of the box that closed it (empty when none came up); --box writes that box,
// the first one, as a PNG.
// With --scene trash the trash scene is started instead, as the home page's Trash card
// starts it: the trash of every volume of the machine's listed disks (no --image, --disk,
// --partition or --type). The other options work as for a scan.
// The tool starts as the program does (ProgramStart.h), with the staged bundle.
#include "CComDialog.h"
#include "CController.h"
#include "CDirTreeView.h"
#include "CLanguageSetting.h"
#include "CScanResultView.h"
#include "CSearchResultView.h"
#include "CTableViewList.h"
#include "CTreeModel.h"
#include "ImageListGraphicsView.h"
#include "ItermIndexManager.h"
#include "Console.h"
#include "KpStyleDialog.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "SaveFolderCheck.h"
#include "UserFolders.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QToolButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <memory>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../common/ToolLook.h"
#include "../common/ToolStart.h"
#include "QtLeakSuppressions.h"

namespace {

int Fail(const std::string& text)
{
    std::fprintf(stderr, "result_shot: %s\n", text.c_str());
    return 2;
}

// Delivers events until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The category of each file: the folder below the type tree's root that holds it.
void Categories(TREEVIEWTYPE* root, QHash<const IFileInfo*, QString>& out)
{
    if (!root)
        return;
    struct Item {
        TREEVIEWTYPE* node;
        QString category;
    };
    // Folders are named by their path below the root ("All Files/Photo/jpg"): the
    // category is the part after "All Files".
    const auto categoryOf = [](const QString& folder) {
        const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const int at = !parts.isEmpty() && parts.first() == QLatin1String("All Files") ? 1 : 0;
        return parts.value(at);
    };
    std::vector<Item> stack{{root, QString()}};
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (item.node->pFileInfo) {
            out.insert(item.node->pFileInfo, item.category);
            continue;
        }
        for (int i = 0; i < item.node->listChild.size(); ++i) {
            TREEVIEWTYPE* child = item.node->listChild.value(i);
            const QString category = item.category.isEmpty() && !child->pFileInfo ? categoryOf(child->strName)
                                                                                 : item.category;
            stack.push_back({child, category});
        }
    }
}

bool WriteRows(const char* path, TREEVIEWTYPE* root, const QHash<const IFileInfo*, QString>& categories)
{
    FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    std::vector<TREEVIEWTYPE*> stack{root};
    while (!stack.empty()) {
        TREEVIEWTYPE* node = stack.back();
        stack.pop_back();
        for (int i = node->listChild.size() - 1; i >= 0; --i) {
            TREEVIEWTYPE* child = node->listChild.value(i);
            if (!child->pFileInfo) {
                stack.push_back(child);
                continue;
            }
            IFileInfo* file = child->pFileInfo;
            const std::string category = categories.value(file).toStdString();
            std::fprintf(out, "%s\t%s\t%llu\t%lld\t%s\n", twscan::Escape(file->GetPathA()).c_str(),
                         twscan::Escape(file->GetFileNameA()).c_str(),
                         static_cast<unsigned long long>(file->GetSize()), static_cast<long long>(file->GetModifyTime()),
                         twscan::Escape(category).c_str());
        }
    }
    return std::fclose(out) == 0;
}

// The search page's rows in the order listed: folders by their last path component.
bool WriteListed(const char* path, CTableViewList& list)
{
    FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    for (TREEVIEWTYPE* node : *list.GetListSearchFile()) {
        const bool folder = node->pFileInfo == nullptr;
        const std::string name = folder ? node->strName.section(QLatin1Char('/'), -1).toStdString()
                                        : std::string(node->pFileInfo->GetFileNameA());
        std::fprintf(out, "%s\t%s\n", folder ? "folder" : "file", twscan::Escape(name).c_str());
    }
    return std::fclose(out) == 0;
}

}  // namespace

namespace {

// Clicks the folder pane's row named `folder` in whichever of its trees holds it, as a
// user would, expanding the rows above it; false when no tree has that row.
bool ClickFolderRow(QWidget& screen, const QString& folder)
{
    for (const char* name : {"treeView_fileView", "treeView_treeView"}) {
        auto* view = screen.findChild<QTreeView*>(QLatin1String(name));
        auto* model = view ? qobject_cast<CTreeModel*>(view->model()) : nullptr;
        if (!model)
            continue;
        std::vector<QModelIndex> pending{QModelIndex()};
        while (!pending.empty()) {
            const QModelIndex at = pending.back();
            pending.pop_back();
            for (int row = 0; row < model->rowCount(at); ++row) {
                const QModelIndex index = model->index(row, 0, at);
                if (model->itemFromIndex(index)->Name() == folder) {
                    if (!view->isVisible()) {
                        auto* button = screen.findChild<QPushButton*>(
                            QLatin1String(name) == QLatin1String("treeView_fileView") ? "pushButton_fileView"
                                                                                       : "pushButton_treeView");
                        if (button)
                            button->click();
                    }
                    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
                        view->expand(up);
                    view->scrollTo(index);
                    // On the name, right of the check box, as a user clicks.
                    const QRect rect = view->visualRect(index);
                    const QPoint at(rect.left() + 60, rect.center().y());
                    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                          Qt::NoModifier);
                        QApplication::sendEvent(view->viewport(), &event);
                    }
                    return true;
                }
                pending.push_back(index);
            }
        }
    }
    return false;
}

QString PlainText(const QString& text)
{
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().trimmed();
}

// The text a box shows: a message box's message, a dialog's title and text.
QString BoxText(QWidget& box)
{
    if (auto* message = qobject_cast<KpMessageBox*>(&box)) {
        auto* label = message->findChild<QLabel*>(QStringLiteral("label"));
        return PlainText(label ? label->text() : QString());
    }
    auto* title = box.findChild<QLabel*>(QStringLiteral("label_title"));
    auto* body = box.findChild<QLabel*>(QStringLiteral("label_text"));
    if (!title && !body)
        return QString();
    return PlainText(title ? title->text() : QString()) + QStringLiteral(" | ") +
           PlainText(body ? body->text() : QString());
}

// A text on one line: its line breaks become blanks.
QString OneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// Answers the boxes of a save as they come up and keeps their texts: a question gets
// `answer` ("save" or "cancel"), any other box its OK.
class SaveBoxes : public QObject {
public:
    explicit SaveBoxes(QString answer) : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(20);
    }
    QStringList met;

private:
    void Poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top == m_pressing)
                continue;
            QStringList buttons;
            if (auto* box = qobject_cast<KpMessageBox*>(top)) {
                auto* label = box->findChild<QLabel*>(QStringLiteral("label"));
                met << PlainText(label ? label->text() : QString());
                buttons = m_answer == QLatin1String("save")
                              ? QStringList{QStringLiteral("pushButton_yes"), QStringLiteral("pushButton_ok")}
                              : QStringList{QStringLiteral("pushButton_cancel"), QStringLiteral("pushButton_ok")};
            } else if (auto* dialog = qobject_cast<CComDialog*>(top)) {
                auto* title = dialog->findChild<QLabel*>(QStringLiteral("label_title"));
                auto* body = dialog->findChild<QLabel*>(QStringLiteral("label_text"));
                met << PlainText(title ? title->text() : QString()) + QStringLiteral(" | ") +
                           PlainText(body ? body->text() : QString());
                buttons = QStringList{QStringLiteral("pushButton_OK"), QStringLiteral("btnClose")};
            } else {
                continue;
            }
            for (const QString& name : buttons) {
                QPointer<QPushButton> press = top->findChild<QPushButton*>(name);
                if (!press || !press->isVisible())
                    continue;
                // Pressed from an event of its own, so that a box the press opens runs
                // its loop there and this timer can answer it too.
                m_pressing = top;
                QTimer::singleShot(0, this, [this, press] {
                    m_pressing = nullptr;
                    if (press)
                        press->click();
                });
                return;
            }
            top->hide();
            return;
        }
    }

    QString m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_pressing;
};

// Answers the save's folder dialog as a user does: the first time it goes to `folder`,
// presses New Folder, types `name` into the name box, confirms it and then chooses what
// the dialog shows. Any later folder dialog (a refused folder brings it back) is cancelled.
class FolderDialogAnswer : public QObject {
public:
    FolderDialogAnswer(QString folder, QString name, QString shot)
        : m_folder(std::move(folder)), m_name(std::move(name)), m_shot(std::move(shot))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(20);
    }

private:
    void Poll()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || top == m_pressing)
            return;
        if (auto* ask = qobject_cast<QInputDialog*>(top)) {
            ask->setTextValue(m_name);
            ask->accept();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(top);
        if (dialog == nullptr)
            return;
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* choose = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        auto* makeFolder = dialog->findChild<QToolButton*>(QStringLiteral("makeFolderButton"));
        if (m_step == 0 && makeFolder && !m_shot.isEmpty()) {
            // Shown at DIR for a moment, long enough for its folder to be listed.
            if (m_shotWait++ == 0)
                dialog->setDirectory(m_folder);
            if (m_shotWait < 40)
                return;
            if (!dialog->grab().save(m_shot))
                std::fprintf(stderr, "result_shot: could not write %s\n", qPrintable(m_shot));
            m_shot.clear();
        }
        if (m_step == 0 && makeFolder) {
            m_step = 1;
            dialog->setDirectory(m_folder);
            Press(dialog, makeFolder);
            return;
        }
        if (m_step == 1 && choose && choose->isEnabled()) {
            m_step = 2;
            Press(dialog, choose);
            return;
        }
        dialog->reject();
    }
    // Pressed from an event of its own, so that what the press opens runs its loop there
    // and this timer can answer it too.
    void Press(QWidget* top, QAbstractButton* button)
    {
        m_pressing = top;
        QTimer::singleShot(0, this, [this, press = QPointer<QAbstractButton>(button)] {
            if (press)
                press->click();
            m_pressing = nullptr;
        });
    }

    QString m_folder;
    QString m_name;
    QString m_shot;
    QTimer m_timer;
    QPointer<QWidget> m_pressing;
    int m_step = 0;
    int m_shotWait = 0;
};

// Ticks the top rows of the folder pane's shown tree, as a user does with their boxes.
bool TickShownRoot(CScanResultView& screen)
{
    CDirTreeView* pane = screen.DirTreeView();
    const int type = pane ? pane->GetCurrentViewType() : -1;
    QTreeView* view = pane ? pane->TreeView(type) : nullptr;
    CTreeModel* model = pane ? pane->Model(type) : nullptr;
    if (!view || !model || model->rowCount() == 0)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
        const QPoint at(rect.left() + 8, rect.center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        QCoreApplication::processEvents();
    }
    return true;
}

// Waits until the thumbnail pane has tried its tiles: its decoding worker holds no group
// and stays so for half a second (the pane hands out the next group at once).
bool ThumbnailsSettled(QWidget& screen, int milliseconds)
{
    auto* grid = screen.findChild<ImageListGraphicsView*>();
    ItermIndexWorker* worker = grid && grid->Manager() ? grid->Manager()->Worker() : nullptr;
    if (!worker)
        return true;
    QElapsedTimer quiet;
    quiet.start();
    return WaitFor(
        [&] {
            const int state = worker->GetQueueState();
            if (state == ItermIndexWorker::Handed || state == ItermIndexWorker::Loading)
                quiet.restart();
            return quiet.elapsed() > 500;
        },
        milliseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramStart::Bundle bundle = StartAsTheProgram("result_shot", &argc, argv);
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);
    SetUpProgramLook(bundle.MacOS());

    const char *image = nullptr, *out = nullptr, *rows = nullptr, *language = nullptr, *paused = nullptr,
               *running = nullptr, *show = nullptr, *search = nullptr, *listed = nullptr, *saveTo = nullptr,
               *newFolder = nullptr, *folderDialog = nullptr, *libraries = nullptr, *scene = nullptr, *boxShot = nullptr;
    QString answer = QStringLiteral("cancel");
    bool tiles = false;
    int partitionIndex = -1, diskNumber = -1, bits = 0, runningAfter = 20;
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--tiles") == 0) {
            tiles = true;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return Fail(std::string("no value for ") + argv[i]);
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--image") == 0)
            image = value;
        else if (std::strcmp(argv[i], "--partition") == 0)
            partitionIndex = std::atoi(value);
        else if (std::strcmp(argv[i], "--disk") == 0)
            diskNumber = std::atoi(value);
        else if (std::strcmp(argv[i], "--type") == 0)
            bits = std::atoi(value);
        else if (std::strcmp(argv[i], "--out") == 0)
            out = value;
        else if (std::strcmp(argv[i], "--rows") == 0)
            rows = value;
        else if (std::strcmp(argv[i], "--lang") == 0)
            language = value;
        else if (std::strcmp(argv[i], "--paused") == 0)
            paused = value;
        else if (std::strcmp(argv[i], "--running") == 0)
            running = value;
        else if (std::strcmp(argv[i], "--after") == 0)
            runningAfter = std::max(1, std::atoi(value));
        else if (std::strcmp(argv[i], "--show") == 0)
            show = value;
        else if (std::strcmp(argv[i], "--search") == 0)
            search = value;
        else if (std::strcmp(argv[i], "--listed") == 0)
            listed = value;
        else if (std::strcmp(argv[i], "--save") == 0)
            saveTo = value;
        else if (std::strcmp(argv[i], "--new-folder") == 0)
            newFolder = value;
        else if (std::strcmp(argv[i], "--folder-dialog") == 0)
            folderDialog = value;
        else if (std::strcmp(argv[i], "--answer") == 0)
            answer = QString::fromLocal8Bit(value);
        else if (std::strcmp(argv[i], "--libraries") == 0)
            libraries = value;
        else if (std::strcmp(argv[i], "--scene") == 0)
            scene = value;
        else if (std::strcmp(argv[i], "--box") == 0)
            boxShot = value;
        else
            return Fail(std::string("unknown option ") + argv[i]);
    }
    const bool trash = scene != nullptr && std::strcmp(scene, "trash") == 0;
    const bool scanArgs = trash ? (!image && diskNumber < 0 && partitionIndex < 0 && bits == 0)
                                : (!image != (diskNumber < 0) && (bits == 4 || bits == 8 || bits == 64));
    if (!out || (scene && !trash) || !scanArgs || (listed && !search) || (newFolder && !saveTo) ||
        (folderDialog && !newFolder) ||
        (answer != QLatin1String("save") && answer != QLatin1String("cancel")))
        return Fail("usage: result_shot --image IMG [--partition P] | --disk N  --type 4|8|64 | --scene trash "
                    "--out P.png "
                    "[--rows rows.tsv] [--lang NAME] [--paused P.png] [--running P.png [--after S]] "
                    "[--show FOLDER] [--tiles] "
                    "[--search TEXT [--listed names.tsv]] "
                    "[--save DIR [--new-folder NAME [--folder-dialog D.png]] [--answer save|cancel]] "
                    "[--libraries FILE] [--box B.png]");
    QTranslator catalogue;
    if (language) {
        const QString path = bundle.MacOS() + QStringLiteral("/Language/%1.qm").arg(QString::fromLocal8Bit(language));
        if (!catalogue.load(path) || !QCoreApplication::installTranslator(&catalogue))
            return Fail("cannot load " + path.toStdString());
    }

    // The screen's animations follow the interface language, and so do Qt's own texts (the
    // folder dialog's): the language is set as the program sets it, from the bundle's
    // catalogues.
    platform::SetApplicationDirForTests(bundle.MacOS());
    CLanguageSetting::GetInstance()->SetLanguage(language ? QString::fromLocal8Bit(language) : QStringLiteral("English"));
    platform::SetApplicationDirForTests(QString());

    CController* controller = CController::GetInitance();
    gController = controller;
    controller->SetEngineFolder(bundle.Frameworks());
    if (!controller->Init())
        return Fail("the engine could not be loaded");
    IDisk* disk = nullptr;
    if (trash) {
        controller->LoadDisk();
    } else if (image) {
        bool opened = false;
        QObject::connect(controller, &CController::SignalScanLostPartitionFinish, [&] { opened = true; });
        if (!controller->ScanVirDiskThread(QString::fromLocal8Bit(image)) || !WaitFor([&] { return opened; }, 120000))
            return Fail("the image could not be opened");
        disk = controller->GetDisk();
    } else {
        controller->LoadDisk();
        IDiskManager* manager = controller->GetDiskManager();
        const std::string name = "disk" + std::to_string(diskNumber);
        for (int i = 0; manager && i < manager->GetDiskCount(); ++i)
            if (IDisk* candidate = manager->GetDisk(i); candidate && name == candidate->GetDiskInfo()->GetDiskName())
                disk = candidate;
        controller->SetDisk(disk);
        if (disk && partitionIndex < 0)
            partitionIndex = 0;
    }
    if (!disk && !trash)
        return Fail("no such disk or image");
    IPartition* partition = nullptr;
    if (partitionIndex >= 0) {
        partition = disk->GetPartition(partitionIndex);
        if (!partition)
            return Fail("no partition " + std::to_string(partitionIndex));
    }
    if (!partition && bits != 64 && !trash)
        return Fail("a scan of type 4 or 8 needs a partition");

    // The end-of-scan messages are closed as a user closes them, with the text each one
    // showed kept for the report after the scan.
    QTimer closer;
    QString boxText;
    QObject::connect(&closer, &QTimer::timeout, [&boxText, &boxShot] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<KpStyleDialog*>(top); box && box->isVisible()) {
                boxText = BoxText(*box);
                // The first closing box, as it stands on the screen.
                if (boxShot) {
                    if (!box->grab().save(QString::fromLocal8Bit(boxShot), "PNG"))
                        std::fprintf(stderr, "result_shot: could not write %s\n", boxShot);
                    boxShot = nullptr;
                }
                box->hide();
            }
    });
    closer.start(50);

    CScanResultView screen(nullptr, nullptr);
    screen.resize(1093, 818);
    screen.show();
    screen.SetSelectImgPath(image ? QString::fromLocal8Bit(image) : QString());
    if (trash) {
        screen.StartScanData(nullptr, RECOVERY_SCENE_TRASH);
    } else if (partition) {
        screen.StartScanData(partition, bits == 8 ? RECOVERY_SCENE_ALL_ROUND : RECOVERY_SCENE_DELETED_FILES);
    } else {
        screen.SlotDeepScan(QString());
    }
    if (paused) {
        // Paused as a user would, once the engine has reported the scan begun.
        auto* pause = screen.findChild<QPushButton*>(QStringLiteral("pushButton_pause"));
        if (WaitFor([&] { return screen.GetScanStatus(); }, 60000) && pause && pause->isEnabled()) {
            pause->click();
            WaitFor([] { return false; }, 2500);   // a refresh tick shows the counts
            if (!screen.grab().save(QString::fromLocal8Bit(paused), "PNG"))
                return Fail(std::string("cannot write ") + paused);
            pause->click();
        }
    }
    if (running) {
        // The running scan as the user watches it, once its speed has been measured.
        if (!WaitFor([&] { return screen.GetScanStatus(); }, 60000))
            return Fail("the scan did not begin");
        if (WaitFor([&] { return screen.ScanFinished(); }, runningAfter * 1000))
            return Fail("the scan ended before the screen of the running scan was taken");
        if (!screen.grab().save(QString::fromLocal8Bit(running), "PNG"))
            return Fail(std::string("cannot write ") + running);
    }
    // What the screen says at the end of each scan: its status line and the closing box.
    const auto report = [&] {
        WaitFor([&] { return !boxText.isEmpty(); }, 1000);
        auto* status = screen.findChild<QLabel*>(QStringLiteral("label_scanFinishText"));
        std::printf("status: %s\nbox: %s\n", OneLine(status ? PlainText(status->text()) : QString()).toUtf8().constData(),
                    OneLine(boxText).toUtf8().constData());
        std::fflush(stdout);
        boxText.clear();
    };
    const int hour = 3600 * 1000;
    if (!WaitFor([&] { return screen.ScanFinished(); }, hour))
        return Fail("the scan did not end");
    report();
    if (partition && bits == 64) {
        screen.SlotDeepScan(QString());
        WaitFor([&] { return !screen.ScanFinished(); }, 5000);
        if (!WaitFor([&] { return screen.ScanFinished(); }, hour))
            return Fail("the deep scan did not end");
        report();
    }
    WaitFor([] { return false; }, 1500);   // the panes finish loading
    if (show && !ClickFolderRow(screen, QString::fromUtf8(show)))
        return Fail(std::string("no folder row ") + show);
    if (tiles) {
        if (auto* button = screen.findChild<QPushButton*>(QStringLiteral("pushButton_tile")))
            button->click();
    }
    if (show || tiles)
        WaitFor([] { return false; }, 1500);   // the list or the thumbnails load
    if (tiles && !ThumbnailsSettled(screen, hour))
        return Fail("the thumbnails did not load");

    if (saveTo) {
        closer.stop();
        SaveBoxes boxes(answer);
        // The folder dialog is answered once; a refused folder brings it back, and then
        // it is cancelled. A new folder is made through the dialog itself.
        bool offered = false;
        SaveFolderCheck::Seams seams;
        seams.chooser = [&] {
            const bool first = !offered;
            offered = true;
            return first ? QString::fromLocal8Bit(saveTo) : QString();
        };
        std::unique_ptr<FolderDialogAnswer> dialogAnswer;
        if (newFolder)
            dialogAnswer = std::make_unique<FolderDialogAnswer>(QString::fromLocal8Bit(saveTo), QString::fromLocal8Bit(newFolder),
                                                                QString::fromLocal8Bit(folderDialog));
        else
            SaveFolderCheck::SetSeamsForTests(seams);
        bool ended = false;
        QObject::connect(&screen, &CScanResultView::SignalRecoverEnded, [&] { ended = true; });
        auto* recover = screen.findChild<QPushButton*>(QStringLiteral("pushButton_recover"));
        if (!TickShownRoot(screen) || !recover || !WaitFor([&] { return recover->isEnabled(); }, 10000))
            return Fail("nothing to tick for --save");
        recover->click();
        // A save shows its progress dialog; a choice that ended without a folder shows none.
        if (screen.RecoverDialog() != nullptr && !WaitFor([&] { return ended; }, hour))
            return Fail("the save did not end");
        WaitFor([] { return false; }, 300);
        dialogAnswer.reset();
        SaveFolderCheck::SetSeamsForTests({});
        for (const QString& text : boxes.met)
            std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
        closer.start(50);
    }

    // The search page, made, wired and fed as the main window does on the screen's request.
    std::unique_ptr<CSearchResultView> page;
    if (search) {
        QObject::connect(&screen, &CScanResultView::SignalSearchFilter, [&](QString text, bool finished) {
            if (!page) {
                page = std::make_unique<CSearchResultView>(nullptr);
                page->resize(screen.size());
                QObject::connect(page.get(), &CSearchResultView::SignalAllRoundBeClicked, &screen,
                                 &CScanResultView::SlotAllRoundScan);
                QObject::connect(page->FileList(), &CTableViewList::SignalPreviewFile, &screen,
                                 &CScanResultView::SlotPreviewFileMac);
            }
            page->SetScanViewTypeAndDirName(screen.GetCurrentType(), screen.GetTopDirName(), screen.GetScanMode());
            page->SetScanFinish(finished);
            page->SetSearchText(text);
            page->show();
            page->ShowSearchFilterFileInfo();
        });
        auto* field = screen.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        if (!field || !field->isEnabled())
            return Fail("the search field is not open");
        field->setFocus();
        field->setText(QString::fromUtf8(search));
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(field, &key);
        }
        if (!page || !WaitFor([&] { return page->isEnabled(); }, hour))
            return Fail("the search did not end");
        WaitFor([] { return false; }, 500);   // the list paints its rows
        if (listed && !WriteListed(listed, *page->FileList()))
            return Fail(std::string("cannot write ") + listed);
    }
    QWidget& shot = page ? static_cast<QWidget&>(*page) : static_cast<QWidget&>(screen);
    int status = shot.grab().save(QString::fromLocal8Bit(out), "PNG") ? 0 : Fail(std::string("cannot write ") + out);
    if (rows && status == 0) {
        TreeReadWriteLock::ReadLocker lock(controller->TreeLock());
        // The deep scan's rows when the screen ended on it (asked for, or the only scan of
        // a volume whose file system is not read).
        const bool deep = bits == 64 || screen.GetScanMode() == SCAN_MODE_DEEP;
        const int view = deep ? VIEW_DEEP_SCAN : VIEW_PATH;
        QHash<const IFileInfo*, QString> categories;
        Categories(controller->GetRoot(deep ? VIEW_DEEP_SCAN : VIEW_FILE_TYPE), categories);
        if (!WriteRows(rows, controller->GetRoot(view), categories))
            status = Fail(std::string("cannot write ") + rows);
    }
    if (libraries && status == 0 && !WriteMappedFiles(QString::fromLocal8Bit(libraries)))
        status = Fail(std::string("cannot write ") + libraries);
    controller->ScanDataStop(SCAN_DATA_FILE);
    if (controller->m_pScanDataThread)
        controller->m_pScanDataThread->wait();
    return status;
}
