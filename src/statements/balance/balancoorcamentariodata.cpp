// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancoorcamentariodata.h"

#include "connection.h"
#include "dataset.h"
#include "preparedstatement.h"
#include "reportframe.h"
#include "transaction.h"

namespace tessela::balance {

namespace {

// Titles are cut to this length so they fit the NOME1 and NOME2 fields declared with it.
constexpr int TitleSize = 60; // NOME1 and NOME2

// Columns are read by position: N1, NOME1, N2, NOME2, PREVISAO, EXECUCAO. The query's parameters
// are bound on open, and the query's row order is kept.
std::vector<BalancoLine> readLines(sql::Connection &connection, sql::Transaction &tx,
                                   const StatementQuery &query)
{
    std::vector<BalancoLine> lines;
    sql::ResultSet rs = connection.prepare(tx, query.text).open(tx, query.params);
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

// Keeps one total per forecast key; rows whose codes give the same key add up.
std::map<QString, Money> readAlteracoes(sql::Connection &connection, sql::Transaction &tx,
                                        const StatementQuery &query)
{
    std::map<QString, Money> sums;
    sql::ResultSet rs = connection.prepare(tx, query.text).open(tx, query.params);
    while (rs.next())
        sums[chavePrevisao(rs.value(0).toString())] += rs.value(1).toMoney();
    return sums;
}

// Characters 4–6, the suffix that pairs accounts across groups: "141203" gives "203".
QString suffix(const QString &account)
{
    return account.mid(3, 3);
}

} // namespace

// For example, codre "17" gives "111" + "1" + "0" + "7" = "111107". Only the first two characters
// are read.
QString chavePrevisao(const QString &codre)
{
    return QStringLiteral("111") + codre.mid(0, 1) + QLatin1Char('0') + codre.mid(1, 1);
}

// Must run before finishReceita, which drops lines by looking at their forecast.
void addAlteracoes(std::vector<BalancoLine> &receita, const std::map<QString, Money> &alteracoes)
{
    for (BalancoLine &line : receita) {
        const auto it = alteracoes.find(QStringLiteral("111") + suffix(line.N2));
        if (it != alteracoes.end())
            line.PREVISAO += it->second;
    }
}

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

// All three reads share one read-only transaction, committed before the in-memory steps. Because
// DIFERENCA is EXECUCAO − PREVISAO on each kept line, RD equals RE − RP and DD equals DE − DP.
BalancoSides computeBalanco(sql::Connection &connection, const BalancoOptions &options)
{
    BalancoSides sides;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sides.receita = readLines(connection, tx, receitaQuery(options.excluirTransferencias));
    if (options.atualizada)
        addAlteracoes(sides.receita,
                      readAlteracoes(connection, tx, alteracoesQuery(options.filtroPrevisao)));
    sides.despesa = readLines(connection, tx, despesaQuery(options.excluirTransferencias));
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

// clearFields runs first, so a second call does not duplicate the fields. Their order must match
// the values fillBalanco appends.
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

// Controls stay disabled during the bulk append, and the cursor ends on the first row.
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

// Account and title come from the dataset row itself, so the trace follows what is shown.
std::optional<TraceSource> traceBalancoLine(const DataSet &side, bool receita, int row,
                                            const QString &column, const QString &closingClause,
                                            const BalancoOptions &options)
{
    const Record r = side.recordAt(row);
    const QString n2 = r.value(side.indexOf(QStringLiteral("N2"))).toString().trimmed();
    const QString nome = r.value(side.indexOf(QStringLiteral("NOME2"))).toString().trimmed();
    const QString x = suffix(n2);
    // A sub-group heading has "00" in characters 5–6, as in "141200".
    const bool heading = n2.mid(4, 2) == QLatin1String("00");
    TraceSource source;
    // Execution is passed with factor 1 and the forecast with −1, matching DIFERENCA = EXECUCAO −
    // PREVISAO. On the expenditure side the forecast is captioned FIXAÇÃO.
    if (column == QLatin1String("DIFERENCA")) {
        source.description = nome + QStringLiteral(": execução menos previsão");
        source.parts = partsOf(side, QStringLiteral("NOME2"), QStringLiteral("EXECUCAO"), row,
                               row + 1, 1, QStringLiteral("EXECUÇÃO"));
        const std::vector<TracePart> previsao
            = partsOf(side, QStringLiteral("NOME2"), QStringLiteral("PREVISAO"), row, row + 1, -1,
                      receita ? QStringLiteral("PREVISÃO") : QStringLiteral("FIXAÇÃO"));
        source.parts.insert(source.parts.end(), previsao.begin(), previsao.end());
        return source;
    }
    if (column == QLatin1String("EXECUCAO")) {
        source.description = QStringLiteral("Lançamentos da conta ") + n2;
        // A revenue heading gets a description but no query; every expenditure line gets one.
        if (receita && !heading)
            source.queries.push_back({traceReceitaExecutadaQuery(n2, closingClause), 1});
        else if (!receita)
            source.queries.push_back({traceDespesaExecutadaQuery(n2, closingClause), 1});
        return source;
    }
    // Any other column, such as GRUPO or a title, gives no trace, and nothing is built for it.
    if (column != QLatin1String("PREVISAO"))
        return std::nullopt;
    // The expenditure forecast is read from the "121" account with the row's suffix: "131203"
    // traces "121203".
    if (!receita) {
        source.description = QStringLiteral("Lançamentos da conta 121") + x;
        source.queries.push_back({traceFixacaoQuery(QStringLiteral("121") + x, closingClause), 1});
        return source;
    }
    source.description = QStringLiteral("Lançamentos da conta 111") + x;
    // A revenue heading reads no forecast entries.
    if (!heading)
        source.queries.push_back({tracePrevisaoQuery(QStringLiteral("111") + x, closingClause), 1});
    // The description names the alterations even when traceAlteracoesQuery returns no query for
    // this filter and suffix.
    if (options.atualizada) {
        source.description += QStringLiteral(" e alterações da previsão");
        if (std::optional<StatementQuery> q = traceAlteracoesQuery(options.filtroPrevisao, x))
            source.queries.push_back({*q, 1});
    }
    return source;
}

} // namespace tessela::balance
