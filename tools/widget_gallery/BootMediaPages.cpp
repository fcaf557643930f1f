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
    QList<BrunDeviceInfo> sticks;
    void SetUI(void*) override {}
    void StopBurnThread() override {}
    void RefreshUSB() override {}
    bool SetBurnDevice(QString&, int, int) override { return true; }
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
    if (name == QLatin1String("booterase")) {
        // The question before the stick is erased, at the size the page gives it.
        auto* box = new KpMessageBox(
            QObject::tr("This operation will format and erase your USB flash drive/hard disk. Formatting will erase all "
                        "your data on the selected drive. It's highly recommended that you back up your data before "
                        "doing this operation. Are you sure to continue formatting this drive now?"),
            KpMessageBox::Yes | KpMessageBox::Cancel, nullptr);
        box->setIcon(QStringLiteral(":/res/Application/tips.png"));
        box->SetBtnText(KpMessageBox::Yes, QObject::tr("Format"));
        const bool german = QCoreApplication::translate("QObject", "Format") == QLatin1String("Formatieren");
        box->setBoxSize(490, german ? 350 : 330, 490, german ? 350 : 330);
        return box;
    }
    static const QStringList names = {"bootintro", "bootdevice", "bootnodevice", "bootprogress", "bootresult"};
    if (!names.contains(name))
        return nullptr;
    static GalleryBurnManager manager;
    if (name != QLatin1String("bootnodevice")) {
        BrunDeviceInfo first;
        first.nIndex = 0;
        first.strDevName = "disk4";
        first.strDisplayName = "SanDisk Ultra";
        BrunDeviceInfo second;
        second.nIndex = 1;
        second.strDevName = "disk5";
        manager.sticks = {first, second};
    }
    CUSBWinPEWidget::SetBurnManagerForTests(&manager);
    auto* page = new CUSBWinPEWidget(nullptr);
    CUSBWinPEWidget::SetBurnManagerForTests(nullptr);
    page->setStyleSheet(page->styleSheet() + QStringLiteral("CUSBWinPEWidget{background:#f7f7f7;}"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->resize(1120, 650);
    page->InitView();
    auto* stack = page->findChild<QStackedWidget*>("m_pMainStack");
    if (name == QLatin1String("bootdevice") || name == QLatin1String("bootnodevice")) {
        page->findChild<QPushButton*>("m_pNextBtn")->click();
    } else if (name == QLatin1String("bootprogress")) {
        stack->setCurrentIndex(2);
        emit manager.SignalBrunProcessToUI(40);
    } else if (name == QLatin1String("bootresult")) {
        stack->setCurrentIndex(2);
        emit manager.SignalBrunSuccessToUI();
    }
    return page;
}
