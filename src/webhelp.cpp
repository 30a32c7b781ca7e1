/*
 * Shows help articles in one browser view and remembers the model whose article is current. Model
 * changes, language changes and requests for the AI article all end in navigate().
 */
#include "webhelp.h"

#include "cefView/qcefview.h"
#include "core/setting/inifileinf.h"
#include "webaddresses.h"
#include "webpageview.h"

#include <QDebug>
#include <QEvent>

namespace {
QString sysLang()
{
    return IniFileInf::get_keydefine(QStringLiteral("sysLang"));
}

bool isKnownModel(const QString& model)
{
    return !model.isEmpty() && model != QLatin1String("unknown");
}
}

WebHelp::WebHelp(QWidget* parent)
    : StackedWidgetBase(parent)
{
    m_view = addWebPageView(this, WebAddresses::helpArticleAtStart());
}

void WebHelp::navigate(const QString& url)
{
    qDebug() << "url: " << url;
    m_view->navigateToUrl(url);
}

void WebHelp::loadHelpDocument(const QString& model)
{
    // The remembered model starts as "QX41", so asking for that model first keeps the start
    // article. Refused names never reach m_currentModel, which therefore always holds a usable
    // model.
    if (model == m_currentModel || !isKnownModel(model))
        return;
    m_currentModel = model;
    navigate(WebAddresses::helpArticle(m_currentModel, sysLang()));
}

void WebHelp::loadHelpDocument()
{
    if (isKnownModel(m_currentModel))
        navigate(WebAddresses::helpArticle(m_currentModel, sysLang()));
}

void WebHelp::loadHelpAi()
{
    navigate(WebAddresses::helpAi(sysLang()));
}

void WebHelp::retranslateUi()
{
    // Goes to the model's article whichever page was shown before, with the language read afresh.
    navigate(WebAddresses::helpArticle(m_currentModel, sysLang()));
}

void WebHelp::browserReload()
{
    qDebug();
    m_view->browserReload();
}

bool WebHelp::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The base class still needs the event after the page has reacted.
    return StackedWidgetBase::event(event);
}
