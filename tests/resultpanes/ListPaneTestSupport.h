// Driving a file list as a user does: waiting for its loads, finding rows by name, and
// clicking or double-clicking cells of its table; and a made-up path tree held by a
// controller of the test's own.
#ifndef FENNICK_TESTS_RESULTPANES_LISTPANETESTSUPPORT_H
#define FENNICK_TESTS_RESULTPANES_LISTPANETESTSUPPORT_H

#include "CController.h"
#include "CTableViewList.h"
#include "CheckBoxDelegate.h"
#include "TableTestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <QThread>

Q_DECLARE_METATYPE(STFileInfo*)
Q_DECLARE_METATYPE(IFileInfo*)

namespace panetest {

// Lets signal spies record the pane's node and record arguments.
inline void RegisterPaneTypes()
{
    qRegisterMetaType<STFileInfo*>("STFileInfo*");
    qRegisterMetaType<STFileInfo*>("TREEVIEWTYPE*");
    qRegisterMetaType<IFileInfo*>("IFileInfo*");
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
}

// Runs the event loop until the pane's load has ended and its end was handled; false
// when it never does.
inline bool WaitLoaded(CTableViewList& pane)
{
    QElapsedTimer clock;
    clock.start();
    while (pane.IsLoading() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    return !pane.IsLoading();
}

inline QStringList Names(const CTableViewList& pane)
{
    return tabletest::Column(*pane.Model(), COLUMN_NAME);
}

// The row whose name is `name`; -1 when none.
inline int RowOf(const CTableViewList& pane, const QString& name)
{
    return Names(pane).indexOf(name);
}

inline QRect Cell(const CTableViewList& pane, int row, int column)
{
    return pane.TableView()->visualRect(pane.Model()->index(row, column));
}

// A click on the check box of a row.
inline void ClickCheck(CTableViewList& pane, int row)
{
    QTest::mouseClick(pane.TableView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CheckBoxDelegate::BoxRect(Cell(pane, row, COLUMN_CHECK)).center());
    QCoreApplication::processEvents();
}

// A click on the name of a row.
inline void ClickName(CTableViewList& pane, int row)
{
    QTest::mouseClick(pane.TableView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Cell(pane, row, COLUMN_NAME).center());
    QCoreApplication::processEvents();
}

inline void DoubleClickName(CTableViewList& pane, int row)
{
    const QPoint at = Cell(pane, row, COLUMN_NAME).center();
    QWidget* viewport = pane.TableView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// A file list of the test's own on `controller`, shown at 1000x500; `searchMode` for the
// search screen's list.
struct ShownPane {
    CTableViewList pane;
    ShownPane(CController& controller, bool searchMode) : pane(nullptr, searchMode)
    {
        RegisterPaneTypes();
        pane.SetController(&controller);
        pane.resize(1000, 500);
        pane.show();
    }
};

// A path tree held by a controller that no scan ever fills; the records live in `made`
// (declared first, so they outlast the controller's nodes).
struct MadeTree {
    tabletest::Tree made{QStringLiteral("records")};
    CController controller;
    TREEVIEWTYPE* root = &controller.m_stPathRoot;

    explicit MadeTree(const QString& rootName)
    {
        root->strName = rootName;
        root->bIsDir = true;
    }
    ~MadeTree()
    {
        for (int view : {VIEW_FILE_TYPE, VIEW_PATH, VIEW_DEEP_SCAN}) {
            controller.GetRoot(view)->listChild.clear();
            controller.GetRoot(view)->nFileCount = 0;
        }
    }
    TREEVIEWTYPE* Folder(TREEVIEWTYPE* parent, const QString& name) { return made.Folder(parent, name); }
    TREEVIEWTYPE* File(TREEVIEWTYPE* parent, const std::string& name, long long size, long modified = 1000)
    {
        return made.File(parent, parent->strName.toStdString(), name, size, modified);
    }
    IFileInfo* Record(const TREEVIEWTYPE* node) const { return node->pFileInfo; }
};

} // namespace panetest

#endif
