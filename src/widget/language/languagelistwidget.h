#pragma once
// LanguageListWidget: the pop-up picker over one language table, with a
// search field that filters the list. A click on a language emits
// itemClicked with an item whose text is the name shown and whose data under
// Qt::DecorationRole is the code. It keeps the tool-tip look but is a dialog
// window: X11 never gives a tool-tip window the keyboard, and the search
// field must take typing once clicked; it opens without taking the focus.
#include "widget/framelesswindow.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace el {
class Input;
}

class LanguageListWidget : public FramelessWindow<QWidget> {
    Q_OBJECT
public:
    enum LanguageListWidgetType { VI = 0, VT = 1, OI = 2, OT = 3, WI = 4, WT = 5 };
    Q_ENUM(LanguageListWidgetType)

    // What a type stands for: its titles (translatable source texts), its
    // option.ini key and its tables.
    struct Feature {
        const char* pickerTitle;
        const char* buttonTitle;
        const char* optionKey;
        const char* domesticTable; // when "country" is "cn"
        const char* otherTable;
    };
    // Null for a value outside VI to WT.
    static const Feature* feature(int type);

    LanguageListWidget(LanguageListWidgetType type, QWidget* parent = nullptr);

    // The feature's table, read for the current "country" and voice source;
    // empty when the file cannot be opened.
    static QVector<QStringList> loadCsvData(LanguageListWidgetType type);
    // The table file of a type: by country, for VI replaced by the Microsoft
    // recognition locales under the voice source "microsoft"; any other type
    // reads the domestic voice recognition table.
    static QString tableFileName(int type, const QString& country, const QString& voiceSource);
    // The shared mouse's voice source, read at each call.
    static QString voiceSource();
    // The folder the tables are read from, ":/data/lang/"; tests use others.
    static QString tableFolder();
    static void setTableFolder(const QString& folder);

    LanguageListWidgetType pickerType() const { return type; }
    QListWidget* listWidget() const { return m_list; }
    el::Input* searchField() const { return m_search; }
    QLabel* titleLabelWidget() const { return titleLabel; }
    QPushButton* closeButton() const { return m_closeButton; }
    QWidget* panel() const { return m_panel; }

signals:
    void itemClicked(QListWidgetItem* item);

public slots:
    void filterLanguages(QListWidget* list, QString text);

private:
    void fill();

    LanguageListWidgetType type;
    QLabel* iconLabel;
    QLabel* titleLabel;

    QWidget* m_panel;
    el::Input* m_search;
    QListWidget* m_list;
    QPushButton* m_closeButton;
};
