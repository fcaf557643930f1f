<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAbout</name>
    <message>
        <source>CAbout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBackgroundWidget</name>
    <message>
        <source>CBackgroundWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>CComDialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCommonLocationCheckBox</name>
    <message>
        <source>CCommonLocationCheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCustomDate</name>
    <message>
        <source>CCustomDate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>between</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
    </message>
    <message>
        <source>CDiskInfoWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C:Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>468.23GB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskView</name>
    <message>
        <source>CDiskView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 frei von %2</translation>
    </message>
    <message>
        <source>CExternalDeviceInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CExternalDeviceTypeView</name>
    <message>
        <source>CExternalDeviceTypeView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>img</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFennick</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFennickClass</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFileTypeCheckBox</name>
    <message>
        <source>CFileTypeCheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHomeFennick</name>
    <message>
        <source>CHomeFennick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLanguageSelectView</name>
    <message>
        <source>CLanguageSelectView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation type="unfinished">Empfohlen</translation>
    </message>
</context>
<context>
    <name>CRecoverCancel</name>
    <message>
        <source>CRecoverCancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling.please wait.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecoverFiles</name>
    <message>
        <source>CRecoverFiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>label file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CScanLostPartitionProcess</name>
    <message>
        <source>CScanLostPartitionProcess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Suche läuft, bitte warten...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelectExternalDeviceDisk</name>
    <message>
        <source>CSelectExternalDeviceDisk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelectFileDate</name>
    <message>
        <source>CSelectFileDate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file modified data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelectFileTypeTimeView</name>
    <message>
        <source>CSelectFileTypeTimeView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelectLocationView</name>
    <message>
        <source>CSelectLocationView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTopWidget</name>
    <message>
        <source>CTopWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More external device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Nicht formatiert</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Virtuelle Laufwerke</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partition%1</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>KpMessageBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KpScanProgressBar</name>
    <message>
        <source>KpScanProgressBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KpStyleTitleChamfering</name>
    <message>
        <source>KpStyleTitleChamfering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Die wiederhergestellten Dateien konnten Ihrem Benutzerkonto nicht übergeben werden. Zum Öffnen von „%1“ benötigen Sie möglicherweise Administratorrechte.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>APFS-Container(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Nicht lesbarer Sektor: %1. Darauf gespeicherte Dateien sind möglicherweise unvollständig.</numerusform>
            <numerusform>Nicht lesbare Sektoren: %1. Darauf gespeicherte Dateien sind möglicherweise unvollständig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Von hier aus kann kein Feedback gesendet werden: Das Feedback-Programm ist auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>Files saving location: </source>
        <translation>Speicherort der Dateien: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte stellen Sie sicher, dass das Gerät angeschlossen ist! Oder wählen Sie ein anderes externes Gerät.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte prüfen Sie, ob es angeschlossen ist!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Das Laufwerk ist nicht verbunden. Bitte stellen Sie sicher, dass es angeschlossen ist!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Hinweis:&lt;/span&gt;Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Scan abgeschlossen!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Falls einige Dateien nicht gefunden wurden, stellen Sie bitte zuerst die gefundenen wieder her und aktivieren Sie dann die Rundum-Wiederherstellung.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Sie finden Ihre verlorenen Dateien nicht? Bitte wählen Sie den Modus Rundum-Wiederherstellung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Falls einige Dateien nicht gefunden wurden, stellen Sie bitte zuerst die gefundenen wieder her und aktivieren Sie dann den Tiefenscan.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Sie finden Ihre verlorenen Dateien nicht? Bitte aktivieren Sie den Tiefenscan und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Keine Dateien gefunden!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Herzlichen Glückwunsch! Die Wiederherstellung der Dateien ist abgeschlossen!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Ort fehlt oder kann nicht gelesen werden. Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Das Laufwerk konnte nicht gelesen werden. Das Programm kehrt zum Startbildschirm zurück.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Meine Dokumente</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 frei von %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Lokaler Datenträger</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Pfad eingeben</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivdateien</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Andere Dateien</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Gängige Bilddateien, etwa Kamerafotos.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Gängige Audiodateien wie MP3, WMA, M4A, WAV usw.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Gängige Videodateien wie AVI, MOV, MP4, M4V usw.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Gängige Dokumentdateien wie Keynote, Numbers, Pages usw.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Gängige Archivdateien wie ZIP, RAR, SIT, ISO usw.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Weitere nützliche Daten.</translation>
    </message>
    <message>
        <source>Checking for update now, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished">Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished">Nein</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps this volume from being read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow full disk access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the passcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a bootable drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> All date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Customized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Files saved: %n.</source>
        <translation>
            <numerusform>Gespeicherte Datei: %n.</numerusform>
            <numerusform>Gespeicherte Dateien: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Datei, die nicht gespeichert werden konnte: %n.</numerusform>
            <numerusform>Dateien, die nicht gespeichert werden konnten: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Mit unlesbaren Teilen gespeichert (mit Nullen aufgefüllt): %n.</numerusform>
            <numerusform>Mit unlesbaren Teilen gespeichert (mit Nullen aufgefüllt): %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>Der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Nicht genügend Speicherplatz auf dem Datenträger</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>Der Datenträger konnte nicht gelesen oder beschrieben werden</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>Die Datei ist zu groß für diesen Datenträger</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>Der Name ist zu lang</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>Das Gerät ist nicht angeschlossen</translation>
    </message>
</context>
</TS>
