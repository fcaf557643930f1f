// The main screen's width for the start-up's scale choice, usable before the
// application object exists.
#ifndef FENNICK_APP_CGETSCREENPIXEL_H
#define FENNICK_APP_CGETSCREENPIXEL_H

#include <QObject>

class CGetScreenPixel : public QObject {
    Q_OBJECT
public:
    explicit CGetScreenPixel(QObject* parent = nullptr) : QObject(parent) {}

    // Width of the main screen; 0 when there is no display.
    int GetScreen();
    // Opens the desktop's settings for the login user (there is no security pane of its
    // own here); false when the desktop has no settings program that could be started.
    bool OpenSysSecurity();
    // Window operations kept for callers of the interface; they have no effect.
    void HideWindowTitle(unsigned long long windowHandle);
    void SetFourKFunciton(unsigned long long viewHandle);
};

#endif
