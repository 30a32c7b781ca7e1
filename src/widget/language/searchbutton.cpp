/*
 * Keeps the code stored in option.ini, the language table and the text on the button in step.
 * retranslateUi has to run before the first pick, because it sets optionKey, without which pick
 * stores nothing. It also turns the stored code into a name and replaces a code the table lacks. A
 * click opens a picker, whose chosen item comes back to pick to be stored and shown. Painting and
 * the tool tip both go by shownText, so they agree on when a name is cut.
 */
#include "widget/language/searchbutton.h"

#include "core/setting/inifileinf.h"
#include "widget/el/icontable.h"
#include "widget/language/languagetable.h"

#include <QDebug>
#include <QHelpEvent>
#include <QListWidgetItem>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace {
// Qt's gap between a button's icon and its text.
constexpr int kIconGap = 4;
const QString kDialectCode = QStringLiteral("16k_zh_dialect");
const QString kListenKey = QStringLiteral("listenlangstr");
const QString kMicrosoft = QStringLiteral("microsoft");

// The first row (the header included) whose code is `code`; -1 when none.
int rowOfCode(const QVector<QStringList>& rows, const QString& code)
{
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i).isEmpty() && rows.at(i).value(1) == code)
            return i;
    return -1;
}
}

SearchButton::SearchButton(const QString& text, LanguageListWidget::LanguageListWidgetType type)
    : el::Button(text, el::fa::gear, BT_Default, BS_Default, nullptr)
    , pickerType(type)
{
    connect(this, &QPushButton::clicked, this, &SearchButton::showPicker);
}

void SearchButton::showPicker()
{
    auto* picker = new LanguageListWidget(pickerType, this);
    // Each click builds a new picker, so each must delete itself on closing; m_picker then becomes
    // null by itself.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The signal carries only the item, so the lambda captures the picker for pick to close.
    connect(picker, &LanguageListWidget::itemClicked, this,
            [this, picker](QListWidgetItem* item) { pick(item, picker); });
    m_picker = picker;
    picker->show();
}

void SearchButton::pick(QListWidgetItem* item, LanguageListWidget* picker)
{
    const QString code = item->data(Qt::DecorationRole).toString();
    qDebug() << "SearchButton：itemClicked" << item->text() << ";" << code;
    if (optionKey.isEmpty() || code.isEmpty()) {
        // Nothing to store under, or nothing to store: the setting stays.
        qWarning() << "SearchButton: pick not stored, key" << optionKey << "code" << code;
        picker->close();
        return;
    }
    IniFileInf::set_keydefine(optionKey, code);
    // The name is stored beside this code, and retranslateUi later prefers it to the name in the
    // table.
    if (code == kDialectCode)
        IniFileInf::set_keydefine(QStringLiteral("dialect"), item->text());
    // A recognition pick is also copied to sourcelangstr and, under the Microsoft voice source, to
    // mscognition, from which retranslateUi puts it back into listenlangstr.
    if (optionKey == kListenKey) {
        if (LanguageListWidget::voiceSource() == kMicrosoft)
            IniFileInf::set_keydefine(QStringLiteral("mscognition"), code);
        IniFileInf::set_keydefine(QStringLiteral("sourcelangstr"), code);
    }
    // The item belongs to the picker, which deletes itself once closed, so its text is taken
    // first.
    setText(item->text());
    picker->close();
}

void SearchButton::retranslateUi()
{
    if (const LanguageListWidget::Feature* f = LanguageListWidget::feature(pickerType)) {
        featureTitle = tr(f->buttonTitle);
        optionKey = QString::fromLatin1(f->optionKey);
    } else {
        // An unknown type is treated as voice recognition, in line with the table tableFileName
        // gives it; featureTitle keeps its former value.
        optionKey = kListenKey;
    }

    const QString value = IniFileInf::get_keydefine(optionKey);
    const QVector<QStringList> rows = LanguageListWidget::loadCsvData(pickerType);
    const int column = languageDisplayColumn(IniFileInf::get_keydefine(QStringLiteral("sysLang")));
    QString text = tr("设置");
    // Row 0 is the header, so there is a language to fall back on only from two rows up.
    const bool hasRows = rows.size() > 1;

    const int found = rowOfCode(rows, value);
    if (found >= 0) {
        text = rows.at(found).value(column);
        qDebug() << "选中的文字：" << text;
    } else if (hasRows) {
        // A code the table lacks (another country's, an old one): the first
        // language of the table takes its place.
        text = rows.at(1).value(column);
        const QString first = rows.at(1).value(1);
        // An empty code is not written over the stored one.
        if (!first.isEmpty())
            IniFileInf::set_keydefine(optionKey, first);
    }

    // Only while the table still holds the dialect code: once it has been
    // replaced above, the button shows what is stored.
    if (value == kDialectCode && found >= 0) {
        const QString dialect = IniFileInf::get_keydefine(QStringLiteral("dialect"));
        if (!dialect.isEmpty())
            text = dialect;
    }

    // Comes last so that it overrides the text and the code settled above. If listenlangstr holds
    // A and mscognition holds B, found in row 5, the button shows the name in row 5 and
    // listenlangstr becomes B.
    if (LanguageListWidget::voiceSource() == kMicrosoft && optionKey == kListenKey && hasRows) {
        // The Microsoft locale picked last is the recognition language; until
        // one is picked, listenlangstr keeps the code the button shows.
        const QString locale = IniFileInf::get_keydefine(QStringLiteral("mscognition"));
        // An empty locale is not looked up, since it would match a row whose code cell is empty.
        const int ms = locale.isEmpty() ? -1 : rowOfCode(rows, locale);
        if (ms >= 0) {
            text = rows.at(ms).value(column);
            qDebug() << "chang to ms:" << text;
            IniFileInf::set_keydefine(kListenKey, locale);
        }
    }

    qDebug() << "select item：" << text;
    setText(text);
}

QString SearchButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // The icon and its gap share the contents area with the text: 100 pixels with a 16 pixel icon
    // leave 80 for the name.
    if (!icon().isNull())
        room -= iconSize().width() + kIconGap;
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

bool SearchButton::event(QEvent* event)
{
    // A tool tip set on the button takes precedence and is left to the base class; this branch
    // handles only the cut name.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return el::Button::event(event);
}

void SearchButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the style option receives the cut text. text() keeps the full name, which the tool tip
    // shows and shownText measures anew at each call.
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}
