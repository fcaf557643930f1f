// The page types of the main window's flow. The window names them only through these
// aliases, so the pages can be swapped in one place.
#ifndef FENNICK_APP_MAINWINDOW_MAINWINDOWPAGES_H
#define FENNICK_APP_MAINWINDOW_MAINWINDOWPAGES_H

#include "CDecryptWidget.h"
#include "CMacBurnManager.h"
#include "CUSBWinPEWidget.h"
#include "CGetFullAccessWidget.h"
#include "CNoPermissionWidget.h"
#include "CScanLostPartitionProcess.h"
#include "CSelectLocationView.h"
#include "CScanResultView.h"
#include "CSelectLostPartitionView.h"
#include "CSearchResultView.h"

using LocationPage = CSelectLocationView;
using LostPartitionProgressPage = CScanLostPartitionProcess;
using LostPartitionListPage = CSelectLostPartitionView;
using ResultPage = CScanResultView;
using SearchResultPage = CSearchResultView;
using NoPermissionPage = CNoPermissionWidget;
using FullAccessPage = CGetFullAccessWidget;
using BootMediaPage = CUSBWinPEWidget;
using DecryptDialog = CDecryptWidget;
using BurnManager = CMacBurnManager;

#endif
