/*
 * Builds the language tables in memory from space-separated code lists and two hand-written voice
 * lists. Each code is paired with thirteen names: fixed names from this file win, and resolveNames
 * gets the rest from ICU or its fallbacks. Row order follows list order, and the row number is the
 * position in the list. Once the tables are built, they are checked for empty names, and the
 * findings go to the caller's problem list; the tables are returned either way, so the caller must
 * look at that list before using them.
 */
#include "tables.h"

namespace langtables {

namespace {

// Skipping empty parts lets a list contain doubled or trailing spaces without producing a row with
// an empty code.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Without `en` the English key is left out entirely, so resolveNames still asks ICU for it. An
// empty string stored there would block that lookup.
NameOverrides zhEn(const char* zh, const char* en = nullptr)
{
    NameOverrides o{{ZhHans, QString::fromUtf8(zh)}};
    if (en)
        o.insert(En, QString::fromUtf8(en));
    return o;
}

// The position in the list is the Lang value, so names must be given in column order: the first is
// ZhHans, the fifth ZhHant, the thirteenth Ru. A name left out in the middle would shift all later
// ones into the wrong column; a list that stops early leaves the last columns to resolveNames.
NameOverrides all(std::initializer_list<const char*> names)
{
    NameOverrides o;
    int lang = 0;
    for (const char* name : names)
        o.insert(lang++, QString::fromUtf8(name));
    return o;
}

// Where both sets name the same language, `more` wins. `base` is taken by value, so the caller's
// set stays unchanged.
NameOverrides merged(NameOverrides base, const NameOverrides& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The service codes of lists A, B and C that ICU does not know as they are
// written, with the tag it knows them by.
QString icuTagOf(const QString& code)
{
    // The lookup is case-sensitive, and a code that is not listed is returned as it is. The result
    // is only used to ask ICU; the table cell keeps the service's own spelling.
    static const QHash<QString, QString> tags{
        {QStringLiteral("cn"), QStringLiteral("zh-Hans")},
        {QStringLiteral("cht"), QStringLiteral("zh-Hant")},
        {QStringLiteral("uy"), QStringLiteral("ug")},
    };
    return tags.value(code, code);
}

// Names of the language codes (lists A, B, C) that the program fixes or ICU
// lacks. Languages left out fall back as resolveNames says.
const QHash<QString, NameOverrides>& languageOverrides()
{
    // Keys are the codes exactly as the lists spell them, including case ("Jns"), not ICU's tags.
    // That is why "cn" and "zh-Hans" can have different names although both are looked up in ICU
    // as zh-Hans. An entry fixes only the languages it gives: "yue" sets the Simplified Chinese
    // name, and its English one still comes from ICU.
    static const QHash<QString, NameOverrides> o{
        {"cn", zhEn("中文(简体)", "Chinese (Simplified)")},
        {"cht", zhEn("中文(繁体)", "Chinese (Traditional)")},
        {"zh-Hans", zhEn("简体中文", "Simplified Chinese")},
        {"zh-Hant", zhEn("中文(繁体)", "Traditional Chinese")},
        {"yue", zhEn("广东话")},
        {"id", zhEn("印尼语")},
        {"jy", merged(zhEn("粤语（粤拼）", "Cantonese (Jyutping)"), {{ZhHant, "粵語（粵拼）"}})},
        {"kek", zhEn("凯克奇语", "Q'eqchi'")},
        {"mww", zhEn("白苗语", "Hmong Daw")},
        {"otq", merged(zhEn("克雷塔罗奥托米语", "Querétaro Otomi"), {{Es, "Otomí de Querétaro"}})},
        {"yua", merged(zhEn("尤卡坦玛雅语", "Yucatec Maya"), {{Es, "Maya yucateco"}})},
        {"mrj", zhEn("西马里语")},
        {"gom", zhEn("果阿孔卡尼语")},
        {"lzh", zhEn("文言文")},
        {"prs", {{ZhHant, "達利文"}}},
        // Cells with a comma: the table writes them quoted.
        {"ceb", {{Hi, "सिबुआनो, बिसाया"}, {Th, "เซบู, บีซายา"}}},
        {"tet", {{Hi, "तेतुम, तेतुन"}, {Th, "เตตุม, เตตุน"}}},
        {"bfy", merged(zhEn("巴盖利语", "Bagheli"), {{Hi, "बघेली"}})},
        {"bfz", merged(zhEn("马哈苏帕哈里语", "Mahasu Pahari"), {{Hi, "महासु पहाड़ी"}})},
        {"bgc", merged(zhEn("哈里亚纳语"), {{Hi, "हरियाणवी"}})},
        {"bns", merged(zhEn("本德尔康迪语", "Bundeli"), {{Hi, "बुंदेली"}})},
        {"cnr-cyrl", zhEn("黑山语（西里尔文）")},
        {"cnr-latn", zhEn("黑山语（拉丁文）")},
        {"dhi", merged(zhEn("迪马尔语", "Dhimal"), {{Hi, "धिमाल"}})},
        {"gvr", merged(zhEn("古隆语", "Gurung"), {{Hi, "गुरुङ"}})},
        {"hlb", merged(zhEn("哈尔比语", "Halbi"), {{Hi, "हल्बी"}})},
        {"hne", merged(zhEn("恰蒂斯加尔语", "Chhattisgarhi"), {{Hi, "छत्तीसगढ़ी"}})},
        {"hni", zhEn("哈尼语", "Hani")},
        {"hoc", merged(zhEn("霍语", "Ho"), {{Hi, "हो"}})},
        {"Jns", merged(zhEn("乔萨里语", "Jaunsari"), {{Hi, "जौनसारी"}})},
        {"kfq", merged(zhEn("科尔库语", "Korku"), {{Hi, "कोरकू"}})},
        {"klr", merged(zhEn("卡林语", "Khaling"), {{Hi, "खालिङ"}})},
        {"kmj", merged(zhEn("库马尔巴格帕哈里亚语", "Kumarbhag Paharia"), {{Hi, "कुमारभाग पहाड़िया"}})},
        {"kpy", zhEn("科里亚克语", "Koryak")},
        {"rab", merged(zhEn("占林语", "Chamling"), {{Hi, "चामलिङ"}})},
        {"sck", merged(zhEn("萨德里语", "Sadri"), {{Hi, "सादरी"}})},
        {"srx", merged(zhEn("西尔毛里语", "Sirmauri"), {{Hi, "सिरमौरी"}})},
        {"thf", merged(zhEn("塘米语", "Thangmi"), {{Hi, "थंगमी"}})},
        {"xnr", merged(zhEn("康格里语", "Kangri"), {{Hi, "कांगड़ी"}})},
        {"xsr", merged(zhEn("夏尔巴语", "Sherpa"), {{Hi, "शेर्पा"}})},
    };
    return o;
}

// Names for one code of lists A, B or C, in the form numberedTable expects from its callback.
Names languageNames(const QString& code)
{
    if (code == QLatin1String("tlh-Piqd")) {
        // Klingon in its own script: ICU names the language, not the script.
        NameOverrides o;
        // Each column gets an override, so resolveNames never asks ICU about tlh-Piqd itself. The
        // suffix keeps this row distinct from tlh-Latn, which is in the same list.
        for (int lang = 0; lang < kLangCount; ++lang)
            o.insert(lang, icuName(QStringLiteral("tlh"), Lang(lang), NameStyle::Language) + QStringLiteral(" (pIqaD)"));
        return resolveNames(code, NameStyle::Locale, o);
    }
    // Overrides are looked up by the service's code, ICU by the mapped tag. For "cht" the
    // overrides give 中文(繁体) and "Chinese (Traditional)", and the other eleven columns are asked
    // for as zh-Hant. "uy" has no overrides, so its whole row is asked for as ug.
    return resolveNames(icuTagOf(code), NameStyle::Locale, languageOverrides().value(code));
}

// Makes one row per code, in list order. `names` is called once for each code and must return a
// complete set, because nothing is filled in here.
Table numberedTable(const QString& file, const QStringList& codes, const std::function<Names(const QString&)>& names)
{
    Table table{file, {}};
    for (const QString& code : codes)
        table.rows.append({QString::number(table.rows.size() + 1), code, names(code)});
    return table;
}

// Adjacent literals are joined into one string, so each line but the last needs its trailing
// space; without it, the last code of one line and the first of the next would merge into one.
// Order matters too: a code inserted in the middle renumbers every row after it. This list feeds
// five tables, so an edit changes them all.
const char* const kListA =
    "cn cht en yue ko ru fr id ar ja af es az ba be bem bg bi bn bs ca ceb co crs cs cy da de ee el eo et eu fa "
    "fi fil fj fy ga gd gl gu ha haw he hi hr ht hu hy am ig is it jv jy ka kek kg kk km kn ku ky la lb lg ln lo "
    "lt lv mg mhr mi mk ml mn mr mrj ms mt mww my nb ne nl no ny om os otq pa pap pl ps rn ro rw sd sg si sk sl "
    "sm sn so sq sr st su sv sw ta te tg tn th ti tig tk to tpi tr ts tt tw ty udm uk ur uy uz vi war xh yi yo "
    "yua pt zu";
// Shared by four tables. Some languages are spelled differently from list A, such as zh-Hans for
// cn and ug for uy, so a code cannot be moved between the lists unchanged.
const char* const kListB =
    "zh-Hans zh-Hant en yue ko ru fr id ar ja brx bs ca cs cy da de doi dsb dv el bo es et eu fa fi fil fj fo bg "
    "fr-ca ga gl gom gu ha he hi hr hsb ht hu hy as ig ikt is it iu iu-Latn bn ka kk km kmr kn ko ks ku ky ln lo "
    "lt lug lv lzh mai mg mi mk ml mn-Cyrl mn-Mong mr ms mt mww my nb ne nl nso nya or otq pa pl prs ps pt pt-pt "
    "ro ba run rw sd si sk sl sm sn so sq sr-Cyrl sr-Latn st sv sw ta te th ti tk tlh-Latn tlh-Piqd tn to tr tt "
    "ty ug uk ur uz vi xh yo yua af am az zu bho";
// Used by one table only. Several codes here depend on languageOverrides for their names, so a new
// code that ICU cannot name needs an entry there as well.
const char* const kListC =
    "en id zh-Hans ja ko zh-Hant af anp ar ast awa az be-cyrl be-latn bfy bfz bg bgc bho bi bns br bra brx bs "
    "bua ca ceb ch cnr-cyrl cnr-latn co crh cs csb cy da de dhi doi dsb es et eu fa fi fil fj fo fr fur fy ga "
    "gag gd gil gl gon gv gvr haw hi hlb hne hni hoc hr hsb ht hu ia is it iu Jns jv kaa kaa-cyrl kac kea kfq "
    "kha kk-cyrl kk-latn kl klr kmj kos kpy krc kru ksh ku-arab ku-latn kum kw ky la lb lkt lt mi mn mr ms mt "
    "mww myv nap ne niu nl no nog oc os pa pl prs ps pt quc rab rm ro ru sa sat sck sco sk sl sm sma sme smj "
    "smn sms so sq sr-latn srx sv sw tet tg thf tk to tr tt tyv ug ur uz uz-arab uz-cyrl vo wae xnr xsr yua za "
    "zu";
// Language and region pairs, named by recognitionLocaleNames and not by languageOverrides; a name
// fixed there has no effect on these rows.
const char* const kListF =
    "en-US id-ID ja-JP ko-KR zh-CN fr-FR af-ZA am-ET ar-SA da-DK de-AT de-CH de-DE el-GR es-ES et-EE eu-ES "
    "fa-IR fi-FI fil-PH ga-IE gl-ES gu-IN he-IL hi-IN hr-HR hu-HU hy-AM is-IS it-IT jv-ID ka-GE kk-KZ km-KH "
    "kn-IN lo-LA lt-LT lv-LV mk-MK ml-IN mn-MN mr-IN ms-MY mt-MT my-MM nb-NO ne-NP nl-NL or-IN pa-IN pl-PL "
    "ps-AF pt-BR ro-RO ru-RU si-LK sk-SK sl-SI so-SO sq-AL sr-RS sv-SE sw-KE ta-IN te-IN th-TH tr-TR uk-UA "
    "ur-IN uz-UZ vi-VN zu-ZA zh-HK yue-CN zh-TW";

// Only single cells are fixed here. For ko-KR just the Simplified Chinese name is replaced, and
// the other twelve columns are asked of ICU with the region included.
Names recognitionLocaleNames(const QString& code)
{
    NameOverrides o;
    if (code == QLatin1String("zh-CN")) {
        o.insert(ZhHans, QStringLiteral("中文（普通话 简体）"));
    } else if (code == QLatin1String("ko-KR")) {
        o.insert(ZhHans, QStringLiteral("韩语(韩国)"));
    } else if (code == QLatin1String("zh-TW")) {
        // Cells with a comma: the table writes them quoted.
        for (Lang lang : {Hi, Th})
            o.insert(lang, icuName(QStringLiteral("zh-Hant-TW"), lang, NameStyle::Locale));
    }
    // For zh-TW the Hindi and Thai cells already hold the names of zh-Hant-TW, script included,
    // while the other columns are looked up by the plain code.
    return resolveNames(code, NameStyle::Locale, o);
}

// Voice recognition outside the domestic service set: fixed Chinese and
// English names; the other languages name the language alone.
Table voiceIdentify()
{
    // `code` goes into the table as written and `tag` is what ICU is asked for. They are kept
    // apart because one cannot be derived from the other: MANDARIN is looked up as zh, and TTT as
    // ne.
    struct Entry {
        const char* code;
        const char* tag;
        const char* zh;
        const char* en;
    };
    const Entry entries[] = {
        {"id_ID", "id", "印尼语", "Indonesian"},     {"MANDARIN", "zh", "普通话", "Mandarin"},
        {"en_us", "en", "英语", "English"},          {"ms_MY", "ms", "马来语", "Malay"},
        {"hi_in", "hi", "印地语", "Hindi"},          {"ru-ru", "ru", "俄语", "Russian"},
        {"ja_jp", "ja", "日语", "Japanese"},         {"ko_kr", "ko", "韩语", "Korean"},
        {"vi_VN", "vi", "越南语", "Vietnamese"},     {"th_TH", "th", "泰语", "Thai"},
        {"bg_bg", "bg", "保加利亚语", "Bulgarian"},  {"fr_fr", "fr", "法语", "French"},
        {"de_DE", "de", "德语", "German"},           {"ar_il", "ar", "阿拉伯语", "Arabic"},
        {"bn_BD", "bn", "孟加拉语", "Bengali"},      {"es_es", "es", "西班牙语", "Spanish"},
        {"TTT", "ne", "尼泊尔语", "Nepali"},
    };
    // ICU's name for zh is that of Chinese in general, so this row needs its own name in all
    // thirteen columns.
    const NameOverrides mandarin = all({"普通话", "Mandarin", "Mandarin", "중국어 표준어", "普通話", "標準中国語",
                                        "Tiếng Phổ thông", "จีนกลาง", "Mandarín", "Mandarino", "Mandarin",
                                        "मंदारिन", "Путунхуа"});
    Table table{QStringLiteral("voice_identify.csv"), {}};
    for (const Entry& e : entries) {
        // Other entries start from an empty set. The two inserts below then apply to every entry
        // and replace the Chinese and English names of the Mandarin set too, so a change to those
        // two belongs in `entries`.
        NameOverrides o = QString::fromUtf8(e.code) == QLatin1String("MANDARIN") ? mandarin : NameOverrides{};
        o.insert(ZhHans, QString::fromUtf8(e.zh));
        o.insert(En, QString::fromUtf8(e.en));
        // The size is read before the row is appended, so the first entry, id_ID, gets number 1.
        // Its cells are 印尼语 and Indonesian from the entry, and ICU's names for id in the other
        // eleven columns.
        table.rows.append({QString::number(table.rows.size() + 1), QString::fromUtf8(e.code),
                           resolveNames(QString::fromUtf8(e.tag), NameStyle::Language, o)});
    }
    return table;
}

// The domestic service's recognition languages and dialects.
Table voiceIdentifyDomestic()
{
    // An entry built with all() names thirteen columns, so its tag is never looked up. Entries
    // built with zhEn() fix two columns and need a real tag for the other eleven, as cn_cantonese
    // does with yue-Hans.
    struct Entry {
        const char* code;
        const char* tag; // ICU's tag for the names not given below
        NameOverrides names;
    };
    const Entry entries[] = {
        {"zh_cn", "", all({"普通话（简体）", "Mandarin", "Mandarin (Sederhana)", "중국어 표준어(간체)", "普通話（簡體）",
                           "標準中国語（簡体字）", "Tiếng Phổ thông (Giản thể)", "จีนกลาง (ตัวย่อ)",
                           "Mandarín (simplificado)", "Mandarino (semplificato)", "Mandarin (Ringkas)",
                           "मंदारिन (सरलीकृत)", "Путунхуа (упрощённое письмо)"})},
        {"zh_cn_taiwan_traditional", "",
         all({"普通话（繁体）", "Mandarin Tradisional", "Mandarin (Tradisional)", "중국어 표준어(번체)", "普通話（繁體）",
              "標準中国語（繁体字）", "Tiếng Phổ thông (Phồn thể)", "จีนกลาง (ตัวเต็ม)", "Mandarín (tradicional)",
              "Mandarino (tradizionale)", "Mandarin (Tradisional)", "मंदारिन (पारंपरिक)",
              "Путунхуа (традиционное письмо)"})},
        {"en", "en", zhEn("英语", "English")},
        {"zh_cn_henanese", "",
         all({"河南话", "Henan dialect", "Dialek Henan", "허난 방언", "河南話", "河南語", "Phương ngữ Hà Nam",
              "ภาษาถิ่นเหอหนาน", "Dialecto de Henan", "Dialetto dello Henan", "Dialek Henan", "हेनान बोली",
              "Хэнаньский диалект"})},
        {"cn_cantonese", "yue-Hans", zhEn("广东话（简体）", "Cantonese (Simplified)")},
        {"zh_cn_cantonese_traditional", "yue-Hant", zhEn("广东话（繁体）", "Cantonese (Traditional)")},
        {"zh_cn_shanghainese", "",
         all({"上海话", "Shanghainese", "Bahasa Shanghai", "상하이어", "上海話", "上海語", "Tiếng Thượng Hải",
              "ภาษาเซี่ยงไฮ้", "Shanghainés", "Shanghainese", "Bahasa Shanghai", "शंघाई बोली",
              "Шанхайский диалект"})},
        {"zh_cn_nanchangnese", "",
         all({"南昌话", "Nanchang dialect", "Dialek Nanchang", "난창 방언", "南昌話", "南昌語", "Phương ngữ Nam Xương",
              "ภาษาถิ่นหนานชาง", "Dialecto de Nanchang", "Dialetto di Nanchang", "Dialek Nanchang",
              "नानचांग बोली", "Наньчанский диалект"})},
        {"zh_cn_cn_cantonese", "",
         all({"普通话+广东话", "Mandarin+Cantonese", "Mandarin+Kanton", "중국어 표준어+광둥어", "普通話+廣東話",
              "標準中国語+広東語", "Tiếng Phổ thông+Tiếng Quảng Đông", "จีนกลาง+กวางตุ้ง", "Mandarín+Cantonés",
              "Mandarino+Cantonese", "Mandarin+Kantonis", "मंदारिन+कैंटोनीज़", "Путунхуа+кантонский"})},
        {"zh_cn_cn_lmz", "",
         all({"普通话+四川话", "Mandarin+Sichuan dialect", "Mandarin+Dialek Sichuan", "중국어 표준어+쓰촨 방언",
              "普通話+四川話", "標準中国語+四川語", "Tiếng Phổ thông+Phương ngữ Tứ Xuyên", "จีนกลาง+ภาษาถิ่นเสฉวน",
              "Mandarín+Dialecto de Sichuan", "Mandarino+Dialetto del Sichuan", "Mandarin+Dialek Sichuan",
              "मंदारिन+सिचुआन बोली", "Путунхуа+сычуаньский диалект"})},
        {"zh_cn_minnanese", "",
         all({"闽南话", "Minnan dialect", "Dialek Minnan", "민난어", "閩南話", "閩南語", "Tiếng Mân Nam",
              "ภาษาหมิ่นหนาน", "Minnan", "Minnan", "Dialek Minnan", "मिननान बोली", "Миньнаньский диалект"})},
        {"zh_cn_lmz", "",
         all({"四川话", "Sichuan dialect", "Dialek Sichuan", "쓰촨 방언", "四川話", "四川語", "Phương ngữ Tứ Xuyên",
              "ภาษาถิ่นเสฉวน", "Dialecto de Sichuan", "Dialetto del Sichuan", "Dialek Sichuan", "सिचुआन बोली",
              "Сычуаньский диалект"})},
        {"zh_cn_wuhanese", "",
         all({"武汉话", "Wuhan dialect", "Dialek Wuhan", "우한 방언", "武漢話", "武漢語", "Phương ngữ Vũ Hán",
              "ภาษาถิ่นอู่ฮั่น", "Dialecto de Wuhan", "Dialetto di Wuhan", "Dialek Wuhan", "वुहान बोली",
              "Уханьский диалект"})},
        {"zh_cn_hakkanese", "",
         all({"客家话", "hakka dialect", "Bahasa Hakka", "객가어", "客家話", "客家語", "Tiếng Khách Gia", "ภาษาแคะ",
              "Hakka", "Hakka", "Bahasa Hakka", "हक्का", "Хакка"})},
    };
    Table table{QStringLiteral("voice_identify_cn.csv"), {}};
    // Locale style keeps the script in ICU's names, which separates the yue-Hans and yue-Hant rows
    // in the columns that are not fixed.
    for (const Entry& e : entries)
        table.rows.append({QString::number(table.rows.size() + 1), QString::fromUtf8(e.code),
                           resolveNames(QString::fromUtf8(e.tag), NameStyle::Locale, e.names)});
    // Dialects of the dialect service, offered in a Chinese interface only.
    for (const QString& dialect : words("贵阳话 昆明话 西安话 郑州话 太原话 兰州话 银川话 西宁话 南京话 合肥话 长沙话 "
                                        "苏州话 杭州话 济南话 天津话 黑龙江话 吉林话 辽宁话")) {
        // These rows bypass resolveNames on purpose of their layout: only the Simplified Chinese
        // cell is filled, and the other twelve stay empty instead of falling back to it. All
        // eighteen share one code, so only the name tells them apart. The empty row number is what
        // exempts them from checkNamed.
        Names names;
        names[ZhHans] = dialect;
        table.rows.append({QString(), QStringLiteral("16k_zh_dialect"), names});
    }
    return table;
}

// Runs on finished rows, after the fallbacks. A gap found here therefore means that the English
// name was empty as well, and the usual remedy is an override for that code. `problems` must point
// to a list; findings are appended to what it already holds.
void checkNamed(const Table& table, QStringList* problems)
{
    for (const Row& row : table.rows) {
        if (row.number.isEmpty())
            continue;
        for (int lang = 0; lang < kLangCount; ++lang)
            if (row.names[lang].isEmpty())
                *problems << table.file + QLatin1Char(' ') + row.code + QStringLiteral(": no name in column ")
                                 + QString::number(lang + 2);
    }
}

}

// Returns thirteen tables: three for voice recognition, five from list A, four from list B and one
// from list C. Each table's file name is relative, and the caller chooses the directory.
QVector<Table> buildTables(QStringList* problems)
{
    QVector<Table> tables{voiceIdentify(), voiceIdentifyDomestic(),
                          numberedTable(QStringLiteral("voice_identify_msWin10.csv"), words(kListF),
                                        recognitionLocaleNames)};
    // The names are resolved again for each file, so a code without a name is reported once per
    // table, five times for list A.
    for (const char* file : {"voice_translate_cn.csv", "ocr_identify_cn.csv", "ocr_translate_cn.csv",
                             "words_identify_cn.csv", "words_translate_cn.csv"})
        tables << numberedTable(QString::fromUtf8(file), words(kListA), languageNames);
    for (const char* file : {"voice_translate.csv", "ocr_translate.csv", "words_identify.csv", "words_translate.csv"})
        tables << numberedTable(QString::fromUtf8(file), words(kListB), languageNames);
    tables << numberedTable(QStringLiteral("ocr_identify.csv"), words(kListC), languageNames);
    // Checking after everything is built reports the gaps of all tables in one run instead of
    // stopping at the first.
    for (const Table& table : tables)
        checkNamed(table, problems);
    return tables;
}

}
