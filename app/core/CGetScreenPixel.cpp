#include "CGetScreenPixel.h"

#include "ScreenWidth.h"

int CGetScreenPixel::GetScreen() { return platform::app::MainScreenWidth(); }

void CGetScreenPixel::OpenSysSecurity() {}

void CGetScreenPixel::HideWindowTitle(unsigned long long) {}

void CGetScreenPixel::SetFourKFunciton(unsigned long long) {}
