/*
 * Runs a preview window as a child process of a main program, which it talks to over a private
 * message bus. Start connects, claims the single-instance name, checks who owns the main program's
 * name, builds the window, subscribes to notifications and asks for the remaining launch
 * arguments. Both those arguments and later notifications arrive in OnNotification, which leads to
 * showMessage, preview or previewFromData; these refill one content area and end in bringForward.
 * The buttons go the other way, through BtnClick to dismiss or recover, which report back with
 * Post. static_TitleIndex holds what kind of content is shown and static_recovertype what a
 * Recover click sends, so each of the three showing methods sets both.
 */
#include "AppDelegate.h"

#include "DebugCategories.h"
#include "NSWindowExtend.h"
#include "PreviewButtons.h"
#include "PreviewProtocol.h"
#include "PreviewViews.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>
#include <QWindow>


#include <unistd.h>

using namespace previewprotocol;

namespace {

using UserInfo = QMap<QString, QString>;

// Qt keeps bus connections by name: Start opens the connection under this one and Bus() finds it
// again, so the two must use the same name.
const char kConnectionName[] = "glimmet-bus";

// A start that fails says why on the console; everything else is a debug line that shows
// only when asked for ("glimmet.debug").
void Refuse(const QString& text) { qCWarning(glimmetDebug).noquote() << "Glimmet:" << text; }
void Note(const QString& text) { qCDebug(glimmetDebug).noquote() << "Glimmet:" << text; }

// Takes the string map from the message's second argument. A missing argument or one of another
// type gives an empty map, so callers read absent keys as empty strings instead of handling an
// error.
UserInfo ReadUserInfo(const QDBusMessage& message)
{
    UserInfo info;
    if (message.arguments().size() < 2)
        return info;
    const QVariant second = message.arguments().at(1);
    if (second.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = second.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a{ss}"))
            argument >> info;
    }
    return info;
}

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

// The message icon and text, in the content area's bottom-left frames; the text keeps
// the top of its frame and may take a second line.
const QRect kIconFrame(260, 171, 60, 60);
// Measured from the bottom-left corner like the icon's frame; PutMessageText turns it into Qt's
// top-left coordinates.
const QRect kTextFrame(0, 135, 580, 16);
constexpr int kTextLines = 2;

}  // namespace

// Sorts the launch words into named values by their count. Word 0 is the program's path, word 1
// the mode and the last the language, so a message or start-process launch has four words and a
// file preview five: program, mode, path to show, original path, language. At most one mode's
// values are filled; an unknown mode, or one with the wrong count, leaves only the language.
LaunchValues LaunchValues::FromArguments(const QStringList& arguments)
{
    LaunchValues values;
    const int count = arguments.size();
    // Below four words there is no room for a mode, a value and a language, so even the language
    // is left empty here.
    if (count < 4 || count > 6)
        return values;
    values.static_language = arguments.last();
    const QString mode = arguments.at(1);
    if (count == 4) {
        if (mode == QLatin1String(kModeLargeFile)) {
            values.static_largeFile = mode;
            values.static_OriginFilePath = arguments.at(2);
        } else if (mode == QLatin1String(kModeBadFile)) {
            values.static_previewfileisbad = mode;
            values.static_OriginFilePath = arguments.at(2);
        } else if (mode == QLatin1String(kModeNoSupport)) {
            values.static_previewNoSupport = mode;
            values.static_fileinfoaddr = arguments.at(2);
        } else if (mode == QLatin1String(kModeStartProcess)) {
            values.static_startprocess = mode;
            values.static_OriginFilePath = arguments.at(2);
        }
    } else if (count == 5 && mode == QLatin1String(kModeFilePath)) {
        values.static_filePath = arguments.at(2);
        values.static_OriginFilePath = arguments.at(3);
    }
    // Bytes never come as launch arguments: a six-word start stores the language only.
    return values;
}

// The position in this list is what static_languageIndex stores, and the names are also the
// catalogue names LoadCatalogue loads and the spellings TakeLanguage accepts. A renamed entry
// needs a catalogue of the same name.
const QStringList& AppDelegate::ArrLanguage()
{
    static const QStringList names = {"Chinese", "ChineseTW", "Dutch",    "English",    "French",
                                      "German",  "Italian",   "Japanese", "Portuguese", "Spanish"};
    return names;
}

AppDelegate::AppDelegate()
{
    // Without this registration Qt D-Bus could not marshal the UserInfo map that Post attaches to
    // each message.
    qDBusRegisterMetaType<UserInfo>();
    connect(&m_watchdog, &QTimer::timeout, this, &AppDelegate::timerFunc);
}

// Must run before anything that touches `window`. The catalogue is loaded before the captions are
// set, because tr() translates at the moment it is called.
void AppDelegate::BuildWindow()
{
    window = std::make_unique<NSWindowExtend>();
    connect(window.get(), &NSWindowExtend::SignalClosed, this, [this] { Post(kGrayPreviewBtn, QString()); });
    // All six buttons share one slot; the type that setCloseBtn gives each of them is what tells
    // BtnClick which action to take.
    for (NSButtonMini* button :
         {window->closeBtn, window->minBtn, window->maxBtn, window->btnRecover, window->btn_recover, window->btn_ok})
        connect(button, &NSButtonMini::SignalClick, this, &AppDelegate::BtnClick);
    setCloseBtn();
    LoadCatalogue();
    SetCaptions();
}

// Defined here, where NSWindowExtend is a complete type, as the smart pointer needs in order to
// delete the window.
AppDelegate::~AppDelegate() = default;

QDBusConnection AppDelegate::Bus() const { return QDBusConnection(QString::fromLatin1(kConnectionName)); }

// Returns false, with the reason on the console, before any window exists. On success the window
// is still hidden: what it shows is decided when the launch arguments arrive, so the caller has to
// run the event loop.
bool AppDelegate::Start(const QStringList& commandLine)
{
    // Only the main program's private bus: its address comes from the program that
    // started this one, never a bus of the desktop.
    const QByteArray address = qgetenv(kBusAddressVariable);
    if (address.isEmpty()) {
        Refuse(QStringLiteral("no bus address"));
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address), QString::fromLatin1(kConnectionName));
    if (!bus.isConnected() || bus.interface() == nullptr) {
        Refuse(QStringLiteral("the bus cannot be reached"));
        return false;
    }
    // One preview at a time: a second start finds the name taken and ends at once.
    if (!bus.registerService(QString::fromLatin1(kGlimmetName))) {
        Refuse(QStringLiteral("already running"));
        return false;
    }
    // Nothing is asked of, or taken from, a main program that did not start this one.
    m_mainProgram = bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value();
    // The owner's unique connection name is kept rather than the well-known one. Another
    // connection that takes over the well-known name later therefore does not match m_mainProgram.
    if (!IsMainProgram(m_mainProgram)) {
        Refuse(QStringLiteral("the owner of %1 is not the program that started this one; refused")
                .arg(QLatin1String(kFennickName)));
        return false;
    }
    // Built before the subscriptions below, since nearly every notification handler uses the
    // window.
    BuildWindow();
    // Each subscription is limited to the main program's connection, on any object path, and all
    // of them lead to one slot that tells them apart by member name. They are in place before the
    // launch arguments are requested, so the answer cannot be missed.
    for (const char* name : {kUserClickPreview, kFennickTerminated, kHiddenWindow, kPreviewFromData, kShowLargeFile,
                             kNoSupport, kBadData, kRecoverFinish, kCloseAction, kUpdateLanguage, kLaunchArguments}) {
        bus.connect(m_mainProgram, QString(), QString::fromLatin1(kInterface), QString::fromLatin1(name), this,
                    SLOT(OnNotification(QDBusMessage)));
    }
    // Every five seconds timerFunc checks that the main program still owns its name, so the
    // process can outlive it by about that long.
    m_watchdog.start(5000);
    // Here the mode is the first word, without a program path before it. With a mode and "French"
    // the command language is "French"; with the mode alone it stays a null string, which
    // TakeLaunchArguments tests for.
    m_mode = commandLine.value(0);
    m_commandLanguage = commandLine.size() >= 2 ? commandLine.last() : QString();
    // The rest of the launch arguments come over the bus.
    Post(kLaunchArgumentsRequest, m_mode);
    return true;
}

// True only if the connection owns the main program's name now, belongs to this process's parent,
// and runs as root or as the same user. The bus is asked anew on each call, so an earlier yes is
// not relied on. Once the parent has exited, getppid() names another process and the answer turns
// to no.
bool AppDelegate::IsMainProgram(const QString& uniqueName) const
{
    if (uniqueName.isEmpty())
        return false;
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    if (bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value() != uniqueName)
        return false;
    const QDBusReply<uint> pid = bus.interface()->servicePid(uniqueName);
    const QDBusReply<uint> uid = bus.interface()->serviceUid(uniqueName);
    // Both replies must be valid before their values count: a failed call yields 0, and a user id
    // of 0 would otherwise pass as root.
    return pid.isValid() && uid.isValid() && static_cast<pid_t>(pid.value()) == ::getppid() &&
           (uid.value() == 0 || uid.value() == ::getuid());
}

// Sends one notification with a string and an empty map, the same two leading arguments that
// OnNotification reads. The owner is checked again just before sending; if that fails the message
// is dropped, and callers are not told.
void AppDelegate::Post(const char* name, const QString& object)
{
    if (!IsMainProgram(m_mainProgram)) {
        Note(QStringLiteral("the main program is not there; %1 dropped").arg(QLatin1String(name)));
        return;
    }
    // Addressed to the main program's connection alone.
    QDBusMessage message = QDBusMessage::createTargetedSignal(m_mainProgram, QString::fromLatin1(kGlimmetPath),
                                                              QString::fromLatin1(kInterface),
                                                              QString::fromLatin1(name));
    // The map is sent even though it is empty, so that the signal keeps its two-argument shape.
    message << object << QVariant::fromValue(UserInfo());
    Bus().send(message);
}

// Accepts the first answer whose mode equals the one this process was started with. Later answers,
// or answers to another mode, change nothing.
void AppDelegate::TakeLaunchArguments(const QString& mode, const QStringList& rest)
{
    if (m_launched || mode != m_mode)
        return;
    m_launched = true;
    // Rebuilds the full word list FromArguments counts. For a large-file start, the path, the
    // mode, one word in `rest` and "French" from the command line make four words. Without a
    // command language the last word of `rest` is taken as the language.
    QStringList arguments = QStringList{QApplication::applicationFilePath(), mode} + rest;
    if (!m_commandLanguage.isNull())
        arguments << m_commandLanguage;
    applicationDidFinishLaunching(LaunchValues::FromArguments(arguments));
}

void AppDelegate::applicationDidFinishLaunching(const LaunchValues& values)
{
    // The language is settled first, so that a message shown below is already translated. An
    // unknown name keeps the current catalogue and captions.
    if (!Blank(values.static_language) && TakeLanguage(values.static_language)) {
        LoadCatalogue();
        SetCaptions();
    }
    // FromArguments fills the values of one mode at most, so the order of these tests does not
    // decide between modes. If none is set, the window stays hidden.
    if (!Blank(values.static_previewNoSupport)) {
        showMessage(NoSupport, values.static_fileinfoaddr);
    } else if (!Blank(values.static_previewfileisbad)) {
        showMessage(BadData, values.static_OriginFilePath);
    } else if (!Blank(values.static_filePath)) {
        preview(values.static_filePath, values.static_OriginFilePath);
    } else if (!Blank(values.static_largeFile)) {
        showMessage(LargeFile, values.static_OriginFilePath);
    } else if (!Blank(values.static_startprocess)) {
        // The window stays hidden until the bytes arrive.
        if (!values.static_OriginFilePath.isEmpty())
            Post(kByDataAfterStart, values.static_OriginFilePath);
    }
}

// Single entry for everything the main program sends. The first argument is a string whose meaning
// depends on the member name, the second the map with origin path, suffix or language.
void AppDelegate::OnNotification(const QDBusMessage& message)
{
    const QString name = message.member();
    // The sender must be the connection recorded at the start and must still pass the full check
    // now; the subscription alone does not show that it still owns the name.
    if (message.service() != m_mainProgram || !IsMainProgram(message.service())) {
        Note(name + QStringLiteral(" from ") + message.service() + QStringLiteral(" ignored"));
        return;
    }
    const QVariant first = message.arguments().value(0);
    // An empty or non-string first argument counts as no data, and previewFromData then gets a
    // null pointer.
    const bool hasObject = first.userType() == QMetaType::QString && !first.toString().isEmpty();
    const QString object = first.toString();
    const UserInfo info = ReadUserInfo(message);
    const QString origin = info.value(QString::fromLatin1(kKeyOriginPath));
    if (name == QLatin1String(kLaunchArguments)) {
        // Only this notification uses a third argument, the list of remaining words; if it is
        // absent the list is empty.
        TakeLaunchArguments(object, message.arguments().value(2).toStringList());
    } else if (name == QLatin1String(kUserClickPreview)) {
        preview(object, origin);
    } else if (name == QLatin1String(kFennickTerminated)) {
        QCoreApplication::exit(0);
    } else if (name == QLatin1String(kHiddenWindow)) {
        hiddenWindow();
    } else if (name == QLatin1String(kPreviewFromData)) {
        previewFromData(hasObject ? &object : nullptr, info.value(QString::fromLatin1(kKeySuffix)), origin);
    } else if (name == QLatin1String(kShowLargeFile)) {
        showMessage(LargeFile, object);
    } else if (name == QLatin1String(kNoSupport)) {
        showMessage(NoSupport, object);
    } else if (name == QLatin1String(kBadData)) {
        showMessage(BadData, object);
    } else if (name == QLatin1String(kRecoverFinish)) {
        recoverFinish();
    } else if (name == QLatin1String(kCloseAction)) {
        dismiss();
    } else if (name == QLatin1String(kUpdateLanguage)) {
        UpdateLanguage(info.value(QString::fromLatin1(kKeyLanguage)));
    }
}

void AppDelegate::timerFunc()
{
    // The main program is its bus name's owner that started this process; when the name
    // is gone or has passed to anybody else, there is nothing left to preview for.
    QDBusConnection bus = Bus();
    // A lost bus connection ends the process too, since no further request could arrive.
    if (!bus.isConnected() || bus.interface() == nullptr ||
        bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value() != m_mainProgram) {
        Note(QStringLiteral("the main program is gone"));
        QCoreApplication::exit(0);
    }
}

// Gives each button its icons and the type its click reports. Minimise and zoom have the same
// disabled icon for every state, matching BtnClick, which ignores their types.
void AppDelegate::setCloseBtn()
{
    struct Setting {
        NSButtonMini* button;
        const char* normal;
        const char* pressed;
        const char* hover;
        int type;
    };
    const Setting settings[] = {
        {window->closeBtn, "Application/exit_normal.png", "Application/exit_hover.png", "Application/exit_hover.png",
         NSButtonMini::Close},
        {window->minBtn, "Application/all_disable.png", "Application/all_disable.png", "Application/all_disable.png",
         NSButtonMini::Minimise},
        {window->maxBtn, "Application/all_disable.png", "Application/all_disable.png", "Application/all_disable.png",
         NSButtonMini::Zoom},
        {window->btnRecover, "button/button80_normal.png", "button/button80_pressing.png",
         "button/button80_hover.png", NSButtonMini::Recover},
        {window->btn_recover, "button/button80_normal.png", "button/button80_pressing.png",
         "button/button80_hover.png", NSButtonMini::Recover},
        {window->btn_ok, "button/button120_normal.png", "button/button120_pressing.png",
         "button/button120_hover.png", NSButtonMini::Ok},
    };
    for (const Setting& s : settings) {
        s.button->setDefaultIco(QLatin1String(s.normal));
        s.button->loadDefaultIco();
        s.button->setPressIco(QLatin1String(s.pressed));
        s.button->setHoverIco(QLatin1String(s.hover));
        s.button->setType(s.type);
    }
}

// Returns the buttons to their resting look each time the window comes forward. It reloads the
// default icons, so setCloseBtn must have set them before.
void AppDelegate::loadInitBtnStyle()
{
    for (NSButtonMini* button : {window->closeBtn, window->minBtn, window->maxBtn}) {
        button->loadDefaultIco();
        button->initValues();
    }
    window->btnRecover->loadDefaultIco();
    window->btnRecover->initValues();
    window->btnRecover->loadDefaultTextColor();
    for (NSButtonMini* button : {window->btn_recover, window->btn_ok}) {
        button->loadDefaultIco();
        button->loadDefaultTextColor();
        button->initValues();
    }
}

// Empties the content area and forgets what was shown. The views are deleted at once, not with
// deleteLater(), so PutMessageText cannot find the old label and reuse it, and Shown does not
// report a stale view. Only direct children are listed, because each deletes its own children.
void AppDelegate::removeAllSubViews()
{
    for (QWidget* child : window->viewSuper->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    m_shownFile.clear();
    m_shownSuffix.clear();
    m_shownBytes.clear();
}

// Translated on each call, so the text follows the catalogue installed at that moment. The two
// preview kinds have no message and give an empty string.
QString AppDelegate::MessageText(int kind) const
{
    switch (kind) {
    case LargeFile:
        return tr("Unable to preview. The file size exceeds the allowable limit.");
    case NoSupport:
        return tr("This file type is not supported to preview.");
    case BadData:
        return tr("Unable to preview. The file may be corrupted!");
    default:
        return QString();
    }
}

// Creates the label the first time and afterwards only replaces its text. That lets UpdateLanguage
// retranslate a message without rebuilding the view.
void AppDelegate::PutMessageText()
{
    QWidget* content = window->viewSuper;
    auto* text = content->findChild<QLabel*>(QStringLiteral("messageText"), Qt::FindDirectChildrenOnly);
    if (text == nullptr) {
        text = new QLabel(content);
        text->setObjectName(QStringLiteral("messageText"));
        QFont font(QStringLiteral("Avenir"));
        font.setPixelSize(14);
        text->setFont(font);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        QPalette colours = text->palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        text->setPalette(colours);
        QRect frame = previewviews::FromBottomLeft(kTextFrame, content->height());
        // setHeight moves the bottom edge only, so the top stays in place while the label grows
        // downwards to 16 * 2 + 8 = 40 pixels.
        frame.setHeight(frame.height() * kTextLines + 8);
        text->setGeometry(frame);
        text->show();
    }
    text->setText(MessageText(static_TitleIndex));
}

// Captions do not change by themselves when a catalogue is swapped, so this has to be called after
// LoadCatalogue. The buttons are laid out again after their texts are set.
void AppDelegate::SetCaptions()
{
    window->btnRecover->setText(tr("Recover"));
    window->btn_recover->setText(tr("Recover"));
    window->btn_ok->setText(tr("OK"));
    window->LayOutButtons();
}

void AppDelegate::showMessage(Kind kind, const QString& object)
{
    // Set before PutMessageText, which picks the text from it.
    static_TitleIndex = kind;
    window->btnRecover->hide();
    window->btn_recover->show();
    window->btn_ok->show();
    // Type 2 makes recover send the token in fileInfoAddr, type 1 the path in originFilePath. Only
    // the field that belongs to the kind is replaced below; recover does not look at the other.
    static_recovertype = kind == NoSupport ? 2 : 1;
    removeAllSubViews();
    if (kind == NoSupport)
        fileInfoAddr = object;
    else
        originFilePath = object;
    QWidget* content = window->viewSuper;
    previewviews::getLocalImageViewFromFilePath(QStringLiteral(":/res/Application/tips_fail60.png"),
                                                previewviews::FromBottomLeft(kIconFrame, content->height()), content)
        ->show();
    PutMessageText();
    window->btnRecover->setEnabled(true);
    SetCaptions();
    bringForward();
}

// Shows a file from disk. If the path is not a regular file the window still comes forward, with
// an empty content area and Recover aimed at the origin path.
void AppDelegate::preview(const QString& path, const QString& origin)
{
    static_TitleIndex = FilePreview;
    window->btnRecover->show();
    window->btn_recover->hide();
    window->btn_ok->hide();
    static_recovertype = 1;
    removeAllSubViews();
    originFilePath = origin;
    QWidget* content = window->viewSuper;
    if (QFileInfo(path).isFile()) {
        m_shownFile = path;
        m_shownSuffix = QFileInfo(path).suffix();
        QWidget* view = nullptr;
        // Only "pdf" and "PDF" match; a mixed-case "Pdf" goes to the general view. Splitting at
        // slashes then asks whether the path has a folder part: "a/b.txt" gives two pieces and the
        // general view, plain "notes.txt" gives one and the text view.
        if (m_shownSuffix == QLatin1String("pdf") || m_shownSuffix == QLatin1String("PDF"))
            view = previewviews::getPDFViewFromFilePath(path, content->rect(), content);
        else if (path.split(QLatin1Char('/')).size() >= 2)
            view = previewviews::createPreviewView(path, content);
        else
            view = previewviews::createTextFieldView(path, content);
        // Qt keeps a child hidden when it is added to a parent already on screen, so it has to be
        // shown explicitly.
        view->show();
    }
    window->btnRecover->setEnabled(true);
    window->btnRecover->setText(tr("Recover"));
    window->LayOutButtons();
    bringForward();
}

// Shows content that arrives as base64 text, without a file. A null pointer leaves the area empty
// but still brings the window forward.
void AppDelegate::previewFromData(const QString* base64, const QString& suffix, const QString& origin)
{
    static_TitleIndex = DataPreview;
    window->btnRecover->show();
    window->btn_recover->hide();
    window->btn_ok->hide();
    static_recovertype = 1;
    removeAllSubViews();
    if (base64 != nullptr) {
        const QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The decoder stops at foreign characters but accepts missing padding, so the length is
        // tested as well: "QUI=" decodes to "AB" and passes, "QUI" has three characters and is
        // refused. Empty text is refused too.
        const bool clean = decoded && !base64->isEmpty() && base64->toLatin1().size() % 4 == 0;
        if (clean) {
            originFilePath = origin;
            m_shownBytes = *decoded;
            m_shownSuffix = suffix;
            // Suffixes are compared exactly, in all-lower or all-upper case, so "Jpg" matches
            // nothing. With a suffix outside these groups no view is made, though the bytes are
            // still recorded.
            static const QStringList pictures = {"bmp", "BMP", "cr2", "CR2", "gif", "GIF", "jpg", "JPG", "mrw",
                                                 "MRW", "orf", "ORF", "png", "PNG", "psd", "PSD", "raw", "RAW",
                                                 "tif", "TIF", "tiff", "TIFF", "pages", "PAGES", "key", "KEY",
                                                 "numbers", "NUMBERS"};
            QWidget* content = window->viewSuper;
            QWidget* view = nullptr;
            if (pictures.contains(suffix))
                view = previewviews::getImageViewFromData(*decoded, content->rect(), content);
            else if (suffix == QLatin1String("pdf") || suffix == QLatin1String("PDF"))
                view = previewviews::getPDFViewFromData(*decoded, content->rect(), content);
            else if (QStringList{"htm", "HTM", "html", "HTML"}.contains(suffix))
                view = previewviews::getHtmlViewFromData(*decoded, content->rect(), content);
            if (view != nullptr)
                view->show();
        } else {
            // With no origin path, recover sends nothing for data that could not be decoded.
            originFilePath.clear();
        }
    }
    window->btnRecover->setEnabled(true);
    window->btnRecover->setText(tr("Recover"));
    window->LayOutButtons();
    bringForward();
}

// Last step of every showing method, called once the content is in place. The timer at the end is
// tied to the window, so it does not fire after the window is destroyed.
void AppDelegate::bringForward()
{
    // A window that was minimised or taken down by the window system comes back.
    if (window->isVisible() && !window->OnScreen())
        window->hide();
    // Clears the minimised bit alone; other states, such as maximised, are kept.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->SetAboveOthers(true);
    loadInitBtnStyle();
    if (!m_placed) {
        // First shown in the middle of the screen; later where the user left it.
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centres on the area left free by panels. A 600 by 400 frame in a free area of 1920
            // by 1040 starting at 0,0 gets its top-left corner at 660,320.
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    // Half a second above everything, the main program's window included; then a
    // normal window again.
    QTimer::singleShot(500, window.get(), [this] { window->SetAboveOthers(false); });
}

// Hides the window on this side's initiative and tells the main program. hiddenWindow only hides,
// since there the main program asked for it. The process keeps running either way, ready for the
// next preview.
void AppDelegate::dismiss()
{
    window->hide();
    Post(kGrayPreviewBtn, QString());
}

// Sends the main program what it needs to recover the shown item, then closes the preview. With an
// empty path or token, or before anything was shown, nothing is sent and the window stays as it
// is.
void AppDelegate::recover()
{
    if (static_recovertype == 1 && !originFilePath.isEmpty()) {
        Post(kRecoverButtonClick, originFilePath);
        dismiss();
    } else if (static_recovertype == 2 && !fileInfoAddr.isEmpty()) {
        Post(kByNoSupport, fileInfoAddr);
        dismiss();
    }
}

void AppDelegate::hiddenWindow() { window->hide(); }

void AppDelegate::BtnClick(int type)
{
    switch (type) {
    case NSButtonMini::Close:
    case NSButtonMini::Ok:
        dismiss();
        break;
    case NSButtonMini::Recover:
        recover();
        break;
    default:
        break;
    }
}

// Changes only the index, and only for a name in the list. The caller has to load the catalogue
// and set the texts again for the change to be seen.
bool AppDelegate::TakeLanguage(const QString& name)
{
    const int index = ArrLanguage().indexOf(name);
    if (index < 0)
        return false;
    static_languageIndex = index;
    return true;
}

void AppDelegate::LoadCatalogue()
{
    // The main program's catalogues, in its folder three levels above this program's.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../../Language");
    auto* translator = new QTranslator(this);
    // If loading fails the old catalogue is removed all the same, and tr() falls back to the
    // English source texts rather than staying in the previous language.
    if (!translator->load(ArrLanguage().at(static_languageIndex), folder)) {
        Note(QStringLiteral("no catalogue for %1").arg(ArrLanguage().at(static_languageIndex)));
        delete translator;
        translator = nullptr;
    }
    // The old translator is taken out of the application before it is deleted, and the new one is
    // installed after that.
    if (m_translator != nullptr) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = translator;
    if (m_translator != nullptr)
        QCoreApplication::installTranslator(m_translator);
}

// The test below relies on the message kinds coming before FilePreview in the enumeration. The
// label is looked up as well, because the index alone does not tell whether a message has been put
// up.
void AppDelegate::UpdateLanguage(const QString& language)
{
    if (TakeLanguage(language))
        LoadCatalogue();
    // A message on show takes the new language; a file preview stays as it is.
    if (static_TitleIndex < FilePreview &&
        window->viewSuper->findChild<QLabel*>(QStringLiteral("messageText"), Qt::FindDirectChildrenOnly) != nullptr)
        PutMessageText();
    SetCaptions();
    window->SetAboveOthers(true);
    loadInitBtnStyle();
}

void AppDelegate::recoverFinish()
{
    QMessageBox box(QMessageBox::Warning, tr("Tips"), tr("Tips"), QMessageBox::Ok, window.get());
    box.setInformativeText(tr("Recover complete."));
    box.setButtonText(QMessageBox::Ok, tr("OK"));
    // exec() runs its own event loop until the box is closed, so notifications and the watchdog
    // are still handled while it is open.
    box.exec();
}

namespace {

// The window system's id of the window; 0 before it has one.
WId NativeWindow(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    // winId() would create the native window if there were none, so the platform handle is tested
    // first and merely asking has no side effect.
    return handle != nullptr && handle->handle() != nullptr ? handle->winId() : 0;
}

}  // namespace

// Describes the current state as lines of key=value, read from the fields and the live widgets
// without changing them.
QString AppDelegate::Shown() const
{
    // Indexed by static_TitleIndex, so the order must follow the Kind enumeration.
    static const char* const kinds[] = {"largefile", "nosupport", "badfile", "file", "bytes"};
    QString kind = QStringLiteral("nothing");
    // static_recovertype is set to 1 or 2 by each showing method, so 0 means nothing has been
    // shown yet.
    if (static_recovertype != 0)
        kind = QLatin1String(kinds[static_TitleIndex]);
    QString view = QStringLiteral("none");
    int refused = 0;
    QString message;
    for (QWidget* child : window->viewSuper->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The view is reported by the child's object name, with the message label reported as
        // "message". The icon is passed over so that it does not hide that.
        if (child->objectName() == QLatin1String("messageText")) {
            message = static_cast<QLabel*>(child)->text();
            view = QStringLiteral("message");
        } else if (child->objectName() != QLatin1String("messageIcon")) {
            view = child->objectName();
        }
        if (auto* html = qobject_cast<HtmlView*>(child)) {
            if (auto* document = qobject_cast<InertDocument*>(html->document()))
                refused = document->Refused();
        }
    }
    QString text;
    QTextStream out(&text);
    // The size and hash cover only bytes received over the bus; for a file preview they describe
    // an empty array, and `file` names what is shown.
    out << "kind=" << kind << "\n"
        << "origin=" << originFilePath << "\n"
        << "token=" << fileInfoAddr << "\n"
        << "file=" << m_shownFile << "\n"
        << "suffix=" << m_shownSuffix << "\n"
        << "size=" << m_shownBytes.size() << "\n"
        << "sha1=" << QCryptographicHash::hash(m_shownBytes, QCryptographicHash::Sha1).toHex() << "\n"
        << "language=" << ArrLanguage().at(static_languageIndex) << "\n"
        << "visible=" << (window->isVisible() ? 1 : 0) << "\n"
        << "onscreen=" << (window->OnScreen() ? 1 : 0) << "\n"
        << "above=" << (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0) << "\n"
        << "window=" << NativeWindow(window.get()) << "\n"
        << "view=" << view << "\n"
        << "message=" << message << "\n"
        << "recover=" << window->btnRecover->text() << "\n"
        << "ok=" << window->btn_ok->text() << "\n"
        << "refused=" << refused << "\n";
    return text;
}
