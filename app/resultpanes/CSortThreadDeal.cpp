#include "CSortThreadDeal.h"

#include "ThreadMarks.h"


#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The column that the sort on this thread orders by: each model's sort thread sets its
// own, so two models sorting at once by different columns do not disturb each other.
thread_local int tSortColumn = COLUMN_NAME;

// Thrown by the comparison to abandon a sort that was asked to stop.
struct SortStopped {};

// -1, 0 or 1 for a before, equal to or after b by the key of the column alone.
int CompareKey(const customData& a, const customData& b, int column)
{
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case COLUMN_NAME:
        return three(a.strName, b.strName);
    case COLUMN_SIZE:
        return three(a.nSize, b.nSize);
    case COLUMN_FORMAT:
        return three(a.strFormat, b.strFormat);
    case COLUMN_CREATED:
        return three(a.nCreateTime, b.nCreateTime);
    case COLUMN_MODIFIED:
        return three(a.nModifyTime, b.nModifyTime);
    case COLUMN_PATH:
        return three(a.strPath, b.strPath);
    default:
        return 0;
    }
}

// Folders first whatever the direction: the greater judge marker comes first.
int CompareKind(const customData& a, const customData& b)
{
    if (a.strJudge == b.strJudge)
        return 0;
    return b.strJudge < a.strJudge ? -1 : 1;
}

} // namespace

bool itemLessThan(const customData& a, const customData& b, int column)
{
    const int kind = CompareKind(a, b);
    return kind != 0 ? kind < 0 : CompareKey(a, b, column) < 0;
}

bool itemGreaterThan(const customData& a, const customData& b, int column)
{
    const int kind = CompareKind(a, b);
    return kind != 0 ? kind < 0 : CompareKey(a, b, column) > 0;
}

bool itemLessThan(const customData& a, const customData& b)
{
    return itemLessThan(a, b, tSortColumn);
}

bool itemGreaterThan(const customData& a, const customData& b)
{
    return itemGreaterThan(a, b, tSortColumn);
}

QVector<int> SortedRowOrder(const CustomRows& rows, const sortData& request, const std::atomic<bool>* stop)
{
    QVector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    tSortColumn = request.nColumn;
    const bool ascending = request.nOrder == Qt::AscendingOrder;
    unsigned comparisons = 0;
    auto before = [&](int x, int y) {
        if (stop && (++comparisons & 0xfffu) == 0 && stop->load(std::memory_order_relaxed))
            throw SortStopped();
        return ascending ? itemLessThan(rows.at(x), rows.at(y)) : itemGreaterThan(rows.at(x), rows.at(y));
    };
    try {
        std::stable_sort(order.begin(), order.end(), before);
    } catch (const SortStopped&) {
        return {};
    }
    return order;
}

CSortThreadDeal::CSortThreadDeal(CustomStandardItemModel* model, QObject* parent) : QThread(parent), m_pModel(model)
{
}

CSortThreadDeal::~CSortThreadDeal()
{
    StopThread();
    wait();
    MarkTakeOver(this);
}

void CSortThreadDeal::SetSortData(const CustomRows& rows, const sortData& request, quint64 generation)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_rows = rows;
    m_request = request;
    m_generation = generation;
    m_wake.notify_all();
}

void CSortThreadDeal::Discard(CustomRows rows)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_discarded.swap(rows);
    m_wake.notify_all();
    // An earlier discard that the thread has not freed yet goes here.
}

void CSortThreadDeal::StartThread()
{
    m_bStop = false;
    m_bGiveUp = false;
    InitParam();
    start(QThread::InheritPriority);
}

void CSortThreadDeal::StopThread()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bStop = true;
    m_bGiveUp = true;
    m_wake.notify_all();
}

void CSortThreadDeal::CancelSort()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_request = sortData();
    m_rows.clear();
    m_bGiveUp = true;
    m_idle.wait(lock, [this] { return !m_bSorting; });
    if (!m_bStop)
        m_bGiveUp = false;
}

void CSortThreadDeal::InitParam()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_request = sortData();
    m_rows.clear();
}

void CSortThreadDeal::run()
{
    struct Joined {
        const void* thread;
        ~Joined() { MarkHandOver(thread); }
    } joined{this};
    for (;;) {
        CustomRows rows, discarded;
        sortData request;
        quint64 generation = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_bStop && !m_request.bSort && m_discarded.isEmpty())
                m_wake.wait(lock);
            if (m_bStop)
                return;
            discarded.swap(m_discarded);
            if (!m_request.bSort)
                continue;   // only rows to free, which happens as `discarded` goes
            rows.swap(m_rows);
            request = m_request;
            generation = m_generation;
            m_request.bSort = false;
            m_bSorting = true;
        }
        // Whichever way this sort ends, a cancel waiting for it is let go.
        struct Idle {
            CSortThreadDeal* deal;
            ~Idle()
            {
                std::unique_lock<std::mutex> lock(deal->m_mutex);
                deal->m_bSorting = false;
                deal->m_idle.notify_all();
            }
        } idle{this};
        discarded = CustomRows();
        const QVector<int> order = SortedRowOrder(rows, request, &m_bGiveUp);
        if (m_bStop)
            return;
        if (m_bGiveUp)
            continue;
        CustomRows sorted;
        sorted.reserve(order.size());
        for (int old : order)
            sorted.append(rows.at(old));
        rows = CustomRows();
        m_pModel->UpdateSortData(std::move(sorted), order, generation);
    }
}
