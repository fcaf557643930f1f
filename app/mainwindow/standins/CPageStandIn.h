// The common ground of the pages that later work replaces: each keeps a log of what the
// main window asked of it, so the window's flow can be followed and checked, and shows
// a quiet placeholder in the product's look while it is on screen.
#ifndef FENNICK_APP_MAINWINDOW_CPAGESTANDIN_H
#define FENNICK_APP_MAINWINDOW_CPAGESTANDIN_H

#include <QStringList>
#include <QWidget>

class QLabel;

class CPageStandIn : public QWidget {
    Q_OBJECT
public:
    CPageStandIn(const QString& objectName, const QString& heading, QWidget* parent);

    // Every call the window made, in order, as "Name" or "Name(arguments)".
    const QStringList& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    int CountOf(const QString& call) const { return m_calls.count(call); }

protected:
    void Note(const QString& call) { m_calls.append(call); }
    QLabel* m_heading = nullptr;
    QLabel* m_detail = nullptr;

private:
    QStringList m_calls;
};

#endif
