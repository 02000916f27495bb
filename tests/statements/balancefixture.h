// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fixtures of the budget balance tests: a small chart of closing balances, forecast alterations,
// the ledger closing and a run of entry 12 prepared as the selection dialog prepares it.

#include "balancing.h"
#include "connection.h"
#include "consolidation.h"
#include "dataset.h"
#include "dates.h"
#include "exercisefolder.h"
#include "numberformat.h"
#include "runcontext.h"

#include <QStringList>

namespace tessela::test::balancefixture {

inline const QString Previsao = QStringLiteral("Previsão de receita?");
inline const QString Atencao = QStringLiteral("Atenção");

// The closing balances of a small budget: revenue forecast (111), executed revenue (141),
// fixation (121) and executed expenditure (131), with sub-group headings, transfers and lines
// that are kept or dropped for their balances.
inline const QStringList BaseChart = {
    "111100|RECEITAS CORRENTES|1500|0|1500",
    "111101|Receita Tributária|1000|0|1000",
    "111102|Receita de Contribuições|500|0|500",
    "141100|RECEITAS CORRENTES|0|950|950",
    "141101|Receita Tributária|0|900|900",
    "141102|Receita de Contribuições|0|0|0", // a line for its forecast only
    "141103|Receita Patrimonial|0|50|50",    // executed without a forecast account
    "141300|TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS|0|200|200",
    "141301|Transferências Financeiras Recebidas|0|200|200",
    "121100|DESPESAS CORRENTES|0|1500|1500",
    "121101|Pessoal e Encargos Sociais|0|800|800",
    "121103|Outras Despesas Correntes|0|700|700",
    "131100|DESPESAS CORRENTES|750|0|750",
    "131101|Pessoal e Encargos Sociais|750|0|750",
    "131102|Juros e Encargos da Dívida|0|0|0", // zero, group 1311: stays
    "131103|Outras Despesas Correntes|0|0|0",
    "131300|TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS|200|0|200",
    "131301|Transferências Financeiras Concedidas|200|0|200",
    "131400|DESPESAS DE CAPITAL|0|0|0",
    "131404|Investimentos|0|0|0", // zero, group 1314: dropped
    "192404|Crédito Disponível - Investimentos|10|0|10",
};

inline void writeChart(sql::Connection &c, const QStringList &rows)
{
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral("UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, DEBIT, CREDIT, SALDO) "
                           "VALUES (?, ?, ?, ?, ?) MATCHING (BALCO)"),
            {f[0], f[1], f[2].toInt(), f[3].toInt(), f[4].toInt()});
    }
}

// Forecast alterations: two of entity 1 within the year, one of entity 12, one after the closing.
inline void writeAlterations(sql::Connection &c)
{
    c.execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES (1, '1112.00.00.00', 'N', 1)"));
    c.execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES (2, '1300.00.00.00', 'N', 1)"));
    c.execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES (3, '1112.00.00.00', 'N', 12)"));
    c.execute(QStringLiteral(
        "INSERT INTO RECALP (PKRECALP, FICHA, VALOR, DTLAN) VALUES (1, 1, 300, '2024-06-01')"));
    c.execute(QStringLiteral(
        "INSERT INTO RECALP (PKRECALP, FICHA, VALOR, DTLAN) VALUES (2, 2, 80, '2024-06-01')"));
    c.execute(QStringLiteral(
        "INSERT INTO RECALP (PKRECALP, FICHA, VALOR, DTLAN) VALUES (3, 3, 40, '2024-06-01')"));
    c.execute(QStringLiteral(
        "INSERT INTO RECALP (PKRECALP, FICHA, VALOR, DTLAN) VALUES (4, 1, 1000, '2025-01-10')"));
}

// The ledger closing: consolidated (TIPO 1) or entity 1 (TIPO 5), on 31 December.
inline void writeClosing(sql::Connection &c, bool consolidated)
{
    c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (?, ?, '2024-12-31')"),
              {consolidated ? 1 : 5, consolidated ? sql::Value() : sql::Value(1)});
}

inline QString amount(Money m)
{
    return formatFloat(QStringLiteral("0.00"), m);
}

// "N2 PREVISAO EXECUCAO DIFERENCA" per row, in the dataset's order.
inline QStringList rows(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.value(QStringLiteral("N2")).toString(),
                        amount(r.value(QStringLiteral("PREVISAO")).toMoney()),
                        amount(r.value(QStringLiteral("EXECUCAO")).toMoney()),
                        amount(r.value(QStringLiteral("DIFERENCA")).toMoney()));
    }
    return out;
}

inline QStringList labelList(const tessela::balance::BalancingLabels &l)
{
    return {l.PDEFICIT,   l.EDEFICIT,   l.DDEFICIT,   l.RPTOTAL, l.RETOTAL, l.RDTOTAL,
            l.PSUPERAVIT, l.ESUPERAVIT, l.DSUPERAVIT, l.DPTOTAL, l.DETOTAL, l.DDTOTAL};
}

// A run of entry 12 as the dialog prepares it: the closing scope has set Tipo.
struct Run
{
    Run(test::ExerciseFolder &ex, const QString &dataFim = QStringLiteral("31/12/2024"))
        : scope(ex.dm().Conexao(), context)
    {
        scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QString(),
                          QStringLiteral("WHERE"));
        run.entry = 12;
        run.setDates(2024, parseDisplayDate(dataFim));
        run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
        run.RegiaoESQ = true;
        run.Tipo = scope.Tipo();
        run.scope = &scope;
    }
    ConsolidationContext context;
    ConsolidationScope scope;
    RunContext run;
};

} // namespace tessela::test::balancefixture
