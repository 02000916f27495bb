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

constexpr int TitleSize = 30;

std::vector<Anexo12Line> readLines(sql::Connection &connection, sql::Transaction &tx,
                                   const StatementQuery &query)
{
    std::vector<Anexo12Line> lines;
    sql::ResultSet rs = connection.prepare(tx, query.text).open(tx, query.params);
    while (rs.next()) {
        Anexo12Line line;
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

bool anexo12LineVisible(const Anexo12Line &line)
{
    if (line.balco.mid(4, 2) == QLatin1String("00"))
        return true; // a sub-group heading
    return !(line.previsao.isZero() && line.execucao.isZero() && line.diferenca.isZero());
}

Anexo12Data computeAnexo12(sql::Connection &connection)
{
    Anexo12Data data;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    data.receita.lines = readLines(connection, tx, anexo12ReceitaQuery());
    data.despesa.lines = readLines(connection, tx, anexo12DespesaQuery());
    std::map<QString, std::pair<Money, Money>> fixed; // account -> debit, credit
    const StatementQuery fechamento = anexo12FechamentoQuery();
    sql::ResultSet rs = connection.prepare(tx, fechamento.text).open(tx, fechamento.params);
    while (rs.next())
        fixed[rs.value(0).toString().trimmed()] = {rs.value(1).toMoney(), rs.value(2).toMoney()};
    rs.close();
    tx.commit();

    const auto debitMinusCredit = [&](const char *account) {
        const auto &[debit, credit] = fixed[QString::fromLatin1(account)];
        return debit - credit;
    };
    Anexo12Row deficit;
    deficit.previsao = debitMinusCredit("112101");
    deficit.execucao = -debitMinusCredit("142101");
    deficit.diferenca = deficit.execucao - deficit.previsao;
    Anexo12Row superavit;
    superavit.previsao = -debitMinusCredit("122101");
    superavit.execucao = debitMinusCredit("132101");
    superavit.diferenca = superavit.execucao - superavit.previsao;
    summarise(data.receita, deficit);
    summarise(data.despesa, superavit);
    return data;
}

void fillAnexo12Receita(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    static const char *const amounts[3] = {"prev", "exec", "dif"};
    fill(dataSet, lines, amounts);
}

void fillAnexo12Despesa(DataSet &dataSet, const std::vector<Anexo12Line> &lines)
{
    static const char *const amounts[3] = {"totalPRev", "TOTalExec", "Dif"};
    fill(dataSet, lines, amounts);
}

} // namespace tessela::balance
