// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tessela {

class Interaction;

// A message the translators want shown: the kind picks the icon, the title is the box caption.
struct UserMessage
{
    enum class Kind { Information, Warning, Error };
    Kind kind = Kind::Information;
    QString title;
    QString text;
    bool operator==(const UserMessage &) const = default;
};

// The application-wide translation of run-time error texts into Portuguese (AppException):
// fixed English fragments of the data-access, report and window layers, first rule that matches.
// Anything not recognised is shown beneath the sentence of an unexpected error
// (unexpectedErrorText); an empty text shows nothing.
class AppExceptionRules
{
public:
    // Where the current table definitions can be downloaded: named at the end of the structure
    // error message. A setting (TESSELA_DOWNLOAD_SITE), this is its default.
    QString downloadSite = QStringLiteral("www.vestrani.com.br/download");

    std::optional<UserMessage> translate(const QString &errorText) const;
};

// What the blocked-database rule reads from CADCLI through a connection of its own.
struct DatabaseBlock
{
    QString bloqBanco; // "S" when the database is blocked for maintenance
    QString bloqNome;  // who blocked it
    QString bloqMsg;   // the message left for the users
};

// Database server messages turned into user messages (TrataErroBanco). Every rule that holds shows
// its message; when none holds, "Ocorreram Problemas..." and the text.
class DatabaseErrorRules
{
public:
    // Reads the block columns on a separate connection; nullopt when that connection fails (the
    // rule then counts as not matched).
    using BlockReader = std::function<std::optional<DatabaseBlock>()>;

    explicit DatabaseErrorRules(BlockReader reader = {});
    QList<UserMessage> translate(const QString &errorText) const;

private:
    BlockReader m_reader;
};

// A server text telling that another transaction holds the record: a lock conflict, a lock
// time-out, a deadlock or an update conflicting with a concurrent one. Another workstation is
// writing the same rows; the work can be done again once it finishes.
bool isLockConflict(const QString &serverText);

// What the user sees for such a conflict instead of the server's text: the locked-record message
// (a warning titled "Atenção"), which asks to try again later.
UserMessage lockConflictMessage();

// A server text telling that the connection to the database server is gone: the server stopped or
// restarted, or the network between the workstation and the server was cut. Whatever was being
// written rolled back; the work can be asked again once the server answers, and the data module
// re-opens its connections first (Tdm::reconnectIfLost).
bool isConnectionLost(const QString &serverText);

// What the user sees for a lost connection instead of the server's text (an error titled "Erro na
// Base de Dados").
UserMessage connectionLostMessage();

// A server text naming a column or a table the exercise database lacks: a database of an older
// structure than the module reads.
bool isMissingStructure(const QString &serverText);

// What the user sees when a statement, the restos computation or a publication meets a database
// failure: the locked-record warning for a lock conflict, the lost-connection message, the
// structure messages of DatabaseErrorRules for a missing column or table; any other text is shown
// as the server wrote it, in an error titled "Erro na Base de Dados".
UserMessage databaseFailureMessage(const QString &serverText);

// Shows a translated message through the interaction, its kind as the box's icon.
void showUserMessage(Interaction &interaction, const UserMessage &message);

// Upper case of the letters a to z only (accented letters keep their case), as the server-message
// tests compare.
QString asciiUpper(const QString &text);

} // namespace tessela
