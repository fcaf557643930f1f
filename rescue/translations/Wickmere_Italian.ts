<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Calcolo in corso...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>Tempo rimanente: %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Copia dei file su (%1): %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>I dati potrebbero non essere copiati completamente. Interrompere davvero la copia?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>Il disco di destinazione è pieno. La copia è stata interrotta; i file già copiati restano sul disco.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>La copia è stata interrotta. I file già copiati restano sulla destinazione.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>La copia è terminata, ma %n file non è stato copiato.</numerusform>
            <numerusform>La copia è terminata, ma %n file non sono stati copiati.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>Copia completata!</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n file non è stato copiato.</numerusform>
            <numerusform>%n file non sono stati copiati.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>Il dispositivo di archiviazione di destinazione è stato rimosso! Controllalo, ricollegalo e riprova.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>File da copiare:</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>Disco di destinazione:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; disponibili, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; totali</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>L&apos;unità potrebbe essere danneggiata e Fennick non può scriverci. Scegline un&apos;altra e riprova.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Calcolo della dimensione dei file...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> alle </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>Spazio insufficiente. Scegli un altro disco rigido o un&apos;altra chiavetta USB.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>Il computer verrà riavviato se esci dal programma. Uscire davvero?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
</TS>
