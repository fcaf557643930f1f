// The page shown instead of a scan when the system's integrity protection keeps the
// volume from being read as a raw device: three steps with pictures on how to turn the
// protection off in the recovery system, a link to the vendor's guide and one OK button
// that leads back to the start screen.
#ifndef FENNICK_APP_SCANSETUP_CNOPERMISSIONWIDGET_H
#define FENNICK_APP_SCANSETUP_CNOPERMISSIONWIDGET_H

#include <QWidget>

namespace Ui {
class CNoPermissionWidget;
}

class CNoPermissionWidget : public QWidget {
    Q_OBJECT
public:
    explicit CNoPermissionWidget(QWidget* parent = nullptr);
    ~CNoPermissionWidget() override;

    // The address of the vendor's article on the recovery system that "Guide" opens.
    static QString GuideAddress();

signals:
    void SignalBackWidget();

public slots:
    // Opens the guide for the login user when the link is exactly "Guide".
    void SlotOpenGuide(QString link);

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void SetLabelText();
    // The six texts, set again on a language change.
    void SetTexts();

    Ui::CNoPermissionWidget* ui;
};

#endif
