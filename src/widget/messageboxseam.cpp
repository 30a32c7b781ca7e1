/*
 * Sends the four kinds of message box through one place. Each public call fills a Box and hands it
 * to show, which passes it to the installed presenter or, without one, opens the real box, and
 * returns the answer.
 */
#include "widget/messageboxseam.h"

#include "widget/el/elmessagebox.h"

#include <QMessageBox>

namespace MessageBoxSeam {
namespace {
// One presenter for the whole process, empty until setPresenter is called.
Presenter& installed()
{
    static Presenter presenter;
    return presenter;
}

int show(const Box& box)
{
    // An empty std::function tests as false, which is what leads on to the real boxes.
    if (const Presenter& presenter = installed())
        return presenter(box);
    if (box.kind == Box::Warning)
        return QMessageBox::warning(box.parent, box.title, box.text, QMessageBox::Ok);
    if (box.kind == Box::Question)
        return QMessageBox::question(box.parent, box.title, box.text, QMessageBox::StandardButtons(box.buttons));
    if (box.kind == Box::Critical)
        return QMessageBox::critical(box.parent, box.title, box.text, QMessageBox::Ok);
    // Information is the kind left over here; a kind added to the enum without its own test above
    // would end here too.
    return el::ElMessageBox::information(box.parent, box.title, box.text, box.buttonText);
}
}

void setPresenter(Presenter presenter)
{
    installed() = std::move(presenter);
}

int information(QWidget* parent, const QString& title, const QString& text, const QString& buttonText)
{
    return show({Box::Information, parent, title, text, buttonText});
}

int warning(QWidget* parent, const QString& title, const QString& text)
{
    return show({Box::Warning, parent, title, text, QString()});
}

int question(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return show({Box::Question, parent, title, text, QString(), buttons});
}

int critical(QWidget* parent, const QString& title, const QString& text)
{
    return show({Box::Critical, parent, title, text, QString()});
}

} // namespace MessageBoxSeam
