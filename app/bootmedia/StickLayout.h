// What makes a restored recovery volume start the rescue copier: a system framework, the
// start script, the rescue copier's bundle, the language preference and the boot-picker
// label files; the installer-progress application is taken out.
//
// The volume comes from a stick anybody may have prepared, so every path on it is
// reached from the volume's root folder one component at a time by descriptor, never
// following a link: a folder on the stick that is a link makes that item fail instead of
// writing or removing elsewhere. Files are replaced by removing the old entry (a link is
// removed, not followed) and creating the new one exclusively.
#ifndef FENNICK_BOOTMEDIA_STICKLAYOUT_H
#define FENNICK_BOOTMEDIA_STICKLAYOUT_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct StickLayoutSources {
    QString macPeFolder;            // absolute; holds rc.install, rc_v13.install, Wickmere.app, .disk_label*
    QString framework;              // the host's AGL.framework; skipped when the host has none
    bool startScriptV13 = true;     // rc_v13.install instead of rc.install
    QByteArray languagePreference;  // the user's language preference file, already read as the user
    bool hasLanguagePreference = false;
};

// Where the language preference goes on the stick: the rescue copier runs as the
// superuser there and reads it below that user's home.
extern const char kStickLanguagePreference[];

// Lays out the volume mounted at `volumePath`. Returns one line per item that failed
// (empty when everything was done); `log` gets one line per item done or skipped.
QStringList LayOutStick(const QString& volumePath, const StickLayoutSources& sources,
                        const std::function<void(const QString&)>& log);

#endif
