#pragma once
// The addresses of the vendor's web pages that Zym shows: the AI assistant
// page and the help site's pages. Their bases (scheme and host) are
// deployment settings, "aiPageBaseUrl" and "helpSiteBaseUrl" in deploy.ini.
//
// The help addresses carry the mouse's model and the interface language in
// their fragment. Both come from outside (the device, the settings), so they
// are percent-encoded there: a "/", "#" or "?" in them stays part of the
// value and cannot change the address; a space travels as "%20", as a
// browser sends it.
#include <QString>

namespace WebAddresses {

// aiPageBaseUrl + "/Hestlane/"
QString aiPage();
// helpSiteBaseUrl + "/helps/#/article/" + model + "/" + language
QString helpArticle(const QString& model, const QString& language);
// The article shown before any model is known: no language part.
QString helpArticleAtStart();
// helpSiteBaseUrl + "/helps/#/article/AI/" + language
QString helpAi(const QString& language);
// helpSiteBaseUrl + "/helps/#/ai"
QString aiNavigation();

} // namespace WebAddresses
