#include "MainWindowGlobals.h"

CController* gController = nullptr;
MRT::CAutoMutex gOrganizeDirMutex;
