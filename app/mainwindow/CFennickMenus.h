// The main window's menus: a "Window" menu and a "help" menu in the title bar, and the
// tools popup that holds the help menu's actions. Which optional help entries exist is
// decided once, from the current language's menu-URL file, when the window is built.
#ifndef FENNICK_APP_MAINWINDOW_CFENNICKMENUS_H
#define FENNICK_APP_MAINWINDOW_CFENNICKMENUS_H

#include <QMenu>

class QAction;
class QMenuBar;

struct FennickMenus {
    QMenuBar* bar = nullptr;
    QMenu* windowMenu = nullptr;
    QAction* minimize = nullptr;
    QMenu* helpMenu = nullptr;
    // Null when the entry is not offered.
    QAction* feedback = nullptr;
    QAction* guide = nullptr;
    QAction* review = nullptr;
    QAction* faq = nullptr;
    QAction* support = nullptr;
    QAction* facebook = nullptr;
    QAction* twitter = nullptr;
    QAction* checkUpdate = nullptr;
    QAction* language = nullptr;
    QAction* about = nullptr;
    QAction* exit = nullptr;
    // The popup of the title bar's tools button: the help menu's actions, made without
    // a parent and owned by the window.
    QMenu tools;
};

#endif
