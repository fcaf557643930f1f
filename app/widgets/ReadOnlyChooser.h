// The program's file and folder choosers. The program runs as root, so a chooser may only
// choose: it is always Qt's own dialog over a read-only model, which offers no rename,
// no delete and no new folder. The desktop's dialog is never used: it would run with
// root's rights too, brings its own rename and delete actions and does not honour the
// read-only option. Every chooser of the program opens through here, so none can forget.
#ifndef FENNICK_WIDGETS_READONLYCHOOSER_H
#define FENNICK_WIDGETS_READONLYCHOOSER_H

#include <QFileDialog>
#include <QString>

class QWidget;

namespace readonlychooser {

// The given options with the two that make a chooser read-only added.
QFileDialog::Options Options(QFileDialog::Options options = {});

// A folder, or empty when cancelled; runs modal.
QString ExistingFolder(QWidget* parent, const QString& title, const QString& start,
                       QFileDialog::Options options = QFileDialog::ShowDirsOnly);
// An existing file matching the filter, or empty when cancelled; runs modal.
QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options = {});

}

#endif
