// The process-wide objects that the main window's start-up provides.
#ifndef FENNICK_APP_MAINWINDOWGLOBALS_H
#define FENNICK_APP_MAINWINDOWGLOBALS_H

#include "MRTAutoMutex.h"

class CController;

// The scan controller, set by the main window's initialisation before it calls Init.
extern CController* gController;
// Held while the "Lost Location" branch is emptied and while the folder pane reads it.
extern MRT::CAutoMutex gOrganizeDirMutex;

#endif
