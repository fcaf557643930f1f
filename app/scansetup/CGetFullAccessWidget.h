// A page that asks the user to give the program full disk access in the system's
// security settings, with a guide picture and three steps; Reset checks access again
// and reports when nothing is blocked any more. No screen of the flow leads here.
#ifndef FENNICK_APP_SCANSETUP_CGETFULLACCESSWIDGET_H
#define FENNICK_APP_SCANSETUP_CGETFULLACCESSWIDGET_H

#include "CController.h"

#include <QWidget>

class IPartition;

namespace Ui {
class CGetFullAccessWidget;
}

class CGetFullAccessWidget : public QWidget {
    Q_OBJECT
public:
    explicit CGetFullAccessWidget(QWidget* parent = nullptr);
    ~CGetFullAccessWidget() override;

    // The scene and the partition (not owned) that Reset checks.
    void SetRecoverSences(ENRecoverySences scene, IPartition* partition);
    // True when nothing is blocked; opens nothing.
    bool IsCloseSIP();

signals:
    void SignalResetOK();

public slots:
    void SlotClickReset();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void SetLabelText();
    // The first partition that the system's protection keeps from being read, or null.
    IPartition* BlockedPartition();

    Ui::CGetFullAccessWidget* ui;
    ENRecoverySences m_scene = RECOVERY_SCENE_DELETED_FILES;
    IPartition* m_partition = nullptr;
};

#endif
