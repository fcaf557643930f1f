#include "LLStyle.h"

#include "KpStyleControls.h"
#include "PlainToolTip.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

namespace {
const char kThinBar[] =
    "QScrollBar{background:transparent; width: 6px; min-width:6;min-height:10;}"
    "QScrollBar::handle{background:#d8d8d8; border:2px solid transparent;min-height:40px;}"
    "QScrollBar::handle:hover{background:#c4c4c4;min-height:40px;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}"
    "QScrollBar{background:transparent; height: 30px; min-width:6;min-height:30;}"
    "QScrollBar::handle{background:#d8d8d8; border:2px solid transparent;min-height:40px;}"
    "QScrollBar::handle:hover{background:#c4c4c4;min-height:40px;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}";
const char kVerticalBar[] =
    "QScrollBar{background:transparent; width: 4px; min-width:4;min-height:30}"
    "QScrollBar::handle{background:#d8d8d8; border:2px solid transparent;min-height:40px;}"
    "QScrollBar::handle:hover{background:#c4c4c4;min-height:40px;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}";
}

QString LL::PushButtonStyleSheet(const QString& normalImage, const QString& hoverImage, const QString& pressedImage,
                                 const QString& disabledImage, const QString& normalStyle, const QString& hoverStyle,
                                 const QString& pressedStyle, const QString& disabledStyle, const QString& imageFolder)
{
    auto rule = [&](const char* selector, const QString& style, const QString& image) {
        return QString::fromLatin1(selector)
                   .arg(style)
                   .arg(imageFolder + image);
    };
    return rule("QPushButton::hover{ %1; border:0px 0px 0px 0px; background-image: url(%2);}", hoverStyle, hoverImage) +
           rule("QPushButton::pressed{ %1; border:0px 0px 0px 0px; background-image: url(%2);}", pressedStyle,
                pressedImage) +
           rule("QPushButton::!enabled{ %1; border:0px 0px 0px 0px; background-image: url(%2);}", disabledStyle,
                disabledImage) +
           rule("QPushButton{ %1; border:0px 0px 0px 0px; background-image: url(%2);}", normalStyle, normalImage);
}

void LL::SetPushButtonStyle(QPushButton* button, const QString& normalImage, const QString& hoverImage,
                            const QString& pressedImage, const QString& disabledImage, const QString& normalStyle,
                            const QString& hoverStyle, const QString& pressedStyle, const QString& disabledStyle,
                            const QString& imageFolder)
{
    button->setStyleSheet(PushButtonStyleSheet(normalImage, hoverImage, pressedImage, disabledImage, normalStyle,
                                               hoverStyle, pressedStyle, disabledStyle, imageFolder));
}

void LL::SetVerticalScrollbar(QScrollBar* bar)
{
    bar->setStyleSheet(QString::fromLatin1(kVerticalBar));
}

void LL::SetDetailVerticalScrollbar(QScrollBar* bar)
{
    bar->setStyleSheet(QString::fromLatin1(kThinBar));
}

void LL::SetTableWidgetScrollbar(QScrollBar* bar)
{
    bar->setStyleSheet(QString::fromLatin1(kThinBar));
}

void LL::SetHorizontalScrollbar(QScrollBar*) {}

void LL::SetTableWidgetVerticalScrollBarStyle(QTableWidget* table)
{
    table->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:transparent; width: 10px; min-width:6; min-height:10}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}"
        "QScrollBar{background:transparent; height:10px; min-width:6; min-height:10}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}"));
}

void LL::SetFrameStyle(QFrame* frame)
{
    frame->setStyleSheet(QStringLiteral(
        "border-left:0px; border-right:0px; border-top:0px; border-bottom:1px solid rgb(229,229,229);"));
}

void LL::SetImageLoadFrame(QScrollArea* area)
{
    area->setStyleSheet(
        QStringLiteral("border-left: 0px;border-right: 0px;border-top: 1px solid #e5e5e5;border-bottom: 0px;"));
}

void LL::SetImageLoadSpacing(QGridLayout* layout)
{
    layout->setVerticalSpacing(1);
    layout->setHorizontalSpacing(1);
}

void LL::SetWidgetFrame(QWidget* widget, QString color, long width)
{
    widget->setStyleSheet(QStringLiteral("border:%1px solid #%2;").arg(width).arg(color));
}

void LL::SetTableWidgetFrame(QTableWidget* table)
{
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:#ffffff;border-left:0px;border-right:1px solid #e5e5e5;"
                       "border-top:0px;border-bottom:1px solid #e5e5e5;}"));
    table->setStyleSheet(QStringLiteral(
        "color:rgb(136,136,136);selection-color:rgb(136,136,136);background-color:rgb(255,255,255);"
        "selection-background-color:rgb(229,243,255);gridline-color:rgb(229,229,229);border:0px;"));
}

void LL::SetSearchAttributes(QLineEdit* edit)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::All, QPalette::Text, QColor(QStringLiteral("#999999")));
    edit->setPalette(pal);
    edit->setStyleSheet(QStringLiteral("QLineEdit{border:0px;}"));
}

void LL::SetLabelText(QLabel* label, QString text, long width)
{
    // The text is a path or a name from outside: shown as written, never as markup.
    const QFontMetrics metrics{QFont()};
    label->setTextFormat(Qt::PlainText);
    label->setText(metrics.elidedText(text, Qt::ElideRight, static_cast<int>(width)));
    label->setToolTip(PlainToolTip(text));
}

void LL::SetTableWidgetStyle(QTableWidget* table)
{
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->setVisible(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setStyleSheet(QStringLiteral(
        "selection-background-color:#e5e5e5;selection-color:#666666;background-color:#ffffff;color:#666666;"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setStyleSheet(QStringLiteral("QHeaderView::section {background-color:#f7f7f7;border:1px solid #e5e5e5;}"));
    header->setFixedHeight(40);
    SetVerticalScrollbar(table->verticalScrollBar());
    // The table owns its delegate, so the delegate goes with the table.
    auto* delegate = new CNoFocusDelegate();
    delegate->setParent(table);
    table->setItemDelegate(delegate);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font = header->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(12);
    header->setFont(font);
}
