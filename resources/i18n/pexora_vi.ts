<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>AKeySetting</name>
    <message>
        <source>AI大模型</source>
        <translation>Mô hình AI</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Nhập bằng giọng nói</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Trợ lý giọng nói</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>Dịch màn hình</translation>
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
        <translation>Hiện màn hình nền</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>Tìm kiếm web</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>Mở trang web</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Nút tùy chỉnh</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Nhấn giữ</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>Nhấn nhanh</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Chọn</translation>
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
        <translation>Gõ trong khi nói</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>Nhập cả câu</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>Nhận dạng giọng nói</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>Thêm dấu câu</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Ngôn ngữ nhận dạng</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Tìm kiếm bằng giọng nói</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>Công cụ tìm kiếm</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Cài đặt nhập</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>Chế độ nhập</translation>
    </message>
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Cửa sổ chính</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>Thông tin gỡ lỗi</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>Đang kết nối thiết bị</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>Thiết bị đã đóng</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>Thiết bị đã kết nối; đang ngắt chế độ hiện tại</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Kết nối thiết bị</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Ngắt kết nối</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>Sau khi đổi chế độ, hãy kết nối lại thiết bị thủ công</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>Cửa sổ nhật ký</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>Truy vấn thông tin thiết bị</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>Con lăn mở địa chỉ</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>Con lăn không mở gì</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>Bắt đầu ghi âm</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>Dừng ghi âm</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>Phát bản ghi âm</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>Giải mã dữ liệu</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>Thông tin nút</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>Kiểm tra nút</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>Đọc chính tả bằng giọng nói</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>Thả đọc chính tả</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>Đọc chính tả có dịch</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>Thả đọc chính tả có dịch</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>Mẫu chuột: %1; Chế độ kết nối: %2; SN: %3; Pin: %4; Firmware: %5; DPI: %6; Công tắc con lăn: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>Đã nhấn nút dịch; số lần: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>Đã thả nút dịch; số lần: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>Đã nhấn nút giọng nói; số lần: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>Đã thả nút giọng nói; số lần: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>Đã nhấn nút tìm kiếm; số lần: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>Đã thả nút tìm kiếm; số lần: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>Dialog</source>
        <translation>Hộp thoại</translation>
    </message>
    <message>
        <source>添加个性化指令</source>
        <translation>Thêm lệnh tùy chỉnh</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>Lệnh giọng nói + chọn thư mục → nói lệnh để mở thư mục</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>Lệnh giọng nói + chọn tệp ứng dụng → nói lệnh để khởi động ứng dụng</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>Lệnh giọng nói + nhập địa chỉ đầy đủ (https://...) → nói lệnh để mở trang web</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Loại lệnh</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Lệnh giọng nói</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Mục tiêu</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Thư mục</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Trang web</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Tạo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Mở</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Chọn thư mục</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>Thêm lệnh giọng nói</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>Nhập bằng giọng nói</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Tìm kiếm bằng giọng nói</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>Trợ lý giọng nói AI</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>Không nhận dạng được văn bản nào</translation>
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
    <name>InsSetting</name>
    <message>
        <source>Form</source>
        <translation>Biểu mẫu</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Thư mục</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Trang web</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+ Thêm lệnh</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Loại lệnh</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Lệnh giọng nói</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Mục tiêu</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Sửa</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>Không thực hiện được lệnh &quot;%1&quot;. Hãy kiểm tra mục tiêu</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Mở</translation>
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
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>Thông báo</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Cập nhật thành công</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Cài đặt chuột</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Cài đặt thông minh</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>Cài đặt dịch</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>Lệnh đám mây</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Cài đặt phần mềm</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>Hướng dẫn sử dụng</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>Ứng dụng AI</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>Mô hình AI</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>Điều hướng AI</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>Biên bản cuộc họp</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>Bạn có chắc muốn thoát chương trình không?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Mẫu: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>Chế độ kết nối</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>Pin:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Phiên bản</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Thoát</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>Thư mục nhật ký</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>Cảnh báo pin yếu</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>Pin chỉ còn %1%, vui lòng sạc sớm!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>Lỗi kết nối máy chủ! Vui lòng liên hệ bộ phận hỗ trợ</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>Mã lỗi máy chủ:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>Tạo biên bản cuộc họp</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>Tên cuộc họp</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>Nội dung cuộc họp</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Thao tác</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>Lỗi cơ sở dữ liệu</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>Không thể mở tệp cơ sở dữ liệu</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>Khởi tạo bảng dữ liệu thất bại</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>Biên bản cuộc họp</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>Nội dung cuộc họp trực tiếp</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>Bản ghi âm cuộc họp</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>Bản dịch cuộc họp</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>Tóm tắt cuộc họp bằng AI</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Sao chép vào bảng nhớ tạm</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Xuất sang Word</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>Tóm tắt AI</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Xuất sang Word</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Phát</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Tạm dừng</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Dừng</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Dừng ghi</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Bắt đầu ghi</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Xuất tài liệu Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Tài liệu Word (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>Không thể tạo tệp: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Thành công</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>Đã xuất tài liệu thành công tới:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>Nhận dạng văn bản thất bại: không đọc được ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>Nhận dạng văn bản thất bại: dịch vụ nhận dạng chưa được thiết lập</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>Nhận dạng văn bản thất bại: không đọc được phản hồi của dịch vụ nhận dạng</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>Nhận dạng văn bản thất bại: dịch vụ nhận dạng trả về mã lỗi %1</translation>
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
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>Cài đặt nút</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>Chưa kết nối thiết bị</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>Kiểm tra Bluetooth đã bật chưa</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>Kiểm tra bộ thu đã được cắm chưa</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>Kiểm tra chuột đã bật chưa</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>Thử kết nối</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Nút giọng nói</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Nút dịch</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Nút trợ lý</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>Nút con lăn</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Nút tùy chỉnh</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Nhập bằng giọng nói</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>Nút AI</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Tìm kiếm bằng giọng nói</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>Nhấn tổ hợp phím...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>Xóa tổ hợp phím</translation>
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
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Ngôn ngữ nguồn</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>Ngôn ngữ đích</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>Dịch văn bản đã chọn</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>Dịch ảnh màn hình</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>Phím tắt: Alt+X</translation>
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
    <name>VoiceTraAssSetting</name>
    <message>
        <source>请选择</source>
        <translation>Chưa chọn</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Dán</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Trang trước</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Trang sau</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>Hiện màn hình nền</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Nhập bằng giọng nói</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Dịch giọng nói</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Trợ lý giọng nói</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Cài đặt nút</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>Nhấn một lần</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>Nhấn giữ</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Tổ hợp phím</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Nút trợ lý</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Nút dịch</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Nút giọng nói</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>Nút con lăn</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>Mở địa chỉ web</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>Không mở gì</translation>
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
