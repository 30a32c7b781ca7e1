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
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Trích xuất văn bản (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Dịch (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Lưu vào tệp (S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>Sao chép vào bộ nhớ tạm (Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Tô màu</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Chọn màu</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Lưu ảnh</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
</context>
</TS>
