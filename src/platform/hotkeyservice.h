#pragma once
#include <QObject>

// System-wide hot keys. A key is named either by its Windows virtual-key
// number or, for keys the keymap gives no usable symbol (the mouse's extra
// buttons), by a raw X keycode.
class HotKeyService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    enum Modifier : quint32 { Alt = 0x1, Control = 0x2, Shift = 0x4, Meta = 0x8 };

    // Returns false when the key cannot be grabbed (another client holds it).
    virtual bool registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers) = 0;
    virtual bool registerRawKeycode(int id, quint32 keycode, quint32 modifiers) = 0;
    // False when nothing was registered under `id`.
    virtual bool unregisterHotKey(int id) = 0;

signals:
    // Delivered on the GUI thread; a held key repeats `activated`.
    void activated(int id);
    void released(int id);
};
