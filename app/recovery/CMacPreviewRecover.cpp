// Single-file recovery from the preview (work in progress).
#include "CMacPreviewObj.h"

void CMacPreviewObj::RecoverOneFile(const QString&, int) {}
void CMacPreviewObj::RecoverOneFileByAddr(const QString&) {}
void CMacPreviewObj::SetRecoverPath() {}
void CMacPreviewObj::GetRecoverPathInfo() {}
void CMacPreviewObj::TrimPoint(QString&) {}
void CMacPreviewObj::RecoverFinishNotify() {}
void CMacPreviewObj::CompleteWindowSHow() {}
void CMacPreviewObj::SlotAfterRecoverFile() {}
