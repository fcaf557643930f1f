// A thin progress bar with a percentage beside it that can pace itself: given an
// expected duration it creeps forward, ever slower past the middle, and waits at 99%
// until its owner stops it.
#ifndef FENNICK_WIDGETS_KPSCANPROGRESSBAR_H
#define FENNICK_WIDGETS_KPSCANPROGRESSBAR_H

#include <QString>
#include <QWidget>

namespace Ui {
class KpScanProgressBar;
}
class QTimer;

class KpScanProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit KpScanProgressBar(QWidget* parent = nullptr);
    ~KpScanProgressBar() override;

    void InitData();
    void SetTotalTime(int seconds);
    void StopTimer();
    // 0 to 99 are shown; every other value is ignored.
    void SetValue(long value);
    void SetValue() {}
    void SetProgressText(QString text);
    void SetProgressWidth(int width);
    void SetProgressWidth(int width, int height);
    void SetTextWidth(int width);
    void SetTextWidth(int width, int height);
    void SetSpace(int space);

public slots:
    void UpdateProgressBar();

private:
    Ui::KpScanProgressBar* m_ui;
    QTimer* m_timer;
    int m_baseInterval = 0;
    int m_pacedValue = 0;
};

#endif
