// SPDX-License-Identifier: GPL-3.0-or-later

// Anexos 08 and 09 (TFrmAnexo08, TFrmAnexo09): the programmes with their ordinary and linked
// parts, and the expenditure by órgão, unit and function, over one small budget (programmes
// without commitments or without a name, links of every kind, totals at or below zero, the
// period's end, reserve commitments, extra-budgetary lines, the run's clauses), and their pages.

#include "datamodule.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "programmefixture.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo08.h"
#include "uanexo09.h"

#include <QtTest>

using namespace tessela;

namespace {

// A run of entry 8 (no date in the clause, DataFIM bounds the commitments) or 9 (the clause
// carries the closing date) for a consolidated closing on 31 December.
RunContext run(int entry)
{
    // Dates are set from the year and the closing date; programmes() calls setDates again with a
    // start and an end to move the upper bound.
    RunContext r;
    r.entry = entry;
    r.setDates(2024, QDate(2024, 12, 31));
    // Only entry 9 gets the date clause. Anexo 08 instead bounds its commitments by the end date,
    // which it passes as its first query's first parameter, as programmes() checks.
    if (entry == 9)
        r.VarFILTROD = QStringLiteral(" AND DESPES.DATAE<='12/31/2024'");
    r.Tipo = QStringLiteral("CONSOLIDADO");
    return r;
}

// Budget first, then commitments, then RD set to 'F' only when asked; otherwise RD keeps whatever
// writeProgrammeBudget left.
test::ExerciseFolder exercise(const QStringList &commitments, bool excludeReserve = false)
{
    return test::ExerciseFolder(2024, [&](sql::Connection &c) {
        test::writeProgrammeBudget(c);
        test::writeProgrammeCommitments(c, commitments);
        if (excludeReserve)
            c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = 'F'"));
    });
}

const QStringList Programa8{"FUNCAO",    "SUBFUNCAO", "PROGRAMA", "NPROGRAMA",
                            "ORDINARIO", "VINCULADO", "TOTAL"};
// Anexo 09's columns in the order of the expected rows: órgão, unit and function, each followed by
// its name, then the sum.
const QStringList Linha9{"org", "NOrg", "unid", "NUnid", "funcao", "NFuncao", "Total"};

} // namespace

class tst_Anexo0809 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void programmes_data();
    void programmes();
    void functions_data();
    void functions();
    void pages();
    void noData();
};

void tst_Anexo0809::programmes_data()
{
    QTest::addColumn<QStringList>("commitments"); // FICHA|date|value[|TPEM[|link]]
    QTest::addColumn<bool>("excludeReserve");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QStringList>("rows"); // FUNCAO|SUBFUNCAO|PROGRAMA|NPROGRAMA|ORD|VINC|TOTAL

    const QDate fim(2024, 12, 31);
    // Every programme of the budget, committed or not; 0077 has no name: "SEM CLASSIFICAÇÃO".
    const QString legislativo = QStringLiteral("01|031|0001|Processo Legislativo|||");
    const QString financeira = QStringLiteral("04|122|0003|Gestão Financeira|||");
    const QString administrativa = QStringLiteral("04|122|0002|Gestão Administrativa|");
    const QString educacao = QStringLiteral("12|361|0004|Educação Básica|");
    const QString semNome = QStringLiteral("04|122|0077|SEM CLASSIFICAÇÃO|||");
    // Anexo 08 lists every programme, committed or not; without commitments all three amounts are
    // empty.
    QTest::newRow("no commitments")
        << QStringList() << false << fim << QString()
        << QStringList{legislativo, administrativa + "||", financeira, semNome, educacao + "||"};
    // Linked by the type of the commitment's own link: V is linked; R, a null type and a code
    // missing from VINCODIGO are ordinary.
    QTest::newRow("ordinary and linked")
        << QStringList{"10|2024-03-01|100|OR|001.110", "11|2024-03-01|50|OR|002.220",
                       "19|2024-03-01|20|OR|003.312", "12|2024-03-01|30|OR|009.999",
                       "21|2024-03-01|1000|OR|002.220"}
        << false << fim << QString()
        << QStringList{legislativo, administrativa + "170.00|50.00|120.00", financeira,
                       "04|122|0077|SEM CLASSIFICAÇÃO|1000.00|1000.00|0.00",
                       educacao + "30.00||30.00"};
    // The ordinary part stays empty when the whole commitment is at or below zero. Ficha 10's 100
    // and -100 give 0.00 with no ordinary part, and education's linked -5 gives -5.00|-5.00 with
    // none. A positive whole that is fully linked, as 0077's 1000 above, still shows 0.00.
    QTest::newRow("no ordinary part at zero or below")
        << QStringList{"10|2024-03-01|100", "10|2024-04-01|-100", "12|2024-03-01|-5|OR|002.220"}
        << false << fim << QString()
        << QStringList{legislativo, administrativa + "0.00||", financeira, semNome,
                       educacao + "-5.00|-5.00|"};
    // The December 2023 commitment and the one of 30 June both count, and the one of 1 July does
    // not: 10 + 20 = 30.00.
    QTest::newRow("up to the end date, no lower bound")
        << QStringList{"10|2023-12-01|10", "10|2024-06-30|20", "10|2024-07-01|40"} << false
        << QDate(2024, 6, 30) << QString()
        << QStringList{legislativo, administrativa + "30.00||30.00", financeira, semNome,
                       educacao + "||"};
    // With RD at 'F', ficha 10's RD commitment drops out and only ficha 11's 50 remains in 0002.
    QTest::newRow("reserve commitments left out")
        << QStringList{"10|2024-03-01|100|RD", "11|2024-03-01|50"} << true << fim << QString()
        << QStringList{legislativo, administrativa + "50.00||50.00", financeira, semNome,
                       educacao + "||"};
    // Ficha 17's 500 is extra-budgetary and appears in no programme; ficha 10's 100 is the whole
    // of 0002.
    QTest::newRow("extra-budgetary commitments left out")
        << QStringList{"17|2024-03-01|500", "10|2024-03-01|100"} << false << fim << QString()
        << QStringList{legislativo, administrativa + "100.00||100.00", financeira, semNome,
                       educacao + "||"};
    // With a DESDIS clause only programmes with a matching commitment are listed. Ficha 18's 70,
    // linked, leaves 0001 alone with an ordinary part of 0.00.
    QTest::newRow("the run's clause over DESDIS")
        << QStringList{"10|2024-03-01|100", "18|2024-03-01|70|OR|002.220"} << false << fim
        << QStringLiteral(" AND DESDIS.EMPRESA=12")
        << QStringList{"01|031|0001|Processo Legislativo|70.00|70.00|0.00"};
}

// setDates runs again with 1 January as the start and the row's end as the upper bound. Anexo 08
// runs two queries, and the first takes that end as its first parameter.
void tst_Anexo0809::programmes()
{
    QFETCH(QStringList, commitments);
    QFETCH(bool, excludeReserve);
    QFETCH(QDate, end);
    QFETCH(QString, filtroD);
    QFETCH(QStringList, rows);

    test::ExerciseFolder ex = exercise(commitments, excludeReserve);
    RunContext r = run(8);
    r.setDates(2024, QDate(2024, 12, 31), QDate(2024, 1, 1), end);
    r.VarFILTROD = filtroD;
    ScriptedInteraction ui;
    TFrmAnexo08 form(ex.dm(), r, ui);
    QCOMPARE(test::datasetRows(form.QueryAnexo8(), Programa8), rows);
    const QList<StatementQuery> q = form.queries();
    QCOMPARE(q.size(), 2);
    QCOMPARE(q[0].params.value(0).toDate(), end);
}

// Unlike Anexo 08, Anexo 09 lists only órgão, unit and function combinations with commitments,
// ordered by órgão and unit.
void tst_Anexo0809::functions_data()
{
    QTest::addColumn<QStringList>("commitments");
    QTest::addColumn<bool>("excludeReserve");
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QStringList>("rows"); // org|NOrg|unid|NUnid|funcao|NFuncao|Total

    const QString fim = QStringLiteral(" AND DESPES.DATAE<='12/31/2024'");
    const QString camara
        = QStringLiteral("01|PODER LEGISLATIVO|01|CÂMARA MUNICIPAL|01|Legislativa|");
    const QString gabinete
        = QStringLiteral("02|PODER EXECUTIVO|01|GABINETE DO PREFEITO|04|Administração|");
    const QString educacao = QStringLiteral("02|PODER EXECUTIVO|02||12|Educação|");
    QTest::newRow("no commitments") << QStringList() << false << fim << QStringList();
    // Ficha 17 is left out. The rest sum by function: 100 + 50 = 150.00 in administração, ficha
    // 18's 7.25 in the câmara, and ficha 12's 30 in the unnamed unit 02.02.
    QTest::newRow("only functions with commitments, extra-budgetary lines left out")
        << QStringList{"10|2024-03-01|100", "11|2024-03-01|50", "12|2024-03-01|30",
                       "17|2024-03-01|500", "18|2024-03-01|7.25"}
        << false << fim << QStringList{camara + "7.25", gabinete + "150.00", educacao + "30.00"};
    // Anexo 09 takes no end-date parameter; the bound comes from the clause alone. So 10 + 20 =
    // 30.00, and the 40 of 1 July falls outside.
    QTest::newRow("up to the end in the clause")
        << QStringList{"10|2023-12-01|10", "10|2024-06-30|20", "10|2024-07-01|40"} << false
        << QStringLiteral(" AND DESPES.DATAE<='06/30/2024'") << QStringList{gabinete + "30.00"};
    // With RD at 'F' the gabinete's only commitment is of type RD, so its row disappears.
    QTest::newRow("reserve commitments left out")
        << QStringList{"10|2024-03-01|100|RD", "12|2024-03-01|30"} << true << fim
        << QStringList{educacao + "30.00"};
    // EMPRESA=1 keeps ficha 10's line and drops ficha 18's.
    QTest::newRow("the run's clause: one entity")
        << QStringList{"10|2024-03-01|100", "18|2024-03-01|7"} << false
        << QStringLiteral(" AND DESDIS.EMPRESA=1") + fim << QStringList{gabinete + "100.00"};
}

void tst_Anexo0809::functions()
{
    QFETCH(QStringList, commitments);
    QFETCH(bool, excludeReserve);
    QFETCH(QString, filtroD);
    QFETCH(QStringList, rows);

    test::ExerciseFolder ex = exercise(commitments, excludeReserve);
    RunContext r = run(9);
    r.VarFILTROD = filtroD;
    ScriptedInteraction ui;
    TFrmAnexo09 form(ex.dm(), r, ui);
    QCOMPARE(test::datasetRows(form.QueryAnexo9(), Linha9), rows);
    // The row's clause must reach the last query, the one that yields the lines.
    QVERIFY(form.queries().last().text.contains(filtroD));
}

// One linked commitment (ficha 10, 002.220), two ordinary ones and ficha 18's 1234.5. Function and
// subfunction subtotals show the linked 0,00, while programme lines drop the linked amount when it
// is zero, as for 0001 and 0004.
void tst_Anexo0809::pages()
{
    test::ExerciseFolder ex = exercise({"10|2024-03-01|100|OR|002.220", "11|2024-03-01|50",
                                        "12|2024-03-01|30", "18|2024-03-01|1234.5"});
    ScriptedInteraction ui;
    RunContext r = run(8);
    r.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    // RegiaoESQ puts the signature on the left, printed after the closing text below TOTAL.
    r.RegiaoESQ = true;
    r.assinatura.NOME_ESQUERDA = QStringLiteral("JOÃO DA SILVA");
    TFrmAnexo08 oito(ex.dm(), r, ui);
    // Under "ORDINARIO" the ordinary part, under "T O T A L" the whole commitment; the linked part
    // blank when zero on a programme; a programme without commitments without amounts, one without
    // a name as "SEM CLASSIFICAÇÃO".
    QCOMPARE(report::textDump(oito.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   8\n"
                            "DEMONSTRATIVO DA DESPESA POR FUNCOES,\n"
                            "SUBFUNÇÕES E PROGRAMAS CONFORME\n"
                            "VINCULO COM RECURSOS\n"
                            "CONSOLIDADO | 1\n"
                            "CODIGO | ESPECIFICACAO | ORDINARIO | VINCULADO | T O T A L\n"
                            "01 | Legislativa | 1.234,50 | 0,00 | 1.234,50\n"
                            "01 | 031 | Ação Legislativa | 1.234,50 | 0,00 | 1.234,50\n"
                            "01 | 031 | 0001 | Processo Legislativo | 1.234,50 | 1.234,50\n"
                            "04 | Administração | 50,00 | 100,00 | 150,00\n"
                            "04 | 122 | Administração Geral | 50,00 | 100,00 | 150,00\n"
                            "04 | 122 | 0002 | Gestão Administrativa | 50,00 | 100,00 | 150,00\n"
                            "04 | 122 | 0003 | Gestão Financeira\n"
                            "04 | 122 | 0077 | SEM CLASSIFICAÇÃO\n"
                            "12 | Educação | 30,00 | 0,00 | 30,00\n"
                            "12 | 361 | Ensino Fundamental | 30,00 | 0,00 | 30,00\n"
                            "12 | 361 | 0004 | Educação Básica | 30,00 | 30,00\n"
                            "TOTAL | 1.314,50 | 100,00 | 1.414,50\n"
                            "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                            "JOÃO DA SILVA\n"));
    // The órgão and the unit with their totals over the functions; the unit without a name.
    TFrmAnexo09 nove(ex.dm(), run(9), ui);
    // Each órgão nests its units and each unit its functions. Órgão 02 is 150,00 + 30,00 = 180,00,
    // and the grand total of 1.234,50 + 180,00 = 1.414,50 equals Anexo 08's.
    QCOMPARE(report::textDump(nove.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   9\n"
                            "DEMONSTRATIVO DA DESPESA POR ORGAO E UNIDADE\n"
                            "CONSOLIDADO | 1\n"
                            "ORGAOS\n"
                            "01 | PODER LEGISLATIVO | 1.234,50\n"
                            "01 | 01 | CÂMARA MUNICIPAL | 1.234,50\n"
                            "01 | Legislativa | 1.234,50\n"
                            "02 | PODER EXECUTIVO | 180,00\n"
                            "02 | 01 | GABINETE DO PREFEITO | 150,00\n"
                            "04 | Administração | 150,00\n"
                            "02 | 02 | 30,00\n"
                            "12 | Educação | 30,00\n"
                            "T O T A L   G E R A L | 1.414,50\n"));
}

void tst_Anexo0809::noData()
{
    // Without rows both still print their page header and summary.
    test::ExerciseFolder ex(2024);
    ScriptedInteraction ui;
    // The folder gets no writer, so neither form has rows to print.
    TFrmAnexo08 oito(ex.dm(), run(8), ui);
    TFrmAnexo09 nove(ex.dm(), run(9), ui);
    QCOMPARE(report::textDump(oito.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   8\n"
                            "DEMONSTRATIVO DA DESPESA POR FUNCOES,\n"
                            "SUBFUNÇÕES E PROGRAMAS CONFORME\n"
                            "VINCULO COM RECURSOS\n"
                            "CONSOLIDADO | 1\n"
                            "CODIGO | ESPECIFICACAO | ORDINARIO | VINCULADO | T O T A L\n"
                            "TOTAL | 0,00 | 0,00 | 0,00\n"));
    // Anexo 09's summary is its grand total alone, at 0,00.
    QCOMPARE(report::textDump(nove.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   9\n"
                            "DEMONSTRATIVO DA DESPESA POR ORGAO E UNIDADE\n"
                            "CONSOLIDADO | 1\n"
                            "ORGAOS\n"
                            "T O T A L   G E R A L | 0,00\n"));
}

QTEST_MAIN(tst_Anexo0809)
#include "tst_anexo0809.moc"
