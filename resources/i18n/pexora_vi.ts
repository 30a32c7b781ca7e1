<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Cửa sổ nhật ký</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Hiển thị trong cửa sổ</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Ghi vào tệp</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Ghi ra gỡ lỗi</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Xóa nhật ký</translation>
    </message>
</context>
</TS>
