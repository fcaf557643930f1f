#include "BootMediaPages.h"

#include "CBurnManagerBase.h"
#include "CUSBWinPEWidget.h"
#include "KpMessageBox.h"

#include <QCoreApplication>

#include <QPushButton>
#include <QStackedWidget>

namespace {

// Offers two sticks and answers every request; the page is moved by its signals.
class GalleryBurnManager : public CBurnManagerBase {
public:
    // What GetDeviceInfo reports; left empty, it plays a machine with no stick.
    QList<BrunDeviceInfo> sticks;
    void SetUI(void*) override {}
    void StopBurnThread() override {}
    void RefreshUSB() override {}
    bool SetBurnDevice(QString&, int, int) override { return true; }
    bool ChooseListedDevice(QString&, const BrunDeviceInfo&, QString*) override { return true; }
    bool LoadIso(int) override { return true; }
    bool IsSupportBurn() override { return true; }
    QList<BrunDeviceInfo> GetDeviceInfo() override { return sticks; }
    QList<BurnDeviceCDInfo> GetCDDeviceInfo() override { return {}; }
    void StopBuild(bool) override {}
    void FinishBuild() override {}
};

} // namespace

QWidget* gallery::BuildBootMediaPage(const QString& name)
{
    BrunDeviceInfo first;
    first.nIndex = 0;
    first.strDevName = "disk4";
    first.strDisplayName = "SanDisk Ultra";
    first.nSize = 15376318464LL;
    BrunDeviceInfo second;
    second.nIndex = 1;
    second.strDevName = "disk5";
    // The second stick gets no display name, so the list also holds an entry with only a device
    // name; its size is 1073741824 bytes.
    second.nSize = 1LL << 30;
    if (name == QLatin1String("booterase") || name == QLatin1String("bootchanged")) {
        // The question before the stick is erased, at the size the page gives it; the
        // message when the stick is not the listed one any more.
        const bool erase = name == QLatin1String("booterase");
        auto* box = new KpMessageBox(erase ? CUSBWinPEWidget::EraseQuestion(first) : CUSBWinPEWidget::ChangedStickMessage(first),
                                     erase ? KpMessageBox::Yes | KpMessageBox::Cancel : KpMessageBox::Ok, nullptr);
        box->setIcon(QStringLiteral(":/res/Application/tips.png"));
        if (erase) {
            box->SetBtnText(KpMessageBox::Yes, QObject::tr("Format"));
            box->SetDefaultBtn(KpMessageBox::Cancel);   // as the page asks: Return never erases
            // Tells the language from the translation of one word, so it follows whatever
            // translation is installed at that moment.
            const bool german = QCoreApplication::translate("QObject", "Format") == QLatin1String("Formatieren");
            const int height = german ? 380 : CUSBWinPEWidget::EraseBoxHeight();
            box->setBoxSize(490, height, 490, height);
        }
        return box;
    }
    static const QStringList names = {"bootintro", "bootdevice", "bootnodevice", "bootdownload", "bootprogress",
                                       "bootresult"};
    if (!names.contains(name))
        return nullptr;
    // Static, so that it outlives this call along with the page built on it.
    static GalleryBurnManager manager;
    if (name != QLatin1String("bootnodevice"))
        manager.sticks = {first, second};
    // In force only while the constructor runs: set, construct and clear have to stay in this
    // order for the page to meet this manager and later ones not to.
    CUSBWinPEWidget::SetBurnManagerForTests(&manager);
    auto* page = new CUSBWinPEWidget(nullptr);
    CUSBWinPEWidget::SetBurnManagerForTests(nullptr);
    page->setStyleSheet(page->styleSheet() + QStringLiteral("CUSBWinPEWidget{background:#f7f7f7;}"));
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    page->setAttribute(Qt::WA_StyledBackground);
    page->resize(1120, 650);
    page->InitView();
    auto* stack = page->findChild<QStackedWidget*>("m_pMainStack");
    if (name == QLatin1String("bootdevice") || name == QLatin1String("bootnodevice")) {
        // Both device names take the same click; what differs is whether the manager has sticks to
        // offer.
        page->findChild<QPushButton*>("m_pNextBtn")->click();
    } else if (name == QLatin1String("bootprogress") || name == QLatin1String("bootdownload")) {
        stack->setCurrentIndex(2);
        // Download and progress share one stack page and differ only in the value sent, 5 or 40.
        emit manager.SignalBrunProcessToUI(name == QLatin1String("bootdownload") ? 5 : 40);
    } else if (name == QLatin1String("bootresult")) {
        stack->setCurrentIndex(2);
        emit manager.SignalBrunSuccessToUI();
    }
    return page;
}
