// One disk's group in the partition chooser that follows a lost-partition search or the
// opening of a disk image: a header row (collapse arrow, disk icon, the disk's name and
// its number of partitions) over the disk's partition cards, those the search found
// first, each marked "Recommend", then those of the disk's partition table, each run in
// device-name order. The chooser appends the cards, calls LoadData once, and calls
// ClearList before it deletes the group.
#ifndef FENNICK_SCANSETUP_CDISKVIEW_H
#define FENNICK_SCANSETUP_CDISKVIEW_H

#include "CLabelTranslate.h"

#include <QList>
#include <QString>
#include <QWidget>

class CPartitionDetailedInfo;

namespace Ui {
class CDiskView;
}

class CDiskView : public QWidget {
    Q_OBJECT
public:
    // The name may carry blanks at either end; only the header drops them.
    CDiskView(QString diskName, int diskNumber, QWidget* parent = nullptr);
    ~CDiskView() override;

    QList<CPartitionDetailedInfo*>* GetListNormalPartition() { return &m_listNormalPartition; }
    QList<CPartitionDetailedInfo*>* GetListLostPartition() { return &m_listLostPartition; }
    // Sorts both lists, places their cards (found ones first, marked) and writes the header.
    void LoadData();
    // Deletes every card of both lists and leaves them empty.
    void ClearList();
    int GetDiskNumber() const { return m_nDiskNumber; }
    QString GetDiskName() const { return m_strDiskName; }

    // Device-name order: plain code-unit comparison, so disk2s10 sorts before disk2s2.
    static bool ComparePartitionList(CPartitionDetailedInfo* first, CPartitionDetailedInfo* second);

    void InitView();
    void InitData();
    void InitConnect();

public slots:
    // Collapses or expands the card area.
    void SlotShowPartition();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowHeader();
    void SetArrow(const char* image);

    Ui::CDiskView* m_ui;
    QString m_strDiskName;
    int m_nDiskNumber;
    QList<CPartitionDetailedInfo*> m_listNormalPartition;
    QList<CPartitionDetailedInfo*> m_listLostPartition;
    CLabelTranslate m_translate;
};

#endif
