<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Cửa sổ chính</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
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
        <translation>Nhận dạng ảnh màn hình</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Dịch ảnh màn hình</translation>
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
        <translation>Cài đặt nút</translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Cửa sổ nhật ký</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Xuất ra cửa sổ</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Ghi ra tệp</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Xuất ra Debug</translation>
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
        <translation>Ngôn ngữ nhận dạng ảnh màn hình</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Ngôn ngữ dịch ảnh màn hình</translation>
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
        <translation>Chọn</translation>
    </message>
</context>
<context>
    <name>SystemSetting</name>
    <message>
        <source>通用设置</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>显示语言</source>
        <translation>Ngôn ngữ hiển thị</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Phiên bản phần mềm</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Khởi động cùng hệ thống</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>Ghi nhật ký</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>Tải lên nhật ký</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Nhật ký</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Phần cứng</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>Phiên bản firmware</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Số sê-ri</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Tải lên</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> thành công</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> thất bại</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>Máy chủ đang bận. Vui lòng thử lại sau.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>Không tìm thấy tệp nhật ký.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Lỗi không xác định</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Sao chép</translation>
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
        <translation>Nhận dạng chữ trong ảnh</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Dịch chữ trong ảnh</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Dịch văn bản đã chọn</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>Kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>Tải xuống ngay</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>Đã có phiên bản mới</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>Đang kiểm tra...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>Lỗi mạng: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>Phiên bản mới: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>Đã là bản mới nhất</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>Bộ cài đặt bị lỗi</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>Địa chỉ tải xuống không hợp lệ</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>Không thể tạo tệp</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>Có vẻ bạn chưa nói gì hoặc nhấn nút quá nhanh</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Thiết bị chưa kết nối, chưa thể dùng giọng nói</translation>
    </message>
</context>
</TS>
