<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AKeySetting</name>
    <message>
        <source>自定义键设置</source>
        <translation>Custom key</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Long press</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>Short press</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>AI model</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Voice input</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Voice assistant</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>Screenshot translation</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>回退</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>Show desktop</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>Web search</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>Open web page</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Choose</translation>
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
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Main Window</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>Debug information</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>Connecting to the device</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>The device is closed</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>The device is connected; the current mode is being disconnected</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connect device</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>After switching modes, reconnect the device by hand</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>Log window</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>Query device info</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>Wheel opens address</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>Wheel opens nothing</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>Play recording</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>Decode data</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>Key information</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>Key test</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>Dictation</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>Release dictation</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>Translation dictation</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>Release translation dictation</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>Mouse model: %1; Link mode: %2; SN: %3; Battery: %4; Firmware: %5; DPI: %6; Wheel switch: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>Translation key pressed; count: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>Translation key released; count: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>Voice key pressed; count: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>Voice key released; count: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>Search key pressed; count: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>Search key released; count: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>添加个性化指令</source>
        <translation>Add a custom command</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>Add voice command</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Voice command</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>Voice command + a folder → say the command to open the folder</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>Voice command + a program file → say the command to start the program</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>Voice command + a full address (https://...) → say the command to open the website</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Select a Directory</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>Voice input</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Voice search</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>AI voice assistant</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>No text was recognized</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>InsSetting</name>
    <message>
        <source>folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+ Add command</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Voice command</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>The command &quot;%1&quot; failed. Check its target</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Button settings</translation>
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
        <translation>Write to Debug output</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Clear log</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Updated successfully</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Mouse settings</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Smart settings</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>Translation settings</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>Cloud commands</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Software settings</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>AI Client</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>AI model</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>AI navigation</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>Meeting minutes</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>Do you really want to quit the program?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>Connection mode</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>Log folder</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>Low battery</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>Only %1% battery left. Please charge it soon!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>Could not reach the server! Please contact customer service</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>Server error code:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>Create meeting record</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>Meeting name</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>Meeting content</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>Cannot open the database file</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>Failed to initialize the data table</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>Meeting minutes</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>Live meeting content</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>Meeting recording</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>Conference translation</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>AI meeting summary</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Export to Word</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>AI Summary</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Export to Word</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Export Word document</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Word documents (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>Cannot create the file: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>The document was exported to:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>Text recognition failed: the screenshot cannot be read</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>Text recognition failed: the recognition service is not set up</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>Text recognition failed: the recognition service&apos;s reply cannot be read</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>Text recognition failed: the recognition service returned error code %1</translation>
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
        <translation>Select color</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save image</translation>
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
        <translation>Choose</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>Check that Bluetooth is on</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>Check that the receiver is plugged in</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>Check that the mouse is switched on</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>Try to connect</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Voice key</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Translation key</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Assistant key</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>Wheel button</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Custom key</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Voice input</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>AI key</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Voice search</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>Press a key combination...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>Clear the key combination</translation>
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
        <translation>Start at login</translation>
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
        <translation>No log file was found.</translation>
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
        <translation>Image text recognition</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Image text translation</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Selected text translation</translation>
    </message>
</context>
<context>
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Choose</translation>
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
        <translation>New version available</translation>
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
        <translation>New version: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>Already up to date</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>Installer check failed</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>Invalid download address</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>Cannot create the file</translation>
    </message>
</context>
<context>
    <name>VoiceTraAssSetting</name>
    <message>
        <source>按键设置</source>
        <translation>Key settings</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Assistant key</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Translation key</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Voice key</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>Single click</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>Long press</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Key combination</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>None</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Page up</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Page down</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>Show desktop</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Voice input</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Voice translation</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Voice assistant</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>Wheel button</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>Open a web address</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>Open nothing</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>You did not seem to speak, or the button was pressed too briefly</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>The device is not connected yet; voice is unavailable</translation>
    </message>
</context>
</TS>
