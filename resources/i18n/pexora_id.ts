<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Jendela utama</translation>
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
