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
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>Voice recognition</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Screenshot recognition</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Screenshot translation</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Selected text recognition</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Selected text translation</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Key settings</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>Voice recognition language</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>Voice translation language</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Screenshot recognition language</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Screenshot translation language</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Selected text recognition language</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Selected text translation language</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Recognizing speech...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Image recognition - Text</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Image recognition - Translation</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Selected text - Translation</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>The device is not connected yet; voice is not available</translation>
    </message>
</context>
</TS>
