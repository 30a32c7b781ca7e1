#include "widget/searchresultseam.h"

#include <QDebug>

namespace SearchResultSeam {
namespace {
Presenter& installed()
{
    static Presenter presenter;
    return presenter;
}
}

void setPresenter(Presenter presenter)
{
    installed() = std::move(presenter);
}

void show(const QString& text)
{
    if (const Presenter& presenter = installed()) {
        presenter(text);
        return;
    }
    // The shared pop-up (TraDialogue::instance()->setShowTargetSearchResult)
    // takes this text once it is part of the program.
    qWarning() << "no pop-up to show the result in:" << text;
}

}
