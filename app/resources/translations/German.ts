<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Die wiederhergestellten Dateien konnten Ihrem Benutzerkonto nicht übergeben werden. Zum Öffnen von „%1“ benötigen Sie möglicherweise Administratorrechte.</translation>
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
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan abgeschlossen, %1 fehlende Dateien (%2) wurden gefunden.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>APFS-Container(%1)</translation>
    </message>
</context>
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Mit unlesbaren Teilen gespeichert (mit Nullen aufgefüllt): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Nicht lesbare Sektoren: %1. Darauf gespeicherte Dateien sind möglicherweise unvollständig.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Von hier aus kann kein Feedback gesendet werden: Das Feedback-Programm ist auf diesem Computer nicht verfügbar.</translation>
    </message>
</context>
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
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
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte prüfen Sie, ob es angeschlossen ist!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte stellen Sie sicher, dass es angeschlossen ist!&lt;span style = 'color:#ff7e17;'&gt;Hinweis:&lt;/span&gt;Das Programm kehrt zum Startbildschirm zurück.</translation>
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
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Suche läuft, bitte warten...</translation>
    </message>
</context>
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Ort fehlt oder kann nicht gelesen werden. Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Das Laufwerk konnte nicht gelesen werden. Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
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
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 frei von %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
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
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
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
        <translation>%1 frei von %2</translation>
    </message>
</context>
</TS>
