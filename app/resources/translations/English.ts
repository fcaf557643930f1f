<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>No Items!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>No matching items found! Please reset the filter.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan completed, %1 missing files (%2) have been found.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Container(%1)</translation>
    </message>
</context>
</TS>
