<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>ログウィンドウ</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>ウィンドウに出力</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>ファイルに出力</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>デバッグに出力</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>ログを消去</translation>
    </message>
</context>
</TS>
