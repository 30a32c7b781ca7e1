/*
 * Turns the strokes a fake key synth delivers into the text a simple editor would hold. The
 * constructor registers apply() as the synth's listener, which tracks held keys and edits the text
 * at its end. Ctrl+V takes the clipboard's text at once, or is only counted until deliverPastes()
 * is called. Text, held keys and counters share m_lock.
 */
#include "fakes/virtualeditor.h"

namespace {
constexpr quint16 kBack = 8, kReturn = 13, kShift = 16, kControl = 17, kSpace = 32;
constexpr quint16 kLShift = 160, kRShift = 161, kLControl = 162, kRControl = 163;
}

VirtualEditor::VirtualEditor(FakeKeySynth& synth, FakeClipboard& clipboard)
    : m_synth(synth), m_clipboard(clipboard)
{
    m_synth.setStrokeListener([this](const KeyStroke& stroke) { apply(stroke); });
}

VirtualEditor::~VirtualEditor()
{
    // The listener captures this object, so it must be gone before the editor is; the synth has to
    // outlive the editor.
    m_synth.setStrokeListener({});
}

QString VirtualEditor::text() const
{
    QMutexLocker lock(&m_lock);
    return m_text;
}

void VirtualEditor::setText(const QString& text)
{
    QMutexLocker lock(&m_lock);
    m_text = text;
}

int VirtualEditor::pasteCount() const
{
    QMutexLocker lock(&m_lock);
    return m_pastes;
}

void VirtualEditor::setPastesWhenFetched(bool on)
{
    QMutexLocker lock(&m_lock);
    m_pastesWhenFetched = on;
}

int VirtualEditor::pendingPastes() const
{
    QMutexLocker lock(&m_lock);
    return m_pending;
}

void VirtualEditor::deliverPastes()
{
    int delivered = 0;
    {
        QMutexLocker lock(&m_lock);
        for (; m_pending > 0; --m_pending, ++delivered) {
            // The clipboard is read at delivery, not at the keystroke, so text changed in between
            // is what gets pasted.
            m_text += m_clipboard.text();
            ++m_pastes;
        }
    }
    // Fetches are reported after the lock is released, so a callback may call text() or setText()
    // here without deadlocking.
    for (int i = 0; i < delivered; ++i)
        m_clipboard.fetch();
}

// Reads m_down without locking; apply() calls it with m_lock already held.
bool VirtualEditor::isDown(std::initializer_list<quint16> keys) const
{
    for (quint16 k : keys)
        if (m_down.contains(k))
            return true;
    return false;
}

void VirtualEditor::apply(const KeyStroke& stroke)
{
    QMutexLocker lock(&m_lock);
    const quint16 vk = stroke.virtualKey;
    if (!stroke.down) {
        m_down.remove(vk);
        return;
    }
    m_down.insert(vk);
    const bool ctrl = isDown({kControl, kLControl, kRControl});
    const bool shift = isDown({kShift, kLShift, kRShift});
    // While Ctrl is held no key types or deletes; only V has an effect.
    if (ctrl) {
        if (vk == 'V' && m_pastesWhenFetched) {
            ++m_pending;
        } else if (vk == 'V') {
            m_text += m_clipboard.text();
            ++m_pastes;
        }
        return;
    }
    if (vk == kBack) {
        if (m_text.isEmpty())
            return;
        int n = 1;
        // A character outside the basic plane takes two UTF-16 units, so both go, or half a pair
        // would remain.
        if (m_text.size() >= 2 && m_text.at(m_text.size() - 1).isLowSurrogate()
            && m_text.at(m_text.size() - 2).isHighSurrogate())
            n = 2;
        m_text.chop(n);
    } else if (vk == kReturn) {
        m_text += QLatin1Char('\n');
    } else if (vk == kSpace) {
        m_text += QLatin1Char(' ');
    } else if (vk >= 'A' && vk <= 'Z') {
        m_text += shift ? QChar(vk) : QChar(vk).toLower();
    } else if (vk >= '0' && vk <= '9') {
        m_text += QChar(vk);
    }
}
