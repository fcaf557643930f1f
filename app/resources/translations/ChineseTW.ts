<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>QObject</name>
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
</TS>
