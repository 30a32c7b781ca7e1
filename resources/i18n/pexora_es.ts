<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AKeySetting</name>
    <message>
        <source>AI大模型</source>
        <translation>Modelo de IA</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Dictado por voz</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción por voz</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Asistente de voz</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>Traducir captura</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>回退</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>Mostrar escritorio</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>Búsqueda web</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>Abrir página web</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Botón personalizado</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Pulsación larga</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>Pulsación corta</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Elegir</translation>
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
        <translation>Escribir mientras habla</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>Frase completa</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>Reconocimiento de voz</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Idioma de reconocimiento</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Búsqueda por voz</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>Motor de búsqueda</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>Modo de entrada</translation>
    </message>
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Ventana principal</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>Información de depuración</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>Conectando con el dispositivo</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>El dispositivo se ha cerrado</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>El dispositivo ya está conectado; se desconecta el modo actual</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Conectar dispositivo</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>Tras cambiar de modo, vuelva a conectar el dispositivo a mano</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>Ventana de registro</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>Consultar información del dispositivo</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>La rueda abre la dirección</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>La rueda no abre nada</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>Iniciar grabación</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>Reproducir grabación</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>Decodificar datos</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>Información de botones</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>Prueba de botones</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>Dictado por voz</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>Soltar dictado por voz</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>Dictado con traducción</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción por voz</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>Soltar dictado con traducción</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>Modelo del ratón: %1; Modo de conexión: %2; SN: %3; Batería: %4; Firmware: %5; DPI: %6; Interruptor de rueda: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>Botón de traducción pulsado; veces: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>Botón de traducción soltado; veces: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>Botón de voz pulsado; veces: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>Botón de voz soltado; veces: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>Botón de búsqueda pulsado; veces: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>Botón de búsqueda soltado; veces: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>添加个性化指令</source>
        <translation>Añadir un comando propio</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>Comando de voz + una carpeta → diga el comando para abrir la carpeta</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>Comando de voz + un archivo de programa → diga el comando para iniciar el programa</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>Comando de voz + una dirección completa (https://...) → diga el comando para abrir el sitio web</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Tipo de comando</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Comando de voz</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Seleccionar una carpeta</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>Añadir comando de voz</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>Entrada por voz</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción por voz</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Búsqueda por voz</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>Asistente de voz con IA</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>No se reconoció ningún texto</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>InsSetting</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+ Añadir comando</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Tipo de comando</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Comando de voz</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>No se pudo ejecutar el comando «%1». Compruebe su destino</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Abre</translation>
    </message>
</context>
<context>
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>Reconocimiento de voz</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción de voz</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Reconocimiento de captura</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Traducción de captura</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Reconocimiento de selección</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Traducción de selección</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Ajustes de botones</translation>
    </message>
</context>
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
        <translation>Enviar a Debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Borrar registro</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Actualizado correctamente</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Ajustes del ratón</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Ajustes inteligentes</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>Ajustes de traducción</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>Comandos en la nube</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Ajustes del programa</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>Guía de uso</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>Cliente de IA</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>Modelo de IA</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>Navegación de IA</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>Actas de reuniones</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>¿Seguro que quiere salir del programa?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Modelo: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>Modo de conexión</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>Batería:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>Carpeta de registros</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>Batería baja</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>Solo queda un %1% de batería. ¡Cárguela pronto!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>¡No se pudo conectar con el servidor! Póngase en contacto con atención al cliente</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>Código de error del servidor:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>Crear acta de reunión</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>Nombre de la reunión</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>Contenido de la reunión</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>No se puede abrir el archivo de la base de datos</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>No se pudo inicializar la tabla de datos</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>Actas de la reunión</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>Contenido de la reunión en directo</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>Grabación de la reunión</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>Traducción de la reunión</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>Resumen de la reunión con IA</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Exportar a Word</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>Resumen con IA</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Exportar a Word</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Detener registro</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Iniciar registro</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Exportar documento de Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Documentos de Word (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>No se puede crear el archivo: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>El documento se exportó correctamente a:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>Error al reconocer el texto: no se puede leer la captura de pantalla</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>Error al reconocer el texto: el servicio de reconocimiento no está configurado</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>Error al reconocer el texto: no se puede leer la respuesta del servicio de reconocimiento</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>Error al reconocer el texto: el servicio de reconocimiento devolvió el código de error %1</translation>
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
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>Idioma de reconocimiento de voz</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>Idioma de traducción de voz</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Idioma de reconocimiento de captura</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Idioma de traducción de captura</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Idioma de reconocimiento de selección</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Idioma de traducción de selección</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Elegir</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>Botones</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>Ningún dispositivo conectado</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>Compruebe que el Bluetooth esté activado</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>Compruebe que el receptor esté conectado</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>Compruebe que el ratón esté encendido</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>Intentar conectar</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Botón de voz</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Botón de traducción</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Botón de asistente</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>Botón de la rueda</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Botón personalizado</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Dictado por voz</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>Botón de IA</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción por voz</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Búsqueda por voz</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>Pulse una combinación de teclas...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>Borrar la combinación</translation>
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
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Versión del programa</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>Guardar registro</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>Subir registro</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>Versión del firmware</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Subida</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> completada</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> fallida</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>El servidor está ocupado. Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>No se encontró ningún archivo de registro.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Traducción de voz</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Reconociendo la voz...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Texto de la imagen</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Traducción de la imagen</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Traducción de selección</translation>
    </message>
</context>
<context>
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>Traducción de voz</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Idioma de origen</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>Idioma de destino</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>Traducción de selección</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>Traducción de captura</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>Atajo: Alt+X</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>Descargar ahora</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>Hay una versión nueva</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>Error de red: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>Versión nueva: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>Ya está actualizado</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>Instalador no válido</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>Dirección de descarga no válida</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>No se puede crear el archivo</translation>
    </message>
</context>
<context>
    <name>VoiceTraAssSetting</name>
    <message>
        <source>请选择</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Suprimir</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>Mostrar escritorio</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Dictado por voz</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Traducción por voz</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Asistente de voz</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>IA</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Ajustes del botón</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>Clic simple</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>Pulsación larga</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Combinación de teclas</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Botón de asistente</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Botón de traducción</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Botón de voz</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>Botón de la rueda</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>Abrir una dirección web</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>No abrir nada</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>Parece que no habló o que soltó el botón demasiado pronto</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>El dispositivo aún no está conectado; no se puede usar la voz</translation>
    </message>
</context>
</TS>
