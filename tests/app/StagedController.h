// A controller on the staged engine, found the program's way: ../Frameworks beside the
// executable, here the staged program folder. The "Lost Location" re-filing runs without
// its waits; at the end the worker threads are waited for, the trees emptied, the engine's
// records released and the waits put back.
#ifndef FENNICK_TESTS_APP_STAGEDCONTROLLER_H
#define FENNICK_TESTS_APP_STAGEDCONTROLLER_H

#include "CController.h"
#include "ControllerSupport.h"
#include "ExecutablePath.h"

namespace controllertest {

struct StagedController {
    CController controller;
    bool loaded = false;
    StagedController()
    {
        platform::app::SetExecutablePathForTests(FENNICK_MACOS_DIR "/Fennick");
        loaded = controller.Init();
        platform::app::SetExecutablePathForTests("");
        CController::SetRefileSecondForTests(0);
    }
    ~StagedController()
    {
        Finish(controller.m_pScanDataThread);
        Finish(controller.m_pScanVirDiskThread);
        controller.CleanDeepScanData();
        controller.CleanScanData();
        controller.ReleaseScanData();
        CController::SetRefileSecondForTests(1000);
    }
    StagedController(const StagedController&) = delete;
    StagedController& operator=(const StagedController&) = delete;
};

}  // namespace controllertest

#endif
