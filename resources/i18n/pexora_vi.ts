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
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>Nhận dạng giọng nói</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Nhận dạng ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Dịch ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Nhận dạng văn bản đã chọn</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Dịch văn bản đã chọn</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Cài đặt phím</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>Ngôn ngữ nhận dạng giọng nói</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>Ngôn ngữ dịch giọng nói</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Ngôn ngữ nhận dạng ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Ngôn ngữ dịch ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Ngôn ngữ nhận dạng văn bản đã chọn</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Ngôn ngữ dịch văn bản đã chọn</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Cài đặt</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Đã sao chép</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Đang nhận dạng giọng nói...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Nhận dạng ảnh - Văn bản</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Nhận dạng ảnh - Bản dịch</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Văn bản đã chọn - Bản dịch</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Thiết bị chưa kết nối, chưa thể dùng giọng nói</translation>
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
