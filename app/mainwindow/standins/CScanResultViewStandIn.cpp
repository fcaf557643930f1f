/*
 * Plays the result screen's part in the window's flow without scanning anything. StartScanData
 * marks a scan as running, and a wish to go home waits until that scan is ended.
 */
#include "CScanResultViewStandIn.h"

CScanResultViewStandIn::CScanResultViewStandIn(CSelectLocationView* location, QWidget* parent)
    : CPageStandIn(QStringLiteral("resultPage"), QObject::tr("Scanning..."), parent), m_location(location)
{
}

void CScanResultViewStandIn::StartScanData(IPartition* partition, ENRecoverySences scene)
{
    // The real screen reads the chosen folder from the location page as it starts.
    const QString folder = m_location ? m_location->GetSelectFolder() : QString();
    // A null partition, scene 0 and the folder "/a" are logged as "StartScanData(null,0)
    // folder=/a"; without a folder the last part is left out.
    Note(QStringLiteral("StartScanData(%1,%2)").arg(partition ? QStringLiteral("partition") : QStringLiteral("null"))
             .arg(static_cast<int>(scene)) +
         (folder.isEmpty() ? QString() : QStringLiteral(" folder=") + folder));
    m_partition = partition;
    m_scanning = true;
    m_homeClicked = false;
}

void CScanResultViewStandIn::SetHomeClicked(bool clicked)
{
    Note(QStringLiteral("SetHomeClicked(%1)").arg(clicked));
    m_homeClicked = clicked;
}

void CScanResultViewStandIn::GoHome()
{
    Note(QStringLiteral("GoHome"));
    m_homeClicked = true;
    // While a scan runs only the wish is stored, and FinishScanForTests sends the signal later.
    if (!m_scanning)
        emit SignalToHome();
}

void CScanResultViewStandIn::HideAllWindow()
{
    Note(QStringLiteral("HideAllWindow"));
    m_saving = false;   // a running save is cancelled
}

void CScanResultViewStandIn::FinishScanForTests()
{
    // Cleared before the signal goes out, so a receiver that asks GetScanStatus already sees the
    // scan as ended.
    m_scanning = false;
    if (m_homeClicked)
        emit SignalToHome();
}

CSearchResultViewStandIn::CSearchResultViewStandIn(QWidget* parent)
    : CPageStandIn(QStringLiteral("searchPage"), QObject::tr("Search results"), parent)
{
}
