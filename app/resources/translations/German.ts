<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Die Vorschau kann nicht angezeigt werden. Die Dateigröße überschreitet die zulässige Grenze. </translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>Dieser Dateityp wird für die Vorschau nicht unterstützt.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Die Vorschau kann nicht angezeigt werden. Die Datei kann beschädigt sein!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Wiederherstellung abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Stellen Sie verlorene &amp; gelöschte Dateien mit höchster Erfolgsquote wieder her!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Hinweis: Bitte aktualisieren Sie das Programm nicht während eines Scans, da das Ergebnis sonst nicht gespeichert wird.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CAbout</name>
    <message>
        <source>CAbout</source>
        <translation>CAbout</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Fennick</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Stellen Sie verlorene &amp; gelöschte Dateien mit höchster Erfolgsquote wieder her!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Version: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Support: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel entwickelt sorgfältig durchdachte, einfach zu bedienende Programme, die verlorene Fotos, Dokumente und Erinnerungen von Computern, Laufwerken und Speicherkarten zurückholen.</translation>
    </message>
</context>
<context>
    <name>CBackgroundWidget</name>
    <message>
        <source>CBackgroundWidget</source>
        <translation>CBackgroundWidget</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Gelöschte Dateien wiederherstellen</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Alle iTunes-Daten</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCommonLocationCheckBox</name>
    <message>
        <source>CCommonLocationCheckBox</source>
        <translation>CCommonLocationCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>TextLabelDocument1111</translation>
    </message>
</context>
<context>
    <name>CCustomDate</name>
    <message>
        <source>CCustomDate</source>
        <translation>CCustomDate</translation>
    </message>
    <message>
        <source>between</source>
        <translation>zwischen</translation>
    </message>
    <message>
        <source>And</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokales Laufwerk</translation>
    </message>
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>C:Windows</source>
        <translation>C:Windows</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>468.23GB</source>
        <translation>468.23GB</translation>
    </message>
</context>
<context>
    <name>CDiskView</name>
    <message>
        <source>CDiskView</source>
        <translation>CDiskView</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Festplatte</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 von %2 frei</translation>
    </message>
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceTypeView</name>
    <message>
        <source>CExternalDeviceTypeView</source>
        <translation>CExternalDeviceTypeView</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Bitte schließen Sie ein externes Gerät an den Computer an</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digitalkamera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videokamera</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Speicherkarte</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4-Player</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC-Karte</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Weitere Geräte</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>CFennick</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>CFennickClass</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
</context>
<context>
    <name>CFileTypeCheckBox</name>
    <message>
        <source>CFileTypeCheckBox</source>
        <translation>CFileTypeCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Untertitel</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>CHomeFennick</name>
    <message>
        <source>CHomeFennick</source>
        <translation>CHomeFennick</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CLanguageSelectView</name>
    <message>
        <source>CLanguageSelectView</source>
        <translation>CLanguageSelectView</translation>
    </message>
    <message>
        <source>Please select a language</source>
        <translation>Bitte wählen Sie eine Sprache</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Wählen Sie eine Partition zum Speichern der wiederhergestellten Dateien. Wir empfehlen, die wiederhergestellten Dateien auf einem externen Gerät zu speichern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>Die Datei ist nicht mehr verfügbar.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 wurde nur teilweise gelesen.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>Die Größe von %1 ist ungültig.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Nicht genügend Arbeitsspeicher, um %1 zu speichern.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>Die Datei konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Herzlichen Glückwunsch! Die Wiederherstellung der Dateien ist abgeschlossen!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Lokales Laufwerk</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>Dateisystem</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Empfohlen</translation>
    </message>
</context>
<context>
    <name>CRecoverCancel</name>
    <message>
        <source>CRecoverCancel</source>
        <translation>CRecoverCancel</translation>
    </message>
    <message>
        <source>Canceling.please wait.</source>
        <translation>Wird abgebrochen, bitte warten.</translation>
    </message>
</context>
<context>
    <name>CRecoverFiles</name>
    <message>
        <source>CRecoverFiles</source>
        <translation>CRecoverFiles</translation>
    </message>
    <message>
        <source>label file name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>CScanLostPartitionProcess</name>
    <message>
        <source>CScanLostPartitionProcess</source>
        <translation>CScanLostPartitionProcess</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Partition wird gescannt...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Vorheriges Scanergebnis</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Dateiname oder Pfad eingeben</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Verlorene Dateien nicht gefunden? Versuchen Sie es mit</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>dem Tiefenscan</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>der Rundum-Wiederherstellung</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Hinweis: Während der Scan pausiert, können Sie Dateien per Doppelklick einzeln ansehen und wiederherstellen.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Um Dateien gesammelt wiederherzustellen, beenden Sie bitte zuerst den Scan.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scan läuft...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Gefunden: 0 Datei(en)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 Datei(en) gefunden.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Verbleibende Zeit: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Verlorene Dateien nicht gefunden? Zurück zum</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>Ergebnis des Tiefenscans</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Dateiname eingeben</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>Die vorherige Vorschau wird noch beendet. Bitte versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>Das Vorschauprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>Für die Vorschau dieser Datei ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>Keine Vorschau möglich: Der Ordner für die temporäre Kopie konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>Keine Vorschau möglich: Die temporäre Kopie konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Vorherige Vorschau wird beendet, bitte warten...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Wählen Sie eine Partition zum Speichern der wiederhergestellten Dateien. Ein externes Gerät wird empfohlen.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Die Wiederherstellung wird beendet, bitte warten...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>Die Wiederherstellung der Dateien wurde beendet.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Herzlichen Glückwunsch! Die Wiederherstellung der Dateien ist abgeschlossen!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Suche läuft, bitte warten...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
</context>
<context>
    <name>CSelectExternalDeviceDisk</name>
    <message>
        <source>CSelectExternalDeviceDisk</source>
        <translation>CSelectExternalDeviceDisk</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Externe Wechseldatenträger (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>CSelectFileDate</name>
    <message>
        <source>CSelectFileDate</source>
        <translation>CSelectFileDate</translation>
    </message>
    <message>
        <source>file modified data</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Alle Zeiträume</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>CSelectFileTypeTimeView</name>
    <message>
        <source>CSelectFileTypeTimeView</source>
        <translation>CSelectFileTypeTimeView</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Bitte wählen Sie die Dateitypen</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Alle Dateitypen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
</context>
<context>
    <name>CSelectLocationView</name>
    <message>
        <source>CSelectLocationView</source>
        <translation>CSelectLocationView</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Bitte wählen Sie einen Ort für die Datensuche</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Häufige Orte</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Festplatte</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Externer Wechseldatenträger</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Wiederherstellung nach Absturz</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Von abgestürztem Computer wiederherstellen</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtuelles Laufwerk</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Ort angeben</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Unterstützte Formate: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
    </message>
</context>
<context>
    <name>CSelectLostPartitionView</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>CTopWidget</name>
    <message>
        <source>CTopWidget</source>
        <translation>CTopWidget</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>Versehentlich gelöschte Dateien</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Mit &apos;Befehl + Rückschritt&apos; gelöschte Dateien</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Stromausfälle</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Geleerter Papierkorb</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Formatierte Festplatte</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Gelöschte Partition</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Versteckte Partition</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Verlorene Partition</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partitionsgröße geändert</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>USB-Stick </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Speicherkarte </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Externe Festplatte </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Weitere externe Geräte </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Alle Arten von Datenverlust</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>DirViewer</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>Pfad eingeben:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Nicht formatiert</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Virtuelle Laufwerke</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partition%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Unbekanntes Laufwerk</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Festplattenimage</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
</context>
<context>
    <name>KpScanProgressBar</name>
    <message>
        <source>KpScanProgressBar</source>
        <translation>KpScanProgressBar</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0 %</translation>
    </message>
</context>
<context>
    <name>KpStyleTitleChamfering</name>
    <message>
        <source>KpStyleTitleChamfering</source>
        <translation>KpStyleTitleChamfering</translation>
    </message>
    <message>
        <source>logo</source>
        <translation>logo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Die wiederhergestellten Dateien konnten Ihrem Benutzerkonto nicht übergeben werden. Zum Öffnen von &quot;%1&quot; benötigen Sie möglicherweise Administratorrechte.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>APFS-Container(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Nicht lesbarer Sektor: %1. Darauf gespeicherte Dateien sind möglicherweise unvollständig.</numerusform>
            <numerusform>Nicht lesbare Sektoren: %1. Darauf gespeicherte Dateien sind möglicherweise unvollständig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Von hier aus kann kein Feedback gesendet werden: Das Feedback-Programm ist auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>Files saving location: </source>
        <translation>Speicherort der Dateien: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte stellen Sie sicher, dass das Gerät angeschlossen ist! Oder wählen Sie ein anderes externes Gerät.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte prüfen Sie, ob es angeschlossen ist!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte stellen Sie sicher, dass es angeschlossen ist!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Hinweis:&lt;/span&gt;Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Scan abgeschlossen!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Falls einige Dateien nicht gefunden wurden, stellen Sie bitte zuerst die gefundenen wieder her und aktivieren Sie dann die Rundum-Wiederherstellung.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Sie finden Ihre verlorenen Dateien nicht? Bitte wählen Sie den Modus Rundum-Wiederherstellung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Falls einige Dateien nicht gefunden wurden, stellen Sie bitte zuerst die gefundenen wieder her und aktivieren Sie dann den Tiefenscan.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Sie finden Ihre verlorenen Dateien nicht? Bitte aktivieren Sie den Tiefenscan und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Keine Dateien gefunden!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Herzlichen Glückwunsch! Die Wiederherstellung der Dateien ist abgeschlossen!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: Der Ort fehlt oder kann nicht gelesen werden. Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Das Laufwerk konnte nicht gelesen werden. Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Meine Dokumente</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Mein Computer</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 von %2 frei</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokales Laufwerk</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Pfad eingeben</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivdateien</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Andere Dateien</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Gängige Bilddateien, etwa Kamerafotos.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Gängige Audiodateien wie MP3, WMA, M4A, WAV usw.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Gängige Videodateien wie AVI, MOV, MP4, M4V usw.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Gängige Dokumentdateien wie Keynote, Numbers, Pages usw.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Gängige Archivdateien wie ZIP, RAR, SIT, ISO usw.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Weitere nützliche Daten.</translation>
    </message>
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Es wird nach Updates gesucht, bitte warten...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Hinweis: Bitte aktualisieren Sie das Programm nicht während eines Scans, da das Ergebnis sonst nicht gespeichert wird.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>Es ist kein Update verfügbar.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Gelöschte Dateien wiederherstellen</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Papierkorb-Wiederherstellung</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Formatiertes Laufwerk wiederherstellen</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Verlorene Partition wiederherstellen</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Externes Gerät wiederherstellen</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Rundum-Wiederherstellung</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>Der Systemschutz verhindert das Lesen dieser Volumes; ihr Papierkorb wird übersprungen: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Scannen nicht möglich: Das Laufwerk ist verschlüsselt.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>Es ist keine Partition ausgewählt. Bitte wählen Sie einen Ort zum Scannen.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Wenn Sie jetzt beenden, kann der Scan nicht fortgesetzt werden. Möchten Sie wirklich zum Startbildschirm zurückkehren?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Wenn Sie jetzt beenden, wird das Scanergebnis nicht gespeichert. Möchten Sie wirklich beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Wenn Sie jetzt beenden, kann das Erstellen nicht fortgesetzt werden. Möchten Sie wirklich zum Startbildschirm zurückkehren? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Abbrechen und Zurückkehren sind jetzt nicht möglich, damit das USB-Laufwerk nicht beschädigt wird. Bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Der Scan wird beendet, danach geht es zurück zum Startbildschirm. Bitte warten...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>Das Laufwerk ist mit BitLocker verschlüsselt. Bitte entschlüsseln Sie es, um fortzufahren.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Bewerten</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel auf Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel auf Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Fennick</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scan läuft...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>Keine Lese- und Schreibrechte für die ausgewählte Partition. Bitte ändern Sie die Zugriffsrechte oder wählen Sie eine andere Partition.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>Die Daten können nicht auf dem NTFS-Laufwerk wiederhergestellt werden. Bitte wählen Sie eine andere Partition.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Das Speichern auf der Quellpartition verringert die Erfolgsquote der Wiederherstellung. Möchten Sie die Daten wirklich dort speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Wird abgebrochen, bitte warten...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Wird wiederhergestellt: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Möchten Sie die Wiederherstellung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>Auf dem Ziellaufwerk ist nicht genügend Speicherplatz frei. &quot;%1&quot; konnte nicht gespeichert werden, die Wiederherstellung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>&quot;%1&quot; konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>&quot;%1&quot; konnte nicht geschrieben werden (%2), die Wiederherstellung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>Die Wiederherstellung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Ungültige Eingabe: Das Enddatum liegt vor dem Startdatum. Bitte wählen Sie erneut!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Zwischen</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digitalkamera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videokamera</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Speicherkarte</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4-Player</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC-Karte</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Weitere Geräte</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Bitte schließen Sie ein externes Gerät an den Computer an</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Partition wird gescannt...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>Kein externes Speichergerät erkannt. Bitte schließen Sie es erneut an und aktualisieren Sie die Liste.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Bitte wählen Sie ein Laufwerk </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Ihr Laufwerk oder Gerät wird nicht erkannt?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Schreiben Sie uns</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Externe Wechseldatenträger (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Alle Zeiträume</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Heute</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Letzte 7 Tage</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Benutzerdefiniert</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Alle Dateitypen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Bitte wählen Sie die Dateitypen</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Bitte wählen Sie einen Ort für die Datensuche</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Ort angeben</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Wiederherstellung nach Absturz</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Von abgestürztem Computer wiederherstellen</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Festplatten (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Virtuelle Laufwerke (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>Ich finde meine Partitionen nicht (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Häufige Orte (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Wählen Sie einen Ordner, der nach verlorenen Dateien durchsucht werden soll.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtuelles Laufwerk</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0 %</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message numerus="yes">
        <source>Files saved: %n.</source>
        <translation>
            <numerusform>Gespeicherte Datei: %n.</numerusform>
            <numerusform>Gespeicherte Dateien: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Datei, die nicht gespeichert werden konnte: %n.</numerusform>
            <numerusform>Dateien, die nicht gespeichert werden konnten: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Mit unlesbaren Teilen gespeichert (mit Nullen aufgefüllt): %n.</numerusform>
            <numerusform>Mit unlesbaren Teilen gespeichert (mit Nullen aufgefüllt): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>Ihr Laufwerk ist verschlüsselt. Bitte geben Sie das richtige Passwort zum Entsperren ein.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Wird entsperrt...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>Das Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>Die umfassende Partitionssuche konnte nicht abgeschlossen werden, weil das Laufwerk nicht gelesen werden konnte. Es werden nur die bis dahin gefundenen Partitionen angezeigt.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Möchten Sie den Scan wirklich beenden?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Bitte wählen Sie eine Partition</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Sie finden Ihre Partition nicht?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Umfassende Partitionssuche starten</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Vorheriges Scanergebnis</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Die Image-Datei konnte nicht geladen werden. Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>Das Laufwerk ist verschlüsselt. Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>Keine Partition gefunden. Es wird ein Tiefenscan durchgeführt.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>Auf diesem Laufwerk wurde keine Partition gefunden.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>Die Systemeinstellungen lassen sich auf diesem Computer nicht öffnen.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Erlauben Sie Fennick den vollen Zugriff auf Ihren Mac, um Ihre verlorenen Dateien zu suchen</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Schritt 1: Öffnen Sie Systemeinstellungen &gt; Sicherheit &amp; Datenschutz &gt; Allgemein.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Schritt 2: Klicken Sie auf „Zum Bearbeiten auf das Schloss klicken“ und geben Sie Benutzername und Passwort ein.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Schritt 3: Klicken Sie auf „Erlauben“, damit Fennick vollen Zugriff erhält und verlorene Dateien suchen kann.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>Auf das Startvolume kann unter „macOS High Sierra“ nicht zugegriffen werden. Um unter „macOS High Sierra“ Daten wiederherzustellen, deaktivieren Sie bitte zuerst den „Systemintegritätsschutz“.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Schritt 1: Starten Sie den Mac neu und halten Sie nach dem Startton gleichzeitig die Tasten &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„Befehl+R“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; gedrückt. Dadurch startet OS X im Wiederherstellungsmodus.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Schritt 2: Wenn das Fenster &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„OS X-Dienstprogramme“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; erscheint, öffnen Sie stattdessen oben auf dem Bildschirm das Menü &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„Dienstprogramme“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; und wählen Sie &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„Terminal“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Schritt 3: Geben Sie im Fenster &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„Terminal“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; den Befehl &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„csrutil disable“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; ein, drücken Sie &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;„Eingabe“&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; und starten Sie den Mac danach neu.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. Während der Einrichtung muss der Mac neu starten. Fotografieren Sie diese Schritte deshalb am besten vorher ab.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Wenn der Mac nicht in den Wiederherstellungsmodus startet, lesen Sie die &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;offizielle Anleitung von Apple&lt;/span&gt;&lt;/a&gt; zur macOS-Wiederherstellung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>Keine Elemente!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Keine passenden Elemente gefunden! Bitte setzen Sie den Filter zurück.</translation>
    </message>
    <message>
        <source>Files View</source>
        <translation>Dateiansicht</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Baumansicht</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Gefunden: %1 Datei(en)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 in %2 Datei(en) gefunden.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 in %2 Datei(en) gefunden. %3 in %4 Datei(en) ausgewählt.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan abgeschlossen, %1 verlorene Dateien (%2) wurden gefunden.</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Scan abgeschlossen, es wurden keine Dateien gefunden.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>Das Disk-Image konnte nicht geöffnet werden und kann daher nicht gescannt werden.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>Die Partition konnte nicht gelesen werden und kann daher nicht erneut gescannt werden.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Gefunden: 0 Datei(en)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 Datei(en) gefunden.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>Der Scan kann danach nicht fortgesetzt werden. Möchten Sie den Scan jetzt wirklich beenden?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Dateien und Ordner werden geordnet, bitte warten...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Schließen Sie einen USB-Stick oder eine Festplatte an, um ein startfähiges Medium zu erstellen, und starten Sie dann Ihren abgestürzten Mac von diesem Medium.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Bitte schließen Sie einen USB-Stick an</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Zu löschendes Laufwerk: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>Das Laufwerk %1 ist nicht mehr das aufgelistete. Es wurde nichts gelöscht. Bitte prüfen Sie die Liste der Laufwerke und wählen Sie erneut.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Bitte legen Sie eine CD oder DVD ein</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Dieser Vorgang formatiert und löscht Ihren USB-Stick bzw. Ihre Festplatte. Beim Formatieren gehen alle Daten auf dem gewählten Laufwerk verloren. Sichern Sie Ihre Daten unbedingt vorher. Möchten Sie dieses Laufwerk jetzt formatieren?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatieren</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>USB-Stick formatieren</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick kann nicht auf dieses Laufwerk schreiben. Bitte prüfen Sie das Laufwerk.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>CD/DVD formatieren</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>CD/DVD wird formatiert</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>USB-Stick wird formatiert...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Startfähiges Laufwerk wird erstellt, bitte CD/DVD nicht auswerfen...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Startfähiges Laufwerk wird erstellt, bitte USB-Stick nicht abziehen...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Dateien für das Startmedium werden geladen...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>Die startfähige CD/DVD wurde erfolgreich erstellt!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>Der startfähige USB-Stick wurde erfolgreich erstellt!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>So starten Sie Ihren abgestürzten Mac neu:
1. Schließen Sie den USB-Stick an den abgestürzten Mac an.
2. Halten Sie beim Neustart die Wahltaste gedrückt.
3. Wählen Sie das Fennick-Startmedium, sobald es erscheint.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Nicht genügend Speicherplatz. Bitte räumen Sie Ihr Laufwerk auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Die Dateien für das Startmedium konnten nicht geladen werden. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Formatieren fehlgeschlagen! Bitte versuchen Sie es erneut oder verwenden Sie eine andere CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Formatieren fehlgeschlagen! Bitte versuchen Sie es erneut oder verwenden Sie einen anderen USB-Stick.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>Die Laufwerksinformationen werden aktualisiert</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Erstellen Sie ein startfähiges Laufwerk, um Daten eines abgestürzten Mac OS X zu retten.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Bitte wählen Sie ein USB-Gerät für das Startmedium</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Startfähigen USB-Stick erstellen</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Startfähige CD/DVD erstellen</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Startlaufwerk:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. Beim Formatieren werden alle Daten auf dem gewählten Laufwerk gelöscht.
2. Empfohlen wird ein USB-Stick mit mindestens 64 GB.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Laufwerk wählen</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Dateien laden</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Startmedium erstellen</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 Element(e), %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Verlorene Dateien nicht gefunden? Versuchen Sie es mit</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>der Rundum-Wiederherstellung</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Suche läuft, bitte warten...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Nicht genügend Speicherplatz, bitte wählen Sie eine andere Partition!</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Name des neuen Ordners:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht erstellt werden (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>Ein Ordnername darf nicht nur aus Punkten bestehen und kein &quot;/&quot; enthalten.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick kann nicht feststellen, ob dieser Ordner auf dem durchsuchten Datenträger liegt. Beim Speichern dort können die wiederherzustellenden Dateien überschrieben werden. Möchten Sie die Daten wirklich dort speichern?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick kann nicht feststellen, welcher Benutzer angemeldet ist, und kann deshalb keine Dateien für Sie speichern. Starten Sie Fennick aus Ihrer eigenen Desktop-Sitzung.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>Das Volume konnte nicht gelesen werden: Es enthält %1, Fennick liest nur FAT, exFAT, NTFS, HFS+ und APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>Das Volume konnte nicht gelesen werden: Es enthält kein Dateisystem, das Fennick liest (FAT, exFAT, NTFS, HFS+ oder APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>Das Volume konnte nicht gelesen werden: Sein Gerät ließ sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>Das Volume konnte nicht gelesen werden: Das Lesen vom Gerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>Das Volume konnte nicht gelesen werden: Sein Dateisystem ist beschädigt.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>Das Volume konnte nicht gelesen werden: Es ist verschlüsselt.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>Das Volume konnte nicht gelesen werden (Fehler %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>Der Tiefenscan kann Dateien dennoch an ihrem Inhalt finden, auf jedem Dateisystem.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Nur Tiefenscan</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – nur Tiefenscan</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Tiefenscan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>Der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Nicht genügend Speicherplatz auf dem Datenträger</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>Der Datenträger konnte nicht gelesen oder beschrieben werden</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>Die Datei ist zu groß für diesen Datenträger</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>Der Name ist zu lang</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>Das Gerät ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Eine Datei oder ein Ordner mit diesem Namen ist bereits vorhanden</translation>
    </message>
</context>
</TS>
