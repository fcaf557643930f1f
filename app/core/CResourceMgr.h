// Paths of the images built into the program's resource file (below ":/res").
#ifndef FENNICK_APP_CRESOURCEMGR_H
#define FENNICK_APP_CRESOURCEMGR_H

#include <QObject>
#include <QString>

class CResourceMgr : public QObject {
public:
    // ":/res" + name + ".jpg" (type 1), ".gif" (type 2) or ".png" (any other type);
    // names begin with "/".
    static QString GetPicResource(const QString& name, int type);
    static QString GetSkinPathEx();
};

#endif
