#include "CPageStandIn.h"

#include "KpStyleSkin.h"

#include <QLabel>
#include <QVBoxLayout>

CPageStandIn::CPageStandIn(const QString& objectName, const QString& heading, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 150, 40, 40);
    column->setSpacing(16);
    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("label_heading"));
    m_heading->setAlignment(Qt::AlignHCenter);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("label_detail"));
    m_detail->setAlignment(Qt::AlignHCenter);
    m_detail->setWordWrap(true);
    // Without a skin the labels keep Qt's default look, so a page can be made before the skin is
    // set.
    if (gSkin) {
        m_heading->setFont(gSkin->GetFontStyle(27));
        m_heading->setStyleSheet(gSkin->GetColorStyle(13));
        m_detail->setFont(gSkin->GetFontStyle(15));
        m_detail->setStyleSheet(gSkin->GetColorStyle(2));
    }
    column->addWidget(m_heading);
    column->addWidget(m_detail);
    // The stretch must stay the last item, since CLocationPageStandIn removes the last one to make
    // room for its cards.
    column->addStretch(1);
}
