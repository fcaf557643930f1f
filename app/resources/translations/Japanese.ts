<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>項目がありません！</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>一致する項目が見つかりません！フィルターをリセットしてください。</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>スキャンが完了しました。失われたファイルが %1 個（%2）見つかりました。</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>コンテナ(%1)</translation>
    </message>
</context>
</TS>
