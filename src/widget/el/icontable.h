#pragma once
// The icon-font glyphs the program uses: their names, code points and the
// styles the free fonts carry them in. Styles follow the icon font's own
// numbering; the free fonts have no light (or thin) style at all.
#include <QString>
#include <QVector>

namespace el::fa {

enum Style { Solid = 0, Regular = 1, Brands = 2, Light = 3 };

// Glyphs the widgets ask for by number.
constexpr int xmark = 0xF00D;
constexpr int gear = 0xF013;
constexpr int circleXmark = 0xF057;
constexpr int eye = 0xF06E;
constexpr int calendarDays = 0xF073;
constexpr int rotate = 0xF2F1;
constexpr int squareCheck = 0xF14A;
constexpr int circleDot = 0xF192;
constexpr int square = 0xF0C8;
constexpr int letterO = 0x4F;
constexpr int copy = 0xF0C5;
constexpr int fileWord = 0xF1C2;
constexpr int play = 0xF04B;
constexpr int pause = 0xF04C;
constexpr int stop = 0xF04D;
constexpr int cloudArrowUp = 0xF0EE;

enum StyleBit { SolidBit = 1, RegularBit = 2 };

struct IconEntry {
    const char* name;
    int codePoint;
    int freeStyles;  // StyleBit set: the styles the free fonts draw it in
};

const QVector<IconEntry>& iconTable();
const IconEntry* findIcon(const QString& name);
const IconEntry* findGlyph(int codePoint);

// An icon name as the pages write it ("fa-regular fa-gear", "fa-solid
// fa-language", "gear"): the style asked for and the glyph. `valid` is false
// for a name the table does not hold.
struct IconRequest {
    int style = Solid;
    int codePoint = 0;
    bool valid = false;
};
IconRequest parseIconName(const QString& name);

}
