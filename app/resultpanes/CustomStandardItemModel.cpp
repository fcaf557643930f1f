/*
 * Serves the rows to the views and carries row changes that come from other threads over to the
 * model's own thread. Such work travels as a posted event holding a function, which customEvent()
 * runs. A sort leaves with a shared snapshot stamped with the generation and returns as sorted
 * rows plus their order, applied only while that generation still holds; a load is checked by its
 * ticket in the same way. The mutex is not recursive, so it must be released before a signal is
 * emitted or rowCount() is called.
 */
#include "CustomStandardItemModel.h"

#include "CSortThreadDeal.h"
#include "CategoryNames.h"
#include "ThreadMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <utility>

namespace {

// Qt::EditRole is not among these, so setData() called with its default role stores nothing and
// returns false.
bool Served(int role)
{
    return role == Qt::DisplayRole || role == Qt::CheckStateRole || role == Qt::UserRole || role == Qt::UserRole + 1;
}

// A folder's -1 becomes "--", while an empty file's size of 0 stays a number.
QVariant Number(qint64 value)
{
    return value < 0 ? QVariant(QStringLiteral("--")) : QVariant(value);
}

// Pointers cross the QVariant interface as plain integers, which FromPointer() turns back; no
// ownership goes with them.
QVariant Pointer(const void* pointer)
{
    return QVariant(static_cast<qulonglong>(reinterpret_cast<quintptr>(pointer)));
}

template <class T>
T* FromPointer(const QVariant& value)
{
    return reinterpret_cast<T*>(static_cast<quintptr>(value.toULongLong()));
}

// Work for the model's own thread. The event and all its work holds are made on the
// sending thread, then run and deleted on the model's thread alone (also when the model
// goes with the event still queued): nothing of it is shared, unlike a queued functor
// call, whose functor either thread may free last. Qt's queue orders the two sides, which
// the marks make visible to the thread sanitizer.
class ModelWorkEvent final : public QEvent {
public:
    static Type Kind()
    {
        // A function static is initialised once even if several threads get here together, so all
        // these events share one type number.
        static const int kind = registerEventType();
        return static_cast<Type>(kind);
    }
    explicit ModelWorkEvent(std::function<void()> work) : QEvent(Kind()), m_work(std::move(work)) {}
    // The body runs before m_work is destroyed, so an event deleted without being delivered is
    // marked as well.
    ~ModelWorkEvent() override { MarkTakeOver(this); }
    void Run() { m_work(); }

private:
    std::function<void()> m_work;
};

} // namespace

// The parent is not passed on, so no QObject parent deletes the model; its creator must.
CustomStandardItemModel::CustomStandardItemModel(QObject*) : QAbstractTableModel(nullptr)
{
    m_pSortThread = new CSortThreadDeal(this);
    m_pSortThread->StartThread();
}

CustomStandardItemModel::~CustomStandardItemModel()
{
    delete m_pSortThread;   // stops and joins; nothing it queued for this model is delivered
}

bool CustomStandardItemModel::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

void CustomStandardItemModel::PostToOwnThread(std::function<void()> work)
{
    auto* event = new ModelWorkEvent(std::move(work));
    // Must come before postEvent(): from then on the queue owns the event, and the model's thread
    // may already have run and deleted it.
    MarkHandOver(event);
    QCoreApplication::postEvent(this, event);
}

void CustomStandardItemModel::customEvent(QEvent* event)
{
    MarkTakeOver(event);   // before anything of a posted event is read
    if (event->type() == ModelWorkEvent::Kind())
        static_cast<ModelWorkEvent*>(event)->Run();
    else
        QAbstractTableModel::customEvent(event);
}

int CustomStandardItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_rows.size();
}

int CustomStandardItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant CustomStandardItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0 || !Served(role))
        return QVariant();
    customData row;
    {
        // The bounds check and the copy share one lock, so both see the same list. Translation
        // then works on the copy outside the lock and leaves the stored English names alone.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (index.row() >= m_rows.size())
            return QVariant();
        row = m_rows.at(index.row());
    }
    switch (index.column()) {
    case COLUMN_CHECK:
        return row.nCheckState;
    case COLUMN_NAME:
        if (row.bCategory)
            TranslateCategoryName(row.strName);
        return row.strName;
    case COLUMN_SIZE:
        return Number(row.nSize);
    case COLUMN_FORMAT:
        return row.strFormat;
    case COLUMN_CREATED:
        return Number(row.nCreateTime);
    case COLUMN_MODIFIED:
        return Number(row.nModifyTime);
    case COLUMN_PATH:
        // Shown in the current language; any other role gives the tree's own path, by
        // which the rows are found again.
        if (role == Qt::DisplayRole && row.bTreePath)
            TranslateCategoryPath(row.strPath);
        return row.strPath;
    case COLUMN_NODE:
        return Pointer(row.pNode);
    case COLUMN_IS_DIR:
        return row.bIsDir;
    case COLUMN_FILE:
        return Pointer(row.pFile);
    case COLUMN_JUDGE:
        return row.strJudge;
    default:
        return QString();
    }
}

bool CustomStandardItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || !Served(role))
        return false;
    if (role == Qt::CheckStateRole && m_bRefuseCheck)
        return false;
    const int column = index.column();
    // Most fields accept only these two roles; the folder flag also accepts Qt::UserRole, and the
    // file pointer any served role.
    const bool plain = role == Qt::DisplayRole || role == Qt::CheckStateRole;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (index.row() < 0 || index.row() >= m_rows.size())
            return false;
        customData& row = m_rows[index.row()];
        // A check does not count as an edit here, because ApplySortOrder() carries the check
        // states over by itself.
        if (column != COLUMN_CHECK && m_nSortState == 1)
            m_bEditedWhileSorting = true;
        if (column == COLUMN_CHECK) {
            if (role == Qt::CheckStateRole)
                row.nCheckState = value.toInt();
        } else if (plain && column == COLUMN_NAME)
            row.strName = value.toString();
        else if (plain && column == COLUMN_FORMAT)
            row.strFormat = value.toString();
        else if (plain && column == COLUMN_PATH)
            row.strPath = value.toString();
        else if (plain && column == COLUMN_JUDGE)
            row.strJudge = value.toString();
        else if (plain && column == COLUMN_SIZE)
            row.nSize = value.toLongLong();
        else if (plain && column == COLUMN_CREATED)
            row.nCreateTime = value.toLongLong();
        else if (plain && column == COLUMN_MODIFIED)
            row.nModifyTime = value.toLongLong();
        else if (plain && column == COLUMN_NODE)
            row.pNode = FromPointer<TREEVIEWTYPE>(value);
        else if ((plain || role == Qt::UserRole) && column == COLUMN_IS_DIR)
            row.bIsDir = value.toBool();
        else if (column == COLUMN_FILE)
            row.pFile = FromPointer<IFileInfo>(value);
    }
    // Sent after the lock is left: a directly connected view may call data() at once, which takes
    // the same mutex.
    emit dataChanged(index, index);
    return true;
}

QVariant CustomStandardItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !Served(role) || section < 0 || section >= COLUMN_COUNT)
        return QVariant();
    switch (section) {
    case COLUMN_NAME:
        return tr("Name");
    case COLUMN_SIZE:
        return tr("Size");
    case COLUMN_FORMAT:
        return tr("Format");
    case COLUMN_CREATED:
        return tr("Created Date");
    case COLUMN_MODIFIED:
        return tr("Modified Date");
    case COLUMN_PATH:
        return tr("Path");
    // The hidden columns carry their field's name; nobody sees it.
    case COLUMN_NODE:
        return QStringLiteral("STFileInfo");
    case COLUMN_IS_DIR:
        return QStringLiteral("isDir");
    case COLUMN_FILE:
        return QStringLiteral("pFile");
    case COLUMN_JUDGE:
        return QStringLiteral("judge");
    default:
        return QString();
    }
}

Qt::ItemFlags CustomStandardItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int column = index.column();
    if (column == COLUMN_CHECK)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (column == COLUMN_IS_DIR || column == COLUMN_FILE)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserTristate;
    if (column > COLUMN_CHECK && column < COLUMN_COUNT)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

void CustomStandardItemModel::sort(int column, Qt::SortOrder order)
{
    CustomRows rows;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        rows = m_rows;   // shared; a copy is made on the sort thread only if the rows change
    }
    // With no rows or with a sort under way the request is dropped: the state stays as it is and
    // no signal follows.
    if (rows.isEmpty() || m_nSortState == 1)
        return;
    m_nSortState = 1;
    m_ncustomType = column;
    sortData request;
    request.bSort = true;
    request.nColumn = column;
    request.nOrder = order;
    // The generation goes along so that ApplySortOrder() can tell whether the row set has changed
    // since this snapshot.
    m_pSortThread->SetSortData(rows, request, m_generation);
}

void CustomStandardItemModel::StopSort()
{
    // Cancelling comes first: once the sort thread is idle it posts no further order, so the new
    // generation outdates whatever is still queued.
    m_pSortThread->CancelSort();
    // What the sort handed over before it was stopped belongs to rows that are no more.
    ++m_generation;
    // The next sort takes a fresh snapshot that already holds these edits.
    m_bEditedWhileSorting = false;
    // Left at 1, the state would make sort() refuse every later request.
    if (m_nSortState == 1)
        m_nSortState = 2;
}

void CustomStandardItemModel::UpdateSortData(CustomRows sorted, const QVector<int>& order, quint64 generation)
{
    // Moved along, never shared: the GUI thread then changes the rows without a copy.
    PostToOwnThread([this, sorted = std::move(sorted), order, generation]() mutable {
        ApplySortOrder(std::move(sorted), order, generation);
    });
}

void CustomStandardItemModel::ApplySortOrder(CustomRows sorted, const QVector<int>& order, quint64 generation)
{
    // The generation rejects an order computed for another row set; the size checks keep the
    // indexing by order[i] below within both lists.
    if (generation == m_generation && order.size() == rowCount() && sorted.size() == order.size()) {
        emit layoutAboutToBeChanged();
        QVector<int> newRowOf(order.size());
        // Inverts the order: for order {2, 0, 1}, old row 2 moves to row 0, old row 0 to row 1 and
        // old row 1 to row 2, so newRowOf is {1, 2, 0}.
        for (int i = 0; i < order.size(); ++i)
            newRowOf[order[i]] = i;
        // Read only after layoutAboutToBeChanged(), because views and proxies may create
        // persistent indexes in answer to that signal.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(index.row() < newRowOf.size() ? createIndex(newRowOf[index.row()], index.column())
                                                       : QModelIndex());
        {
            // The rows as they are now, in the new order: the sorted copy with the checks
            // made meanwhile, or, after other edits, the rows themselves moved into place.
            std::unique_lock<std::mutex> lock(m_mutex);
            // The snapshot predates the edits, so its copies would undo them; each live row is
            // moved to its sorted place instead. The order still follows the values as they were
            // when the sort began.
            if (m_bEditedWhileSorting) {
                for (int i = 0; i < order.size(); ++i)
                    sorted[i] = std::move(m_rows[order[i]]);
            } else {
                for (int i = 0; i < order.size(); ++i)
                    sorted[i].nCheckState = m_rows.at(order[i]).nCheckState;
            }
            // From here `sorted` holds the former list, which goes to the sort thread at the end.
            m_rows.swap(sorted);
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
    // Reached for a dropped order too, so whoever waits for the signal hears of the end either
    // way.
    m_bEditedWhileSorting = false;
    m_nSortState = 2;
    emit SignalRefreshSortData();
    m_pSortThread->Discard(std::move(sorted));
}

void CustomStandardItemModel::AppendCustomData(const customData& row)
{
    if (!OnOwnThread()) {
        // Captures the row by value, as the caller's reference may be gone when the event runs.
        PostToOwnThread([this, row]() { AppendCustomData(row); });
        return;
    }
    // Takes and releases the mutex itself, so it must come before the lock below.
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_rows.append(row);
    }
    // An order computed before the append lacks this row, so ApplySortOrder() must drop it.
    ++m_generation;
    endInsertRows();
}

void CustomStandardItemModel::ClearCustomData()
{
    if (!OnOwnThread()) {
        PostToOwnThread([this]() { ClearCustomData(); });
        return;
    }
    // Reads the ticket on the model's own thread, so it matches and the clearing is not refused as
    // outdated.
    ReplaceCustomData({}, m_loadTicket);
}

void CustomStandardItemModel::ReplaceCustomData(const CustomRows& rows, quint64 ticket)
{
    if (!OnOwnThread()) {
        PostToOwnThread([this, rows, ticket]() { ReplaceCustomData(rows, ticket); });
        return;
    }
    // Compared on arrival, not on sending: rows sent under ticket 4 are dropped if
    // NextLoadTicket() has reached 5 by then.
    if (ticket != m_loadTicket)
        return;
    beginResetModel();
    CustomRows old;   // freed after the lock is left
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        old.swap(m_rows);
        m_rows = rows;
    }
    // Makes a sort of the old rows land without effect, even when the new list has the same
    // length.
    ++m_generation;
    endResetModel();
}

CustomRows CustomStandardItemModel::Rows() const
{
    // The copy shares its data with m_rows until either side changes, so the lock is held only
    // briefly.
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_rows;
}

void CustomStandardItemModel::UpdateData()
{
    if (rowCount() <= 0)
        return;
    // No row moves between the two signals, so persistent indexes need no update; views lay out
    // and read the rows again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void CustomStandardItemModel::ResetModel()
{
    // Unlike UpdateData(), a reset invalidates all persistent indexes, so views lose their
    // selection and current row, though the rows themselves stay.
    beginResetModel();
    endResetModel();
}
