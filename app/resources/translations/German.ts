<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QObject</name>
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
</TS>
