#pragma once
// SystemSetting: the program's own settings page of the main window's stack:
// display language, version and update check, start at log-in, the log file
// switch, log upload, and the mouse's firmware version and serial number.
// Built on its own, it needs nothing but the application object.
#include "widget/stackedwidgetbase.h"

#include <QPointer>

class QLabel;
class QTranslator;
class UpdateDialogue;

namespace el {
class Button;
class Select;
class Switch;
}

class SystemSetting : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit SystemSetting(QWidget* parent = nullptr);

    void retranslateUi();

    // The display languages in the combo's order: native name and locale name.
    struct DisplayLanguage {
        QString text;
        QString locale;
    };
    static QList<DisplayLanguage> displayLanguages();
    // The combo index of a stored `sysLang`; 0 for one not in the list.
    static int languageIndex(const QString& sysLang);
    // The result box's text for a log upload result code.
    static QString uploadResultText(int code);

signals:
    void logSwitchSign(bool on);

public slots:
    // From the debug page: the connected mouse's serial number and firmware.
    void showMouseInfo(const QString& sn, const QString& ver);

protected:
    bool event(QEvent* event) override;

private slots:
    void logSwitch(bool on);

private:
    void changeLanguage();
    void changeBootUp(bool on);
    void uploadLog();
    void showUploadResult(int code);
    void showSerialMenu(const QPoint& pos);

    QLabel* titleLabel;
    QLabel* languageLabel;
    QLabel* versionLabel;
    QLabel* startLabel;
    QLabel* logSwitchLabel;
    el::Button* uploadButton;
    QLabel* uploadLabel;
    QLabel* hardwareLabel;
    QLabel* firmwareLabel;
    QLabel* serialLabel;
    QLabel* firmwareValue;
    QLabel* serialValue;
    QPointer<UpdateDialogue> updateDialogue;  // the shared one; gone after quit begins
    el::Button* checkUpdateButton;
    el::Select* languageCombo;
    QTranslator* translator;
    el::Switch* bootUpSwitch;
};
