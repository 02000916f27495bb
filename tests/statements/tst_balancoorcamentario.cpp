// SPDX-License-Identifier: GPL-3.0-or-later

// The budget balance of the 2009 model (TFrmBalancoOrcamentario): the lines and balancing labels
// over small CONPLA fixtures (transfers question and exclusion, initial and updated forecast,
// dropped zero lines, deficit and surplus), the intra-budgetary RECTAB titles, the title rule of
// "MA" and "MS", the rendered page, and the balance of the totals on a generated exercise.

#include "anexos.h"
#include "balancefixture.h"
#include "balancing.h"
#include "barequeries.h"
#include "batchanswers.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "preparedstatement.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "textdump.h"
#include "transaction.h"
#include "ubalancoorcamentario.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessela;
using namespace tessela::balance;

using namespace tessela::test::balancefixture;

class tst_BalancoOrcamentario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void balancingLabels_data();
    void balancingLabels();
    void lines_data();
    void lines();
    void intraBudgetTitlesOnce();
    void title_data();
    void title();
    void renderedPage();
    void captionOfItsOwnScope();
    void batchAnswers_data();
    void batchAnswers();
    void generatedExerciseBalances_data();
    void generatedExerciseBalances();
};

// Each expected list is four triples of forecast, execution and difference: deficit, revenue
// total, surplus, expenditure total. In "deficit in both columns", DP − RP = 12.500.000 −
// 10.000.000 gives the 2.500.000,00 forecast deficit. RP plus that deficit gives the 12.500.000,00
// total on both sides.
void tst_BalancoOrcamentario::balancingLabels_data()
{
    QTest::addColumn<QList<qint64>>("sums"); // RP RE RD DP DE DD in ten-thousandths
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("no data") << QList<qint64>{0, 0, 0, 0, 0, 0}
                             << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                            "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
    // The difference deficit is DD − RD = −1.500.000 − (−1.000.000) = −500.000,00. Since
    // expenditure exceeds revenue in both columns, the surplus triple stays at 0,00.
    QTest::newRow("deficit in both columns")
        << QList<qint64>{10'000'000'0000, 9'000'000'0000,  -1'000'000'0000,
                         12'500'000'0000, 11'000'000'0000, -1'500'000'0000}
        << QStringList{"2.500.000,00",  "2.000.000,00",  "-500.000,00",   "12.500.000,00",
                       "11.000.000,00", "-1.500.000,00", "0,00",          "0,00",
                       "0,00",          "12.500.000,00", "11.000.000,00", "-1.500.000,00"};
    // Sums with more than two decimals: the totals add the deficit as printed (0,01), not the
    // exact 0,0051, so both sides print 10,01.
    QTest::newRow("combined at two decimals")
        << QList<qint64>{10'0049, 10'0049, 0, 10'0100, 10'0100, 0}
        << QStringList{"0,01", "0,01", "0,00", "10,01", "10,01", "0,00",
                       "0,00", "0,00", "0,00", "10,01", "10,01", "0,00"};
}

// balancingLabels is computed from the six sums alone, so this slot needs no exercise folder, form
// or database.
void tst_BalancoOrcamentario::balancingLabels()
{
    QFETCH(QList<qint64>, sums);
    QFETCH(QStringList, labels);
    // fromRaw takes the ten-thousandths unchanged, so 10'0049 becomes 10,0049 and 10'0100 becomes
    // 10,01.
    BalancoTotals t{Money::fromRaw(sums[0]), Money::fromRaw(sums[1]), Money::fromRaw(sums[2]),
                    Money::fromRaw(sums[3]), Money::fromRaw(sums[4]), Money::fromRaw(sums[5])};
    QCOMPARE(labelList(balance::balancingLabels(t)), labels);
}

// Each receita and despesa row reads "account forecast execution difference", where difference is
// execution minus forecast: 141101 gives 900 − 1000 = −100. The chart rows of a test row are
// appended to BaseChart.
void tst_BalancoOrcamentario::lines_data()
{
    QTest::addColumn<bool>("consolidated");
    QTest::addColumn<QString>("transfers"); // answer to the transfers question; empty: not asked
    QTest::addColumn<bool>("atualizada");
    QTest::addColumn<QStringList>("chart"); // rows replacing or adding to the base chart
    QTest::addColumn<QStringList>("receita");
    QTest::addColumn<QStringList>("despesa");
    QTest::addColumn<QStringList>("labels"); // PDEFICIT … DDTOTAL
    QTest::addColumn<QString>("titPrev");

    const QStringList receita{"141101 1000,00 900,00 -100,00", "141102 500,00 0,00 -500,00",
                              "141103 0,00 50,00 50,00", "141301 0,00 200,00 200,00"};
    const QStringList despesa{"131101 800,00 750,00 -50,00", "131102 0,00 0,00 0,00",
                              "131103 700,00 0,00 -700,00", "131301 0,00 200,00 200,00"};
    // RP = DP: neither forecast deficit nor surplus; RE > DE: execution surplus.
    const QStringList balanced{"0,00", "0,00",   "0,00",   "1.500,00", "1.150,00", "-350,00",
                               "0,00", "200,00", "200,00", "1.500,00", "1.150,00", "-350,00"};

    // Read off the balanced labels: receita executes 900 + 0 + 50 + 200 = 1150 and despesa 750 + 0
    // + 0 + 200 = 950. That leaves the 200,00 execution surplus while the forecasts meet at 1500.
    QTest::newRow("consolidated never asks and keeps the transfers")
        << true << QString() << false << QStringList() << receita << despesa << balanced
        << "INICIAL";
    QTest::newRow("entity run answered yes keeps the transfers")
        << false << "Yes" << false << QStringList() << receita << despesa << balanced << "INICIAL";
    // Answering no removes the last line of each side (141301 and 131301, 200 each). Both
    // executions drop by the same 200, to 950 and 750, so the 200,00 surplus is unchanged.
    QTest::newRow("entity run answered no drops 1413/1414 and 1312/1313")
        << false << "No" << false << QStringList() << receita.mid(0, 3) << despesa.mid(0, 3)
        << QStringList{"0,00", "0,00",   "0,00",   "1.500,00", "950,00", "-550,00",
                       "0,00", "200,00", "200,00", "1.500,00", "950,00", "-550,00"}
        << "INICIAL";
    // Alterations up to the closing date, all entities: 300 + 40 on 111101, 80 on 111103, which
    // has no account of its own.
    QTest::newRow("updated forecast, consolidated")
        << true << QString() << true << QStringList()
        << QStringList{"141101 1340,00 900,00 -440,00", "141102 500,00 0,00 -500,00",
                       "141103 80,00 50,00 -30,00", "141301 0,00 200,00 200,00"}
        << despesa << QStringList{"0,00",   "0,00",   "0,00",    "1.920,00", "1.150,00", "-770,00",
                                  "420,00", "200,00", "-220,00", "1.920,00", "1.150,00", "-770,00"}
        << "ATUALIZADA";
    // With the closing entity's alterations alone, the 40 on 111101 drops out. 141101 then
    // forecasts 1300 and RP = 1300 + 500 + 80 = 1880, a forecast surplus of 380 over the fixed
    // 1500.
    QTest::newRow("updated forecast of the closing entity only")
        << false << "Yes" << true << QStringList()
        << QStringList{"141101 1300,00 900,00 -400,00", "141102 500,00 0,00 -500,00",
                       "141103 80,00 50,00 -30,00", "141301 0,00 200,00 200,00"}
        << despesa << QStringList{"0,00",   "0,00",   "0,00",    "1.880,00", "1.150,00", "-730,00",
                                  "380,00", "200,00", "-180,00", "1.880,00", "1.150,00", "-730,00"}
        << "ATUALIZADA";
    // RE < DE: execution deficit, no execution surplus, DSUPERAVIT = -PSUPERAVIT.
    QTest::newRow("execution deficit")
        << true << QString() << false
        << QStringList{"111102|Receita de Contribuições|600|0|600",
                       "131103|Outras Despesas Correntes|400|0|400"}
        << QStringList{"141101 1000,00 900,00 -100,00", "141102 600,00 0,00 -600,00",
                       "141103 0,00 50,00 50,00", "141301 0,00 200,00 200,00"}
        << QStringList{"131101 800,00 750,00 -50,00", "131102 0,00 0,00 0,00",
                       "131103 700,00 400,00 -300,00", "131301 0,00 200,00 200,00"}
        << QStringList{"0,00",   "200,00", "200,00",  "1.600,00", "1.350,00", "-250,00",
                       "100,00", "0,00",   "-100,00", "1.600,00", "1.350,00", "-250,00"}
        << "INICIAL";
}

// Alterations are written in every row, so only the previsao option decides whether they reach the
// forecast. The closing flag alone decides the scope.
void tst_BalancoOrcamentario::lines()
{
    QFETCH(bool, consolidated);
    QFETCH(QString, transfers);
    QFETCH(bool, atualizada);
    QFETCH(QStringList, chart);
    QFETCH(QStringList, receita);
    QFETCH(QStringList, despesa);
    QFETCH(QStringList, labels);
    QFETCH(QString, titPrev);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, BaseChart + chart);
        writeAlterations(c);
        writeClosing(c, consolidated);
    });
    // Run builds the run context from the folder; its Tipo must read CONSOLIDADO exactly when the
    // closing was written consolidated.
    Run r(ex);
    QCOMPARE(r.run.Tipo == QLatin1String("CONSOLIDADO"), consolidated);
    ScriptedInteraction ui;
    // The options as the run answers them: the transfers only outside the consolidated scope.
    if (!transfers.isEmpty())
        r.run.options.insert(QStringLiteral("transferencias"), transfers == QLatin1String("Yes")
                                                                   ? QStringLiteral("sim")
                                                                   : QStringLiteral("nao"));
    // Without the previsao key the rows expect the initial forecast and the INICIAL caption.
    if (atualizada)
        r.run.options.insert(QStringLiteral("previsao"), QStringLiteral("atualizada"));

    // The form reads everything while it is constructed; since the options already hold the
    // answers, the scripted interaction must end with nothing unexpected or left over.
    TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(rows(form.CDSATIVO()), receita);
    QCOMPARE(rows(form.CDSPASSIVO()), despesa);
    QCOMPARE(labelList(form.labels()), labels);
    QCOMPARE(form.TIT_PREV(), titPrev);
    // The page says under its title which forecast it printed.
    const QStringList page = report::textDump(form.report()).split(u'\n');
    // The dumped line equal to Tit2 is located first; the line after it must name the forecast
    // that was used.
    const auto title = std::find(page.cbegin(), page.cend(), form.Tit2());
    // Both iterators are checked before dereferencing, so a missing title or a title on the last
    // line fails here instead of reading past the end.
    QVERIFY(title != page.cend() && title + 1 != page.cend());
    QCOMPARE(*(title + 1), atualizada ? QStringLiteral("Previsão atualizada")
                                      : QStringLiteral("Previsão inicial"));
    // The sums kept while building are those of the lines.
    QCOMPARE(form.totals().RP, form.CDSATIVO().sum(QStringLiteral("PREVISAO")));
    // DE must equal the EXECUCAO sum of the expenditure lines, just as RP matches the revenue
    // PREVISAO sum above.
    QCOMPARE(form.totals().DE, form.CDSPASSIVO().sum(QStringLiteral("EXECUCAO")));
    // The queries it reports are those it read: revenue, the alterations when the forecast is the
    // updated one, expenditure; run bare, the first and last read the executed sums (column 5).
    const QList<StatementQuery> queries = form.queries();
    // With the updated forecast a third query, for the alterations, sits between revenue and
    // expenditure. That keeps revenue first and expenditure last in both cases.
    QCOMPARE(queries.size(), atualizada ? 3 : 2);
    // Rerunning the reported text on the folder's connection must reproduce RE, so the query text
    // in queries() is the one whose results built the lines.
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries.front(), 5), form.totals().RE);
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries.back(), 5), form.totals().DE);
}

// RECTAB is seeded with titles under 1 and 2 plus a title already at 7000. Two productions on the
// same folder must leave exactly the listed rows under 7 and 8.
void tst_BalancoOrcamentario::intraBudgetTitlesOnce()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeChart(c, BaseChart);
        writeClosing(c, true);
        // Each row is CODRE, NOMRE and NIVEL as text; the level is converted to an integer when
        // inserted.
        const char *titles[][3] = {
            {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
            {"1100.00.00.00", "RECEITA TRIBUTÁRIA DE IMPOSTOS, TAXAS E CONTRIBUIÇÕES", "2"},
            {"1110.00.00.00", "IMPOSTOS", "3"},
            {"2000.00.00.00", "RECEITAS DE CAPITAL", "1"},
            {"7000.00.00.00", "JÁ EXISTENTE", "1"},
        };
        for (const auto &t : titles)
            c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
                      {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]),
                       QString::fromUtf8(t[2]).toInt()});
    });
    // Reads, inside a read-only transaction, every RECTAB code starting with 7 or 8 in code order,
    // as "code|name|level".
    const auto twins = [&] {
        QStringList out;
        sql::Transaction tx(ex.dm().Conexao(), sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs
            = ex.dm()
                  .Conexao()
                  .prepare(tx, QStringLiteral("SELECT CODRE, NOMRE, NIVEL FROM RECTAB WHERE CODRE "
                                              "STARTING WITH '7' OR CODRE STARTING WITH '8' "
                                              "ORDER BY CODRE"))
                  .open(tx);
        while (rs.next())
            out << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString()
                       + QLatin1Char('|') + rs.value(2).toString();
        return out;
    };
    // 7000 keeps the name already stored, and 1110 at level 3 has no twin. 7100's name with its
    // suffix is cut at 60 characters ("… - INTR"), while 8000's fits in full.
    const QStringList expected{
        "7000.00.00.00|JÁ EXISTENTE|1",
        "7100.00.00.00|RECEITA TRIBUTÁRIA DE IMPOSTOS, TAXAS E CONTRIBUIÇÕES - INTR|2",
        "8000.00.00.00|RECEITAS DE CAPITAL - INTRA ORÇAMENTÁRIA|1",
    };
    // The second production finds the twins already present; any duplicate row or changed name
    // would alter the list.
    for (int production = 1; production <= 2; ++production) {
        Run r(ex);
        ScriptedInteraction ui;
        TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
        QCOMPARE(twins(), expected);
    }
}

// MA and MS print a monthly balancete named after the closing month before year end and ask for a
// typed title at year end. MG gets the Anexo 12 title on both dates.
void tst_BalancoOrcamentario::title_data()
{
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("typed"); // "<cancel>" cancels the box
    QTest::addColumn<QString>("title");

    QTest::newRow("other state, year end") << "MG"
                                           << "31/12/2024" << false << ""
                                           << "ANEXO 12 - BALANÇO ORÇAMENTÁRIO";
    QTest::newRow("other state, mid-year") << "MG"
                                           << "30/06/2024" << false << ""
                                           << "ANEXO 12 - BALANÇO ORÇAMENTÁRIO";
    QTest::newRow("MA mid-year: monthly") << "MA"
                                          << "30/06/2024" << false << ""
                                          << "BALANCETE ORÇAMENTÁRIO - JUNHO";
    QTest::newRow("MS in March") << "MS"
                                 << "31/03/2024" << false << ""
                                 << "BALANCETE ORÇAMENTÁRIO - MARÇO";
    QTest::newRow("MA year end: typed") << "MA"
                                        << "31/12/2024" << true << "BALANÇO GERAL 2024"
                                        << "BALANÇO GERAL 2024";
    QTest::newRow("MS year end: cancelled") << "MS"
                                            << "31/12/2024" << true << "<cancel>"
                                            << "ANEXO 12 - BALANÇO ORÇAMENTÁRIO";
}

// tituloDigitado is checked on the data module and run before any form exists, so the run knows
// whether to ask.
void tst_BalancoOrcamentario::title()
{
    QFETCH(QString, est);
    QFETCH(QString, dataFim);
    QFETCH(bool, asks);
    QFETCH(QString, typed);
    QFETCH(QString, title);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeChart(c, BaseChart);
        writeClosing(c, true);
        c.execute(QStringLiteral("UPDATE CADCLI SET EST = ?"), {est});
    });
    Run r(ex, dataFim);
    ScriptedInteraction ui;
    // The run asks the title exactly when the rule says so; a closed box leaves the default.
    QCOMPARE(TFrmBalancoOrcamentario::tituloDigitado(ex.dm(), r.run), asks);
    // A cancelled box is modelled by leaving out the titulo option, which leaves the form's
    // default title.
    if (asks && typed != QLatin1String("<cancel>"))
        r.run.options.insert(QStringLiteral("titulo"), typed);
    TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(form.Tit2(), title);
}

// The whole page text is compared, so any change in header, columns, grouping, balancing lines or
// signature shows up here. Worked: despesa SOMA executes 950,00, and its 200,00 SUPERAVIT brings
// its TOTAL to the 1.150,00 of receita.
void tst_BalancoOrcamentario::renderedPage()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeChart(c, BaseChart);
        writeClosing(c, true);
    });
    Run r(ex);
    r.run.assinatura.NOME_ESQUERDA = QStringLiteral("JOÃO DA SILVA");
    r.run.assinatura.CARGO_ESQUERDA = QStringLiteral("PREFEITO");
    r.run.assinatura.NOME_DIREITA = QStringLiteral("MARIA SOUZA"); // its region is off
    ScriptedInteraction ui;
    TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
    // The forecast printed under the title; both sides grouped on N1 with the group sums beside
    // the heading, side by side; zero lines and headings of their own dropped; the balancing
    // lines; the closing date; the left signature only.
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral(
                 "--- page 1/1 ---\n"
                 "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                 "Exercício: | 2024\n"
                 "CONSOLIDADO | Pag. 01 de 01\n"
                 "ANEXO 12 - BALANÇO ORÇAMENTÁRIO\n"
                 "Previsão inicial\n"
                 "R E C E I T A | D E S P E S A\n"
                 "T I T U L O S | PREVISÃO | EXECUÇÃO | DIFERENÇA | T I T U L O S | FIXAÇÃO | "
                 "EXECUÇÃO | DIFERENÇA\n"
                 "INICIAL\n"
                 "RECEITAS CORRENTES | 1.500,00 | 950,00 | -550,00 | DESPESAS CORRENTES | 1.500,00 "
                 "| 750,00 | -750,00\n"
                 "Receita Tributária | 1.000,00 | 900,00 | -100,00 | Pessoal e Encargos Sociais | "
                 "800,00 | 750,00 | -50,00\n"
                 "Receita de Contribuições | 500,00 | 0,00 | -500,00 | Juros e Encargos da Dívida "
                 "| 0,00 | 0,00 | 0,00\n"
                 "Receita Patrimonial | 0,00 | 50,00 | 50,00 | Outras Despesas Correntes | 700,00 "
                 "| 0,00 | -700,00\n"
                 "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS | 0,00 | 200,00 | 200,00 | "
                 "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS | 0,00 | 200,00 | 200,00\n"
                 "Transferências Financeiras Recebidas | 0,00 | 200,00 | 200,00 | "
                 "Transferências Financeiras Concedidas | 0,00 | 200,00 | 200,00\n"
                 "SOMA | 1.500,00 | 1.150,00 | -350,00 | SOMA | 1.500,00 | 950,00 | -550,00\n"
                 "DEFICIT | 0,00 | 0,00 | 0,00 | SUPERAVIT | 0,00 | 200,00 | 200,00\n"
                 "TOTAL | 1.500,00 | 1.150,00 | -350,00 | TOTAL | 1.500,00 | 1.150,00 | -350,00\n"
                 "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                 "JOÃO DA SILVA\n"
                 "PREFEITO\n"));
}

void tst_BalancoOrcamentario::captionOfItsOwnScope()
{
    // The caption a run for an entity left behind, then a consolidated run: the statement reads
    // the caption its own clause rewrote, so it neither asks about the transfers nor drops them,
    // and prints "CONSOLIDADO".
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeChart(c, BaseChart);
        writeClosing(c, true);
    });
    Run r(ex);
    // A Tipo left by an entity run, while the folder's closing is consolidated.
    r.run.Tipo = QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL");
    ScriptedInteraction ui;
    TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QVERIFY(!form.options().excluirTransferencias);
    QVERIFY(form.CDSATIVO().find(QStringLiteral("N2"), {QStringLiteral("141301")}) >= 0);
    QVERIFY(report::textDump(form.report()).contains(QStringLiteral("\nCONSOLIDADO | Pag. 01")));
}

// Each answer uses an option key the form reads: transferencias, previsao or titulo.
void tst_BalancoOrcamentario::batchAnswers_data()
{
    QTest::addColumn<QStringList>("answers"); // --answer KEY=VALUE of tessela-batch
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<QString>("titPrev");
    QTest::addColumn<QString>("title");

    // With no answers every option takes its default: transfers kept, initial forecast and the
    // Anexo 12 title.
    QTest::newRow("defaults") << QStringList() << false << "INICIAL"
                              << "ANEXO 12 - BALANÇO ORÇAMENTÁRIO";
    QTest::newRow("all three") << QStringList{"transferencias=nao", "previsao=atualizada",
                                              "titulo=BALANÇO DE 2024"}
                               << true << "ATUALIZADA"
                               << "BALANÇO DE 2024";
}

// The batch answers the run's questions by its documented keys: transfers, forecast and title.
void tst_BalancoOrcamentario::batchAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, excluded);
    QFETCH(QString, titPrev);
    QFETCH(QString, title);
    // An entity closing makes the transfers question apply, and EST 'MA' is one of the states
    // whose title rule can ask for a typed title.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeChart(c, BaseChart);
        writeClosing(c, false);
        c.execute(QStringLiteral("UPDATE CADCLI SET EST = 'MA'"));
    });
    Run r(ex);
    // The batch interaction logs to an anonymous temporary file, closed by fclose when log leaves
    // scope.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> log(std::tmpfile(), &std::fclose);
    runs::BatchInteraction ui(log.get());
    // Every KEY=VALUE pair must parse; a rejected pair would leave its option at the default and
    // fail the comparisons below.
    for (const QString &pair : answers)
        QVERIFY(ui.parseAnswer(pair));
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context);
    StatementRegistry registry;
    // The runner is built only to turn the parsed answers into run options for entry 12 of 2024;
    // the form then reads them from r.run.options.
    runs::StatementRunner runner(
        runs::RunServices{ex.dm(), context, scope, ui, registry, ModuleIni(), {}, {}});
    r.run.options = runner.answerOptions(runs::entrySpec(12, 2024), r.run, ui.answers());
    TFrmBalancoOrcamentario form(ex.dm(), r.run, ui);
    QCOMPARE(form.options().excluirTransferencias, excluded);
    // Excluding the transfers is checked on the data as well: 141301 is absent from the revenue
    // lines exactly when excluded is true.
    QCOMPARE(form.CDSATIVO().find(QStringLiteral("N2"), {QStringLiteral("141301")}) < 0, excluded);
    QCOMPARE(form.TIT_PREV(), titPrev);
    QCOMPARE(form.Tit2(), title);
}

void tst_BalancoOrcamentario::generatedExerciseBalances_data()
{
    QTest::addColumn<bool>("atualizada");
    QTest::newRow("initial forecast") << false;
    QTest::newRow("updated forecast") << true;
}

// A tiny three-entity demo exercise is generated in a temporary folder and opened through a data
// module. MontaFiltro then sets the scope, whose Tipo becomes the run's, and entry 12 runs at year
// end with each forecast.
void tst_BalancoOrcamentario::generatedExerciseBalances()
{
    QFETCH(bool, atualizada);
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::Tiny, 3}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    ConsolidationContext context;
    ConsolidationScope scope(dm.Conexao(), context);
    scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QString(),
                      QStringLiteral("WHERE"));
    RunContext run;
    run.entry = 12;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = scope.Tipo();
    run.scope = &scope;
    ScriptedInteraction ui;
    // Outside a consolidated scope the transfers question is answered "sim", so the transfers stay
    // on both sides, as in the "entity run answered yes" row.
    if (run.Tipo != QLatin1String("CONSOLIDADO"))
        run.options.insert(QStringLiteral("transferencias"), QStringLiteral("sim"));
    if (atualizada)
        run.options.insert(QStringLiteral("previsao"), QStringLiteral("atualizada"));
    TFrmBalancoOrcamentario form(dm, run, ui);

    QVERIFY(form.CDSATIVO().recordCount() > 3);
    QVERIFY(form.CDSPASSIVO().recordCount() > 3);
    const BalancingLabels &l = form.labels();
    // The balancing lines make both sides close on the same printed totals in every column.
    QCOMPARE(l.RPTOTAL, l.DPTOTAL);
    QCOMPARE(l.RETOTAL, l.DETOTAL);
    QCOMPARE(l.RDTOTAL, l.DDTOTAL);
    // Each total is the larger side's sum.
    const BalancoTotals &t = form.totals();
    // The larger sum is rounded to cents after the comparison. With RP 10,0049 and DP 10,01, as in
    // "combined at two decimals", both totals read 10,01.
    QCOMPARE(parseFormattedAmount(l.RPTOTAL), std::max(t.RP, t.DP).roundedToCents());
    QCOMPARE(parseFormattedAmount(l.RETOTAL), std::max(t.RE, t.DE).roundedToCents());
    // The report's own sums ("SOMA") agree with the sums kept while building.
    const QString dump = report::textDump(form.report());
    // The revenue forecast sum is printed with a leading minus for negatives, the format the
    // rendered page uses.
    QVERIFY(dump.contains(QStringLiteral("SOMA | ")
                          + formatFloat(QStringLiteral("#,0.00;-#,0.00"), t.RP)));
}

QTEST_MAIN(tst_BalancoOrcamentario)
#include "tst_balancoorcamentario.moc"
