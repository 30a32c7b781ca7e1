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
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Распознать текст (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Перевести (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Сохранить в файл (S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>Копировать в буфер обмена (Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Сохранить изображение</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>
