/*
 * Shows the device page, which switches between a key view and a not-connected view as the mouse
 * reports its link state and model. A new model or model text sets the short-press flags, icons,
 * picture, visible rows, DPI list and default key settings from the product data. Once that list
 * is filled, the mouse's own DPI is selected in it. A DPI chosen in the list is sent back to the
 * mouse. The mouse may be null, so the slots and handlers that can run without it check first.
 */
#include "setting.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "productdata.h"
#include "utils/devicefileutils.h"
#include "widget/common/aspectratiopixmaplabel.h"
#include "widget/common/iconbutton.h"
#include "widget/common/ripplewave.h"
#include "widget/el/button.h"
#include "widget/el/select.h"
#include "widget/keysetting/akeysetting.h"
#include "widget/keysetting/voicetraasssetting.h"
#include "widget/keysetting/wheelsetting.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The AI-key models: their translation key is an AI key.
bool isAiKeyModel(const QString& modelText)
{
    return modelText == QLatin1String("JTH582") || modelText == QLatin1String("JTH906");
}

// A product file's key, its row and the two settings its defaults go to.
struct ProductKey {
    const char* key;
    // A pointer to member, so one static table can name the rows of whichever page object is using
    // it.
    IconButton* Setting::*row;
    const char* shortSetting;
    const char* longSetting;
};

// The DPI the mouse can be sent: a positive number that fits its 16-bit field.
int dpiOf(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // "1300" gives 1300, while "70000", "-5" and "abc" give 0, which sendDpi takes as nothing to
    // send.
    return ok && value > 0 && value <= 0xFFFF ? value : 0;
}
}

// One list shared by the whole program. It starts with these four values, and applyProductData
// replaces them with the model's own.
QStringList& Setting::dpiValues()
{
    static QStringList values{QStringLiteral("800"), QStringLiteral("1000"), QStringLiteral("1300"),
                              QStringLiteral("1600")};
    return values;
}

Setting::Setting(QWidget* parent)
    : StackedWidgetBase(parent)
    , mouse(qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)))
{
    // Both views are built before the signals are connected, because the slots show, hide and fill
    // their widgets.
    keyPage = buildKeyPage();
    notConnectedPage = buildNotConnectedPage();
    addWidget(keyPage, 0);
    addWidget(notConnectedPage, 0);

    if (mouse)
        connect(mouse, &MouseDevice::onConnectState, this, &Setting::onLinkState);
    else
        qWarning() << "device page without the shared mouse";
    // Read once: the short-press flags of a QX41 follow what was stored when
    // the program started, not later edits.
    voiceShortOn = IniFileInf::get_keydefine(QStringLiteral("vks")) != QLatin1String("noOp");
    // Only "noOp" turns a flag off; a setting that was never stored reads as something else and
    // counts as on.
    translateShortOn = IniFileInf::get_keydefine(QStringLiteral("tks")) != QLatin1String("noOp");
    assistantShortOn = IniFileInf::get_keydefine(QStringLiteral("aas")) != QLatin1String("noOp");
    // Connected after the flags are read, because onDeviceInfo leads to setShortFlags, which uses
    // them.
    if (mouse)
        connect(mouse, &MouseDevice::onInfoData, this, &Setting::onDeviceInfo);
    // The labels and rows are created without text and get it here, so this has to follow the
    // building of both pages.
    retranslateUi();
}

Setting::~Setting() = default;

QWidget* Setting::buildKeyPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("keyPage"));
    auto* pictureBox = new QWidget(page);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->setContentsMargins(50, 50, 50, 50);
    devicePicture = new AspectRatioPixmapLabel(pictureBox);
    devicePicture->setObjectName(QStringLiteral("devicePicture"));
    // Shown until the mouse names its model; applyModel then replaces it.
    devicePicture->setPixmap(QPixmap(ProductData::picturePath(QStringLiteral("QX41"))));
    pictureLayout->addWidget(devicePicture);

    auto* column = new QWidget(page);
    column->setFixedWidth(260);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(20, 0, 0, 0);
    keyTitle = new QLabel(column);
    keyTitle->setFixedHeight(40);
    keyTitle->setStyleSheet(QStringLiteral("font-size: 16px"));
    columnLayout->addWidget(keyTitle);
    columnLayout->addSpacing(10);

    // Creates a row in the column and adds it to the layout, so the order of the calls below is
    // the order on screen.
    auto makeRow = [&](IconButton::IconButtonType type, const char* name) {
        auto* row = new IconButton(QString(), type, column);
        row->setObjectName(QLatin1String(name));
        columnLayout->addWidget(row);
        return row;
    };
    voiceKeyRow = makeRow(IconButton::IBT_VOICE, "voiceKeyRow");
    voiceKeyDialog = std::make_unique<VoiceTraAssSetting>(QStringLiteral("vks"), QStringLiteral("vkl"),
                                                          QStringLiteral("vksIndex"), QStringLiteral("vklIndex"));
    connect(voiceKeyRow, &IconButton::rightClick, this, [this] { voiceKeyDialog->custShow(); });
    translateKeyRow = makeRow(IconButton::IBT_TRA, "translateKeyRow");
    translateKeyDialog = std::make_unique<VoiceTraAssSetting>(QStringLiteral("tks"), QStringLiteral("tkl"),
                                                              QStringLiteral("tksIndex"), QStringLiteral("tklIndex"));
    connect(translateKeyRow, &IconButton::rightClick, this, [this] { translateKeyDialog->custShow(); });
    assistantKeyRow = makeRow(IconButton::IBT_A, "assistantKeyRow");
    assistantKeyDialog = std::make_unique<VoiceTraAssSetting>(QStringLiteral("aas"), QStringLiteral("aal"),
                                                              QStringLiteral("aasIndex"), QStringLiteral("aalIndex"));
    connect(assistantKeyRow, &IconButton::rightClick, this, [this] { assistantKeyDialog->custShow(); });
    wheelKeyRow = makeRow(IconButton::IBT_WHEEL, "wheelKeyRow");
    wheelKeyDialog = std::make_unique<WheelSetting>();
    connect(wheelKeyRow, &IconButton::rightClick, this, [this] { wheelKeyDialog->show(); });
    customKeyRow = makeRow(IconButton::IBT_A, "customKeyRow");
    customKeyDialog = std::make_unique<AKeySetting>();
    connect(customKeyRow, &IconButton::rightClick, this, [this] { customKeyDialog->show(); });

    columnLayout->addSpacing(20);
    dpiTitle = new QLabel(column);
    dpiTitle->setFixedHeight(40);
    dpiTitle->setStyleSheet(QStringLiteral("font-size: 16px"));
    columnLayout->addWidget(dpiTitle);
    columnLayout->addSpacing(10);
    dpiList = new el::Select(column);
    dpiList->setObjectName(QStringLiteral("dpiList"));
    dpiList->addItems(dpiValues());
    // Connected after the fill: building the page sends nothing.
    connect(dpiList, &QComboBox::currentTextChanged, this, &Setting::sendDpi);
    columnLayout->addWidget(dpiList);
    columnLayout->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pictureBox);
    layout->addWidget(column);
    return page;
}

QWidget* Setting::buildNotConnectedPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("notConnectedPage"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* rowWidget = new QWidget(page);
    auto* row = new QHBoxLayout(rowWidget);
    searchAnimation = new RippleWave(rowWidget);
    searchAnimation->setObjectName(QStringLiteral("searchAnimation"));
    searchAnimation->setFixedSize(200, 200);
    unlinkPicture = new QLabel(rowWidget);
    unlinkPicture->setObjectName(QStringLiteral("unlinkPicture"));
    unlinkPicture->setFixedSize(260, 200);
    unlinkPicture->setMargin(0);
    unlinkPicture->setStyleSheet(QStringLiteral("image: url(:/resources/svg/unlink.svg);"));
    // The picture and the animation share one place in the row, and onLinkState shows one or the
    // other.
    unlinkPicture->hide();

    hintColumn = new QWidget(rowWidget);
    hintColumn->setObjectName(QStringLiteral("hintColumn"));
    auto* hints = new QVBoxLayout(hintColumn);
    notConnectedTitle = new QLabel(hintColumn);
    notConnectedTitle->setStyleSheet(QStringLiteral("font-size: 22px; color: rgb(75, 151, 247)"));
    hintBluetooth = new QLabel(hintColumn);
    hintReceiver = new QLabel(hintColumn);
    hintPower = new QLabel(hintColumn);
    tryConnectButton = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, hintColumn);
    tryConnectButton->setObjectName(QStringLiteral("tryConnectButton"));
    connect(tryConnectButton, &QPushButton::clicked, this, [this] {
        // The button exists even when there is no mouse object, and a click then does nothing.
        if (mouse)
            mouse->connect();
    });
    hints->addWidget(notConnectedTitle);
    hints->addWidget(hintBluetooth);
    hints->addWidget(hintReceiver);
    hints->addWidget(hintPower);
    hints->addWidget(tryConnectButton);

    row->addStretch();
    row->addWidget(searchAnimation);
    row->addWidget(unlinkPicture);
    row->addWidget(hintColumn);
    row->addStretch();
    outer->addStretch();
    outer->addWidget(rowWidget);
    outer->addStretch();
    return page;
}

void Setting::retranslateUi()
{
    keyTitle->setText(tr("按键设置"));
    dpiTitle->setText(tr("DPI设置"));
    notConnectedTitle->setText(tr("未连接设备"));
    hintBluetooth->setText(tr("检查蓝牙是否打开"));
    hintReceiver->setText(tr("检查接收器是否被拔出"));
    hintPower->setText(tr("检查设备是否开机"));
    tryConnectButton->setText(tr("尝试连接"));
    // Rows with a fixed text get it anew along with the caption. The wheel and custom rows have
    // none, so only their caption changes.
    voiceKeyRow->setTexts(tr("语音键设置"), fixedText(voiceKeyRow));
    translateKeyRow->setTexts(tr("翻译键设置"), fixedText(translateKeyRow));
    assistantKeyRow->setTexts(tr("助手键设置"), fixedText(assistantKeyRow));
    wheelKeyRow->setButtonText(tr("滚轮键设置"));
    customKeyRow->setButtonText(tr("自定义键设置"));
}

QString Setting::fixedText(const IconButton* row) const
{
    if (row == voiceKeyRow)
        return tr("语音输入");
    // Depends on the last applied model text, so a language change keeps the wording that fits the
    // connected model. Before any model is known, the ordinary translation text is used.
    if (row == translateKeyRow)
        return isAiKeyModel(lastModelText) ? tr("AI键") : tr("语音翻译");
    if (row == assistantKeyRow)
        return tr("语音搜索");
    return {};
}

bool Setting::event(QEvent* event)
{
    // The dialogs are created without a parent widget and are retranslated from here, together
    // with the page.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        voiceKeyDialog->retranslateUi();
        translateKeyDialog->retranslateUi();
        assistantKeyDialog->retranslateUi();
        customKeyDialog->retranslateUi();
        wheelKeyDialog->retranslateUi();
    }
    return StackedWidgetBase::event(event);
}

void Setting::onLinkState(LinkState state)
{
    qDebug() << "onConnectState: " << state;
    // Scanning shows the running animation alone. Disconnected stops it and shows the picture and
    // the hints with the connect button instead.
    if (state == Scanning) {
        showKeyPage(false);
        searchAnimation->show();
        searchAnimation->start();
        unlinkPicture->hide();
        hintColumn->hide();
    } else if (state == Disconnected) {
        showKeyPage(false);
        searchAnimation->stop();
        searchAnimation->hide();
        unlinkPicture->show();
        hintColumn->show();
    }
    // Linked states change nothing: the key view waits for the model.
}

void Setting::showKeyPage(bool keys)
{
    // The two pages always get opposite visibility, so one call is enough to switch views.
    keyPage->setVisible(keys);
    notConnectedPage->setVisible(!keys);
}

void Setting::onDeviceInfo()
{
    if (!mouse)
        return;
    const QString model = mouse->model();
    const QString modelText = mouse->modelText();
    // Until the mouse has named its model, the current view stays as it is.
    if (!model.isEmpty() && model != QLatin1String("unknown")) {
        // A reconnection of the same model applies nothing again. The model
        // text counts too: the mouse keeps the last one it was told across a
        // reconnection, so a first report can pair a new mouse's model with
        // the previous mouse's text, and the model text alone picks icons,
        // fixed texts, flags and the JTQX41 file.
        if (model != lastModel || modelText != lastModelText)
            applyModel(model, modelText);
        showKeyPage(true);
    }
    // Has to follow applyModel, which fills the list this selects from.
    selectDeviceDpi();
    // Checked last so that a lost link wins: the model is still known at that point, and the key
    // view may have just been shown above.
    if (mouse->linkModel() == MouseDevice::kLinkLost)
        showKeyPage(false);
}

void Setting::applyModel(const QString& model, const QString& modelText)
{
    setShortFlags(model, modelText);
    // The search icon for the models whose assistant key searches; back to
    // the assistant icon for any other, so a model seen before leaves no trace.
    const bool searchModel = model == QLatin1String("QX615") || model == QLatin1String("H63")
        || model == QLatin1String("DULM PSN519");
    assistantKeyRow->setIconType(searchModel ? IconButton::IBT_O : IconButton::IBT_A);

    // Stored before applyProductData, because fixedText reads lastModelText for the locked rows.
    // Storing it later would give them the previous model's wording.
    lastModel = model;
    lastModelText = modelText;
    const QString picture = ProductData::picturePath(model);
    // A model without a usable picture name clears the label, so the previous model's picture does
    // not stay.
    devicePicture->setPixmap(picture.isEmpty() ? QPixmap() : QPixmap(picture));
    applyProductData(model, modelText);
}

// Sets the flags for the voice (130), translation (129) and assistant (131) keys. A QX41 takes all
// three from the stored settings and an AI-key model has fixed values. Other models take only the
// assistant flag from the settings. The mouse must not be null; onDeviceInfo has checked it.
void Setting::setShortFlags(const QString& model, const QString& modelText)
{
    if (model == QLatin1String("QX41")) {
        mouse->isShort130 = voiceShortOn ? 1 : 0;
        mouse->isShort129 = translateShortOn ? 1 : 0;
        mouse->setIsShort131(assistantShortOn ? 1 : 0);
        assistantKeyRow->showButton();
    } else if (isAiKeyModel(modelText)) {
        mouse->isShort130 = 0;
        mouse->isShort129 = 1;
        mouse->setIsShort131(1);
    } else {
        mouse->isShort130 = 0;
        mouse->isShort129 = 0;
        mouse->setIsShort131(assistantShortOn ? 1 : 0);
    }
}

void Setting::applyProductData(const QString& model, const QString& modelText)
{
    // The search key and the custom key share the settings aas and aal, so a default written for
    // one is also what the other reads.
    static const ProductKey kKeys[] = {
        {"voice_key", &Setting::voiceKeyRow, "vks", "vkl"},
        {"translate_key", &Setting::translateKeyRow, "tks", "tkl"},
        {"search_key", &Setting::assistantKeyRow, "aas", "aal"},
        {"A_key", &Setting::customKeyRow, "aas", "aal"},
    };
    const QJsonObject data = loadProductData(model, modelText);
    const QJsonArray keyInfos = data.value(QStringLiteral("keyInfos")).toArray();
    const QJsonArray dpi = data.value(QStringLiteral("dpi")).toArray();

    QSet<QString> keys;
    for (const QJsonValue& info : keyInfos)
        keys.insert(info.toObject().value(QStringLiteral("key")).toString());
    // A row is visible only if the product file lists its key. Without product data these four
    // rows are hidden, while the wheel row is not touched.
    for (const ProductKey& k : kKeys)
        (this->*k.row)->setVisible(keys.contains(QLatin1String(k.key)));

    // Each branch sets the icons of both rows and of the custom key's dialog, so nothing is left
    // over from the model before.
    if (isAiKeyModel(modelText)) {
        customKeyRow->setIconType(IconButton::IBT_M);
        translateKeyRow->setIconType(IconButton::IBT_A);
        customKeyDialog->setIcon(QStringLiteral(":/resources/icons/icon_Mkey.png"));
    } else {
        translateKeyRow->setIconType(IconButton::IBT_TRA);
        if (modelText == QLatin1String("JTDULM PSN519")) {
            customKeyRow->setIconType(IconButton::IBT_AI);
            customKeyDialog->setIcon(QStringLiteral(":/resources/icons/icon_AIkey.png"));
        } else {
            customKeyRow->setIconType(IconButton::IBT_A);
            customKeyDialog->setIcon(QStringLiteral(":/resources/icons/icon_Akey.png"));
        }
    }

    // A model name unfit for a file name has no product data and no marker.
    const bool firstRun = DeviceFileUtils::isSafeMarkerName(model) && DeviceFileUtils::checkFirstRunByFile(model);
    // Clearing and refilling the list changes its current text, which would send the first entry
    // to the mouse as a new DPI. The block lasts to the end of this method, and selectDeviceDpi
    // then runs with signals on.
    const QSignalBlocker blocker(dpiList);
    dpiValues().clear();
    dpiList->clear();
    // The entries are expected to be JSON strings. A number would become an empty text here, which
    // sendDpi refuses to send.
    for (const QJsonValue& entry : dpi)
        dpiValues().append(entry.toString());
    dpiList->addItems(dpiValues());
    for (const QJsonValue& value : keyInfos) {
        const QJsonObject info = value.toObject();
        const int isLock = info.value(QStringLiteral("isLock")).toInt();
        const QString key = info.value(QStringLiteral("key")).toString();
        const ProductKey* known = nullptr;
        for (const ProductKey& k : kKeys)
            if (key == QLatin1String(k.key))
                known = &k;
        // Keys that the table does not know are skipped, without a default or a change to any row.
        if (!known)
            continue;
        const QString shortSetting = QLatin1String(known->shortSetting);
        const QString longSetting = QLatin1String(known->longSetting);
        // Defaults go in only when neither setting has a value. If the user has stored just a long
        // press, an empty short press is left alone, because the pair counts as chosen.
        const bool bothEmpty =
            IniFileInf::get_keydefine(shortSetting).isEmpty() && IniFileInf::get_keydefine(longSetting).isEmpty();
        if (firstRun || bothEmpty) {
            IniFileInf::set_keydefine(shortSetting, info.value(QStringLiteral("short")).toString());
            IniFileInf::set_keydefine(longSetting, info.value(QStringLiteral("long")).toString());
        }
        IconButton* row = this->*known->row;
        if (row == customKeyRow)
            continue; // the custom key has no fixed text
        // A missing isLock reads as 0, so the row stays a button the user can open.
        if (isLock == 1)
            row->showLockedText(fixedText(row));
        else
            row->showButton();
    }
}

void Setting::selectDeviceDpi()
{
    // The mouse must not be null here. A DPI of 0 selects nothing, so the list keeps its current
    // entry.
    const int dpi = mouse->dpi();
    if (dpi == 0)
        return;
    // The list holds text, so the number is compared as text. With the starting list, 1300 is
    // index 2; if 800 was current, the change reaches sendDpi and 1300 is sent. A DPI that is not
    // in the list gives -1 and leaves the selection alone.
    const int index = dpiValues().indexOf(QString::number(dpi));
    // Signals live: a changed selection is sent to the mouse.
    if (index >= 0)
        dpiList->setCurrentIndex(index);
}

void Setting::sendDpi(const QString& text)
{
    if (!mouse)
        return;
    // The text comes from a product file, so it is checked before it becomes a number for the
    // mouse.
    const int dpi = dpiOf(text);
    if (dpi == 0) {
        qWarning() << "DPI entry is not a DPI, nothing sent:" << text;
        return;
    }
    mouse->setDPI(dpi);
}
