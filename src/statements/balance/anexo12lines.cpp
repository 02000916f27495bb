/*
 * Reads the old-model budget balance (Anexo 12) from CONPLA and loads it into report data sets.
 * computeAnexo12 reads the revenue lines, the expenditure lines and four fixed balancing accounts
 * in one read-only transaction. readLines derives each line's difference and drops empty lines,
 * and summarise totals each side and closes it with its balancing row: the deficit on revenue, the
 * surplus on expenditure. fillAnexo12Receita and fillAnexo12Despesa copy a side's lines into a
 * DataSet under that side's amount field names.
 */
#include "anexo12lines.h"

#include "connection.h"
#include "dataset.h"
#include "reportframe.h"
#include "statement.h"
#include "transaction.h"

#include <map>

namespace tessela::balance {

namespace {

// Titles are cut to this length in readLines, and the titco field is declared with the same width,
// so a title always fits its field.
constexpr int TitleSize = 30;

// The fixed accounts of the balancing rows: revenue deficit (forecast 112101, execution 142101)
// and expenditure surplus (fixation 122101, execution 132101).
const QString FechamentoSql = QStringLiteral(
    "SELECT BALCO, COALESCE(DEBIT, 0) AS DEBIT, COALESCE(CREDIT, 0) AS CREDIT FROM CONPLA "
    "WHERE BALCO IN ('112101', '142101', '122101', '132101')");

// Columns are read by position: account, title, liga, forecast, execution. Both line queries must
// keep that order. The difference is execution less forecast: forecast 100 and execution 80 give
// -20.
std::vector<Anexo12Line> readLines(sql::Connection &connection, sql::Transaction &tx,
                                   const QString &text)
{
    std::vector<Anexo12Line> lines;
    sql::ResultSet rs = connection.prepare(tx, text).open(tx);
    while (rs.next()) {
        Anexo12Line line;
        // Trimmed so that anexo12LineVisible's mid(4, 2) counts from the account's first
        // character.
        line.balco = rs.value(0).toString().trimmed();
        line.titco = rs.value(1).toString().left(TitleSize);
        line.liga = rs.value(2).toString();
        line.previsao = rs.value(3).toMoney();
        line.execucao = rs.value(4).toMoney();
        line.diferenca = line.execucao - line.previsao;
        if (anexo12LineVisible(line))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Adds onto whatever soma already holds, so it is called once per side. Each total column is soma
// plus the balancing row: a revenue forecast sum of 900 with a deficit forecast of 100 gives 1000.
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

// clearFields runs first so that refilling the same DataSet does not add the fields twice. The
// three amount fields follow the text fields in the order forecast, execution, difference.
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

// Each record's values are appended in the field order set by defineFields. Controls are disabled
// while appending and re-enabled afterwards, and the cursor is left on the first record.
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

// Revenue lines are the "141" accounts. LIGA, the account's characters 4–6, pairs each with the
// "111" account of the same suffix: 141201 pairs with 111201. Sub-group headings (characters 5–6
// "00") get 0 in both columns. A line is kept when its own saldo is nonzero or any "111" account
// with that suffix has one.
QString anexo12ReceitaSql()
{
    return QStringLiteral(
        "SELECT B.BALCO, B.TITCO, SUBSTRING(B.BALCO FROM 4 FOR 3) AS LIGA, "
        // The forecast column takes the debit of the "111" account alone.
        "CASE WHEN P.BALCO IS NOT NULL AND SUBSTRING(P.BALCO FROM 5 FOR 2) <> '00' "
        "THEN COALESCE(P.DEBIT, 0) ELSE 0 END AS PREV, "
        "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
        "THEN COALESCE(B.CREDIT, 0) - COALESCE(B.DEBIT, 0) ELSE 0 END AS EXEC "
        "FROM CONPLA B "
        "LEFT JOIN CONPLA P ON P.BALCO = '111' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
        "WHERE B.BALCO STARTING WITH '141' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
        "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO STARTING WITH '111' "
        "AND SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
        "AND SUBSTRING(C.BALCO FROM 4 FOR 3) <> '000' AND C.SALDO <> 0)) "
        "ORDER BY B.BALCO");
}

// Expenditure lines are the "131" accounts without sub-group headings. The forecast is credit −
// debit of the paired "121" account, or 0 when there is none. The execution is debit − credit of
// the line's own account.
QString anexo12DespesaSql()
{
    return QStringLiteral(
        "SELECT B.BALCO, B.TITCO, SUBSTRING(B.BALCO FROM 4 FOR 3) AS LIGA, "
        "CASE WHEN F.BALCO IS NOT NULL THEN COALESCE(F.CREDIT, 0) - COALESCE(F.DEBIT, 0) "
        "ELSE 0 END AS TOTALPREV, "
        "COALESCE(B.DEBIT, 0) - COALESCE(B.CREDIT, 0) AS TOTALEXEC "
        "FROM CONPLA B "
        "LEFT JOIN CONPLA F ON F.BALCO = '121' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
        "WHERE B.BALCO STARTING WITH '131' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
        "AND SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
        "ORDER BY B.BALCO");
}

// Characters 5–6 in SQL's one-based SUBSTRING are mid(4, 2) here. A heading such as 141100 is kept
// even when it is zero, while 141101 with zero forecast, execution and difference is dropped.
// Expenditure headings are already excluded by their query.
bool anexo12LineVisible(const Anexo12Line &line)
{
    if (line.balco.mid(4, 2) == QLatin1String("00"))
        return true; // a sub-group heading
    return !(line.previsao.isZero() && line.execucao.isZero() && line.diferenca.isZero());
}

Anexo12Data computeAnexo12(sql::Connection &connection)
{
    Anexo12Data data;
    // All three reads share this read-only transaction, which is committed only after the last
    // result set is closed.
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    data.receita.lines = readLines(connection, tx, anexo12ReceitaSql());
    data.despesa.lines = readLines(connection, tx, anexo12DespesaSql());
    // An account missing from CONPLA is still looked up through operator[], which inserts a
    // default-constructed debit/credit pair for it.
    std::map<QString, std::pair<Money, Money>> fixed; // account -> debit, credit
    sql::ResultSet rs = connection.prepare(tx, FechamentoSql).open(tx);
    while (rs.next())
        fixed[rs.value(0).toString().trimmed()] = {rs.value(1).toMoney(), rs.value(2).toMoney()};
    rs.close();
    tx.commit();

    const auto debitMinusCredit = [&](const char *account) {
        const auto &[debit, credit] = fixed[QString::fromLatin1(account)];
        return debit - credit;
    };
    // Deficit example: 112101 with debit 500 and credit 0 gives forecast 500. 142101 with credit
    // 300 and debit 0 gives execution 300, since the sign is negated. The difference is then 300 −
    // 500 = -200.
    Anexo12Row deficit;
    deficit.previsao = debitMinusCredit("112101");
    deficit.execucao = -debitMinusCredit("142101");
    deficit.diferenca = deficit.execucao - deficit.previsao;
    // For the surplus the signs are reversed: forecast is credit − debit of 122101, execution is
    // debit − credit of 132101.
    Anexo12Row superavit;
    superavit.previsao = -debitMinusCredit("122101");
    superavit.execucao = debitMinusCredit("132101");
    superavit.diferenca = superavit.execucao - superavit.previsao;
    summarise(data.receita, deficit);
    summarise(data.despesa, superavit);
    return data;
}

// The amount field names are passed in the order forecast, execution, difference.
void fillAnexo12Receita(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    static const char *const amounts[3] = {"prev", "exec", "dif"};
    fill(dataSet, lines, amounts);
}

void fillAnexo12Despesa(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    // The expenditure side uses its own field names, in the same forecast, execution, difference
    // order.
    static const char *const amounts[3] = {"totalPRev", "TOTalExec", "Dif"};
    fill(dataSet, lines, amounts);
}

} // namespace tessela::balance
