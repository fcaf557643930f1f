#include "ReadOnlyChooser.h"

namespace readonlychooser {
namespace {

QString Run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

}

QFileDialog::Options Options(QFileDialog::Options options)
{
    return options | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
}

QString ExistingFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start);
    // The file mode first: setting it resets "show folders only".
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(Options(options));
    return Run(dialog);
}

QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(Options(options));
    return Run(dialog);
}

}
