/*
 * Builds and reads both sides of a budget balance from the chart table CONPLA. Revenue lines come
 * from accounts under "141", paired with "111" accounts; expenditure lines come from "131", paired
 * with "121"; pairs share characters 4–6. computeBalanco reads both sides and the optional
 * forecast alterations in one read-only transaction, then works in memory: it drops zero lines,
 * sets DIFERENCA and sums the totals. defineBalancoFields must shape the DataSet before
 * fillBalanco appends records by position.
 */
#include "balancolines.h"

#include "connection.h"
#include "dataset.h"
#include "reportframe.h"
#include "statement.h"
#include "transaction.h"

namespace tessela::balance {

namespace {

// Titles are cut to this length so they fit the NOME1 and NOME2 fields declared with it.
constexpr int TitleSize = 60; // NOME1 and NOME2

// The select list shared by both sides. N1 is the line's sub-group, NOME1 its title.
const QString LineColumns = QStringLiteral(
    "SELECT SUBSTRING(B.BALCO FROM 1 FOR 4) AS N1, H.TITCO AS NOME1, B.BALCO AS N2, "
    "B.TITCO AS NOME2, ");

// Looks up each line's sub-group heading: "141203" reads the title of "141200". The LEFT JOIN
// keeps a line whose heading account is absent.
const QString HeadingJoin
    = QStringLiteral("LEFT JOIN CONPLA H ON H.BALCO = SUBSTRING(B.BALCO FROM 1 FOR 4) || '00' ");

// Columns are read by position, so the select must list N1, NOME1, N2, NOME2, PREVISAO and
// EXECUCAO in that order. The query's ORDER BY is kept.
std::vector<BalancoLine> readLines(sql::Connection &connection, sql::Transaction &tx,
                                   const QString &text)
{
    std::vector<BalancoLine> lines;
    sql::ResultSet rs = connection.prepare(tx, text).open(tx);
    while (rs.next()) {
        BalancoLine line;
        line.N1 = rs.value(0).toString().trimmed();
        line.NOME1 = rs.value(1).toString().left(TitleSize);
        line.N2 = rs.value(2).toString().trimmed();
        line.NOME2 = rs.value(3).toString().left(TitleSize);
        line.PREVISAO = rs.value(4).toMoney();
        line.EXECUCAO = rs.value(5).toMoney();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::map<QString, Money> readAlteracoes(sql::Connection &connection, sql::Transaction &tx,
                                        const QString &filtro)
{
    std::map<QString, Money> sums;
    sql::ResultSet rs = connection.prepare(tx, alteracoesSql(filtro)).open(tx);
    while (rs.next())
        sums[chavePrevisao(rs.value(0).toString())] += rs.value(1).toMoney();
    return sums;
}

// Characters 4–6, the part paired accounts share: "141203" gives "203".
QString suffix(const QString &account)
{
    return account.mid(3, 3);
}

} // namespace

// Heading accounts (characters 5–6 "00") get zero in both amounts and print as titles. PREVISAO is
// DEBIT − CREDIT of the "111" account with the same suffix, or zero when there is none. A line
// stays when its own balance, or a "111" balance with its suffix, is non-zero.
QString receitaSql(bool excluirTransferencias)
{
    QString text
        = LineColumns
          + QStringLiteral(
              "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' AND P.BALCO IS NOT NULL "
              "THEN COALESCE(P.DEBIT, 0) - COALESCE(P.CREDIT, 0) ELSE 0 END AS PREVISAO, "
              "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
              "THEN COALESCE(B.CREDIT, 0) - COALESCE(B.DEBIT, 0) ELSE 0 END AS EXECUCAO "
              "FROM CONPLA B ")
          + HeadingJoin
          + QStringLiteral(
              "LEFT JOIN CONPLA P ON P.BALCO = '111' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "WHERE B.BALCO STARTING WITH '141' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
              "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO STARTING WITH "
              "'111' "
              "AND SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "AND SUBSTRING(C.BALCO FROM 4 FOR 3) <> '000' AND C.SALDO <> 0)) ");
    // The clause is one more AND of the WHERE, so it goes before ORDER BY.
    if (excluirTransferencias)
        text += QStringLiteral("AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('1413', '1414') ");
    return text + QStringLiteral("ORDER BY B.BALCO");
}

// Headings are left out here, unlike revenue. The EXISTS test matches the suffix on accounts of
// any prefix, not only "121".
QString despesaSql(bool excluirTransferencias)
{
    QString text
        = LineColumns
          + QStringLiteral(
              "CASE WHEN F.BALCO IS NOT NULL THEN COALESCE(F.CREDIT, 0) - COALESCE(F.DEBIT, 0) "
              "ELSE 0 END AS PREVISAO, "
              "COALESCE(B.DEBIT, 0) - COALESCE(B.CREDIT, 0) AS EXECUCAO "
              "FROM CONPLA B ")
          + HeadingJoin
          + QStringLiteral(
              "LEFT JOIN CONPLA F ON F.BALCO = '121' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "WHERE B.BALCO STARTING WITH '131' AND SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
              // Any account of the chart with a balance keeps the item, as the closing left it.
              "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C "
              "WHERE SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "AND C.SALDO <> 0)) ");
    if (excluirTransferencias)
        text += QStringLiteral("AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('1312', '1313') ");
    return text + QStringLiteral("ORDER BY B.BALCO");
}

// The filter is pasted straight after the join condition, so it must be empty or begin with a
// space and an AND clause.
QString alteracoesSql(const QString &filtroPrevisao)
{
    // Grouped by the first two characters of the revenue code; the key is made in memory.
    return QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 2) AS CODRE, "
                          "SUM(RECALP.VALOR) AS VALOR FROM RECALP, RECDIS "
                          "WHERE RECDIS.FICHA = RECALP.FICHA")
           + filtroPrevisao + QStringLiteral(" GROUP BY 1");
}

// For example, codre "17" gives "111" + "1" + "0" + "7" = "111107".
QString chavePrevisao(const QString &codre)
{
    return QStringLiteral("111") + codre.mid(0, 1) + QLatin1Char('0') + codre.mid(1, 1);
}

// Uses the same six-character key format as chavePrevisao. A line with no matching key keeps its
// forecast.
void addAlteracoes(std::vector<BalancoLine> &receita, const std::map<QString, Money> &alteracoes)
{
    for (BalancoLine &line : receita) {
        const auto it = alteracoes.find(QStringLiteral("111") + suffix(line.N2));
        if (it != alteracoes.end())
            line.PREVISAO += it->second;
    }
}

// A line stays if either amount is non-zero, so an alteration alone can keep a line.
void finishReceita(std::vector<BalancoLine> &receita)
{
    std::erase_if(receita,
                  [](const BalancoLine &l) { return l.PREVISAO.isZero() && l.EXECUCAO.isZero(); });
    for (BalancoLine &line : receita)
        line.DIFERENCA = line.EXECUCAO - line.PREVISAO;
}

void finishDespesa(std::vector<BalancoLine> &despesa)
{
    // The lines of group 1311 print even when they are zero.
    std::erase_if(despesa, [](const BalancoLine &l) {
        return l.PREVISAO.isZero() && l.EXECUCAO.isZero() && l.N1 != QLatin1String("1311");
    });
    for (BalancoLine &line : despesa)
        line.DIFERENCA = line.EXECUCAO - line.PREVISAO;
}

// Totals cover only the kept lines. Since each DIFERENCA is EXECUCAO − PREVISAO, RD equals RE − RP
// and DD equals DE − DP.
BalancoSides computeBalanco(sql::Connection &connection, const BalancoOptions &options)
{
    BalancoSides sides;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sides.receita = readLines(connection, tx, receitaSql(options.excluirTransferencias));
    // This must come before finishReceita, which drops lines by looking at their forecast.
    if (options.atualizada)
        addAlteracoes(sides.receita, readAlteracoes(connection, tx, options.filtroPrevisao));
    sides.despesa = readLines(connection, tx, despesaSql(options.excluirTransferencias));
    tx.commit();

    finishReceita(sides.receita);
    finishDespesa(sides.despesa);
    BalancoTotals &t = sides.totals;
    for (const BalancoLine &l : sides.receita) {
        t.RP += l.PREVISAO;
        t.RE += l.EXECUCAO;
        t.RD += l.DIFERENCA;
    }
    for (const BalancoLine &l : sides.despesa) {
        t.DP += l.PREVISAO;
        t.DE += l.EXECUCAO;
        t.DD += l.DIFERENCA;
    }
    return sides;
}

// clearFields runs first, so a second call does not duplicate the fields. Their order is the order
// in which fillBalanco's values land.
void defineBalancoFields(DataSet &ds)
{
    ds.clearFields();
    ds.addField(QStringLiteral("GRUPO"), FieldType::Integer, 0, true);
    ds.addField(QStringLiteral("N1"), FieldType::Text, 13);
    ds.addField(QStringLiteral("NOME1"), FieldType::Text, TitleSize);
    ds.addField(QStringLiteral("N2"), FieldType::Text, 13);
    ds.addField(QStringLiteral("NOME2"), FieldType::Text, TitleSize);
    for (const char *amount : {"PREVISAO", "EXECUCAO", "DIFERENCA"}) {
        ds.addField(QString::fromLatin1(amount), FieldType::Money, 4, true);
        ds.setDisplayFormat(QString::fromLatin1(amount), frame::FormatoValor);
    }
}

void fillBalanco(DataSet &ds, const std::vector<BalancoLine> &lines)
{
    ds.setLogChanges(false); // edited in memory only, never written back
    ds.disableControls();
    ds.clear();
    for (const BalancoLine &l : lines)
        ds.appendRecord({1, l.N1, l.NOME1, l.N2, l.NOME2, l.PREVISAO, l.EXECUCAO, l.DIFERENCA});
    ds.enableControls();
    ds.first();
}

} // namespace tessela::balance
