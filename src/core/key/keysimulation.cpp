/*
 * Turns key presses and shortcuts into key strokes and hands them to the platform's KeySynth.
 * Single keys go out one transition at a time, so the caller must pair each keyDown with a keyUp.
 * A shortcut is first laid out in full by shortcutStrokes and then sent as one batch, with its
 * releases included.
 */
#include "core/key/keysimulation.h"

#include "platform/platform.h"

#include <QDebug>

namespace {
bool sendOne(int vk, bool down)
{
    return Platform::instance().keySynth().sendKeys({KeyStroke{quint16(vk), down}}) == 1;
}
}

bool keyDown(int vk, int)
{
    return sendOne(vk, true);
}

bool keyUp(int vk, int)
{
    return sendOne(vk, false);
}

// Ctrl+Shift+S gives six strokes: Control down, Shift down, S down, S up, Shift up, Control up.
QVector<KeyStroke> shortcutStrokes(const QKeySequence& sequence)
{
    QVector<quint16> modifiers;
    int mainKey = Qt::Key_unknown;
    for (int i = 0; i < sequence.count(); ++i) {
        const int combination = sequence[uint(i)];
        if (combination & Qt::ControlModifier)
            modifiers.append(VirtualKey::Control);
        if (combination & Qt::AltModifier)
            modifiers.append(VirtualKey::Menu);
        if (combination & Qt::ShiftModifier)
            modifiers.append(VirtualKey::Shift);
        // Meta presses the Windows (Super) key, as the hot keys read it.
        if (combination & Qt::MetaModifier)
            modifiers.append(VirtualKey::LWin);
        const int key = combination & ~int(Qt::KeyboardModifierMask);
        // A later combination overwrites the key of an earlier one, while the modifiers of both
        // add up.
        if (key != Qt::Key_unknown && key != 0)
            mainKey = key;
    }
    QVector<KeyStroke> strokes;
    if (mainKey == Qt::Key_unknown)
        return strokes;
    const quint16 vk = quint16(qtKeyToVirtualKey(mainKey));
    for (quint16 m : modifiers)
        strokes.append({m, true});
    strokes.append({vk, true});
    strokes.append({vk, false});
    for (int i = modifiers.size() - 1; i >= 0; --i)
        strokes.append({modifiers.at(i), false});
    return strokes;
}

void shortcut(const QKeySequence& sequence)
{
    qDebug() << "shortcut" << sequence.toString();
    const QVector<KeyStroke> strokes = shortcutStrokes(sequence);
    if (strokes.isEmpty()) {
        qWarning() << "未找到有效的主键";
        return;
    }
    // The returned count is compared with the batch size, so a partly delivered shortcut is logged
    // apart from one that sent nothing.
    const int sent = Platform::instance().keySynth().sendKeys(strokes);
    if (sent == 0)
        qWarning() << "shortcut sent nothing";
    else if (sent < strokes.size())
        qWarning() << "shortcut sent" << sent << "of" << strokes.size() << "key transitions";
}
