/*
 * Sends requests for a file or folder either to an installed chooser or to the system's dialogs.
 * Both public functions pack their arguments into a Request and go through choose(), which looks
 * up the chooser on every call.
 */
#include "widget/filechooserseam.h"

#include <QFileDialog>

namespace FileChooserSeam {
namespace {
Chooser& installed()
{
    // Created on first use, so setChooser() works however early it is called.
    static Chooser chooser;
    return chooser;
}

QString choose(const Request& request)
{
    // An empty std::function tests false, which is how an empty chooser leads back to the real
    // dialogs.
    if (const Chooser& chooser = installed())
        return chooser(request);
    if (request.kind == Request::ExistingDirectory)
        return QFileDialog::getExistingDirectory(request.parent, request.caption, QString(),
                                                 QFileDialog::ShowDirsOnly);
    return QFileDialog::getOpenFileName(request.parent, request.caption);
}
}

void setChooser(Chooser chooser)
{
    installed() = std::move(chooser);
}

QString openFileName(QWidget* parent, const QString& caption)
{
    return choose({Request::OpenFile, parent, caption});
}

QString existingDirectory(QWidget* parent, const QString& caption)
{
    return choose({Request::ExistingDirectory, parent, caption});
}

}
