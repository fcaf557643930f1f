<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>復元したファイルをお使いのユーザーアカウントに渡せませんでした。「%1」を開くには管理者権限が必要な場合があります。</translation>
    </message>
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
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>読み取れない部分を含めて保存したファイル（ゼロで埋めています）：%1。</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>読み取れなかったセクター：%1。そこに保存されていたファイルは不完全な可能性があります。</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>ここからはフィードバックを送信できません。このコンピューターではフィードバックプログラムを利用できません。</translation>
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
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>「%1」を開けません：存在しないか、読み取ることができません。別の場所を選択してください。</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>ディスクの読み取りに失敗しました。プログラムはホーム画面に戻ります。</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>マイドキュメント</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>ゴミ箱</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>マイコンピュータ</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%2 中 %1 空き</translation>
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
        <translation>カメラの写真など、一般的な画像ファイル。</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>MP3、WMA、M4A、WAV などの一般的なオーディオファイル。</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>AVI、MOV、MP4、M4V などの一般的なビデオファイル。</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Keynote、Numbers、Pages などの一般的なドキュメントファイル。</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>ZIP、RAR、SIT、ISO などの一般的なアーカイブファイル。</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>その他の有用なデータ。</translation>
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
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>USBドライブ</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>ローカルディスク</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>ローカルディスク</translation>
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
        <translation>%2 中 %1 空き</translation>
    </message>
</context>
</TS>
