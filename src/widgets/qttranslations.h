#pragma once

class QCoreApplication;

namespace tessela {

// Loads Qt's own Brazilian Portuguese texts (qtbase_pt_BR: the standard buttons and dialogs say
// "Sim", "Não", "Cancelar") from Qt's translations folder, which the Debian package
// qt6-translations-l10n fills. The translator lives as long as the application. False when the
// file is not there: Qt's English texts stay.
bool installQtTranslations(QCoreApplication &application);

} // namespace tessela
