/*
 * Works out how to turn the text typed last into a newer one by keeping their common prefix and
 * replacing the rest. typingEdit() returns that as a Backspace count and a tail to type, using
 * codePointCount() for the count, while compareTextWithString1() packs the same idea into a string
 * by plain UTF-16 units. Nothing is stored between calls.
 */
#include "business/qvtypinghelper.h"

#include <QDebug>

qvTypingHelper* qvTypingHelper::instance()
{
    static qvTypingHelper helper;
    return &helper;
}

QString qvTypingHelper::compareTextWithString1(const QString& oldText, const QString& newText) const
{
    const int n = qMin(oldText.size(), newText.size());
    int diffIndex = -1;
    for (int i = 0; i < n; ++i) {
        qDebug() << "LongTextRecord::OnRecordToJSBufferDataFunc char1:" << oldText.at(i)
                 << "; char2:" << newText.at(i);
        if (oldText.at(i) != newText.at(i)) {
            diffIndex = i;
            break;
        }
    }
    qDebug() << "LongTextRecord::OnRecordToJSBufferDataFunc diffIndex:" << diffIndex;

    // No difference within the shorter length means one text starts with the other, so only the
    // lengths decide: "abc" to "ab" gives "del::c", and "ab" to "abc" gives "add::c".
    if (diffIndex == -1) {
        if (oldText.size() > newText.size())
            return QStringLiteral("del::") + oldText.mid(n);
        if (oldText.size() == newText.size())
            return QString();
        return QStringLiteral("add::") + newText.mid(n);
    }
    return oldText.mid(diffIndex) + QStringLiteral("&&") + newText.mid(diffIndex);
}

TypingEdit qvTypingHelper::typingEdit(const QString& oldText, const QString& newText) const
{
    const int n = qMin(oldText.size(), newText.size());
    const QChar* a = oldText.constData();
    const QChar* b = newText.constData();
    int prefix = 0;
    while (prefix < n && a[prefix] == b[prefix])
        ++prefix;
    // A shared high surrogate whose partner differs (or is missing on one side)
    // belongs to the changed part: deleting or typing half a pair corrupts text.
    if (prefix > 0 && a[prefix - 1].isHighSurrogate()
        && (prefix < oldText.size() || prefix < newText.size()))
        --prefix;

    // From "abcd" to "abXY" the prefix is 2: two deletions, then "XY". Two emoji sharing their
    // high surrogate match for one unit, step back to 0, and give one deletion and the whole new
    // emoji.
    TypingEdit edit;
    edit.deleteCount = codePointCount(oldText, prefix);
    edit.insertText = newText.mid(prefix);
    qDebug() << "typing edit: common prefix" << prefix << "delete" << edit.deleteCount
             << "insert" << edit.insertText;
    return edit;
}

int qvTypingHelper::codePointCount(const QString& text, int from)
{
    int count = 0;
    const int size = text.size();
    // A negative start counts from 0, and one past the end gives 0.
    for (int i = qMax(0, from); i < size; ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}
