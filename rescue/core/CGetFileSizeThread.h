// The size thread: adds up the bytes of what is ticked in the source tree before a
// copy starts. A volume ticked as a whole is walked like any folder, so the total is
// what the copy will write, not the volume's capacity.
#ifndef WICKMERE_CGETFILESIZETHREAD_H
#define WICKMERE_CGETFILESIZETHREAD_H

#include <QThread>

class CDirNode;

class CGetFileSizeThread : public QThread {
    Q_OBJECT
public:
    explicit CGetFileSizeThread(QObject* parent = nullptr);
    ~CGetFileSizeThread() override;

    // The size walk over the root's children (the volumes).
    void GetDiskSize();
    // The size walk below one node.
    void GetSelFileSize(CDirNode* node);

    // The bytes of what is ticked below `root`, walked on a size thread and waited for
    // (for callers without a window: the command-line copier, tests, benches).
    static qint64 SizeNow(CDirNode* root);

    // Where the walk starts (the model's invisible root), set before each start.
    CDirNode* m_pRootNode = nullptr;

signals:
    void SignalGetSizeFinish(qint64 total);

protected:
    void run() override;

private:
    void SizeWalk(CDirNode* node, bool shown);
    void AddFile(const CDirNode* node);

    qint64 m_total = 0;
};

#endif
