#include "CGetFileSizeThread.h"

#include "CDirModel.h"
#include "CDirNode.h"
#include "CLogFennick.h"

CGetFileSizeThread::CGetFileSizeThread(QObject* parent) : QThread(parent) {}

CGetFileSizeThread::~CGetFileSizeThread()
{
    wait();
}

void CGetFileSizeThread::run()
{
    m_total = 0;
    GetDiskSize();
    emit SignalGetSizeFinish(m_total);
}

void CGetFileSizeThread::GetDiskSize()
{
    if (!m_pRootNode)
        return;
    const bool shown = CDirModel::IsShown(m_pRootNode);
    for (CDirNode* volume : m_pRootNode->m_children) {
        if (volume->m_isDir)
            SizeWalk(volume, shown);
        else if (volume->m_checkState == Qt::Checked)
            AddFile(volume);
    }
}

void CGetFileSizeThread::GetSelFileSize(CDirNode* node)
{
    if (!node) {
        g_FennickLog.LogExt(QStringLiteral("FFFFFFFFFFFFFFaile dirNode == nullptr"));
        return;
    }
    SizeWalk(node, CDirModel::IsShown(node));
}

// `shown`: the node is part of the tree the view shows, so what is listed for it is
// handed to the GUI thread instead of being appended here.
void CGetFileSizeThread::SizeWalk(CDirNode* node, bool shown)
{
    if (node->m_isDir && node->m_checkState == Qt::Unchecked)
        return;
    QList<CDirNode*> children = node->m_children;
    bool handOver = false;
    if (node->m_isDir && children.isEmpty()) {
        children = node->ListChildren();
        if (shown)
            handOver = true;
        else
            for (CDirNode* child : children)
                node->AppendChild(child);
    }
    for (CDirNode* child : children) {
        if (child->m_isDir)
            SizeWalk(child, shown && !handOver);
        else if (child->m_checkState == Qt::Checked)
            AddFile(child);
    }
    if (handOver)
        CDirModel::HandOverChildren(node, children);
}

// A link adds nothing: it is copied as a link, a few bytes of text.
void CGetFileSizeThread::AddFile(const CDirNode* node)
{
    if (!node->IsLink() && node->m_fileInfo.isFile())
        m_total += node->m_fileInfo.size();
}

qint64 CGetFileSizeThread::SizeNow(CDirNode* root)
{
    qint64 total = 0;
    CGetFileSizeThread sizer;
    sizer.m_pRootNode = root;
    connect(&sizer, &CGetFileSizeThread::SignalGetSizeFinish, [&total](qint64 bytes) { total = bytes; });
    sizer.start();
    sizer.wait();
    return total;
}
