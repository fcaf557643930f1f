// Stands in for the search result screen until it is built: the calls the main window
// makes are logged, and tests drive the signals the window listens to.
#ifndef FENNICK_APP_MAINWINDOW_CSEARCHRESULTVIEWSTANDIN_H
#define FENNICK_APP_MAINWINDOW_CSEARCHRESULTVIEWSTANDIN_H

#include "CController.h"
#include "CPageStandIn.h"


class CSearchResultViewStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CSearchResultViewStandIn(QWidget* parent);

    void SetScanViewTypeAndDirName(int type, const QString& name, ENScanMode mode)
    {
        Note(QStringLiteral("SetScanViewTypeAndDirName(%1,%2,%3)").arg(type).arg(name).arg(static_cast<int>(mode)));
    }
    void SetScanFinish(bool finished) { Note(QStringLiteral("SetScanFinish(%1)").arg(finished)); }
    void SetSearchText(const QString& text) { Note(QStringLiteral("SetSearchText(%1)").arg(text)); }
    void ShowSearchFilterFileInfo() { Note(QStringLiteral("ShowSearchFilterFileInfo")); }
    void ReleaseModelData() { Note(QStringLiteral("ReleaseModelData")); }
    // The file list's preview request comes from the page itself here.
    QObject* FileList() { return this; }

signals:
    void SignalAllRoundBeClicked(QString text);
    void SignalClickedReturnBtn();
    void SignalSearchFile(bool searching);
    void SignalRecoverySelecedFile(quint64 total, QList<STFileInfo*>* list);
    void SignalCheckBoxChange(Qt::CheckState state, int column, QString name, STFileInfo* file);
    void SignalPreviewFile(IFileInfo* file);
};

#endif
