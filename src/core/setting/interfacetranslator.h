#pragma once
// The one interface translation in force. Start-up and the language setting
// install theirs through here, so a new choice replaces the previous one
// rather than sitting in front of it: Qt asks every installed translator in
// turn, and the previous language would still answer each text the new
// translation lacks. GUI thread only.
class QTranslator;

namespace InterfaceTranslator {

// Installs `translator` (again, when it is the current one: that sends the
// language change once more) and removes the one installed here before.
void install(QTranslator* translator);
// The translator installed last, or null once it is gone.
QTranslator* current();

} // namespace InterfaceTranslator
