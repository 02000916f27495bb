// SPDX-License-Identifier: GPL-3.0-or-later

// The budget balance of the model up to 2008 (TFrmAnexo12): its two lists from CONPLA with the
// visibility rule of heading and zero lines, the deficit and surplus of their fixed accounts, the
// rendered pages, and the choice of the model by the exercise through the statement registry.

#include "anexos.h"
#include "balancestatements.h"
#include "barequeries.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "textdump.h"
#include "uanexo12.h"
#include "ubalancoorcamentario.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::balance;

namespace {

// The closing balances of a small budget, with the old model's fixed balancing accounts.
const QStringList Chart = {
    "111101|Receita Tributária|1000|100|900", // the forecast column reads the debit alone
    "111102|Receita de Contribuições|500|0|500",
    "111105|Receita de Serviços|0|0|10",   // selects 141105, whose amounts are all zero
    "141100|RECEITAS CORRENTES|0|950|950", // a heading: prints although zero
    "141101|Receita Tributária|0|900|900",
    "141102|Receita de Contribuições|0|0|0",
    "141105|Receita de Serviços|0|0|0",
    "112101|Deficit Previsto|200|0|200",
    "142101|Deficit Apurado|0|150|150",
    "121101|Pessoal e Encargos Sociais|0|800|800",
    "121103|Outras Despesas Correntes|0|700|700",
    "131101|Pessoal e Encargos Sociais|750|0|750",
    "131102|Juros e Encargos da Dívida|0|0|0", // all zero: hidden
    "131103|Outras Despesas Correntes|0|0|0",
    "131300|TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS|0|0|0",
    "122101|Superavit Previsto|0|100|100",
};

// Loads the fixture into a new exercise. Each Chart row is split on '|' into account, title,
// debit, credit and balance, and the three amounts are parsed with toInt, so they are whole units.
// One FINAL row then closes the exercise on its last day. modelByExercise passes this function for
// 2009 as well, so both models read the same chart.
void writeChart(sql::Connection &c)
{
    for (const QString &row : Chart) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral(
                "INSERT INTO CONPLA (BALCO, TITCO, DEBIT, CREDIT, SALDO) VALUES (?, ?, ?, ?, ?)"),
            {f[0], f[1], f[2].toInt(), f[3].toInt(), f[4].toInt()});
    }
    c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, DATA) VALUES (1, '2008-12-31')"));
}

// Formats with the "0.00" pattern. The expected strings show a comma decimal with no thousands
// grouping (1000,00), while the rendered page groups thousands (1.000,00).
QString amount(Money m)
{
    return formatFloat(QStringLiteral("0.00"), m);
}

// Builds one line per record: the balco value, then each named amount column, separated by spaces.
// A whole list can then be compared as one QStringList in record order.
QStringList lines(const DataSet &ds, const QStringList &amounts)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QString line = r.value(QStringLiteral("balco")).toString();
        for (const QString &a : amounts)
            line += QLatin1Char(' ') + amount(r.value(a).toMoney());
        out << line;
    }
    return out;
}

// Joins the forecast, execution and difference of one balancing row with spaces, in the same shape
// as a line from lines().
QString row(const Anexo12Row &r)
{
    return amount(r.previsao) + QLatin1Char(' ') + amount(r.execucao) + QLatin1Char(' ')
           + amount(r.diferenca);
}

// Entry 12 of the 2008 exercise, with RegiaoDIR on and only the right signature set. The rendered
// page therefore ends with just that name and office. modelByExercise reuses this context and
// moves its dates to the year under test.
RunContext oldRun()
{
    RunContext run;
    run.entry = 12;
    run.setDates(2008, QDate(2008, 12, 31));
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2008.");
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.RegiaoDIR = true;
    run.assinatura.NOME_DIREITA = QStringLiteral("ANA CONTADORA");
    run.assinatura.CARGO_DIREITA = QStringLiteral("CONTADORA");
    return run;
}

} // namespace

class tst_Anexo12 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The registration result must be empty before any page is rendered and dumped.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void listsAndBalancing();
    void renderedPage();
    void modelByExercise_data();
    void modelByExercise();
};

// Traced from Chart: 141101's forecast is 111101's debit of 1000, not its 900 balance; its
// execution is 900 and its difference 900 − 1000 = −100. 141105 and 131102 drop out because every
// computed amount is zero. 141100 is kept at zero, but 131300 is not. The deficit row takes
// 112101's 200 and 142101's 150, and the surplus row takes 122101's 100 against 0. Each total is
// soma plus fechamento, e.g. 1500 + 200 = 1700.
void tst_Anexo12::listsAndBalancing()
{
    test::ExerciseFolder ex(2008, writeChart);
    // No expectation is scripted, so an empty shown() proves the constructor asks nothing.
    ScriptedInteraction ui; // no question at all
    TFrmAnexo12 form(ex.dm(), oldRun(), ui);
    QCOMPARE(ui.shown().size(), 0);
    QCOMPARE(lines(form.QueryAnexo12Rec(), {"prev", "exec", "dif"}),
             (QStringList{"141100 0,00 0,00 0,00", "141101 1000,00 900,00 -100,00",
                          "141102 500,00 0,00 -500,00"}));
    QCOMPARE(lines(form.QueryAnexo12Desp(), {"totalPRev", "TOTalExec", "Dif"}),
             (QStringList{"131101 800,00 750,00 -50,00", "131103 700,00 0,00 -700,00"}));
    const Anexo12Data &d = form.data();
    QCOMPARE(row(d.receita.soma), QStringLiteral("1500,00 900,00 -600,00"));
    QCOMPARE(row(d.receita.fechamento), QStringLiteral("200,00 150,00 -50,00"));
    QCOMPARE(row(d.receita.total), QStringLiteral("1700,00 1050,00 -650,00"));
    QCOMPARE(row(d.despesa.soma), QStringLiteral("1500,00 750,00 -750,00"));
    QCOMPARE(row(d.despesa.fechamento), QStringLiteral("100,00 0,00 -100,00"));
    QCOMPARE(row(d.despesa.total), QStringLiteral("1600,00 750,00 -850,00"));
    QCOMPARE(form.previewZoomPercent(), 80);
    // The queries it reports are those it read: run bare, the lists read their executed sums
    // (the fifth column) and the balancing accounts their debits (the second).
    const QList<StatementQuery> queries = form.queries();
    QCOMPARE(queries.size(), 3);
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries[0], 4), d.receita.soma.execucao);
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries[1], 4), d.despesa.soma.execucao);
    // 20000 cents is the 200,00 debit of 112101. It is the only balancing account with a debit, so
    // the sum equals it alone.
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries[2], 1), Money::fromCents(20000));
}

// Amounts on the page carry thousands grouping, unlike amount(). The zero heading line has two
// amounts where the other lines have three.
void tst_Anexo12::renderedPage()
{
    test::ExerciseFolder ex(2008, writeChart);
    ScriptedInteraction ui;
    TFrmAnexo12 form(ex.dm(), oldRun(), ui);
    // Revenue above expenditure; the heading line prints with a blank difference; no closing
    // date line in this model; only the right signature.
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2008\n"
                            "A N E X O   12\n"
                            "BALANÇO ORÇAMENTÁRIO\n"
                            "CONSOLIDADO | pag 01\n"
                            "R E C E I T A\n"
                            "TITULOS | PREVISAO | EXECUCAO | DIFERENCAS\n"
                            "RECEITAS CORRENTES | 0,00 | 0,00\n"
                            "Receita Tributária | 1.000,00 | 900,00 | -100,00\n"
                            "Receita de Contribuições | 500,00 | 0,00 | -500,00\n"
                            "Soma | 1.500,00 | 900,00 | -600,00\n"
                            "Deficits | 200,00 | 150,00 | -50,00\n"
                            "T O T A L | 1.700,00 | 1.050,00 | -650,00\n"
                            "D E S P E S A\n"
                            "TITULOS | FIXAÇÃO | EXECUCAO | DIFERENCAS\n"
                            "Pessoal e Encargos Sociais | 800,00 | 750,00 | -50,00\n"
                            "Outras Despesas Correntes | 700,00 | 0,00 | -700,00\n"
                            "Soma | 1.500,00 | 750,00 | -750,00\n"
                            "Superavits | 100,00 | 0,00 | -100,00\n"
                            "T O T A L | 1.600,00 | 750,00 | -850,00\n"
                            "ANA CONTADORA\n"
                            "CONTADORA\n"));
}

// entrySpec(12, year) picks the form by exercise: the old model for 2008 and the 2009 model for
// 2009.
void tst_Anexo12::modelByExercise_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("form");
    QTest::newRow("2008: the old model") << 2008 << "TFrmAnexo12";
    QTest::newRow("2009: the 2009 model") << 2009 << "TFrmBalancoOrcamentario";
}

// Both forms build over the same old chart and carry the same code and title. They differ only in
// their concrete type, which the two casts tell apart.
void tst_Anexo12::modelByExercise()
{
    QFETCH(int, year);
    QFETCH(QString, form);
    test::ExerciseFolder ex(year, writeChart);
    StatementRegistry registry;
    registerBalanceStatements(registry);
    const runs::EntrySpec definition = runs::entrySpec(12, year);
    QCOMPARE(definition.form, form);
    RunContext run = oldRun();
    run.setDates(year, QDate(year, 12, 31));
    ScriptedInteraction ui;
    // The 2009 model declares the forecast; the form itself asks nothing.
    QCOMPARE(definition.options.size() > 0, year > 2008);
    std::unique_ptr<Statement> statement = registry.create(definition.form, ex.dm(), run, ui);
    // Nothing was scripted, so any dialog shown while the statement is created makes verify()
    // non-empty.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(statement->code(), QStringLiteral("BAL_ANX12"));
    QCOMPARE(statement->title(), QStringLiteral("ANEXO 12 - Balanço Orçamentário"));
    QCOMPARE(dynamic_cast<TFrmAnexo12 *>(statement.get()) != nullptr, year <= 2008);
    QCOMPARE(dynamic_cast<TFrmBalancoOrcamentario *>(statement.get()) != nullptr, year > 2008);
}

QTEST_MAIN(tst_Anexo12)
#include "tst_anexo12.moc"
