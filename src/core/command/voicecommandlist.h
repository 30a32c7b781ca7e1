#pragma once
// The stored voice commands (the "cmdkey" value of cmdkey.ini): entries
// joined with "||", the fields of one entry with "|": category code, spoken
// phrase, target. The format has no escaping.
#include <QString>
#include <QVector>

struct VoiceCommandEntry {
    QString code;    // "0" folder, "1" file, "2" website; others are kept as they are
    QString phrase;
    QString target;
    bool operator==(const VoiceCommandEntry& o) const
    {
        return code == o.code && phrase == o.phrase && target == o.target;
    }
};

namespace VoiceCommandList {

// Entries in stored order; an entry of fewer than three fields is skipped.
// Fields after the third belong to the target (a hand-edited target holding
// "|"), so nothing of an entry is lost.
QVector<VoiceCommandEntry> parse(const QString& stored);
QString serialize(const QVector<VoiceCommandEntry>& entries);

// The category word of a code ("folder", "file", "website"); "" for others.
QString categoryWord(const QString& code);
// The code of a category word; "" for others.
QString categoryCode(const QString& word);

// Whether a phrase or target can be stored: no separator, no line break.
bool isStorable(const QString& field);

// The spoken text as commands are matched: surrounding white space removed,
// then trailing ".?!。！？" dropped.
QString cleanSpokenPhrase(const QString& text);

// The first entry whose phrase equals the cleaned phrase, ignoring case;
// nullptr for none (an empty phrase matches nothing).
const VoiceCommandEntry* findCommand(const QVector<VoiceCommandEntry>& entries, const QString& cleanedPhrase);

}
