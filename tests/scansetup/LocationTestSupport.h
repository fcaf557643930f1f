// Shared pieces of the location page's tests: answering the modal file dialogs the page
// opens, and reading a section's grid.
#ifndef FENNICK_TESTS_SCANSETUP_LOCATIONTESTSUPPORT_H
#define FENNICK_TESTS_SCANSETUP_LOCATIONTESTSUPPORT_H

#include <QApplication>
#include <QFileDialog>

#include "LocationChoosers.h"
#include <QGridLayout>
#include <QLayoutItem>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace locationtest {

// Answers the page's next folder or file chooser with `path` (empty: cancelled) and
// records what the chooser was asked with.
struct ChooserCall {
    QString title;
    QString start;
    QString filter;
    QFileDialog::Options options;
    int calls = 0;
};
inline ChooserCall& LastChooserCall()
{
    static ChooserCall call;
    return call;
}
inline void AnswerFileDialog(const QString& path)
{
    locationchoosers::SetFolderChooser(
        [path](QWidget*, const QString& title, const QString& start, QFileDialog::Options options) {
            LastChooserCall() = {title, start, QString(), options, LastChooserCall().calls + 1};
            return path;
        });
    locationchoosers::SetFileChooser([path](QWidget*, const QString& title, const QString& start, const QString& filter) {
        LastChooserCall() = {title, start, filter, {}, LastChooserCall().calls + 1};
        return path;
    });
}

// The widgets of a grid in reading order (row by row), with their cells.
struct Cell {
    QWidget* widget;
    int row;
    int column;
};
inline QList<Cell> CellsOf(QGridLayout* grid)
{
    QList<Cell> cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (QLayoutItem* item = grid->itemAtPosition(row, column))
                if (item->widget() != nullptr)
                    cells.append({item->widget(), row, column});
    return cells;
}

}

#endif
