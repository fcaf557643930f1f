#include "ReadOnlyChooser.h"

#include "UserPlaces.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace readonlychooser {
namespace {

// The role under which Qt's dialog keeps each sidebar row's place.
constexpr int kSidebarUrlRole = Qt::UserRole + 1;

// The dialog's sidebar holds the login user's places and the mounted volumes (the
// program runs as root, whose home Qt would offer). Qt names each row by its folder's
// name and names it again whenever the folder changes; a volume is shown by its own
// name, which may differ from its mount point's, so that name is put back each time.
void OfferUserPlaces(QFileDialog& dialog)
{
    QList<QUrl> urls{QUrl(QStringLiteral("file:"))};   // the whole computer
    QHash<QString, QString> labels;
    for (const platform::ChooserPlace& place : platform::ChooserPlaces()) {
        urls << QUrl::fromLocalFile(place.path);
        if (!place.label.isEmpty())
            labels.insert(place.path, place.label);
    }
    dialog.setSidebarUrls(urls);
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QAbstractItemModel* model = sidebar != nullptr ? sidebar->model() : nullptr;
    if (model == nullptr)
        return;
    // The sidebar is made as wide as its longest name once the dialog is laid out, so that
    // no place is cut short in any language (up to half the dialog's width).
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    const auto fit = [sidebar, splitter] {
        if (splitter == nullptr || splitter->count() < 2 || splitter->indexOf(sidebar) != 0)
            return;
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int wanted = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                           sidebar->verticalScrollBar()->sizeHint().width();
        if (total <= 0 || wanted <= sizes.value(0))
            return;
        const int width = std::min(wanted, total / 2);
        splitter->setSizes({width, total - width});
    };
    QTimer::singleShot(0, sidebar, fit);
    if (labels.isEmpty())
        return;
    const auto name = [model, labels] {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QString label = labels.value(index.data(kSidebarUrlRole).toUrl().toLocalFile());
            if (!label.isEmpty() && index.data(Qt::DisplayRole).toString() != label)
                model->setData(index, label, Qt::DisplayRole);
        }
    };
    name();
    QObject::connect(model, &QAbstractItemModel::dataChanged, sidebar, name);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, sidebar, name);
}

QString Run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

}

// The box layout that holds `widget`, below `layout`, and the widget's place in it.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget, int* at)
{
    if (layout == nullptr)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            auto* box = qobject_cast<QBoxLayout*>(layout);
            *at = i;
            return box;
        }
        if (QBoxLayout* inner = BoxHolding(item->layout(), widget, at))
            return inner;
    }
    return nullptr;
}

namespace {

// The save folder's dialog. A new folder is only named while the dialog runs: its name
// stands in the name field, and the dialog's own acceptance (which takes only folders that
// exist) is passed by while the field still names it in the folder it was named in.
class SaveFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void SetPending(const QString& parent, const QString& name, const QString& path)
    {
        m_pendingParent = parent;
        m_pendingName = name;
        m_pendingPath = path;
        if (QLineEdit* field = NameField()) {
            field->setText(name);
            field->selectAll();
            field->setFocus();
        }
        KeepChooseEnabled();
    }
    // Whether choosing now chooses the named folder.
    bool ChoosesPending() const
    {
        const QLineEdit* field = NameField();
        return !m_pendingPath.isEmpty() && field != nullptr && field->text() == m_pendingName &&
               directory().absolutePath() == m_pendingParent;
    }
    bool ChosePending() const { return m_chosePending; }
    QString PendingPath() const { return m_pendingPath; }

    // Qt's own dialog turns the choose button off for a name that is no existing folder,
    // whenever it looks again; it is turned back on while the named folder is shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == ChooseButton() && !ChooseButton()->isEnabled() &&
            ChoosesPending())
            ChooseButton()->setEnabled(true);
        return QFileDialog::eventFilter(watched, event);
    }

protected:
    void accept() override
    {
        if (ChoosesPending()) {
            m_chosePending = true;
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    QPushButton* ChooseButton() const
    {
        auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box != nullptr ? box->button(QDialogButtonBox::Open) : nullptr;
    }
    void KeepChooseEnabled()
    {
        QPushButton* choose = ChooseButton();
        if (choose == nullptr)
            return;
        if (!m_watching) {
            choose->installEventFilter(this);
            m_watching = true;
        }
        if (ChoosesPending())
            choose->setEnabled(true);
    }

    QString m_pendingParent;
    QString m_pendingName;
    QString m_pendingPath;
    bool m_chosePending = false;
    bool m_watching = false;
};

// Qt's own new-folder button follows the read-only model (always off) and would make the
// folder with this program's rights; ours takes its place and only names the folder.
void AddNewFolderButton(SaveFolderDialog& dialog, const NameFolder& nameFolder)
{
    auto* qtButton = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
    auto* button = new QToolButton(&dialog);
    button->setObjectName(QStringLiteral("makeFolderButton"));
    button->setToolTip(QObject::tr("New Folder"));
    button->setAccessibleName(QObject::tr("New Folder"));
    button->setAutoRaise(true);
    int at = 0;
    QBoxLayout* box = qtButton != nullptr ? BoxHolding(dialog.layout(), qtButton, &at) : nullptr;
    if (qtButton != nullptr) {
        button->setIcon(qtButton->icon());
        button->setIconSize(qtButton->iconSize());
        qtButton->hide();
    } else {
        button->setText(QObject::tr("New Folder"));
    }
    if (box != nullptr)
        box->insertWidget(at + 1, button);
    else if (dialog.layout() != nullptr)
        dialog.layout()->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, &dialog, [&dialog, nameFolder] {
        QInputDialog ask(&dialog);
        ask.setWindowTitle(QObject::tr("New Folder"));
        ask.setLabelText(QObject::tr("Name of the new folder:"));
        ask.setOkButtonText(QObject::tr("OK"));
        ask.setCancelButtonText(QObject::tr("Cancel"));
        if (ask.exec() != QDialog::Accepted)
            return;
        const QString name = ask.textValue().trimmed();
        if (name.isEmpty())
            return;
        const QString parent = dialog.directory().absolutePath();
        const QString path = nameFolder(&dialog, parent, name);
        if (path.isEmpty())
            return;
        dialog.SetPending(parent, QFileInfo(path).fileName(), path);
    });
}

}  // namespace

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
    OfferUserPlaces(dialog);
    return Run(dialog);
}

QString SaveFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options,
                   const NameFolder& nameFolder, bool* pending)
{
    SaveFolderDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(Options(options));
    OfferUserPlaces(dialog);
    if (nameFolder)
        AddNewFolderButton(dialog, nameFolder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const bool named = accepted && dialog.ChosePending();
    if (pending != nullptr)
        *pending = named;
    if (!accepted)
        return QString();
    return named ? dialog.PendingPath() : dialog.selectedFiles().value(0);
}

QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(Options(options));
    OfferUserPlaces(dialog);
    return Run(dialog);
}

}
