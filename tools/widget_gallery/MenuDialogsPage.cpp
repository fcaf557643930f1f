// The dialogs of the help menu on one page: the About box, the language chooser and the
// update dialog, once while it checks and once with release notes and a download page.
#include "AutoUpdate.h"
#include "CAbout.h"
#include "CLanguageSelectView.h"
#include "KpStyleSkin.h"
#include "UserFolders.h"
#include "libAutoUpdate.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QLabel* Shot(QDialog* dialog, QWidget* parent)
{
    if (dialog->layout() != nullptr)
        dialog->layout()->activate();
    dialog->ensurePolished();
    QPixmap pixmap(dialog->size());
    pixmap.fill(Qt::transparent);
    dialog->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(gSkin->GetFontStyle(13));
    label->setStyleSheet(gSkin->GetColorStyle(16));
    return label;
}

}  // namespace

QWidget* BuildMenuDialogsPage()
{
    // No service answers here: the address leads nowhere, so no request leaves the machine.
    libAutoUpdate::SetServiceBaseForTests(QStringLiteral("https://localhost:1/verinfo?"));
#ifdef FENNICK_MACOS_DIR
    // The language list of the staged program.
    if (QFileInfo::exists(QStringLiteral(FENNICK_MACOS_DIR "/Language/main/language.ini")))
        platform::SetApplicationDirForTests(QStringLiteral(FENNICK_MACOS_DIR));
#endif

    auto* page = new QWidget;
    page->setObjectName("dialogs");
    page->setStyleSheet("QWidget#dialogs{background-color: rgb(200, 204, 208);}");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(8);

    auto* about = new CAbout(page);
    grid->addWidget(Caption("About box", page), 0, 0);
    grid->addWidget(Shot(about, page), 1, 0);

    auto* chooser = new CLanguageSelectView(page);
    grid->addWidget(Caption("Language chooser", page), 0, 1);
    grid->addWidget(Shot(chooser, page), 1, 1, Qt::AlignTop);

    auto* checking = new AutoUpdate(page);
    grid->addWidget(Caption("Update dialog, checking", page), 2, 0);
    grid->addWidget(Shot(checking, page), 3, 0);

    auto* found = new AutoUpdate(page);
    found->slotCheckUpdate(libAutoUpdate::TypeVersion, QStringLiteral("4.1.0"));
    found->slotCheckUpdate(libAutoUpdate::TypePlain,
                           QStringLiteral("What's new in 4.1.0:\n"
                                          "- Faster scans of large APFS volumes\n"
                                          "- Photos from memory cards keep their dates\n"
                                          "- <b>Tags</b> in notes show as plain text"));
    found->slotCheckUpdate(libAutoUpdate::TypeDownload, QStringLiteral("https://localhost:1/download/fennick.dmg"));
    grid->addWidget(Caption("Update dialog, new version found", page), 2, 1);
    grid->addWidget(Shot(found, page), 3, 1);
    return page;
}
