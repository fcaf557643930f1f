#include "CSearchResultViewStandIn.h"

CSearchResultViewStandIn::CSearchResultViewStandIn(QWidget* parent)
    : CPageStandIn(QStringLiteral("searchPage"), QObject::tr("Search results"), parent)
{
}
