<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>没有项目！</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>未找到匹配的项目！请重置筛选条件。</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>扫描完成，共找到 %1 个丢失的文件（%2）。</translation>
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
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>磁盘未连接，请检查并确认已连接！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>磁盘未连接，请确认已连接！&lt;span style = 'color:#ff7e17;'&gt;注意：&lt;/span&gt;程序将返回主界面。</translation>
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
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>正在搜索，请稍候...</translation>
    </message>
</context>
</TS>
