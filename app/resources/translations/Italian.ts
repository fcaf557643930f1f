<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>Nessun elemento!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Nessun elemento corrispondente trovato! Reimposta il filtro.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scansione completata: trovati %1 file mancanti (%2).</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contenitore(%1)</translation>
    </message>
</context>
</TS>
