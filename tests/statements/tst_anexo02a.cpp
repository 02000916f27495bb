// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 02A (TFrmAnexo02A): the variant chosen from the deductions table, the rows of every level
// in their columns and order, deduction lines counted once, extra-budgetary lines and headings
// without a name left out, the period and the run's clause, the total of level 1 only, the
// rendered page, and on a generated exercise the total equal to Anexo 01's revenue.

#include "anexo02alayout.h"
#include "budgetstatements.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo01.h"
#include "uanexo02a.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using budget::Anexo02AVariant;

namespace {

// The revenue classification: IPTU down to level 7 with no level-6 heading; FPM at level 7 with
// only its level-1 and level-2 headings; the deductions of the state audit layout (95) and of
// FUNDEB (97) under the heading 9000 they share.
const char *const Classificacao[][3] = {
    {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
    {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "2"},
    {"1110.00.00.00", "IMPOSTOS", "3"},
    {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO", "4"},
    {"1112.02.00.00", "IPTU", "5"},
    {"1112.02.00.01", "IPTU PRINCIPAL", "7"},
    {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", "2"},
    {"1721.01.02.01", "FPM", "7"},
    {"9000.00.00.00", "DEDUÇÕES DA RECEITA", "1"},
    {"9500.00.00.00", "DEDUÇÕES TCE", "2"},
    {"9511.12.02.01", "(-) IPTU", "7"},
    {"9700.00.00.00", "DEDUÇÕES FUNDEB", "2"},
    {"9721.01.02.01", "(-) FPM", "7"},
};

// Revenue lines: FICHA, code, EXTRA, entity. 4 is extra-budgetary, 5 belongs to entity 12.
const char *const Fichas[][4] = {
    {"1", "1112.02.00.01", "N", "1"},  {"2", "1721.01.02.01", "N", "1"},
    {"3", "9511.12.02.01", "N", "1"},  {"4", "1112.02.00.01", "S", "1"},
    {"5", "1721.01.02.01", "N", "12"}, {"6", "9721.01.02.01", "N", "1"},
};

// Collections: FICHA, date, value.
const char *const Arrecadacao[][3] = {
    {"1", "2024-02-10", "200"},  {"1", "2024-03-10", "1000"},  {"2", "2024-04-10", "500"},
    {"3", "2024-04-10", "-200"}, {"4", "2024-04-10", "999"},   {"5", "2024-04-10", "7000"},
    {"6", "2024-04-10", "-100"}, {"1", "2025-01-05", "50000"},
};

void writeRevenue(sql::Connection &c, const QStringList &deducoes)
{
    for (const auto &t : Classificacao)
        c.execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
            {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]).toInt()});
    for (const auto &f : Fichas)
        c.execute(
            QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(f[0]).toInt(), QString::fromLatin1(f[1]),
             QString::fromLatin1(f[2]), QString::fromLatin1(f[3]).toInt()});
    int key = 0;
    for (const auto &a : Arrecadacao)
        c.execute(QStringLiteral(
                      "INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)"),
                  {++key, QString::fromLatin1(a[0]).toInt(),
                   QDate::fromString(QString::fromLatin1(a[1]), Qt::ISODate),
                   sql::Value(QString::fromLatin1(a[2]).toDouble())});
    for (const QString &d : deducoes) {
        const QStringList f = d.split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, CODRE) VALUES (?, ?)"),
                  {f[0], f[1]});
    }
}

// "CODRE|Vn=amount" per row in print order; a row without amounts shows its code alone.
QStringList rows(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QString line = r.value(QStringLiteral("CODRE")).toString();
        for (const char *column : {"V5", "V4", "V3", "V2", "V1"}) {
            const Money v = r.value(QString::fromLatin1(column)).toMoney();
            if (v != Money())
                line += QLatin1Char('|') + QString::fromLatin1(column) + QLatin1Char('=')
                        + formatFloat(QStringLiteral("0.00"), v)
                              .replace(QLatin1Char(','), QLatin1Char('.'));
        }
        out << line;
    }
    return out;
}

RunContext anexo02aRun()
{
    RunContext run;
    run.entry = 1;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

// The rows every case shares above the deductions: IPTU from level 1 to 7 (no level 6), FPM at
// levels 1, 2 and 7.
QStringList correntes(const QString &iptu, const QString &fpm)
{
    const QString t = QString::number(iptu.toDouble() + fpm.toDouble(), 'f', 2);
    return {"1000.00.00.00|V1=" + t,    "1100.00.00.00|V2=" + iptu, "1110.00.00.00|V3=" + iptu,
            "1112.00.00.00|V4=" + iptu, "1112.02.00.00|V5=" + iptu, "1112.02.00.01|V5=" + iptu,
            "1700.00.00.00|V2=" + fpm,  "1721.01.02.01|V5=" + fpm};
}

} // namespace

class tst_Anexo02A : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void rows_data();
    void rows();
    void renderedPage();
    void noDataPage();
    void registered();
    void generatedExerciseMatchesAnexo01();
};

void tst_Anexo02A::rows_data()
{
    QTest::addColumn<QStringList>("deducoes"); // CODRE_REF|CODRE
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("filtroR");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("total");

    const QDate ini(2024, 1, 1);
    const int plain = int(Anexo02AVariant::Plain);
    const int deductions = int(Anexo02AVariant::Deductions);
    // The deductions under 9000 once, in the plain variant: one row per heading.
    const QStringList deducoesUmaLinha{"9000.00.00.00|V1=-300.00", "9500.00.00.00|V2=-200.00",
                                       "9511.12.02.01|V5=-200.00", "9700.00.00.00|V2=-100.00",
                                       "9721.01.02.01|V5=-100.00"};
    // In the deductions variant the heading 9000 comes from both procedures: two rows, by amount.
    const QStringList deducoesDuasLinhas{"9000.00.00.00|V1=-200.00", "9000.00.00.00|V1=-100.00",
                                         "9500.00.00.00|V2=-200.00", "9511.12.02.01|V5=-200.00",
                                         "9700.00.00.00|V2=-100.00", "9721.01.02.01|V5=-100.00"};

    // Extra-budgetary line 4 and the collection of 2025 never count; the level-6 heading of IPTU
    // and the levels 3 to 6 of FPM have no name and yield no row.
    QTest::newRow("no deductions table: plain")
        << QStringList() << ini << QString() << plain
        << correntes("1200.00", "7500.00") + deducoesUmaLinha << "8.400,00";
    QTest::newRow("first reference 95: deductions, each deduction line once")
        << QStringList{"9511.12.02.01|1112.02.00.01", "9721.01.02.01|1721.01.02.01"} << ini
        << QString() << deductions << correntes("1200.00", "7500.00") + deducoesDuasLinhas
        << "8.400,00";
    QTest::newRow("first reference by code 97: plain though 95 follows")
        << QStringList{"9511.12.02.01|1721.01.02.01", "9721.01.02.01|1112.02.00.01"} << ini
        << QString() << plain << correntes("1200.00", "7500.00") + deducoesUmaLinha << "8.400,00";
    // The period's start bounds the revenue: February's 200 of IPTU is left out.
    QTest::newRow("period from March")
        << QStringList() << QDate(2024, 3, 1) << QString() << plain
        << correntes("1000.00", "7500.00") + deducoesUmaLinha << "8.200,00";
    QTest::newRow("the run's clause over RECDIS")
        << QStringList{"9511.12.02.01|1112.02.00.01"} << ini
        << QStringLiteral(" AND RECDIS.EMPRESA=1") << deductions
        << correntes("1200.00", "500.00") + deducoesDuasLinhas << "1.400,00";
}

void tst_Anexo02A::rows()
{
    QFETCH(QStringList, deducoes);
    QFETCH(QDate, start);
    QFETCH(QString, filtroR);
    QFETCH(int, variant);
    QFETCH(QStringList, expected);
    QFETCH(QString, total);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) { writeRevenue(c, deducoes); });
    RunContext run = anexo02aRun();
    run.setDates(2024, QDate(2024, 12, 31), start, QDate(2024, 12, 31));
    run.VarFILTROR = filtroR;
    ScriptedInteraction ui;
    TFrmAnexo02A form(ex.dm(), run, ui);
    QCOMPARE(int(form.variant()), variant);
    QCOMPARE(::rows(form.Query1()), expected);
    // The total is the level-1 amounts alone, and it is what the report prints.
    QCOMPARE(formatFloat(QStringLiteral("#,0.00;-#,0.00"), form.total()), total);
    const QStringList dump = report::textDump(form.report()).split(QLatin1Char('\n'));
    QVERIFY(dump.contains(QStringLiteral("T O T A L | ") + total));
    // The queries the form ran: the variant choice and the main query with both dates per part.
    const QList<StatementQuery> queries = form.queries();
    QCOMPARE(queries.size(), 2);
    QCOMPARE(queries[1].params.size(), variant == int(Anexo02AVariant::Plain) ? 14 : 28);
}

void tst_Anexo02A::renderedPage()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeRevenue(c, {});
        // A heading whose only line collected nothing prints with empty amount columns.
        c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES "
                                 "('2000.00.00.00', 'RECEITAS DE CAPITAL', 1)"));
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES "
                                 "(7, '2000.00.00.00', 'N', 1)"));
        c.execute(QStringLiteral("UPDATE CADCLI SET RODAPE = 'Rua da Matriz, 1'"));
    });
    ex.dm().refreshCliente();
    RunContext run = anexo02aRun();
    run.VarFILTROR = QStringLiteral(" AND RECDIS.EMPRESA=1");
    run.Tipo = QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL");
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoDIR = true;
    run.assinatura.NOME_DIREITA = QStringLiteral("MARIA SOUZA");
    ScriptedInteraction ui;
    TFrmAnexo02A form(ex.dm(), run, ui);
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "ANEXO 02 - RECEITA SEGUNDO AS CATEGORIAS ECONÔMICAS\n"
                            "ENTIDADE: PREFEITURA MUNICIPAL | pag 01\n"
                            "CATEGORIA\n"
                            "CODIGO | ESPECIFICACAO | DESDOBRAMENTO | FONTE | ECONOMICA\n"
                            "1000.00.00.00 | RECEITAS CORRENTES | 1.700,00\n"
                            "1100.00.00.00 | RECEITA TRIBUTÁRIA | 1.200,00\n"
                            "1110.00.00.00 | IMPOSTOS | 1.200,00\n"
                            "1112.00.00.00 | IMPOSTOS SOBRE O PATRIMÔNIO | 1.200,00\n"
                            "1112.02.00.00 | IPTU | 1.200,00\n"
                            "1112.02.00.01 | IPTU PRINCIPAL | 1.200,00\n"
                            "1700.00.00.00 | TRANSFERÊNCIAS CORRENTES | 500,00\n"
                            "1721.01.02.01 | FPM | 500,00\n"
                            "2000.00.00.00 | RECEITAS DE CAPITAL\n"
                            "9000.00.00.00 | DEDUÇÕES DA RECEITA | -300,00\n"
                            "9500.00.00.00 | DEDUÇÕES TCE | -200,00\n"
                            "9511.12.02.01 | (-) IPTU | -200,00\n"
                            "9700.00.00.00 | DEDUÇÕES FUNDEB | -100,00\n"
                            "9721.01.02.01 | (-) FPM | -100,00\n"
                            "T O T A L | 1.400,00\n"
                            "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                            "MARIA SOUZA\n"
                            "Rua da Matriz, 1\n"));
}

void tst_Anexo02A::noDataPage()
{
    // No budget lines: one page with its header, the zero total, the date and signatures.
    test::ExerciseFolder ex(2024);
    RunContext run = anexo02aRun();
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoESQ = true;
    run.assinatura.NOME_ESQUERDA = QStringLiteral("JOÃO DA SILVA");
    ScriptedInteraction ui;
    TFrmAnexo02A form(ex.dm(), run, ui);
    QCOMPARE(form.Query1().recordCount(), 0);
    const QString dump = report::textDump(form.report());
    QVERIFY2(
        dump.startsWith(QStringLiteral("--- page 1/1 ---\nPREFEITURA MUNICIPAL DE SÃO TOMÉ\n")),
        qPrintable(dump));
    QVERIFY2(dump.contains(QStringLiteral("CODIGO | ESPECIFICACAO | DESDOBRAMENTO | FONTE | "
                                          "ECONOMICA\nT O T A L | 0,00\nSÃO TOMÉ/MG, 31 de "
                                          "dezembro de 2024.\nJOÃO DA SILVA\n")),
             qPrintable(dump));
}

void tst_Anexo02A::registered()
{
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    test::ExerciseFolder ex(2024);
    ScriptedInteraction ui;
    const std::unique_ptr<Statement> form
        = registry.create(QStringLiteral("TFrmAnexo02A"), ex.dm(), anexo02aRun(), ui);
    QCOMPARE(form->code(), QStringLiteral("BAL_ANX02a"));
    QCOMPARE(form->title(), QStringLiteral("ANEXO 02 - Receita Segundo as Categorias Economicas"));
    QCOMPARE(form->report().layout().page.paper, report::Paper::Letter);
}

void tst_Anexo02A::generatedExerciseMatchesAnexo01()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 3}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    ScriptedInteraction ui;
    TFrmAnexo02A anexo02a(dm, anexo02aRun(), ui);
    QCOMPARE(anexo02a.variant(), Anexo02AVariant::Deductions); // the generator's table: 95 first
    QVERIFY(anexo02a.Query1().recordCount() > 20);
    RunContext run01 = anexo02aRun();
    run01.entry = 0;
    TFrmAnexo01 anexo01(dm, run01, ui);
    const budget::Anexo01Totals &t = anexo01.totals();
    QCOMPARE(anexo02a.total(), t.receitaCorrente + t.receitaCapital);
}

QTEST_MAIN(tst_Anexo02A)
#include "tst_anexo02a.moc"
