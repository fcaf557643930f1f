<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Wird berechnet...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>Verbleibende Zeit: %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Dateien werden kopiert nach (%1): %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>Ihre Daten wurden möglicherweise nicht vollständig kopiert. Möchten Sie das Kopieren wirklich beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>Das Ziellaufwerk ist voll. Das Kopieren wurde beendet; die bereits kopierten Dateien bleiben darauf erhalten.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>Das Kopieren wurde beendet. Die bereits kopierten Dateien bleiben auf dem Ziel erhalten.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>Das Kopieren ist beendet, aber %n Datei konnte nicht kopiert werden.</numerusform>
            <numerusform>Das Kopieren ist beendet, aber %n Dateien konnten nicht kopiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>Kopieren abgeschlossen!</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n Datei konnte nicht kopiert werden.</numerusform>
            <numerusform>%n Dateien konnten nicht kopiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>Das Zielspeichergerät wurde entfernt! Bitte prüfen und verbinden Sie das Speichergerät und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>Zu kopierende Dateien:</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>Ziellaufwerk wählen:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; verfügbar, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; gesamt</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>Ihr Laufwerk ist möglicherweise beschädigt, und Fennick kann nicht darauf schreiben. Bitte wählen Sie ein anderes und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Dateigröße wird berechnet...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>Nicht genügend Speicherplatz. Bitte wählen Sie eine andere Festplatte oder einen anderen USB-Stick.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>Ihr Computer wird neu gestartet, wenn Sie das Programm beenden. Möchten Sie es wirklich beenden?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
</TS>
