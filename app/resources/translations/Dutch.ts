<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>Geen items!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Geen overeenkomende items gevonden! Stel het filter opnieuw in.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan voltooid, er zijn %1 ontbrekende bestanden (%2) gevonden.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>APFS-container(%1)</translation>
    </message>
</context>
</TS>
