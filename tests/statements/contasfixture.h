// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fixtures of the statements read from the closing balances (Balanço Financeiro, Balanço
// Patrimonial, Demonstração das Variações Patrimoniais, both models): the chart's closing rows
// (CONPLA), the same per entity (CONPLA_VELQ), a run prepared as the selection dialog prepares
// it, and the lines of the datasets as text.

#include "balancefixture.h"
#include "connection.h"
#include "dataset.h"
#include "demoexercise.h"
#include "exerciseyear.h"
#include "numberformat.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tessela::test::contasfixture {

using balancefixture::writeChart;   // "BALCO|TITCO|DEBIT|CREDIT|SALDO" into CONPLA
using balancefixture::writeClosing; // FINAL: consolidated, or entity 1

// "EMPRESA|BALCO|TITCO|DEBIT|CREDIT|SALDO" into CONPLA_VELQ.
inline void writeEntityChart(sql::Connection &c, const QStringList &rows)
{
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral("UPDATE OR INSERT INTO CONPLA_VELQ (EMPRESA, BALCO, TITCO, DEBIT, "
                           "CREDIT, SALDO) VALUES (?, ?, ?, ?, ?, ?) MATCHING (EMPRESA, BALCO)"),
            {f[0].toInt(), f[1], f[2], f[3].toInt(), f[4].toInt(), f[5].toInt()});
    }
}

inline QString amount(Money m)
{
    return formatFloat(QStringLiteral("0.00"), m);
}

// "BALCO|TITCO|VALOR1" per row of a 2009-model dataset (with "GRUPO|" first when it has one).
inline QStringList contas(const DataSet &ds)
{
    QStringList out;
    const bool grupo = ds.indexOf(QStringLiteral("GRUPO")) >= 0;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QString line = r.value(QStringLiteral("BALCO")).toString() + QLatin1Char('|')
                       + r.value(QStringLiteral("TITCO")).toString() + QLatin1Char('|')
                       + amount(r.value(QStringLiteral("VALOR1")).toMoney());
        if (grupo)
            line.prepend(r.value(QStringLiteral("GRUPO")).toString() + QLatin1Char('|'));
        out << line;
    }
    return out;
}

// "balco|nome|valor1|valor2|valor3|valor4" per row of an old-model list.
inline QStringList niveis(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QStringList f{r.value(QStringLiteral("balco")).toString(),
                      r.value(QStringLiteral("nome")).toString()};
        for (const char *v : {"valor1", "valor2", "valor3", "valor4"})
            f << amount(r.value(QString::fromLatin1(v)).toMoney());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// A run of a balance entry (13, 14, 15) on the closing, as the dialog prepares it.
struct Run : balancefixture::Run
{
    Run(test::ExerciseFolder &ex, int entry, const QString &dataFim = QStringLiteral("31/12/2024"))
        : balancefixture::Run(ex, dataFim)
    {
        run.entry = entry;
    }
};

// A generated exercise (small, consolidated closing) with its data module.
struct GeneratedExercise
{
    GeneratedExercise()
    {
        database::DemoExercise({2024, database::DemoSize::Tiny, 3}).createFolder(dir.path());
        dm = std::make_unique<Tdm>(
            DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
        scope
            = std::make_unique<ConsolidationScope>(dm->Conexao(), context, exerciseYear(dm->cli()));
        scope->MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QString(),
                           QStringLiteral("WHERE"));
        run.setDates(2024, QDate(2024, 12, 31));
        run.Tipo = scope->Tipo();
        run.scope = scope.get();
    }
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
    ConsolidationContext context;
    std::unique_ptr<ConsolidationScope> scope;
    RunContext run;
};

} // namespace tessela::test::contasfixture
