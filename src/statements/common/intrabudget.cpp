// SPDX-License-Identifier: GPL-3.0-or-later

#include "intrabudget.h"

#include "connection.h"
#include "error.h"
#include "transaction.h"

#include <QString>

namespace tessela {

namespace {

// One insert: the titles beginning with `from` at levels 1 and 2 whose twin beginning with `to`
// is missing. The two characters are fixed digits, never outside values.
QString twinInsert(char from, char to)
{
    return QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) "
                          "SELECT '%2' || SUBSTRING(R.CODRE FROM 2), "
                          "SUBSTRING(R.NOMRE || ' - INTRA ORÇAMENTÁRIA' FROM 1 FOR 60), R.NIVEL "
                          "FROM RECTAB R "
                          "WHERE R.CODRE STARTING WITH '%1' AND R.NIVEL IN (1, 2) "
                          "AND NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = '%2' || "
                          "SUBSTRING(R.CODRE FROM 2))")
        .arg(QChar::fromLatin1(from))
        .arg(QChar::fromLatin1(to));
}

// The server's codes of a duplicate key: a primary or unique key constraint, a unique index.
bool isDuplicateKey(const sql::Error &e)
{
    return e.codes().contains(335544665L) || e.codes().contains(335544349L);
}

} // namespace

int insertIntraBudgetTitles(sql::Connection &connection)
{
    // Another run adding the same twins at the same moment on its own connection (the package
    // runs Anexo 01 and the Balanço Orçamentário at once): its rows are not visible to this
    // insert, which waits for them and meets them as a duplicate key once they are committed.
    // They exist then, and the insert, run again, finds them.
    for (int attempt = 1;; ++attempt) {
        try {
            sql::Transaction tx(connection);
            std::int64_t added = connection.execute(tx, twinInsert('1', '7'));
            added += connection.execute(tx, twinInsert('2', '8'));
            tx.commit();
            return int(added);
        } catch (const sql::Error &e) {
            if (attempt == 3 || !isDuplicateKey(e))
                throw;
        }
    }
}

} // namespace tessela
