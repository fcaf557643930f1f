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
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Opslaglocatie van de bestanden: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fout!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>De schijf is niet verbonden. Zorg ervoor dat het apparaat is aangesloten! Of kies een ander extern apparaat.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>De schijf is niet verbonden. Controleer of deze is aangesloten!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>De schijf is niet verbonden. Zorg ervoor dat deze is aangesloten!&lt;span style = 'color:#ff7e17;'&gt;Let op:&lt;/span&gt;Het programma keert terug naar het startscherm.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Scan voltooid!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Als sommige bestanden niet zijn gevonden, herstel dan eerst de gevonden bestanden en schakel daarna Volledig herstel in.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Kunt u uw verloren bestanden niet vinden? Kies de modus Volledig herstel en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Als sommige bestanden niet zijn gevonden, herstel dan eerst de gevonden bestanden en schakel daarna Diepe scan in.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Kunt u uw verloren bestanden niet vinden? Schakel Diepe scan in en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Geen bestanden gevonden!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Gefeliciteerd! Het herstel van de bestanden is voltooid!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> om </translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Bezig met zoeken, even geduld...</translation>
    </message>
</context>
</TS>
