// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace tessela {

// The program speaks Brazilian Portuguese whatever the machine's locale (LANG=C included).

// Makes the system locale Qt reads for dates the Brazilian one (Qt's own dialogs, such as the
// file dialog's "Data de modificação" column, format with the system locale), and the default
// locale pt_BR. Call before the application object exists: Qt reads the environment once.
// The other locale categories keep what they were.
void useBrazilianLocale();

// Loads Qt's own Brazilian Portuguese texts (qtbase_pt_BR: the standard buttons and dialogs say
// "Sim", "Não", "Cancelar") from Qt's translations folder, which the Debian package
// qt6-translations-l10n fills, and the few texts of Qt's dialogs that file leaves in English
// ("Folder" in the file dialog). The translators live as long as the application. False when
// qtbase_pt_BR is not there: Qt's English texts stay.
bool installQtTranslations(QCoreApplication &application);

} // namespace tessela
