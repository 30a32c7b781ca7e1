// The debug page's rows, test buttons and device read-outs. The key wiring
// is in debug_keys.cpp.
#include "debug.h"

#include "business/funcontrolcenter.h"
#include "core/audio/playpcmaudio.h"
#include "core/audio/wavfile.h"
#include "core/decoder/sbchelper.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"
#include "widget/el/input.h"
#include "widget/logwidget.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCloseDelayMs = 1000;
constexpr int kLogButtonWidth = 100;
// Each value becomes one button, named after it ("dpi800"), that sends the same number to setDPI.
constexpr int kDpiSteps[] = {800, 1000, 1300, 1600, 2400, 4000, 8000, 12000};

// These stay as untranslated source texts. QT_TRANSLATE_NOOP only marks them for the translation
// tools under the context "Debug"; tr() looks them up when they are shown, so one pointer serves
// every language.
const char* const kStatusStart = QT_TRANSLATE_NOOP("Debug", "调试信息");
const char* const kKeyStart = QT_TRANSLATE_NOOP("Debug", "按键信息");
const char* const kScanning = QT_TRANSLATE_NOOP("Debug", "设备连接中");
const char* const kClosed = QT_TRANSLATE_NOOP("Debug", "设备关闭了");
const char* const kClosing = QT_TRANSLATE_NOOP("Debug", "设备已经连接，自动断开当前模式");
const char* const kConnect = QT_TRANSLATE_NOOP("Debug", "连接设备");
const char* const kDisconnect = QT_TRANSLATE_NOOP("Debug", "断开连接");
}

// The order counts: connectVoiceWindow needs m_centre, and retranslateUi needs the widgets that
// buildContent makes, because most of them are created without text.
Debug::Debug(QWidget* parent)
    : StackedWidgetBase(parent)
    , m_player(new PlayPcmAudio(this))
{
    connect(m_player, &PlayPcmAudio::resultReady, this, [](const QString& result) {
        qInfo() << "playback:" << result;
    });
    m_centre = FunControlCenter::getInstance().data();
    m_dictation = std::make_unique<XFYunWebApiDomestic>();
    connectVoiceWindow();
    addWidget(buildContent(), 60);
    retranslateUi();
}

// The log window goes with the page; the shared objects stay.
Debug::~Debug() = default;

void Debug::connectVoiceWindow()
{
    if (!m_centre) {
        qWarning() << "Debug: no control centre; the mouse's buttons do nothing";
        return;
    }
    // Through the page's pop-up pointer as it is when the text comes.
    connect(m_centre, &FunControlCenter::speechWindowText, this, [this](const QString& text) {
        if (m_popup)
            m_popup->setShowText(text);
    });
    connect(m_centre, &FunControlCenter::speechWindowTraText, this, [this](const QString& text) {
        if (m_popup)
            m_popup->setShowTargetText(text);
    });
}

// Builds the page from top to bottom and wires each button. Shared objects are fetched first,
// since connectKeys needs the mouse. The handlers test their QPointers at click time, not here,
// because the mouse and the pop-up can disappear while the page still stands.
QWidget* Debug::buildContent()
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // The cast gives null when the factory returns nothing or a device of another class. The page
    // is still built then, and the mouse buttons do nothing.
    m_mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    if (m_mouse) {
        connect(m_mouse, &HIDDevice::onInfoData, this, &Debug::showDeviceInfo);
        connect(m_mouse, &MouseDevice::onConnectState, this, [this](LinkState state) { showLinkState(state); });
    } else {
        qWarning() << "Debug: the receiver's ids gave no mouse";
    }
    // Created without a parent, so it is a separate window and the unique_ptr is its only owner.
    m_logWindow = std::make_unique<LogWidget>();
    m_popup = TraDialogue::instance().data();
    connectKeys();

    layout->addWidget(label(content, QT_TR_NOOP("切换模式需要手动重新连接设备")));

    m_statusLabel = new QLabel(content);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setWordWrap(true);
    // Only the source is noted here; retranslateUi puts the text on the label at the end of the
    // constructor. m_connectSource and m_keySource work the same way.
    m_statusSource = kStatusStart;
    el::Button* logButton = button(content, QT_TR_NOOP("日志窗口"));
    logButton->setObjectName(QStringLiteral("logWindowButton"));
    logButton->setFixedWidth(kLogButtonWidth);
    connect(logButton, &QPushButton::clicked, this, [this] { m_logWindow->show(); });
    layout->addWidget(buildRow(content, {m_statusLabel, logButton}));

    m_connectButton = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, content);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_connectSource = kConnect;
    connect(m_connectButton, &QPushButton::clicked, this, &Debug::onConnectClicked);
    el::Button* info = button(content, QT_TR_NOOP("查询设备信息"));
    connect(info, &QPushButton::clicked, this, [this] {
        qInfo() << "查询设备信息";
        if (m_mouse)
            m_mouse->getInfo();
    });
    el::Button* wheelOn = button(content, QT_TR_NOOP("滚轮弹开"));
    connect(wheelOn, &QPushButton::clicked, this, [this] {
        if (m_mouse)
            m_mouse->setWBL(1);
    });
    el::Button* wheelOff = button(content, QT_TR_NOOP("滚轮弹关"));
    connect(wheelOff, &QPushButton::clicked, this, [this] {
        if (m_mouse)
            m_mouse->setWBL(0);
    });
    layout->addWidget(buildRow(content, {m_connectButton, info, wheelOn, wheelOff}));

    el::Button* record = button(content, QT_TR_NOOP("开启录音"));
    connect(record, &QPushButton::clicked, this, &Debug::startRecording);
    el::Button* stop = button(content, QT_TR_NOOP("停止录音"));
    connect(stop, &QPushButton::clicked, this, [this] {
        if (m_mouse)
            m_mouse->stopRecord();
    });
    el::Button* play = button(content, QT_TR_NOOP("播放录音"));
    connect(play, &QPushButton::clicked, this, &Debug::playback);
    el::Button* decode = button(content, QT_TR_NOOP("解码数据"));
    connect(decode, &QPushButton::clicked, this, [] {
        if (!SbcHelper::decodesbc())
            qWarning() << "decodesbc: sound.bin not decoded";
    });
    // Made directly rather than through button(), as its caption is the same in every language and
    // must not enter m_texts.
    auto* wav = new el::Button(QStringLiteral("pmc2wav"), el::Button::BT_Default, el::Button::BS_Default, content);
    wav->setObjectName(QStringLiteral("wavTestButton"));
    connect(wav, &QPushButton::clicked, this, &Debug::writeWavTest);
    layout->addWidget(buildRow(content, {record, stop, play, decode, wav}));

    QList<QWidget*> dpiRow;
    for (const int dpi : kDpiSteps) {
        auto* b = new el::Button(QString::number(dpi), el::Button::BT_Default, el::Button::BS_Default, content);
        b->setObjectName(QStringLiteral("dpi%1").arg(dpi));
        // dpi is captured by value, so each button keeps its own step after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, dpi] {
            if (m_mouse)
                m_mouse->setDPI(dpi);
        });
        dpiRow << b;
    }
    layout->addWidget(buildRow(content, dpiRow));

    m_keyLabel = new QLabel(content);
    m_keySource = kKeyStart;
    m_keyLabel->setObjectName(QStringLiteral("keyLabel"));
    layout->addWidget(buildRow(content, {label(content, QT_TR_NOOP("按键测试")), m_keyLabel}));

    el::Button* dictate = button(content, QT_TR_NOOP("语音听写"));
    connect(dictate, &QPushButton::clicked, this, [this] {
        if (m_popup)
            m_popup->show();
        startDictationTest();
    });
    el::Button* dictateEnd = button(content, QT_TR_NOOP("松开语音听写"));
    connect(dictateEnd, &QPushButton::clicked, this, &Debug::stopDictationTest);
    el::Button* translate = button(content, QT_TR_NOOP("翻译听写"));
    connect(translate, &QPushButton::clicked, this, [this] {
        // startTask shows the pop-up.
        if (m_popup)
            m_popup->startTask(tr("语音翻译"));
        startDictationTest();
    });
    el::Button* translateEnd = button(content, QT_TR_NOOP("松开翻译听写"));
    connect(translateEnd, &QPushButton::clicked, this, [this] {
        // The recording and the recogniser are stopped before the pop-up is hidden.
        stopDictationTest();
        if (m_popup)
            m_popup->hide();
    });
    m_typingField = new el::Input(el::Input::Clearable, content);
    m_typingField->setObjectName(QStringLiteral("typingField"));
    layout->addWidget(buildRow(content, {dictate, dictateEnd, translate, translateEnd, m_typingField}));

    layout->addStretch();
    return content;
}

// Adding a widget to the row's layout makes the row its parent, although it was created as a child
// of content. The stretch at the end takes the spare width and keeps the widgets to the left.
QWidget* Debug::buildRow(QWidget* content, const QList<QWidget*>& widgets)
{
    auto* row = new QWidget(content);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return row;
}

// The button starts empty and gets its caption when retranslateUi walks m_texts. Only the pointer
// to the source is kept, so it must outlive the page, as a string literal does; the same goes for
// label().
el::Button* Debug::button(QWidget* parent, const char* source)
{
    auto* b = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, parent);
    m_texts.append({b, source});
    return b;
}

QLabel* Debug::label(QWidget* parent, const char* source)
{
    auto* l = new QLabel(parent);
    m_texts.append({l, source});
    return l;
}

// Puts every text on the page again from its stored source. It gives the first texts at
// construction and the new ones after a language change, so it must not alter what the page is
// currently reporting.
void Debug::retranslateUi()
{
    // QLabel and the buttons share no class with setText, but both have a Qt property called
    // "text", so one loop serves them all. A widget that has been deleted reads as null and is
    // skipped.
    for (const Labelled& t : std::as_const(m_texts))
        if (t.widget)
            t.widget->setProperty("text", tr(t.source));
    // Device information is composed afresh from the mouse's present values, while a fixed status
    // only needs its source translated again.
    if (m_statusShowsInfo)
        m_statusLabel->setText(deviceInfoText());
    else
        showStatus(m_statusSource);
    // Before the first key event the count is -1, so the start text appears without a number.
    showKey(m_keySource, m_keyCount);
    m_connectButton->setText(tr(m_connectSource));
    // This text is looked up in the context of tipsDlg, not of Debug, so its translation has to be
    // filed there.
    m_toast.setText(tipsDlg::tr("设备还未通信，不能使用语音"));
}

// The page renews its own texts and those of the shared pop-up, then passes the event on so that
// the base class still handles it.
bool Debug::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (m_popup)
            m_popup->retranslateUi();
    }
    return StackedWidgetBase::event(event);
}

void Debug::logSwitch(bool on)
{
    qInfo() << "logSwitch " << on;
    LogWidget::logSwitch(on);
}

// The outcome arrives later through resultReady, which the constructor connects to the log.
void Debug::playback()
{
    m_player->start(QThread::InheritPriority);
}

// Runs on each onInfoData of the mouse. The flag is set so that a later language change rebuilds
// this line instead of bringing back the last fixed status.
void Debug::showDeviceInfo()
{
    if (!m_mouse)
        return;
    m_statusShowsInfo = true;
    m_statusLabel->setText(deviceInfoText());
    emit receiveMouseInfo(m_mouse->sn(), m_mouse->firmware());
}

QString Debug::deviceInfoText() const
{
    if (!m_mouse)
        return QString();
    // One multi-argument fill: a value that holds "%1" stays as it is.
    return tr("鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7")
        .arg(m_mouse->model(), m_mouse->linkModelText(), m_mouse->sn(), QString::number(m_mouse->battery()),
             m_mouse->firmware(), QString::number(m_mouse->dpi()), QString::number(m_mouse->wheelSwitch()));
}

// Clearing the flag makes the fixed text the one that a language change repeats. A null source is
// stored too, so an emptied label stays empty in the new language.
void Debug::showStatus(const char* source)
{
    m_statusShowsInfo = false;
    m_statusSource = source;
    m_statusLabel->setText(source ? tr(source) : QString());
}

void Debug::showKey(const char* source, int count)
{
    m_keySource = source;
    m_keyCount = count;
    // With a count of 3 the label ends in "3"; with -1 it holds the text alone. Zero counts as a
    // number and is shown.
    m_keyLabel->setText(count < 0 ? tr(source) : tr(source) + QString::number(count));
}

// Keeps the status line and the caption of the connect button in step with the link. The caption's
// source is stored along with the text, or a language change would restore the old caption.
void Debug::showLinkState(int state)
{
    switch (state) {
    // Scanning changes the status line only; the button keeps its caption until the link is up or
    // gone.
    case Scanning:
        showStatus(kScanning);
        break;
    case Disconnected:
        showStatus(kClosed);
        m_connectSource = kConnect;
        m_connectButton->setText(tr(kConnect));
        break;
    case HidConnected:
    case BleConnected:
        // Empties the line on connection; showDeviceInfo fills it when the mouse next reports its
        // data.
        showStatus(nullptr);
        m_connectSource = kDisconnect;
        m_connectButton->setText(tr(kDisconnect));
        break;
    default:
        qWarning() << "Debug: unknown link state" << state;
        break;
    }
}

// One button serves both directions, chosen by the mouse's own connection type and not by the
// caption. The caption changes only when the mouse reports a new state to showLinkState.
void Debug::onConnectClicked()
{
    if (!m_mouse)
        return;
    if (m_mouse->connectType() == Disconnected) {
        // This is the mouse's own connect without arguments, not QObject's linking of signals and
        // slots.
        m_mouse->connect();
        return;
    }
    showStatus(kClosing);
    // The mouse is the timer's context object, so the call is dropped if the mouse is destroyed
    // within the 1000 ms. The closing notice stays readable meanwhile.
    QTimer::singleShot(kCloseDelayMs, m_mouse, &MouseDevice::closeDevice);
}

void Debug::startRecording()
{
    if (!m_mouse)
        return;
    // The segment mode is set before the recording begins, as in onKey. Without a control centre
    // it is false.
    m_mouse->setWavSegmentMode(m_centre && m_centre->isMultiMode());
    m_mouse->startRecord();
}

void Debug::writeWavTest()
{
    // The file test runs only after pcm2wav has returned true, so this warning means that a
    // conversion reported success but left no regular file.
    const QString wav = AppPaths::filePath(kWavTestFile);
    // pcm2wav names what went wrong itself.
    if (pcm2wav(AppPaths::soundPcm().toStdString(), wav.toStdString(), 1, 16000, 16) && !QFileInfo(wav).isFile())
        qWarning() << "File not found: " << kWavTestFile;
}

// Uses the page's own recogniser, not the control centre's. Old flags are cleared first, then the
// session is opened, and the recording comes last so that audio finds an open session. Without a
// mouse the session still opens but no recording starts.
void Debug::startDictationTest()
{
    m_dictation->resetFlags();
    m_dictation->beginAsr(QStringLiteral("cn"), emptyAsrCallback, false);
    startRecording();
}

// Goes in the opposite order to the start: the mouse stops recording before the session ends.
// endAsr is outside the test for the mouse, so a session is closed even if the mouse has gone
// since.
void Debug::stopDictationTest()
{
    if (m_mouse)
        m_mouse->stopRecord();
    m_dictation->endAsr(false);
}
