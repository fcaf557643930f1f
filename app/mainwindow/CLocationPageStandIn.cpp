#include "CLocationPageStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

CLocationPageStandIn::CLocationPageStandIn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("locationPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    auto* heading = new QLabel(QObject::tr("Select a location to start recovering"), this);
    QFont font = heading->font();
    font.setPointSize(16);
    font.setBold(true);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: #333333;"));
    column->addWidget(heading);
    column->addStretch(1);
}
