<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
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
        <translation>Tulis ke debug</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Hapus log</translation>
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
        <translation>Pengaturan</translation>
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
        <translation>Tersalin</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>Mengenali suara...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>Pengenalan gambar - Teks</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>Pengenalan gambar - Terjemahan</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>Teks terpilih - Terjemahan</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>Perangkat belum terhubung; suara belum dapat digunakan</translation>
    </message>
</context>
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>Ambil teks (O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>Terjemahkan (T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>Simpan ke file (S)</translation>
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
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>Tutup</translation>
    </message>
</context>
</TS>
