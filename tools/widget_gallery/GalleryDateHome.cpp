#include "GalleryDateHome.h"

#include "CBackgroundWidget.h"
#include "CCustomDate.h"
#include "CHomeFennick.h"
#include "CSelectFileDate.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

QWidget* Column(const char* caption, QWidget* content, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    auto* label = new QLabel(QString::fromLatin1(caption), column);
    label->setStyleSheet(QStringLiteral("color:#888888;"));
    layout->addWidget(label);
    layout->addWidget(content);
    layout->addStretch();
    return column;
}

// The box as the result screen sizes it: 260 wide; 31 folded, 180 with the range row.
QWidget* DateBoxes()
{
    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("background:white;"));
    auto* row = new QHBoxLayout(page);

    auto* open = new CSelectFileDate(page, page);
    open->setFixedSize(260, 180);
    open->findChild<QRadioButton*>(QStringLiteral("RadioBtn_Custom"))->setChecked(true);
    const qint64 start = QDate(2020, 3, 1).startOfDay().toSecsSinceEpoch();
    const qint64 end = QDate(2020, 3, 6).startOfDay().toSecsSinceEpoch() - 1;
    QMetaObject::invokeMethod(open, "SlotCustomDateChosen", Q_ARG(long long, start), Q_ARG(long long, end));
    row->addWidget(Column("Unfolded, custom range", open, page));

    auto* plain = new CSelectFileDate(page, page);
    plain->setFixedSize(260, 150);
    row->addWidget(Column("Unfolded, all dates", plain, page));

    auto* folded = new CSelectFileDate(page, page);
    folded->setFixedSize(260, 31);
    folded->SlotHideGroup();
    row->addWidget(Column("Folded", folded, page));
    page->resize(880, 240);
    return page;
}

QWidget* CustomDate()
{
    auto* dialog = new CCustomDate;
    dialog->findChild<QDateEdit*>(QStringLiteral("DateEdit_StartDate"))->setDate(QDate(2020, 3, 1));
    dialog->findChild<QDateEdit*>(QStringLiteral("DateEdit_EndDate"))->setDate(QDate(2020, 3, 5));
    return dialog;
}

QWidget* Home()
{
    auto* home = new CHomeFennick;
    home->setStyleSheet(QStringLiteral("CHomeFennick{background:#f7f7f7;}"));
    home->setAttribute(Qt::WA_StyledBackground);
    // The lost-partition card as under the mouse.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(home->findChild<CBackgroundWidget*>(QStringLiteral("widget_LostPartitionRecovery")),
                                &enter);
    return home;
}

}

namespace Gallery {

QWidget* BuildDateHomeMode(const char* mode)
{
    if (std::strcmp(mode, "datebox") == 0)
        return DateBoxes();
    if (std::strcmp(mode, "customdate") == 0)
        return CustomDate();
    if (std::strcmp(mode, "home") == 0)
        return Home();
    return nullptr;
}

}
