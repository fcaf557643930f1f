<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>De herstelde bestanden konden niet aan uw gebruikersaccount worden toegewezen. Mogelijk hebt u beheerdersrechten nodig om „%1” te openen.</translation>
    </message>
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
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Opgeslagen met onleesbare delen (aangevuld met nullen): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Sectoren die niet gelezen konden worden: %1. Bestanden die daarop staan, zijn mogelijk onvolledig.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Feedback kan hier niet worden verzonden: het feedbackprogramma is niet beschikbaar op deze computer.</translation>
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
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Kan &quot;%1&quot; niet openen: de locatie bestaat niet of kan niet worden gelezen. Kies een andere locatie.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Het lezen van de schijf is mislukt. Het programma keert terug naar het startscherm.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>Bureaublad</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Mijn documenten</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Prullenbak</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Deze computer</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 vrij van %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokale schijf</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Pad invoeren</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Aanbevolen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto's</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audiobestanden</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video's</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archieven</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Overige bestanden</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Gangbare afbeeldingsbestanden, zoals camerafoto's.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Gangbare audiobestanden, zoals MP3, WMA, M4A, WAV enz.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Gangbare videobestanden, zoals AVI, MOV, MP4, M4V enz.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Gangbare documentbestanden, zoals Keynote, Numbers, Pages enz.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Gangbare archiefbestanden, zoals ZIP, RAR, SIT, ISO enz.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Overige nuttige gegevens.</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>januari</translation>
    </message>
    <message>
        <source>February</source>
        <translation>februari</translation>
    </message>
    <message>
        <source>March</source>
        <translation>maart</translation>
    </message>
    <message>
        <source>April</source>
        <translation>april</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mei</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>augustus</translation>
    </message>
    <message>
        <source>September</source>
        <translation>september</translation>
    </message>
    <message>
        <source>October</source>
        <translation>oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>november</translation>
    </message>
    <message>
        <source>December</source>
        <translation>december</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-station</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokale schijf</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Lokale schijf</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-station</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 vrij van %2</translation>
    </message>
</context>
</TS>
