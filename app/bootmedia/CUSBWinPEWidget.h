// The main window's page that turns a USB stick into a bootable rescue medium: an
// introduction, the choice of the stick, and the build's progress and result.
#ifndef FENNICK_APP_BOOTMEDIA_CUSBWINPEWIDGET_H
#define FENNICK_APP_BOOTMEDIA_CUSBWINPEWIDGET_H

#include "BrunDeviceInfo.h"
#include "ui_CUSBWinPEWidget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CBurnManagerBase;
class CSearchWaitView;
class QLabel;
class QMovie;
class QPushButton;
class StepStrip;

class CUSBWinPEWidget : public QWidget {
    Q_OBJECT
public:
    explicit CUSBWinPEWidget(QWidget* parent);
    ~CUSBWinPEWidget() override;

    // The main window's Home button, disabled while a build starts.
    void SetHomeButton(QPushButton* button) { m_pHomeBtn = button; }
    QPushButton* HomeButton() const { return m_pHomeBtn; }
    void InitView();
    // 1 downloading, 2 formatting, 3 creating, 4 idle.
    int GetCreateStage() const { return m_nBurnStep; }
    void OnStopCreateWinPE(bool stop);
    void OnStopDownload();

    // The text of a stick in the list: its name, its disk and its size.
    static QString EntryText(const BrunDeviceInfo& info);
    // The question asked before a listed stick is erased, and the box height it gets in
    // the current language; the message when the stick changed since it was listed.
    static QString EraseQuestion(const BrunDeviceInfo& listed);
    static int EraseBoxHeight();
    static QString ChangedStickMessage(const BrunDeviceInfo& listed);

    // --- For tests: the manager the next page takes instead of the real one ---
    static void SetBurnManagerForTests(CBurnManagerBase* manager);

signals:
    void SignalShowBeforeWidget();

public slots:
    void SlotPageBtnClick();
    void SlotSelDevRadClick();
    void SlotSetBurnProcess(int process);
    void SlotBurnSuccess();
    void SlotBurnFailed(int code);
    void SlotRefreshUSB();
    void SlotRefreshDevice();
    void SlotMovePercenLab(int value);
    bool SlotStartBurnUSB();
    bool SlotStartBurnCD();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Init();
    void InitStyle();
    void CreateConnect();
    void OnPageChanged(int page);
    void UpdateLabelText();
    void UpdateButtonCreate();
    void FreshListUSB(bool rebuild = false);
    // Tells the user that the chosen stick is not the listed one any more and shows the
    // list as it is now.
    void RefuseChangedStick(const BrunDeviceInfo& listed, const QString& why);
    void FreshListCD();
    void OnSwitchStepRad(int n);
    void StopWorkers(bool downloading);
    void SetProgressText();
    void SetResultTexts();
    int ShowBox(const QString& text, int buttons, const QString& yes = QString(), const QString& cancel = QString(),
                bool eraseBox = false);

    Ui_CUSBWinPEWidget m_ui;
    CBurnManagerBase* m_manager = nullptr;
    CSearchWaitView* m_waitView = nullptr;
    QPointer<QPushButton> m_pHomeBtn;
    QList<QLabel*> m_stepLabels;
    // One dot per step name, above it.
    StepStrip* m_stepStrip = nullptr;
    // The sticks as the USB box shows them, with their identities of that moment.
    QList<BrunDeviceInfo> m_shownUSB;
    QMovie* m_loading = nullptr;
    bool m_bBurning = false;
    bool m_cdAvailable = false;
    bool m_usbAvailable = false;
    int m_lastCDCount = -1;
    int m_lastUSBCount = -1;
    int m_nBurnStep = 4;
    int m_nDevType = 0;
};

#endif
