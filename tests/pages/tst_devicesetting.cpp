// The device page against the shared mouse behind a simulated receiver: per
// model the rows, icons, fixed texts, short-press flags and the product file
// read; the product files' failures and first-run defaults; the DPI list and
// what it sends; the page switching with the link; that building it writes
// nothing; re-labelling on a language change; pictures of the page and its
// dialogs.
#include "core/setting/inifileinf.h"
#include "devicecase.h"
#include "imageprobe.h"
#include "productdata.h"
#include "setting.h"
#include "utils/apppaths.h"
#include "widget/common/iconbutton.h"
#include "widget/common/ripplewave.h"
#include "widget/el/button.h"
#include "widget/el/indicatorbutton.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/keysetting/akeysetting.h"
#include "widget/keysetting/shortcutlineedit.h"
#include "widget/keysetting/voicetraasssetting.h"
#include "widget/keysetting/wheelsetting.h"
#include "widgettestkit.h"

#include <QDir>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Object names of the five rows in the order the helpers below walk them. visibleRows() and
// lockedRows() report in this order, so an expected list has to name its rows in the same order or
// the comparison fails.
const QStringList kRows{"voiceKeyRow", "translateKeyRow", "assistantKeyRow", "wheelKeyRow", "customKeyRow"};

// Finds a row by its object name anywhere below the page. Callers use the result without a null
// check, so the name must match the one the page gives the row exactly.
IconButton* row(Setting& page, const QString& name)
{
    return page.findChild<IconButton*>(name);
}

// isVisibleTo() asks whether a row would show if the page were shown, so this works for the many
// cases that never call show(). It also means that a hidden key view hides its rows: the list is
// then empty.
QStringList visibleRows(Setting& page)
{
    QStringList shown;
    for (const QString& name : kRows)
        if (row(page, name)->isVisibleTo(&page))
            shown << name;
    return shown;
}

// "rowName=fixed text" for every row that shows its fixed text in place of its button.
QStringList lockedRows(Setting& page)
{
    // A locked row must hide its button. If both show, the row gets a second entry, which no
    // expected list contains, so the failed comparison names the row. A locked row that is itself
    // hidden for the model is not reported.
    QStringList locked;
    for (const QString& name : kRows) {
        IconButton* r = row(page, name);
        if (r->lockedTextLabel()->isVisibleTo(&page)) {
            locked << name + QLatin1Char('=') + r->lockedTextLabel()->text();
            if (r->button()->isVisibleTo(r))
                locked << name + QStringLiteral(": button shown as well");
        }
    }
    return locked;
}

// Renders an icon file to an image that can be compared with what a label holds. Two QImages are
// equal only with the same size and pixels, so the 30 by 30 size has to stay in step with the size
// the page uses for its pictures.
QImage iconImage(const QString& path)
{
    return QIcon(path).pixmap(QSize(30, 30), QIcon::Normal, QIcon::Off).toImage();
}

// Compares pixels rather than a stored type, so a row that knows its new type but still shows the
// old picture is caught.
bool rowShows(Setting& page, const QString& name, int type)
{
    return row(page, name)->iconPicture()->pixmap(Qt::ReturnByValue).toImage() == iconImage(IconButton::iconPath(type));
}

QStringList entries(el::Select* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Not simply the opposite of notConnectedShown(): if both views were visible, or neither, both
// functions would return false. Cases that care about the switch can therefore check either one
// and still catch a half-done change.
bool keysShown(Setting& page)
{
    return page.keyView()->isVisibleTo(&page) && !page.notConnectedView()->isVisibleTo(&page);
}

bool notConnectedShown(Setting& page)
{
    return !page.keyView()->isVisibleTo(&page) && page.notConnectedView()->isVisibleTo(&page);
}

// Writes a comma-separated list of settings to the ini file. "vks=Ctrl+C,vksIndex=3" writes two
// keys, and "vks=" writes an empty value. Each item is split at its first '=', so a value may
// contain '=' but not a comma. An empty list writes nothing.
void store(const QString& settings)
{
    for (const QString& item : settings.split(QLatin1Char(','), Qt::SkipEmptyParts))
        IniFileInf::set_keydefine(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
}

// A product folder of the case's own.
class ProductFolder {
public:
    // Points the product data lookup of the whole program at the temporary folder. It has to
    // happen before a page receives the mouse's report, because that is when the file is read.
    ProductFolder() { ProductData::setFolder(m_dir.path()); }
    // The destructor body runs before m_dir is destroyed, so the lookup is moved away while the
    // directory still exists.
    ~ProductFolder() { ProductData::setFolder({}); }
    bool write(const QString& name, const QByteArray& bytes) { return TestEnv::writeFile(m_dir.filePath(name), bytes); }
    bool copyShipped(const QString& name)
    {
        // QFile::copy() never overwrites, so this returns false when the file is already in the
        // folder, as well as when the source cannot be read.
        return QFile::copy(TestEnv::binDir() + QStringLiteral("/device/") + name, m_dir.filePath(name));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Every warning and debug line while it lives, passed on as well.
class MessageLog {
public:
    // Qt takes a plain function as message handler, so the handler finds its object through
    // s_current. That allows one log at a time. The pointer is set before the handler is installed
    // and cleared only after the former handler is back.
    MessageLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    // Looks for a part of a line, since the logged messages carry varying text such as a path
    // after their fixed beginning.
    bool contains(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }
    QStringList lines;

private:
    // Passing the message on keeps QtTest's own handling alive: without it, expected messages and
    // the test's output would be lost while a log exists.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current) {
            s_current->lines << message;
            if (s_current->m_previous)
                s_current->m_previous(type, context, message);
        }
    }
    static inline MessageLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// Marks every text it is asked for, and remembers which.
class MarkingTranslator : public QTranslator {
public:
    // Qt calls this for each tr() lookup. The source text comes back between « and », so a text on
    // screen without the mark was never looked up again after the language change. The lookup is
    // stored as "context|source", for example "Setting|DPI设置", which also shows in which class's
    // context it was made.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        asked.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        return mark(QString::fromUtf8(source));
    }
    // No translation file is loaded, so the base class would report itself empty, and Qt sends no
    // language change event for an empty translator.
    bool isEmpty() const override { return false; }
    static QString mark(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }
    // Mutable because translate() is const in QTranslator.
    mutable QSet<QString> asked;
};

// The texts on a window and its children that the user reads.
QStringList shownTexts(QWidget* window)
{
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->text() != QLatin1String("http://"))
            texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            texts << button->text();
    return texts;
}
}

// Most cases follow the same order: a DeviceCase links the simulated mouse, a Setting page is
// built, and only then does report() make the mouse describe itself. That report is what makes the
// page take the model, read its product file, write first-run defaults and show the key view, so
// anything that must influence it, such as stored settings, a product folder or an expected
// warning, has to be in place before report().
class TstDeviceSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void models_data();
    void models();
    void anotherModelLeavesNoTrace();
    void productFileFailures_data();
    void productFileFailures();
    void defaultsOnFirstRunAndLater();
    void dpiFromTheDevice_data();
    void dpiFromTheDevice();
    void dpiEntriesThatAreNoDpi();
    void linkStates_data();
    void linkStates();
    void searchingFailingThenTryingAgain();
    void lostRepliesReturnToNotConnected();
    void sameModelReconnectsWithoutReading();
    void buildingWritesNothing();
    void languageChange();
    void everyTextHasItsEnglishEntry();
    void pictures();
};

// When this fails QtTest runs none of the cases. The last check is here so that a build without
// its product data stops with one clear message instead of a failure in nearly every row of
// models().
void TstDeviceSetting::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY(DeviceCase::sharedMouse());
    QVERIFY2(QFile::exists(TestEnv::binDir() + QStringLiteral("/device/QX41defaultkey.json")),
             "the product data is not next to the program");
}

// modelText is what the simulated mouse sends, model is what the program makes of it: "TBWQX41"
// and "JTQX41" both become QX41. "stored" is written to the ini file before linking, and "written"
// lists the values expected there after the report. The flags are in the order 129, 130, 131.
void TstDeviceSetting::models_data()
{
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("icons"); // translation, assistant and custom rows
    QTest::addColumn<QString>("customDialogIcon");
    QTest::addColumn<QStringList>("locked");
    QTest::addColumn<QList<int>>("flags"); // buttons 129, 130, 131
    QTest::addColumn<QStringList>("dpi");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("marker");

    using I = IconButton;
    const QString akey = QStringLiteral(":/resources/icons/icon_Akey.png");
    const QStringList qx41Rows{"voiceKeyRow", "translateKeyRow", "assistantKeyRow", "wheelKeyRow"};
    const QStringList qx41Dpi{"800", "1000", "1300", "1600"};
    const QString qx41Defaults = "vks=noOp,vkl=voiceInput,tks=noOp,tkl=translationKey,aas=noOp,aal=aiAssistantKey";
    const QStringList aiKeyRows{"voiceKeyRow", "translateKeyRow", "wheelKeyRow", "customKeyRow"};

    // The flags come from the settings as they were before the defaults were written. All three
    // short actions are still empty then, and empty counts as on, giving 1, 1, 1. The defaults
    // then store noOp for all three, which would have given 0, 0, 0.
    QTest::newRow("QX41 with empty short actions: all three flags on")
        << QByteArray("TBWQX41") << "" << "QX41" << qx41Rows << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A} << akey
        << QStringList() << QList<int>{1, 1, 1} << qx41Dpi << qx41Defaults << true << true;
    QTest::newRow("QX41 with noOp short actions: all off")
        << QByteArray("TBWQX41") << "vks=noOp,tks=noOp,aas=noOp" << "QX41" << qx41Rows
        << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A} << akey << QStringList() << QList<int>{0, 0, 0} << qx41Dpi
        << qx41Defaults << true << true;
    // Only vks differs from noOp and only the second flag is 1, so button 130 goes with the voice
    // key. As this is a first start, the default then replaces enter, and vks is expected to read
    // noOp afterwards although the flag stays on.
    QTest::newRow("QX41 with a voice key action: the flags follow the start, not the defaults")
        << QByteArray("TBWQX41") << "vks=enter,tks=noOp,aas=noOp" << "QX41" << qx41Rows
        << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A} << akey << QStringList() << QList<int>{0, 1, 0} << qx41Dpi
        << qx41Defaults << true << true;
    // The model is QX41 here too, but the rows, DPI values and defaults differ from those of
    // TBWQX41. The product file can therefore not be chosen by the model name alone. The custom
    // key's defaults arrive under aas and aal, the settings it shares with the assistant key.
    QTest::newRow("JTQX41 has a file of its own")
        << QByteArray("JTQX41") << "" << "QX41" << aiKeyRows << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A} << akey
        << QStringList() << QList<int>{1, 1, 1} << QStringList{"800", "1200", "1600", "2400"}
        << "vks=noOp,vkl=voiceInput,aas=enter,aal=aiGpt" << true << true;
    QTest::newRow("QX615: fixed translation and search keys, search icon")
        << QByteArray("TBWQX615") << "" << "QX615" << qx41Rows << QList<int>{I::IBT_TRA, I::IBT_O, I::IBT_A} << akey
        << QStringList{"translateKeyRow=语音翻译", "assistantKeyRow=语音搜索"} << QList<int>{0, 0, 1}
        << QStringList{"800", "1200", "1600", "2400", "3200"} << "tks=noOp,tkl=translationKey,aal=aiAssistantKey"
        << true << true;
    // The stored aas=noOp switches flag 131 off, and the first-run default then replaces it with
    // aiocrkey. The translation and assistant rows are hidden, yet their icons are still checked.
    QTest::newRow("H63: the voice and custom keys only")
        << QByteArray("JTH63") << "aas=noOp" << "H63" << QStringList{"voiceKeyRow", "wheelKeyRow", "customKeyRow"}
        << QList<int>{I::IBT_TRA, I::IBT_O, I::IBT_A} << akey << QStringList() << QList<int>{0, 0, 0}
        << QStringList{"1000", "1600", "2400"} << "aas=aiocrkey,aal=aiGpt" << true << true;
    // The space has to survive from the mouse's text to the name of the product file and of the
    // marker.
    QTest::newRow("DULM PSN519: a model name with a space, the AI key")
        << QByteArray("JTDULM PSN519") << "" << "DULM PSN519" << aiKeyRows
        << QList<int>{I::IBT_TRA, I::IBT_O, I::IBT_AI} << ":/resources/icons/icon_AIkey.png"
        << QStringList{"voiceKeyRow=语音输入"} << QList<int>{0, 0, 1}
        << QStringList{"800", "1600", "2400", "3200", "4000"} << "aas=aigpt,aal=aiGpt" << true << true;
    QTest::newRow("JTH582: the translation key is the AI key")
        << QByteArray("JTH582") << "" << "H582" << aiKeyRows << QList<int>{I::IBT_A, I::IBT_A, I::IBT_M}
        << ":/resources/icons/icon_Mkey.png" << QStringList{"translateKeyRow=AI键"} << QList<int>{1, 0, 1}
        << QStringList{"800", "1200", "1600"} << "tks=noOp,tkl=aiGpt,aas=aiocrkey,aal=translationKey" << true << true;
    // Unlike the H63 row, the stored aas=noOp does not switch flag 131 off here: 1 is expected, as
    // for JTH582, where aas is empty.
    QTest::newRow("JTH906: the translation key is the AI key")
        << QByteArray("JTH906") << "aas=noOp" << "H906" << aiKeyRows << QList<int>{I::IBT_A, I::IBT_A, I::IBT_M}
        << ":/resources/icons/icon_Mkey.png" << QStringList{"translateKeyRow=AI键"} << QList<int>{1, 0, 1}
        << QStringList{"1000", "1600", "2400", "3200"} << "tkl=aiGpt" << true << true;
    // Without a file nothing is written, so vks, vkl and aas stay empty, and the DPI list is empty
    // as well. The marker for the model is still created.
    QTest::newRow("a model without a file: the wheel row only")
        << QByteArray("TBWX9") << "" << "X9" << QStringList{"wheelKeyRow"} << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A}
        << akey << QStringList() << QList<int>{0, 0, 1} << QStringList() << "vks=,vkl=,aas=" << false << true;
    // Used as a file name, this model would lead two folders up and out of the device folder. The
    // page must neither read a product file nor write a marker under it, but still show the key
    // view with the wheel row. The small x comes back as a capital in the model name.
    QTest::newRow("a model name unfit for a file: no file, no picture, no marker")
        << QByteArray("LW../../x") << "" << "../../X" << QStringList{"wheelKeyRow"}
        << QList<int>{I::IBT_TRA, I::IBT_A, I::IBT_A} << akey << QStringList() << QList<int>{0, 0, 1} << QStringList()
        << "vks=,aas=" << false << false;
}

// Runs one row of the table through link, page and report, then compares everything the page
// derived from the model. The page is never shown, which is why all visibility checks are made
// relative to it.
void TstDeviceSetting::models()
{
    QFETCH(QByteArray, modelText);
    QFETCH(QString, stored);
    QFETCH(QString, model);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, icons);
    QFETCH(QString, customDialogIcon);
    QFETCH(QStringList, locked);
    QFETCH(QList<int>, flags);
    QFETCH(QStringList, dpi);
    QFETCH(QString, written);
    QFETCH(bool, picture);
    QFETCH(bool, marker);

    DeviceCase device(modelText);
    store(stored);
    QVERIFY(device.link());
    QCOMPARE(device.mouse->model(), model);
    // Values the page must replace.
    device.mouse->isShort129 = device.mouse->isShort130 = 7;
    // 7 is a value the page never sets, so a flag the page forgot to write cannot pass as a
    // correct 0 or 1.
    device.mouse->setIsShort131(7);
    Setting page;
    // The warning has to be announced before report() causes it. QtTest also fails the row if an
    // announced message does not come, so this proves that the name was refused and not merely
    // that no file was found.
    if (!marker)
        QTest::ignoreMessage(QtWarningMsg, qPrintable("model name unfit for a file name, no product data: \"" + model + "\""));
    QVERIFY(device.report());

    QCOMPARE(page.appliedModel(), model);
    QVERIFY(keysShown(page));
    QCOMPARE(visibleRows(page), rows);
    QVERIFY(rowShows(page, "voiceKeyRow", IconButton::IBT_VOICE));
    QVERIFY(rowShows(page, "wheelKeyRow", IconButton::IBT_WHEEL));
    QVERIFY2(rowShows(page, "translateKeyRow", icons.at(0)), "translation row icon");
    QVERIFY2(rowShows(page, "assistantKeyRow", icons.at(1)), "assistant row icon");
    QVERIFY2(rowShows(page, "customKeyRow", icons.at(2)), "custom row icon");
    QCOMPARE(page.customDialog()->iconLabelWidget()->pixmap(Qt::ReturnByValue).toImage(), iconImage(customDialogIcon));
    QCOMPARE(lockedRows(page), locked);
    QCOMPARE((QList<int>{device.mouse->isShort129, device.mouse->isShort130, device.mouse->isShort131}), flags);
    QCOMPARE(entries(page.findChild<el::Select*>("dpiList")), dpi);
    QCOMPARE(Setting::dpiValues(), dpi);
    // Each item is rebuilt from its key and the value now in the ini file. "vks=" therefore passes
    // only if the setting is empty or absent, while "vks=noOp" needs exactly that value.
    for (const QString& item : written.split(QLatin1Char(','), Qt::SkipEmptyParts))
        QCOMPARE(item.section('=', 0, 0) + '=' + IniFileInf::get_keydefine(item.section('=', 0, 0)), item);
    auto* shownPicture = page.findChild<QLabel*>("devicePicture");
    QCOMPARE(!shownPicture->pixmap(Qt::ReturnByValue).isNull(), picture);
    // The marker is named after the model, not after the mouse's text, so TBWQX41 and JTQX41 would
    // share QX41.flag.
    QCOMPARE(QFileInfo::exists(AppPaths::deviceDir() + '/' + model + ".flag"), marker);
    // For the unfit name the path checked above leads out of the device folder, so the application
    // folder itself is searched for any marker, hidden files included.
    if (!marker)
        QCOMPARE(QDir(device.env.appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(".flag"),
                 QStringList());
    // Markers live in the application folder, product data beside the program.
    QVERIFY(!QFileInfo::exists(ProductData::folder() + '/' + model + ".flag"));
}

// One page, three mice one after the other: nothing of a model seen before
// stays on the rows (fixed texts, icons) when the next one differs, even
// though the mouse's first report of the last one still carries the model
// text of the one before.
void TstDeviceSetting::anotherModelLeavesNoTrace()
{
    // Declared before the page and so destroyed after it: the page outlives each DeviceCase of the
    // loop.
    TestEnv env;
    std::unique_ptr<Setting> page;
    // The order matters. The first model locks two rows and sets the search icon, the second locks
    // the translation row with another text and changes the custom icon, and the last has none of
    // these, so whatever was not reset shows up there.
    for (const QByteArray& modelText : {QByteArray("TBWQX615"), QByteArray("JTH582"), QByteArray("TBWQX41")}) {
        DeviceCase device(modelText);
        QVERIFY(device.link());
        // Built once, after the first link, and kept for the other two models. A new page for each
        // mouse would have nothing left over to find.
        if (!page)
            page = std::make_unique<Setting>();
        QVERIFY(device.report());
        if (modelText == "TBWQX615") {
            QCOMPARE(lockedRows(*page), (QStringList{"translateKeyRow=语音翻译", "assistantKeyRow=语音搜索"}));
            QVERIFY(rowShows(*page, "assistantKeyRow", IconButton::IBT_O));
            continue;
        }
        if (modelText == "JTH582") {
            QCOMPARE(lockedRows(*page), QStringList{"translateKeyRow=AI键"});
            QVERIFY(rowShows(*page, "translateKeyRow", IconButton::IBT_A));
            QVERIFY(rowShows(*page, "customKeyRow", IconButton::IBT_M));
            continue;
        }
        QCOMPARE(page->appliedModel(), QStringLiteral("QX41"));
        QCOMPARE(visibleRows(*page), (QStringList{"voiceKeyRow", "translateKeyRow", "assistantKeyRow", "wheelKeyRow"}));
        QCOMPARE(lockedRows(*page), QStringList());
        // The translation row was locked by both earlier models and the assistant row by the
        // first, so clearing the fixed text is not enough: the buttons must be back too.
        for (const char* name : {"translateKeyRow", "assistantKeyRow"})
            QVERIFY2(row(*page, name)->button()->isVisibleTo(page.get()), name);
        QVERIFY(rowShows(*page, "translateKeyRow", IconButton::IBT_TRA));
        QVERIFY(rowShows(*page, "assistantKeyRow", IconButton::IBT_A));
        // The custom row is hidden for this model, but its icon is checked all the same, as the
        // one from JTH582 could wait there until the row shows again.
        QVERIFY(rowShows(*page, "customKeyRow", IconButton::IBT_A));
        QCOMPARE(page->customDialog()->iconLabelWidget()->pixmap(Qt::ReturnByValue).toImage(),
                 iconImage(QStringLiteral(":/resources/icons/icon_Akey.png")));
    }
}

// The warnings build on each other. A file that cannot be opened is parsed as empty, and what
// cannot be parsed is no object, so "missing" logs three lines, "not JSON" two and an array one.
// Once the outer value is an object, members of the wrong kind are passed over silently.
void TstDeviceSetting::productFileFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // "-" for no file
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("missing") << QByteArray("-")
                             << QStringList{"^Failed to open file for reading: ", "^Failed to parse JSON: ",
                                            "^JSON is not an object$"};
    QTest::newRow("not JSON") << QByteArray("{\"data\": {\"keyInfos\": [")
                              << QStringList{"^Failed to parse JSON: ", "^JSON is not an object$"};
    QTest::newRow("not an object") << QByteArray("[{\"data\": {}}]") << QStringList{"^JSON is not an object$"};
    QTest::newRow("data is no object") << QByteArray("{\"data\": [1, 2]}") << QStringList();
    QTest::newRow("members of the wrong kind")
        << QByteArray("{\"data\": {\"keyInfos\": {\"key\": \"voice_key\"}, \"dpi\": \"800\"}}") << QStringList();
    QTest::newRow("no data") << QByteArray("{\"keyInfos\": [{\"key\": \"voice_key\", \"short\": \"enter\"}]}")
                             << QStringList();
}

// Whatever is wrong with the file, the page must end in the same state: the key view with the
// wheel row only, an empty DPI list and an untouched ini file.
void TstDeviceSetting::productFileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, logged);
    ProductFolder folder;
    if (content != "-")
        QVERIFY(folder.write(QStringLiteral("QX41defaultkey.json"), content));
    DeviceCase device;
    // Puts a line into the ini file, so that the comparison of its bytes at the end has content to
    // work with.
    store(QStringLiteral("sysLang=en_US"));
    QVERIFY(device.link());
    const QByteArray before = TestEnv::readFile(AppPaths::optionIni());
    Setting page;
    for (const QString& line : logged)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
    QVERIFY(device.report());
    QVERIFY(keysShown(page));
    QCOMPARE(visibleRows(page), QStringList{"wheelKeyRow"});
    QCOMPARE(page.findChild<el::Select*>("dpiList")->count(), 0);
    QCOMPARE(Setting::dpiValues(), QStringList());
    // Compared byte for byte: a file without usable data must not cause empty defaults to be
    // written.
    QCOMPARE(TestEnv::readFile(AppPaths::optionIni()), before);
    // The page goes on working: its dialogs open, the DPI list sends nothing.
    QVERIFY(device.dpiCommands().isEmpty());
}

// Three starts of the page on one set of settings. The single DeviceCase lives through all of
// them, so each start finds the ini file and the marker the one before left behind. The entry
// "mouse_key" is no known key, and neither of its values may reach the ini file.
void TstDeviceSetting::defaultsOnFirstRunAndLater()
{
    ProductFolder folder;
    QVERIFY(folder.write(QStringLiteral("QX41defaultkey.json"), R"({"data": {"keyInfos": [
        {"key": "voice_key", "isLock": 0, "short": "enter", "long": "voiceInput"},
        {"key": "mouse_key", "short": "unknownShort", "long": "unknownLong"},
        {"key": "A_key", "isLock": 1, "short": "web", "long": "aiGpt"},
        {"key": "translate_key", "isLock": 1}
    ], "dpi": ["800", "1600"]}})"));
    DeviceCase device;
    QVERIFY(device.link());
    // Stands for a program start: a fresh page that has received the mouse's report, or null when
    // the report failed. Each block below lets its page go before the next one is made.
    auto start = [&] {
        auto page = std::make_unique<Setting>();
        return device.report() ? std::move(page) : nullptr;
    };
    {
        const auto page = start();
        QVERIFY(page);
        QCOMPARE(IniFileInf::get_keydefine("vks"), QStringLiteral("enter"));
        QCOMPARE(IniFileInf::get_keydefine("vkl"), QStringLiteral("voiceInput"));
        // The custom key's defaults go to the assistant key's settings.
        QCOMPARE(IniFileInf::get_keydefine("aas"), QStringLiteral("web"));
        QCOMPARE(IniFileInf::get_keydefine("aal"), QStringLiteral("aiGpt"));
        // Without "short" and "long" the defaults are empty.
        QCOMPARE(IniFileInf::get_keydefine("tks"), QString());
        QCOMPARE(IniFileInf::get_keydefine("tkl"), QString());
        QVERIFY(!TestEnv::readFile(AppPaths::optionIni()).contains("unknown"));
        // The custom key keeps its button whatever "isLock" says.
        QCOMPARE(lockedRows(*page), QStringList{"translateKeyRow=语音翻译"});
        QVERIFY(row(*page, "customKeyRow")->button()->isVisibleTo(page.get()));
        QVERIFY(QFileInfo::exists(AppPaths::deviceDir() + "/QX41.flag"));
    }
    // The user edits; a second start keeps the edits.
    store(QStringLiteral("vkl=translationKey,aas=copy,aal=noOp"));
    {
        // The marker checked in the first block exists now, so the product file's defaults no
        // longer replace stored values: vkl stays translationKey although the file says
        // voiceInput.
        const auto page = start();
        QVERIFY(page);
        QCOMPARE(IniFileInf::get_keydefine("vks"), QStringLiteral("enter"));
        QCOMPARE(IniFileInf::get_keydefine("vkl"), QStringLiteral("translationKey"));
        QCOMPARE(IniFileInf::get_keydefine("aas"), QStringLiteral("copy"));
        QCOMPARE(IniFileInf::get_keydefine("aal"), QStringLiteral("noOp"));
    }
    // A key whose two settings are both empty gets its defaults again; one
    // with a single value left keeps it.
    store(QStringLiteral("vks=,vkl=,aas=,aal=noOp"));
    {
        // vks and vkl are both empty, so the pair is filled again with enter and voiceInput. aas
        // is empty too, but aal still holds noOp, so that pair counts as set and aas stays empty
        // instead of going back to web.
        const auto page = start();
        QVERIFY(page);
        QCOMPARE(IniFileInf::get_keydefine("vks"), QStringLiteral("enter"));
        QCOMPARE(IniFileInf::get_keydefine("vkl"), QStringLiteral("voiceInput"));
        QCOMPARE(IniFileInf::get_keydefine("aas"), QString());
        QCOMPARE(IniFileInf::get_keydefine("aal"), QStringLiteral("noOp"));
    }
}

// The list for this model is 800, 1000, 1300, 1600 with the first entry selected, so 1300 is index
// 2. A value is sent only when the selection moves: 800 is selected already, and 1350 finds no
// entry and leaves the selection where it was.
void TstDeviceSetting::dpiFromTheDevice_data()
{
    QTest::addColumn<int>("deviceDpi");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("sent");
    QTest::newRow("1300: the third entry, sent once") << 1300 << 2 << QList<int>{1300};
    QTest::newRow("1600: the last entry") << 1600 << 3 << QList<int>{1600};
    QTest::newRow("800: already the first, nothing to send") << 800 << 0 << QList<int>();
    QTest::newRow("1350 is not in the list") << 1350 << 0 << QList<int>();
}

// Follows one DPI report from the mouse through the list and back. Selecting an entry sends its
// value to the mouse, so the case also makes sure that the mouse's answer does not start another
// round.
void TstDeviceSetting::dpiFromTheDevice()
{
    QFETCH(int, deviceDpi);
    QFETCH(int, selected);
    QFETCH(QList<int>, sent);
    DeviceCase device;
    QVERIFY(device.link());
    Setting page;
    QVERIFY(device.report());
    auto* dpiList = page.findChild<el::Select*>("dpiList");
    QCOMPARE(entries(dpiList), (QStringList{"800", "1000", "1300", "1600"}));
    // Filling the list selects its first entry. That must not count as a choice, or connecting a
    // mouse would set it to 800.
    QCOMPARE(dpiList->currentIndex(), 0);
    QVERIFY(device.dpiCommands().isEmpty());

    QVERIFY(device.send(MouseSimulator::dpiFrame(deviceDpi)));
    QCOMPARE(dpiList->currentIndex(), selected);
    QCOMPARE(device.dpiCommands(), sent);
    if (!sent.isEmpty()) {
        // The mouse confirms: that report selects the same entry, sends nothing.
        QTRY_COMPARE(device.sim.dpi(), deviceDpi);
        // The selection is already on the reported value, so it does not move and the list of
        // commands stays at one.
        QVERIFY(device.report());
        QCOMPARE(device.dpiCommands(), sent);
    }
    // The mouse object keeps what the device reported even if the list cannot show it: with 1350
    // the list stays on 800 while dpi() returns 1350.
    QCOMPARE(device.mouse->dpi(), deviceDpi);
}

// The entry 1200 is a number in the JSON, not a string, and becomes an empty text. It keeps its
// place, so "1600" stays at index 4 and indexes in the list match those in the file.
void TstDeviceSetting::dpiEntriesThatAreNoDpi()
{
    ProductFolder folder;
    QVERIFY(folder.write(QStringLiteral("QX41defaultkey.json"),
                         R"({"data": {"keyInfos": [], "dpi": ["800", 1200, "abc", "0", "1600", "70000", "-400"]}})"));
    DeviceCase device;
    QVERIFY(device.link());
    Setting page;
    QVERIFY(device.report());
    auto* dpiList = page.findChild<el::Select*>("dpiList");
    // A non-string entry stays, empty.
    QCOMPARE(entries(dpiList), (QStringList{"800", "", "abc", "0", "1600", "70000", "-400"}));
    // These are the indexes of the empty text, abc, 0, 70000 and -400. Each selection must log
    // exactly one warning, so the warning is announced anew in each round.
    for (int index : {1, 2, 3, 5, 6}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^DPI entry is not a DPI, nothing sent: "));
        dpiList->setCurrentIndex(index);
    }
    QVERIFY(device.dpiCommands().isEmpty());
    // A good entry after five refused ones still sends, and sends only its own value.
    dpiList->setCurrentIndex(4);
    QCOMPARE(device.dpiCommands(), QList<int>{1600});
    // The mouse's confirmation of 1600 has come and gone before the next report.
    QTRY_COMPARE(device.sim.dpi(), 1600);
    QVERIFY(device.report());
    QCOMPARE(dpiList->currentIndex(), 4);
    // The device reporting an entry's text selects it, whatever the list holds around it.
    QVERIFY(device.send(MouseSimulator::dpiFrame(800)));
    QCOMPARE(dpiList->currentIndex(), 0);
    // Here 800 is sent, unlike in dpiFromTheDevice(), because the selection had been on 1600 and
    // moved back to the first entry.
    QCOMPARE(device.dpiCommands(), (QList<int>{1600, 800}));
}

// Each row gives the states passed to the page in turn and what shows after the last one. The two
// linked states change nothing in either view: the key view appears with the mouse's report, not
// with the link. Scanning and Disconnected both leave the key view, and differ in whether the
// animation or the picture with the hints shows.
void TstDeviceSetting::linkStates_data()
{
    QTest::addColumn<bool>("keysFirst"); // the key view is shown before the states come
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("keys");      // the key view is shown after
    QTest::addColumn<QString>("animation"); // running, stopped (and hidden), or "-" (not looked at)
    QTest::addColumn<bool>("unlink");
    QTest::addColumn<bool>("hints");
    QTest::newRow("scanning") << false << QList<int>{Scanning} << false << "running" << false << false;
    QTest::newRow("disconnected") << false << QList<int>{Disconnected} << false << "stopped" << true << true;
    QTest::newRow("scanning, then disconnected") << false << QList<int>{Scanning, Disconnected} << false << "stopped"
                                                 << true << true;
    QTest::newRow("disconnected, then scanning again") << false << QList<int>{Disconnected, Scanning} << false
                                                       << "running" << false << false;
    QTest::newRow("linked through the receiver changes nothing")
        << false << QList<int>{Disconnected, HidConnected} << false << "stopped" << true << true;
    QTest::newRow("linked over Bluetooth changes nothing") << false << QList<int>{Scanning, BleConnected} << false
                                                           << "running" << false << false;
    QTest::newRow("key view: receiver link keeps it") << true << QList<int>{HidConnected} << true << "-" << false
                                                      << true;
    QTest::newRow("key view: Bluetooth link keeps it") << true << QList<int>{BleConnected} << true << "-" << false
                                                       << true;
    QTest::newRow("key view: scanning leaves it") << true << QList<int>{Scanning} << false << "running" << false
                                                  << false;
    QTest::newRow("key view: disconnected leaves it") << true << QList<int>{Disconnected} << false << "stopped"
                                                      << true << true;
}

// Calls the page's slot directly instead of changing the real link, so each sequence of states is
// exact and takes no time.
void TstDeviceSetting::linkStates()
{
    QFETCH(bool, keysFirst);
    QFETCH(QList<int>, states);
    QFETCH(bool, keys);
    QFETCH(QString, animation);
    QFETCH(bool, unlink);
    QFETCH(bool, hints);
    DeviceCase device;
    if (keysFirst)
        QVERIFY(device.link());
    Setting page;
    // The key view needs the page to exist before the report comes, hence the second test of
    // keysFirst after the link above.
    if (keysFirst) {
        QVERIFY(device.report());
        QVERIFY(keysShown(page));
    }
    for (int state : states)
        page.onLinkState(LinkState(state));
    // Both helpers are checked so that a state with both views visible, or with neither, fails as
    // well.
    QCOMPARE(keysShown(page), keys);
    QCOMPARE(notConnectedShown(page), !keys);
    // Within the not-connected view, whether that is shown or not.
    QWidget* view = page.notConnectedView();
    auto* ripple = page.findChild<RippleWave*>("searchAnimation");
    if (animation == QLatin1String("running")) {
        // The animation is tested for running as well as for being visible, since a hidden one
        // could otherwise go on running unnoticed.
        QVERIFY(ripple->isVisibleTo(view));
        QCOMPARE(ripple->animation()->state(), QAbstractAnimation::Running);
    } else if (animation == QLatin1String("stopped")) {
        QVERIFY(!ripple->isVisibleTo(view));
        QCOMPARE(ripple->animation()->state(), QAbstractAnimation::Stopped);
    }
    QCOMPARE(page.findChild<QLabel*>("unlinkPicture")->isVisibleTo(view), unlink);
    QCOMPARE(page.findChild<QWidget*>("hintColumn")->isVisibleTo(view), hints);
}

// Through the mouse itself: the receiver goes, linking is tried and fails,
// the user plugs it in and presses the try button.
void TstDeviceSetting::searchingFailingThenTryingAgain()
{
    DeviceCase device;
    QVERIFY(device.link());
    Setting page;
    // The page is really shown here because a button on it is clicked later on.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(device.report());
    QVERIFY(keysShown(page));

    device.close();
    QVERIFY(notConnectedShown(page));
    QVERIFY(page.findChild<QWidget*>("hintColumn")->isVisibleTo(&page));

    // Created after close(), so the disconnected state of the closing itself is not counted as the
    // failed search.
    QSignalSpy states(device.mouse, &MouseDevice::onConnectState);
    bool searchingSeen = false;
    // The searching view lasts only until linking fails, so it is looked at from within the
    // signal. Qt calls direct slots in the order they were connected, so the page's own connection
    // must be older than this one for its view to have switched already.
    QMetaObject::Connection watch = connect(device.mouse, &MouseDevice::onConnectState, &page, [&](LinkState s) {
        if (s == Scanning && !searchingSeen)
            searchingSeen = page.findChild<RippleWave*>("searchAnimation")->isVisibleTo(&page)
                && !page.findChild<QWidget*>("hintColumn")->isVisibleTo(&page) && notConnectedShown(page);
    });
    device.mouse->connect();
    QTRY_VERIFY(states.contains(QVariantList{QVariant::fromValue(Disconnected)}));
    QVERIFY(searchingSeen);
    QVERIFY(notConnectedShown(page));
    QVERIFY(page.findChild<QLabel*>("unlinkPicture")->isVisibleTo(&page));
    disconnect(watch);

    device.sim.plugIn();
    // Without this the states of the failed attempt would still be in the spy when the new attempt
    // is judged.
    states.clear();
    QTest::mouseClick(page.findChild<el::Button*>("tryConnectButton"), Qt::LeftButton);
    QTRY_VERIFY(states.contains(QVariantList{QVariant::fromValue(HidConnected)}));
    // The link state arrives first and the key view only after the mouse's report, so this needs a
    // wait of its own.
    QTRY_VERIFY(keysShown(page));
    QCOMPARE(page.appliedModel(), QStringLiteral("QX41"));
}

void TstDeviceSetting::lostRepliesReturnToNotConnected()
{
    DeviceCase device;
    QVERIFY(device.link());
    Setting page;
    QVERIFY(device.report());
    QVERIFY(keysShown(page));

    device.sim.setReplies(MouseSimulator::Replies::Silent);
    // Asks the mouse for its details while the simulator stays silent. The unanswered request is
    // what makes the mouse object regard the link as lost; the receiver stays plugged in
    // throughout.
    device.mouse->getInfo();
    QTRY_COMPARE(device.mouse->linkModel(), MouseDevice::kLinkLost);
    // The model is still known; the page goes back all the same.
    QCOMPARE(device.mouse->model(), QStringLiteral("QX41"));
    QVERIFY(notConnectedShown(page));

    // The mouse answers again: the quiet reconnect brings the key view back.
    device.sim.setReplies(MouseSimulator::Replies::Normal);
    // Waits up to 10 seconds, twice the QtTest default, because nothing here triggers the
    // reconnect and the mouse tries again in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(device.mouse->linkModel(), 4, 10000);
    QTRY_VERIFY(keysShown(page));
}

// Works on a copy of the shipped file, since the file is deleted halfway through.
void TstDeviceSetting::sameModelReconnectsWithoutReading()
{
    ProductFolder folder;
    QVERIFY(folder.copyShipped(QStringLiteral("QX41defaultkey.json")));
    DeviceCase device;
    QVERIFY(device.link());
    Setting page;
    QVERIFY(device.report());
    const QStringList rows = visibleRows(page);
    QCOMPARE(rows.size(), 4);
    device.close();
    QVERIFY(notConnectedShown(page));

    // With the file gone, a second read would log a failure and empty the rows and the DPI list.
    // The log is started after the deletion and before the new link, so it covers the whole
    // reconnect.
    QVERIFY(QFile::remove(folder.path(QStringLiteral("QX41defaultkey.json"))));
    MessageLog log;
    QVERIFY(device.link());
    QVERIFY(device.report());
    QVERIFY(keysShown(page));
    QCOMPARE(visibleRows(page), rows);
    QCOMPARE(Setting::dpiValues().size(), 4);
    QVERIFY(!log.contains(QStringLiteral("Failed to open file for reading")));
}

// There is no mouse in this case, only the settings. Loading them into lists and fields changes
// selections and texts, and none of these changes may be taken for an edit by the user and saved.
void TstDeviceSetting::buildingWritesNothing()
{
    TestEnv env;
    store(QStringLiteral("vks=Ctrl+C,vksIndex=3,vkl=sing,tks=copy,tksIndex=1,aas=voiceInput,aal=voiceInput,"
                         "akeyurl=example.org,wbl=1,sysLang=en_US"));
    const QByteArray before = TestEnv::readFile(AppPaths::optionIni());
    // Two failed reads would compare as equal, so the first one has to have content.
    QVERIFY(!before.isEmpty());
    {
        Setting page;
        QVERIFY(page.voiceDialog() && page.translateDialog() && page.assistantDialog() && page.customDialog()
                && page.wheelDialog());
        QCOMPARE(TestEnv::readFile(AppPaths::optionIni()), before);
        // Dialogs of their own, not children of the page.
        QVERIFY(!page.voiceDialog()->parent());
        QVERIFY(!page.wheelDialog()->parent());
    }
    // Compared once more after the page is gone, in case closing it saves something.
    QCOMPARE(TestEnv::readFile(AppPaths::optionIni()), before);
    // The device folder holds the markers, and without a report no model was seen.
    QVERIFY(!QFileInfo::exists(AppPaths::deviceDir()));
}

// JTH582 is used because one of its rows is locked, so a fixed text that comes from the model is
// part of the check.
void TstDeviceSetting::languageChange()
{
    DeviceCase device("JTH582");
    QVERIFY(device.link());
    Setting page;
    QVERIFY(device.report());
    // Opens the dialog once before the change, so that its long-press list has been filled with
    // unmarked texts.
    page.voiceDialog()->custShow();

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt delivers the language change through posted events, so the first check has to wait; the
    // later ones can then look directly.
    QTRY_COMPARE(page.findChild<el::Button*>("tryConnectButton")->text(), MarkingTranslator::mark("尝试连接"));
    QList<QWidget*> windows{&page, page.voiceDialog(), page.translateDialog(), page.assistantDialog(),
                            page.customDialog(), page.wheelDialog()};
    for (QWidget* window : windows) {
        const QStringList texts = shownTexts(window);
        QVERIFY(!texts.isEmpty());
        for (const QString& text : texts)
            QVERIFY2(text.startsWith(QStringLiteral("«")), qPrintable(window->metaObject()->className() + (": " + text)));
    }
    QCOMPARE(row(page, "translateKeyRow")->lockedTextLabel()->text(), MarkingTranslator::mark("AI键"));
    for (VoiceTraAssSetting* dialog : {page.voiceDialog(), page.translateDialog(), page.assistantDialog()}) {
        // The short-press list must change its texts in place, without the dialog being opened
        // again. Lists, placeholders and tool tips are not part of shownTexts() and are checked
        // one by one.
        for (const QString& text : entries(dialog->shortChoices()))
            QVERIFY2(text.startsWith(QStringLiteral("«")), qPrintable(text));
        QVERIFY(dialog->shortcutField()->placeholderText().startsWith(QStringLiteral("«")));
        QVERIFY(dialog->shortcutField()->clearButtonWidget()->toolTip().startsWith(QStringLiteral("«")));
    }
    // The long-press list is rebuilt when the dialog opens next.
    page.voiceDialog()->custShow();
    for (const QString& text : entries(page.voiceDialog()->longChoices()))
        QVERIFY2(text.startsWith(QStringLiteral("«")), qPrintable(text));
    // One or two texts from each class, each with the context it is looked up under. A text asked
    // for in another class's context would be marked here but would not be found in a real
    // translation file.
    for (const char* asked : {"Setting|未连接设备", "Setting|DPI设置", "VoiceTraAssSetting|助手键设置",
                              "AKeySetting|一键打开网页", "WheelSetting|不弹出网址", "ShortcutLineEdit|清除快捷键"})
        QVERIFY2(translator.asked.contains(QString::fromUtf8(asked)), asked);

    // Going back must work as well: the page has to look its texts up again and not wrap or keep
    // the marked ones.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(page.findChild<el::Button*>("tryConnectButton")->text(), QStringLiteral("尝试连接"));
    QCOMPARE(row(page, "translateKeyRow")->lockedTextLabel()->text(), QStringLiteral("AI键"));
    QCOMPARE(page.customDialog()->titleLabelWidget()->text(), QStringLiteral("自定义键设置"));
}

// Loads the shipped English translation and collects the texts that still contain a Chinese
// character. The two models together bring up the fixed texts 语音翻译, 语音搜索 and AI键, which a single
// model would not show.
void TstDeviceSetting::everyTextHasItsEnglishEntry()
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const QByteArray& modelText : {QByteArray("TBWQX615"), QByteArray("JTH582")}) {
        DeviceCase device(modelText);
        QVERIFY(device.link());
        Setting page;
        QVERIFY(device.report());
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
        QCoreApplication::installTranslator(&english);
        QTRY_COMPARE(page.findChild<el::Button*>("tryConnectButton")->text(), QStringLiteral("Try to connect"));
        // Opened after the translator is in place, because the long-press list takes its language
        // when the dialog opens.
        page.voiceDialog()->custShow();
        // Collected over all windows, so one failure names every text that has no translation.
        QStringList left;
        for (QWidget* window : QList<QWidget*>{&page, page.voiceDialog(), page.translateDialog(),
                                               page.assistantDialog(), page.customDialog(), page.wheelDialog()}) {
            QStringList texts = shownTexts(window);
            if (auto* dialog = qobject_cast<VoiceTraAssSetting*>(window))
                texts << entries(dialog->shortChoices()) << entries(dialog->longChoices())
                      << dialog->shortcutField()->placeholderText()
                      << dialog->shortcutField()->clearButtonWidget()->toolTip();
            for (const QString& text : texts)
                if (text.contains(chinese))
                    left << text;
        }
        // Taken off before the check, as QVERIFY2 leaves the function at once when it fails.
        QCoreApplication::removeTranslator(&english);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }
}

void TstDeviceSetting::pictures()
{
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("device-setting"));
    // Returns a null image when the file cannot be written, so the isNull() checks below cover the
    // grab and the saving together.
    auto save = [&](QWidget* widget, const QString& name) {
        const QImage image = widget->grab().toImage();
        if (!image.save(QDir(dir).filePath(name + QStringLiteral(".png"))))
            return QImage();
        return image;
    };
    QList<QImage> linkedShots;
    for (const QByteArray& modelText : {QByteArray("TBWQX41"), QByteArray("JTH582")}) {
        const QString name = QString::fromLatin1(modelText);
        DeviceCase device(modelText);
        QVERIFY(device.link());
        Setting page;
        // The areas tested for ink below are given in pixels, so they hold for this size only.
        page.resize(800, 560);
        // A subclass of QWidget paints a style sheet background only with this attribute. The
        // white background matters, since ink is counted as what differs from white.
        page.setAttribute(Qt::WA_StyledBackground);
        page.setStyleSheet(QStringLiteral("Setting { background: white; }"));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(device.report());
        QVERIFY(keysShown(page));
        // After the first-run defaults: what a user may have chosen since.
        store(QStringLiteral("vks=Ctrl+C,vksIndex=3,vkl=voiceInput"));
        const QImage linked = save(&page, "device-" + name + "-linked");
        QVERIFY(!linked.isNull());
        // The picture on the left and the rows on the right both carry ink.
        QVERIFY(ImageProbe::inkPixels(linked, QRect(60, 60, 300, 400), Qt::white) > 2000);
        QVERIFY(ImageProbe::inkPixels(linked, QRect(560, 0, 240, 300), Qt::white) > 500);
        linkedShots << linked;

        if (modelText == "TBWQX41") {
            // The dialogs, as the rows open them.
            QTest::mouseClick(row(page, "voiceKeyRow")->button(), Qt::LeftButton);
            QTest::mouseClick(row(page, "translateKeyRow")->button(), Qt::LeftButton);
            QTest::mouseClick(row(page, "assistantKeyRow")->button(), Qt::LeftButton);
            QTest::mouseClick(row(page, "wheelKeyRow")->button(), Qt::LeftButton);
            // Opened directly, because this model does not show the custom row and so has no
            // button to click.
            page.customDialog()->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.customDialog()));
            QTest::mouseClick(page.customDialog()->choice(false, QStringLiteral("web")), Qt::LeftButton);
            // The address is saved while it is typed: the next line finds it in the ini file
            // without the dialog having been closed.
            QTest::keyClicks(page.customDialog()->addressField(), QStringLiteral("example.org"));
            QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("akeyurl")), QStringLiteral("example.org"));
            const QList<QPair<QWidget*, QString>> dialogs{{page.voiceDialog(), "dialog-voice-key"},
                                                          {page.translateDialog(), "dialog-translation-key"},
                                                          {page.assistantDialog(), "dialog-assistant-key"},
                                                          {page.customDialog(), "dialog-custom-key"},
                                                          {page.wheelDialog(), "dialog-wheel"}};
            for (const auto& [dialog, file] : dialogs) {
                QVERIFY2(dialog->isVisible(), qPrintable(file));
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                const QImage shot = save(dialog, file);
                QVERIFY(!shot.isNull());
                QVERIFY2(ImageProbe::inkPixels(shot, shot.rect(), Qt::white) > 800, qPrintable(file));
            }
            // The shortcut was stored after the page had been built and the mouse had reported, so
            // this shows that the dialog reads its settings when it opens.
            QCOMPARE(page.voiceDialog()->shortcutField()->text(), QStringLiteral("Ctrl+C"));
            QVERIFY(page.customDialog()->choice(false, QStringLiteral("web"))->isChecked());
        }

        // Not linked: the receiver goes, linking is tried again and fails.
        device.close();
        QImage searching;
        auto* ripple = page.findChild<RippleWave*>("searchAnimation");
        // The picture is taken from within the signal, because the searching view is gone once
        // linking has failed. Only the first scanning state is used.
        QMetaObject::Connection watch = connect(device.mouse, &MouseDevice::onConnectState, &page, [&](LinkState s) {
            if (s != Scanning || !searching.isNull())
                return;
            ripple->setAngle(150); // all six rings drawn
            // The event loop does not run inside the handler, so the layout that the view switch
            // asked for is carried out here. Otherwise the grab would show the old positions.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the views' new layout
            searching = save(&page, "device-" + name + "-searching");
        });
        QSignalSpy states(device.mouse, &MouseDevice::onConnectState);
        device.mouse->connect();
        QTRY_VERIFY(states.contains(QVariantList{QVariant::fromValue(Disconnected)}));
        disconnect(watch);
        QVERIFY(!searching.isNull());
        const QImage disconnected = save(&page, "device-" + name + "-disconnected");
        QVERIFY(!disconnected.isNull());
        QVERIFY(ImageProbe::inkPixels(searching, QRect(0, 0, 800, 560), Qt::white) > 2000);
        QVERIFY(ImageProbe::inkPixels(disconnected, QRect(0, 0, 800, 560), Qt::white) > 2000);
        QVERIFY(searching != disconnected);
        // The not-linked picture is drawn from its SVG.
        auto* unlink = page.findChild<QLabel*>("unlinkPicture");
        // The label's place is translated into page coordinates, as the picture was taken of the
        // whole page.
        const QRect unlinkArea(unlink->mapTo(&page, QPoint(0, 0)), unlink->size());
        QVERIFY(ImageProbe::inkPixels(disconnected, unlinkArea, Qt::white) > 1000);
    }
    // Each round adds one picture and every failed check leaves the function, so both exist here.
    // They must differ, since the two models have different pictures and rows.
    QVERIFY(linkedShots.at(0) != linkedShots.at(1));
    qInfo().noquote() << "device page pictures in" << dir;
}

QTEST_MAIN(TstDeviceSetting)
#include "tst_devicesetting.moc"
