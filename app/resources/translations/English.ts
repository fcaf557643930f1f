<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>No Items!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>No matching items found! Please reset the filter.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan completed, %1 missing files (%2) have been found.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Container(%1)</translation>
    </message>
</context>
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Saved with unreadable parts (filled with zeros): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Sectors that could not be read: %1. Files stored on them may be incomplete.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Feedback cannot be sent from here: the feedback program is not available on this computer.</translation>
    </message>
</context>
<!-- The widget kit's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Files saving location: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>The disk is unconnected, please make sure the device is connected! Or select another external device.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>The disk is unconnected, please check and make sure it's connected!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Scan complete!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>If some files were not found, please recover the found ones first and then enable Deep Scan.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Cannot find your lost files? Please enable Deep Scan and try again.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>No files found!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulations! Files recovery completed!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> at </translation>
    </message>
</context>
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Failed to read the disk, the program will go back to Home.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>My Document</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>My Computer</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 free of %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Local Disk</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Input Path</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recommend</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Other Files</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Common image files, such as camera photos.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Common audio files, such as MP3, WMA, M4A, WAV etc.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Common video files, such as AVI, MOV, MP4, M4V etc.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Common document files, such as Keynote, Numbers, Pages etc.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Common archive files, such as ZIP, RAR, SIT, ISO etc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Other useful data.</translation>
    </message>
</context>
</TS>
