// The rows of the deep-scan list as eight columns, over a result table model that the
// table loader fills off the GUI thread and whose sort thread orders it:
//   0 check state (check-state role)      4 "Count": the row's place when it was loaded
//   1 name (a folder's last path part)    5 "isDir" (user role)
//   2 size, "--" for a folder             6 "pFile": the engine record (user role + 1)
//   3 format, "--" for a folder           7 "Path": a folder's whole name, a file's name
//                                            (user role + 2)
// Names are given as the tree holds them; the name painter translates category folders.
#ifndef FENNICK_RESULTPANES_CDEEPSCANITEMMODEL_H
#define FENNICK_RESULTPANES_CDEEPSCANITEMMODEL_H

#include <QHash>
#include <QIdentityProxyModel>

class CustomStandardItemModel;

enum ENDeepScanColumn {
    DEEP_COLUMN_CHECK = 0, DEEP_COLUMN_NAME, DEEP_COLUMN_SIZE, DEEP_COLUMN_FORMAT, DEEP_COLUMN_POSITION,
    DEEP_COLUMN_IS_DIR, DEEP_COLUMN_FILE, DEEP_COLUMN_PATH, DEEP_COLUMN_COUNT
};

class CDeepScanItemModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    static const int kPathRole = Qt::UserRole + 2;

    explicit CDeepScanItemModel(CustomStandardItemModel* rows, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Hands the request to the rows' sort thread; the new order lands later.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Announces the headers again (after a language change).
    void RetranslateHeaders();

    // Row readers; a missing row reads as a file without a record.
    bool IsDir(int row) const;
    quintptr FilePointer(int row) const;
    quintptr NodePointer(int row) const;
    QString Path(int row) const;
    QString Name(int row) const;
    int CheckState(int row) const;

private:
    QVariant Source(int row, int column, int role = Qt::DisplayRole) const;
    void RememberLoadOrder();

    CustomStandardItemModel* m_pRows;
    // Until the first sort after a load the rows stand in load order; from then on each
    // row's place is looked up by its node.
    bool m_bLoadOrder = true;
    QHash<quintptr, int> m_loadPlace;
};

#endif
