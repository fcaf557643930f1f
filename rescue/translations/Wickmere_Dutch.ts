<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Berekenen...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>Resterende tijd: %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Bestanden kopiëren naar (%1): %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>Uw gegevens zijn mogelijk niet volledig gekopieerd. Weet u zeker dat u het kopiëren wilt stoppen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>De doelschijf is vol. Het kopiëren is gestopt; de al gekopieerde bestanden blijven erop staan.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>Het kopiëren is gestopt. De al gekopieerde bestanden blijven op de bestemming staan.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>Het kopiëren is klaar, maar %n bestand kon niet worden gekopieerd.</numerusform>
            <numerusform>Het kopiëren is klaar, maar %n bestanden konden niet worden gekopieerd.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>Kopiëren voltooid!</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n bestand kon niet worden gekopieerd.</numerusform>
            <numerusform>%n bestanden konden niet worden gekopieerd.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>Het doelopslagapparaat is verwijderd! Controleer en sluit het opslagapparaat aan en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Bron</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Bestemming</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>Kies te kopiëren bestanden:</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>Kies doelschijf:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; beschikbaar, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; totaal</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>Uw schijf is mogelijk beschadigd en Fennick kan er niet naar schrijven. Kies een andere schijf en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Bestandsgrootte berekenen...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> om </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>Onvoldoende ruimte. Kies een andere harde schijf of USB-stick.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>Uw computer wordt opnieuw opgestart als u het programma afsluit. Weet u zeker dat u wilt afsluiten?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
</context>
</TS>
