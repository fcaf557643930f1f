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
</TS>
