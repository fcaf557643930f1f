#include "AutoUpdate.h"

#include "FennickDebug.h"
#include "ProductInfo.h"
#include "libAutoUpdate.h"
#include "ui_AutoUpdate.h"

#include <QDebug>
#include <QPushButton>

#include <algorithm>
#include "OpenForLoginUser.h"
#include <QRegularExpression>
#include <QUrl>
#include <QVector>

namespace {

// The numbers of a dotted version ("4.0.1"); false when the text is anything else.
bool VersionNumbers(const QString& text, QVector<qulonglong>* numbers)
{
    static const QRegularExpression form(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,7}$"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch())
        return false;
    for (const QString& part : trimmed.split(QLatin1Char('.')))
        numbers->append(part.toULongLong());
    return true;
}

// A button whose translated text needs more than its 100 pixels grows to hold it, with
// the same room at either end as the image leaves around a short text.
void WidenToText(QPushButton* button)
{
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 24;
    button->setFixedWidth(std::max(100, needed));
}

}  // namespace

bool AutoUpdate::IsNewerVersion(const QString& version)
{
    QVector<qulonglong> theirs;
    QVector<qulonglong> ours;
    if (!VersionNumbers(version, &theirs) || !VersionNumbers(QLatin1String(ProductInfo::kVersion), &ours))
        return false;
    // Missing trailing numbers count as 0: "4.0" is "4.0.0".
    const int count = std::max(theirs.size(), ours.size());
    theirs.resize(count);
    ours.resize(count);
    for (int i = 0; i < count; ++i) {
        if (theirs[i] != ours[i])
            return theirs[i] > ours[i];
    }
    return false;
}

AutoUpdate::AutoUpdate(QWidget* parent) : KpStyleDialog(parent), ui(new Ui_AutoUpdate)
{
    ui->setupUi(this);
    // KpStyleDialog has made the window frameless and translucent and taken the focus.
    ui->btnClose->setImages(QStringLiteral(":/res/Application/exit_normal.png"),
                            QStringLiteral(":/res/Application/exit_hover.png"),
                            QStringLiteral(":/res/Application/exit_hover.png"), QString());
    const QString disabled = QStringLiteral(":/res/Application/all_disable.png");
    ui->btnMin->setImages(disabled, disabled, disabled, disabled);
    ui->btnZoom->setImages(disabled, disabled, disabled, disabled);
    // The service's texts are shown as they are, never as rich text.
    ui->label_what_new_text->setTextFormat(Qt::PlainText);
    ui->label_what_new_text->setText(QObject::tr("Checking for update now, please wait..."));
    ui->label_2->setText(
        QObject::tr("Note: Please do not update the program while scanning, as the result won't be saved."));
    ui->label_4->setText(QObject::tr("Check for Updates"));
    ui->frame_title->setStyleSheet(QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; "
                                                  "border-top-right-radius:4px;border-image: url(%1)}")
                                       .arg(QStringLiteral(":/res/Application/win_title_bg.png")));

    m_checkState = 0;
    m_pAutoUpdate = nullptr;
    m_updateLink.clear();
    for (KpStyleButton* button : {ui->pushButton_update, ui->pushButton_skip})
        button->setImages(QStringLiteral(":/res/button/button100_normal.png"),
                          QStringLiteral(":/res/button/button100_hover.png"),
                          QStringLiteral(":/res/button/button100_pressing.png"),
                          QStringLiteral(":/res/button/button100_disable.png"));
    ui->label_product_name->setText(tr("Ostrel Fennick"));
    ui->label_icon->setImages(QStringLiteral(":/res/Application/fennick_icon50.png"));

    initData();

    ui->pushButton_update->setEnabled(false);
    for (QPushButton* button : {static_cast<QPushButton*>(ui->pushButton_update),
                                static_cast<QPushButton*>(ui->pushButton_skip)})
        WidenToText(button);
    connect(ui->pushButton_update, &QPushButton::clicked, this, &AutoUpdate::slotUpdateLink);
    connect(ui->btnClose, &QPushButton::clicked, this, &AutoUpdate::SlotCloseWindow);
    connect(ui->pushButton_skip, &QPushButton::clicked, this, &QWidget::close);
}

AutoUpdate::~AutoUpdate() { delete ui; }

namespace {
const int kMaxAnswers = 8;
}

void AutoUpdate::initData()
{
    if (m_pAutoUpdate == nullptr) {
        m_pAutoUpdate = new libAutoUpdate(this);
        connect(m_pAutoUpdate, &libAutoUpdate::signalGetInfo, this, &AutoUpdate::slotCheckUpdate);
        connect(m_pAutoUpdate, &libAutoUpdate::signalGetFailed, this, &AutoUpdate::slotCheckFailed);
    }
    m_answers = 0;
    m_pAutoUpdate->getInfo(QLatin1String(ProductInfo::kProductId), libAutoUpdate::TypeVersion);
}

void AutoUpdate::slotCheckUpdate(int type, QString body)
{
    if (body.isEmpty())
        return;
    // A check takes five answers when all goes well (version, notes address, notes,
    // download address); more means the service keeps pointing at itself.
    if (++m_answers > kMaxAnswers) {
        slotCheckFailed(QStringLiteral("the service kept naming further addresses"));
        return;
    }
    const QString pid = QLatin1String(ProductInfo::kProductId);
    switch (type) {
    case libAutoUpdate::TypeVersion:
        if (IsNewerVersion(body)) {
            m_checkState = 1;
            m_pAutoUpdate->getInfo(pid, libAutoUpdate::TypeInfo);
        } else {
            ui->label_what_new_text->setText(QObject::tr("No update is available."));
            update();
        }
        break;
    case libAutoUpdate::TypeInfo:
    case libAutoUpdate::TypeExInfo:
        // The answer names the address whose body holds the release notes.
        m_pAutoUpdate->getInfo(body.trimmed());
        break;
    case libAutoUpdate::TypeLink:
        m_checkState = 1;
        m_pAutoUpdate->getInfo(pid, libAutoUpdate::TypeExInfo);
        break;
    case libAutoUpdate::TypeDownload:
        m_updateLink = body.trimmed();
        for (KpStyleButton* button : {ui->pushButton_update, ui->pushButton_skip}) {
            button->setEnabled(true);
            button->setStyleSheet(QStringLiteral("QPushButton{color:#ffffff;}"));
        }
        break;
    case libAutoUpdate::TypePlain:
        if (m_checkState == 1) {
            ui->label_what_new_text->setText(body);
            update();
            m_checkState = 4;
            m_pAutoUpdate->getInfo(pid, libAutoUpdate::TypeDownload);
        }
        break;
    default:
        break;
    }
}

void AutoUpdate::slotCheckFailed(QString reason)
{
    qCDebug(fennickDebug).noquote() << "Update check failed:" << reason;
    // Release notes already shown stay; otherwise the wait ends with a word on why.
    if (m_checkState != 4)
        ui->label_what_new_text->setText(QObject::tr("Unable to check for updates. Please try again later."));
}

void AutoUpdate::slotUpdateLink()
{
    if (m_updateLink.isEmpty()) {
        close();
        return;
    }
    QByteArray latin = m_updateLink.toLatin1();
    const int zero = latin.indexOf('\0');
    if (zero >= 0)
        latin.truncate(zero);
    const QUrl url(QString::fromLatin1(latin), QUrl::TolerantMode);
    if (!libAutoUpdate::IsServiceAddress(url)) {
        qCDebug(fennickDebug).noquote() << "Download address refused, not an address of the update service:" << url.toString();
        return;
    }
    platform::app::OpenForLoginUser(url);
}

void AutoUpdate::SlotCloseWindow() { close(); }
