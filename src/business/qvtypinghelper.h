#pragma once
#include <QObject>
#include <QString>

// The edit that brings text already typed into a window up to date with a
// newer recognition: press Backspace `deleteCount` times, then type
// `insertText`. Backspaces count code points, so a surrogate pair (an emoji,
// a rare CJK character) is deleted whole, and the edit never starts or ends
// inside one.
struct TypingEdit {
    int deleteCount = 0;
    QString insertText;

    bool isEmpty() const { return deleteCount == 0 && insertText.isEmpty(); }
    bool operator==(const TypingEdit& other) const
    {
        return deleteCount == other.deleteCount && insertText == other.insertText;
    }
};

// Compares the text typed last with the new recognition text. Stateless;
// both comparisons may be called from any thread.
class qvTypingHelper : public QObject {
    Q_OBJECT
public:
    static qvTypingHelper* instance();

    // The edit as a short text: "" when equal, "add::<tail>", "del::<tail>",
    // or "<old tail>&&<new tail>" from the first differing UTF-16 unit on.
    // Kept for callers that decode it; new code should use typingEdit(),
    // since a tail holding "&&" or half a surrogate pair cannot be decoded
    // back faithfully from this form.
    QString compareTextWithString1(const QString& oldText, const QString& newText) const;

    // The same edit, structured, with the common prefix ending on a code-point
    // boundary.
    TypingEdit typingEdit(const QString& oldText, const QString& newText) const;

    // Number of code points in `text` from `from` on; a lone surrogate counts
    // as one, as an editor deletes it with one Backspace.
    static int codePointCount(const QString& text, int from = 0);

private:
    qvTypingHelper() = default;
};
