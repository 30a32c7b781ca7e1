<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>AKeySetting</name>
    <message>
        <source>AI大模型</source>
        <translation>Model AI</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Input suara</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Asisten suara</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>Terjemahan layar</translation>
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
        <translation>Tampilkan desktop</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>Pencarian web</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>Buka halaman web</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Tombol kustom</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Tekan lama</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>Tekan singkat</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>Pilih</translation>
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
        <translation>Ketik sambil berbicara</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>Kalimat utuh</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>Pengenalan suara</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>Tanda baca</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Bahasa pengenalan</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Pencarian suara</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>Mesin pencari</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>Mode input</translation>
    </message>
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Jendela utama</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>Informasi debug</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>Menghubungkan perangkat</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>Perangkat ditutup</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>Perangkat sudah terhubung; mode saat ini diputuskan</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Hubungkan perangkat</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Putuskan</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>Setelah berganti mode, hubungkan ulang perangkat secara manual</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>Jendela log</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>Cek info perangkat</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>Roda membuka alamat</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>Roda tidak membuka apa pun</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>Mulai rekam</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>Hentikan rekaman</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>Putar rekaman</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>Dekode data</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>Info tombol</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>Uji tombol</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>Dikte suara</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>Lepas dikte suara</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>Dikte terjemahan</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>Lepas dikte terjemahan</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>Model mouse: %1; Mode koneksi: %2; SN: %3; Baterai: %4; Firmware: %5; DPI: %6; Sakelar roda: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>Tombol terjemahan ditekan; jumlah: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>Tombol terjemahan dilepas; jumlah: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>Tombol suara ditekan; jumlah: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>Tombol suara dilepas; jumlah: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>Tombol pencarian ditekan; jumlah: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>Tombol pencarian dilepas; jumlah: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>添加个性化指令</source>
        <translation>Tambah perintah khusus</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>Perintah suara + pilih folder → ucapkan perintah untuk membuka folder</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>Perintah suara + pilih file aplikasi → ucapkan perintah untuk menjalankan aplikasi</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>Perintah suara + masukkan alamat lengkap (https://...) → ucapkan perintah untuk membuka situs web</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Jenis perintah</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Perintah suara</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Aplikasi</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Situs web</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Buat</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Pilih folder</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>Tambah perintah suara</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>Input suara</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Pencarian suara</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>Asisten suara AI</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>Tidak ada teks yang dikenali</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Tutup</translation>
    </message>
</context>
<context>
    <name>InsSetting</name>
    <message>
        <source>Form</source>
        <translation>Formulir</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Aplikasi</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Situs web</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+ Tambah perintah</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>Jenis perintah</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>Perintah suara</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Ubah</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>Perintah &quot;%1&quot; gagal dijalankan. Periksa targetnya</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Buka</translation>
    </message>
</context>
<context>
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>Pengenalan suara</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>Pengenalan tangkapan layar</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>Terjemahan tangkapan layar</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>Pengenalan teks terpilih</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>Terjemahan teks terpilih</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Pengaturan tombol</translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>Jendela log</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>Tampilkan di jendela</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>Tulis ke berkas</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Kirim ke Debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Hapus log</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>Pemberitahuan</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Berhasil diperbarui</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Pengaturan mouse</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Pengaturan cerdas</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>Pengaturan terjemahan</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>Perintah cloud</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Pengaturan aplikasi</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>Panduan penggunaan</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>Klien AI</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>Model AI</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>Navigasi AI</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>Notulen rapat</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>Yakin ingin keluar dari program?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>Mode koneksi</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>Baterai:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Keluar</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>Folder log</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>Baterai lemah</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>Baterai tinggal %1%. Segera isi daya!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>Gagal terhubung ke server! Silakan hubungi layanan pelanggan</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>Kode kesalahan server:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>Buat catatan rapat</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>Nama rapat</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Durasi</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>Isi rapat</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Tindakan</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>Kesalahan basis data</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>Tidak dapat membuka berkas basis data</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>Gagal menginisialisasi tabel data</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>Notulen rapat</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>Isi rapat langsung</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>Rekaman rapat</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>Terjemahan rapat</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>Ringkasan rapat AI</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Salin ke papan klip</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Ekspor ke Word</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>Ringkasan AI</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Ekspor ke Word</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Putar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Jeda</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Berhenti</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Hentikan pencatatan</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Mulai pencatatan</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Ekspor dokumen Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Dokumen Word (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Kesalahan</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>Tidak dapat membuat berkas: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Berhasil</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>Dokumen berhasil diekspor ke:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>Pengenalan teks gagal: tangkapan layar tidak dapat dibaca</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>Pengenalan teks gagal: layanan pengenalan belum diatur</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>Pengenalan teks gagal: balasan layanan pengenalan tidak dapat dibaca</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>Pengenalan teks gagal: layanan pengenalan mengembalikan kode kesalahan %1</translation>
    </message>
</context>
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Ekstrak teks (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Terjemahkan (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Simpan ke berkas (S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>Salin ke papan klip (Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Isi</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Pilih warna</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Simpan gambar</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>Bahasa pengenalan suara</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>Bahasa terjemahan suara</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>Bahasa pengenalan tangkapan layar</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>Bahasa terjemahan tangkapan layar</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>Bahasa pengenalan teks terpilih</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>Bahasa terjemahan teks terpilih</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Pilih</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>Tombol</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>Perangkat tidak terhubung</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>Periksa apakah Bluetooth aktif</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>Periksa apakah receiver terpasang</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>Periksa apakah mouse menyala</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>Coba hubungkan</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Tombol suara</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Tombol terjemahan</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Tombol asisten</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>Tombol roda</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>Tombol kustom</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Input suara</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>Tombol AI</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>Pencarian suara</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>Tekan kombinasi tombol...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>Hapus kombinasi tombol</translation>
    </message>
</context>
<context>
    <name>SystemSetting</name>
    <message>
        <source>通用设置</source>
        <translation>Umum</translation>
    </message>
    <message>
        <source>显示语言</source>
        <translation>Bahasa tampilan</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Versi perangkat lunak</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Jalankan saat masuk</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>Catat log</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>Unggah log</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Perangkat keras</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>Versi firmware</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Nomor seri</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Periksa pembaruan</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Unggahan</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> berhasil</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> gagal</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>Server sedang sibuk. Silakan coba lagi nanti.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>Berkas log tidak ditemukan.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Kesalahan tidak diketahui</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Salin</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Disalin</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Mengenali suara...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Pengenalan teks gambar</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Terjemahan teks gambar</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Terjemahan teks terpilih</translation>
    </message>
</context>
<context>
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>Pilih</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>Bahasa sumber</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>Bahasa target</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>Terjemahan teks terpilih</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>Terjemahan tangkapan layar</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>Pintasan: Alt+X</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>Cek pembaruan</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>Unduh sekarang</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>Versi baru tersedia</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>Memeriksa...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>Kesalahan jaringan: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>Versi baru: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>Sudah versi terbaru</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>Installer tidak valid</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Kesalahan</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>Alamat unduhan tidak valid</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>Tidak dapat membuat berkas</translation>
    </message>
</context>
<context>
    <name>VoiceTraAssSetting</name>
    <message>
        <source>请选择</source>
        <translation>Tidak ada</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Tempel</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Halaman sebelumnya</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Halaman berikutnya</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>Tampilkan desktop</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>Input suara</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>Terjemahan suara</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>Asisten suara</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Pengaturan tombol</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>Klik tunggal</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>Tekan lama</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Kombinasi tombol</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>Tombol asisten</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>Tombol terjemahan</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>Tombol suara</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>Tombol roda</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>Buka alamat web</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>Tidak membuka apa pun</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>Sepertinya Anda tidak berbicara atau menekan tombol terlalu singkat</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Perangkat belum terhubung, suara belum dapat digunakan</translation>
    </message>
</context>
</TS>
