/*
 * Holds one system-wide hot key for the life of the object: the constructor splits the key text
 * into key and modifiers and registers them, and the destructor gives them up. The service's
 * signal carries only a numeric id, so onHotKey looks it up among the ids recorded here to tell
 * this key's presses from those of other instances. The virtual key, the native modifiers and the
 * id are all worked out from qtKey and qtMods, set once in the constructor.
 */
#include "global_listen/myglobalshortcut.h"

#include "core/key/virtualkeys.h"
#include "platform/platform.h"

#include <QDebug>

namespace {
constexpr int kModifierBits = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
}

MyGlobalShortCut::MyGlobalShortCut(const QString& keySequence, QObject* parent)
    : QObject(parent), key(keySequence, QKeySequence::NativeText)
{
    if (!key.isEmpty()) {
        // Only the first combination of the sequence counts. An empty sequence leaves both fields
        // at 0.
        qtKey = key[0] & ~kModifierBits;
        qtMods = key[0] & kModifierBits;
    }
    connect(&Platform::instance().hotKeys(), &HotKeyService::activated, this,
            &MyGlobalShortCut::onHotKey);
    // A combination left registered by an earlier attempt is dropped first.
    unregisterHotKey();
    registered = registerHotKey(0);
    if (!registered) {
        qWarning() << "hot key" << keySequence << "not registered: held by another program";
        // Retry once, as after a stale registration of our own.
        unregisterHotKey();
        registered = registerHotKey(0);
    }
}

MyGlobalShortCut::~MyGlobalShortCut()
{
    qDebug() << "MyGlobalShortCut destructed.";
    unregisterHotKey();
}

quint32 MyGlobalShortCut::virtualKey() const
{
    return quint32(qtKeyToVirtualKey(qtKey));
}

quint32 MyGlobalShortCut::nativeModifiers() const
{
    quint32 mods = 0;
    if (qtMods & Qt::AltModifier)
        mods |= HotKeyService::Alt;
    if (qtMods & Qt::ControlModifier)
        mods |= HotKeyService::Control;
    if (qtMods & Qt::ShiftModifier)
        mods |= HotKeyService::Shift;
    if (qtMods & Qt::MetaModifier)
        mods |= HotKeyService::Meta;
    return mods;
}

bool MyGlobalShortCut::registerHotKey(int offset)
{
    const quint32 vk = virtualKey();
    const quint32 mods = nativeModifiers();
    // unregisterHotKey rebuilds this id without an offset, so the two agree for offset 0. F19
    // alone is virtual key 130, which gives (0 + 130) ^ 0 = 130.
    const int id = int((quint32(offset) + vk) ^ mods);
    shortcuts.insert({vk, mods}, this);
    registeredIds.insert(id, {vk, mods});
    qDebug() << "registerHotKey id" << id << "modifiers" << mods << "virtual key" << vk;
    // Without a virtual key the service is not asked, and the caller sees an ordinary failure.
    if (vk == 0)
        return false;
    return Platform::instance().hotKeys().registerVirtualKey(id, vk, mods);
}

bool MyGlobalShortCut::unregisterHotKey()
{
    const int id = hotKeyId();
    qDebug() << "unregisterHotKey id" << id;
    registeredIds.remove(id);
    const bool done = Platform::instance().hotKeys().unregisterHotKey(id);
    // Normal before the first registration: nothing is registered yet.
    if (!done)
        qWarning() << "unregisterHotKey id" << id << "failed: not registered";
    return done;
}

void MyGlobalShortCut::onHotKey(int id)
{
    const auto it = registeredIds.constFind(id);
    if (it == registeredIds.cend())
        return;
    if (shortcuts.value(it.value()))
        emit activated();
}
