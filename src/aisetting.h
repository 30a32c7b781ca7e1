#pragma once
// AiSetting: the speech recognition settings page of the main window's
// stack: punctuation and recognition language, the voice search's engine,
// and the voice-typing mode, which the control centre learns at once. The
// first page the main window builds: it brings the control centre into being.
#include "widget/stackedwidgetbase.h"

#include <QPointer>

class FunControlCenter;
class QLabel;
class SearchButton;

namespace el {
class Select;
}

class AiSetting : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit AiSetting(QWidget* parent = nullptr);
    ~AiSetting() override;

    void retranslateUi();
    // The picker shows its stored language in the current table again: the
    // market region, and with it the table, may have changed.
    void refreshLanguagePicker();

protected:
    bool event(QEvent* event) override;

private:
    void addSearchEngines();
    void addInputModes();

    QLabel* recognitionTitle;
    QLabel* punctuationLabel;
    SearchButton* languageButton;
    QLabel* languageLabel;
    QLabel* searchTitle;
    el::Select* searchEngineList;
    QLabel* searchEngineLabel;
    QLabel* inputTitle;
    el::Select* inputModeList;
    QLabel* inputModeLabel;
    QPointer<FunControlCenter> funControl;  // shared, not owned
};
