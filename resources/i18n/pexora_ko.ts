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
