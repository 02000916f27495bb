#include "intrabudget.h"

#include "connection.h"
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

} // namespace

int insertIntraBudgetTitles(sql::Connection &connection)
{
    sql::Transaction tx(connection);
    std::int64_t added = connection.execute(tx, twinInsert('1', '7'));
    added += connection.execute(tx, twinInsert('2', '8'));
    tx.commit();
    return int(added);
}

} // namespace tessela
