<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>로그 창</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>창에 출력</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>파일에 출력</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>디버그에 출력</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>로그 지우기</translation>
    </message>
</context>
<context>
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>음성 인식</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>스크린샷 인식</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>스크린샷 번역</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>선택 텍스트 인식</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>선택 텍스트 번역</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>키 설정</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>음성 인식 언어</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>음성 번역 언어</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>스크린샷 인식 언어</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>스크린샷 번역 언어</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>선택 텍스트 인식 언어</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>선택 텍스트 번역 언어</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>음성 인식 중...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>이미지 인식 - 텍스트</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>이미지 인식 - 번역</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>선택 텍스트 - 번역</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>장치가 아직 연결되지 않아 음성을 사용할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>텍스트 추출(O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>번역(T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>파일로 저장(S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>클립보드에 복사(Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>채우기</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>색 선택</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>이미지 저장</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
</TS>
