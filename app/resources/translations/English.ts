<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Unable to preview. The file size exceeds the allowable limit.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>This file type is not supported to preview.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Unable to preview. The file may be corrupted!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Recover complete.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recover your lost &amp; deleted files with the highest recovery rate!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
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
        <translation>About</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recover your lost &amp; deleted files with the highest recovery rate!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Version: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Support: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Home: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. All rights reserved.</translation>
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
        <translation>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</translation>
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
        <translation>Deleted Files Recovery</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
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
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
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
        <translation>All iTunes Data</translation>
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
        <translation>between</translation>
    </message>
    <message>
        <source>And</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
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
    <message>
        <source>USB Drive</source>
        <translation>USB Drive</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Local Disk</translation>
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
        <translation>Hard Disk</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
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
        <translation>Size</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB Drive</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 free of %2</translation>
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
        <translation>Please connect an external device to the computer</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB Flash Drive</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digital Camera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Camcorder</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>MemoryCard</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4 Player</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD Card</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC Card</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>More Devices</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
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
        <translation>Are you sure you want to exit the program?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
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
        <translation>title</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>subtitle</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Please select a language</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</translation>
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
        <translation>The folder %1 could not be created: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>The file is no longer available.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 could not be created: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 could not be copied: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>Only part of %1 was read.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 could not be written: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>The size of %1 is not valid.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Not enough memory to save %1.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 could not be read.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>The file could not be recovered: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulations! Files recovery completed!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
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
        <translation>size</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>file System</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recommend</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Local Disk</translation>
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
        <translation>Canceling.please wait.</translation>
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
        <translation>label file name</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Scanning partition...</translation>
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
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Previous Scan Result</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Enter File Name or Path here</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Cannot find lost files? Try</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Deep Scan</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>Try All-Round Recovery</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Note: You can double click to preview and recover files one by one when the scan is paused.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>To recover files in batch, please firstly stop the scan.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scanning...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Found: 0 file(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0KB in 0 file(s) found.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Remaining Time: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Cannot find lost files? Go back to</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>Deep Scan Result</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Enter File Name</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>The previous preview is still being stopped. Please try again in a moment.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>The preview application could not be started.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>There is not enough memory to preview this file.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>The file cannot be previewed: no folder for its temporary copy could be created.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>The file cannot be previewed: its temporary copy could not be made.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Stopping the previous preview, please wait...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> at </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Select a partition to save the recovered files. An external device is recommended.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Stopping the recovery, please wait...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>Files recovery ended.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Congratulations! Files recovery completed!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Searching, please wait...</translation>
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
        <translation>Refresh</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>External Removable Devices (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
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
        <translation>file modified data</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>All data</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>The recent week</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Customized</translation>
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
        <translation>Please select the file type</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  All File Types</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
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
        <translation>Please select a location to start finding data</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Common Location</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Hard Disk</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>External Removable Device</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Computer Crash Recovery</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recover from crashed computer</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtual Disk</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Specify a location</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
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
        <translation>Deleted files by accident</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Deleted files by &apos;Command + Delete&apos;</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Power failures</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Emptied Trash</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Formatted Hard Disk</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Deleted partition</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Hidden partition</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Lost partition</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Resized partition</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>USB flash drive </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Memory card </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>External hard drive </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>More external device </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>All data lost scenarios</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Created Date</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Modified Date</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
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
        <translation>Input Path:</translation>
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
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Unformatted</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Virtual Disk Drives</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partition%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Unknown Disk</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Disk Image</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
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
        <translation>Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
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
        <translation>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Container(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Sectors that could not be read: %1. Files stored on them may be incomplete.</numerusform>
            <numerusform>Sectors that could not be read: %1. Files stored on them may be incomplete.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Feedback cannot be sent from here: the feedback program is not available on this computer.</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>The disk is unconnected, please check and make sure it&apos;s connected!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Failed to read the disk, the program will go back to Home.</translation>
    </message>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Checking for update now, please wait...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>No update is available.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Unable to check for updates. Please try again later.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Deleted Files Recovery</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Trash Recovery</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Formatted Disk Recovery</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Lost Partition Recovery</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>External Device Recovery</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>All-Round Recovery</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Unable to scan, the disk is encrypted.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>No partition is selected. Please choose a location to scan.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>The scan result will not be saved if you exit now. Are you sure you want to exit?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Stop scanning and back to Home, please wait...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>help</source>
        <translation>help</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Technical Support</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scanning...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>No permissions to read and write the selected partition. Please modify permissions or select another partition.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>The data could not be recovered to the NTFS disk. Please select another partition.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Canceling, please wait...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Recovering file: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Are you sure you want to cancel the recovery process?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>&quot;%1&quot; could not be saved.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>The folder &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>The recovery was stopped.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Invalid input: The end time is earlier than the start time. Please select again!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Between</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB Flash Drive</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Digital Camera</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Camcorder</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Memory Card</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4 Player</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD Card</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC Card</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>More Devices</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Please connect an external device to the computer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Scanning partition...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>No external storage device detected, please reconnect and refresh.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Please select a disk </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Cannot detect your drive or device?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Feed back to us</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>External Removable Devices (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> All date</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Today</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Recent 7 days</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Customized</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>File modified date</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>All File Types</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Please select the file type</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Please select a location to start finding data</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Specify a location</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Computer Crash Recovery</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recover from crashed computer</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Hard Disk Drives (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Virtual Disk Drives (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>I can&apos;t find my partitions (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Common Location (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Specify a folder to scan the lost files.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Virtual Disk</translation>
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
            <numerusform>Files saved: %n.</numerusform>
            <numerusform>Files saved: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Files that could not be saved: %n.</numerusform>
            <numerusform>Files that could not be saved: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Saved with unreadable parts (filled with zeros): %n.</numerusform>
            <numerusform>Saved with unreadable parts (filled with zeros): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>Your drive is encrypted. Please enter the right passcode to decrypt.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Passcode:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Prompt:</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Decrypt</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Decrypting...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>Passcode is incorrect.Please try again.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Are you sure you want to stop scanning?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Please select a partition</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Cannot find your partition?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Try Overall Scan your partitions</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Previous Scan Result</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Failed to load the image file, the program will go back to Home.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>The disk is encrypted. The program will go back to Home.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>No partition found, a deep scan will be performed.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>No partition was found on this disk.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>The system settings cannot be opened on this computer.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Allow Fennick to Get Full Access on your Mac to scan your lost files</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>All Files</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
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
        <source>Files View</source>
        <translation>Files View</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Tree View</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Found: %1 file(s)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 in %2 file(s) found.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 in %2 file(s) found. %3 in %4 file(s) selected.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Scan completed, %1 missing files (%2) have been found.</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Scan completed, no files have been found.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>The disk image could not be opened, so it cannot be scanned.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>The partition could not be read, so it cannot be scanned again.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Found: 0 file(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0KB in 0 file(s) found.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Organizing files and folders, please wait...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Are you sure to cancel the process?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB Drive</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Please connect a USB flash drive</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Drive to erase: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Please insert CD or DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>Format USB flash drive</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick can not write to this drive, please check your drive.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Format CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>Formatting CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>Formatting USB flash drive...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Creating bootable drive, please do not eject CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Creating bootable drive, please do not eject USB flash drive...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Downloading bootable media files...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>Bootable CD/DVD flash drive is created successfully!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>Bootable USB flash drive is created successfully!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Not enough space,please clean up your disk and retry.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Downloading bootable media files failed. Please check your internet connection and retry.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Format failed! Please retry or use another CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Format failed! Please retry or use another USB flash drive.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>The disk information is being refreshed</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Create a bootable drive to recover data from the crashed Mac OSX.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Please select a USB device to create a bootable Media drive</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Create USB bootable drive</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Create CD/DVD bootable drive</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Bootable drive:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Select a bootable drive</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Download Bootable Media Files</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Create bootable drive</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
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
        <translation>Cannot find lost files? Try</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>Try All-Round Recovery</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Searching, please wait...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Not enough space, please change another partition!</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Name of the new folder:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>The folder &quot;%1&quot; could not be created (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>A folder name cannot be made of dots only or contain &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>The volume could not be read: its device could not be opened.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>The volume could not be read: reading from its device failed.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>The volume could not be read: its file system is damaged.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>The volume could not be read: it is encrypted.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>The volume could not be read (error %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>Deep Scan can still find files by their contents, on any file system.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Deep Scan only</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – Deep Scan only</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Deep Scan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Not enough space on the disk</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>The disk could not be read or written</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>The file is too large for this disk</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>A file or folder of that name already exists</translation>
    </message>
</context>
</TS>
