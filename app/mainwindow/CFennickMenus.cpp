// The main window's menus, the language chooser's two slots and the silent update check:
// the parts of CFennick that the help menu needs.
#include "CFennick.h"

#include "AutoUpdate.h"
#include "CLanguageSelectView.h"
#include "CLanguageSetting.h"
#include "CMainViewSlot.h"
#include "CPublicFunction.h"
#include "KpStyleSkin.h"
#include "ProductInfo.h"
#include "libAutoUpdate.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenuBar>

namespace {

// The menus' own look. Without it a menu of the title bar takes over the bar's style and
// draws its entries in a colour that can vanish on the menu's background; here every
// colour is said outright: dark grey text on white, the program's pale orange behind the
// highlighted entry.
const char kMenuStyle[] = "QMenu{background-color:#ffffff;color:rgb(72, 72, 72);border:1px solid #d1d1d1;padding:4px 0px;}"
                          "QMenu::item{background-color:transparent;color:rgb(72, 72, 72);padding:5px 24px 5px 16px;}"
                          "QMenu::item:selected{background-color:#fff2e7;color:rgb(72, 72, 72);}"
                          "QMenu::item:disabled{color:rgb(169, 169, 169);}"
                          "QMenu::separator{height:1px;background-color:#e5e5e5;margin:4px 8px;}";

}  // namespace

void CFennick::SetMenu()
{
    FennickMenus& m = m_menus;
    CMainViewSlot* shared = m_pMainViewSlot != nullptr ? m_pMainViewSlot : CMainViewSlot::GetInstence();

    // The target shows these menus in the system's menu bar; here the window's own title
    // bar carries them, beside the product's name.
    m.bar = new QMenuBar(ui.widgetTitle);
    m.bar->setObjectName(QStringLiteral("menuBar"));
    m.bar->setNativeMenuBar(false);
    const QString text = gSkin ? gSkin->GetColorStyle(13) : QStringLiteral("color:rgb(72, 72, 72);");
    m.bar->setStyleSheet(QStringLiteral("QMenuBar{background:transparent;%1}"
                                        "QMenuBar::item{background:transparent;padding:4px 10px;margin-left:4px;}"
                                        "QMenuBar::item:selected{background:rgba(0, 0, 0, 20);border-radius:4px;}")
                             .arg(text));
    if (gSkin)
        m.bar->setFont(gSkin->GetFontStyle(15));
    if (auto* row = qobject_cast<QHBoxLayout*>(ui.widgetTitle->layout()))
        row->insertWidget(row->indexOf(ui.label_Title2) + 1, m.bar, 0, Qt::AlignVCenter);

    m.windowMenu = m.bar->addMenu(QObject::tr("Window"));
    m.minimize = m.windowMenu->addAction(QObject::tr("Minimize"));
    connect(m.minimize, &QAction::triggered, this, &QWidget::showMinimized);

    m.helpMenu = m.bar->addMenu(QObject::tr("help"));
    // Adds an action to the help menu and the popup; the key, when given, must be
    // offered by the menu-URL file.
    auto add = [&](const char* key, const QString& label) -> QAction* {
        if (key != nullptr && !CPublicFunction::IsCustomURLPath(QLatin1String(key)))
            return nullptr;
        QAction* action = new QAction(label, this);
        m.helpMenu->addAction(action);
        m.tools.addAction(action);
        return action;
    };

    m.feedback = add(nullptr, QObject::tr("Feedback"));
    connect(m.feedback, &QAction::triggered, shared, &CMainViewSlot::SlotFeedback);
    if ((m.guide = add("User Guide", QObject::tr("User Guide"))))
        connect(m.guide, &QAction::triggered, shared, &CMainViewSlot::SlotTutorial);
    if ((m.review = add("Review", QObject::tr("Review"))))
        connect(m.review, &QAction::triggered, shared, &CMainViewSlot::SlotReview);
    if ((m.faq = add("FAQ", QObject::tr("FAQ"))))
        connect(m.faq, &QAction::triggered, shared, &CMainViewSlot::SlotQuestion);
    if ((m.support = add("Technical Support", QObject::tr("Technical Support"))))
        connect(m.support, &QAction::triggered, shared, &CMainViewSlot::SlotContact);
    m.helpMenu->addSeparator();
    m.tools.addSeparator();
    if ((m.facebook = add("Facebook", QObject::tr("Ostrel Facebook"))))
        connect(m.facebook, &QAction::triggered, shared, &CMainViewSlot::SlotFacebook);
    if ((m.twitter = add("Twitter", QObject::tr("Ostrel Twitter")))) {
        connect(m.twitter, &QAction::triggered, shared, &CMainViewSlot::SlotTwitter);
        m.helpMenu->addSeparator();
    }
    if (CPublicFunction::IsCustomURLPath(QStringLiteral("CheckNewVersion"))) {
        m.tools.addSeparator();
        m.checkUpdate = add(nullptr, QObject::tr("Check for Updates"));
        connect(m.checkUpdate, &QAction::triggered, shared, &CMainViewSlot::SlotCheckUpdateDialog);
    }
    m.language = add(nullptr, QObject::tr("Language"));
    connect(m.language, &QAction::triggered, this, &CFennick::SlotLanguageSelectView);
    m.about = add(nullptr, QObject::tr("About"));
    connect(m.about, &QAction::triggered, shared, &CMainViewSlot::SlotAbout);
    m.exit = add(nullptr, QObject::tr("Exit"));
    connect(m.exit, &QAction::triggered, this, &CFennick::SlotExit);

    for (QMenu* menu : {m.windowMenu, m.helpMenu, &m.tools}) {
        menu->setStyleSheet(QLatin1String(kMenuStyle));
        if (gSkin)
            menu->setFont(gSkin->GetFontStyle(15));
    }
}

void CFennick::RetranslateMenus()
{
    const FennickMenus& m = m_menus;
    const struct {
        QAction* action;
        const char* text;
    } actions[] = {{m.about, QT_TRANSLATE_NOOP("QObject", "About")},
                   {m.exit, QT_TRANSLATE_NOOP("QObject", "Exit")},
                   {m.language, QT_TRANSLATE_NOOP("QObject", "Language")},
                   {m.checkUpdate, QT_TRANSLATE_NOOP("QObject", "Check for Updates")},
                   {m.twitter, QT_TRANSLATE_NOOP("QObject", "Ostrel Twitter")},
                   {m.facebook, QT_TRANSLATE_NOOP("QObject", "Ostrel Facebook")},
                   {m.faq, QT_TRANSLATE_NOOP("QObject", "FAQ")},
                   {m.support, QT_TRANSLATE_NOOP("QObject", "Technical Support")},
                   {m.review, QT_TRANSLATE_NOOP("QObject", "Review")},
                   {m.feedback, QT_TRANSLATE_NOOP("QObject", "Feedback")},
                   {m.guide, QT_TRANSLATE_NOOP("QObject", "User Guide")},
                   {m.minimize, QT_TRANSLATE_NOOP("QObject", "Minimize")}};
    for (const auto& entry : actions) {
        if (entry.action != nullptr)
            entry.action->setText(QObject::tr(entry.text));
    }
    if (m.windowMenu != nullptr)
        m.windowMenu->setTitle(QObject::tr("Window"));
    if (m.helpMenu != nullptr)
        m.helpMenu->setTitle(QObject::tr("help"));
}

void CFennick::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateMenus();
}

void CFennick::SlotToolsMenu()
{
    m_menus.tools.move(pos() + ui.btnTools->pos() + QPoint(0, 40));
    m_menus.tools.show();
}

void CFennick::SlotLanguageSelectView()
{
    CLanguageSelectView chooser(this);
    connect(&chooser, &CLanguageSelectView::SignalLanguageChange, this, &CFennick::SlotLanguageChangeClose);
    chooser.exec();
}

void CFennick::SlotLanguageChangeClose(QString language)
{
    if (gLanguageSetting != nullptr)
        gLanguageSetting->SetLanguage(language);
}

void CFennick::CheckUpdate()
{
    if (m_pUpdateQuery == nullptr) {
        m_pUpdateQuery = new libAutoUpdate(this);
        connect(m_pUpdateQuery, &libAutoUpdate::signalGetInfo, CMainViewSlot::GetInstence(),
                &CMainViewSlot::SlotCheckUpdate);
    }
    m_pUpdateQuery->getInfo(QLatin1String(ProductInfo::kProductId), 0);
}
