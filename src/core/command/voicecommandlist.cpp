/*
 * Converts the stored command text to entries and back, and matches a spoken phrase against them.
 * A lookup goes through parse(), cleanSpokenPhrase() and findCommand(), in that order for the
 * phrase, since findCommand() compares what it gets without cleaning it.
 */
#include "core/command/voicecommandlist.h"

#include <QStringList>

namespace {
const QString kEntrySeparator = QStringLiteral("||");
const QChar kFieldSeparator = QLatin1Char('|');
const QString kTrailingPunctuation = QStringLiteral(".?!。！？");

// One row per category, read in both directions by categoryWord() and categoryCode(), so codes and
// words must each stay unique.
struct Category {
    const char* code;
    const char* word;
};
const Category kCategories[] = {{"0", "folder"}, {"1", "file"}, {"2", "website"}};
}

namespace VoiceCommandList {

QVector<VoiceCommandEntry> parse(const QString& stored)
{
    QVector<VoiceCommandEntry> entries;
    if (stored.isEmpty())
        return entries;
    // Entries are separated before fields: "0|docs|/srv/docs||1|notes" gives two pieces, and the
    // second is dropped because it has only two fields.
    for (const QString& entry : stored.split(kEntrySeparator, Qt::KeepEmptyParts)) {
        const QStringList fields = entry.split(kFieldSeparator, Qt::KeepEmptyParts);
        if (fields.size() < 3)
            continue;
        // Joining the rest restores the target: "2|news|a|b" gives the target "a|b".
        entries.append({fields.at(0), fields.at(1), fields.mid(2).join(kFieldSeparator)});
    }
    return entries;
}

// Nothing is checked or escaped here. Callers should pass phrases and targets through isStorable()
// first, or a separator inside a field changes how parse() divides the text.
QString serialize(const QVector<VoiceCommandEntry>& entries)
{
    QStringList joined;
    for (const VoiceCommandEntry& entry : entries)
        joined << entry.code + kFieldSeparator + entry.phrase + kFieldSeparator + entry.target;
    return joined.join(kEntrySeparator);
}

QString categoryWord(const QString& code)
{
    for (const Category& category : kCategories)
        if (code == QLatin1String(category.code))
            return QString::fromLatin1(category.word);
    return {};
}

QString categoryCode(const QString& word)
{
    for (const Category& category : kCategories)
        if (word == QLatin1String(category.word))
            return QString::fromLatin1(category.code);
    return {};
}

bool isStorable(const QString& field)
{
    return !field.contains(kFieldSeparator) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r'));
}

QString cleanSpokenPhrase(const QString& text)
{
    QString phrase = text.trimmed();
    while (!phrase.isEmpty() && kTrailingPunctuation.contains(phrase.back()))
        phrase.chop(1);
    return phrase;
}

// The result points into entries, so it is valid only while that vector lives and is not modified.
const VoiceCommandEntry* findCommand(const QVector<VoiceCommandEntry>& entries, const QString& cleanedPhrase)
{
    if (cleanedPhrase.isEmpty())
        return nullptr;
    for (const VoiceCommandEntry& entry : entries)
        if (cleanedPhrase.compare(entry.phrase, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

}
