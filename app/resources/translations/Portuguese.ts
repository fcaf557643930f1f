<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>Nenhum item!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Nenhum item correspondente encontrado! Redefina o filtro.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Verificação concluída: foram encontrados %1 arquivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contêiner(%1)</translation>
    </message>
</context>
</TS>
