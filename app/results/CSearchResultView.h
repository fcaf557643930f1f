// The search result screen: the found folders and files whose names contain a text,
// listed by a file list of its own in search mode. Found folders open page by page, Back
// steps back a page and from the first page returns to the result screen; ticked items
// go to the result screen for saving, and a link starts the All-Round rescan there.
#ifndef FENNICK_APP_RESULTS_CSEARCHRESULTVIEW_H
#define FENNICK_APP_RESULTS_CSEARCHRESULTVIEW_H

#include "CController.h"
#include "CLabelTranslate.h"
#include "STFilterDate.h"
#include "ui_CSearchResultView.h"

#include <QList>
#include <QString>
#include <QWidget>

class CSearchWaitView;
class CTableViewList;
class IFileInfo;

class CSearchResultView : public QWidget {
    Q_OBJECT
public:
    explicit CSearchResultView(QWidget* parent);
    CSearchResultView(const CSearchResultView&) = delete;
    CSearchResultView& operator=(const CSearchResultView&) = delete;

    void SetScanViewTypeAndDirName(int viewType, QString topFolder, ENScanMode mode);
    void SetScanFinish(bool finished) { m_bScanFinish = finished; }
    void SetSearchText(QString text);
    void ShowSearchFilterFileInfo();
    void ReleaseModelData();
    int GetScanViewType() const { return m_nScanViewType; }
    QString GetScanDirName() const { return m_strScanDirName; }
    bool GetScanFinish() const { return m_bScanFinish; }

    // The page's list pane; the main window connects its preview request.
    CTableViewList* FileList() const { return m_pTableViewList; }
    CSearchWaitView* WaitView() const { return m_pSearchWaitView; }

public slots:
    void SlotSearchFilter();
    void SlotClickedReturnBtn();
    void SlotRecoverySelecedFile();
    void SlotCheckBoxChange(bool anyChecked);
    void SlotUpdateFileSizeAndCount(quint64 size, quint32 count);
    void SlotSearchFinish(quint64 size, quint32 count);
    void SlotShowWaitView(bool show = true);

signals:
    void SignalAllRoundBeClicked(QString link);
    void SignalClickedReturnBtn();
    void SignalSearchFile(bool searching);
    void SignalRecoverySelecedFile(quint64 total, QList<STFileInfo*>* files);
    void SignalCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* node);

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void InitData();
    void SetSearchFileSizeAndNum(quint64 size, quint32 count);
    static QString AllRoundLinkText();
    static QString WaitText();

    Ui_CSearchResultView ui;
    QString m_strSearchText;
    quint64 m_nSearchSize = 0;
    quint64 m_nSearchCount = 0;
    STFilterDate m_stFilterDate;
    CSearchWaitView* m_pSearchWaitView = nullptr;
    int m_nScanViewType = 0;
    QString m_strScanDirName;
    bool m_bScanFinish = false;
    CTableViewList* m_pTableViewList = nullptr;
    CLabelTranslate m_LabelTranslate;
};

#endif
