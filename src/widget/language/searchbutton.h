#pragma once
// SearchButton: the settings-page button that shows a feature's language,
// opens a new picker at every click and stores the pick in option.ini.
// A language's name can be longer than a narrow button: it is drawn cut
// short with "…", and the button's tool tip then shows it whole.
#include "widget/el/button.h"
#include "widget/language/languagelistwidget.h"

#include <QPointer>

class QListWidgetItem;

class SearchButton : public el::Button {
    Q_OBJECT
public:
    // No parent: the page's layout adopts it.
    SearchButton(const QString& text, LanguageListWidget::LanguageListWidgetType type);

    // Title, key and text from the stored choice; a stored code the table
    // lacks is replaced by the table's first one. The pages call it after
    // building and whenever the language, the country or the voice source
    // may have changed.
    void retranslateUi();

    QString title() const { return featureTitle; }
    QString key() const { return optionKey; }
    LanguageListWidget::LanguageListWidgetType type() const { return pickerType; }
    // The picker of the last click while it is open.
    LanguageListWidget* openPicker() const { return m_picker; }
    // The text as drawn: text(), ended with "…" where the button is too narrow.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicker();
    void pick(QListWidgetItem* item, LanguageListWidget* picker);

    QString featureTitle;
    QString optionKey;
    LanguageListWidget::LanguageListWidgetType pickerType;

    QPointer<LanguageListWidget> m_picker;
};
