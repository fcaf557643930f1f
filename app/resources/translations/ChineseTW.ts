<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>無法將復原的檔案交給您的使用者帳戶。開啟「%1」可能需要管理員權限。</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>沒有項目！</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>找不到符合的項目！請重設篩選條件。</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>掃描完成，共找到 %1 個遺失的檔案（%2）。</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>容器(%1)</translation>
    </message>
</context>
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>含無法讀取部分的已儲存檔案（已用零填補）：%1。</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>無法讀取的磁區：%1 個。儲存在這些磁區上的檔案可能不完整。</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>無法從此處傳送意見回饋：此電腦上沒有可用的意見回饋程式。</translation>
    </message>
</context>
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>檔案儲存位置：</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>錯誤！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>磁碟未連接，請確認裝置已連接！或選擇其他外接裝置。</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>磁碟未連接，請檢查並確認已連接！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>磁碟未連接，請確認已連接！&lt;span style = 'color:#ff7e17;'&gt;注意：&lt;/span&gt;程式將返回主畫面。</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>掃描完成！</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>如果有些檔案沒有找到，請先復原已找到的檔案，然後啟用全面復原。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>找不到遺失的檔案？請選擇全面復原模式後再試一次。</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>如果有些檔案沒有找到，請先復原已找到的檔案，然後啟用深度掃描。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>找不到遺失的檔案？請啟用深度掃描後再試一次。</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>未找到檔案！</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！檔案復原完成！</translation>
    </message>
    <message>
        <source> at </source>
        <translation> 於 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜尋，請稍候...</translation>
    </message>
</context>
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>無法開啟「%1」：該位置不存在或無法讀取。請選擇其他位置。</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>讀取磁碟失敗，程式將返回主畫面。</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>我的文件</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>垃圾桶</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>我的電腦</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 可用，共 %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>本機磁碟</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>輸入路徑</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推薦</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音訊</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>影片</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>壓縮檔</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>其他檔案</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>常見圖片檔案，如相機照片。</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>常見音訊檔案，如 MP3、WMA、M4A、WAV 等。</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>常見影片檔案，如 AVI、MOV、MP4、M4V 等。</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>常見文件檔案，如 Keynote、Numbers、Pages 等。</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>常見壓縮檔案，如 ZIP、RAR、SIT、ISO 等。</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>其他有用資料。</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>一月</translation>
    </message>
    <message>
        <source>February</source>
        <translation>二月</translation>
    </message>
    <message>
        <source>March</source>
        <translation>三月</translation>
    </message>
    <message>
        <source>April</source>
        <translation>四月</translation>
    </message>
    <message>
        <source>May</source>
        <translation>五月</translation>
    </message>
    <message>
        <source>June</source>
        <translation>六月</translation>
    </message>
    <message>
        <source>July</source>
        <translation>七月</translation>
    </message>
    <message>
        <source>August</source>
        <translation>八月</translation>
    </message>
    <message>
        <source>September</source>
        <translation>九月</translation>
    </message>
    <message>
        <source>October</source>
        <translation>十月</translation>
    </message>
    <message>
        <source>November</source>
        <translation>十一月</translation>
    </message>
    <message>
        <source>December</source>
        <translation>十二月</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USB 磁碟機</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>本機磁碟</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>本機磁碟</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USB 磁碟機</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 可用，共 %2</translation>
    </message>
</context>
</TS>
