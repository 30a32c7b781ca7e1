<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AKeySetting</name>
    <message>
        <source>AI大模型</source>
        <translation>ИИ-модель</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Голосовой ввод</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Голосовой помощник</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>Перевод с экрана</translation>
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
        <translation>Рабочий стол</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>Поиск в интернете</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>Открыть веб-страницу</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Настраиваемая кнопка</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Долгое нажатие</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>Короткое нажатие</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Выбрать</translation>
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
        <translation>Ввод во время речи</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>Целым предложением</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>Распознавание речи</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>Знаки препинания</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Язык распознавания</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Голосовой поиск</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>Поисковая система</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>Режим ввода</translation>
    </message>
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Главное окно</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>Отладочная информация</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>Подключение к устройству</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>Устройство закрыто</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>Устройство уже подключено; текущий режим отключается</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Подключить устройство</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>После смены режима подключите устройство заново вручную</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>Окно журнала</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>Запросить сведения об устройстве</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>Колесо открывает адрес</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>Колесо ничего не открывает</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>Воспроизвести запись</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>Декодировать данные</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>Сведения о кнопках</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>Проверка кнопок</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>Голосовая диктовка</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>Отпустить голосовую диктовку</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>Диктовка с переводом</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>Отпустить диктовку с переводом</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>Модель мыши: %1; Режим связи: %2; SN: %3; Заряд: %4; Прошивка: %5; DPI: %6; Переключатель колеса: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>Кнопка перевода нажата; раз: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>Кнопка перевода отпущена; раз: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>Кнопка голоса нажата; раз: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>Кнопка голоса отпущена; раз: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>Кнопка поиска нажата; раз: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>Кнопка поиска отпущена; раз: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>添加个性化指令</source>
        <translation>Добавить свою команду</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>Голосовая команда + папка → скажите команду, чтобы открыть папку</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>Голосовая команда + файл программы → скажите команду, чтобы запустить программу</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>Голосовая команда + полный адрес (https://...) → скажите команду, чтобы открыть сайт</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Тип команды</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Голосовая команда</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Цель</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>Добавить голосовую команду</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>Голосовой ввод</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Голосовой поиск</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>Голосовой ИИ-помощник</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>Текст не распознан</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>InsSetting</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+ Добавить команду</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Тип команды</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Голосовая команда</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Цель</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>Не удалось выполнить команду «%1». Проверьте цель</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Открой</translation>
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
        <translation>Перевод речи</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Распознавание скриншота</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Перевод скриншота</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Распознавание выделенного</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Перевод выделенного</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Настройка кнопок</translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Окно журнала</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Выводить в окно</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Записывать в файл</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Выводить в Debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Очистить журнал</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Обновление выполнено</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Настройки мыши</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Умные настройки</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>Настройки перевода</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>Облачные команды</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Настройки программы</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>AI-клиент</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>ИИ-модель</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>ИИ-навигация</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>Протоколы встреч</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>Вы действительно хотите выйти из программы?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Модель: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>Режим подключения</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>Папка журнала</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>Низкий заряд батареи</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>Осталось всего %1% заряда. Пожалуйста, зарядите мышь!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>Не удалось связаться с сервером! Обратитесь в службу поддержки</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>Код ошибки сервера:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>Создать запись встречи</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>Название встречи</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>Содержание встречи</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>Ошибка базы данных</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>Не удаётся открыть файл базы данных</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>Не удалось инициализировать таблицу данных</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>Протокол встречи</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>Содержание встречи в реальном времени</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>Запись встречи</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>Перевод встречи</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>ИИ-резюме встречи</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Копировать в буфер обмена</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Экспорт в Word</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>ИИ-резюме</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Экспорт в Word</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Экспорт документа Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Документы Word (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>Не удаётся создать файл: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>Документ экспортирован в:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>Не удалось распознать текст: не удаётся прочитать снимок экрана</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>Не удалось распознать текст: служба распознавания не настроена</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>Не удалось распознать текст: не удаётся прочитать ответ службы распознавания</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>Не удалось распознать текст: служба распознавания вернула код ошибки %1</translation>
    </message>
</context>
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Извлечь текст (O)</translation>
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
        <translation>Выбрать цвет</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Сохранить изображение</translation>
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
        <translation>Язык перевода речи</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Язык распознавания скриншота</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Язык перевода скриншота</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Язык распознавания выделенного</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Язык перевода выделенного</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Выбрать</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>Проверьте, включён ли Bluetooth</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>Проверьте, подключён ли приёмник</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>Проверьте, включена ли мышь</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Кнопка голоса</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Кнопка перевода</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Кнопка помощника</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>Кнопка колеса</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Настраиваемая кнопка</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Голосовой ввод</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>Кнопка ИИ</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Голосовой поиск</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>Нажмите сочетание клавиш...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>Очистить сочетание</translation>
    </message>
</context>
<context>
    <name>SystemSetting</name>
    <message>
        <source>通用设置</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>显示语言</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>Вести журнал</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>Отправить журнал</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Оборудование</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> выполнена</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> не удалась</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>Сервер занят. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>Файл журнала не найден.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Перевод речи</translation>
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
        <translation>Текст с изображения</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Перевод с изображения</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Перевод выделенного</translation>
    </message>
</context>
<context>
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>Перевод речи</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Исходный язык</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>Язык перевода</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>Перевод выделенного</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>Перевод скриншота</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>Сочетание: Alt+X</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>Скачать</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>Есть новая версия</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>Ошибка сети: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>Новая версия: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>Обновлений нет</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>Установщик повреждён</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>Неверный адрес загрузки</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>Не удалось создать файл</translation>
    </message>
</context>
<context>
    <name>VoiceTraAssSetting</name>
    <message>
        <source>请选择</source>
        <translation>Не выбрано</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Предыдущая страница</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Следующая страница</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>Рабочий стол</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Голосовой ввод</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Голосовой перевод</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Голосовой помощник</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>ИИ</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Настройка кнопки</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>Одиночное нажатие</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>Долгое нажатие</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Сочетание клавиш</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Кнопка помощника</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Кнопка перевода</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Кнопка голоса</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>Кнопка колеса</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>Открывать веб-адрес</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>Ничего не открывать</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>Похоже, вы ничего не сказали или слишком быстро отпустили кнопку</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Устройство ещё не на связи, голосовой ввод недоступен</translation>
    </message>
</context>
</TS>
