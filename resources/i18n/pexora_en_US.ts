<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Log window</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Show in window</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Write to file</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Write to debug output</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Clear log</translation>
    </message>
</context>
</TS>
