<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Ventana de registro</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Mostrar en la ventana</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Escribir en archivo</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Escribir en depuración</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Borrar registro</translation>
    </message>
</context>
</TS>
