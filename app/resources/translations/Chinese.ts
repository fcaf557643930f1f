<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>无法预览-文件大小超出了限制</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>文件类型不支持预览</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>无法预览，文件可能已损坏。</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>恢复完成。</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>以极高的恢复率找回您丢失和删除的文件！</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：请勿在扫描过程中更新程序，否则扫描结果将不会保存。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
        <translation>关于</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>以极高的恢复率找回您丢失和删除的文件！</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>版本：4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>支持：</translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>主页：</translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>版权所有 © 2026 Ostrel Software。保留所有权利。</translation>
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
        <translation>Ostrel 致力于打造细致、易用的工具，帮助您从电脑、磁盘和存储卡中找回丢失的照片、文档和珍贵回忆。</translation>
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
        <translation>已删除文件恢复</translation>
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
        <translation>所有 iTunes 数据</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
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
        <translation>图像</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>文本标签</translation>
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
        <translation>从</translation>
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
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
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
        <translation>USB 驱动器</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>本地磁盘</translation>
    </message>
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>图像</translation>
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
        <translation>图像</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>硬盘</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USB 驱动器</translation>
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
        <translation>图像</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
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
        <translation>请将外部设备连接到电脑</translation>
    </message>
    <message>
        <source>img</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>U 盘</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>数码相机</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>摄像机</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>存储卡</translation>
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
        <translation>更多设备</translation>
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
        <translation>确定要退出程序吗？</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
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
        <translation>图像</translation>
    </message>
    <message>
        <source>title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>副标题</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>文本标签</translation>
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
        <translation>请选择语言</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>请选择用于保存恢复文件的分区。建议使用外部设备保存恢复的文件。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>该文件已不可用。</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>无法复制 %1：%2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>只读取到 %1 的一部分。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>%1 的大小无效。</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>内存不足，无法保存 %1。</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>无法读取 %1。</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>无法恢复该文件：%1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！文件恢复完成！</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>本地磁盘</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>图像</translation>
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
        <translation>文件系统</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推荐</translation>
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
        <translation>正在取消，请稍候。</translation>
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
        <translation>文件名</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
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
        <translation>正在扫描分区...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>上次扫描结果</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>输入文件名或路径</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>找不到丢失的文件？请尝试</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>深度扫描</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>全面恢复</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>注意：扫描暂停时，可双击逐个预览并恢复文件。</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>如需批量恢复文件，请先停止扫描。</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在扫描...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>已找到：0 个文件</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>已找到 0 个文件，共 0KB。</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>找不到丢失的文件？返回</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>深度扫描结果</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>输入文件名</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>正在停止上一个预览，请稍后再试。</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>无法启动预览程序。</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>内存不足，无法预览此文件。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>无法预览：无法创建临时副本所需的文件夹。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>无法预览：无法创建临时副本。</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>正在停止上一个预览，请稍候...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick 恢复 </translation>
    </message>
    <message>
        <source> at </source>
        <translation> 于 </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>请选择用于保存恢复文件的分区。建议使用外部设备。</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>正在停止恢复，请稍候...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>文件恢复已结束。</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！文件恢复完成！</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜索，请稍候...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>正在搜索</translation>
    </message>
    <message>
        <source>image</source>
        <translation>图像</translation>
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
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>外部可移动设备（x）</translation>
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
        <translation>文件修改日期</translation>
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
        <translation>最近一周</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>自定义</translation>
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
        <translation>请选择文件类型</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  所有文件类型</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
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
        <translation>请选择要查找数据的位置</translation>
    </message>
    <message>
        <source>image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>常用位置</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>硬盘</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>外部可移动设备</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>电脑崩溃恢复</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>从崩溃的电脑中恢复</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>虚拟磁盘</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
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
        <translation>支持的格式：DMG、VHDX、VHD、IMG、DD、VMDK、VDI、HDD</translation>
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
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>误删除文件</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>用“Command + Delete”删除的文件</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>意外断电</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>已清倒废纸篓</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>硬盘被格式化</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>分区被删除</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>分区被隐藏</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>分区丢失</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>分区大小被调整</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>U 盘 </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>存储卡 </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>移动硬盘 </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>更多外部设备 </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>各种数据丢失情形</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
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
        <translation>创建日期</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>修改日期</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>目录浏览器</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>输入路径：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>虚拟磁盘</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>分区%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>未知磁盘</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>磁盘映像</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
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
        <translation>标志</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>无法将恢复的文件交给您的用户帐户。打开“%1”可能需要管理员权限。</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>容器（%1）</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>无法读取的扇区：%1 个。存储在这些扇区上的文件可能不完整。</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>无法从此处发送反馈：此电脑上没有可用的反馈程序。</translation>
    </message>
    <message>
        <source>Files saving location: </source>
        <translation>文件保存位置：</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>错误！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>磁盘未连接，请确认设备已连接！或选择其他外部设备。</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>磁盘未连接，请检查并确认已连接！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>磁盘未连接，请确认已连接！&lt;span style = &apos;color:#ff7e17;&apos;&gt;注意：&lt;/span&gt;程序将返回主界面。</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>扫描完成！</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>如果有些文件没有找到，请先恢复已找到的文件，然后启用全面恢复。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>找不到丢失的文件？请选择全面恢复模式后重试。</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>如果有些文件没有找到，请先恢复已找到的文件，然后启用深度扫描。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>找不到丢失的文件？请启用深度扫描后重试。</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>未找到文件！</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>恭喜！文件恢复完成！</translation>
    </message>
    <message>
        <source> at </source>
        <translation> 于 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>无法打开“%1”：该位置不存在或无法读取。请选择其他位置。</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>读取磁盘失败，程序将返回主界面。</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>我的文档</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>废纸篓</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>我的电脑</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 可用，共 %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>本地磁盘</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>输入路径</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>压缩包</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>其他文件</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>常见图片文件，如相机照片。</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>常见音频文件，如 MP3、WMA、M4A、WAV 等。</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>常见视频文件，如 AVI、MOV、MP4、M4V 等。</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>常见文档文件，如 Keynote、Numbers、Pages 等。</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>常见压缩文件，如 ZIP、RAR、SIT、ISO 等。</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>其他有用数据。</translation>
    </message>
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>正在检查更新，请稍候...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：请勿在扫描过程中更新程序，否则扫描结果将不会保存。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>没有可用的更新。</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>无法检查更新。请稍后重试。</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>已删除文件恢复</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>废纸篓恢复</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>格式化磁盘恢复</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>丢失分区恢复</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>外部设备恢复</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>全面恢复</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>系统保护功能禁止读取以下宗卷，已跳过其中的废纸篓：%1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>无法扫描，该磁盘已加密。</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>未选择分区。请选择要扫描的位置。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>如果现在退出，扫描将无法继续。确定要返回主界面吗？</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>如果现在退出，扫描结果将不会保存。确定要退出吗？</translation>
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
        <translation>退出</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>如果现在退出，创建过程将无法继续。确定要返回主界面吗？ </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>为避免损坏 USB 驱动器，现在无法取消或返回主界面，请耐心等待。</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>正在停止扫描并返回主界面，请稍候...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>该磁盘已使用 Bitlocker 加密。请先解密磁盘再继续。</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>评价</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>技术支持</translation>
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
        <translation>语言</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在扫描...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>没有读写所选分区的权限。请修改权限或选择其他分区。</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>无法将数据恢复到 NTFS 磁盘。请选择其他分区。</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>将数据保存到源分区会降低恢复成功率。确定要保存到该分区吗？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>正在取消，请稍候...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>正在恢复文件：</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>确定要取消恢复吗？</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>目标磁盘空间不足。无法保存“%1”，恢复已停止。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>无法保存“%1”。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>无法写入“%1”（%2），恢复已停止。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>无法创建文件夹“%1”。</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>恢复已停止。</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick 恢复 </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>输入无效：结束时间早于开始时间。请重新选择！</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>从</translation>
    </message>
    <message>
        <source>and</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>U 盘</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>数码相机</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>摄像机</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>存储卡</translation>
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
        <translation>更多设备</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>请将外部设备连接到电脑</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>正在扫描分区...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>未检测到外部存储设备，请重新连接并刷新。</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>请选择磁盘 </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>检测不到您的驱动器或设备？</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>向我们反馈</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>外部可移动设备（%1）</translation>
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
        <translation> 自定义</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>文件修改日期</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>所有文件类型</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>请选择文件类型</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>请选择要查找数据的位置</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>指定位置</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>电脑崩溃恢复</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>从崩溃的电脑中恢复</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>硬盘（%1）</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>虚拟磁盘（%1）</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>找不到我的分区（%1）</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>常用位置（%1）</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>指定一个文件夹，在其中扫描丢失的文件。</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>虚拟磁盘</translation>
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
            <numerusform>已保存的文件：%n 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>无法保存的文件：%n 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>含无法读取部分的已保存文件（已用零填充）：%n 个。</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>您的驱动器已加密。请输入正确的密码以解锁。</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>正在解锁...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>密码不正确，请重试。</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>无法读取磁盘，全面扫描未能完成。仅列出此前已找到的分区。</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>确定要停止扫描吗？</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>请选择一个分区</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>找不到您的分区？</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>试试全面扫描分区</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>上次扫描结果</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>加载镜像文件失败，程序将返回主界面。</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>磁盘已加密，程序将返回主界面。</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>未找到分区，将执行深度扫描。</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>此磁盘上未找到分区。</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>无法在此电脑上打开系统设置。</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>允许 Fennick 完全访问您的 Mac，以扫描丢失的文件</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>第 1 步 前往“系统偏好设置”&gt;“安全性与隐私”&gt;“通用”。</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>第 2 步 点按“点按锁按钮以进行更改”，然后输入用户名和密码解锁。</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>第 3 步 点按“允许”，让 Fennick 完全访问您的 Mac 以扫描丢失的文件。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重新检测</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>在“macOS High Sierra”上无法访问启动磁盘。要在“macOS High Sierra”上恢复数据，请先“停用系统完整性保护”。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;第 1 步 重新启动 Mac，听到启动声后立即同时按住 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“Command+R”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 键，OS X 将进入恢复模式。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;第 2 步 出现 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“OS X 实用工具”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 界面后，改为打开屏幕顶部的 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“实用工具”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 菜单，然后选择 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“终端”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;第 3 步 在 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“终端”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 窗口中输入 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“csrutil disable”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;，按 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;“回车”&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 键，然后重新启动 Mac。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. 设置过程中需要重新启动 Mac，请先将这些步骤拍照保存。                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. 如果 Mac 无法进入恢复模式，请参阅关于 macOS 恢复的&lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple 官方指南&lt;/span&gt;&lt;/a&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>没有项目！</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>未找到匹配的项目！请重置筛选条件。</translation>
    </message>
    <message>
        <source>Files View</source>
        <translation>文件视图</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>树状视图</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>已找到：%1 个文件</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>已找到 %2 个文件，共 %1。</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>已找到 %2 个文件，共 %1。已选择 %4 个文件，共 %3。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>扫描完成，已找到 %1 个丢失的文件（%2）。</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>扫描完成，未找到任何文件。</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>无法打开磁盘映像，因此无法扫描。</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>无法读取该分区，因此无法重新扫描。</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>已找到：0 个文件</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>已找到 0 个文件，共 0KB。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>扫描停止后无法恢复。确定要立即停止扫描吗？</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>正在整理文件和文件夹，请稍候...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>插入 U 盘或硬盘以创建可启动介质，然后用该可启动介质启动崩溃的 Mac。</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>确定要取消此过程吗？</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB 驱动器</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>请连接 U 盘</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>要擦除的驱动器：%1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>驱动器 %1 已不是列表中显示的那个。未擦除任何数据。请检查驱动器列表并重新选择。</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>请插入 CD 或 DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>此操作将格式化并擦除您的 U 盘/硬盘。格式化会清除所选驱动器上的全部数据。强烈建议您在操作前备份数据。确定现在格式化此驱动器吗？</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>格式化 U 盘</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick 无法写入此驱动器，请检查驱动器。</translation>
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
        <translation>正在格式化 U 盘...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>正在创建可启动驱动器，请勿弹出 CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>正在创建可启动驱动器，请勿拔出 U 盘...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>正在下载可启动介质文件...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>已成功创建可启动 CD/DVD！</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>已成功创建可启动 U 盘！</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>重启崩溃 Mac 的步骤：
1. 将 USB 驱动器连接到崩溃的 Mac。
2. 重启 Mac 时按住 Option 键。
3. 出现 Fennick 可启动介质时选择它。</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>空间不足，请清理磁盘后重试。</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>下载可启动介质文件失败，请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>格式化失败！请重试或使用其他 CD/DVD。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>格式化失败！请重试或使用其他 U 盘。</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>正在刷新磁盘信息</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>创建可启动驱动器，从崩溃的 Mac OS X 中恢复数据。</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>请选择用于创建可启动介质的 USB 设备</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>创建 USB 可启动驱动器</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>创建 CD/DVD 可启动盘</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>可启动驱动器：</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>注意：</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. 格式化后所选驱动器中的全部数据将被清除。
2. 建议使用至少 64GB 的 U 盘创建可启动驱动器。</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>选择驱动器</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>下载介质文件</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>创建可启动驱动器</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 项，%2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>找不到丢失的文件？请尝试</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>全面恢复</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜索，请稍候...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>空间不足，请更换其他分区！</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>新文件夹名称:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>无法创建文件夹“%1”（%2）。</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>文件夹名称不能只由句点组成，也不能包含“/”。</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick 无法判断此文件夹是否位于正在扫描的磁盘上。保存到此处可能会覆盖您要恢复的文件。确定要保存到这里吗？</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick 无法判断当前登录的是哪位用户，因此无法为您保存文件。请从您自己的桌面会话中启动 Fennick。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>无法读取该卷：它使用 %1 文件系统，而 Fennick 只能读取 FAT、exFAT、NTFS、HFS+ 和 APFS。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>无法读取该卷：其中没有 Fennick 能读取的文件系统（FAT、exFAT、NTFS、HFS+ 或 APFS）。</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>无法读取该卷：无法打开其所在的设备。</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>无法读取该卷：从设备读取数据失败。</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>无法读取该卷：其文件系统已损坏。</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>无法读取该卷：它已加密。</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>无法读取该卷（错误 %1）。</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>深度扫描仍可按文件内容查找文件，适用于任何文件系统。</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>仅限深度扫描</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – 仅限深度扫描</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>深度扫描</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>磁盘为只读</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>无法读写磁盘</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>没有这个文件或文件夹</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>文件太大，无法存放在此磁盘上</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>名称太长</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>已存在同名的文件或文件夹</translation>
    </message>
</context>
</TS>
