#include "CGetScreenPixel.h"

#include "OpenForLoginUser.h"
#include "ScreenWidth.h"

int CGetScreenPixel::GetScreen() { return platform::app::MainScreenWidth(); }

bool CGetScreenPixel::OpenSysSecurity() { return platform::app::OpenSettingsForLoginUser(); }

void CGetScreenPixel::HideWindowTitle(unsigned long long) {}

void CGetScreenPixel::SetFourKFunciton(unsigned long long) {}
