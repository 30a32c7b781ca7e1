#pragma once
// TraSetting: the translation settings page of the main window's stack. One
// section per translation feature (voice, selected text, screenshot), each
// with its source and target language pickers; the selected-text section
// switches the global mouse hook that watches for selections, the screenshot
// section switches the Alt+X capture key.
#include "widget/stackedwidgetbase.h"

class QLabel;
class SearchButton;

class TraSetting : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit TraSetting(QWidget* parent = nullptr);

    void retranslateUi();
    // Each picker shows its stored language in the current table again: the
    // market region, and with it the tables, may have changed.
    void refreshLanguagePickers();

protected:
    bool event(QEvent* event) override;

private:
    QLabel* voiceTitle;
    QLabel* voiceSourceLabel;
    QLabel* voiceTargetLabel;
    SearchButton* voiceSourceButton;
    SearchButton* voiceTargetButton;
    QLabel* wordTitle;
    QLabel* wordSourceLabel;
    QLabel* wordTargetLabel;
    SearchButton* wordSourceButton;
    SearchButton* wordTargetButton;
    QLabel* shotTitle;
    QLabel* hotKeyLabel;
    QLabel* shotSourceLabel;
    QLabel* shotTargetLabel;
    SearchButton* shotSourceButton;
    SearchButton* shotTargetButton;
};
