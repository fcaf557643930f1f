<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>計算中...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>残り時間：%1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>ファイルを（%1）にコピー中：%2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>データが完全にコピーされない可能性があります。コピーを中止してもよろしいですか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>コピー先のディスクがいっぱいです。コピーを中止しました。コピー済みのファイルはディスクに残っています。</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>コピーを中止しました。コピー済みのファイルはコピー先に残っています。</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>コピーは終了しましたが、%n 個のファイルをコピーできませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>ファイルのコピーが完了しました！</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n 個のファイルをコピーできませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>コピー先のストレージデバイスが取り外されました！デバイスを確認して接続し、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>コピー元</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>コピー先</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>コピーするファイルを選択：</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>コピー先ディスクを選択：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>空き &lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt;／合計 &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>ドライブが損傷している可能性があり、Fennick はこのドライブに書き込めません。別のドライブに替えて再試行してください。</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>ファイルサイズを計算中...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>空き容量が足りません。別のハードディスクまたは USB メモリを選択してください。</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>プログラムを終了するとコンピュータが再起動します。終了してもよろしいですか？</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
</TS>
