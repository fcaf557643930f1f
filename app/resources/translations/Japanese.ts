<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>プレビューできません、ファイル容量が許容範囲を超えています。</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>このファイル形式はプレビューできません</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>プレビューできません、ファイルが壊れている可能性があります。</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>回復</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>回復が完了しました。</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>紛失 &amp; 削除したファイルを最高の復元率で復元！</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：スキャン結果は保存されないため、スキャン中はアップデートしないでください。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>Fennickについて</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>紛失 &amp; 削除したファイルを最高の復元率で復元！</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>バージョン：4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>サポート： </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Webサイト： </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. All rights reserved.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>バージョン： </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrelは、コンピューター、ディスク、メモリーカードから失われた写真やドキュメント、大切な思い出を取り戻す、確かで使いやすいツールを作っています。</translation>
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
        <translation>削除ファイル復元</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>1月</translation>
    </message>
    <message>
        <source>February</source>
        <translation>2月</translation>
    </message>
    <message>
        <source>March</source>
        <translation>3月</translation>
    </message>
    <message>
        <source>April</source>
        <translation>4月</translation>
    </message>
    <message>
        <source>May</source>
        <translation>5月</translation>
    </message>
    <message>
        <source>June</source>
        <translation>6月</translation>
    </message>
    <message>
        <source>July</source>
        <translation>7月</translation>
    </message>
    <message>
        <source>August</source>
        <translation>8月</translation>
    </message>
    <message>
        <source>September</source>
        <translation>9月</translation>
    </message>
    <message>
        <source>October</source>
        <translation>10月</translation>
    </message>
    <message>
        <source>November</source>
        <translation>11月</translation>
    </message>
    <message>
        <source>December</source>
        <translation>12月</translation>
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
        <translation>すべてのiTunesデータ</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>TextLabelDocument1111</translation>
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
        <translation>期間</translation>
    </message>
    <message>
        <source>And</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USBドライブ</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>ローカルディスク</translation>
    </message>
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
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
        <translation>image</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>ハードディスク</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>USBドライブ</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>空き領域 %1/%2</translation>
    </message>
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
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
        <translation>外部デバイスをコンピューターに接続してください</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USBフラッシュドライブ</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>デジタルカメラ</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>ビデオカメラ</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>メモリーカード</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4プレーヤー</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMCカード</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>その他のデバイス</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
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
        <translation>プログラムを終了してもよろしいですか？</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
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
        <translation>image</translation>
    </message>
    <message>
        <source>title</source>
        <translation>title</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>subtitle</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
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
        <translation>TextLabel</translation>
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
        <translation>言語を選択してください</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>復元したファイルを保存するパーティションを選択してください。復元したファイルは外部デバイスに保存することをお勧めします。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>フォルダ %1 を作成できませんでした：%2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>このファイルは利用できなくなりました。</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 を作成できませんでした：%2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 をコピーできませんでした：%2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 の一部しか読み込めませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 を書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>%1 のサイズが無効です。</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>メモリが不足しているため、%1 を保存できません。</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>ファイルを復元できませんでした：%1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>ファイルの復元が完了しました！</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>ローカルディスク</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>ファイルシステム</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推奨</translation>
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
        <translation>キャンセルしています。しばらくお待ちください。</translation>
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
        <translation>label file name</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>パーティションをスキャンしています...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>前回のスキャン結果</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>ファイル名またはパスを入力</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>失われたファイルが見つかりませんか？お試しください：</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>ディープスキャン</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>オールラウンド復元</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>注意：スキャンの一時停止中は、ダブルクリックでファイルを1つずつプレビューして復元できます。</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>まとめて復元するには、まずスキャンを停止してください。</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>スキャン中...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>検出: 0 個のファイル</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 個のファイル (0 KB) が見つかりました。</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>残り時間: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>失われたファイルが見つかりませんか？戻る：</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>ディープスキャンの結果</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>ファイル名を入力</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>前のプレビューを停止しています。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>プレビューアプリケーションを起動できませんでした。</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>このファイルをプレビューするためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>プレビューできません：一時コピー用のフォルダーを作成できませんでした。</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>プレビューできません：一時コピーを作成できませんでした。</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>前のプレビューを停止しています。お待ちください...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>復元したファイルを保存するパーティションを選択してください。外部デバイスをお勧めします。</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>復元を停止しています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>ファイルの復元が終了しました。</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>ファイルの復元が完了しました！</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>検索中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>検索中</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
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
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>再検出</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>外部リムーバブルデバイス (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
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
        <translation>ファイルの変更日</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>すべての期間</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>過去7日間</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>カスタム</translation>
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
        <translation>ファイルの種類を選択してください</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  すべてのファイルの種類</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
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
        <translation>データを探す場所を選択してください</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>よく使う場所</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>ハードディスク</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>外部リムーバブルデバイス</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>クラッシュ復元</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>クラッシュしたコンピューターから復元</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>仮想ディスク</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>場所を指定</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>対応形式：DMG、VHDX、VHD、IMG、DD、VMDK、VDI、HDD</translation>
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
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>誤って削除したファイル</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Command + Deleteで削除</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>停電</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>空にしたゴミ箱</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>フォーマットしたHDD</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>削除したパーティション</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>隠しパーティション</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>消失したパーティション</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>リサイズパーティション</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>USBフラッシュドライブ </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>メモリーカード </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>外付けハードディスク </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>その他の外部デバイス </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>あらゆるデータ消失</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>作成日</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>変更日</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>DirViewer</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>パスを入力：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>未フォーマット</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>仮想ディスク</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>パーティション%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>不明なディスク</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>ディスクイメージ</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>再生</translation>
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
        <translation>logo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>復元したファイルの所有者をお使いのユーザーアカウントに変更できませんでした。「%1」を開くには管理者権限が必要な場合があります。</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>コンテナ(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>読み取れなかったセクター：%1。そこに保存されていたファイルは不完全な可能性があります。</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>ここからはフィードバックを送信できません。このコンピューターではフィードバックプログラムを利用できません。</translation>
    </message>
    <message>
        <source>Files saving location: </source>
        <translation>ファイルの保存場所： </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>ディスクが接続されていません。デバイスが接続されていることを確認するか、別の外部デバイスを選択してください。</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>ディスクが接続されていません。接続を確認してください！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>ディスクが接続されていません。接続されていることを確認してください！&lt;span style = &apos;color:#ff7e17;&apos;&gt;注意：&lt;/span&gt;プログラムはホーム画面に戻ります。</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>スキャンが完了しました！</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>一部のファイルが見つからない場合は、まず見つかったファイルを復元してから、オールラウンド復元を有効にしてください。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>失われたファイルが見つかりませんか？オールラウンド復元モードを選択して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>一部のファイルが見つからない場合は、まず見つかったファイルを復元してから、ディープスキャンを有効にしてください。</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>失われたファイルが見つかりませんか？ディープスキャンを有効にして、もう一度お試しください。</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>ファイルが見つかりませんでした！</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>ファイルの復元が完了しました！</translation>
    </message>
    <message>
        <source> at </source>
        <translation> </translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>「%1」を開けません。見つからないか、読み取れません。別の場所を選択してください。</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>ディスクの読み取りに失敗しました。プログラムはホーム画面に戻ります。</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>書類</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>ゴミ箱</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>マイコンピューター</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>空き領域 %1/%2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>ローカルディスク</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>パスを入力</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>推奨</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>ドキュメント</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>その他のファイル</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>カメラで撮った写真などの画像ファイル。</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>MP3、WMA、M4A、WAVなどのオーディオファイル。</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>AVI、MOV、MP4、M4Vなどのビデオファイル。</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Keynote、Numbers、Pagesなどのドキュメント。</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>ZIP、RAR、SIT、ISOなどのアーカイブファイル。</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>その他の有用なデータ。</translation>
    </message>
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>アップデートを確認しています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>注意：スキャン結果は保存されないため、スキャン中はアップデートしないでください。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>利用可能なアップデートはありません。</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>アップデートを確認できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>削除ファイル復元</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>ゴミ箱復元</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>フォーマット復元</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>消失パーティション復元</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>外部デバイス復元</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>オールラウンド復元</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>システムの保護機能により次のボリュームを読み取れないため、これらのゴミ箱はスキップします：%1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>ディスクが暗号化されているため、スキャンできません。</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>パーティションが選択されていません。スキャンする場所を選択してください。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>ここで終了すると、スキャンを再開することはできません。ホーム画面に戻ってもよろしいですか？</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>ここで終了すると、スキャン結果は保存されません。終了してもよろしいですか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>ここで終了すると、作成を再開することはできません。ホーム画面に戻ってもよろしいですか？ </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>USBドライブの損傷を防ぐため、キャンセルやホーム画面に戻ることはできません。完了までしばらくお待ちください。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>スキャンを停止してホーム画面に戻ります。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>このディスクはBitLockerで暗号化されています。続行するには、ディスクの暗号化を解除してください。</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>しまう</translation>
    </message>
    <message>
        <source>help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>ユーザーガイド</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>レビューを書く</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>よくある質問</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>テクニカルサポート</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>OstrelのFacebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>OstrelのTwitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Fennickについて</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>スキャン中...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>選択したパーティションを読み書きするアクセス権がありません。アクセス権を変更するか、別のパーティションを選択してください。</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>NTFSのディスクにはデータを復元できません。別のパーティションを選択してください。</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>復元元のパーティションにデータを保存すると、復元率が下がります。このパーティションに保存してもよろしいですか？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>キャンセルしています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>復元中のファイル： </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>復元をキャンセルしてもよろしいですか？</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>保存先のディスクに十分な空き領域がありません。「%1」を保存できなかったため、復元を中止しました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>「%1」を保存できませんでした。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>「%1」を書き込めなかったため（%2）、復元を中止しました。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>フォルダ「%1」を作成できませんでした。</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>復元を中止しました。</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>入力が無効です：終了日が開始日より前になっています。もう一度選択してください。</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>and</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USBフラッシュドライブ</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>デジタルカメラ</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>ビデオカメラ</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>メモリーカード</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>MP3/MP4プレーヤー</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>CF/XD/MMCカード</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>その他のデバイス</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>外部デバイスをコンピューターに接続してください</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>パーティションをスキャンしています...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>外部ストレージデバイスが検出されませんでした。接続し直してから「再検出」をクリックしてください。</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>ディスクを選択してください </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>ドライブやデバイスが検出されませんか？</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>お知らせください</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>再検出</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>外部リムーバブルデバイス (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> すべての期間</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> 今日</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> 過去7日間</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> カスタム</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>ファイルの変更日</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>すべてのファイルの種類</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>ファイルの種類を選択してください</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>データを探す場所を選択してください</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>場所を指定</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>クラッシュ復元</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>クラッシュしたコンピューターから復元</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>ハードディスク (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>仮想ディスク (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>パーティションが見つからない場合 (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>よく使う場所 (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>失われたファイルをスキャンするフォルダを指定してください。</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>仮想ディスク</translation>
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
            <numerusform>保存済みファイル：%n件。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>保存できなかったファイル：%n件。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>読み取れない部分をゼロで埋めて保存したファイル：%n件。</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>ドライブは暗号化されています。正しいパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>パスワード：</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>ヒント：</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>ロックを解除しています...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>パスワードが正しくありません。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>ディスクを読み取れなかったため、全体スキャンを完了できませんでした。それまでに見つかったパーティションのみを表示しています。</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>スキャンを停止してもよろしいですか？</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>パーティションを選択してください</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>パーティションが見つかりませんか？</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>全体スキャンでパーティションを探す</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>前回のスキャン結果</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>イメージファイルを読み込めませんでした。プログラムはホーム画面に戻ります。</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>ディスクが暗号化されています。プログラムはホーム画面に戻ります。</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>パーティションが見つかりませんでした。ディープスキャンを実行します。</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>このディスクにパーティションは見つかりませんでした。</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>このコンピュータではシステム設定を開けません。</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>失われたファイルをスキャンするため、Fennick に Mac へのフルアクセスを許可してください</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>ステップ 1 システム環境設定 &gt; セキュリティとプライバシー &gt; 一般 を開きます。</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>ステップ 2 「変更するにはカギをクリックします」をクリックし、ユーザ名とパスワードを入力してロックを解除します。</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>ステップ 3 「許可」をクリックすると、Fennick が Mac にフルアクセスして失われたファイルをスキャンできます。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>再確認</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>「macOS High Sierra」では起動ディスクにアクセスできません。「macOS High Sierra」でデータを復元するには、先に「システム整合性保護を無効」にしてください。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;ステップ 1 Mac を再起動し、起動音が聞こえたらすぐに &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「command+R」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; キーを同時に押し続けます。OS X が復旧モードで起動します。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;ステップ 2 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「OS X ユーティリティ」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; 画面が表示されたら、画面上部の &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「ユーティリティ」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; メニューを開き、&lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「ターミナル」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; を選びます。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;ステップ 3 &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「ターミナル」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; ウインドウで &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「csrutil disable」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; と入力して &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;「return」&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; キーを押し、Mac を再起動します。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. 途中で Mac を再起動する必要があります。先にこの手順を写真に撮っておいてください。                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Mac が復旧モードで起動しない場合は、macOS 復旧についての &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple 公式ガイド&lt;/span&gt;&lt;/a&gt; をご覧ください。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>項目がありません！</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>一致する項目が見つかりません。フィルターをリセットしてください。</translation>
    </message>
    <message>
        <source>Files View</source>
        <translation>ファイル表示</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>ツリー表示</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>検出: %1 個のファイル</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%2 個のファイル (%1) が見つかりました。</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%2 個のファイル (%1) が見つかりました。%4 個のファイル (%3) を選択しました。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>スキャンが完了しました。失われたファイルが %1 個 (%2) 見つかりました。</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>スキャンが完了しました。ファイルは見つかりませんでした。</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>ディスクイメージを開けなかったため、スキャンできません。</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>パーティションを読み取れなかったため、再スキャンできません。</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>検出: 0 個のファイル</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 個のファイル (0 KB) が見つかりました。</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>この段階ではスキャンを再開できません。今すぐスキャンを停止しますか？</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>ファイルとフォルダーを整理しています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>USB メモリまたはハードディスクを接続して起動可能なメディアを作成し、そのメディアから起動しない Mac を起動します。</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>処理をキャンセルしてもよろしいですか?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB ドライブ</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>USB メモリを接続してください</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>消去するドライブ：%1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>ドライブ %1 は一覧に表示されていたものではなくなりました。何も消去していません。ドライブの一覧を確認して、もう一度選択してください。</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>CD または DVD を挿入してください</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>この操作により USB メモリ/ハードディスクがフォーマットされ消去されます。選択したドライブのデータはすべて消去されます。事前にデータをバックアップすることを強くお勧めします。今すぐこのドライブをフォーマットしますか?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>フォーマット</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>USB メモリをフォーマット</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick はこのドライブに書き込めません。ドライブを確認してください。</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>CD/DVD をフォーマット</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>CD/DVD をフォーマット中</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>USB メモリをフォーマット中...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>起動ドライブを作成中です。CD/DVD を取り出さないでください...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>起動ドライブを作成中です。USB メモリを取り外さないでください...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>起動メディアのファイルをダウンロード中...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>起動可能な CD/DVD を作成しました!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>起動可能な USB メモリを作成しました!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>起動しない Mac を再起動する手順:
1. USB ドライブを Mac に接続します。
2. Option キーを押したまま Mac を再起動します。
3. 表示された Fennick 起動メディアを選択します。</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>空き容量が不足しています。ディスクを整理してから再試行してください。</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>起動メディアのファイルをダウンロードできませんでした。インターネット接続を確認して再試行してください。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>フォーマットに失敗しました。再試行するか、別の CD/DVD を使用してください。</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>フォーマットに失敗しました。再試行するか、別の USB メモリを使用してください。</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>ディスク情報を更新しています</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>起動しない Mac OS X からデータを復元するための起動ドライブを作成します。</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>起動メディアを作成する USB デバイスを選択してください</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>USB 起動ドライブを作成</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>CD/DVD 起動ディスクを作成</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>起動ドライブ:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>注意:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. フォーマットすると選択したドライブのデータはすべて消去されます。
2. 64GB 以上の USB メモリをお勧めします。</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>ドライブを選択</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>ファイルをダウンロード</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>起動ドライブを作成</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 項目、%2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>失われたファイルが見つかりませんか？お試しください：</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>オールラウンド復元</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>検索中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>空き容量が不足しています。別のパーティションを選択してください！</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新規フォルダ</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>新しいフォルダの名前:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>フォルダ「%1」を作成できませんでした（%2）。</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>フォルダ名をピリオドだけにすることはできません。また、「/」を含めることもできません。</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>このフォルダーがスキャン中のディスク上にあるかどうかを Fennick では判別できません。ここに保存すると、復元したいファイルが上書きされるおそれがあります。このフォルダーに保存してもよろしいですか？</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>サインインしているユーザーを Fennick では判別できないため、ファイルを保存できません。ご自身のデスクトップセッションから Fennick を起動してください。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>ボリュームを読み取れませんでした: %1 でフォーマットされていますが、Fennick が読み取れるのは FAT、exFAT、NTFS、HFS+、APFS のみです。</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>ボリュームを読み取れませんでした: Fennick が読み取れるファイルシステム（FAT、exFAT、NTFS、HFS+、APFS）がありません。</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>ボリュームを読み取れませんでした: デバイスを開けませんでした。</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>ボリュームを読み取れませんでした: デバイスからの読み取りに失敗しました。</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>ボリュームを読み取れませんでした: ファイルシステムが破損しています。</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>ボリュームを読み取れませんでした: 暗号化されています。</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>ボリュームを読み取れませんでした（エラー %1）。</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>ディープスキャンなら、どのファイルシステムでもファイルの内容から見つけ出せます。</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>ディープスキャンのみ</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – ディープスキャンのみ</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>ディープスキャン</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>ディスクは読み取り専用です</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>ディスクの空き容量が不足しています</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>ディスクを読み書きできませんでした</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>ファイルまたはフォルダが見つかりません</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>ファイルが大きすぎてこのディスクに保存できません</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>デバイスが接続されていません</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>同じ名前のファイルまたはフォルダが既に存在します</translation>
    </message>
</context>
</TS>
