// The page on which the user picks one partition of an external USB disk: the
// partitions of every USB disk in the scan controller's disk map, as radio cards in
// device-name order with the first one chosen, or, when there is none, a picture, a
// request to reconnect and a Refresh button. The page reads only the controller's
// current map; refreshing rebuilds the list from it and asks the engine for nothing.
#ifndef FENNICK_SCANSETUP_CSELECTEXTERNALDEVICEDISK_H
#define FENNICK_SCANSETUP_CSELECTEXTERNALDEVICEDISK_H

#include "CLabelTranslate.h"
#include "TarnwellInterface.h"

#include <QList>
#include <QString>
#include <QWidget>

class CExternalDeviceInfo;

namespace Ui {
class CSelectExternalDeviceDisk;
}

class CSelectExternalDeviceDisk : public QWidget {
    Q_OBJECT
public:
    explicit CSelectExternalDeviceDisk(QWidget* parent = nullptr);
    ~CSelectExternalDeviceDisk() override;

    void InitView();
    void InitData();
    // The chosen partition (engine-owned); null while the list is empty.
    IPartition* GetPartition() const { return m_pPartition; }

signals:
    void SignalNext();
    void SignalFeedback();

public slots:
    void SlotNext();
    // Rebuilds the list from the controller's disk map.
    void LoadData();
    void SlotFeedback(QString link);
    void SlotRefreshExternalDevice();
    // Checks the card of that device and disk and unchecks every other one.
    void SlotRadioButtonChange(QString deviceId, int diskNumber);

protected:
    void changeEvent(QEvent* event) override;

private:
    void DeleteCards();
    void ApplyTexts();
    void ShowCount(int count);

    Ui::CSelectExternalDeviceDisk* m_ui;
    QList<CExternalDeviceInfo*> m_listCards;
    IPartition* m_pPartition = nullptr;
    CLabelTranslate m_translate;
};

#endif
