#pragma once
// InsSetting: the voice-command page. It lists the user's commands (a phrase
// and the folder, file or web address saying it opens), adds, edits and
// deletes them through DialogIns, and stores them in cmdkey.ini after every
// change (never at start). executeCommand runs what a voice search heard: the
// page listens to the shared control centre (built on first use).
#include <QStringList>
#include <QWidget>

class DialogIns;

namespace Ui {
class InsSetting;
}
namespace el {
class Button;
}

class InsSetting : public QWidget {
    Q_OBJECT
public:
    explicit InsSetting(QWidget* parent = nullptr);
    ~InsSetting() override;

    // Appends a command (category word "folder", "file" or "website"). Out of
    // edit mode, rows with the same phrase go first; in edit mode the edited
    // row goes after, so the command moves to the end.
    void addCommandRow(const QString& word, const QString& phrase, const QString& target);
    void saveCommands();
    void editCommand(int row);
    void deleteCommand(int row);

    // Finds a shortcut or program called `name` on the desktop or among the
    // applications, opens the first one found and returns its path (an empty
    // list when there is none).
    QStringList getDesktopAndStartMenuLnk(const QString& name);

    void retranslateUi();

public slots:
    // Runs the command spoken as `text`: the first stored phrase it matches,
    // else (after tr("打开")) a shortcut of that name, else a web search.
    void executeCommand(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void onDialogAccepted();
    void appendCommandRow(const QString& code, const QString& phrase, const QString& target);
    QWidget* categoryCell(const QString& code);
    void showCategoryName(QWidget* cell);
    QString rowCode(int row) const;
    int rowOfCellWidget(QWidget* widget, int column) const;
    bool isEditing() const;
    void searchWeb(const QString& text);
    void showResult(const QString& text);

    Ui::InsSetting* ui;
    DialogIns* dialog;
    int editRow;
    el::Button* addButton;
};
