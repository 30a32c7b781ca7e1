<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Вывод в окно</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Вывод в файл</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Вывод в отладку</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Очистить журнал</translation>
    </message>
</context>
</TS>
