/*
 * Runs a preview window as a D-Bus peer of the process that started it. Start joins the private
 * bus, claims the service name, checks who owns the main program's name, subscribes to the
 * notifications and then asks for the remaining launch arguments. The answer and later
 * notifications enter through OnNotification, and those that bring content go on to ShowFile,
 * ShowBytes or ShowMessage. These replace the content state as a whole and call Present. The
 * buttons send the kept origin or token back through Post. IsMainProgram guards both directions,
 * so it has to hold for receiving as well as for sending.
 */
#include "GlimmetStandIn.h"

#include "PreviewProtocol.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFile>
#include <QHBoxLayout>
#include <QPixmap>
#include <QTextStream>
#include <QVBoxLayout>

#include <cstdio>

#include <unistd.h>

using namespace previewprotocol;

namespace {

using UserInfo = QMap<QString, QString>;

// Names are matched exactly, case included: "english" is not in the list and leaves m_language as
// it was.
const QStringList& LanguageNames()
{
    static const QStringList names = {"Chinese", "English", "Japanese", "French", "German",
                                      "ChineseTW", "Dutch", "Italian", "Portuguese", "Spanish"};
    return names;
}

void Say(const QString& text)
{
    std::fprintf(stderr, "Glimmet: %s\n", text.toLocal8Bit().constData());
}

// Gives an empty map when the second argument is absent or is not a string-to-string map. Callers
// read it with value(), so a missing key and a missing map both come out as an empty string.
UserInfo ReadUserInfo(const QDBusMessage& message)
{
    UserInfo info;
    if (message.arguments().size() < 2)
        return info;
    const QVariant second = message.arguments().at(1);
    if (second.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = second.value<QDBusArgument>();
        // Extraction with >> does not convert between types, so the signature has to match before
        // the map is read.
        if (argument.currentSignature() == QLatin1String("a{ss}"))
            argument >> info;
    }
    return info;
}

}  // namespace

GlimmetStandIn::GlimmetStandIn()
{
    // QtDBus can marshal only types it knows, and Post puts a UserInfo into its messages, so this
    // has to run before Start posts the first one.
    qDBusRegisterMetaType<UserInfo>();
    m_window.setWindowTitle(QStringLiteral("Glimmet"));
    // The label and the buttons are children of m_window, which deletes them; the raw pointers are
    // not owned here.
    m_label = new QLabel(&m_window);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumSize(320, 240);
    m_recover = new QPushButton(QStringLiteral("Recover"), &m_window);
    m_ok = new QPushButton(QStringLiteral("OK"), &m_window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_recover);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(&m_window);
    layout->addWidget(m_label);
    layout->addLayout(buttons);
    connect(m_recover, &QPushButton::clicked, this, &GlimmetStandIn::ClickRecover);
    connect(m_ok, &QPushButton::clicked, this, &GlimmetStandIn::ClickOk);
    connect(&m_watchdog, &QTimer::timeout, this, &GlimmetStandIn::Watchdog);
}

// Looks the connection up by the name Start gave it. Before Start has connected, the result is a
// disconnected connection whose interface() is null.
QDBusConnection GlimmetStandIn::Bus() const { return QDBusConnection(QStringLiteral("glimmet-bus")); }

bool GlimmetStandIn::Start(const QStringList& arguments)
{
    // Only the main program's private bus: its address comes from the program that
    // started this one, never a bus of the desktop.
    const QByteArray address = qgetenv(kBusAddressVariable);
    if (address.isEmpty()) {
        Say(QStringLiteral("no bus address"));
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("glimmet-bus"));
    if (!bus.isConnected() || bus.interface() == nullptr) {
        Say(QStringLiteral("the bus cannot be reached"));
        return false;
    }
    // One preview at a time: a second start finds the name taken and ends quietly.
    if (!bus.registerService(QString::fromLatin1(kGlimmetName))) {
        Say(QStringLiteral("already running"));
        return false;
    }
    // Nothing is asked of, or taken from, a main program that did not start this one.
    m_mainProgram = bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value();
    // A name without an owner yields an empty string, which IsMainProgram refuses too, so the
    // start also fails when no main program is on the bus.
    if (!IsMainProgram(m_mainProgram)) {
        Say(QStringLiteral("the owner of %1 is not the program that started this one; refused")
                .arg(QLatin1String(kFennickName)));
        return false;
    }
    // The subscriptions name the unique connection just checked, not the well-known name, so a
    // later owner of that name is not heard. They come before the request below, so that its
    // answer finds a receiver.
    for (const char* name : {kUserClickPreview, kPreviewFromData, kShowLargeFile, kNoSupport, kBadData, kHiddenWindow,
                             kUpdateLanguage, kFennickTerminated, kRecoverFinish, kCloseAction, kLaunchArguments}) {
        bus.connect(m_mainProgram, QString(), QString::fromLatin1(kInterface), QString::fromLatin1(name), this,
                    SLOT(OnNotification(QDBusMessage)));
    }
    m_watchdog.start(5000);
    // Has to be stored before the answer arrives: TakeLaunchArguments compares the mode with it
    // and takes the language from it.
    m_commandLine = arguments;
    // The rest of the launch arguments come over the bus.
    Post(kLaunchArgumentsRequest, m_commandLine.value(0));
    return true;
}

// Rebuilds the full argument list from the mode, the words received over the bus and the last word
// of the command line. With the command line {kModeFilePath, "French"} and the rest {"/tmp/a.png",
// "/home/a.png"} the list has four entries; "French" is taken off, and the three left match the
// first branch, which shows /tmp/a.png with /home/a.png as its origin.
void GlimmetStandIn::TakeLaunchArguments(const QString& mode, const QStringList& rest)
{
    // Only the first answer with the mode of the command line counts; repeated or mismatched ones
    // change nothing.
    if (m_launched || mode != m_commandLine.value(0))
        return;
    m_launched = true;
    QStringList args = QStringList{mode} + rest;
    if (m_commandLine.size() >= 2)
        args << m_commandLine.last();
    // The last word is removed even when it names no known language, since the branches below
    // count the entries without it. The longest form is mode, suffix, origin, data and language,
    // which makes five.
    if (args.size() >= 3 && args.size() <= 5) {
        const QString language = args.takeLast();
        if (LanguageNames().contains(language))
            m_language = language;
    }
    // Each branch checks the exact count before it uses at(), which must not go past the end. A
    // mode with another count shows nothing.
    if (mode == QLatin1String(kModeFilePath) && args.size() == 3) {
        ShowFile(args.at(1), args.at(2));
    } else if (mode == QLatin1String(kModeLargeFile) && args.size() == 2) {
        ShowMessage(Kind::LargeFile, args.at(1));
    } else if (mode == QLatin1String(kModeBadFile) && args.size() == 2) {
        ShowMessage(Kind::BadFile, args.at(1));
    } else if (mode == QLatin1String(kModeNoSupport) && args.size() == 2) {
        ShowMessage(Kind::NoSupport, args.at(1));
    } else if (mode == QLatin1String(kModeStartProcess) && args.size() == 2) {
        // This mode opens no window; it only hands its argument back to the main program.
        if (!args.at(1).isEmpty())
            Post(kByDataAfterStart, args.at(1));
    } else if (mode == QLatin1String(kModeFileSuffix) && args.size() == 4) {
        ShowBytes(QByteArray::fromBase64(args.at(3).toLatin1()), args.at(1), args.at(2));
    }
}

// Asks the bus anew on each call, so a change of owner takes effect at once. When the parent
// exits, getppid() gives another process and the check fails from then on. The queries block until
// the bus answers.
bool GlimmetStandIn::IsMainProgram(const QString& uniqueName) const
{
    if (uniqueName.isEmpty())
        return false;
    QDBusConnection bus = Bus();
    if (bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value() != uniqueName)
        return false;
    const QDBusReply<uint> pid = bus.interface()->servicePid(uniqueName);
    const QDBusReply<uint> uid = bus.interface()->serviceUid(uniqueName);
    // A failed QDBusReply holds the default value 0, which as a uid means root, so without
    // isValid() a failed lookup would pass the user test.
    return pid.isValid() && uid.isValid() && static_cast<pid_t>(pid.value()) == ::getppid() &&
           (uid.value() == 0 || uid.value() == ::getuid());
}

// Argument 0 is the object string, 1 the user info map and 2 the word list that only
// kLaunchArguments reads. Missing arguments become empty values instead of failing.
void GlimmetStandIn::OnNotification(const QDBusMessage& message)
{
    const QString name = message.member();
    // The sender must be the connection accepted in Start and must still pass the full check now.
    if (message.service() != m_mainProgram || !IsMainProgram(message.service())) {
        Say(name + QStringLiteral(" from ") + message.service() + QStringLiteral(" ignored"));
        return;
    }
    const QString object = message.arguments().value(0).toString();
    const UserInfo info = ReadUserInfo(message);
    Say(QStringLiteral("received ") + name);
    if (name == QLatin1String(kLaunchArguments)) {
        TakeLaunchArguments(object, message.arguments().value(2).toStringList());
    } else if (name == QLatin1String(kUserClickPreview)) {
        ShowFile(object, info.value(QString::fromLatin1(kKeyOriginPath)));
    } else if (name == QLatin1String(kPreviewFromData)) {
        ShowBytes(QByteArray::fromBase64(object.toLatin1()), info.value(QString::fromLatin1(kKeySuffix)),
                  info.value(QString::fromLatin1(kKeyOriginPath)));
    } else if (name == QLatin1String(kShowLargeFile)) {
        ShowMessage(Kind::LargeFile, object);
    } else if (name == QLatin1String(kNoSupport)) {
        ShowMessage(Kind::NoSupport, object);
    } else if (name == QLatin1String(kBadData)) {
        ShowMessage(Kind::BadFile, object);
    } else if (name == QLatin1String(kHiddenWindow)) {
        // Hides without an answer, whereas kCloseAction below also posts kGrayPreviewBtn.
        m_window.hide();
    } else if (name == QLatin1String(kUpdateLanguage)) {
        const QString language = info.value(QString::fromLatin1(kKeyLanguage));
        if (LanguageNames().contains(language))
            m_language = language;
    } else if (name == QLatin1String(kFennickTerminated)) {
        QCoreApplication::exit(0);
    } else if (name == QLatin1String(kRecoverFinish)) {
        Say(QStringLiteral("Tips: Recover complete."));
    } else if (name == QLatin1String(kCloseAction)) {
        m_window.hide();
        Post(kGrayPreviewBtn, QString());
    }
}

// Ends the program when no termination notice arrives, for example after a crash of the main
// program. Another connection owning the name counts as gone too.
void GlimmetStandIn::Watchdog()
{
    QDBusConnection bus = Bus();
    // The connection is tested first because interface() is null once it is closed.
    if (!bus.isConnected() || bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value() != m_mainProgram) {
        Say(QStringLiteral("the main program is gone"));
        QCoreApplication::exit(0);
    }
}

// A file that cannot be opened leaves m_bytes empty; like any data that does not decode as a
// picture, it is then presented as the text of its origin path.
void GlimmetStandIn::ShowFile(const QString& file, const QString& origin)
{
    m_kind = Kind::File;
    m_shownFile = file;
    m_origin = origin;
    m_token.clear();
    QFile in(file);
    // Reads at most 64 MiB, so for a longer file the size and hash in Shown cover only that first
    // part.
    m_bytes = in.open(QIODevice::ReadOnly) ? in.read(64 * 1024 * 1024) : QByteArray();
    m_suffix = file.mid(file.lastIndexOf(QLatin1Char('.')) + 1);
    QPixmap picture;
    const bool isPicture = picture.loadFromData(m_bytes);
    Present(origin, isPicture ? &picture : nullptr);
}

// The picture format is detected from the data itself; the suffix is only kept for Shown.
void GlimmetStandIn::ShowBytes(const QByteArray& bytes, const QString& suffix, const QString& origin)
{
    m_kind = Kind::Bytes;
    m_shownFile.clear();
    m_bytes = bytes;
    m_suffix = suffix;
    m_origin = origin;
    m_token.clear();
    QPixmap picture;
    const bool isPicture = picture.loadFromData(bytes);
    Present(origin, isPicture ? &picture : nullptr);
}

// The string is a token for NoSupport and an origin path for the other kinds. The field not used
// is cleared, so that Recover cannot send a value left from earlier content.
void GlimmetStandIn::ShowMessage(Kind kind, const QString& originOrToken)
{
    m_kind = kind;
    m_shownFile.clear();
    m_bytes.clear();
    m_suffix.clear();
    if (kind == Kind::NoSupport) {
        m_token = originOrToken;
        m_origin.clear();
        Present(QStringLiteral("This file type is not supported to preview."), nullptr);
    } else {
        m_origin = originOrToken;
        m_token.clear();
        Present(kind == Kind::LargeFile ? QStringLiteral("The file is too large to preview.")
                                        : QStringLiteral("The file is damaged and cannot be previewed."),
                nullptr);
    }
}

// A null picture selects the text. The pointer is used only during the call, so callers may pass a
// local pixmap.
void GlimmetStandIn::Present(const QString& text, const QPixmap* picture)
{
    // Fits the picture into the box without distortion: 640x240 becomes 320x120.
    if (picture != nullptr)
        m_label->setPixmap(picture->scaled(320, 240, Qt::KeepAspectRatio));
    else
        m_label->setText(text);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

// The content state stays as it is, so Shown still describes the last content afterwards, with
// visible=0.
void GlimmetStandIn::Dismiss()
{
    m_window.hide();
    Post(kGrayPreviewBtn, QString());
}

// The kind decides which value goes back: the token for NoSupport, otherwise the origin. It is
// posted before Dismiss sends kGrayPreviewBtn. Without a value to send, the click only dismisses
// the window.
void GlimmetStandIn::ClickRecover()
{
    if (m_kind == Kind::NoSupport) {
        if (!m_token.isEmpty())
            Post(kByNoSupport, m_token);
    } else if (m_kind != Kind::Nothing && !m_origin.isEmpty()) {
        Post(kRecoverButtonClick, m_origin);
    }
    Dismiss();
}

void GlimmetStandIn::ClickOk() { Dismiss(); }

QString GlimmetStandIn::Shown()
{
    // Indexed by the value of Kind, so the order must follow the enum: BadFile is 4 and gives
    // "badfile". A new kind needs its entry at the same place.
    static const char* const kinds[] = {"nothing", "file", "bytes", "largefile", "badfile", "nosupport"};
    QString text;
    QTextStream out(&text);
    out << "kind=" << kinds[static_cast<int>(m_kind)] << "\n"
        << "origin=" << m_origin << "\n"
        << "token=" << m_token << "\n"
        << "file=" << m_shownFile << "\n"
        << "suffix=" << m_suffix << "\n"
        << "size=" << m_bytes.size() << "\n"
        << "sha1=" << QCryptographicHash::hash(m_bytes, QCryptographicHash::Sha1).toHex() << "\n"
        << "language=" << m_language << "\n"
        << "visible=" << (m_window.isVisible() ? 1 : 0) << "\n";
    return text;
}

// Checks the receiver again before each message and drops the message if the check fails. Sending
// does not wait for an answer.
void GlimmetStandIn::Post(const char* name, const QString& object)
{
    QDBusConnection bus = Bus();
    if (!IsMainProgram(m_mainProgram)) {
        Say(QStringLiteral("the main program is not there; %1 dropped").arg(QLatin1String(name)));
        return;
    }
    QDBusMessage message = QDBusMessage::createTargetedSignal(m_mainProgram, QString::fromLatin1(kGlimmetPath),
                                                              QString::fromLatin1(kInterface),
                                                              QString::fromLatin1(name));
    // An empty map goes along as second argument, which gives the message the same object and map
    // layout that OnNotification reads.
    message << object << QVariant::fromValue(UserInfo());
    bus.send(message);
}
