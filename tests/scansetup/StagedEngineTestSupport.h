// The program's controller on the staged engine for the life of a test: made the
// program's, its disks loaded; at the end a search still running is stopped, the
// controller forgets the test's disk and finds, and the program's controller is the one
// before.
#ifndef FENNICK_TESTS_SCANSETUP_STAGEDENGINETESTSUPPORT_H
#define FENNICK_TESTS_SCANSETUP_STAGEDENGINETESTSUPPORT_H

#include "CController.h"
#include "MainWindowGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

class StagedEngine {
public:
    // False when the engine could not be loaded or its disks not listed.
    bool Start()
    {
        m_saved = gController;
        m_started = true;
        controller = CController::GetInitance();
        gController = controller;
        controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
        return (controller->m_pDiskManager != nullptr || controller->Init()) && controller->LoadDisk();
    }
    void Stop()
    {
        if (!m_started)
            return;
        m_started = false;
        controller->ScanDataStop(SCAN_DATA_LOST_PARTITION);
        if (QThread* thread = controller->m_pScanLostPartitionThread)
            thread->wait();
        QCoreApplication::processEvents();
        controller->SetDisk(nullptr);
        controller->m_vecFoundPartitions.clear();
        gController = m_saved;
    }
    ~StagedEngine() { Stop(); }

    CController* controller = nullptr;

private:
    CController* m_saved = nullptr;
    bool m_started = false;
};

#endif
