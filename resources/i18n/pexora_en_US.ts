<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>Speech recognition</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>Punctuation</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Recognition language</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Voice search</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>Search engine</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>百度</source>
        <translation>Baidu</translation>
    </message>
    <message>
        <source>谷歌</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>必应</source>
        <translation>Bing</translation>
    </message>
    <message>
        <source>动态打字模式</source>
        <translation>Type while speaking</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>Whole sentence</translation>
    </message>
</context>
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
    <name>SystemSetting</name>
    <message>
        <source>通用设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>显示语言</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Start at log-in</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>Log to file</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>Upload log</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> succeeded</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> failed</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>The server is busy. Please try again later.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>No log file was detected.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>Download now</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>A new version was found</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>Network error: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>A newer version is available: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>The installer failed its check</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>No valid download address</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>The file cannot be created</translation>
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
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Source language</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>Target language</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>Selected text translation</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>Screenshot translation</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>Shortcut: Alt+X</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>The device is not connected yet; voice is not available</translation>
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
