<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>正在计算...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>剩余时间：%1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>正在复制文件到（%1）：%2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>您的数据可能没有完全复制，确定要停止复制吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>目标磁盘已满。复制已停止，已复制的文件保留在该磁盘上。</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>复制已停止。已复制的文件保留在目标位置。</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>复制已结束，但有 %n 个文件无法复制。</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>文件复制完成！</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>有 %n 个文件无法复制。</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>目标存储设备已被移除！请检查并连接存储设备后重试。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>源</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>选择要复制的文件：</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>选择目标磁盘：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>可用 &lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt;，共 &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>您的驱动器可能已损坏，Fennick 无法写入此驱动器，请更换其他驱动器后重试。</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>正在计算文件大小...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> 于 </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>空间不足，请选择其他硬盘或 U 盘。</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>退出程序后计算机将重新启动。确定要退出吗？</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
</TS>
