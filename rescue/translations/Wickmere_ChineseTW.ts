<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>正在計算...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>剩餘時間：%1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>正在複製檔案到（%1）：%2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>您的資料可能沒有完整複製，確定要停止複製嗎？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>目標磁碟已滿。複製已停止，已複製的檔案保留在該磁碟上。</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>複製已停止。已複製的檔案保留在目標位置。</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>複製已結束，但有 %n 個檔案無法複製。</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>檔案複製完成！</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>有 %n 個檔案無法複製。</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>目標儲存裝置已被移除！請檢查並連接儲存裝置後重試。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>目標</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>選擇要複製的檔案：</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>選擇目標磁碟：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>可用 &lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt;，共 &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>您的磁碟機可能已損壞，Fennick 無法寫入此磁碟機，請更換其他磁碟機後重試。</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>正在計算檔案大小...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> 於 </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>空間不足，請選擇其他硬碟或隨身碟。</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>結束程式後電腦將重新啟動。確定要結束嗎？</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
</TS>
