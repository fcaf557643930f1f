<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Anteprima non disponibile. Le dimensioni del file superano il limite.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>L&apos;anteprima di questo tipo di file non è supportata.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Anteprima non disponibile. Il file potrebbe essere corrotto!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recupero</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Recupero completato.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra di dialogo</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recupera i tuoi file persi &amp; eliminati con il più alto tasso di recupero!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: non aggiornare il programma durante una scansione, perché il risultato non verrebbe salvato.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>CAbout</name>
    <message>
        <source>CAbout</source>
        <translation>CAbout</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recupera i tuoi file persi &amp; eliminati con il più alto tasso di recupero!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Versione: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Supporto: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Sito web: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versione: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel realizza strumenti accurati e facili da usare che recuperano foto, documenti e ricordi persi da computer, dischi e schede di memoria.</translation>
    </message>
</context>
<context>
    <name>CBackgroundWidget</name>
    <message>
        <source>CBackgroundWidget</source>
        <translation>CBackgroundWidget</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Recupero file eliminati</translation>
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
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Tutti i dati di iTunes</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCommonLocationCheckBox</name>
    <message>
        <source>CCommonLocationCheckBox</source>
        <translation>CCommonLocationCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>TextLabelDocument1111</translation>
    </message>
</context>
<context>
    <name>CCustomDate</name>
    <message>
        <source>CCustomDate</source>
        <translation>CCustomDate</translation>
    </message>
    <message>
        <source>between</source>
        <translation>tra</translation>
    </message>
    <message>
        <source>And</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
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
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>C:Windows</source>
        <translation>C:Windows</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>468.23GB</source>
        <translation>468,23 GB</translation>
    </message>
</context>
<context>
    <name>CDiskView</name>
    <message>
        <source>CDiskView</source>
        <translation>CDiskView</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disco rigido</translation>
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
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensioni</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceTypeView</name>
    <message>
        <source>CExternalDeviceTypeView</source>
        <translation>CExternalDeviceTypeView</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Collega un dispositivo esterno al computer</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Chiavetta USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Fotocamera digitale</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Scheda di memoria</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Lettore MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Scheda SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Scheda CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Altri dispositivi</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>CFennick</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Vuoi davvero uscire dal programma?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>CFennickClass</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
</context>
<context>
    <name>CFileTypeCheckBox</name>
    <message>
        <source>CFileTypeCheckBox</source>
        <translation>CFileTypeCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titolo</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>sottotitolo</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>CHomeFennick</name>
    <message>
        <source>CHomeFennick</source>
        <translation>CHomeFennick</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CLanguageSelectView</name>
    <message>
        <source>CLanguageSelectView</source>
        <translation>CLanguageSelectView</translation>
    </message>
    <message>
        <source>Please select a language</source>
        <translation>Seleziona una lingua</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Seleziona una partizione in cui salvare i file recuperati. Si consiglia di usare un dispositivo esterno per salvare i file recuperati.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>Non è stato possibile creare la cartella %1: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>Il file non è più disponibile.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>Non è stato possibile creare %1: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>Non è stato possibile copiare %1: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 è stato letto solo in parte.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Non è stato possibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>La dimensione di %1 non è valida.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Memoria insufficiente per salvare %1.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>Non è stato possibile leggere %1.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>Non è stato possibile recuperare il file: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulazioni! Recupero dei file completato!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disco locale</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>dimensioni</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>file system</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Consigliato</translation>
    </message>
</context>
<context>
    <name>CRecoverCancel</name>
    <message>
        <source>CRecoverCancel</source>
        <translation>CRecoverCancel</translation>
    </message>
    <message>
        <source>Canceling.please wait.</source>
        <translation>Annullamento in corso, attendi.</translation>
    </message>
</context>
<context>
    <name>CRecoverFiles</name>
    <message>
        <source>CRecoverFiles</source>
        <translation>CRecoverFiles</translation>
    </message>
    <message>
        <source>label file name</source>
        <translation>nome del file</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>CScanLostPartitionProcess</name>
    <message>
        <source>CScanLostPartitionProcess</source>
        <translation>CScanLostPartitionProcess</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Scansione della partizione...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Risultato della scansione precedente</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recupera</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Nome file o percorso</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Non trovi i file persi? Prova</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>la Scansione approfondita</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>il Recupero completo</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Nota: con la scansione in pausa, fai doppio clic per visualizzare e recuperare i file uno alla volta.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Per recuperare i file in blocco, interrompi prima la scansione.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scansione in corso...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Trovati: 0 file</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 file trovati.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Tempo rimanente: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Non trovi i file persi? Torna al</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>risultato della Scansione approfondita</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>L&apos;anteprima precedente è ancora in fase di arresto. Riprova tra un momento.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>Impossibile avviare l&apos;applicazione di anteprima.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>Memoria insufficiente per l&apos;anteprima di questo file.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>Anteprima impossibile: non è stato possibile creare la cartella per la copia temporanea.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>Anteprima impossibile: non è stato possibile creare la copia temporanea.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Arresto dell&apos;anteprima precedente, attendere...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> alle </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Seleziona una partizione in cui salvare i file recuperati. Si consiglia un dispositivo esterno.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Interruzione del recupero in corso, attendi...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>Il recupero dei file è terminato.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulazioni! Recupero dei file completato!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Ricerca in corso, attendi...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Ricerca in corso</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
</context>
<context>
    <name>CSelectExternalDeviceDisk</name>
    <message>
        <source>CSelectExternalDeviceDisk</source>
        <translation>CSelectExternalDeviceDisk</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Dispositivi rimovibili esterni (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>CSelectFileDate</name>
    <message>
        <source>CSelectFileDate</source>
        <translation>CSelectFileDate</translation>
    </message>
    <message>
        <source>file modified data</source>
        <translation>data di modifica</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Tutte le date</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>Ultimi 7 giorni</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Personalizzato</translation>
    </message>
</context>
<context>
    <name>CSelectFileTypeTimeView</name>
    <message>
        <source>CSelectFileTypeTimeView</source>
        <translation>CSelectFileTypeTimeView</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Seleziona il tipo di file</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Tutti i tipi di file</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scansiona</translation>
    </message>
</context>
<context>
    <name>CSelectLocationView</name>
    <message>
        <source>CSelectLocationView</source>
        <translation>CSelectLocationView</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Seleziona la posizione in cui cercare i dati</translation>
    </message>
    <message>
        <source>image</source>
        <translation>immagine</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Posizioni comuni</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disco rigido</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Dispositivo rimovibile esterno</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recupero dopo un crash</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupera da un computer in crash</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disco virtuale</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Specifica una posizione</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Formati supportati: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
    </message>
</context>
<context>
    <name>CSelectLostPartitionView</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>CTopWidget</name>
    <message>
        <source>CTopWidget</source>
        <translation>CTopWidget</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>File eliminati per errore</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>File eliminati con «Comando + Elimina»</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Interruzioni di corrente</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Cestino svuotato</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Disco rigido formattato</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Partizione eliminata</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Partizione nascosta</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Partizione persa</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partizione ridimensionata</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>Chiavetta USB </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Scheda di memoria </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Disco rigido esterno </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Altri dispositivi esterni </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Tutti i casi di perdita di dati</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Data di creazione</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Data di modifica</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Percorso</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>DirViewer</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>Inserisci percorso:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Non formattato</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Dischi virtuali</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partizione%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Disco sconosciuto</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Immagine disco</translation>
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
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
</context>
<context>
    <name>KpScanProgressBar</name>
    <message>
        <source>KpScanProgressBar</source>
        <translation>KpScanProgressBar</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
</context>
<context>
    <name>KpStyleTitleChamfering</name>
    <message>
        <source>KpStyleTitleChamfering</source>
        <translation>KpStyleTitleChamfering</translation>
    </message>
    <message>
        <source>logo</source>
        <translation>logo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Non è stato possibile assegnare i file recuperati al tuo account utente. Potrebbero servire i diritti di amministratore per aprire «%1».</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contenitore(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Settore che non è stato possibile leggere: %1. I file memorizzati su di esso potrebbero essere incompleti.</numerusform>
            <numerusform>Settori che non è stato possibile leggere: %1. I file memorizzati su di essi potrebbero essere incompleti.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Non è possibile inviare un feedback da qui: il programma di feedback non è disponibile su questo computer.</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>Il disco non è collegato, controlla che sia collegato!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Il disco non è collegato, assicurati che sia collegato!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Nota:&lt;/span&gt;Il programma tornerà alla schermata iniziale.</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Impossibile aprire «%1»: la posizione non esiste o non può essere letta. Scegli un&apos;altra posizione.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Lettura del disco non riuscita, il programma tornerà alla schermata iniziale.</translation>
    </message>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Ricerca di aggiornamenti in corso, attendi...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: non aggiornare il programma durante una scansione, perché il risultato non verrebbe salvato.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>Nessun aggiornamento disponibile.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Impossibile controllare gli aggiornamenti. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Recupero file eliminati</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Recupero dal Cestino</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Recupero disco formattato</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Recupero partizione persa</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Recupero dispositivo esterno</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Recupero completo</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>La protezione del sistema impedisce la lettura di questi volumi; il loro Cestino viene saltato: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Impossibile eseguire la scansione: il disco è crittografato.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>Nessuna partizione selezionata. Scegli una posizione da scansionare.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Se esci ora, non sarà possibile riprendere la scansione. Vuoi davvero tornare alla schermata iniziale?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Se esci ora, il risultato della scansione non verrà salvato. Vuoi davvero uscire?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Se esci ora, non sarà possibile riprendere la creazione. Vuoi davvero tornare alla schermata iniziale? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Per non danneggiare l&apos;unità USB, non è possibile annullare né tornare alla schermata iniziale. Attendi.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Interruzione della scansione e ritorno alla schermata iniziale, attendi...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>Il disco è crittografato con BitLocker. Decrittografa il disco per continuare.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Contrai</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guida utente</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Lascia una recensione</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Supporto tecnico</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel su Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel su Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scansione in corso...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>Non hai i permessi di lettura e scrittura sulla partizione selezionata. Modifica i permessi o seleziona un&apos;altra partizione.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>Non è possibile recuperare i dati su un disco NTFS. Seleziona un&apos;altra partizione.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Salvare i dati sulla partizione di origine ridurrà il tasso di recupero. Vuoi davvero salvarli su questa partizione?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Annullamento in corso, attendi...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Recupero del file: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Vuoi davvero annullare il recupero?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>Spazio insufficiente sul disco di destinazione. Non è stato possibile salvare «%1» e il recupero si è interrotto.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>Non è stato possibile salvare «%1».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>Non è stato possibile scrivere «%1» (%2) e il recupero si è interrotto.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>Non è stato possibile creare la cartella «%1».</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>Il recupero è stato interrotto.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Valore non valido: la data di fine è precedente alla data di inizio. Seleziona di nuovo!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Tra</translation>
    </message>
    <message>
        <source>and</source>
        <translation>e</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Chiavetta USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Fotocamera digitale</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Scheda di memoria</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Lettore MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Scheda SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Scheda CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Altri dispositivi</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Collega un dispositivo esterno al computer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Scansione della partizione...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>Nessun dispositivo di archiviazione esterno rilevato. Ricollega il dispositivo e aggiorna.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Seleziona un disco </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Il tuo disco o dispositivo non viene rilevato?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Segnalacelo</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Dispositivi rimovibili esterni (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Tutte le date</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Oggi</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Ultimi 7 giorni</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Personalizzato</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Data di modifica</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Tutti i tipi di file</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scansiona</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Seleziona il tipo di file</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Seleziona la posizione in cui cercare i dati</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Specifica una posizione</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recupero dopo un crash</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupera da un computer in crash</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Dischi rigidi (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Dischi virtuali (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>Non trovo le mie partizioni (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Posizioni comuni (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Specifica una cartella in cui cercare i file persi.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disco virtuale</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message numerus="yes">
        <source>Files saved: %n.</source>
        <translation>
            <numerusform>File salvato: %n.</numerusform>
            <numerusform>File salvati: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>File che non è stato possibile salvare: %n.</numerusform>
            <numerusform>File che non è stato possibile salvare: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Salvato con parti illeggibili (riempite di zeri): %n.</numerusform>
            <numerusform>Salvati con parti illeggibili (riempite di zeri): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>L&apos;unità è crittografata. Inserisci la password corretta per sbloccarla.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Indizio:</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Sblocca</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Sblocco in corso...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>Password errata. Riprova.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>La scansione completa non è stata portata a termine perché non è stato possibile leggere il disco. Sono elencate solo le partizioni trovate fino a quel momento.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Vuoi davvero interrompere la scansione?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Seleziona una partizione</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Non trovi la tua partizione?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Prova la scansione completa delle partizioni</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Risultato della scansione precedente</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Caricamento del file immagine non riuscito, il programma tornerà alla schermata iniziale.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>Il disco è crittografato. Il programma tornerà alla schermata iniziale.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>Nessuna partizione trovata, verrà eseguita una scansione approfondita.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>Nessuna partizione trovata su questo disco.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>Impossibile aprire le impostazioni di sistema su questo computer.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Consenti a Fennick l&apos;accesso completo al Mac per cercare i file persi</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Passo 1 Apri Preferenze di Sistema &gt; Sicurezza e Privacy &gt; Generali.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Passo 2 Fai clic su &quot;Fai clic sul lucchetto per effettuare modifiche&quot; e inserisci nome utente e password.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Passo 3 Fai clic su &quot;Consenti&quot; per dare a Fennick l&apos;accesso completo e cercare i file persi.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>Il disco di avvio non è accessibile su &quot;macOS High Sierra&quot;. Per recuperare dati su &quot;macOS High Sierra&quot;, &quot;disattiva la Protezione dell&apos;integrità del sistema&quot;.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 1 Riavvia il Mac e, appena senti il suono di avvio, tieni premuti contemporaneamente i tasti &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Comando+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;: OS X si avvierà in modalità di recupero.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 2 Quando compare la schermata &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utility OS X&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, apri invece il menu &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utility&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; in alto sullo schermo e scegli &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminale&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 3 Nella finestra &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminale&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; digita &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, premi &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Invio&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; e poi riavvia il Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. Durante la procedura il Mac deve riavviarsi: fotografa prima questi passi.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Se il Mac non riesce ad avviarsi in modalità di recupero, consulta la &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;guida ufficiale di Apple&lt;/span&gt;&lt;/a&gt; su Recupero macOS.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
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
        <source>Files View</source>
        <translation>Vista file</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Vista ad albero</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Trovati: %1 file</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 in %2 file trovati.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 in %2 file trovati. %3 in %4 file selezionati.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scansione completata, sono stati trovati %1 file persi (%2).</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Scansione completata, nessun file trovato.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>Impossibile aprire l&apos;immagine disco, quindi non può essere scansionata.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>Impossibile leggere la partizione, quindi non può essere scansionata di nuovo.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Trovati: 0 file</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 file trovati.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>La scansione non potrà essere ripresa. Vuoi davvero interrompere la scansione ora?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Organizzazione di file e cartelle in corso, attendi...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Inserisci un&apos;unità USB o un disco rigido per creare un supporto di avvio, quindi avvia il Mac bloccato con questo supporto.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Annullare davvero l&apos;operazione?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Unità USB</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Collega un&apos;unità flash USB</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Unità da cancellare: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>L&apos;unità %1 non è più quella elencata. Non è stato cancellato nulla. Controlla l&apos;elenco delle unità e scegli di nuovo.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Inserisci un CD o un DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Questa operazione formatterà e cancellerà l&apos;unità USB o il disco rigido. La formattazione cancella tutti i dati dell&apos;unità scelta. Si consiglia vivamente di eseguire prima un backup. Formattare ora questa unità?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatta</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>Formatta unità USB</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick non può scrivere su questa unità, controllala.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Formatta CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>Formattazione del CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>Formattazione dell&apos;unità USB...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Creazione del supporto di avvio, non espellere il CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Creazione del supporto di avvio, non rimuovere l&apos;unità USB...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Download dei file del supporto di avvio...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>CD/DVD di avvio creato correttamente!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>Unità USB di avvio creata correttamente!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Come riavviare il Mac bloccato:
1. Collega l&apos;unità USB al Mac bloccato.
2. Tieni premuto il tasto Opzione durante il riavvio.
3. Scegli il supporto di avvio Fennick quando compare.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Spazio insufficiente, libera spazio sul disco e riprova.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Download dei file del supporto di avvio non riuscito. Controlla la connessione a Internet e riprova.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Formattazione non riuscita! Riprova o usa un altro CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Formattazione non riuscita! Riprova o usa un&apos;altra unità USB.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>Aggiornamento delle informazioni sul disco</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Crea un&apos;unità di avvio per recuperare i dati da un Mac OS X bloccato.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Scegli un dispositivo USB per creare il supporto di avvio</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Crea unità USB di avvio</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Crea CD/DVD di avvio</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Unità di avvio:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. La formattazione cancellerà tutti i dati dell&apos;unità scelta.
2. Si consiglia un&apos;unità USB di almeno 64 GB.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Scegli l&apos;unità</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Scarica i file</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Crea supporto di avvio</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 elemento/i, %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Non trovi i file persi? Prova</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>il Recupero completo</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Ricerca in corso, attendi...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recupera</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Spazio insufficiente, scegli un&apos;altra partizione!</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nome della nuova cartella:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>Non è stato possibile creare la cartella «%1» (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>Il nome di una cartella non può essere composto solo da punti né contenere &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick non può stabilire se questa cartella si trova sul disco in analisi. Salvare lì potrebbe sovrascrivere i file che vuoi recuperare. Vuoi davvero salvare i dati lì?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick non può stabilire quale utente ha effettuato l&apos;accesso, quindi non può salvare file per te. Avvia Fennick dalla tua sessione desktop.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>Impossibile leggere il volume: contiene %1 e Fennick legge solo FAT, exFAT, NTFS, HFS+ e APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>Impossibile leggere il volume: non contiene un file system che Fennick legge (FAT, exFAT, NTFS, HFS+ o APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>Impossibile leggere il volume: non è stato possibile aprire il suo dispositivo.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>Impossibile leggere il volume: la lettura dal dispositivo non è riuscita.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>Impossibile leggere il volume: il suo file system è danneggiato.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>Impossibile leggere il volume: è crittografato.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>Impossibile leggere il volume (errore %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>La Scansione approfondita può comunque trovare i file dal loro contenuto, su qualsiasi file system.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Solo Scansione approfondita</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – solo Scansione approfondita</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Scansione approfondita</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Permesso negato</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>Il disco è di sola lettura</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Spazio insufficiente sul disco</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>Impossibile leggere o scrivere sul disco</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>File o cartella inesistente</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>Il file è troppo grande per questo disco</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>Il nome è troppo lungo</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>Il dispositivo non è collegato</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Esiste già un file o una cartella con questo nome</translation>
    </message>
</context>
</TS>
