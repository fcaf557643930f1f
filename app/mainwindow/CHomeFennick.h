// A home page offering the six recovery scenarios as picture cards in two rows of three.
// Resting the mouse on a card shows its panel with the cases the scenario covers; a
// click on the panel hides it and reports the card's scenario.
#ifndef FENNICK_MAINWINDOW_CHOMEFENNICK_H
#define FENNICK_MAINWINDOW_CHOMEFENNICK_H

#include "CController.h"

#include <QString>
#include <QWidget>

class CBackgroundWidget;
class CTopWidget;
namespace Ui {
class CHomeFennick;
}

class CHomeFennick : public QWidget {
    Q_OBJECT
public:
    explicit CHomeFennick(QWidget* parent = nullptr);
    ~CHomeFennick() override;

    void InitView();
    void InitData();
    void SetWidgetStyle();
    void SetWidgetTextAndImage();

signals:
    void SignalRecoveryScenes(ENRecoverySences scene);

public slots:
    void SlotDeletedFilesRecovery();
    void SlotRecycleBinRecovery();
    void SlotFormattedDiskRecovery();
    void SlotLostPartitionRecovery();
    void SlotExternalDeviceRecovery();
    void SlotAllRoundRecovery();

private:
    static constexpr int kScenes = 6;
    CBackgroundWidget* Card(int scene) const;
    void PanelClicked(ENRecoverySences scene);

    Ui::CHomeFennick* m_ui;
    CTopWidget* m_panels[kScenes];
    QString m_imageRoot;
};

#endif
