#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tessela {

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
// Anything not recognised is shown unchanged; an empty text shows nothing.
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

// Upper case of the letters a to z only (accented letters keep their case), as the server-message
// tests compare.
QString asciiUpper(const QString &text);

} // namespace tessela
