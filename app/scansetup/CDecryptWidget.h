// The passcode dialog of an encrypted APFS volume: a frameless modal dialog with its
// own title bar around the input panel. The caller sets the partition, refreshes the
// dialog, shows the hint, runs it modally and then reads whether the engine accepted a
// passcode. Each check runs on a thread of its own; only the answer to a check of the
// current run counts, and the dialog waits for every check it started before it goes.
#ifndef FENNICK_SCANSETUP_CDECRYPTWIDGET_H
#define FENNICK_SCANSETUP_CDECRYPTWIDGET_H

#include "KpStyleShadow.h"

#include <QDialog>
#include <QString>

#include <memory>

#include <atomic>

class IPartition;
namespace Ui {
class CDecryptWidget;
}

class CDecryptWidget : public QDialog {
    Q_OBJECT
public:
    explicit CDecryptWidget(QWidget* parent = nullptr);
    ~CDecryptWidget() override;

    void SetPartition(IPartition* partition);
    void RefreshView();
    void Setpromt();
    bool GetDecryptState() const;

signals:
    void SignalDecryptResult(bool unlocked);
    void SignalPressEnter();

public slots:
    void SlotStartDecrypt(QString passcode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void SlotChecked(quint64 run, bool unlocked);

private:
    void InitConnect();

    std::unique_ptr<Ui::CDecryptWidget> m_ui;
    KpStyleShadow m_shadow;
    IPartition* m_partition = nullptr;
    QString m_passcode;
    std::atomic<bool> m_decrypted{false};
    // A run lasts from one refresh until the dialog is hidden; answers carry the run
    // that started their check.
    quint64 m_run = 1;
};

#endif
