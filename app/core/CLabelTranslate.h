// The values a widget used in its composed texts, kept by slot number so that the texts
// can be built again from freshly translated patterns after a language switch.
#ifndef FENNICK_APP_CLABELTRANSLATE_H
#define FENNICK_APP_CLABELTRANSLATE_H

#include <QList>
#include <QMap>
#include <QMutex>
#include <QVariant>

class QObject;

enum emLabelVarID : int32_t {};
enum emLabelVarListID : int32_t {};

class CLabelTranslate {
public:
    explicit CLabelTranslate(QObject* parent = nullptr);
    ~CLabelTranslate() = default;
    CLabelTranslate(const CLabelTranslate&) = delete;
    CLabelTranslate& operator=(const CLabelTranslate&) = delete;

    void InSertMapIdAndVar(emLabelVarID id, const QVariant& value);
    void InSertMapIdAndVarList(emLabelVarListID id, const QList<QVariant>& values);
    // Invalid / empty when the slot was never filled.
    QVariant GetVarValue(emLabelVarID id);
    QList<QVariant> GetVarListValue(emLabelVarListID id);

private:
    QMap<emLabelVarID, QVariant> m_mapIdAndVar;
    QMap<emLabelVarListID, QList<QVariant>> m_mapIdAndVarList;
    QMutex m_mutex;
};

#endif
