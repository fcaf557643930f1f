// The rescue copier's window: a title bar and the two pages (selection, copy), switched
// as a copy starts and ends; follows disks coming and going, and asks before it ends.
#ifndef WICKMERE_CWICKMERE_H
#define WICKMERE_CWICKMERE_H

#include "CDiskListener.h"

#include <QMainWindow>

class CCopyFileWidget;
class CSelFileWidget;
class KpStyleWidget;
class QLabel;
class QPushButton;
class QStackedWidget;

class CWickmere : public QMainWindow {
    Q_OBJECT
public:
    explicit CWickmere(QWidget* parent = nullptr);
    ~CWickmere() override;

    static void DiskChange(STDiskNotication* notification, void* user);
    bool ProhibitSleep();

    CSelFileWidget* SelectionPage() const { return m_pSelFilePage; }
    CCopyFileWidget* CopyPage() const { return m_pCopyFilePage; }
    QStackedWidget* Pages() const { return m_pStackWidget; }

signals:
    void SignalDiskChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void SlotStackPageChange();
    void SlotDiskChange();

private:
    void BuildForm();
    void InitView();
    void InitConnect();

    STDiskNotication m_notification;

    QWidget* centralWidget = nullptr;
    KpStyleWidget* m_pTitleWidget = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
    QPushButton* m_pMinBtn = nullptr;
    QPushButton* m_pMaxBtn = nullptr;
    QLabel* m_pLogoLab = nullptr;
    QLabel* m_pTitleLab = nullptr;
    QLabel* m_pLineLab = nullptr;
    QStackedWidget* m_pStackWidget = nullptr;
    CSelFileWidget* m_pSelFilePage = nullptr;
    CCopyFileWidget* m_pCopyFilePage = nullptr;
};

#endif
