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
        <translation>Reconocimiento de texto seleccionado</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Traducción de texto seleccionado</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Configuración de teclas</translation>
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
        <translation>Idioma de reconocimiento de texto seleccionado</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Idioma de traducción de texto seleccionado</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Configuración</translation>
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
        <translation>Reconocimiento de imagen - Texto</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Reconocimiento de imagen - Traducción</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Texto seleccionado - Traducción</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>El dispositivo aún no está conectado; la voz no está disponible</translation>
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
