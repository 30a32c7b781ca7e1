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
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Extract text (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Translate (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Save to file (S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>Copy to clipboard (Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Select colour</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save image</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
