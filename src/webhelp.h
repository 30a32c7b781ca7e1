#pragma once
// WebHelp: the page of the main window's stack that shows the help site's
// article for the connected mouse model, or the AI help article, in the
// interface language (sysLang, read whenever an address is built).
#include "widget/stackedwidgetbase.h"

class QCefView;

class WebHelp : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit WebHelp(QWidget* parent = nullptr);

    // Shows model's article; the current model, "" and "unknown" change nothing.
    void loadHelpDocument(const QString& model);
    // Shows the current model's article again, in the current language.
    void loadHelpDocument();
    void loadHelpAi();
    void retranslateUi();
    void browserReload();

    QString currentModel() const { return m_currentModel; }

protected:
    bool event(QEvent* event) override;

private:
    void navigate(const QString& url);

    QCefView* m_view = nullptr;
    QString m_currentModel = QStringLiteral("QX41");
};
