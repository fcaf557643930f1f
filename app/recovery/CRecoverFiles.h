// The save-progress dialog: "Recovering file: " with the name being written, a
// percentage and a bar, and a Cancel button that pauses the save, asks, and then either
// resumes or stops it. It does not know who writes: the owner feeds SlotRecoverInfo from
// its worker and turns the three signals into the worker's status (pause, run, stop).
//
// The owner runs it with exec() while the worker runs, and hides it (or, for a dialog
// made per save, deletes it with deleteLater) when the worker has ended. Any of that may
// happen from a slot that runs inside the nested loops of the cancel conversation; the
// conversation checks after every nested loop that the dialog still exists.
#ifndef FENNICK_RECOVERY_CRECOVERFILES_H
#define FENNICK_RECOVERY_CRECOVERFILES_H

#include "CRecoverCancel.h"
#include "KpMessageBox.h"
#include "KpStyleDialog.h"

#include <QPointer>
#include <QString>

class CLabelTranslate;
namespace Ui {
class CRecoverFiles;
}

class CRecoverFiles : public KpStyleDialog {
    Q_OBJECT
public:
    // Slots of the text store.
    enum TextSlot : int32_t { FileNameSlot = 0, PercentSlot = 1 };

    explicit CRecoverFiles(QWidget* parent = nullptr);
    ~CRecoverFiles() override;

    // The starting look; called again before the dialog is reused for another save.
    void InitImage();
    void InitConnect();

    // Hides the cancelling box (and stops its animation) when it exists. Owners call it
    // when the worker has ended; a cancel conversation that has not shown its box yet
    // then does not show it at all.
    void SetCancelDlgHide();
    // Hides the cancel question when it exists.
    void SetQueryDlgHide();
    // Shows the cancelling box modally with its animation running.
    void ShowCancelDlg();

    // The child dialogs, made on first use (null before).
    KpMessageBox* QueryBox() const { return m_queryBox; }
    CRecoverCancel* CancelDialog() const { return m_cancelDialog; }

signals:
    void SignalRecoverPause();
    void SignalRecoverStop();
    void SignalPauseCancel();

public slots:
    void SlotRecoverInfo(QString name, int percent);
    void SlotLabelPercentageChange(int value);
    void SlotbtnCancelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString FileLabelText(const QString& name) const;

    Ui::CRecoverFiles* m_ui;
    CLabelTranslate* m_translate;
    QWidget* m_owner;
    QPointer<CRecoverCancel> m_cancelDialog;
    QPointer<KpMessageBox> m_queryBox;
    bool m_dragging = false;
    int m_grabX = 0;
    int m_grabY = 0;
    // The answer given during the current showing of the question (0: none yet).
    int m_queryAnswer = 0;
    // The owner reported the end of the work (SetCancelDlgHide) since InitImage.
    bool m_workEnded = false;
};

#endif
