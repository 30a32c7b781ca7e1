#include "fakes/fakeplatform.h"

int FakeKeySynth::sendKeys(const QVector<KeyStroke>& strokes)
{
    QMutexLocker lock(&m_lock);
    const int count = failAfter < 0 ? strokes.size() : qMin(failAfter, strokes.size());
    for (int i = 0; i < count; ++i)
        m_sent.append(strokes.at(i));
    failAfter = -1;
    return count;
}

QVector<KeyStroke> FakeKeySynth::sent() const
{
    QMutexLocker lock(&m_lock);
    return m_sent;
}

void FakeKeySynth::clear()
{
    QMutexLocker lock(&m_lock);
    m_sent.clear();
}

bool FakeHotKeyService::registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers)
{
    ++registerCalls;
    if (refuse)
        return false;
    grabs.insert(id, {virtualKey, modifiers, false});
    return true;
}

bool FakeHotKeyService::registerRawKeycode(int id, quint32 keycode, quint32 modifiers)
{
    ++registerCalls;
    if (refuse)
        return false;
    grabs.insert(id, {keycode, modifiers, true});
    return true;
}

QString FakeClipboard::text()
{
    for (const auto& [format, bytes] : snapshot.formats)
        if (format == QLatin1String("text/plain"))
            return QString::fromUtf8(bytes);
    return {};
}

void FakeClipboard::setText(const QString& text)
{
    textsSet.append(text);
    snapshot.formats = {{QStringLiteral("text/plain"), text.toUtf8()}};
}
