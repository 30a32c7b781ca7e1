// The button actions of the control centre: what each of the mouse's keys
// does on a short press, a long press and its release, as the user set them
// in option.ini (read at every press), the four recognition starts and the
// short-press action words.
#include "business/funcontrolcenter.h"

#include "core/device/mousedevice.h"
#include "core/key/keysimulation.h"
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"
#include "platform/platform.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDebug>
#include <QKeySequence>
#include <QUrl>

namespace {
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;

QString setting(const char* key) { return IniFileInf::get_keydefine(QLatin1String(key)); }

// One batch: the key down and up. The two transitions go together or the
// shortfall is logged.
void pressKey(quint16 virtualKey)
{
    const int delivered = Platform::instance().keySynth().sendKeys({{virtualKey, true}, {virtualKey, false}});
    if (delivered < 2)
        qWarning() << "key" << virtualKey << ": delivered" << delivered << "of 2 key transitions";
}

// Ctrl with a letter, as four single transitions.
void pressControlWith(int virtualKey)
{
    keyDown(VirtualKey::Control);
    keyDown(virtualKey);
    keyUp(virtualKey);
    keyUp(VirtualKey::Control);
}

void tapKey(int virtualKey)
{
    keyDown(virtualKey);
    keyUp(virtualKey);
}

// Only a web address is handed to the desktop's opener: a setting or the
// user's address must not become a local file or another program's scheme.
void openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qWarning() << "not an http or https address; nothing opened";
        return;
    }
    if (!Platform::instance().desktopActions().openUrl(url))
        qWarning() << "the desktop opened no web page";
}
}

bool FunControlCenter::isAiKeyModel(const QString& modelText)
{
    return modelText == QLatin1String("JTH582") || modelText == QLatin1String("JTH906");
}

bool FunControlCenter::aiKeyModel() const
{
    return mouse && isAiKeyModel(mouse->modelText());
}

// --- Key handlers ---

void FunControlCenter::voiceKeyShortClick() { commonShortClick(setting("vks")); }
void FunControlCenter::voiceKeyLongPress() { startKeyFunction(setting("vkl")); }
void FunControlCenter::voiceKeyRelease() { stopKeyFunction(setting("vkl")); }

void FunControlCenter::translationKeyShortClick()
{
    const QString word = setting("tks");
    if (aiKeyModel())
        emit LongPressAiGpt(6);
    else
        commonShortClick(word);
}

void FunControlCenter::translationKeyLongPress()
{
    if (aiKeyModel())
        startVoiceAi();
    else
        startKeyFunction(setting("tkl"));
}

// For every model: the release follows "tkl".
void FunControlCenter::translationKeyRelease() { stopKeyFunction(setting("tkl")); }

void FunControlCenter::aKeyShortClick() { commonShortClick(setting("aas")); }
void FunControlCenter::aKeyLongPress() { startKeyFunction(setting("aal")); }
void FunControlCenter::aKeyRelease() { stopKeyFunction(setting("aal")); }

void FunControlCenter::startKeyFunction(QString word)
{
    qInfo() << "startKeyFunction" << word;
    if (word == QLatin1String("voiceInput"))
        startVoice();
    else if (word == QLatin1String("translationKey"))
        startVoiceTra();
    else if (word == QLatin1String("aiAssistantKey"))
        startVoiceAss();
    else if (word == QLatin1String("aiGpt"))
        startVoiceAi();
}

void FunControlCenter::stopKeyFunction(QString word)
{
    qInfo() << "stopKeyFunction" << word;
    if (word == QLatin1String("voiceInput")) {
        stopVoice();
    } else if (word == QLatin1String("translationKey") || word == QLatin1String("aiAssistantKey")
               || word == QLatin1String("aiGpt")) {
        // The pop-up stays until the final result ends the function.
        if (traDialogue)
            traDialogue->stopAnimation();
        stopEngine();
    }
}

// --- Recognition starts ---

void FunControlCenter::beginRecognition(SENCE_TYPE scene, const QString& title, bool country, bool punctuation)
{
    if (traDialogue) {
        traDialogue->startTask(title);
        traDialogue->startAnimation();
    }
    const QString language = setting("listenlangstr");
    lastText.clear();
    mSence = scene;
    multiMode = false;
    qInfo() << "recognition start, scene" << int(scene) << "language" << language << "voiceSrc"
            << (mouse ? mouse->voiceSrc : QString());
    // Voice translation keeps the country the last other start gave.
    if (country)
        dictation->setCountry(setting("country"));
    dictation->setPtt(punctuation ? setting("ptt").toInt() : 0);
    startEngine(language);
}

void FunControlCenter::startVoice() { beginRecognition(SENCE_VOICE_INPUT, tr("语音输入"), true, true); }
void FunControlCenter::startVoiceTra() { beginRecognition(SENCE_VOICE_TRANSLATE, tr("语音翻译"), false, true); }
// A search text carries no punctuation.
void FunControlCenter::startVoiceAss() { beginRecognition(SENCE_VOICE_SEARCH, tr("语音搜索"), true, false); }
void FunControlCenter::startVoiceAi() { beginRecognition(SENCE_VOICE_AI, tr("AI语音助手"), true, true); }

void FunControlCenter::stopVoice()
{
    if (traDialogue)
        traDialogue->stopAnimation();
    stopEngine();
}

// --- Short-press actions ---

void FunControlCenter::commonShortClick(QString word)
{
    qInfo() << "commonShortClick" << word;
    if (word == QLatin1String("enter")) {
        pressKey(VirtualKey::Return);
    } else if (word == QLatin1String("delete")) {
        qInfo() << "delete: one Backspace";
        pressKey(VirtualKey::Back);
    } else if (word == QLatin1String("copy")) {
        pressControlWith('C');
    } else if (word == QLatin1String("pac")) {
        pressControlWith('V');
    } else if (word == QLatin1String("pageUp")) {
        tapKey(kVkPageUp);
    } else if (word == QLatin1String("pageDown")) {
        tapKey(kVkPageDown);
    } else if (word == QLatin1String("aigpt")) {
        emit LongPressAiGpt(6);
    } else if (word == QLatin1String("backspace")) {
        tapKey(VirtualKey::Back);
    } else if (word == QLatin1String("aiocrkey")) {
        startScreenOcr();
    } else if (word == QLatin1String("home")) {
        qInfo() << "keyDesktop";
        // The desktop key toggles: shown, or the windows back.
        if (!Platform::instance().desktopActions().showDesktop())
            qWarning() << "the window manager did not show the desktop";
    } else if (word == QLatin1String("baidu")) {
        openWebAddress(DeploySettings::value(QStringLiteral("baiduHome"), QStringLiteral("http://www.baidu.com")));
    } else if (word == QLatin1String("web")) {
        openWebAddress(QStringLiteral("http://") + setting("akeyurl"));
    } else if (word == QLatin1String("velbrisk")) {
        // Nothing.
    } else if (word == QLatin1String("voiceInput")) {
        // The short-press toggle starts the recording before the engine.
        if (!m_voiceToggle) {
            if (mouse)
                mouse->startRecord();
            startVoice();
        } else {
            stopVoice();
            if (mouse)
                mouse->stopRecord();
        }
        m_voiceToggle = !m_voiceToggle;
    } else {
        // A key-sequence text, such as "Ctrl+Shift+S"; a word that names no
        // key is logged there and sends nothing.
        shortcut(QKeySequence(word, QKeySequence::NativeText));
    }
}
