#include "CResourceMgr.h"

QString CResourceMgr::GetPicResource(const QString& name, int type)
{
    const char* suffix = type == 1 ? ".jpg" : type == 2 ? ".gif" : ".png";
    return GetSkinPathEx() + name + QLatin1String(suffix);
}

QString CResourceMgr::GetSkinPathEx() { return QStringLiteral(":/res"); }
