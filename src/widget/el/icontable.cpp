/*
 * Keeps the program's icons in one table and answers lookups on it by name or by code point.
 * findIcon() and findGlyph() both scan iconTable() from the front and hand back a pointer into it,
 * or null when nothing matches. parseIconName() takes a page's icon string apart word by word and
 * passes the glyph word to findIcon().
 */
#include "widget/el/icontable.h"

#include <QStringList>

namespace el::fa {

const QVector<IconEntry>& iconTable()
{
    // Built on the first call and constant afterwards, so the entry pointers that the two finders
    // return stay good until the program ends.
    static const QVector<IconEntry> table = {
        {"xmark", xmark, SolidBit},
        {"gear", gear, SolidBit},
        {"circle-xmark", circleXmark, SolidBit | RegularBit},
        {"eye", eye, SolidBit | RegularBit},
        {"calendar-days", calendarDays, SolidBit | RegularBit},
        {"rotate", rotate, SolidBit},
        {"square-check", squareCheck, SolidBit | RegularBit},
        {"circle-dot", circleDot, SolidBit | RegularBit},
        {"square", square, SolidBit | RegularBit},
        {"o", letterO, SolidBit | RegularBit},
        {"copy", copy, SolidBit | RegularBit},
        {"file-word", fileWord, SolidBit | RegularBit},
        {"play", play, SolidBit},
        {"pause", pause, SolidBit},
        {"stop", stop, SolidBit},
        {"cloud-arrow-up", cloudArrowUp, SolidBit},
        {"chalkboard-user", 0xF51C, SolidBit},
        {"pen-to-square", 0xF044, SolidBit | RegularBit},
        {"trash-can", 0xF2ED, SolidBit | RegularBit},
        {"folder-open", 0xF07C, SolidBit | RegularBit},
        {"desktop", 0xF390, SolidBit},
        {"language", 0xF1AB, SolidBit},
        {"computer-mouse", 0xF8CC, SolidBit},
        {"robot", 0xF544, SolidBit},
        {"paperclip", 0xF0C6, SolidBit},
        {"circle-info", 0xF05A, SolidBit},
    };
    return table;
}

const IconEntry* findIcon(const QString& name)
{
    for (const IconEntry& entry : iconTable()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

const IconEntry* findGlyph(int codePoint)
{
    for (const IconEntry& entry : iconTable()) {
        if (entry.codePoint == codePoint)
            return &entry;
    }
    return nullptr;
}

IconRequest parseIconName(const QString& name)
{
    IconRequest request;
    QString glyphName;
    // Words may come in any order. A later style word replaces an earlier one, and so does a later
    // glyph word; without a style word the request stays Solid.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("fa-solid") || word == QLatin1String("fas"))
            request.style = Solid;
        else if (word == QLatin1String("fa-regular") || word == QLatin1String("far"))
            request.style = Regular;
        else if (word == QLatin1String("fa-light") || word == QLatin1String("fal"))
            request.style = Light;
        else if (word == QLatin1String("fa-brands") || word == QLatin1String("fab"))
            request.style = Brands;
        else
            glyphName = word.startsWith(QLatin1String("fa-")) ? word.mid(3) : word;
    }
    // For "fa-regular fa-gear" the style is Regular, the prefix is cut to "gear", and the code
    // point becomes 0xF013. The style is not compared with freeStyles here: valid means no more
    // than that the name was found. An empty string leaves glyphName empty, which matches no
    // entry.
    if (const IconEntry* entry = findIcon(glyphName)) {
        request.codePoint = entry->codePoint;
        request.valid = true;
    }
    return request;
}

}
