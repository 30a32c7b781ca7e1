<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Jendela log</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Tampilkan di jendela</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Tulis ke berkas</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Tulis ke debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Hapus log</translation>
    </message>
</context>
</TS>
