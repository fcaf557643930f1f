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
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>ファイルの保存場所：</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>エラー！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>ディスクが接続されていません。デバイスが接続されていることを確認してください。または別の外部デバイスを選択してください。</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>ディスクが接続されていません。接続を確認してください！</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>ディスクが接続されていません。接続されていることを確認してください！&lt;span style = 'color:#ff7e17;'&gt;注意：&lt;/span&gt;プログラムはホーム画面に戻ります。</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>スキャン完了！</translation>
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
        <translation>おめでとうございます！ファイルの復元が完了しました！</translation>
    </message>
    <message>
        <source> at </source>
        <translation> </translation>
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
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>検索中です。しばらくお待ちください...</translation>
    </message>
</context>
</TS>
