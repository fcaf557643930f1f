// The panel of the passcode dialog: the message, the passcode field, the volume's
// password hint and the Cancel and Decrypt buttons. Decrypt puts it into its checking
// look and, a second later, hands the passcode to the dialog; the dialog's answer brings
// it back to input or closes the dialog.
#ifndef FENNICK_SCANSETUP_CDECRYPTINPUTVIEW_H
#define FENNICK_SCANSETUP_CDECRYPTINPUTVIEW_H


#include <QFrame>
#include <QString>

#include <memory>
#include <QTimer>

namespace Ui {
class CDecryptInputView;
}

class CDecryptInputView : public QFrame {
    Q_OBJECT
public:
    explicit CDecryptInputView(QWidget* parent = nullptr);
    ~CDecryptInputView() override;

    void SetPrompt(QString prompt);
    // Back to input with the first message and an empty field; a check still waiting
    // for its start belongs to the run before and never starts.
    void RefreshView();
    bool GetDecryptBtnState() const;
    void SetWidgetEnable(bool enable);

signals:
    void SignalCancelDecrypt();
    void SignalStartDecrypt(QString passcode);

public slots:
    void SlotDecryptResult(bool unlocked);
    void SlotStartDecrypt();

private:
    void InitView();
    void InitConnect();
    void HandOver();
    void FitLabels();

    std::unique_ptr<Ui::CDecryptInputView> m_ui;
    QWidget* m_parent;
    QTimer m_startDelay;
};

#endif
