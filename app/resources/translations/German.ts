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
</TS>
