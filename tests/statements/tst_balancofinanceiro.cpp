// SPDX-License-Identifier: GPL-3.0-or-later

// The Balanço Financeiro in both models over small CONPLA/CONPLA_VELQ fixtures: accounts left out
// for their balance or their sub-group's, the per-entity transfer lines, the transfers that
// cancel out, the title rule, the printed totals; and on a generated exercise the two sides'
// agreement and the cash carried to the next exercise against the bank balances.

#include "anexos.h"
#include "balancestatements.h"
#include "contasfixture.h"
#include "datamodule.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "titulorelatorio.h"
#include "uanexo13.h"
#include "ubalancofinanceiro.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::test::contasfixture;

namespace {

// Receita: current revenue, a capital sub-group whose accounts cancel out, the transfers
// received and the interferences received; despesa: current expenditure, the transfers granted
// and the cash carried to the next exercise.
const QStringList Chart = {
    "210000|DESPESA ORÇAMENTÁRIA|800|0|800",
    "211000|DESPESA ORÇAMENTÁRIA|800|0|800",
    "211100|DESPESAS CORRENTES|600|0|600",
    "211101|Despesas Correntes|600|0|600",
    "211300|TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS|200|0|200",
    "211301|Transferências Financeiras Concedidas|200|0|200",
    "220000|RECEITA ORÇAMENTÁRIA|0|1000|1000",
    "221000|RECEITA ORÇAMENTÁRIA|0|1000|1000",
    "221100|RECEITAS CORRENTES|0|800|800",
    "221101|Receitas Correntes|0|800|800",
    "221200|RECEITAS DE CAPITAL|0|0|0",
    "221201|Operações de Crédito|0|50|50",
    "221202|Alienação de Bens|50|0|-50",
    "221300|TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS|0|200|200",
    "221301|Transferências Financeiras Recebidas|0|200|200",
    "240000|RECEITA EXTRA-ORÇAMENTÁRIA|0|30|30",
    "247000|INTERFERÊNCIAS ATIVAS|0|30|30",
    "247300|INTERFERÊNCIAS RECEBIDAS|0|30|30",
    "247301|Interferências Recebidas|0|30|30",
    "250000|SALDO PARA O EXERCÍCIO SEGUINTE|430|0|430",
    "251000|DISPONÍVEL|430|0|430",
    "251100|DISPONÍVEL|430|0|430",
    "251102|Bancos Conta Movimento|430|0|430",
};
const QStringList EntityChart = {
    "1|247301|Interferências Recebidas|0|10|10",
    "12|247301|Interferências Recebidas|0|15|15",
    "2|247301|Interferências Recebidas|0|5|5",
    "3|247301|Interferências Recebidas|0|0|0", // nothing of its own: no line
    "2|221301|Transferências Financeiras Recebidas|0|200|200",
    "1|211301|Transferências Financeiras Concedidas|200|0|200",
};
const QString Interferencias = QStringLiteral("Interferências Recebidas|");

} // namespace

class tst_BalancoFinanceiro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void lines_data();
    void lines();
    void title_data();
    void title();
    void renderedTotals();
    void oldModel();
    void generatedExercise();
    void dispatchByExercise_data();
    void dispatchByExercise();
};

void tst_BalancoFinanceiro::lines_data()
{
    QTest::addColumn<QStringList>("chart"); // rows replacing or adding to the chart
    QTest::addColumn<QStringList>("receita");
    QTest::addColumn<QStringList>("despesa");

    const QStringList interferencias{"247301|Ent: 1 - " + Interferencias + "10,00",
                                     "247301|Ent: 2 - " + Interferencias + "5,00",
                                     "247301|Ent: 12 - " + Interferencias + "15,00"};
    // The transfers received and granted of the chart cancel out: neither side lists them, and
    // the capital sub-group that sums to zero drops both its accounts.
    QTest::newRow("transfers cancel out")
        << QStringList() << QStringList{"221101|Receitas Correntes|800,00"} + interferencias
        << QStringList{"211101|Despesas Correntes|600,00", "251102|Bancos Conta Movimento|430,00"};
    // Only part of the transfers granted is in the chart (a scope with one end of a transfer):
    // both sides list them per entity.
    QTest::newRow("transfers that do not cancel out")
        << QStringList{"211301|Transferências Financeiras Concedidas|150|0|150",
                       "211300|TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS|150|0|150"}
        << QStringList{"221101|Receitas Correntes|800,00",
                       "221301|Ent: 2 - Transferências Financeiras Recebidas|200,00"}
               + interferencias
        << QStringList{"211101|Despesas Correntes|600,00",
                       "211301|Ent: 1 - Transferências Financeiras Concedidas|200,00",
                       "251102|Bancos Conta Movimento|430,00"};
    // The interferences' sub-group sums to zero in the chart: no entity line.
    QTest::newRow("zero sub-group drops the entity lines")
        << QStringList{"247300|INTERFERÊNCIAS RECEBIDAS|30|0|-30"}
        << QStringList{"221101|Receitas Correntes|800,00"}
        << QStringList{"211101|Despesas Correntes|600,00", "251102|Bancos Conta Movimento|430,00"};
    QTest::newRow("an account of zero balance is left out")
        << QStringList{"221101|Receitas Correntes|800|800|0"} << interferencias
        << QStringList{"211101|Despesas Correntes|600,00", "251102|Bancos Conta Movimento|430,00"};
}

void tst_BalancoFinanceiro::lines()
{
    QFETCH(QStringList, chart);
    QFETCH(QStringList, receita);
    QFETCH(QStringList, despesa);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart + chart);
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
    });
    Run r(ex, 13);
    ScriptedInteraction ui;
    TFrmBalancoFinanceiro form(ex.dm(), r.run, ui);
    QCOMPARE(contas(form.CDSATIVO()), receita);
    QCOMPARE(contas(form.CDSPASSIVO()), despesa);
    // The headings of a line come from the chart.
    const Record first = form.CDSPASSIVO().recordAt(0);
    QCOMPARE(first.value(QStringLiteral("NOME2")).toString(),
             QStringLiteral("DESPESA ORÇAMENTÁRIA"));
    QCOMPARE(first.value(QStringLiteral("NOME4")).toString(), QStringLiteral("DESPESAS CORRENTES"));
    // What the form ran is what the statements benchmark runs.
    QCOMPARE(form.queries().size(), 2);
    QVERIFY(form.queries().first().text.contains(QLatin1String("CONPLA_VELQ")));
}

void tst_BalancoFinanceiro::title_data()
{
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("title");

    QTest::newRow("other state") << "MG"
                                 << "31/12/2024" << false << "ANEXO 13 - BALANÇO FINANCEIRO";
    QTest::newRow("MA mid-year: monthly")
        << "MA"
        << "30/06/2024" << false << "BALANCETE FINANCEIRO - JUNHO";
    QTest::newRow("MS year end: typed") << "MS"
                                        << "31/12/2024" << true << "BALANÇO FINANCEIRO 2024";
}

void tst_BalancoFinanceiro::title()
{
    QFETCH(QString, est);
    QFETCH(QString, dataFim);
    QFETCH(bool, asks);
    QFETCH(QString, title);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart);
        writeClosing(c, true);
        c.execute(QStringLiteral("UPDATE CADCLI SET EST = ?"), {est});
    });
    Run r(ex, 13, dataFim);
    ScriptedInteraction ui;
    // The run asks the title exactly when the rule says so, proposing the statement's own.
    QCOMPARE(balance::tituloDigitado(ex.dm(), r.run), asks);
    if (asks)
        r.run.options.insert(QStringLiteral("titulo"), title);
    TFrmBalancoFinanceiro form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(form.Tit2(), title);
}

void tst_BalancoFinanceiro::renderedTotals()
{
    // More cash out of the banks than there is: a negative line and a negative side total.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart
                          + QStringList{"251102|Bancos Conta Movimento|0|2000|-2000",
                                        "251100|DISPONÍVEL|0|2000|-2000"});
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
    });
    Run r(ex, 13);
    ScriptedInteraction ui;
    TFrmBalancoFinanceiro form(ex.dm(), r.run, ui);
    const QString page = report::textDump(form.report());
    // Heading sums beside the headings; the account line; each side's total (the negative one in
    // parentheses), side by side.
    QVERIFY2(page.contains(QStringLiteral("R E C E I T A | D E S P E S A")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("Bancos Conta Movimento | -2.000,00")), qPrintable(page));
    for (const QString &total :
         {QStringLiteral("TOTAL | 830,00"), QStringLiteral("TOTAL | (1.400,00)")})
        QVERIFY2(page.contains(total), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("Ent: 12 - Interferências Recebidas | 15,00")),
             qPrintable(page));
}

void tst_BalancoFinanceiro::oldModel()
{
    test::ExerciseFolder ex(2008, [&](sql::Connection &c) {
        writeChart(c, Chart);
        writeClosing(c, true);
    });
    Run r(ex, 13, QStringLiteral("31/12/2008"));
    r.run.ANOATU = QStringLiteral("2008");
    ScriptedInteraction ui;
    TFrmAnexo13 form(ex.dm(), r.run, ui);
    // In account order, every level that is not zero, indented by level with the balance in the
    // level's column (titles of 30 characters); the capital sub-group that sums to zero is not
    // listed, its accounts are.
    QCOMPARE(niveis(form.QueryAnexo13REC()),
             (QStringList{"220000| RECEITA ORÇAMENTÁRIA|0,00|0,00|0,00|1000,00",
                          "221000|   RECEITA ORÇAMENTÁRIA|0,00|0,00|1000,00|0,00",
                          "221100|    RECEITAS CORRENTES|0,00|800,00|0,00|0,00",
                          "221101|      Receitas Correntes|800,00|0,00|0,00|0,00",
                          "221201|      Operações de Crédito|50,00|0,00|0,00|0,00",
                          "221202|      Alienação de Bens|-50,00|0,00|0,00|0,00",
                          "221300|    TRANSFERÊNCIAS FINANCEIRAS REC|0,00|200,00|0,00|0,00",
                          "221301|      Transferências Financeiras Rec|200,00|0,00|0,00|0,00",
                          "240000| RECEITA EXTRA-ORÇAMENTÁRIA|0,00|0,00|0,00|30,00",
                          "247000|   INTERFERÊNCIAS ATIVAS|0,00|0,00|30,00|0,00",
                          "247300|    INTERFERÊNCIAS RECEBIDAS|0,00|30,00|0,00|0,00",
                          "247301|      Interferências Recebidas|30,00|0,00|0,00|0,00"}));
    QCOMPARE(form.QueryAnexo13DES().recordCount(), 10);
    QCOMPARE(form.previewZoomPercent(), 80);

    // Receita on the first page, despesa on a new one, each with its heading and the total of
    // its classes.
    const QString page = report::textDump(form.report());
    const qsizetype despesa = page.indexOf(QStringLiteral("D E S P E S A"));
    QVERIFY2(despesa > page.indexOf(QStringLiteral("--- page 2/")), qPrintable(page));
    QVERIFY2(page.indexOf(QStringLiteral("R E C E I T A"))
                 < page.indexOf(QStringLiteral("--- page 2/")),
             qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("T O T A L | 1.030,00")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("TOTAL | 1.230,00")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("A N E X O   13")), qPrintable(page));
}

void tst_BalancoFinanceiro::generatedExercise()
{
    GeneratedExercise ex;
    ScriptedInteraction ui;
    TFrmBalancoFinanceiro form(*ex.dm, ex.run, ui);
    QVERIFY(form.CDSATIVO().recordCount() > 3);
    // Every inflow has its outflow: the financial system balances on its own.
    const Money receita = form.CDSATIVO().sum(QStringLiteral("VALOR1"));
    QCOMPARE(form.CDSPASSIVO().sum(QStringLiteral("VALOR1")), receita);
    // The cash carried to the next exercise (class 25) is what the banks hold.
    Money saldoSeguinte;
    for (int i = 0; i < form.CDSPASSIVO().recordCount(); ++i) {
        const Record line = form.CDSPASSIVO().recordAt(i);
        if (line.value(QStringLiteral("N2")).toString() == QLatin1String("25"))
            saldoSeguinte += line.value(QStringLiteral("VALOR1")).toMoney();
    }
    const Money bancos = ex.dm->Conexao()
                             .scalar(QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"))
                             .toMoney();
    QVERIFY(!bancos.isZero());
    QCOMPARE(saldoSeguinte, bancos);
    // The printed totals of both sides are the same.
    const QString total
        = QStringLiteral("TOTAL | ") + formatFloat(QStringLiteral("#,0.00;(#,0.00)"), receita);
    QCOMPARE(report::textDump(form.report()).count(total), 2);
}

void tst_BalancoFinanceiro::dispatchByExercise_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("asksMode");
    const QString financeiro = QStringLiteral("ANEXO 13 - Balanço Financeiro");
    const QString patrimonial = QStringLiteral("ANEXO 14 - Balanço Patrimonial");
    const QString variacao = QStringLiteral("ANEXO 15 - Demonstrativo da Variação Patrimonial");
    QTest::newRow("13 in 2008") << 13 << 2008 << "BAL_ANX13" << financeiro << false;
    QTest::newRow("13 in 2009") << 13 << 2009 << "BAL_ANX13" << financeiro << false;
    QTest::newRow("14 in 2008") << 14 << 2008 << "BAL_ANX14" << patrimonial << true;
    QTest::newRow("14 in 2009") << 14 << 2009 << "BAL_ANX14" << patrimonial << true;
    QTest::newRow("15 in 2008") << 15 << 2008 << "BAL_ANX15" << variacao << false;
    QTest::newRow("15 in 2009") << 15 << 2009 << "BAL_ANX15" << variacao << false;
}

// Entries 13 to 15 of the selection list run the model of the exercise, registered by form name.
void tst_BalancoFinanceiro::dispatchByExercise()
{
    QFETCH(int, entry);
    QFETCH(int, year);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(bool, asksMode);
    test::ExerciseFolder ex(year, [](sql::Connection &c) {
        writeChart(c, Chart);
        writeClosing(c, true);
    });
    StatementRegistry registry;
    balance::registerBalanceStatements(registry);
    const runs::EntrySpec definition = runs::entrySpec(entry, year);
    QVERIFY(registry.contains(definition.form));
    Run r(ex, entry, QStringLiteral("31/12/%1").arg(year));
    r.run.ANOATU = QString::number(year);
    ScriptedInteraction ui;
    // The Balanço Patrimonial declares its mode; the form itself asks nothing.
    bool declaresMode = false;
    for (const StatementOption &o : definition.options)
        declaresMode = declaresMode || o.key == QLatin1String("modo");
    QCOMPARE(declaresMode, asksMode);
    const std::unique_ptr<Statement> statement
        = registry.create(definition.form, ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(statement->code(), code);
    QCOMPARE(statement->title(), title);
    QCOMPARE(statement->previewZoomPercent(), year <= 2008 ? 80 : 0);
    QCOMPARE(statement->queries().size(), 2);
    QVERIFY(statement->report().countPages() >= 1);
}

QTEST_MAIN(tst_BalancoFinanceiro)
#include "tst_balancofinanceiro.moc"
