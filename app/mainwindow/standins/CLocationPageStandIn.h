// The first page of the flow until the location page itself is built. It has the
// location page's public interface, so that swapping the real page in is one line, and
// shows the partitions of the controller's disk map as selection cards with a Start
// button. Tests choose what it reports (kind, partition, disk, folder, image path) and
// read back what the window asked of it.
#ifndef FENNICK_APP_MAINWINDOW_CLOCATIONPAGESTANDIN_H
#define FENNICK_APP_MAINWINDOW_CLOCATIONPAGESTANDIN_H

#include "CController.h"
#include "CPageStandIn.h"

class CDiskInfoWidget;
class QGridLayout;
class QPushButton;

class CLocationPageStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CLocationPageStandIn(QWidget* parent = nullptr);

    void LoadData(ENRecoverySences scene);
    void SetDiskWidgetShow(ENRecoverySences scene);
    int GetSelectItem() const { return m_kind; }
    IPartition* GetPartition() const { return m_partition; }
    IDisk* GetDisk() const { return m_disk; }
    QString GetSelectFolder() const { return m_folder; }
    QString GetSelectImgPath() const { return m_imagePath; }
    void SetSelectFolder(ENRecoverySences scene);
    void ClearVirtrualPath();
    void InitDiskInfoWidgetList();

    // --- For tests ---
    void SetSelection(int kind, IPartition* partition, IDisk* disk = nullptr, const QString& folder = QString(),
                      const QString& imagePath = QString());
    // Device names of the partitions listed by the last LoadData, from the controller's map.
    const QStringList& ListedDevices() const { return m_listed; }
    int RefreshCount() const { return CountOf(QStringLiteral("LoadData")); }
    // Presses Start.
    void PressStart() { emit SignalNext(); }

signals:
    void SignalNext();
    void SignalFeedback();

private:
    void ChooseCard(const QString& deviceId);

    int m_kind = 0;
    IPartition* m_partition = nullptr;
    IDisk* m_disk = nullptr;
    QString m_folder;
    QString m_imagePath;
    QStringList m_listed;
    QList<CDiskInfoWidget*> m_cards;
    QGridLayout* m_cardGrid = nullptr;
    QPushButton* m_start = nullptr;
};

#endif
