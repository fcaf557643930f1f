<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>¡No hay elementos!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>¡No se encontraron elementos coincidentes! Restablezca el filtro.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Análisis completado: se encontraron %1 archivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contenedor(%1)</translation>
    </message>
</context>
</TS>
