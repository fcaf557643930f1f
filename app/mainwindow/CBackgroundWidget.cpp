#include "CBackgroundWidget.h"

#include "FennickDebug.h"
#include "ui_CBackgroundWidget.h"
#include "ui_CTopWidget.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QBrush>
#include <QDebug>
#include <QEvent>
#include <QPalette>
#include <QPixmap>
#include <QStringList>

namespace {

// The picture of a card or a panel as the brush of the window role in every colour group.
void PaintBackground(QWidget* widget, const QString& path)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(OwnImages::Pixmap(path)));
    widget->setPalette(palette);
}

const QChar kBullet(0x25CF);

}

// ---------------------------------------------------------------- card

CBackgroundWidget::CBackgroundWidget(QWidget* parent) : QWidget(parent), m_ui(new Ui::CBackgroundWidget)
{
    m_ui->setupUi(this);
    setMouseTracking(true);
    m_ui->label_title->setTextFormat(Qt::PlainText);
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(19));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(13));
    }
}

CBackgroundWidget::~CBackgroundWidget()
{
    delete m_ui;
}

void CBackgroundWidget::SetLabelText(ENRecoverySences scene)
{
    m_scene = static_cast<int>(scene);
    QString title;
    switch (m_scene) {
    case RECOVERY_SCENE_DELETED_FILES:
        title = QObject::tr("Deleted Files Recovery");
        break;
    case RECOVERY_SCENE_TRASH:
        title = QObject::tr("Trash Recovery");
        break;
    case RECOVERY_SCENE_FORMATTED_DISK:
        title = QObject::tr("Formatted Disk Recovery");
        break;
    case RECOVERY_SCENE_LOST_PARTITION:
        title = QObject::tr("Lost Partition Recovery");
        break;
    case RECOVERY_SCENE_EXTERNAL_DEVICE:
        title = QObject::tr("External Device Recovery");
        break;
    case RECOVERY_SCENE_ALL_ROUND:
        title = QObject::tr("All-Round Recovery");
        break;
    default:
        return;
    }
    m_ui->label_title->setText(title);
}

void CBackgroundWidget::SetWidgetImage(const QString& path)
{
    PaintBackground(this, path);
}

void CBackgroundWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (m_overlay != nullptr)
        m_overlay->show();
}

void CBackgroundWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_overlay != nullptr)
        m_overlay->hide();
}

void CBackgroundWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_scene >= 0)
        SetLabelText(static_cast<ENRecoverySences>(m_scene));
}

// ---------------------------------------------------------------- hover panel

CTopWidget::CTopWidget(QWidget* parent) : QWidget(parent), m_ui(new Ui::CTopWidget)
{
    m_ui->setupUi(this);
    setWindowOpacity(0.5);
    setMouseTracking(true);
    if (gSkin != nullptr) {
        m_ui->label->setFont(gSkin->GetFontStyle(19));
        m_ui->label->setStyleSheet(gSkin->GetColorStyle(4));
    }
    connect(m_ui->label, SIGNAL(SignalLabelClicked()), this, SIGNAL(SignalClicked()));
    PaintBackground(this, CResourceMgr::GetSkinPathEx() + QStringLiteral("/home/hover_bg.png"));
}

CTopWidget::~CTopWidget()
{
    delete m_ui;
}

void CTopWidget::SetTopLabelText(ENRecoverySences scene)
{
    m_scene = static_cast<int>(scene);
    QStringList items;
    switch (m_scene) {
    case RECOVERY_SCENE_DELETED_FILES:
        items << tr("Deleted files by accident") << tr("Deleted files by 'Command + Delete'") << tr("Power failures");
        break;
    case RECOVERY_SCENE_TRASH:
        items << tr("Emptied Trash");
        break;
    case RECOVERY_SCENE_FORMATTED_DISK:
        items << tr("Formatted Hard Disk");
        break;
    case RECOVERY_SCENE_LOST_PARTITION:
        items << tr("Deleted partition") << tr("Hidden partition") << tr("Lost partition") << tr("Resized partition");
        break;
    case RECOVERY_SCENE_EXTERNAL_DEVICE:
        items << tr("USB flash drive ") << tr("Memory card ") << tr("External hard drive ")
              << tr("More external device ");
        break;
    case RECOVERY_SCENE_ALL_ROUND:
        items << tr("All data lost scenarios");
        break;
    default:
        return;
    }
    if (items.size() == 1) {
        m_ui->label->setTextFormat(Qt::PlainText);
        m_ui->label->setText(kBullet + QLatin1Char(' ') + items.first());
        return;
    }
    QString text;
    for (const QString& item : items)
        text += QStringLiteral("<p style='line-height:35px'>") + kBullet + QLatin1Char(' ') + item.toHtmlEscaped() +
                QStringLiteral("</p>");
    m_ui->label->setTextFormat(Qt::RichText);
    m_ui->label->setText(text);
}

void CTopWidget::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(event);
}

void CTopWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(event))
        emit SignalClicked();
}

void CTopWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_scene >= 0)
        SetTopLabelText(static_cast<ENRecoverySences>(m_scene));
}

// ---------------------------------------------------------------- text wrapping

void InsertBrank(QString& out, QString text, bool flag)
{
    constexpr int kLine = 26;
    const int count = (text.size() + kLine - 1) / kLine;
    qCDebug(fennickDebug) << "nRunCount" << count;
    if (text.size() <= kLine) {
        out += text;
        return;
    }
    const QString opening = QStringLiteral("<p style='line-height:16px'>") + QObject::tr("&nbsp;&nbsp;&nbsp;");
    for (int i = 0; i < count; ++i) {
        const QString piece = text.mid(i * kLine, kLine);
        out += piece;
        if (i + 1 < count)
            out += QStringLiteral("</p>") + opening;
        else if (flag && piece.size() == kLine)
            out += QStringLiteral("</p>") + opening;
        else if (!flag && piece.size() < kLine)
            out += QStringLiteral("</p>");
    }
}
