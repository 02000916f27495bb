// SPDX-License-Identifier: GPL-3.0-or-later

#include "connection.h"

#include "error.h"
#include "preparedstatement.h"
#include "transaction.h"

#include <QRegularExpression>

namespace tessela::sql {

namespace {

// "SET TERM ^ ;" (any case, the new terminator then the old one) at the start of a statement.
bool parseSetTerm(const QString &statement, QString &terminator)
{
    // Splitting happens before this runs, so "SET TERM ^ ;" reaches it as "SET TERM ^" (the ";"
    // was taken as terminator) and sets "^"; "SET TERM ; ^" later reaches it as "SET TERM ;" and
    // restores ";".
    static const QRegularExpression re(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        return false;
    terminator = m.captured(1);
    return true;
}

// executeScript commits after each statement matched here; \b keeps a longer word such as
// "CREATED" from matching.
bool isDdl(const QString &statement)
{
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// The terminator has already been removed, so "COMMIT;" in a script arrives as "COMMIT".
bool isCommit(const QString &statement)
{
    return statement.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
           || statement.trimmed().compare(QLatin1String("COMMIT WORK"), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList Connection::splitScript(const QString &script)
{
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Trims the collected text, drops empty statements and consumes SET TERM lines instead of
    // emitting them.
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        if (s.isEmpty())
            return;
        QString newTerm;
        if (parseSetTerm(s, newTerm)) {
            terminator = newTerm;
            return;
        }
        out.append(s);
    };
    while (i < n) {
        const QChar c = script.at(i);
        // A line comment becomes a newline and skipping resumes after its '\n'; one on the last
        // line without '\n' skips to the end.
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            const qsizetype eol = script.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
            current.append(QLatin1Char('\n'));
            continue;
        }
        // A block comment becomes a space so tokens on both sides stay apart; an unclosed one
        // swallows the rest of the script.
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current.append(QLatin1Char(' '));
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted string or identifier; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n; mid() clips to the end and i becomes n + 1, which
            // ends the loop.
            current.append(script.mid(i, j - i + 1));
            i = j + 1;
            continue;
        }
        // Reached only outside quotes and comments, so a terminator inside a string does not
        // split; terminators longer than one character are compared whole.
        if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size(); // before flush(), which may change the terminator
            flush();
            continue;
        }
        current.append(c);
        ++i;
    }
    // Keeps a final statement that has no terminator.
    flush();
    return out;
}

void Connection::executeScript(const QString &script)
{
    const QStringList statements = splitScript(script);
    Transaction tx(*this);
    // All statements share one transaction; if one throws, the Transaction destructor rolls back
    // everything since the last commitRetaining().
    for (const QString &text : statements) {
        if (isCommit(text)) {
            tx.commitRetaining();
            continue;
        }
        try {
            PreparedStatement statement(*this, tx, text);
            statement.execute(tx);
        } catch (const Error &e) {
            // The statement's first 400 characters are appended to the message while the SQL and
            // GDS codes are kept.
            throw Error(e.message() + QStringLiteral("\n-- no comando:\n") + text.left(400),
                        e.sqlCode(), e.gdsCode());
        }
        // DDL is committed at once so later statements in the script work against the committed
        // objects.
        if (isDdl(text))
            tx.commitRetaining();
    }
    tx.commit();
}

} // namespace tessela::sql
