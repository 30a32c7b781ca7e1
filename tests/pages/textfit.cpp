/*
 * Finds the texts in one shown window that cannot be read and returns a line of explanation for
 * each fault. A Checker visits the window and its visible descendants, works out which exceptions
 * apply to the widget at hand, then picks a check by widget type. The measuring checks compare the
 * pixels a text needs with the pixels the widget offers, and pass the text on to a common step
 * that looks for clipping and bad characters. The exception flags are shared state, so they must
 * be set before a widget is checked. Glyph answers are kept between calls, so a character is laid
 * out once per font.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>

namespace TextFit {

namespace {

// Far larger than any window: the size a text takes when nothing limits it.
constexpr int kUnbounded = 100000;
// Qt's gap between a button's or item's icon and its text.
constexpr int kIconGap = 4;

// Falls back to the class name, so that a widget without an object name can still be found from a
// fault line.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widget's place in its window: the names up to the window, the
// nearest four (enough to find it, short enough to read).
QString pathOf(const QWidget* w)
{
    // The walk includes the window and stops there, and prepending puts the outermost name first.
    QStringList parts;
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        parts.prepend(nameOf(p));
    // Five names or fewer stay whole. Seven names a/b/c/d/e/f/g become a/…/d/e/f/g: the window, a
    // mark for the gap, and the last four.
    if (parts.size() > 5)
        parts = QStringList{parts.first(), QStringLiteral("…")} + parts.mid(parts.size() - 4);
    return parts.join(QLatin1Char('/'));
}

// The class name is compared whole and for the widget's own class: an entry "QLabel" does not
// match a subclass that has its own meta-object.
bool isNamed(const QWidget* w, const QString& name)
{
    return w->objectName() == name || QLatin1String(w->metaObject()->className()) == name;
}

// Listed as "name" (the widget, or a widget it sits in, by object name) or
// as "outer/name" (the widget by name or class, inside an `outer`).
bool isListed(const QWidget* w, const QList<Exception>& listed)
{
    for (const Exception& e : listed) {
        // The entry is split at its last slash: "page/title" gives outer "page" and name "title",
        // while "title" gives an empty outer, which selects the simple form below.
        const QString entry = QString::fromLatin1(e.widget);
        const QString outer = entry.section(QLatin1Char('/'), 0, -2);
        const QString name = entry.section(QLatin1Char('/'), -1);
        // Looks at the ancestors up to and including the window, not at the widget itself. A
        // widget that is a window has no ancestors here, even when it has a parent.
        const auto inside = [&](const QString& what, bool byClass) {
            for (const QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p;
                 p = p->isWindow() ? nullptr : p->parentWidget())
                if (p->objectName() == what || (byClass && isNamed(p, what)))
                    return true;
            return false;
        };
        // With a simple name, an ancestor counts by object name alone, so a class name there
        // covers just the widgets of that class and not what sits in them. With an outer, both
        // parts must match, and the outer may be a class.
        if (outer.isEmpty() ? isNamed(w, name) || inside(name, false) : isNamed(w, name) && inside(outer, true))
            return true;
    }
    return false;
}

// Turns rich text into the characters the user sees, as tags would otherwise be measured as text.
// With AutoText, Qt's own guess decides whether the text is markup; other formats come back
// unchanged.
QString plain(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return text;
}

// A button's text as drawn: "&&" is one ampersand, a lone "&" marks a key.
QString withoutMnemonic(QString text)
{
    // The pairs are parked as a control character first, because removing the lone "&" would take
    // them too. "Save && &Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x01), QLatin1Char('&'));
    return text;
}

// One Han character is enough. Full-width punctuation such as "，" belongs to the common script, so
// it does not make a text Chinese by itself.
bool hasHan(const QString& text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

// Tells which characters need a glyph at all. Spaces, control and format characters and unassigned
// codes do not. Private-use characters and surrogate halves fall to the default and do, which lets
// missingGlyphs pass the first half of a pair.
bool isDrawn(QChar c)
{
    if (c.isSpace())
        return false;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

// Holds the state of one pass over one window. The rules are kept by reference, so they must
// outlive the object; faults() makes it and drops it within a single call.
class Checker {
public:
    Checker(QWidget* window, const Rules& rules)
        : m_window(window)
        , m_rules(rules)
    {
    }

    QStringList run()
    {
        // The window itself too: a toast is a label.
        QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
        // findChildren returns descendants and leaves out the window it is called on.
        widgets.prepend(m_window);
        for (QWidget* w : std::as_const(widgets)) {
            // Only what is on screen in this window; a dialog parented to it
            // is a window of its own, checked when it is shown.
            if (!w->isVisible() || w->window() != m_window)
                continue;
            // Its glyphs still count.
            m_mayBeShort = isListed(w, m_rules.mayElide);
            // Without noChinese each widget may show Chinese; with it, just those listed in
            // keepChinese may.
            m_mayBeChinese = !m_rules.noChinese || isListed(w, m_rules.keepChinese);
            check(w);
        }
        return m_faults;
    }

private:
    // The order of the casts matters: QPushButton is also a QAbstractButton and has to be tried
    // first, or it would be measured by its size hint. A table's header matches no branch here;
    // checkTable measures it along with its table.
    void check(QWidget* w)
    {
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            checkPushButton(button);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkOtherButton(button);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(combo);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkPlaceholder(edit);
        else if (auto* list = qobject_cast<QListView*>(w))
            checkList(list);
        else if (auto* table = qobject_cast<QTableView*>(w))
            checkTable(table);
        else if (auto* edit = qobject_cast<QTextEdit*>(w))
            checkTextArea(edit, edit->toPlainText(), edit->placeholderText(), edit->font());
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            checkTextArea(edit, edit->toPlainText(), edit->placeholderText(), edit->font());
    }

    // A text area wraps and scrolls: only its characters count.
    void checkTextArea(const QWidget* w, const QString& text, const QString& placeholder, const QFont& font)
    {
        // The placeholder is drawn only while the area is empty, so a text of spaces hides it and
        // leaves nothing to check.
        const QString shown = text.isEmpty() ? placeholder : text;
        if (shown.trimmed().isEmpty())
            return;
        checkCharacters(w, shown, font);
    }

    // The part that mayElide does not silence: a text allowed to be cut short must still be
    // translated and drawable. One text can yield both faults.
    void checkCharacters(const QWidget* w, const QString& text, const QFont& font)
    {
        if (!m_mayBeChinese && hasHan(text))
            fault(w, text, QStringLiteral("is Chinese: it did not go through the translation"));
        const QString missing = missingGlyphs(text, font);
        if (!missing.isEmpty())
            fault(w, text, QStringLiteral("no glyph for \"%1\" in %2 or its fallbacks").arg(missing, font.family()));
    }

    void fault(const QWidget* w, const QString& text, const QString& problem)
    {
        // The three values go in with a single arg() call, so a "%1" or "%2" inside the shown text
        // is left as it is instead of being replaced.
        m_faults.append(QStringLiteral("%1 \"%2\": %3").arg(pathOf(w), text, problem));
    }

    void tooNarrow(const QWidget* w, const QString& text, int needed, int room)
    {
        // Silences the width fault alone; the callers still go on to common(), which checks the
        // characters.
        if (m_mayBeShort)
            return;
        fault(w, text, QStringLiteral("needs %1 px, has %2").arg(needed).arg(room));
    }

    // The text's characters have glyphs, and the widget is not cut off by
    // the widgets it sits in: across its whole width, and over the band of
    // its height the text takes (`textHeight`, placed by `vertical`). A
    // scroll area's viewport may hide it: it scrolls.
    void common(const QWidget* w, const QString& text, const QFont& font, int textHeight,
                Qt::Alignment vertical = Qt::AlignVCenter)
    {
        checkCharacters(w, text, font);
        // Both this rectangle and the ancestors' below are in window coordinates, so they can be
        // compared.
        const QRect rect(w->mapTo(m_window, QPoint(0, 0)), w->size());
        const int bandHeight = qMin(textHeight, rect.height());
        // For a widget at top 10 with height 40 and a text 16 px high, the centred band starts at
        // 10 + 12 = 22. Aligned to the bottom it starts at 49 + 1 - 16 = 34, since QRect::bottom()
        // is the last row inside, not the one after it.
        int top = rect.top() + (rect.height() - bandHeight) / 2;
        if (vertical & Qt::AlignTop)
            top = rect.top();
        else if (vertical & Qt::AlignBottom)
            top = rect.bottom() + 1 - bandHeight;
        const QRect band(rect.left(), top, rect.width(), bandHeight);
        for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            // Here p is a scroll area's viewport. The walk ends for good, so what lies outside the
            // scroll area is not compared either.
            if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
                break;
            const QRect inside(p->mapTo(m_window, QPoint(0, 0)), p->size());
            if (!inside.contains(band) && !m_mayBeShort) {
                // A band wholly outside the ancestor gives an empty intersection, reported as 0 ×
                // 0.
                const QRect shown = inside.intersected(band);
                fault(w, text, QStringLiteral("cut off by %1 (%2 × %3 of its %4 × %5 px shown)")
                                   .arg(nameOf(p))
                                   .arg(shown.width())
                                   .arg(shown.height())
                                   .arg(band.width())
                                   .arg(band.height()));
                // The nearest ancestor that cuts the text is enough; going on would repeat the
                // fault for the outer ones.
                return;
            }
        }
    }

    void checkLabel(QLabel* label)
    {
        // A label that shows a picture or a film draws no text to measure.
        if (!label->pixmap(Qt::ReturnByValue).isNull() || label->movie() || label->text().isEmpty())
            return;
        const QString text = plain(label->text(), label->textFormat());
        if (text.trimmed().isEmpty())
            return;
        const QFontMetrics fm(label->font());
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        // The indent is taken from the edge the text is aligned to, so centred text loses nothing.
        // A left-aligned label 100 px wide with margin 4 and indent 10 has 100 - 8 - 10 = 82 px. A
        // negative indent, Qt's default, is not subtracted.
        if (label->indent() > 0) {
            if (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))
                room.setWidth(room.width() - label->indent());
            if (label->alignment() & (Qt::AlignTop | Qt::AlignBottom))
                room.setHeight(room.height() - label->indent());
        }
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
        // A wrapping label is held to its width and may grow in height, so a lack of room shows up
        // as height. A single word wider than the room is not broken and still shows up as width.
        const QRect needed = label->wordWrap()
            ? fm.boundingRect(QRect(0, 0, room.width(), kUnbounded), flags | Qt::TextWordWrap, text)
            : fm.boundingRect(QRect(0, 0, kUnbounded, kUnbounded), flags, text);
        // At most one of the two size faults is reported. The height fault goes straight to
        // fault(), so it has to test m_mayBeShort itself.
        if (needed.width() > room.width())
            tooNarrow(label, text, needed.width(), room.width());
        else if (needed.height() > room.height() && !m_mayBeShort)
            fault(label, text, QStringLiteral("needs %1 px of height, has %2").arg(needed.height()).arg(room.height()));
        common(label, text, label->font(), needed.height(), label->alignment() & Qt::AlignVertical_Mask);
    }

    void checkPushButton(QPushButton* button)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.trimmed().isEmpty())
            return;
        // QPushButton's own initStyleOption is protected, so the option is filled by hand. The
        // style works out the contents rectangle from it, which is why the icon, the flat look and
        // the menu must be set.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (button->menu())
            option.features |= QStyleOptionButton::HasMenu;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // A button may hold several lines, and horizontalAdvance knows no line breaks, so the
        // widest line counts. A line of 60 px beside a 16 px icon needs 60 + 16 + 4 = 80 px.
        int needed = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            needed = qMax(needed, QFontMetrics(button->font()).horizontalAdvance(line));
        if (!button->icon().isNull())
            needed += button->iconSize().width() + kIconGap;
        if (needed > contents.width())
            tooNarrow(button, text, needed, contents.width());
        // One line break means two lines, hence the + 1.
        common(button, text, button->font(), QFontMetrics(button->font()).height() * (text.count(QLatin1Char('\n')) + 1));
    }

    // Check boxes, radio buttons and the kit's own: their size hint is the
    // room they draw their indicator and text in.
    void checkOtherButton(QAbstractButton* button)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.trimmed().isEmpty())
            return;
        // Relies on the size hint covering the whole text, so no separate measuring of the text is
        // done.
        if (button->sizeHint().width() > button->width())
            tooNarrow(button, text, button->sizeHint().width(), button->width());
        common(button, text, button->font(), QFontMetrics(button->font()).height());
    }

    void checkCombo(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.iconSize = combo->iconSize();
        option.subControls = QStyle::SC_All;
        // The edit field leaves out the frame and the arrow, so it is narrower than the combo box
        // itself.
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics fm(combo->font());
        // Any item may be the one chosen, and then shows in the field.
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.trimmed().isEmpty())
                continue;
            int needed = fm.horizontalAdvance(text);
            if (!combo->itemIcon(i).isNull())
                needed += combo->iconSize().width() + kIconGap;
            if (needed > field.width())
                tooNarrow(combo, text, needed, field.width());
            common(combo, text, combo->font(), fm.height());
        }
    }

    void checkPlaceholder(QLineEdit* edit)
    {
        // Text in the field hides the placeholder. A line edit whose parent is a combo box is left
        // to the combo's own check.
        if (!edit->text().isEmpty() || edit->placeholderText().isEmpty() || qobject_cast<QComboBox*>(edit->parentWidget()))
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps 2 px free on either side of its text.
        room.adjust(margins.left() + 2, 0, -margins.right() - 2, 0);
        // A contents rectangle of 100 px with text margins of 4 on each side leaves 100 - 6 - 6 =
        // 88 px for the placeholder.
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->placeholderText());
        if (needed > room.width())
            tooNarrow(edit, edit->placeholderText(), needed, room.width());
        common(edit, edit->placeholderText(), edit->font(), QFontMetrics(edit->font()).height());
    }

    // Adds up what one cell takes: text, icon with its gap, and a margin on both sides. With a
    // style margin of 2, a 50 px text and a 16 px icon need 50 + 20 + 6 = 76 px.
    int itemWidth(const QAbstractItemView* view, const QModelIndex& index, const QFont& font)
    {
        int needed = QFontMetrics(font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        if (!index.data(Qt::DecorationRole).value<QIcon>().isNull())
            needed += view->iconSize().width() + kIconGap;
        // The item's text margins, as the view's style draws them.
        needed += 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        return needed;
    }

    void checkList(QListView* list)
    {
        const QAbstractItemModel* model = list->model();
        if (!model)
            return;
        // Goes through the rows in the model, so rows scrolled out of sight are measured as well.
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            if (list->isRowHidden(row))
                continue;
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            // A row with a widget set on it is skipped, since that widget is a child of the view
            // and run() meets it on its own.
            if (text.trimmed().isEmpty() || list->indexWidget(index))
                continue;
            QFont font = list->font();
            const QVariant itemFont = index.data(Qt::FontRole);
            // resolve() fills what the item's font leaves open from the list's font: an item that
            // just asks for bold keeps the list's family and size.
            if (itemFont.isValid())
                font = itemFont.value<QFont>().resolve(font);
            const int needed = itemWidth(list, index, font);
            // The viewport excludes the frame and a visible scroll bar.
            const int room = list->viewport()->width();
            if (needed > room)
                tooNarrow(list, text, needed, room);
            common(list, text, font, QFontMetrics(font).height());
        }
    }

    void checkTable(QTableView* table)
    {
        const QAbstractItemModel* model = table->model();
        if (!model)
            return;
        QHeaderView* header = table->horizontalHeader();
        if (header->isVisible()) {
            // The margin is counted on both sides: with a margin of 4, a title of 60 px needs a
            // section of 68 px.
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < model->columnCount(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                const int needed = QFontMetrics(header->font()).horizontalAdvance(text) + 2 * margin;
                // The fault names the header, but the exception flags in force are those run() set
                // for the table, so an exception has to match the table.
                if (needed > header->sectionSize(section))
                    tooNarrow(header, text, needed, header->sectionSize(section));
                common(header, text, header->font(), QFontMetrics(header->font()).height());
            }
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (table->isRowHidden(row) || table->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty() || table->indexWidget(index))
                    continue;
                // The column's width is the limit here, not the viewport's, because a table can
                // scroll sideways.
                const int needed = itemWidth(table, index, table->font());
                if (needed > table->columnWidth(column))
                    tooNarrow(table, text, needed, table->columnWidth(column));
                common(table, text, table->font(), QFontMetrics(table->font()).height());
            }
        }
    }

    QWidget* m_window;
    const Rules& m_rules;
    QStringList m_faults;
    // This flag and the next describe the widget being checked; run() overwrites both for each
    // one.
    bool m_mayBeShort = false;
    bool m_mayBeChinese = true;
};

}

// The window must be on screen: hidden widgets are skipped, so a window not yet shown yields an
// empty list, just as a faultless one does.
QStringList faults(QWidget* window, const Rules& rules)
{
    return Checker(window, rules).run();
}

QString missingGlyphs(const QString& text, const QFont& font)
{
    // Laid out one character at a time, as Qt draws it: from the font or
    // from the fallback Qt picks for its script. Glyph 0 is "no glyph".
    static QHash<QString, bool> known;
    // Holds each missing character once, in the order of first appearance.
    QString missing;
    // Full code points, so a character stored as a surrogate pair is looked up whole.
    const QVector<uint> characters = text.toUcs4();
    for (const uint c : characters) {
        const QString character = QString::fromUcs4(&c, 1);
        if (!isDrawn(character.at(0)) || missing.contains(character))
            continue;
        // The font is part of the key, since the same character may be drawn in one font and
        // missing in another.
        const QString key = font.key() + QLatin1Char('|') + character;
        auto found = known.constFind(key);
        if (found == known.constEnd()) {
            // glyphRuns() has nothing to return until the text has been laid out in a line.
            QTextLayout layout(character, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Starts as false, so a character that yields no glyph run counts as missing.
            bool drawn = false;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QVector<quint32> glyphs = run.glyphIndexes();
                drawn = !glyphs.isEmpty() && !glyphs.contains(0);
                if (!drawn)
                    break;
            }
            // The iterator moves on to the new entry, so the test below reads a valid one on both
            // paths.
            found = known.insert(key, drawn);
        }
        if (!found.value())
            missing += character;
    }
    return missing;
}

}
