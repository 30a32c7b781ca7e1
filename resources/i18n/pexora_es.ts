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
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Extraer texto (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Traducir (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Guardar en archivo (S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>Copiar al portapapeles (Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Elegir color</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Guardar imagen</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
</TS>
