// The selection cards of the scan setup views: a volume or whole-disk card, the wide
// card of a partition on the lost-partition page, and the card of an external volume
// with a used-space bar. A card only reports a click; its page checks it.
#ifndef FENNICK_WIDGETS_CSELECTIONCARDS_H
#define FENNICK_WIDGETS_CSELECTIONCARDS_H

#include "CLabelTranslate.h"
#include "TarnwellInterface.h"

#include <QString>
#include <QWidget>

namespace Ui {
class CDiskInfoWidget;
class CPartitionDetailedInfo;
class CExternalDeviceInfo;
}

// The radio indicator's style sheet, shared with the location card.
QString RadioIndicatorStyleSheet();

// A click on a card: released at the point where it was pressed, in whole pixels.
class CardClick {
public:
    void Press(const class QMouseEvent* event);
    bool Release(const class QMouseEvent* event) const;

private:
    int m_x = 0;
    int m_y = 0;
};

class CDiskInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit CDiskInfoWidget(QWidget* parent = nullptr);
    ~CDiskInfoWidget() override;

    void LoadData(IPartition* partition);
    void LoadDisk(IDisk* disk);
    void SetChecked(bool checked);
    bool GetChecked() const;
    IPartition* GetPartition() const { return m_pPartition; }
    IDisk* GetDisk() const { return m_pDisk; }
    QString GetDriveLetter() const { return m_strDriveLetter; }
    QString GetPartitionName(QString text) const;
    void SetShowSize();

signals:
    void SignalCheckedChange(QString deviceId, int kind);

public slots:
    void SlotCheckedChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width of the card's text lines: a name longer than this is elided.
    static constexpr int kTextWidth = 160;

    void ShowName(const QString& text);
    void ShowUnreadNote();
    void ShowFileSystem(const QString& text);

    Ui::CDiskInfoWidget* m_ui;
    CardClick m_click;
    IPartition* m_pPartition = nullptr;
    IDisk* m_pDisk = nullptr;
    class CClickableLabel* m_pNote = nullptr;
    QString m_strDriveLetter;
    CLabelTranslate m_translate;
};

class CPartitionDetailedInfo : public QWidget {
    Q_OBJECT
public:
    explicit CPartitionDetailedInfo(QWidget* parent = nullptr);
    ~CPartitionDetailedInfo() override;

    void LoadData(IPartition* partition);
    void RecommendShow();
    void SetChecked(bool checked);
    bool GetChecked() const;
    IPartition* GetPartition() const { return m_pPartition; }
    QString GetDriveLetter() const { return m_strDriveLetter; }

signals:
    void SignalCheckedChange(QString deviceId, int diskNumber, int index);

public slots:
    void SlotCheckedChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowFileSystem();

    Ui::CPartitionDetailedInfo* m_ui;
    IPartition* m_pPartition = nullptr;
    CardClick m_click;
    QString m_strDriveLetter;
    CLabelTranslate m_translate;
};

class CExternalDeviceInfo : public QWidget {
    Q_OBJECT
public:
    explicit CExternalDeviceInfo(QWidget* parent = nullptr);
    ~CExternalDeviceInfo() override;

    void LoadData(IPartition* partition);
    void SetChecked(bool checked);
    bool GetChecked() const;
    IPartition* GetPartition() const { return m_pPartition; }
    QString GetDriveLetter() const { return m_strDriveLetter; }

signals:
    void SignalCheckedChange(QString deviceId, int diskNumber);

public slots:
    void SlotCheckedChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CExternalDeviceInfo* m_ui;
    IPartition* m_pPartition = nullptr;
    CardClick m_click;
    QString m_strDriveLetter;
    CLabelTranslate m_translate;
};

#endif
