// The "Canceling, please wait..." box shown from the moment the user confirms the cancel
// of a save until the owner reports that the writing has ended. It has no buttons and
// ignores Escape, Return and Enter: only its owner ends it.
#ifndef FENNICK_RECOVERY_CRECOVERCANCEL_H
#define FENNICK_RECOVERY_CRECOVERCANCEL_H

#include "KpStyleDialog.h"

class QMovie;
namespace Ui {
class CRecoverCancel;
}

class CRecoverCancel : public KpStyleDialog {
    Q_OBJECT
public:
    explicit CRecoverCancel(QWidget* parent = nullptr);
    ~CRecoverCancel() override;

    void InitImage();
    // Starts (true) or stops (false) the animation.
    void GifStatus(bool run);
    QMovie* Movie() const { return m_movie; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::CRecoverCancel* m_ui;
    QMovie* m_movie = nullptr;
};

#endif
