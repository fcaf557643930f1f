#include "CLanguageSelectView.h"

#include "CLanguageSetting.h"
#include "CPublicFunction.h"
#include "CResourceMgr.h"
#include "FennickDebug.h"
#include "KpStyleSkin.h"
#include "SystemLanguage.h"
#include "UserFolders.h"
#include "UserSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QListView>
#include <QLocale>
#include <QProcess>
#include <QSettings>


namespace {

const KpStyleSkin& Skin()
{
    static const KpStyleSkin fallback;
    return gSkin != nullptr ? *gSkin : fallback;
}

QString Pic(const char* name) { return CResourceMgr::GetPicResource(QLatin1String(name), 0); }

// The native name of the language the person at the machine prefers ("Deutsch" for a
// German session): the first of the system's preferred languages, else Qt's own idea
// of the system locale.
QString SystemNativeLanguageName()
{
    const QStringList preferred = platform::PreferredLanguages();
    if (!preferred.isEmpty()) {
        const QLocale locale(preferred.first());
        if (locale.language() != QLocale::C)
            return locale.nativeLanguageName();
    }
    return QLocale::system().nativeLanguageName();
}

}  // namespace

CLanguageSelectView::CLanguageSelectView(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    m_curLanguage = QString();
    InitView();
    InitData();
}

CLanguageSelectView::~CLanguageSelectView() = default;

void CLanguageSelectView::InitView()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    KpStyleShadow::FollowWindowSystem(this);

    ui.widget_2->setEnabledMouseDrag(this, QPoint(5, 5), true);
    ui.widget_2->setText(QObject::tr("Language"));

    for (KpStyleButton* button : {ui.pushButtonOk, ui.pushButtonCancel})
        button->setImages(Pic("/button/button100_normal"), Pic("/button/button100_hover"),
                          Pic("/button/button100_pressing"), Pic("/button/button100_disable"));

    ui.comboBox->setStyleSheet(
        QStringLiteral("QComboBox::down-arrow{image:url(") + Pic("/button/more") + QStringLiteral(");}") +
        QStringLiteral("QComboBox{border:1px solid #9f9f9f;border-radius:4px;color:rgb(120, 120, 120);"
                       "padding-left:8px;}"
                       "QComboBox::drop-down{border:none;width:24px;}"
                       "QComboBox QAbstractItemView{border:1px solid #9f9f9f;outline:0px;}"
                       "QComboBox QAbstractItemView::item{height:26px;color:rgb(120, 120, 120);}"
                       "QComboBox QAbstractItemView::item:selected{background-color:rgb(254, 145, 23);"
                       "color:rgb(120, 120, 120);}"));
    // A plain list view, so that the sheet's item rules reach the popup's rows.
    ui.comboBox->setView(new QListView(ui.comboBox));

    const QFont font = Skin().GetFontStyle(15);
    ui.comboBox->setFont(font);
    ui.label->setFont(font);
    ui.pushButtonOk->setFont(font);
    ui.pushButtonCancel->setFont(font);
    ui.label->setStyleSheet(Skin().GetColorStyle(13));

    connect(ui.pushButtonOk, &QPushButton::clicked, this, &CLanguageSelectView::SlotWriteText);
    connect(ui.pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
}

void CLanguageSelectView::InitData()
{
    const QString iniPath =
        CPublicFunction::PathCombine(platform::ApplicationDir(), QStringLiteral("Language/main/language.ini"));
    {
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.setIniCodec("UTF8");
        ini.beginGroup(QStringLiteral("Language"));
        for (const QString& key : ini.childKeys())
            m_languages.insert(key, ini.value(key).toString());
        ini.endGroup();
    }

    const QString stored =
        platform::ReadUserSetting(CLanguageSetting::LanguagePreferenceName(), QStringLiteral("CurrentLanguage")).toString();

    QString preselect;
    if (!stored.isEmpty()) {
        // The stored name is only compared with the listed keys; it never becomes part of
        // a path here.
        m_curLanguage = stored;
        preselect = m_languages.value(stored);
    } else {
        // Qt names most languages in lower case ("français", "español"), the list in
        // their own spelling ("Français"): where the native name matches no entry, the
        // language name the system's preference maps to stands in.
        QString key = KeyOfDisplayName(SystemNativeLanguageName());
        if (key.isEmpty() && m_languages.contains(GetSystemLanguage()))
            key = GetSystemLanguage();
        if (!key.isEmpty()) {
            m_curLanguage = key;
            preselect = m_languages.value(key);
        } else if (m_languages.contains(QStringLiteral("English"))) {
            m_curLanguage = QStringLiteral("English");
            preselect = m_languages.value(m_curLanguage);
        } else {
            m_curLanguage.clear();
        }
    }

    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it)
        ui.comboBox->addItem(it.value());
    const int index = preselect.isEmpty() ? -1 : ui.comboBox->findText(preselect, Qt::MatchExactly);
    if (index >= 0)
        ui.comboBox->setCurrentIndex(index);
}

QString CLanguageSelectView::KeyOfDisplayName(const QString& text) const
{
    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return QString();
}

void CLanguageSelectView::SlotWriteText()
{
    const QString key = KeyOfDisplayName(ui.comboBox->currentText());
    if (key == m_curLanguage) {
        close();
        return;
    }
    m_curLanguage = key;
    // The preference file stays the user's: written as they would, never through a link.
    if (!platform::WriteUserSetting(CLanguageSetting::LanguagePreferenceName(), QStringLiteral("CurrentLanguage"), key))
        qCDebug(fennickDebug) << "Language: the choice could not be saved";
    close();
    emit SignalLanguageChange(key);
}

void CLanguageSelectView::newProcess()
{
    QApplication::closeAllWindows();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
}

void CLanguageSelectView::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    QDialog::paintEvent(event);
}

void CLanguageSelectView::closeEvent(QCloseEvent* event)
{
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
    event->accept();
}

void CLanguageSelectView::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui.widget_2->setText(QObject::tr("Language"));
}
