// The program's one main window: a frameless window of fixed size with its own title
// bar, and below it the main area where the pages of the flow are shown one at a time.
// Building it binds the engine and sets up the language.
#ifndef FENNICK_APP_MAINWINDOW_CFENNICK_H
#define FENNICK_APP_MAINWINDOW_CFENNICK_H

#include "CFennickForm.h"
#include "CFennickMenus.h"

#include <QMainWindow>

class QGridLayout;
class CLocationPageStandIn;
class CMainViewSlot;
class libAutoUpdate;

class CFennick : public QMainWindow {
    Q_OBJECT
public:
    explicit CFennick(QWidget* parent = nullptr);
    ~CFennick() override;

    QWidget* GetCurrentView() const { return m_currentView; }
    int GetRecoverySences() const { return m_scene; }
    // Whether the engine was bound while the window was built.
    bool EngineLoaded() const { return m_engineLoaded; }
    void SetBackgroundGray();
    // The menus as built (for tests and screenshots).
    const FennickMenus& Menus() const { return m_menus; }

public slots:
    void SlotExit();
    void SlotHomeFennickShow();
    // Menus and help actions (CFennickMenus.cpp).
    void SlotToolsMenu();
    void SlotLanguageSelectView();
    void SlotLanguageChangeClose(QString language);
    void CheckUpdate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;  // CFennickMenus.cpp

private:
    void InitData();
    void InitView();
    void InitConnect();
    void SetWindowButtonImages(bool lit);
    void ShowPage(QWidget* page);
    // CFennickMenus.cpp
    void SetMenu();
    void RetranslateMenus();

    Ui_CFennickClass ui;
    QString m_skinPath;
    QGridLayout* m_pageLayout = nullptr;
    QWidget* m_currentView = nullptr;
    CLocationPageStandIn* m_locationView = nullptr;
    int m_scene = 0;
    bool m_engineLoaded = false;
    bool m_exitConfirmed = false;
    // Menus and help actions (CFennickMenus.cpp).
    FennickMenus m_menus;
    CMainViewSlot* m_pMainViewSlot = nullptr;
    libAutoUpdate* m_pUpdateQuery = nullptr;
};

#endif
