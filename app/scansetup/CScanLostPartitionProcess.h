// The page shown while a lost-partition search or the opening of a disk image runs: a
// centred line of text above a scanning animation. It has no buttons and emits nothing;
// the main window starts and stops the animation as the page comes and goes.
#ifndef FENNICK_APP_SCANSETUP_CSCANLOSTPARTITIONPROCESS_H
#define FENNICK_APP_SCANSETUP_CSCANLOSTPARTITIONPROCESS_H

#include <QWidget>

class QMovie;
namespace Ui {
class CScanLostPartitionProcess;
}

class CScanLostPartitionProcess : public QWidget {
    Q_OBJECT
public:
    explicit CScanLostPartitionProcess(QWidget* parent = nullptr);
    ~CScanLostPartitionProcess() override;

    void InitView();
    void InitData() {}
    // true starts the animation (from its first frame after a stop; a running one goes
    // on undisturbed), false stops it.
    void GifStatus(bool run);
    QMovie* Animation() const { return m_movie; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::CScanLostPartitionProcess* ui;
    QMovie* m_movie = nullptr;
};

#endif
