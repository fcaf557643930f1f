<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>無法預覽，檔案大小超過允許限制。</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>不支援該檔案類型預覽。</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>無法預覽，該檔案可能已毀損。</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>復原完成。</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>以極高的復原率找回您遺失和刪除的檔案！</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：請勿在掃描期間更新程式，否則掃描結果將不會儲存。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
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
        <translation>關於</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>以極高的復原率找回您遺失和刪除的檔案！</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>版本：4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>支援：</translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>首頁：</translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>版權所有 © 2026 Ostrel Software。保留一切權利。</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel 致力於打造細心、易用的工具，協助您從電腦、磁碟和記憶卡找回遺失的照片、文件與珍貴回憶。</translation>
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
        <translation>已刪除檔案復原</translation>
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
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>所有 iTunes 資料</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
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
        <translation>圖片</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>文字標籤</translation>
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
        <translation>從</translation>
    </message>
    <message>
        <source>And</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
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
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>圖片</translation>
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
        <translation>圖片</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>硬碟</translation>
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
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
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
        <translation>請將外接裝置連接到電腦</translation>
    </message>
    <message>
        <source>img</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 隨身碟</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>數位相機</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>記憶卡</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4 播放器</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC 卡</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>更多裝置</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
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
        <translation>確定要結束程式嗎？</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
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
        <translation>圖片</translation>
    </message>
    <message>
        <source>title</source>
        <translation>標題</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>副標題</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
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
        <translation>文字標籤</translation>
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
        <translation>請選擇語言</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>請選擇用來儲存復原檔案的分割區。建議使用外接裝置儲存復原的檔案。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>無法建立資料夾 %1：%2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>此檔案已無法使用。</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>無法建立 %1：%2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>無法拷貝 %1：%2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>只讀取到 %1 的一部分。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>%1 的大小無效。</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>記憶體不足，無法儲存 %1。</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>無法讀取 %1。</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>無法復原此檔案：%1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！檔案復原完成！</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>本機磁碟</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>檔案系統</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推薦</translation>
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
        <translation>正在取消，請稍候。</translation>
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
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>正在掃描分割區...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>上次掃描結果</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>輸入檔案名稱或路徑</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>找不到遺失的檔案？請嘗試</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>深度掃描</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>全面復原</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>注意：掃描暫停時，可按兩下逐一預覽並復原檔案。</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>如需批次復原檔案，請先停止掃描。</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在掃描...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>已找到：0 個檔案</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>已找到 0 個檔案，共 0KB。</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>剩餘時間：</translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>找不到遺失的檔案？返回</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>深度掃描結果</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>輸入檔案名稱</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>正在停止上一個預覽，請稍後再試。</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>無法啟動預覽程式。</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>記憶體不足，無法預覽此檔案。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>無法預覽：無法建立暫存副本所需的資料夾。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>無法預覽：無法建立暫存副本。</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>正在停止上一個預覽，請稍候...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick 復原 </translation>
    </message>
    <message>
        <source> at </source>
        <translation> 於 </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>請選擇用來儲存復原檔案的分割區。建議使用外接裝置。</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>正在停止復原，請稍候...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>檔案復原已結束。</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！檔案復原完成！</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜尋，請稍候...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>正在搜尋</translation>
    </message>
    <message>
        <source>image</source>
        <translation>圖片</translation>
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
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>外接卸除式裝置（x）</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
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
        <translation>檔案修改日期</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>所有日期</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>最近一週</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>自訂</translation>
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
        <translation>請選擇檔案類型</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  所有檔案類型</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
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
        <translation>請選擇要尋找資料的位置</translation>
    </message>
    <message>
        <source>image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>常用位置</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>硬碟</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>外接卸除式裝置</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>電腦當機復原</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>從當機的電腦復原</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>虛擬磁碟</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>指定位置</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>支援的格式：DMG、VHDX、VHD、IMG、DD、VMDK、VDI、HDD</translation>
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
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>誤刪檔案</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>以「Command + Delete」刪除的檔案</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>意外斷電</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>已清空垃圾桶</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>硬碟遭格式化</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>分割區遭刪除</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>分割區遭隱藏</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>分割區遺失</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>分割區大小遭變更</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>USB 隨身碟 </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>記憶卡 </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>外接硬碟 </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>更多外接裝置 </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>各種資料遺失情況</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>建立日期</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>修改日期</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>目錄瀏覽器</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>輸入路徑：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>未格式化</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>虛擬磁碟</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>分割區%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>未知磁碟</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>磁碟映像</translation>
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
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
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
        <translation>標誌</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>無法將復原的檔案交給您的使用者帳戶。開啟「%1」可能需要管理員權限。</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>容器（%1）</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>無法讀取的磁區：%1 個。儲存在這些磁區上的檔案可能不完整。</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>無法從此處傳送意見回饋：此電腦上沒有可用的意見回饋程式。</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>磁碟未連接，請檢查並確認已連接！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>磁碟未連接，請確認已連接！&lt;span style = &apos;color:#ff7e17;&apos;&gt;注意：&lt;/span&gt;程式將返回主畫面。</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>無法開啟「%1」：該位置不存在或無法讀取。請選擇其他位置。</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>讀取磁碟失敗，程式將返回主畫面。</translation>
    </message>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>正在檢查更新，請稍候...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：請勿在掃描期間更新程式，否則掃描結果將不會儲存。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>目前沒有可用的更新。</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>無法檢查更新。請稍後再試。</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>已刪除檔案復原</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>垃圾桶復原</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>格式化磁碟復原</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>遺失分割區復原</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>外接裝置復原</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>全面復原</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>系統保護機制禁止讀取下列卷宗，已略過其中的垃圾桶：%1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>無法掃描，此磁碟已加密。</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>未選擇分割區。請選擇要掃描的位置。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>如果現在離開，掃描將無法繼續。確定要返回主畫面嗎？</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>如果現在結束，掃描結果將不會儲存。確定要結束嗎？</translation>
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
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>如果現在離開，製作過程將無法繼續。確定要返回主畫面嗎？ </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>為避免損壞 USB 磁碟機，目前無法取消或返回主畫面，請耐心等候。</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>正在停止掃描並返回主畫面，請稍候...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>此磁碟已使用 Bitlocker 加密。請先將磁碟解密再繼續。</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>縮到最小</translation>
    </message>
    <message>
        <source>help</source>
        <translation>輔助說明</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意見回饋</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>使用手冊</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>評價</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>常見問題</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>技術支援</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel 的 Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel 的 Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在掃描...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>沒有讀寫所選分割區的權限。請修改權限或選擇其他分割區。</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>無法將資料復原到 NTFS 磁碟。請選擇其他分割區。</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>將資料儲存到來源分割區會降低復原成功率。確定要儲存到該分割區嗎？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>正在取消，請稍候...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>正在復原檔案：</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>確定要取消復原嗎？</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>目的地磁碟空間不足。無法儲存「%1」，復原已停止。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>無法儲存「%1」。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>無法寫入「%1」（%2），復原已停止。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>無法建立資料夾「%1」。</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>復原已停止。</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick 復原 </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>輸入無效：結束時間早於開始時間。請重新選擇！</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>從</translation>
    </message>
    <message>
        <source>and</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 隨身碟</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>數位相機</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>記憶卡</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4 播放器</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMC 卡</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>更多裝置</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>請將外接裝置連接到電腦</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>正在掃描分割區...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>未偵測到外接儲存裝置，請重新連接並重新整理。</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>請選擇磁碟 </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>偵測不到您的磁碟機或裝置？</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>告訴我們</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>外接卸除式裝置（%1）</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> 所有日期</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> 今天</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> 最近 7 天</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> 自訂</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>檔案修改日期</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>所有檔案類型</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>請選擇檔案類型</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>請選擇要尋找資料的位置</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>指定位置</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>電腦當機復原</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>從當機的電腦復原</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>硬碟（%1）</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>虛擬磁碟（%1）</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>找不到我的分割區（%1）</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>常用位置（%1）</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>指定一個資料夾，在其中掃描遺失的檔案。</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>虛擬磁碟</translation>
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
            <numerusform>已儲存的檔案：%n 個。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>無法儲存的檔案：%n 個。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>含無法讀取部分的已儲存檔案（已用零填補）：%n 個。</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>您的磁碟機已加密。請輸入正確的密碼以解鎖。</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>密碼：</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>解鎖</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>正在解鎖...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>密碼不正確，請再試一次。</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>無法讀取磁碟，全面掃描未能完成。僅列出此前已找到的分割區。</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>確定要停止掃描嗎？</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>請選擇一個分割區</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>找不到您的分割區？</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>試試全面掃描分割區</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>上次掃描結果</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>載入映像檔失敗，程式將返回主畫面。</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>磁碟已加密，程式將返回主畫面。</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>未找到分割區，將執行深度掃描。</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>此磁碟上未找到分割區。</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>無法在這部電腦上開啟系統設定。</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>允許 Fennick 完整存取您的 Mac，以掃描遺失的檔案</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>步驟 1 前往「系統偏好設定」&gt;「安全性與隱私」&gt;「一般」。</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>步驟 2 按一下「按一下鎖頭來進行更改」，然後輸入使用者名稱和密碼解鎖。</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>步驟 3 按一下「允許」，讓 Fennick 完整存取您的 Mac 以掃描遺失的檔案。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重新檢查</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>在「macOS High Sierra」上無法存取啟動磁碟。若要在「macOS High Sierra」上救援資料，請先「停用系統完整性保護」。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;步驟 1 重新啟動 Mac，聽到開機聲後立即同時按住 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「Command+R」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 鍵，OS X 將進入復原模式。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;步驟 2 出現 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「OS X 工具程式」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 畫面後，改為打開螢幕頂端的 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「工具程式」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 選單，然後選擇 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「終端機」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;步驟 3 在 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「終端機」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 視窗中輸入 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「csrutil disable」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;，按下 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「Enter」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 鍵，然後重新啟動 Mac。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. 設定過程中需要重新啟動 Mac，請先將這些步驟拍照留存。                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. 如果 Mac 無法進入復原模式，請參閱關於 macOS 復原的&lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple 官方指南&lt;/span&gt;&lt;/a&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有檔案</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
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
        <source>Files View</source>
        <translation>檔案檢視</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>樹狀檢視</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>已找到：%1 個檔案</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>已找到 %2 個檔案，共 %1。</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>已找到 %2 個檔案，共 %1。已選擇 %4 個檔案，共 %3。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>掃描完成，已找到 %1 個遺失的檔案（%2）。</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>掃描完成，未找到任何檔案。</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>無法開啟磁碟映像檔，因此無法掃描。</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>無法讀取該分割區，因此無法重新掃描。</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>已找到：0 個檔案</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>已找到 0 個檔案，共 0KB。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>掃描停止後無法繼續。確定要立即停止掃描嗎？</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>正在整理檔案和資料夾，請稍候...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>建立</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>插入 USB 隨身碟或硬碟以建立可開機媒體，然後用該可開機媒體啟動當機的 Mac。</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>確定要取消此程序嗎？</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB 磁碟機</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>請連接 USB 隨身碟</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>要清除的磁碟機：%1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>磁碟機 %1 已不是清單中顯示的那一個。未清除任何資料。請檢查磁碟機清單並重新選擇。</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>請放入 CD 或 DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>此操作將格式化並清除您的 USB 隨身碟/硬碟。格式化會清除所選磁碟機上的全部資料。強烈建議您在操作前備份資料。確定現在格式化此磁碟機嗎？</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>格式化 USB 隨身碟</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick 無法寫入此磁碟機，請檢查磁碟機。</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>格式化 CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>正在格式化 CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>正在格式化 USB 隨身碟...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>正在建立可開機磁碟機，請勿退出 CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>正在建立可開機磁碟機，請勿拔出 USB 隨身碟...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>正在下載可開機媒體檔案...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>已成功建立可開機 CD/DVD！</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>已成功建立可開機 USB 隨身碟！</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>重新啟動當機 Mac 的步驟：
1. 將 USB 磁碟機連接到當機的 Mac。
2. 重新啟動 Mac 時按住 Option 鍵。
3. 出現 Fennick 可開機媒體時選擇它。</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>空間不足，請清理磁碟後重試。</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>下載可開機媒體檔案失敗，請檢查網路連線後重試。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>格式化失敗！請重試或使用其他 CD/DVD。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>格式化失敗！請重試或使用其他 USB 隨身碟。</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>正在重新整理磁碟資訊</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>建立可開機磁碟機，從當機的 Mac OS X 中救回資料。</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>請選擇用來建立可開機媒體的 USB 裝置</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>建立 USB 可開機磁碟機</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>建立 CD/DVD 可開機光碟</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>可開機磁碟機：</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>注意：</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. 格式化後所選磁碟機中的全部資料將被清除。
2. 建議使用至少 64GB 的 USB 隨身碟建立可開機磁碟機。</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>選擇磁碟機</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>下載媒體檔案</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>建立可開機磁碟機</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 項，%2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>找不到遺失的檔案？請嘗試</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>全面復原</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜尋，請稍候...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>空間不足，請更換其他分割區！</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>新資料夾名稱:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>無法建立資料夾「%1」（%2）。</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>資料夾名稱不能只由句點組成，也不能包含「/」。</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick 無法判斷此資料夾是否位於正在掃描的磁碟上。儲存到此處可能會覆寫您要復原的檔案。確定要儲存到這裡嗎？</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick 無法判斷目前登入的是哪位使用者，因此無法為您儲存檔案。請從您自己的桌面工作階段啟動 Fennick。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>無法讀取該磁碟區：它使用 %1 檔案系統，而 Fennick 只能讀取 FAT、exFAT、NTFS、HFS+ 和 APFS。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>無法讀取該磁碟區：其中沒有 Fennick 能讀取的檔案系統（FAT、exFAT、NTFS、HFS+ 或 APFS）。</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>無法讀取該磁碟區：無法開啟其所在的裝置。</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>無法讀取該磁碟區：從裝置讀取資料失敗。</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>無法讀取該磁碟區：其檔案系統已損毀。</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>無法讀取該磁碟區：它已加密。</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>無法讀取該磁碟區（錯誤 %1）。</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>深度掃描仍可依檔案內容尋找檔案，適用於任何檔案系統。</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>僅限深度掃描</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – 僅限深度掃描</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>深度掃描</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>磁碟為唯讀</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>磁碟空間不足</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>無法讀寫磁碟</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>沒有這個檔案或資料夾</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>檔案太大，無法存放在此磁碟上</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>名稱太長</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>裝置未連接</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>已存在同名的檔案或資料夾</translation>
    </message>
</context>
</TS>
