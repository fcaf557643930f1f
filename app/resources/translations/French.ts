<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>Aucun élément !</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Aucun élément correspondant ! Veuillez réinitialiser le filtre.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Analyse terminée : %1 fichiers manquants (%2) ont été trouvés.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Conteneur(%1)</translation>
    </message>
</context>
</TS>
