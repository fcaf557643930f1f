// The page that asks the user to connect an external device: a title, pictures of eight
// kinds of device with their names in two rows of four, and Next. The pictures are only
// pictures; the page keeps no state and answers with SignalNext alone.
#ifndef FENNICK_SCANSETUP_CEXTERNALDEVICETYPEVIEW_H
#define FENNICK_SCANSETUP_CEXTERNALDEVICETYPEVIEW_H

#include <QWidget>

namespace Ui {
class CExternalDeviceTypeView;
}

class CExternalDeviceTypeView : public QWidget {
    Q_OBJECT
public:
    explicit CExternalDeviceTypeView(QWidget* parent = nullptr);
    ~CExternalDeviceTypeView() override;

    void InitView();
    // Makes the Next connection the constructor already made; nothing calls it.
    void InitData();

signals:
    void SignalNext();

public slots:
    void SlotNext();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();

    Ui::CExternalDeviceTypeView* m_ui;
};

#endif
