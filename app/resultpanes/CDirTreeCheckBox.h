// One line for a folder of a result tree, to be set as the item widget of a
// QTreeWidgetItem: a check box (disabled until its owner enables it), the folder icon and
// the folder's last name segment with its file count. A click on the box is reported
// with the item and the node; the row never writes the node itself.
#ifndef FENNICK_RESULTPANES_CDIRTREECHECKBOX_H
#define FENNICK_RESULTPANES_CDIRTREECHECKBOX_H

#include "TreeViewType.h"

#include <QWidget>

namespace Ui {
class CDirTreeCheckBox;
}

class QCheckBox;
class QLabel;
class QTreeWidgetItem;

class CDirTreeCheckBox : public QWidget {
    Q_OBJECT
public:
    CDirTreeCheckBox(TREEVIEWTYPE* node, QTreeWidgetItem* item, QWidget* parent = nullptr);
    ~CDirTreeCheckBox() override;
    CDirTreeCheckBox(const CDirTreeCheckBox&) = delete;
    CDirTreeCheckBox& operator=(const CDirTreeCheckBox&) = delete;

    void SetFileCount(long long count);
    int GetFileCount() const { return static_cast<int>(m_nFileCount); }
    QString GetDirName() const { return m_strDirName; }
    Qt::CheckState CheckState() const;
    void SetCheckState(Qt::CheckState state);
    void SetChecked(bool checked);
    void SetEnabled(bool enabled);
    bool IsCheckable() const;
    // The box takes the node's check state.
    void UpdateCheckBoxState();
    void InitConnect();

    // The parts, for tests and the gallery.
    QCheckBox* CheckBox() const;
    QLabel* NameLabel() const;

signals:
    void SignalCheckStateChange(QTreeWidgetItem* item, bool checked, TREEVIEWTYPE* node);

public slots:
    void SlotCheckStateChange(bool checked);

private:
    void SetText();

    Ui::CDirTreeCheckBox* m_ui;
    QTreeWidgetItem* m_pItem;
    QString m_strDirName;
    long long m_nFileCount;
    TREEVIEWTYPE* m_pNode;
};

#endif
