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
</TS>
