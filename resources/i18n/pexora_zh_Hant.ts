<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>日誌窗口</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>輸出至窗口</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>輸出至文件</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>輸出至Debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>清除日誌</translation>
    </message>
</context>
</TS>
