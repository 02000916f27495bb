// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo12data.h"
#include "anexo12queries.h"

#include "connection.h"
#include "dataset.h"
#include "preparedstatement.h"
#include "reportframe.h"
#include "transaction.h"

#include <map>

namespace tessela::balance {

namespace {

// Builds the budget-balance annex for both sides, revenue and expenditure, and feeds it to
// datasets and to amount tracing. computeAnexo12 reads the line lists and the fixed closing
// accounts inside one read-only transaction, then summarise attaches each side's sum, closing row
// and total. fillAnexo12Receita and fillAnexo12Despesa load a list into a DataSet under that
// side's amount field names. traceAnexo12Line and traceAnexo12Caption explain one printed amount,
// either as ledger-entry queries or as signed parts. The tracing functions look fields up by the
// same names fill defines, so those names must stay in step.
constexpr int TitleSize = 30;

// Expects query columns in the order account, title, item suffix, forecast, execution. The
// difference is derived here, so 100 forecast and 80 execution give a difference of -20.
std::vector<Anexo12Line> readLines(sql::Connection &connection, sql::Transaction &tx,
                                   const StatementQuery &query)
{
    std::vector<Anexo12Line> lines;
    sql::ResultSet rs = connection.prepare(tx, query.text).open(tx, query.params);
    while (rs.next()) {
        Anexo12Line line;
        // The account is trimmed because anexo12LineVisible and the tracing check characters at
        // offset 4 to 5, and padding would shift them.
        line.balco = rs.value(0).toString().trimmed();
        line.titco = rs.value(1).toString().left(TitleSize);
        line.liga = rs.value(2).toString();
        line.previsao = rs.value(3).toMoney();
        line.execucao = rs.value(4).toMoney();
        line.diferenca = line.execucao - line.previsao;
        // A dropped line has all three amounts zero, so filtering here leaves the sums in
        // summarise unchanged.
        if (anexo12LineVisible(line))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Sums only the lines already kept. The total is the sum plus the closing row, taken per column.
// Sums of 500, 400 and -100 plus a closing row of 20, 30 and 10 give a total of 520, 430 and -90.
void summarise(Anexo12Side &side, const Anexo12Row &fechamento)
{
    for (const Anexo12Line &l : side.lines) {
        side.soma.previsao += l.previsao;
        side.soma.execucao += l.execucao;
        side.soma.diferenca += l.diferenca;
    }
    side.fechamento = fechamento;
    side.total
        = {side.soma.previsao + fechamento.previsao, side.soma.execucao + fechamento.execucao,
           side.soma.diferenca + fechamento.diferenca};
}

// Clears and redefines the fields on each call. The order here must match the value order in
// fill's appendRecord: balco, titco and liga, then the three amounts.
void defineFields(DataSet &ds, const char *const amounts[3])
{
    ds.clearFields();
    ds.addField(QStringLiteral("balco"), FieldType::Text, 6);
    ds.addField(QStringLiteral("titco"), FieldType::Text, TitleSize);
    ds.addField(QStringLiteral("liga"), FieldType::Text, 3);
    for (int i = 0; i < 3; ++i) {
        ds.addField(QString::fromLatin1(amounts[i]), FieldType::Money, 4);
        ds.setDisplayFormat(QString::fromLatin1(amounts[i]), frame::FormatoValor);
    }
}

// Logging and controls are turned off for the bulk append. Controls come back on before first(),
// so bound views see one refresh, positioned at the first record.
void fill(DataSet &ds, const std::vector<Anexo12Line> &lines, const char *const amounts[3])
{
    defineFields(ds, amounts);
    ds.setLogChanges(false);
    ds.disableControls();
    ds.clear();
    for (const Anexo12Line &l : lines)
        ds.appendRecord({l.balco, l.titco, l.liga, l.previsao, l.execucao, l.diferenca});
    ds.enableControls();
    ds.first();
}

} // namespace

// The offset is 0-based, so "123400" counts as a heading and prints even when all its amounts are
// zero.
bool anexo12LineVisible(const Anexo12Line &line)
{
    if (line.balco.mid(4, 2) == QLatin1String("00"))
        return true; // a sub-group heading
    return !(line.previsao.isZero() && line.execucao.isZero() && line.diferenca.isZero());
}

Anexo12Data computeAnexo12(sql::Connection &connection)
{
    Anexo12Data data;
    // All three reads share this read-only transaction, so they see one consistent state. The
    // result set is closed before the commit, and everything after the commit is computed in
    // memory only.
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    data.receita.lines = readLines(connection, tx, anexo12ReceitaQuery());
    data.despesa.lines = readLines(connection, tx, anexo12DespesaQuery());
    // If an account appears more than once, the later row overwrites the earlier one.
    std::map<QString, std::pair<Money, Money>> fixed; // account -> debit, credit
    const StatementQuery fechamento = anexo12FechamentoQuery();
    sql::ResultSet rs = connection.prepare(tx, fechamento.text).open(tx, fechamento.params);
    while (rs.next())
        fixed[rs.value(0).toString().trimmed()] = {rs.value(1).toMoney(), rs.value(2).toMoney()};
    rs.close();
    tx.commit();

    const auto debitMinusCredit = [&](const char *account) {
        // operator[] inserts a default-constructed pair for an account the query did not return,
        // so a missing account yields the difference of two default Money values.
        const auto &[debit, credit] = fixed[QString::fromLatin1(account)];
        return debit - credit;
    };
    Anexo12Row deficit;
    deficit.previsao = debitMinusCredit("112101");
    // Negated, so execution is credit minus debit: a debit of 50 and a credit of 200 give 150.
    deficit.execucao = -debitMinusCredit("142101");
    deficit.diferenca = deficit.execucao - deficit.previsao;
    Anexo12Row superavit;
    // Forecast is negated and execution is not, which mirrors the deficit row.
    superavit.previsao = -debitMinusCredit("122101");
    superavit.execucao = debitMinusCredit("132101");
    superavit.diferenca = superavit.execucao - superavit.previsao;
    summarise(data.receita, deficit);
    summarise(data.despesa, superavit);
    return data;
}

void fillAnexo12Receita(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    // These names must match the comparisons in traceAnexo12Line and the detail fields in the
    // layout.
    static const char *const amounts[3] = {"prev", "exec", "dif"};
    fill(dataSet, lines, amounts);
}

void fillAnexo12Despesa(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    // The mixed case matters for the DataSet fields. traceAnexo12Line compares columns
    // case-insensitively, so only the spelling matters there.
    static const char *const amounts[3] = {"totalPRev", "TOTalExec", "Dif"};
    fill(dataSet, lines, amounts);
}

std::optional<TraceSource> traceAnexo12Line(const DataSet &list, bool receita, int row,
                                            const QString &column, const QString &closingClause)
{
    const QString previsao = receita ? QStringLiteral("prev") : QStringLiteral("totalPRev");
    const QString execucao = receita ? QStringLiteral("exec") : QStringLiteral("TOTalExec");
    const QString diferenca = receita ? QStringLiteral("dif") : QStringLiteral("Dif");
    const Record r = list.recordAt(row);
    const QString balco = r.value(list.indexOf(QStringLiteral("balco"))).toString().trimmed();
    const QString liga = r.value(list.indexOf(QStringLiteral("liga"))).toString();
    const bool heading = balco.mid(4, 2) == QLatin1String("00");
    TraceSource source;
    // Passes a factor of 1 for execution and -1 for forecast, limited to this one row (row to row
    // + 1). This mirrors difference = execution - forecast.
    if (column.compare(diferenca, Qt::CaseInsensitive) == 0) {
        source.description = QStringLiteral("Execução menos previsão da conta ") + balco;
        source.parts = partsOf(list, QStringLiteral("titco"), execucao, row, row + 1, 1,
                               QStringLiteral("EXECUCAO"));
        const std::vector<TracePart> p = partsOf(list, QStringLiteral("titco"), previsao, row,
                                                 row + 1, -1, QStringLiteral("PREVISAO"));
        source.parts.insert(source.parts.end(), p.begin(), p.end());
        return source;
    }
    if (column.compare(execucao, Qt::CaseInsensitive) == 0) {
        source.description = QStringLiteral("Lançamentos da conta ") + balco;
        // A heading gets a description but no query.
        if (!heading)
            source.queries.push_back({receita ? anexo12ReceitaTrace(balco, closingClause)
                                              : anexo12DespesaTrace(balco, closingClause),
                                      1});
        return source;
    }
    if (column.compare(previsao, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // liga is appended to a side prefix. With liga "205" on the revenue side the account is
    // "111205".
    const QString account = (receita ? QStringLiteral("111") : QStringLiteral("121")) + liga;
    source.description = QStringLiteral("Lançamentos da conta ") + account;
    // The paired account of a heading ends in "00" and is never read.
    if (liga.mid(1, 2) != QLatin1String("00"))
        source.queries.push_back({receita ? anexo12PrevisaoTrace(account, closingClause)
                                          : anexo12FixacaoTrace(account, closingClause),
                                  1});
    return source;
}

std::optional<TraceSource> traceAnexo12Caption(const QString &item, const Anexo12Data &data,
                                               const QString &closingClause)
{
    struct Caption
    {
        const char *name;
        const char *account; // read from the ledger, or null for a computed caption
        bool receita;
        int column; // 0 forecast, 1 execution, 2 difference
        bool total;
    };
    // Four captions name a ledger account. The rest are computed from the Anexo12Data passed in,
    // so that data must come from the same computeAnexo12 run that printed.
    static const Caption captions[] = {
        {"DEFPREV", "112101", true, 0, false},  {"DEFEXEC", "142101", true, 1, false},
        {"DEFDIF", nullptr, true, 2, false},    {"TOTPREV", nullptr, true, 0, true},
        {"TOTEXEC", nullptr, true, 1, true},    {"TOTDIF", nullptr, true, 2, true},
        {"SUPPREV", "122101", false, 0, false}, {"SUPEXEC", "132101", false, 1, false},
        {"SUPDIF", nullptr, false, 2, false},   {"TOTDPREV", nullptr, false, 0, true},
        {"TOTDEXEC", nullptr, false, 1, true},  {"TOTDDIF", nullptr, false, 2, true},
    };
    for (const Caption &c : captions) {
        if (item.compare(QLatin1String(c.name), Qt::CaseInsensitive) != 0)
            continue;
        TraceSource source;
        if (c.account) {
            source.description = QStringLiteral("Lançamentos da conta ") + QLatin1String(c.account);
            source.queries.push_back(
                {anexo12FechamentoTrace(QString::fromLatin1(c.account), closingClause), 1});
            return source;
        }
        const Anexo12Side &side = c.receita ? data.receita : data.despesa;
        const QString fechamento
            = c.receita ? QStringLiteral("Deficits") : QStringLiteral("Superavits");
        const auto amountOf = [](const Anexo12Row &row, int column) {
            return column == 0 ? row.previsao : column == 1 ? row.execucao : row.diferenca;
        };
        static const char *const columns[3] = {"PREVISAO", "EXECUCAO", "DIFERENCA"};
        // A total caption splits into the side's sum plus its closing row, both with a factor of
        // 1, for the requested column.
        if (c.total) {
            source.description = QStringLiteral("Soma e ") + fechamento;
            source.parts = {{QStringLiteral("Soma"), QLatin1String(columns[c.column]),
                             amountOf(side.soma, c.column), 1},
                            {fechamento, QLatin1String(columns[c.column]),
                             amountOf(side.fechamento, c.column), 1}};
        } else {
            // A closing-row difference splits into its execution with 1 and its forecast with -1.
            source.description = fechamento + QStringLiteral(": execução menos previsão");
            source.parts = {{fechamento, QStringLiteral("EXECUCAO"), side.fechamento.execucao, 1},
                            {fechamento, QStringLiteral("PREVISAO"), side.fechamento.previsao, -1}};
        }
        return source;
    }
    return std::nullopt;
}

} // namespace tessela::balance
