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
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>Распознавание речи</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Распознавание снимка экрана</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Перевод снимка экрана</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Распознавание выделенного текста</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Перевод выделенного текста</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Настройка кнопок</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>Язык распознавания речи</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>Язык голосового перевода</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Язык распознавания снимка экрана</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Язык перевода снимка экрана</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Язык распознавания выделенного текста</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Язык перевода выделенного текста</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Распознавание речи...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Распознавание изображения - Текст</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Распознавание изображения - Перевод</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Выделенный текст - Перевод</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Устройство ещё не на связи, голосовые функции недоступны</translation>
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
