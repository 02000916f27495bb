// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fixtures of the debt statement tests: a fresh exercise (ExerciseFolder, 2024 unless said) with
// ledger entries of debt accounts, the charts' titles and the closing; the working table's rows
// as text.

#include "connection.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "money.h"
#include "numberformat.h"
#include "runcontext.h"

#include <QDate>
#include <QStringList>

namespace tessela::test {

// "EMPRESA|VINGRUPO|VINCODIGO|BALCO|yyyy-mm-dd|DEBIT|CREDI[|TITCO]": one ledger row each.
inline void writeLedger(sql::Connection &c, const QStringList &rows)
{
    int lote = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO CONDIA (LOTE, EMPRESA, VINGRUPO, VINCODIGO, BALCO, "
                                 "DATAE, DEBIT, CREDI, TITCO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {++lote, f[0].toInt(), f[1], f[2], f[3], QDate::fromString(f[4], Qt::ISODate),
                   sql::Value(f[5].toDouble()), sql::Value(f[6].toDouble()),
                   f.size() > 7 ? sql::Value(f[7]) : sql::Value()});
    }
}

// The closing: type, entity or group, link, date.
inline void writeFinal(sql::Connection &c, int tipo, const sql::Value &empresa = {},
                       const QString &grupo = {}, const QString &codigo = {},
                       QDate data = QDate(2024, 12, 31))
{
    c.execute(QStringLiteral("DELETE FROM FINAL"));
    c.execute(
        QStringLiteral(
            "INSERT INTO FINAL (TIPO, EMPRESA, VINGRUPO, VINCODIGO, DATA) VALUES (?, ?, ?, ?, ?)"),
        {tipo, empresa, grupo.isEmpty() ? sql::Value() : sql::Value(grupo),
         codigo.isEmpty() ? sql::Value() : sql::Value(codigo), data});
}

// Titles of the general chart and of entity 1's chart for the accounts the fixtures move.
inline void writeCharts(sql::Connection &c)
{
    const char *const general[][2] = {
        {"320000", "DIVIDA FLUTUANTE"},
        {"321000", "RESTOS A PAGAR"},
        {"321100", "RESTOS DO EXERCICIO"},
        {"321101", "PROCESSADOS"},
        {"321102", "NAO PROCESSADOS"},
        {"323000", "DEPOSITOS"},
        {"323100", "CONSIGNACOES"},
        {"323101", "INSS"},
        {"325100", "DEBITOS DE TESOURARIA"},
        {"325102", "ANTECIPACAO RECEITA"},
        {"340000", "DIVIDA FUNDADA"},
        {"341000", "DIVIDA FUNDADA INTERNA"},
        {"341100", "EM TITULOS"},
        {"341101", "EMPRESTIMOS"},
        {"342000", "OPERACOES DE CREDITO"},
        {"342100", "CONTRATOS"},
        {"342101", "FINANCIAMENTOS"},
    };
    for (const auto &t : general)
        c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"),
                  {QString::fromUtf8(t[0]), QString::fromUtf8(t[1])});
    c.execute(QStringLiteral(
        "INSERT INTO CONPLA_VELQ (EMPRESA, BALCO, TITCO) VALUES (1, '341101', 'LEI 100/2020')"));
}

inline RunContext debtRun(int year = 2024)
{
    RunContext run;
    run.ANOATU = QString::number(year);
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.Periodo = QStringLiteral("Finalizado em 31/12/") + run.ANOATU;
    return run;
}

inline QString amountText(const sql::Value &v)
{
    return formatFloat(u"#,0.00;-#,0.00", v.toMoney());
}

// The visible rows of a working table: the fields, amounts as printed, joined by '|'.
inline QStringList rowsOf(const DataSet &table, const QStringList &fields)
{
    QStringList out;
    for (int i = 0; i < table.recordCount(); ++i) {
        QStringList values;
        for (const QString &f : fields) {
            const sql::Value v = table.recordAt(i).value(f);
            values << (f.startsWith(QLatin1String("VA")) ? amountText(v) : v.toString().trimmed());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace tessela::test
