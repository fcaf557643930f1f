/*
 * Builds the stick as a chain of tools run one at a time through a single QProcess, with m_nStep
 * telling SlotProcessFinished which one has ended. A burn goes through 0 unmount, 1 erase, 4
 * restore, 5 rename and 6, where run() lays out files in a thread; 7 means stopped.
 * CheckBaseSystemExisting uses the same process for 2 and 3 to find the recovery image, and has to
 * set m_strImagePath before a burn reaches its restore. The identity stored when the stick is
 * chosen is compared again before the unmount and before the erase.
 */
#include "CMacBurnDevice.h"

#include "DebugCategories.h"
#include "BootMediaPaths.h"
#include "CLogFennick.h"
#include "Disks.h"
#include "PListParser.h"
#include "PrivateRuntimeFolder.h"
#include "StickLayout.h"
#include "UserFiles.h"
#include "UserFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CMacBurnDevice* g_device = nullptr;
// While this is unset, a downloaded image that is found is not used.
std::function<bool(const QString&)> g_imageCheck;
// When set, it replaces all of StickStillChosen, the system disk test included.
std::function<bool(const QString&, QString*)> g_stickCheck;

const char kImageName[] = "BaseSystem.dmg";
const char kDownloadedImageName[] = "FennickBaseSystem.dmg";

// Text of a tool's output as the log keeps it: Latin-1 up to the first zero byte.
QString OutputText(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

// For the log only: the quotes mark arguments that are empty or hold a space, while the tool
// itself gets the list unquoted.
QString CommandText(const QString& program, const QStringList& arguments)
{
    QString text = program;
    for (const QString& argument : arguments)
        text += argument.contains(QLatin1Char(' ')) || argument.isEmpty() ? QStringLiteral(" \"%1\"").arg(argument)
                                                                          : QLatin1Char(' ') + argument;
    return text;
}

}  // namespace

CMacBurnDevice* CMacBurnDevice::GetInstence()
{
    // The destructor clears g_device, so a later call makes a new object instead of returning a
    // dangling pointer.
    if (!g_device)
        g_device = new CMacBurnDevice(QCoreApplication::instance());
    return g_device;
}

CMacBurnDevice::CMacBurnDevice(QObject* parent) : QThread(parent), m_process(new QProcess(this))
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                // A crashed tool has no meaningful exit code; -1 makes the steps that test for 0
                // treat it as failed.
                SlotProcessFinished(status == QProcess::CrashExit ? -1 : exitCode);
            });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CMacBurnDevice::SlotProcessReadyRead);
    connect(m_process, &QProcess::errorOccurred, this, &CMacBurnDevice::SlotProcessError);
}

CMacBurnDevice::~CMacBurnDevice()
{
    m_nStep = 7;  // nothing follows whatever is still running
    if (m_process->state() != QProcess::NotRunning) {
        // The process may still report its end during this wait; with step 7 SlotProcessFinished
        // then starts nothing.
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    requestInterruption();
    // A QThread must not be destroyed while it runs, so this waits until run() has returned.
    wait();
    if (!m_diskTablePath.isEmpty())
        unlink(m_diskTablePath.toUtf8().constData());
    if (g_device == this)
        g_device = nullptr;
}

void CMacBurnDevice::SetImageCheck(std::function<bool(const QString&)> check) { g_imageCheck = std::move(check); }

bool CMacBurnDevice::MayOfferDisk(const QString& disk)
{
    std::string why;
    return !platform::IsSystemDisk(disk.toStdString(), &why);
}

void CMacBurnDevice::SetUSBDevName(QString name)
{
    m_strUsbDisk = name;
    // The restore, the rename and the layout all work on the second partition: disk3 gives
    // disk3s2.
    m_strTargetPartition = QStringLiteral("%1s%2").arg(name).arg(2);
    std::string error;
    // Takes the identity the disk has now, unlike SetUSBDevice, which takes the one from the list.
    // A failure is only logged here; m_haveStick then makes StickStillChosen refuse the burn.
    m_haveStick = platform::IdentifyDisk(name.toStdString(), &m_stick, &error);
    if (!m_haveStick)
        g_FennickLog.Log(QStringLiteral("stick %1 cannot be identified: %2").arg(name, QString::fromStdString(error)));
}

void CMacBurnDevice::SetUSBDevice(const QString& name, const platform::DiskIdentity* listed)
{
    m_strUsbDisk = name;
    m_strTargetPartition = QStringLiteral("%1s%2").arg(name).arg(2);
    // An identity for another name counts as none. Keeping the listed one, not a fresh one, lets
    // StickStillChosen notice a disk swapped between listing and burning.
    m_haveStick = listed != nullptr && listed->bsdName == name.toStdString();
    if (m_haveStick)
        m_stick = *listed;
    else
        g_FennickLog.Log(QStringLiteral("stick %1 was not identified when it was listed").arg(name));
}

void CMacBurnDevice::SetStickCheckForTests(std::function<bool(const QString&, QString*)> check)
{
    g_stickCheck = std::move(check);
}

// Looks at the disk afresh on each call and compares it with m_stick. Each refusal writes its
// reason through `why`, which therefore must not be null.
bool CMacBurnDevice::StickStillChosen(QString* why)
{
    if (g_stickCheck)
        return g_stickCheck(m_strUsbDisk, why);
    std::string reason;
    platform::DiskIdentity now;
    if (!m_haveStick) {
        *why = QStringLiteral("no stick was identified when it was chosen");
        return false;
    }
    // Asked again here, although MayOfferDisk exists for the list, because a burn does not depend
    // on the list having been filtered.
    if (platform::IsSystemDisk(m_strUsbDisk.toStdString(), &reason)) {
        *why = QString::fromStdString(reason);
        return false;
    }
    if (!platform::IdentifyDisk(m_strUsbDisk.toStdString(), &now, &reason)) {
        *why = QString::fromStdString(reason);
        return false;
    }
    if (!platform::SameDisk(now, m_stick)) {
        *why = QStringLiteral("%1 is no longer the disk that was chosen").arg(m_strUsbDisk);
        return false;
    }
    return true;
}

bool CMacBurnDevice::WriteDiskTable()
{
    // The runtime folder is looked up (made again when missing, checked again) for every
    // table: one taken away since the last tool must not leave the writer without one.
    std::string error;
    const std::string folder = platform::app::PrivateRuntimeFolder(&error);
    if (folder.empty()) {
        g_FennickLog.Log(QStringLiteral("no private runtime folder: %1").arg(QString::fromStdString(error)));
        return false;
    }
    // The process id keeps the tables of two running instances apart.
    const QString tablePath = QStringLiteral("%1/bootmedia-disks-%2").arg(QString::fromStdString(folder)).arg(getpid());
    // When the runtime folder has moved, the table at the old path is removed before its name is
    // forgotten.
    if (tablePath != m_diskTablePath) {
        if (!m_diskTablePath.isEmpty())
            unlink(m_diskTablePath.toUtf8().constData());
        m_diskTablePath = tablePath;
    }
    const QByteArray path = m_diskTablePath.toUtf8();
    // The text goes to a second file that is then renamed, so a tool that opens the table sees the
    // previous one or the complete new one, not a half-written one.
    const QByteArray temporary = path + ".new";
    // Without an identified stick the table is written with no entry.
    const std::string text = platform::FormatDiskTable(m_haveStick ? std::vector<platform::DiskIdentity>{m_stick}
                                                                   : std::vector<platform::DiskIdentity>{});
    // O_EXCL below refuses an existing file, so one left by an interrupted write has to go first.
    unlink(temporary.constData());
    const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The rename comes last in the chain: a short write or a failed close leaves the previous
    // table in place.
    const bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    close(fd) == 0 && rename(temporary.constData(), path.constData()) == 0;
    if (!ok)
        g_FennickLog.Log(QStringLiteral("the disk table %1 cannot be written").arg(m_diskTablePath));
    return ok;
}

bool CMacBurnDevice::StartTool(const QString& tool, const QStringList& arguments)
{
    // There is one process for all steps, so a second tool is refused, not queued.
    if (m_process->state() != QProcess::NotRunning) {
        qCDebug(bootMediaDebug) << "a tool is still running; not started:" << tool << arguments;
        return false;
    }
    const QString program = BootMediaPaths::ToolFolder() + QLatin1Char('/') + tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (WriteDiskTable())
        environment.insert(QStringLiteral("FENNICK_DISK_TABLE"), m_diskTablePath);
    else
        environment.insert(QStringLiteral("FENNICK_DISK_TABLE"), QStringLiteral("/nonexistent"));
    m_process->setProcessEnvironment(environment);
    qCDebug(bootMediaDebug) << CommandText(program, arguments);
    // Returns without waiting; the outcome comes through SlotProcessFinished or SlotProcessError.
    // The process is opened for writing too because the restore step answers a prompt.
    m_process->start(program, arguments, QIODevice::ReadWrite);
    return true;
}

// Ends the chain simply by starting no further tool. An empty `why` logs nothing, which suits a
// failed tool whose output is already in the log.
void CMacBurnDevice::Fail(int error, const QString& why)
{
    if (!why.isEmpty())
        g_FennickLog.Log(why);
    emit SignalEmitError(error);
}

void CMacBurnDevice::StartBurn()
{
    g_FennickLog.Log(QStringLiteral("StartBurn"));
    // Cleared for each burn: a count left from an earlier one would falsify both the progress and
    // the failure code of the restore step.
    m_nStepCount = 0;
    m_nRestoring = 0;
    m_nStep = 0;
    QString why;
    if (!StickStillChosen(&why)) {
        Fail(0, QStringLiteral("burn refused: %1").arg(why));
        return;
    }
    StartTool(QStringLiteral("diskutil"),
              {QStringLiteral("unmountDisk"), QStringLiteral("/dev/%1").arg(m_strUsbDisk)});
}

void CMacBurnDevice::StopBurn()
{
    // Set first, so that a tool still running is the last of the chain: its end reaches the
    // default branch. The umount itself starts only when no tool is running.
    m_nStep = 7;
    StartTool(QStringLiteral("diskutil"), {QStringLiteral("umount"), QStringLiteral("/dev/%1").arg(m_strRecoveryId)});
}

// Finds a volume name not yet taken in the mount folder by counting up from the given one: with
// "Fennick" and "Fennick1" present the result is "Fennick2".
void CMacBurnDevice::ModifyFileName(QString& name)
{
    const QString folder = QString::fromStdString(platform::VolumesMountFolder()) + QLatin1Char('/');
    QString candidate = name;
    for (int n = 1;; ++n) {
        const QFileInfo info(folder + candidate);
        // exists() follows links and is false for one that leads nowhere, so links are asked about
        // separately.
        if (!info.exists() && !info.isSymLink())
            break;
        candidate = name + QString::number(n);
    }
    name = candidate;
}

void CMacBurnDevice::SlotProcessError(QProcess::ProcessError error)
{
    qCDebug(bootMediaDebug) << "process error" << error;
    // A tool that cannot start never ends: treat it as one that failed, so the chain
    // reports it instead of waiting.
    if (error == QProcess::FailedToStart) {
        g_FennickLog.Log(QStringLiteral("the tool %1 cannot be started: %2")
                             .arg(m_process->program(), m_process->errorString()));
        SlotProcessFinished(-1);
    }
}

void CMacBurnDevice::SlotProcessFinished(int exitCode)
{
    qCDebug(bootMediaDebug) << QStringLiteral("------------------------nRes(%1):%2").arg(exitCode).arg(m_process->errorString());
    g_FennickLog.Log(QStringLiteral("------------------------nRes(%1):%2").arg(exitCode).arg(m_nStep));
    // For steps 1 and 4 this is only the rest, as SlotProcessReadyRead has taken the output along
    // the way. For step 2 it is the whole property list, which that slot leaves in the buffer.
    const QByteArray output = m_process->readAllStandardOutput();
    g_FennickLog.Log(OutputText(output));
    const QByteArray errors = m_process->readAllStandardError();
    if (!errors.isEmpty())
        g_FennickLog.Log(OutputText(errors));
    emit SignalStepEnded(m_nStep, exitCode);

    QString why;
    switch (m_nStep) {
    case 0:
        if (exitCode != 0)
            return Fail(0, QString());
        // Checked a second time because the disk may have been exchanged while the unmount ran,
        // and the next tool destroys its content.
        if (!StickStillChosen(&why))
            return Fail(0, QStringLiteral("erase refused: %1").arg(why));
        // The step changes before the tool starts, because the end of that tool is judged by it.
        // The same holds for the later steps.
        m_nStep = 1;
        StartTool(QStringLiteral("diskutil"), {QStringLiteral("eraseDisk"), QStringLiteral("HFS+"),
                                               QStringLiteral("TempFennick"), QStringLiteral("/dev/%1").arg(m_strUsbDisk)});
        return;
    case 1:
        if (exitCode != 0 || m_strImagePath.isEmpty())
            return Fail(0, m_strImagePath.isEmpty() ? QStringLiteral("no recovery image to restore") : QString());
        // From 1 to 4: the numbers between belong to the image search.
        m_nStep = 4;
        StartTool(QStringLiteral("asr"), {QStringLiteral("-source"), m_strImagePath, QStringLiteral("-target"),
                                          QStringLiteral("/dev/%1").arg(m_strTargetPartition), QStringLiteral("-erase")});
        return;
    case 2:
        // The exit code is not looked at; output without a Recovery volume leads on to the
        // download folder.
        ParsePartitionInfo(output);
        return;
    case 3: {
        bool found = false;
        // A mount that failed needs no test of its own: a folder that does not exist gives no
        // image, and the download folder is searched next.
        if (!m_strRecoveryName.isEmpty())
            found = GetBaseSystemPathByPath(QString::fromStdString(platform::VolumesMountFolder()) +
                                            QLatin1Char('/') + m_strRecoveryName);
        if (!found)
            return SearchDownloadFolderAndAnswer();
        // True means that an image was found, here as in SearchDownloadFolderAndAnswer.
        emit SignalIsNeedDownLoad(true);
        return;
    }
    case 4:
        if (exitCode != 0) {
            g_FennickLog.Log(QStringLiteral("-------progress:%1").arg(m_nStepCount));
            // The count from SlotProcessReadyRead tells an early failure from a late one: 50 steps
            // give code 0, 51 give code 2.
            return Fail(m_nStepCount > 50 ? 2 : 0, QString());
        }
        m_strVolumeName = QStringLiteral("Fennick");
        // Chosen before the rename, since run() later expects the volume mounted under exactly
        // this name.
        ModifyFileName(m_strVolumeName);
        qCDebug(bootMediaDebug) << m_strVolumeName;
        m_nStep = 5;
        StartTool(QStringLiteral("diskutil"), {QStringLiteral("rename"), QStringLiteral("/dev/%1").arg(m_strTargetPartition),
                                               m_strVolumeName});
        return;
    case 5:
        if (exitCode != 0)
            return Fail(2, QString());
        m_nStep = 6;
        m_layoutFailed = false;
        // The layout runs in this object's own thread, so the caller's event loop goes on while
        // files are copied.
        start(QThread::InheritPriority);
        return;
    default:
        return;
    }
}

void CMacBurnDevice::SlotProcessReadyRead()
{
    if (m_nStep == 1) {
        qCDebug(bootMediaDebug) << QDateTime::currentDateTime().toString(Qt::ISODate) << m_process->readAllStandardOutput();
        return;
    }
    // The output of the other steps stays in the buffer for SlotProcessFinished.
    if (m_nStep != 4)
        return;
    qCDebug(bootMediaDebug) << "------------------------kTaskType_MakePe";
    const QString chunk = OutputText(m_process->readAllStandardOutput());
    qCDebug(bootMediaDebug) << chunk;
    g_FennickLog.Log(chunk);
    // The tool waits for this answer and would otherwise not go on. The length is given because
    // the text holds a zero byte.
    if (chunk.contains(QLatin1String("[ny]:")))
        m_process->write("y\n\0", 3);
    // Dots and numbers printed before this word do not count as progress.
    if (chunk.contains(QLatin1String("Restoring")))
        m_nRestoring = 1;
    // One chunk counts as one step whatever its length: "....20" adds 1, not 20. A chunk that
    // begins with other text adds nothing.
    if (m_nRestoring && !chunk.isEmpty() && (chunk[0] == QLatin1Char('.') || (chunk[0] >= QLatin1Char('0') && chunk[0] <= QLatin1Char('9')))) {
        ++m_nStepCount;
        emit SignalProgressChange(m_nStepCount);
    }
}

void CMacBurnDevice::CheckBaseSystemExisting()
{
    // From 10.15 on the host's Recovery volume is searched first, and the answer comes later,
    // after steps 2 and 3. Below that it is sent before this call returns, so the signal must be
    // connected beforehand.
    if (BootMediaPaths::HostVersion() >= 1015) {
        g_FennickLog.Log(QStringLiteral("MacOS Version >= MacOS 10.15 use BaseSystem.dmg"));
        m_nStep = 2;
        StartTool(QStringLiteral("diskutil"), {QStringLiteral("list"), QStringLiteral("-plist")});
        return;
    }
    g_FennickLog.Log(QStringLiteral("MacOS Version < MacOS 10.15 use FennickBaseSystem.dmg"));
    SearchDownloadFolderAndAnswer();
}

void CMacBurnDevice::SearchDownloadFolderAndAnswer()
{
    const QString folder = BootMediaPaths::DownloadFolder();
    // An empty folder name means the private folder was refused; the answer is then false without
    // a search.
    emit SignalIsNeedDownLoad(!folder.isEmpty() && GetBaseSystemPathByPath(folder));
}

void CMacBurnDevice::ParsePartitionInfo(QByteArray output)
{
    QBuffer buffer(&output);
    buffer.open(QIODevice::ReadOnly);
    const QVariantMap top = PListParser::parsePList(&buffer).toMap();
    const QVariantList disks = top.value(QStringLiteral("AllDisksAndPartitions")).toList();
    // Cleared so that a volume found by an earlier search is not mounted when this list has none.
    m_strRecoveryId.clear();
    for (const QVariant& disk : disks) {
        const QVariantMap entry = disk.toMap();
        QVariantList volumes = entry.value(QStringLiteral("Partitions")).toList();
        // An entry without plain partitions may be an APFS container, whose volumes are under a
        // key of their own.
        if (volumes.isEmpty())
            volumes = entry.value(QStringLiteral("APFSVolumes")).toList();
        for (const QVariant& volume : volumes) {
            const QVariantMap v = volume.toMap();
            const QString name = v.value(QStringLiteral("VolumeName")).toString();
            if (name == QLatin1String("Recovery") || name == QLatin1String("Recovery HD")) {
                m_strRecoveryName = name;
                m_strRecoveryId = v.value(QStringLiteral("DeviceIdentifier")).toString();
                qCDebug(bootMediaDebug) << m_strRecoveryName << m_strRecoveryId;
                break;
            }
        }
        // The first match in the tool's order wins; the inner break leaves only the volumes of one
        // disk.
        if (!m_strRecoveryId.isEmpty())
            break;
    }
    if (!m_strRecoveryId.isEmpty()) {
        m_nStep = 3;
        // Mounting is step 3, and its end starts the search of the volume under m_strRecoveryName.
        StartTool(QStringLiteral("diskutil"), {QStringLiteral("mount"), QStringLiteral("/dev/%1").arg(m_strRecoveryId)});
        return;
    }
    SearchDownloadFolderAndAnswer();
}

// Searches level by level, so an image near the root is found before a deeper one. Within a folder
// the order is the file system's, and the first image of either name decides the result.
bool CMacBurnDevice::GetBaseSystemPathByPath(QString root)
{
    QStringList queue{root};
    QSet<QString> seen;
    bool found = false;
    while (!queue.isEmpty() && !found) {
        const QString folder = queue.takeFirst();
        // A folder reached twice (through a link back up) is listed once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // An empty canonical path means the folder does not exist or a link leads nowhere.
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            const bool isFolder = entry.isDir();
            g_FennickLog.Log(QStringLiteral("----------%1,%2").arg(isFolder ? 1 : 0).arg(entry.absoluteFilePath()));
            if (isFolder) {
                queue.append(entry.absoluteFilePath());
            } else if (entry.fileName() == QLatin1String(kImageName)) {
                // An image of this name is taken as found; only the downloaded one below goes
                // through g_imageCheck.
                m_strImagePath = entry.absoluteFilePath();
                found = true;
                break;
            } else if (entry.fileName() == QLatin1String(kDownloadedImageName)) {
                m_strImagePath = entry.absoluteFilePath();
                if (!g_imageCheck) {
                    g_FennickLog.Log(QStringLiteral("no check of downloaded images; %1 not used").arg(m_strImagePath));
                    return false;
                }
                // The check gets the folder the search began in, not the image's path, and its
                // verdict ends the search. The path stays set when the verdict is false.
                return g_imageCheck(root);
            }
        }
    }
    // The path is set to where CDownloadManager saves the image, so that a burn after the download
    // finds it without another search. The result stays false, since nothing is there yet.
    if (!found && root == BootMediaPaths::DownloadFolder())
        m_strImagePath = QStringLiteral("%1%2%3").arg(root, QStringLiteral("/"), QLatin1String(kDownloadedImageName));
    return found;
}

void CMacBurnDevice::run()
{
    qCDebug(bootMediaDebug) << "------------------------kTaskType_ConfigurePe";
    const QString macPe = BootMediaPaths::ApplicationFolder() + QStringLiteral("/MacPE");
    // Without this folder there is nothing to lay out, and the restored stick counts as finished.
    if (!QFileInfo(macPe).isDir()) {
        emit SignalBurnSuccess();
        return;
    }
    // Lay out only the volume mounted from the stick's data partition.
    const QString volume = QString::fromStdString(platform::VolumesMountFolder()) + QLatin1Char('/') + m_strVolumeName;
    const std::string node = platform::Disks().DeviceNode(m_strTargetPartition.toStdString());
    bool mounted = false;
    // The device is asked for its mount points instead of trusting the path: another volume could
    // be mounted under that name, and the files would then land on it.
    for (const std::string& point : platform::MountPointsOfDevice(node, false))
        mounted = mounted || QString::fromStdString(point) == volume;
    if (!mounted) {
        g_FennickLog.Log(QStringLiteral("%1 is not the stick's volume; nothing laid out").arg(volume));
        emit SignalEmitError(2);
        return;
    }

    StickLayoutSources sources;
    sources.macPeFolder = macPe;
    sources.framework = QStringLiteral("/System/Library/Frameworks//AGL.framework");
    sources.startScriptV13 = BootMediaPaths::HostVersion() >= 1013;
    bool missing = false;
    QString error;
    const QString preference =
        platform::PreferencesRelativeDir() + QStringLiteral("/com.Ostrel.Fennick.language.plist");
    sources.hasLanguagePreference = platform::ReadUserFile(preference, &sources.languagePreference, &error, &missing);
    // A preference that does not exist is normal and not logged. One that cannot be read is
    // logged, and the layout goes on without it in both cases.
    if (!sources.hasLanguagePreference && !missing)
        g_FennickLog.Log(QStringLiteral("the language preference cannot be read: %1").arg(error));

    const QStringList failures = LayOutStick(volume, sources, [](const QString& line) { g_FennickLog.Log(line); });
    for (const QString& failure : failures)
        g_FennickLog.Log(QStringLiteral("stick layout: %1").arg(failure));
    // All failures are logged first, then a single one is enough to fail the burn with code 2.
    if (!failures.isEmpty()) {
        // Set before the signal, so that it already holds when a listener reacts.
        m_layoutFailed = true;
        emit SignalEmitError(2);
        return;
    }
    // The restore counts chunks of output and need not reach 100, so the end of the scale is sent
    // before success.
    emit SignalProgressChange(100);
    emit SignalBurnSuccess();
}
