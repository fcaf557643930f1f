<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Non è stato possibile assegnare i file recuperati al tuo account utente. Potrebbero servire i diritti di amministratore per aprire «%1».</translation>
    </message>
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
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Salvati con parti illeggibili (riempite di zeri): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Settori che non è stato possibile leggere: %1. I file memorizzati su di essi potrebbero essere incompleti.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Non è possibile inviare un feedback da qui: il programma di feedback non è disponibile su questo computer.</translation>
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
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Impossibile aprire &quot;%1&quot;: la posizione non esiste o non può essere letta. Scegli un'altra posizione.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Lettura del disco non riuscita, il programma tornerà alla schermata iniziale.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>Scrivania</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>I miei documenti</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Cestino</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Risorse del computer</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 liberi su %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco locale</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Inserisci percorso</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Consigliato</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Filmati</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documenti</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivi</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Altri file</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>File immagine comuni, come le foto della fotocamera.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>File audio comuni, come MP3, WMA, M4A, WAV ecc.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>File video comuni, come AVI, MOV, MP4, M4V ecc.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>File di documenti comuni, come Keynote, Numbers, Pages ecc.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>File di archivio comuni, come ZIP, RAR, SIT, ISO ecc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Altri dati utili.</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>gennaio</translation>
    </message>
    <message>
        <source>February</source>
        <translation>febbraio</translation>
    </message>
    <message>
        <source>March</source>
        <translation>marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>aprile</translation>
    </message>
    <message>
        <source>May</source>
        <translation>maggio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>giugno</translation>
    </message>
    <message>
        <source>July</source>
        <translation>luglio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>settembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>ottobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>dicembre</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>Unità USB</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco locale</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disco locale</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>Unità USB</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 liberi su %2</translation>
    </message>
</context>
</TS>
