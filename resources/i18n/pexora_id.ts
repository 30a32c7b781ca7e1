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
