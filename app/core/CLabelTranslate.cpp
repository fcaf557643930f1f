#include "CLabelTranslate.h"

#include "FennickDebug.h"

#include <QDebug>
#include <QMutexLocker>

CLabelTranslate::CLabelTranslate(QObject* parent) { Q_UNUSED(parent); }

void CLabelTranslate::InSertMapIdAndVar(emLabelVarID id, const QVariant& value)
{
    QMutexLocker lock(&m_mutex);
    m_mapIdAndVar.insert(id, value);
}

void CLabelTranslate::InSertMapIdAndVarList(emLabelVarListID id, const QList<QVariant>& values)
{
    QMutexLocker lock(&m_mutex);
    m_mapIdAndVarList.insert(id, values);
}

QVariant CLabelTranslate::GetVarValue(emLabelVarID id)
{
    QMutexLocker lock(&m_mutex);
    qCDebug(fennickDebug) << "m_mapIdAndVar.size():" << m_mapIdAndVar.size();
    return m_mapIdAndVar.value(id);
}

QList<QVariant> CLabelTranslate::GetVarListValue(emLabelVarListID id)
{
    QMutexLocker lock(&m_mutex);
    return m_mapIdAndVarList.value(id);
}
