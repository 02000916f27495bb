// SPDX-License-Identifier: GPL-3.0-or-later

// The Demonstração das Variações Patrimoniais in both models over small CONPLA/CONPLA_VELQ
// fixtures: accounts summed over the entities, the independent variations per entity, accounts
// whose closing balance is zero left out, the title rule, the printed totals, the old model's
// indentation; and on a generated exercise the balance of both sides and the result against the
// Balanço Patrimonial's.

#include "contasfixture.h"
#include "datamodule.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "titulorelatorio.h"
#include "uanexo15.h"
#include "ubalancopatrimonialbal.h"
#include "ubalancovariacao.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::test::contasfixture;

namespace {

const QStringList Chart = {
    "410000|VARIAÇÕES ATIVAS|900|0|900",
    "411000|RECEITA ORÇAMENTÁRIA|900|0|900",
    "411100|RECEITAS CORRENTES|900|0|900",
    "411101|Receitas Correntes|900|0|900",
    "411102|Receita Estornada|0|0|0", // zero at the closing, not in every entity
    "430000|VARIAÇÕES INDEPENDENTES|120|0|120",
    "431000|INCORPORAÇÕES|120|0|120",
    "431100|CANCELAMENTO DE PASSIVOS|120|0|120",
    "431101|Cancelamento de Restos a Pagar|120|0|120",
    "420000|VARIAÇÕES PASSIVAS|0|700|700",
    "421000|DESPESA ORÇAMENTÁRIA|0|700|700",
    "421100|DESPESAS CORRENTES|0|700|700",
    "421101|Despesas Correntes|0|700|700",
    "421102|Despesa Anulada|0|0|0",
    "440000|VARIAÇÕES PASSIVAS INDEPENDENTES|0|20|20",
    "441000|DESINCORPORAÇÕES DE ATIVOS|0|20|20",
    "441100|DESINCORPORAÇÕES DE ATIVOS|0|20|20",
    "441101|Cancelamento da Dívida Ativa|0|20|20",
    "460000|RESULTADO - SUPERÁVIT|0|300|300",
    "461000|SUPERÁVIT ECONÔMICO|0|300|300",
    "461100|SUPERÁVIT ECONÔMICO|0|300|300",
    "461101|Superávit Econômico|0|300|300",
};
const QStringList EntityChart = {
    "1|411101|Receitas Correntes|600|0|600",
    "2|411101|Receitas Correntes|300|0|300",
    "1|411102|Receita Estornada|30|0|30",
    "2|411102|Receita Estornada|0|30|-30",
    "1|431101|Cancelamento de Restos a Pagar|70|0|70",
    "2|431101|Cancelamento de Restos a Pagar|50|0|50",
    "1|441101|Cancelamento da Dívida Ativa|0|20|20",
    "3|441101|Cancelamento da Dívida Ativa|0|0|0",
};

} // namespace

class tst_BalancoVariacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void lines();
    void title_data();
    void title();
    void negativeTotal();
    void oldModel();
    void generatedExercise();
};

void tst_BalancoVariacao::lines()
{
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart);
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
    });
    Run r(ex, 15);
    ScriptedInteraction ui;
    TFrmBalancoVariacao form(ex.dm(), r.run, ui);
    // Class 41 summed over the entities, class 43 one line per entity; the revenue zero at the
    // closing is left out although the entities hold balances in it.
    QCOMPARE(contas(form.CDSATIVO()),
             (QStringList{"411101|Receitas Correntes|900,00",
                          "431101|Ent: 1 - Cancelamento de Restos a Pagar|70,00",
                          "431101|Ent: 2 - Cancelamento de Restos a Pagar|50,00"}));
    QCOMPARE(contas(form.CDSPASSIVO()),
             (QStringList{"421101|Despesas Correntes|700,00",
                          "441101|Ent: 1 - Cancelamento da Dívida Ativa|20,00",
                          "461101|Superávit Econômico|300,00"}));
    QCOMPARE(form.queries().size(), 2);
    const QString page = report::textDump(form.report());
    QVERIFY2(page.contains(QStringLiteral("V A R I A Ç Õ E S    A T I V A S | V A R I A Ç Õ E S    "
                                          "P A S S I V A S")),
             qPrintable(page));
    QCOMPARE(page.count(QStringLiteral("TOTAL | 1.020,00")), 2);
}

void tst_BalancoVariacao::title_data()
{
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<QString>("typed"); // empty: no box; "<cancel>" cancels it
    QTest::addColumn<QString>("title");

    QTest::newRow("other state") << "MG"
                                 << "30/06/2024"
                                 << ""
                                 << "ANEXO 15 - DEMONSTRATIVO DA VARIAÇÃO PATRIMONIAL";
    QTest::newRow("MA in March") << "MA"
                                 << "31/03/2024"
                                 << ""
                                 << "BALANCETE DAS VARIAÇÕES PATRIMONIAIS - MARÇO";
    // The box offers its own default; a cancelled box keeps the design title.
    QTest::newRow("MS year end, cancelled") << "MS"
                                            << "31/12/2024"
                                            << "<cancel>"
                                            << "ANEXO 15 - DEMONSTRATIVO DA VARIAÇÃO PATRIMONIAL";
}

void tst_BalancoVariacao::title()
{
    QFETCH(QString, est);
    QFETCH(QString, dataFim);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart);
        writeClosing(c, true);
        c.execute(QStringLiteral("UPDATE CADCLI SET EST = ?"), {est});
    });
    Run r(ex, 15, dataFim);
    ScriptedInteraction ui;
    // The run asks the title exactly when the rule says so; a closed box gives the default.
    QCOMPARE(balance::tituloDigitado(ex.dm(), r.run), !typed.isEmpty());
    TFrmBalancoVariacao form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(form.Tit2(), title);
}

void tst_BalancoVariacao::negativeTotal()
{
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, Chart + QStringList{"421101|Despesas Correntes|900|0|-900"});
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
    });
    Run r(ex, 15);
    ScriptedInteraction ui;
    TFrmBalancoVariacao form(ex.dm(), r.run, ui);
    const QString page = report::textDump(form.report());
    QVERIFY2(page.contains(QStringLiteral("Despesas Correntes | -900,00")), qPrintable(page));
    for (const QString &total :
         {QStringLiteral("TOTAL | 1.020,00"), QStringLiteral("TOTAL | (580,00)")})
        QVERIFY2(page.contains(total), qPrintable(page));
}

void tst_BalancoVariacao::oldModel()
{
    test::ExerciseFolder ex(2008, [&](sql::Connection &c) {
        writeChart(c, Chart);
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
    });
    Run r(ex, 15, QStringLiteral("31/12/2008"));
    r.run.ANOATU = QStringLiteral("2008");
    ScriptedInteraction ui;
    TFrmAnexo15 form(ex.dm(), r.run, ui);
    // Accounts summed over the entities (none per entity in this model), six spaces; a class one.
    QCOMPARE(niveis(form.QueryAnexo13REC()),
             (QStringList{"410000| VARIAÇÕES ATIVAS|0,00|0,00|0,00|900,00",
                          "411000|   RECEITA ORÇAMENTÁRIA|0,00|0,00|900,00|0,00",
                          "411100|    RECEITAS CORRENTES|0,00|900,00|0,00|0,00",
                          "411101|      Receitas Correntes|900,00|0,00|0,00|0,00",
                          "430000| VARIAÇÕES INDEPENDENTES|0,00|0,00|0,00|120,00",
                          "431000|   INCORPORAÇÕES|0,00|0,00|120,00|0,00",
                          "431100|    CANCELAMENTO DE PASSIVOS|0,00|120,00|0,00|0,00",
                          "431101|      Cancelamento de Restos a Pagar|120,00|0,00|0,00|0,00"}));
    const QString page = report::textDump(form.report());
    QVERIFY2(page.contains(QStringLiteral("VARIACOES ATIVAS")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("VARIACOES PASSIVAS")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("T O T A L | 1.020,00")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("TOTAL | 1.020,00")), qPrintable(page));
}

void tst_BalancoVariacao::generatedExercise()
{
    GeneratedExercise ex;
    ScriptedInteraction ui;
    TFrmBalancoVariacao dvp(*ex.dm, ex.run, ui);
    QVERIFY(dvp.CDSATIVO().recordCount() > 3);
    // Every increase of the net worth has its decrease or its result: the sides balance.
    QCOMPARE(dvp.CDSPASSIVO().sum(QStringLiteral("VALOR1")),
             dvp.CDSATIVO().sum(QStringLiteral("VALOR1")));
    // The exercise's result (superávit 46 less déficit 45) is what moved the Balanço
    // Patrimonial's saldo patrimonial (36 less 35) from its opening balance.
    Money resultado;
    for (const bool ativas : {true, false}) {
        const DataSet &lado = ativas ? dvp.CDSATIVO() : dvp.CDSPASSIVO();
        for (int i = 0; i < lado.recordCount(); ++i) {
            const Record line = lado.recordAt(i);
            const QString n2 = line.value(QStringLiteral("N2")).toString();
            if (n2 == QLatin1String("46"))
                resultado += line.value(QStringLiteral("VALOR1")).toMoney();
            else if (n2 == QLatin1String("45"))
                resultado -= line.value(QStringLiteral("VALOR1")).toMoney();
        }
    }
    ScriptedInteraction bpUi;
    TFrmBalancoPatrimonialBal bp(*ex.dm, ex.run, bpUi);
    Money saldoPatrimonial;
    for (const bool ativo : {true, false}) {
        const DataSet &lado = ativo ? bp.CDSATIVO() : bp.CDSPASSIVO();
        for (int i = 0; i < lado.recordCount(); ++i) {
            const Record line = lado.recordAt(i);
            if (line.value(QStringLiteral("GRUPO")).toInt() == 2)
                saldoPatrimonial += ativo ? -line.value(QStringLiteral("VALOR1")).toMoney()
                                          : line.value(QStringLiteral("VALOR1")).toMoney();
        }
    }
    const Money abertura
        = ex.dm->Conexao()
              .scalar(QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE IE = 1 AND "
                                     "(BALCO STARTING WITH '36' OR BALCO STARTING WITH '35')"))
              .toMoney();
    QVERIFY(!resultado.isZero());
    QCOMPARE(saldoPatrimonial - abertura, resultado);
}

QTEST_MAIN(tst_BalancoVariacao)
#include "tst_balancovariacao.moc"
