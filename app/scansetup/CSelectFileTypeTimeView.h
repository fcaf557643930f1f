// The page on which the user chooses which categories of files a scan looks for: six
// category cards and a tri-state "All File Types" box that sums them up and sets them
// all. Six flags, one per category, mirror the cards for the owner to read; Scan is
// enabled while at least one category is ticked.
#ifndef FENNICK_SCANSETUP_CSELECTFILETYPETIMEVIEW_H
#define FENNICK_SCANSETUP_CSELECTFILETYPETIMEVIEW_H

#include "CController.h"

#include <QList>
#include <QString>
#include <QWidget>

class CFileTypeCheckBox;

namespace Ui {
class CSelectFileTypeTimeView;
}

class CSelectFileTypeTimeView : public QWidget {
    Q_OBJECT
public:
    // The flags' order: Photo, Audio, Video, Document, Archive, Others.
    static constexpr int kFileTypeCount = 6;

    explicit CSelectFileTypeTimeView(QWidget* parent = nullptr);
    ~CSelectFileTypeTimeView() override;

    void InitView();
    void InitData();
    void InitConnect();
    // Ticks every card and the summary box and enables Scan.
    void InitCheckBox();
    // All flags 1 when the summary box is checked, all 0 when unchecked; a partly
    // checked box leaves them.
    void SetFileTypeValue();
    // Stores the state in the flag of the category with exactly that key.
    void GetCheckBoxStatus(bool checked, const QString& key);
    // The six flags, valid while the page exists.
    bool* GetFileTypeStatus() { return m_bFileType; }
    // The back button shows for every scene but the trash scene.
    void SetBackHomeShowStatus(ENRecoverySences scene);
    void SetPreviousUIView(QWidget* view) { m_pPreviousView = view; }
    QWidget* GetPreviousUIView() const { return m_pPreviousView; }

signals:
    void SignalScanData();
    void SignalShowBeforeWidget();

public slots:
    void SlotScanData();
    void SlotCheckBoxChange(bool checked, QString key);
    void SlotAllCheckBoxChange(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();

    Ui::CSelectFileTypeTimeView* m_ui;
    QList<CFileTypeCheckBox*> m_listCards;
    bool m_bFileType[kFileTypeCount];
    QWidget* m_pPreviousView = nullptr;
};

#endif
