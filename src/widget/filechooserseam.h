#pragma once
// How dialogs ask the user for a file or a folder: the system's modal
// choosers by default; a test installs a chooser that answers at once.
#include <QString>

#include <functional>

class QWidget;

namespace FileChooserSeam {

struct Request {
    enum Kind { OpenFile, ExistingDirectory };
    Kind kind = OpenFile;
    QWidget* parent = nullptr;
    QString caption;
};
// Returns the chosen path, or "" when the user cancelled.
using Chooser = std::function<QString(const Request&)>;

// An empty chooser puts the real dialogs back.
void setChooser(Chooser chooser);

// QFileDialog::getOpenFileName without start folder or filter.
QString openFileName(QWidget* parent, const QString& caption);
// QFileDialog::getExistingDirectory, folders only.
QString existingDirectory(QWidget* parent, const QString& caption);

}
