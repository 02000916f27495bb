// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 01 (TFrmAnexo01): both sides and their balancing rows over small fixtures (no data, equal
// totals, only capital expenditure, a period starting after 1 January, category 9, FICHA 0, the
// run's clauses, intra-budgetary revenue), the RECTAB headings added once (also beside another
// run adding them on its own connection), the rendered page with
// its bold balancing line, a category heading not repeated on a continued page, and on a generated
// exercise both sides ending on the same grand total.

#include "anexo01layout.h"
#include "barequeries.h"
#include "budgetstatements.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "dates.h"
#include "demoexercise.h"
#include "error.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "intrabudget.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "transaction.h"
#include "uanexo01.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace tessela;

namespace {

// The revenue classification: current revenue (tax and transfers) and capital revenue (credit
// operations), from level 1 down to the budget lines at level 7.
const char *const Classificacao[][3] = {
    {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
    {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "2"},
    {"1110.00.00.00", "IMPOSTOS", "3"},
    {"1112.02.00.01", "IPTU", "7"},
    {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", "2"},
    {"1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", "3"},
    {"1721.01.02.01", "FPM", "7"},
    {"1600.00.00.00", "RECEITA DE SERVIÇOS", "2"}, // no level-3 heading, as in the official list
    {"1600.05.00.00", "SERVIÇOS DE SAÚDE", "5"},
    {"1600.05.00.01", "SERVIÇOS HOSPITALARES", "7"},
    {"2000.00.00.00", "RECEITAS DE CAPITAL", "1"},
    {"2100.00.00.00", "OPERAÇÕES DE CRÉDITO", "2"},
    {"2110.00.00.00", "OPERAÇÕES DE CRÉDITO INTERNAS", "3"},
    {"2114.00.00.01", "FINANCIAMENTOS", "7"},
    {"9000.00.00.00", "DEDUÇÕES DA RECEITA", "1"},
    {"9100.00.00.00", "DEDUÇÕES DA RECEITA CORRENTE", "2"}, // no level-3 heading below it
};

// Revenue lines: FICHA, code, entity. FICHA 0 is a line that never counts; 4 is an
// intra-budgetary twin of the tax line; 5 belongs to entity 12; 7 deducts current revenue.
const char *const Fichas[][3] = {
    {"0", "1112.02.00.01", "1"}, {"1", "1112.02.00.01", "1"}, {"2", "1721.01.02.01", "1"},
    {"3", "2114.00.00.01", "1"}, {"4", "7112.02.00.01", "1"}, {"5", "1112.02.00.01", "12"},
    {"6", "1600.05.00.01", "1"}, {"7", "9112.02.00.01", "1"},
};

void writeBudget(sql::Connection &c)
{
    for (const auto &t : Classificacao)
        c.execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
            {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]).toInt()});
    for (const auto &f : Fichas)
        c.execute(QStringLiteral(
                      "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES (?, ?, 'N', ?)"),
                  {QString::fromUtf8(f[0]).toInt(), QString::fromUtf8(f[1]),
                   QString::fromUtf8(f[2]).toInt()});
    c.execute(QStringLiteral(
        "INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('3', 'Despesas Correntes')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('4', 'Despesas de Capital')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('9', 'Reserva de Contingência')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'Pessoal e Encargos Sociais')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'Outras Despesas Correntes')"));
    c.execute(QStringLiteral("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'Investimentos')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('9', 'Reserva de Contingência')"));
    // Expenditure lines: 10 current personnel, 11 current other, 12 capital, 13 reserve, all of
    // entity 1; 14 current personnel of entity 12; 15 the extra-budgetary line that carries the
    // restos a pagar of earlier years.
    const char *const dotacoes[][5] = {
        {"10", "3", "1", "1", "N"}, {"11", "3", "3", "1", "N"},  {"12", "4", "4", "1", "N"},
        {"13", "9", "9", "1", "N"}, {"14", "3", "1", "12", "N"}, {"15", "3", "1", "1", "S"},
    };
    for (const auto &d : dotacoes)
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, CATEGORIA, GRUPO, EMPRESA) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(d[0]).toInt(), QString::fromUtf8(d[4]),
                   QString::fromUtf8(d[1]), QString::fromUtf8(d[2]),
                   QString::fromUtf8(d[3]).toInt()});
}

// "FICHA|yyyy-mm-dd|value": a collection on a revenue line.
void writeRevenue(sql::Connection &c, const QStringList &rows)
{
    int key = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(QStringLiteral(
                      "INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)"),
                  {++key, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate),
                   sql::Value(f[2].toDouble())});
    }
}

// "FICHA|yyyy-mm-dd|value": a commitment on an expenditure line, with the line's classification
// and entity; 'RD' commitments (reserve) count like any other.
void writeCommitments(sql::Connection &c, const QStringList &rows)
{
    int key = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEGORIA, GRUPO, "
                "EMPRESA) SELECT ?, ?, FICHA, ?, ?, ?, CATEGORIA, GRUPO, EMPRESA FROM DESDIS "
                "WHERE FICHA = ?"),
            {++key, key, QDate::fromString(f[1], Qt::ISODate), sql::Value(f[2].toDouble()),
             key % 2 ? QStringLiteral("OR") : QStringLiteral("RD"), f[0].toInt()});
    }
}

// "CATEGORIA|GRUPO|NOME1|NOME2|EXECUCAO" per row, in the dataset's order.
QStringList rows(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QStringList f;
        for (const char *name : {"CATEGORIA", "GRUPO", "NOME1", "NOME2"})
            f << r.value(QString::fromLatin1(name)).toString();
        f << formatFloat(QStringLiteral("0.00"), r.value(QStringLiteral("EXECUCAO")).toMoney());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// A run of entry 0 as the dialog prepares it for a consolidated closing on 31 December.
RunContext anexo01Run()
{
    RunContext run;
    run.entry = 0;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

int rectabRows(sql::Connection &c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB")).toInt();
}

// The amounts that follow each "TOTAL" cell of the rendered text, in the order they print.
QStringList grandTotals(const QString &dump)
{
    QStringList out;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        for (qsizetype i = 0; i + 1 < cells.size(); ++i)
            if (cells[i] == QLatin1String("TOTAL"))
                out << cells[i + 1];
    }
    return out;
}

} // namespace

class tst_Anexo01 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void sides_data();
    void sides();
    void intraBudgetHeadingsOnce();
    void intraBudgetHeadingsBesideAnotherRun();
    void renderedPage();
    void noDataPage();
    void continuedCategoryWithoutHeading();
    void registered();
    void generatedExerciseBalances();
};

// The revenue side over the fixture's four level-2 headings (every heading with a budget line
// prints, collected or not), with the deficit rows where given, in print order.
QStringList receitas(const QString &tributaria, const QString &transferencias, const QString &intra,
                     const QString &credito, const QString &deficitCorrente = {},
                     const QString &deficitCapital = {},
                     const QString &servicos = QStringLiteral("0,00"),
                     const QString &deducoes = QStringLiteral("0,00"))
{
    QStringList out{"1|11|RECEITAS CORRENTES|RECEITA TRIBUTÁRIA|" + tributaria,
                    "1|16|RECEITAS CORRENTES|RECEITA DE SERVIÇOS|" + servicos,
                    "1|17|RECEITAS CORRENTES|TRANSFERÊNCIAS CORRENTES|" + transferencias,
                    "1|71|RECEITAS CORRENTES|RECEITA TRIBUTÁRIA - INTRA ORÇAMENTÁRIA|" + intra,
                    "1|91|RECEITAS CORRENTES|DEDUÇÕES DA RECEITA CORRENTE|" + deducoes};
    if (!deficitCorrente.isEmpty())
        out << "1|99|RECEITAS CORRENTES|DEFICIT CORRENTE|" + deficitCorrente;
    out << "2|21|RECEITAS DE CAPITAL|OPERAÇÕES DE CRÉDITO|" + credito;
    if (!deficitCapital.isEmpty())
        out << "2|99|RECEITAS DE CAPITAL|DEFICIT DE CAPITAL|" + deficitCapital;
    return out;
}

void tst_Anexo01::sides_data()
{
    QTest::addColumn<bool>("budget");             // the classification and budget lines exist
    QTest::addColumn<QStringList>("revenue");     // FICHA|date|value
    QTest::addColumn<QStringList>("commitments"); // FICHA|date|value
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<QString>("filtroR");
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QStringList>("ativo");
    QTest::addColumn<QStringList>("passivo");

    const QString ini = QStringLiteral("01.01.2024");
    const QString fim = QStringLiteral("31.12.2024");
    const QString zero = QStringLiteral("0,00");
    const QString pessoal = QStringLiteral("3|1|DESPESAS CORRENTES|Pessoal e Encargos Sociais|");

    QTest::newRow("no data") << false << QStringList() << QStringList() << ini << fim << QString()
                             << QString() << QStringList() << QStringList();
    QTest::newRow("budget lines without execution balance at zero")
        << true << QStringList() << QStringList() << ini << fim << QString() << QString()
        << receitas(zero, zero, zero, zero) << QStringList();
    QTest::newRow("equal totals add no balancing row")
        << true << QStringList{"1|2024-03-10|600", "2|2024-04-10|400", "3|2024-05-10|250"}
        << QStringList{"10|2024-02-01|700", "11|2024-02-01|300", "12|2024-06-01|250"} << ini << fim
        << QString() << QString() << receitas("600,00", "400,00", zero, "250,00")
        << QStringList{pessoal + "700,00",
                       "3|3|DESPESAS CORRENTES|Outras Despesas Correntes|300,00",
                       "4|4|DESPESAS DE CAPITAL|Investimentos|250,00"};
    QTest::newRow("only capital expenditure: capital deficit on the revenue side")
        << true << QStringList() << QStringList{"12|2024-06-01|500", "12|2024-07-01|-120.5"} << ini
        << fim << QString() << QString() << receitas(zero, zero, zero, zero, QString(), "379,50")
        << QStringList{"4|4|DESPESAS DE CAPITAL|Investimentos|379,50"};
    QTest::newRow("current and capital surplus on the expenditure side")
        << true << QStringList{"1|2024-03-10|1000.25", "3|2024-05-10|90"}
        << QStringList{"10|2024-02-01|800", "12|2024-06-01|40"} << ini << fim << QString()
        << QString() << receitas("1000,25", zero, zero, "90,00")
        << QStringList{pessoal + "800,00", "3|9|DESPESAS CORRENTES|SUPERAVIT CORRENTE|200,25",
                       "4|4|DESPESAS DE CAPITAL|Investimentos|40,00",
                       "4|9|DESPESAS DE CAPITAL|SUPERAVIT DE CAPITAL|50,00"};
    QTest::newRow("current deficit after the current headings")
        << true << QStringList{"2|2024-03-10|100"} << QStringList{"10|2024-02-01|300"} << ini << fim
        << QString() << QString() << receitas(zero, "100,00", zero, zero, "200,00")
        << QStringList{pessoal + "300,00"};
    // Revenue counts from 1 January whatever the start; commitments have no lower bound, not
    // even the exercise's; both stop at the period's end.
    QTest::newRow("period starting after 1 January")
        << true << QStringList{"1|2024-02-15|100", "1|2024-08-15|10", "1|2024-10-01|1000"}
        << QStringList{"10|2023-12-20|50", "10|2024-09-30|60", "10|2024-10-01|2000"}
        << QStringLiteral("01.07.2024") << QStringLiteral("30.09.2024") << QString() << QString()
        << receitas("110,00", zero, zero, zero) << QStringList{pessoal + "110,00"};
    // A current revenue whose heading has no level 3 (Receita de Serviços) is current revenue:
    // the category follows the level-1 code, as the heading does.
    QTest::newRow("current revenue without a level-3 heading stays current")
        << true << QStringList{"6|2024-03-10|300"} << QStringList{"10|2024-02-01|300"} << ini << fim
        << QString() << QString()
        << receitas(zero, zero, zero, zero, QString(), QString(), "300,00")
        << QStringList{pessoal + "300,00"};
    // A deduction of current revenue (9_1) whose heading has no level 3 is current too.
    QTest::newRow("deduction of current revenue without a level-3 heading stays current")
        << true << QStringList{"1|2024-03-10|1000", "7|2024-03-10|-200"}
        << QStringList{"10|2024-02-01|800"} << ini << fim << QString() << QString()
        << receitas("1000,00", zero, zero, zero, QString(), QString(), zero, "-200,00")
        << QStringList{pessoal + "800,00"};
    // The restos a pagar of earlier years, carried on an extra-budgetary line, and their
    // cancellation in this exercise are not this exercise's expenditure.
    QTest::newRow("restos on extra-budgetary lines are not expenditure")
        << true << QStringList{"1|2024-03-10|100"}
        << QStringList{"10|2024-02-01|100", "15|2023-11-10|5000", "15|2024-05-01|-700"} << ini
        << fim << QString() << QString() << receitas("100,00", zero, zero, zero)
        << QStringList{pessoal + "100,00"};
    QTest::newRow("category 9 never shown nor counted")
        << true << QStringList{"1|2024-03-10|100"}
        << QStringList{"10|2024-02-01|100", "13|2024-02-01|5000"} << ini << fim << QString()
        << QString() << receitas("100,00", zero, zero, zero) << QStringList{pessoal + "100,00"};
    QTest::newRow("FICHA 0 ignored")
        << true << QStringList{"0|2024-03-10|999", "1|2024-03-10|100"}
        << QStringList{"10|2024-02-01|100"} << ini << fim << QString() << QString()
        << receitas("100,00", zero, zero, zero) << QStringList{pessoal + "100,00"};
    QTest::newRow("consolidated: every entity")
        << true << QStringList{"1|2024-03-10|100", "5|2024-03-10|7000"}
        << QStringList{"10|2024-02-01|100", "14|2024-02-01|7000"} << ini << fim << QString()
        << QString() << receitas("7100,00", zero, zero, zero) << QStringList{pessoal + "7100,00"};
    QTest::newRow("the run's clauses over RECDIS and DESDIS")
        << true << QStringList{"1|2024-03-10|100", "5|2024-03-10|7000"}
        << QStringList{"10|2024-02-01|100", "14|2024-02-01|9000"} << ini << fim
        << QStringLiteral(" AND RECDIS.EMPRESA = 1") << QStringLiteral(" AND DESDIS.EMPRESA = 1")
        << receitas("100,00", zero, zero, zero) << QStringList{pessoal + "100,00"};
    // The intra-budgetary headings exist before the revenue is read: the line falls under the
    // twin of its level-2 heading, as current revenue.
    QTest::newRow("intra-budgetary revenue under its twin heading")
        << true << QStringList{"4|2024-03-10|80"} << QStringList{"10|2024-02-01|80"} << ini << fim
        << QString() << QString() << receitas(zero, zero, "80,00", zero)
        << QStringList{pessoal + "80,00"};
}

void tst_Anexo01::sides()
{
    QFETCH(bool, budget);
    QFETCH(QStringList, revenue);
    QFETCH(QStringList, commitments);
    QFETCH(QString, dataIni);
    QFETCH(QString, dataFim);
    QFETCH(QString, filtroR);
    QFETCH(QString, filtroD);
    QFETCH(QStringList, ativo);
    QFETCH(QStringList, passivo);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        if (budget)
            writeBudget(c);
        writeRevenue(c, revenue);
        writeCommitments(c, commitments);
    });
    RunContext run = anexo01Run();
    run.setDates(2024, QDate(2024, 12, 31), parseDisplayDate(dataIni), parseDisplayDate(dataFim));
    run.VarFILTROR = filtroR;
    run.VarFILTROD = filtroD;
    ScriptedInteraction ui;
    TFrmAnexo01 form(ex.dm(), run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(rows(form.CDSATIVO()), ativo);
    QCOMPARE(rows(form.CDSPASSIVO()), passivo);
    // Both sides end on the same total, the larger side of each category.
    QCOMPARE(form.CDSATIVO().sum(QStringLiteral("EXECUCAO")), form.totals().totalGeral());
    QCOMPARE(form.CDSPASSIVO().sum(QStringLiteral("EXECUCAO")), form.totals().totalGeral());
    // The queries it reports are those it read, clauses and dates included: run bare, each reads
    // its side's total (EXECUCAO is the fifth column of both).
    const QList<StatementQuery> queries = form.queries();
    QCOMPARE(queries.size(), 2);
    const budget::Anexo01Totals &t = form.totals();
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries[0], 4),
             t.receitaCorrente + t.receitaCapital);
    QCOMPARE(test::sumColumn(ex.dm().Conexao(), queries[1], 4),
             t.despesaCorrente + t.despesaCapital);
}

void tst_Anexo01::intraBudgetHeadingsOnce()
{
    test::ExerciseFolder ex(2024, writeBudget);
    const int before = rectabRows(ex.dm().Conexao());
    ScriptedInteraction ui;
    // Levels 1 and 2 beginning with 1 or 2 get a twin: 1000, 1100, 1600, 1700, 2000, 2100.
    TFrmAnexo01 first(ex.dm(), anexo01Run(), ui);
    QCOMPARE(rectabRows(ex.dm().Conexao()), before + 6);
    TFrmAnexo01 second(ex.dm(), anexo01Run(), ui);
    QCOMPARE(rectabRows(ex.dm().Conexao()), before + 6);
    QCOMPARE(ex.dm()
                 .Conexao()
                 .scalar(QStringLiteral("SELECT NOMRE FROM RECTAB WHERE CODRE = '8100.00.00.00'"))
                 .toString(),
             QStringLiteral("OPERAÇÕES DE CRÉDITO - INTRA ORÇAMENTÁRIA"));
}

// Another run (the package runs Anexo 01 and the Balanço Orçamentário at once) holds a twin it
// has just added and not yet committed: this run waits for it, then adds the other five instead
// of failing on the duplicate key.
void tst_Anexo01::intraBudgetHeadingsBesideAnotherRun()
{
    test::ExerciseFolder ex(2024, writeBudget);
    sql::Connection &other = ex.dm().Conexao();
    const int before = rectabRows(other);
    sql::Transaction held(other);
    other.execute(held, QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES "
                                       "('7100.00.00.00', 'RECEITA TRIBUTÁRIA - INTRA', 2)"));
    int added = -1;
    QString failure;
    std::thread run([&] {
        try {
            added = insertIntraBudgetTitles(ex.dm().ConexaoAnt());
        } catch (const sql::Error &e) {
            failure = e.message();
        }
    });
    QThread::msleep(500); // the run now waits for the held twin
    held.commit();
    run.join();
    QCOMPARE(failure, QString());
    QCOMPARE(added, 5);
    QCOMPARE(rectabRows(other), before + 6);
}

void tst_Anexo01::renderedPage()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c);
        writeRevenue(c, {"1|2024-03-10|1500", "2|2024-03-10|700"});
        writeCommitments(c, {"10|2024-02-01|1200", "11|2024-02-01|300", "12|2024-06-01|500"});
    });
    RunContext run = anexo01Run();
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoCEN = true;
    run.assinatura.NOME_CENTRO = QStringLiteral("JOÃO DA SILVA");
    run.assinatura.CARGO_CENTRO = QStringLiteral("PREFEITO");
    run.assinatura.NOME_DIREITA = QStringLiteral("MARIA SOUZA"); // its region is off
    run.Tipo = QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL");
    ScriptedInteraction ui;
    TFrmAnexo01 form(ex.dm(), run, ui);
    // Current surplus of 700 on the expenditure side, capital deficit of 500 on the revenue side;
    // each category closed by "SUB TOTAL", each side by "TOTAL".
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral(
                 "--- page 1/1 ---\n"
                 "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                 "Exercício: | 2024\n"
                 "ENTIDADE: PREFEITURA MUNICIPAL | Pag. 01 de 01\n"
                 "ANEXO 01 - DEMONSTRATIVO DA RECEITA E DESPESA SEGUNDO AS CATEGORIAS ECONOMICAS\n"
                 "R E C E I T A | D E S P E S A\n"
                 "T I T U L O S | EXECUÇÃO | T I T U L O S | EXECUÇÃO\n"
                 "RECEITAS CORRENTES | DESPESAS CORRENTES\n"
                 "RECEITA TRIBUTÁRIA | 1.500,00 | Pessoal e Encargos Sociais | 1.200,00\n"
                 "RECEITA DE SERVIÇOS | 0,00 | Outras Despesas Correntes | 300,00\n"
                 "TRANSFERÊNCIAS CORRENTES | 700,00 | SUPERAVIT CORRENTE | 700,00\n"
                 "RECEITA TRIBUTÁRIA - INTRA ORÇAMENTÁRIA | 0,00\n"
                 "SUB TOTAL | 2.200,00\n" // the expenditure side's, lines higher
                 "DEDUÇÕES DA RECEITA CORRENTE | 0,00\n"
                 "DESPESAS DE CAPITAL\n"
                 "SUB TOTAL | 2.200,00\n"
                 "Investimentos | 500,00\n"
                 "RECEITAS DE CAPITAL\n"
                 "SUB TOTAL | 500,00\n"
                 "OPERAÇÕES DE CRÉDITO | 0,00\n"
                 "DEFICIT DE CAPITAL | 500,00 | TOTAL | 2.700,00\n"
                 "SUB TOTAL | 500,00\n"
                 "TOTAL | 2.700,00\n"
                 "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                 "JOÃO DA SILVA\n"
                 "PREFEITO\n"));

    // The balancing lines print bold, the other lines regular.
    QHash<QString, bool> bold;
    for (const report::Page &page : form.report().pages())
        for (const report::Primitive &p : page.primitives)
            if (const auto *text = std::get_if<report::TextPrimitive>(&p))
                bold.insert(text->text, text->font.bold);
    QCOMPARE(bold.value(QStringLiteral("DEFICIT DE CAPITAL"), false), true);
    QCOMPARE(bold.value(QStringLiteral("SUPERAVIT CORRENTE"), false), true);
    QCOMPARE(bold.value(QStringLiteral("RECEITA TRIBUTÁRIA"), true), false);
    QCOMPARE(bold.value(QStringLiteral("Investimentos"), true), false);
}

void tst_Anexo01::noDataPage()
{
    // No revenue and no commitments: neither side lists anything, not even its total; the page
    // header, the date and the signatures still print.
    test::ExerciseFolder ex(2024);
    RunContext run = anexo01Run();
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoESQ = true;
    run.assinatura.NOME_ESQUERDA = QStringLiteral("JOÃO DA SILVA");
    ScriptedInteraction ui;
    TFrmAnexo01 form(ex.dm(), run, ui);
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral(
                 "--- page 1/1 ---\n"
                 "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                 "Exercício: | 2024\n"
                 "CONSOLIDADO | Pag. 01 de 01\n"
                 "ANEXO 01 - DEMONSTRATIVO DA RECEITA E DESPESA SEGUNDO AS CATEGORIAS ECONOMICAS\n"
                 "R E C E I T A | D E S P E S A\n"
                 "T I T U L O S | EXECUÇÃO | T I T U L O S | EXECUÇÃO\n"
                 "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                 "JOÃO DA SILVA\n"));
}

void tst_Anexo01::continuedCategoryWithoutHeading()
{
    // More lines of one category than a page holds: the second page goes on with the lines, the
    // heading is not printed again, and the category closes once.
    const QStringList fields{"CATEGORIA", "NOME1", "GRUPO", "NOME2", "EXECUCAO"};
    report::TablePipeline ativo(fields);
    for (int i = 0; i < 50; ++i)
        ativo.addRow({std::int64_t(1), QStringLiteral("RECEITAS CORRENTES"),
                      QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("LINHA %1").arg(i, 2, 10, QLatin1Char('0')),
                      Money::fromCents(100)});
    report::TablePipeline passivo(fields);
    report::Report relatorio(budget::relatorioAnexo01());
    relatorio.setPipeline(budget::PipelineAtivo, &ativo);
    relatorio.setPipeline(budget::PipelinePassivo, &passivo);
    const std::vector<report::Page> pages = relatorio.pages();
    QCOMPARE(int(pages.size()), 2);
    const QStringList second = report::pageText(pages[1], 2).split(QLatin1Char('\n'));
    const qsizetype captions
        = second.indexOf(QStringLiteral("T I T U L O S | EXECUÇÃO | T I T U L O S | EXECUÇÃO"));
    QVERIFY(captions >= 0);
    QVERIFY(second.value(captions + 1).startsWith(QLatin1String("LINHA ")));
    const QString all = report::textDump(pages);
    QCOMPARE(all.count(QStringLiteral("RECEITAS CORRENTES")), 1);
    QCOMPARE(all.count(QStringLiteral("SUB TOTAL | 50,00")), 1);
    // The layout alone: the empty side still closes on its zero total.
    QCOMPARE(grandTotals(all), (QStringList{"0,00", "50,00"}));
}

void tst_Anexo01::registered()
{
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    QVERIFY(registry.contains(QStringLiteral("TFrmAnexo01")));
    test::ExerciseFolder ex(2024, writeBudget);
    ScriptedInteraction ui;
    const std::unique_ptr<Statement> form
        = registry.create(QStringLiteral("TFrmAnexo01"), ex.dm(), anexo01Run(), ui);
    QCOMPARE(form->code(), QStringLiteral("BAL_ANX01"));
    QCOMPARE(
        form->title(),
        QStringLiteral("ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica"));
    QCOMPARE(form->report().layout().page.orientation, report::Orientation::Landscape);
}

void tst_Anexo01::generatedExerciseBalances()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::Tiny, 7}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    ScriptedInteraction ui;
    TFrmAnexo01 form(dm, anexo01Run(), ui);
    QVERIFY(form.CDSATIVO().recordCount() > 2);
    QVERIFY(form.CDSPASSIVO().recordCount() > 2);
    // The rendered pages: each side ends on its "TOTAL", both the same grand total, which is
    // the larger side of each category.
    const QString dump = report::textDump(form.report());
    const QString expected
        = formatFloat(QStringLiteral("#,0.00;-#,0.00"), form.totals().totalGeral());
    QCOMPARE(grandTotals(dump), (QStringList{expected, expected}));
    // The totals are those of the database: revenue collected by the lines with a FICHA above
    // 0, commitments of categories 3 and 4 on the exercise's budget lines up to the period's end.
    const Money receita
        = dm.Conexao()
              .scalar(QStringLiteral(
                  "SELECT SUM(L.VALOR) FROM RECLAN L JOIN RECDIS R ON R.FICHA = L.FICHA "
                  "WHERE R.FICHA > 0 AND L.DTLAN <= '2024-12-31'"))
              .toMoney();
    const Money despesa
        = dm.Conexao()
              .scalar(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS D ON "
                                     "D.FICHA = A.FICHA WHERE A.CATEGORIA IN ('3', '4') AND "
                                     "D.EXTRA = 'N' AND A.DATAE <= '2024-12-31'"))
              .toMoney();
    const budget::Anexo01Totals &t = form.totals();
    QCOMPARE(t.receitaCorrente + t.receitaCapital, receita);
    QCOMPARE(t.despesaCorrente + t.despesaCapital, despesa);
}

QTEST_MAIN(tst_Anexo01)
#include "tst_anexo01.moc"
