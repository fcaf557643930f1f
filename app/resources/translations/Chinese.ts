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
</TS>
