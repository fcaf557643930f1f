// The first page of the flow until the location page itself is built: it shows where
// the user will choose the place to scan and records what the window asks of it.
#ifndef FENNICK_APP_MAINWINDOW_CLOCATIONPAGESTANDIN_H
#define FENNICK_APP_MAINWINDOW_CLOCATIONPAGESTANDIN_H

#include <QWidget>

class CLocationPageStandIn : public QWidget {
    Q_OBJECT
public:
    explicit CLocationPageStandIn(QWidget* parent = nullptr);

    // How often the window asked the page to show its lists afresh.
    int RefreshCount() const { return m_refreshCount; }
    void Refresh() { ++m_refreshCount; }

private:
    int m_refreshCount = 0;
};

#endif
