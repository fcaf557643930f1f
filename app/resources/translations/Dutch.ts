<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Kan geen preview bekijken. De bestandsgrootte overschrijdt de toegestane limiet.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>Dit bestandstype wordt niet ondersteund als preview.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Kan geen preview bekijken. Het bestand kan beschadigd zijn!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Herstel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Melding</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Herstel voltooid.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Dialoogvenster</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Zoeken naar updates</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Herstel uw verloren &amp; verwijderde bestanden met het hoogste herstelpercentage!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Let op: werk het programma niet bij tijdens een scan, want dan wordt het resultaat niet opgeslagen.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Bijwerken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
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
        <translation>Over Fennick</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Herstel uw verloren &amp; verwijderde bestanden met het hoogste herstelpercentage!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Version: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Ondersteuning: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Alle rechten voorbehouden.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel maakt zorgvuldig ontworpen, gebruiksvriendelijke programma&apos;s die verloren foto&apos;s, documenten en herinneringen terughalen van computers, schijven en geheugenkaarten.</translation>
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
        <translation>Verwijderde bestanden herstellen</translation>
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
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Alle iTunes-gegevens</translation>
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
        <translation>image</translation>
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
        <translation>tussen</translation>
    </message>
    <message>
        <source>And</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Indeling</translation>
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
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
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
        <translation>468.23GB</translation>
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
        <translation>image</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Harde schijf</translation>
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
        <translation>%1 van %2 vrij</translation>
    </message>
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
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
        <translation>Grootte</translation>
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
        <translation>Sluit een extern apparaat aan op de computer</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digitale camera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Geheugenkaart</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4-speler</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-kaart</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC-kaart</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Meer apparaten</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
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
        <translation>Weet u zeker dat u het programma wilt afsluiten?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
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
        <translation>image</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Ondertitel</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulier</translation>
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
        <translation>Kies een taal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Kies een partitie om de herstelde bestanden op te slaan. We raden een extern apparaat aan om de herstelde bestanden op te slaan.</translation>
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
        <translation>De map %1 kon niet worden aangemaakt: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>Het bestand is niet meer beschikbaar.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 kon niet worden aangemaakt: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 kon niet worden gekopieerd: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 is maar gedeeltelijk gelezen.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 kon niet worden geschreven: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>De grootte van %1 is ongeldig.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Niet genoeg geheugen om %1 op te slaan.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 kon niet worden gelezen.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>Het bestand kon niet worden hersteld: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Gefeliciteerd! Het herstel van de bestanden is voltooid!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulier</translation>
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
        <translation>Lokale schijf</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>Bestandssysteem</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Aanbevolen</translation>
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
        <translation>Bezig met annuleren, even geduld.</translation>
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
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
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
        <translation>Partitie wordt gescand...</translation>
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
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Vorig scanresultaat</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Bestandsnaam of pad invoeren</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Verloren bestanden niet gevonden? Probeer</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>de diepe scan</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>het volledige herstel</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Let op: als de scan gepauzeerd is, kunt u dubbelklikken om bestanden één voor één te bekijken en te herstellen.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Stop eerst de scan om bestanden in één keer te herstellen.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Bezig met scannen...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Gevonden: 0 bestand(en)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 bestand(en) gevonden.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Resterende tijd: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Verloren bestanden niet gevonden? Ga terug naar</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>het resultaat van de diepe scan</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Bestandsnaam invoeren</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>Het vorige voorbeeld wordt nog gestopt. Probeer het zo dadelijk opnieuw.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>Het voorbeeldprogramma kon niet worden gestart.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>Er is niet genoeg geheugen om een voorbeeld van dit bestand te tonen.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>Geen voorbeeld mogelijk: de map voor de tijdelijke kopie kon niet worden gemaakt.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>Geen voorbeeld mogelijk: de tijdelijke kopie kon niet worden gemaakt.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Vorig voorbeeld wordt gestopt, even geduld...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> om </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Kies een partitie om de herstelde bestanden op te slaan. Een extern apparaat wordt aanbevolen.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Het herstel wordt gestopt, even geduld...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>Het herstel van de bestanden is beëindigd.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Gefeliciteerd! Het herstel van de bestanden is voltooid!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Bezig met zoeken, even geduld...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Bezig met zoeken</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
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
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Externe verwisselbare apparaten (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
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
        <translation>Wijzigingsdatum</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Alle datums</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>Afgelopen 7 dagen</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Aangepast</translation>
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
        <translation>Kies de bestandstypen</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Alle bestandstypen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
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
        <translation>Kies een locatie om naar gegevens te zoeken</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Veelgebruikte locaties</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Harde schijf</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Extern verwisselbaar apparaat</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Herstel na computercrash</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Herstellen van gecrashte computer</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtuele schijf</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Locatie opgeven</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Ondersteunde formaten: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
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
        <translation>Per ongeluk verwijderde bestanden</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Met &apos;Command + Delete&apos; verwijderde bestanden</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Stroomuitval</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Geleegde prullenmand</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Geformatteerde harde schijf</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Verwijderde partitie</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Verborgen partitie</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Verloren partitie</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partitiegrootte gewijzigd</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>USB-stick </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Geheugenkaart </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Externe harde schijf </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Meer externe apparaten </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Alle vormen van gegevensverlies</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Indeling</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Aanmaakdatum</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Wijzigingsdatum</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pad</translation>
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
        <translation>Pad invoeren:</translation>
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
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Niet geformatteerd</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Virtuele schijven</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partitie%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Onbekende schijf</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Schijfkopie</translation>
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
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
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
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>Afspelen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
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
        <translation>De herstelde bestanden konden niet aan uw gebruikersaccount worden toegewezen. Mogelijk hebt u beheerdersrechten nodig om &quot;%1&quot; te openen.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>APFS-container(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Sector die niet gelezen kon worden: %1. Bestanden die daarop staan, zijn mogelijk onvolledig.</numerusform>
            <numerusform>Sectoren die niet gelezen konden worden: %1. Bestanden die daarop staan, zijn mogelijk onvolledig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Feedback kan hier niet worden verzonden: het feedbackprogramma is niet beschikbaar op deze computer.</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>De schijf is niet verbonden. Controleer of deze is aangesloten!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>De schijf is niet verbonden. Zorg ervoor dat deze is aangesloten!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Let op:&lt;/span&gt;Het programma keert terug naar het startscherm.</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Kan &quot;%1&quot; niet openen: de locatie bestaat niet of kan niet worden gelezen. Kies een andere locatie.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Het lezen van de schijf is mislukt. Het programma keert terug naar het startscherm.</translation>
    </message>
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
        <translation>Prullenmand</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Deze computer</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 van %2 vrij</translation>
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
        <translation>Foto&apos;s</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audiobestanden</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video&apos;s</translation>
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
        <translation>Gangbare afbeeldingsbestanden, zoals camerafoto&apos;s.</translation>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Bezig met zoeken naar updates, even geduld...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Let op: werk het programma niet bij tijdens een scan, want dan wordt het resultaat niet opgeslagen.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Zoeken naar updates</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>Er is geen update beschikbaar.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Kan niet naar updates zoeken. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Verwijderde bestanden herstellen</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Herstel uit prullenmand</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Geformatteerde schijf herstellen</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Verloren partitie herstellen</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Extern apparaat herstellen</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Volledig herstel</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>De systeembeveiliging verhindert het lezen van deze volumes; hun prullenmand wordt overgeslagen: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Scannen is niet mogelijk: de schijf is versleuteld.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>Er is geen partitie geselecteerd. Kies een locatie om te scannen.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Als u nu afsluit, kan de scan niet worden hervat. Weet u zeker dat u terug wilt naar het startscherm?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Als u nu afsluit, wordt het scanresultaat niet opgeslagen. Weet u zeker dat u wilt afsluiten?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Als u nu afsluit, kan het aanmaken niet worden hervat. Weet u zeker dat u terug wilt naar het startscherm? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Annuleren of teruggaan is nu niet mogelijk, om schade aan het USB-station te voorkomen. Even geduld.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>De scan wordt gestopt en u keert terug naar het startscherm, even geduld...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>De schijf is versleuteld met BitLocker. Ontsleutel de schijf om door te gaan.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Venster</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimaliseren</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback geven</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Gebruikershandleiding</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Beoordelen</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Veelgestelde vragen</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Technische ondersteuning</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel op Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel op Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over Fennick</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Bezig met scannen...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>Geen lees- en schrijfrechten voor de geselecteerde partitie. Wijzig de rechten of kies een andere partitie.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>De gegevens kunnen niet op de NTFS-schijf worden hersteld. Kies een andere partitie.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Gegevens opslaan op de bronpartitie verlaagt het herstelpercentage. Weet u zeker dat u de gegevens daar wilt opslaan?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Bezig met annuleren, even geduld...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Bestand wordt hersteld: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Weet u zeker dat u het herstel wilt annuleren?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>Er is niet genoeg ruimte op de doelschijf. &quot;%1&quot; kon niet worden opgeslagen en het herstel is gestopt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>&quot;%1&quot; kon niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>&quot;%1&quot; kon niet worden geschreven (%2) en het herstel is gestopt.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>De map &quot;%1&quot; kon niet worden aangemaakt.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>Het herstel is gestopt.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Ongeldige invoer: de einddatum ligt vóór de begindatum. Kies opnieuw!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Tussen</translation>
    </message>
    <message>
        <source>and</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digitale camera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Geheugenkaart</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4-speler</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-kaart</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC-kaart</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Meer apparaten</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Sluit een extern apparaat aan op de computer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Partitie wordt gescand...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>Geen extern opslagapparaat gevonden. Sluit het opnieuw aan en klik op Vernieuwen.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Kies een schijf </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Wordt uw schijf of apparaat niet gevonden?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Laat het ons weten</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Externe verwisselbare apparaten (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Alle datums</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Vandaag</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Afgelopen 7 dagen</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Aangepast</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Wijzigingsdatum</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Alle bestandstypen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Kies de bestandstypen</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Kies een locatie om naar gegevens te zoeken</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Locatie opgeven</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Herstel na computercrash</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Herstellen van gecrashte computer</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Harde schijven (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Virtuele schijven (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>Ik kan mijn partities niet vinden (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Veelgebruikte locaties (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Kies een map om naar verloren bestanden te scannen.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtuele schijf</translation>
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
            <numerusform>Opgeslagen bestand: %n.</numerusform>
            <numerusform>Opgeslagen bestanden: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Bestand dat niet opgeslagen kon worden: %n.</numerusform>
            <numerusform>Bestanden die niet opgeslagen konden worden: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Opgeslagen met onleesbare delen (aangevuld met nullen): %n.</numerusform>
            <numerusform>Opgeslagen met onleesbare delen (aangevuld met nullen): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>Uw schijf is versleuteld. Voer het juiste wachtwoord in om deze te ontgrendelen.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Hint:</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Ontgrendelen</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Bezig met ontgrendelen...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>Het wachtwoord is onjuist. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>De volledige scan kon niet worden voltooid omdat de schijf niet kon worden gelezen. Alleen de tot dan toe gevonden partities worden weergegeven.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Weet u zeker dat u het scannen wilt stoppen?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Selecteer een partitie</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Kunt u uw partitie niet vinden?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Probeer een volledige scan van uw partities</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Vorig scanresultaat</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Het laden van het imagebestand is mislukt. Het programma keert terug naar het startscherm.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>De schijf is versleuteld. Het programma keert terug naar het startscherm.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>Geen partitie gevonden. Er wordt een diepe scan uitgevoerd.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>Er is geen partitie gevonden op deze schijf.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>De systeeminstellingen kunnen op deze computer niet worden geopend.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Geef Fennick volledige toegang tot uw Mac om uw verloren bestanden te zoeken</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Stap 1 Ga naar Systeemvoorkeuren &gt; Beveiliging en privacy &gt; Algemeen.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Stap 2 Klik op &quot;Klik op het slotje om wijzigingen aan te brengen&quot; en voer uw gebruikersnaam en wachtwoord in.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Stap 3 Klik op &quot;Sta toe&quot; om Fennick volledige toegang te geven en verloren bestanden te zoeken.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Controleren</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>De opstartschijf is niet toegankelijk onder &quot;macOS High Sierra&quot;. Om onder &quot;macOS High Sierra&quot; gegevens te herstellen, moet u eerst &quot;Systeemintegriteitsbescherming uitschakelen&quot;.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Stap 1 Start de Mac opnieuw op en houd na het opstartgeluid tegelijk de toetsen &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; ingedrukt; OS X start dan op in de herstelmodus.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Stap 2 Wanneer het scherm &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X-hulpprogramma&apos;s&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; verschijnt, opent u in plaats daarvan bovenaan het menu &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Hulpprogramma&apos;s&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; en kiest u &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Stap 3 Typ in het venster &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; de opdracht &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, druk op &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; en start de Mac daarna opnieuw op.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. De Mac moet tijdens de procedure opnieuw opstarten; maak daarom eerst een foto van deze stappen.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Als de Mac niet in de herstelmodus opstart, raadpleeg dan de &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;officiële handleiding van Apple&lt;/span&gt;&lt;/a&gt; over macOS-herstel.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle bestanden</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Overig</translation>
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
        <source>Files View</source>
        <translation>Bestandsweergave</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Boomweergave</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Gevonden: %1 bestand(en)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 in %2 bestand(en) gevonden.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 in %2 bestand(en) gevonden. %3 in %4 bestand(en) geselecteerd.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Doorgaan</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan voltooid, %1 verloren bestanden (%2) gevonden.</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Scan voltooid, er zijn geen bestanden gevonden.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>De schijfkopie kon niet worden geopend en kan daarom niet worden gescand.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>De partitie kon niet worden gelezen en kan daarom niet opnieuw worden gescand.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Gevonden: 0 bestand(en)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB in 0 bestand(en) gevonden.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>De scan kan hierna niet worden hervat. Weet u zeker dat u de scan nu wilt stoppen?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Bestanden en mappen worden geordend, even geduld...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Maken</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Sluit een USB-stick of harde schijf aan om een opstartmedium te maken en start daarna uw vastgelopen Mac met dit medium op.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Weet u zeker dat u het proces wilt annuleren?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB-station</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Sluit een USB-stick aan</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Te wissen station: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>Station %1 is niet meer het station uit de lijst. Er is niets gewist. Controleer de lijst met stations en kies opnieuw.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Plaats een cd of dvd</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Deze bewerking formatteert en wist uw USB-stick of harde schijf. Formatteren wist alle gegevens op het gekozen station. Maak vooraf een back-up van uw gegevens. Wilt u dit station nu formatteren?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatteren</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>USB-stick formatteren</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick kan niet naar dit station schrijven. Controleer het station.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Cd/dvd formatteren</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>Cd/dvd wordt geformatteerd</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>USB-stick wordt geformatteerd...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Opstartstation wordt gemaakt, werp de cd/dvd niet uit...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Opstartstation wordt gemaakt, verwijder de USB-stick niet...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Bestanden voor opstartmedium worden gedownload...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>De opstartbare cd/dvd is gemaakt!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>De opstartbare USB-stick is gemaakt!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Zo start u uw vastgelopen Mac opnieuw:
1. Sluit de USB-stick aan op de vastgelopen Mac.
2. Houd de Option-toets ingedrukt tijdens het herstarten.
3. Kies het Fennick-opstartmedium zodra het verschijnt.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Onvoldoende ruimte. Maak ruimte vrij op uw schijf en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Downloaden van de bestanden voor het opstartmedium is mislukt. Controleer uw internetverbinding en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Formatteren mislukt! Probeer het opnieuw of gebruik een andere cd/dvd.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Formatteren mislukt! Probeer het opnieuw of gebruik een andere USB-stick.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>De schijfgegevens worden vernieuwd</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Maak een opstartstation om gegevens van een vastgelopen Mac OS X te herstellen.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Kies een USB-apparaat voor het opstartmedium</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Opstartbare USB-stick maken</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Opstartbare cd/dvd maken</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Opstartstation:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Let op:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. Bij het formatteren worden alle gegevens op het gekozen station gewist.
2. Een USB-stick van minstens 64 GB wordt aanbevolen.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Station kiezen</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Bestanden downloaden</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Opstartmedium maken</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 item(s), %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Verloren bestanden niet gevonden? Probeer</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>het volledige herstel</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Bezig met zoeken, even geduld...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Niet genoeg ruimte, kies een andere partitie!</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nieuwe map</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Naam van de nieuwe map:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>De map &quot;%1&quot; kon niet worden aangemaakt (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>Een mapnaam mag niet alleen uit punten bestaan en geen &quot;/&quot; bevatten.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick kan niet vaststellen of deze map op de schijf staat die wordt gescand. Opslaan op die plek kan de bestanden overschrijven die u wilt herstellen. Weet u zeker dat u de gegevens daar wilt opslaan?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick kan niet vaststellen welke gebruiker is aangemeld en kan daarom geen bestanden voor u opslaan. Start Fennick vanuit uw eigen bureaubladsessie.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>Het volume kon niet worden gelezen: het bevat %1, en Fennick leest alleen FAT, exFAT, NTFS, HFS+ en APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>Het volume kon niet worden gelezen: het bevat geen bestandssysteem dat Fennick leest (FAT, exFAT, NTFS, HFS+ of APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>Het volume kon niet worden gelezen: het apparaat kon niet worden geopend.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>Het volume kon niet worden gelezen: lezen van het apparaat is mislukt.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>Het volume kon niet worden gelezen: het bestandssysteem is beschadigd.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>Het volume kon niet worden gelezen: het is versleuteld.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>Het volume kon niet worden gelezen (fout %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>Diepe scan kan bestanden nog steeds aan hun inhoud herkennen, op elk bestandssysteem.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Alleen diepe scan</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – alleen diepe scan</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Diepe scan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Toegang geweigerd</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>De schijf is alleen-lezen</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Onvoldoende ruimte op de schijf</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>De schijf kon niet gelezen of beschreven worden</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>Bestand of map bestaat niet</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>Het bestand is te groot voor deze schijf</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>De naam is te lang</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>Het apparaat is niet aangesloten</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Er bestaat al een bestand of map met die naam</translation>
    </message>
</context>
</TS>
