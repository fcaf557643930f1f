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
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Percorso di salvataggio dei file: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Errore!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>Il disco non è collegato, assicurati che il dispositivo sia collegato! Oppure seleziona un altro dispositivo esterno.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>Il disco non è collegato, controlla che sia collegato!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Il disco non è collegato, assicurati che sia collegato!&lt;span style = 'color:#ff7e17;'&gt;Nota:&lt;/span&gt;Il programma tornerà alla schermata iniziale.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Scansione completata!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Se alcuni file non sono stati trovati, recupera prima quelli trovati e poi attiva il Recupero completo.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Non trovi i file persi? Seleziona la modalità Recupero completo e riprova.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Se alcuni file non sono stati trovati, recupera prima quelli trovati e poi attiva la Scansione approfondita.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Non trovi i file persi? Attiva la Scansione approfondita e riprova.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Nessun file trovato!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulazioni! Recupero dei file completato!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> alle </translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Ricerca in corso, attendere...</translation>
    </message>
</context>
</TS>
