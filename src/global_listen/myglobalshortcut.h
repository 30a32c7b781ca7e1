#pragma once
// One system-wide hot key, given as key-sequence text ("F19", "Alt+x"), over
// the platform's HotKeyService. `activated` fires on every press and, while
// the key is held, on every repeat. When the key cannot be had (another
// program holds it) `isRegistered` is false and the owner falls back to the
// global keyboard hook.
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPair>

class MyGlobalShortCut : public QObject {
    Q_OBJECT
public:
    explicit MyGlobalShortCut(const QString& keySequence, QObject* parent = nullptr);
    ~MyGlobalShortCut() override;

    // Registers (virtual key, modifiers) under id (offset + virtual key) XOR
    // modifiers. Callers pass 0.
    bool registerHotKey(int offset);
    bool unregisterHotKey();
    bool isRegistered() const { return registered; }

    // The Windows numbering the rest of the program uses.
    quint32 virtualKey() const;
    quint32 nativeModifiers() const;
    int hotKeyId() const { return int(virtualKey() ^ nativeModifiers()); }

signals:
    void activated();

private:
    void onHotKey(int id);

    // (virtual key, modifiers) -> instance, for what this instance registered.
    QHash<QPair<quint32, quint32>, MyGlobalShortCut*> shortcuts;
    QHash<int, QPair<quint32, quint32>> registeredIds;
    QKeySequence key;
    int qtKey = 0;
    int qtMods = 0;
    bool registered = false;
};
