// SPDX-License-Identifier: GPL-3.0-or-later

#include "ledgerqueries.h"

#include "consolidation.h"

namespace tessela::balance {

QString accountPrefix(const QString &balco)
{
    // "141100" gives "1411", "141000" gives "141" and "140000" gives "14". The tests run from the
    // widest zero suffix down, so "140000" is caught by the first test. A trimmed code that is not
    // six characters long comes back unchanged.
    const QString code = balco.trimmed();
    if (code.size() != 6)
        return code;
    if (code.mid(2) == QLatin1String("0000"))
        return code.left(2);
    if (code.mid(3) == QLatin1String("000"))
        return code.left(3);
    if (code.mid(4) == QLatin1String("00"))
        return code.left(4);
    return code;
}

StatementQuery ledgerEntriesQuery(const QString &balco, LedgerAmount amount,
                                  const QString &closingClause)
{
    QString valor;
    QString only;
    switch (amount) {
    case LedgerAmount::DebitMinusCredit:
        valor = QStringLiteral("COALESCE(CONDIA.DEBIT, 0) - COALESCE(CONDIA.CREDI, 0)");
        break;
    case LedgerAmount::CreditMinusDebit:
        valor = QStringLiteral("COALESCE(CONDIA.CREDI, 0) - COALESCE(CONDIA.DEBIT, 0)");
        break;
    case LedgerAmount::DebitOnly:
        valor = QStringLiteral("COALESCE(CONDIA.DEBIT, 0)");
        // DebitOnly also drops entries whose debit is zero.
        only = QStringLiteral(" AND CONDIA.DEBIT <> 0");
        break;
    }
    StatementQuery query;
    // The account's prefix is bound to the parameter, so STARTING WITH takes every account under a
    // heading. closingClause is appended directly after the conditions, so a non-empty clause must
    // begin with its own connector.
    query.text = QStringLiteral("SELECT CONDIA.LOTE AS NUMERO, CONDIA.DATAE AS DATA, "
                                "CONDIA.BALCO || ' ' || COALESCE(CONDIA.TITCO, '') AS CONTA, "
                                "CONDIA.DISCRI AS HISTORICO, ")
                 + valor
                 + QStringLiteral(" AS VALOR FROM CONDIA WHERE CONDIA.BALCO STARTING WITH ?") + only
                 + closingClause + QStringLiteral(" ORDER BY CONDIA.DATAE, CONDIA.LOTE");
    query.params = {accountPrefix(balco)};
    return query;
}

QString ledgerClosingClause(sql::Connection &connection)
{
    // A scope of its own, never the user's: the closing is what made CONPLA.
    ConsolidationContext closing;
    // A default ConsolidationContext is used, not the run's, so the clause reflects the closing.
    ConsolidationScope scope(connection, closing);
    return scope.MontaFiltro(QStringLiteral("CONDIA"), QStringLiteral("CONDIA"),
                             QStringLiteral("CONDIA"), QStringLiteral("CONDIA.DATAE"),
                             QStringLiteral("AND"));
}

} // namespace tessela::balance
