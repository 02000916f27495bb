// SPDX-License-Identifier: GPL-3.0-or-later

// Anexos 06 and 07 (TFrmAnexo06, TFrmAnexo07), the work programme: the lines and their project
// and activity totals over one small budget (projects by the first digit in Anexo 06 and by
// TABPROJATIV's type in Anexo 07, commitments after the period's end, reserve commitments,
// extra-budgetary lines, the run's clauses), the pages (a new page and heading per unit in Anexo
// 06, the summary alone without data) and the registry entries.

#include "anexo06layout.h"
#include "datamodule.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "programmefixture.h"
#include "programmestatements.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo06.h"
#include "uanexo07.h"

#include <QtTest>

using namespace tessela;

namespace {

// A run of entry 6 or 7 as the dialog prepares it for a consolidated closing on 31 December:
// the lines take no date, the totals stop at the closing date.
RunContext programmeRun(int entry)
{
    // Dates are set from the year and the closing date only; the clause below is written as
    // MM/DD/YYYY text, the same form every filter string in these tests uses.
    RunContext run;
    run.entry = entry;
    run.setDates(2024, QDate(2024, 12, 31));
    // Only the totals' clause carries the date. lines() overwrites both clauses from each data
    // row, so a row keeps its totals bounded only by repeating this date part in filtroR.
    run.VarFILTROR = QStringLiteral(" AND DESPES.DATAE<='12/31/2024'");
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

// Each entry is FICHA|date|value, one commitment per ficha, all on the same day. Each line's total
// is therefore its single value: ficha 13's 40 becomes the 40.00 of 9999, ficha 15's 7 the 7.00 of
// A001, and ficha 16's 9 the 9.00 of 3001.
const QStringList Committed{"10|2024-03-01|100", "11|2024-03-01|200", "12|2024-03-01|30",
                            "13|2024-03-01|40",  "14|2024-03-01|5",   "15|2024-03-01|7",
                            "16|2024-03-01|9"};

// Writes 'F' to PARAMEDU.RD when reserve commitments are to be left out and 'T' otherwise, so
// every row of lines() sets the flag one way or the other.
void setReserveRule(sql::Connection &c, bool excludeReserve)
{
    c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"),
              {excludeReserve ? QStringLiteral("F") : QStringLiteral("T")});
}

} // namespace

class tst_Anexo0607 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // registerBundledFonts returns a list that must be empty; any entry fails the run before a
    // report is dumped, since every page comparison depends on the fonts.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void lines_data();
    void lines();
    void unitsOnTheirOwnPages();
    void noData();
    void registered();
};

// Each row gives the commitments, the reserve flag and both clauses, with the rows expected from
// each query. Anexo 06 rows start with the órgão, the unit and the unit's name, while Anexo 07
// rows start at the code; an empty field is a column the query left empty.
void tst_Anexo0607::lines_data()
{
    QTest::addColumn<QStringList>("commitments"); // FICHA|date|value[|TPEM]
    QTest::addColumn<bool>("excludeReserve");     // PARAMEDU.RD = 'F'
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QString>("filtroR");
    QTest::addColumn<QStringList>("anexo06"); // org|unid|NUnid|cfpro|NProjAtiv|proj|ativ|total
    QTest::addColumn<QStringList>("anexo07"); // cfpro|NProjAtiv|proj|ativ|total

    // The default totals clause, the same as programmeRun's. Every row but the câmara passes an
    // empty filtroD, so those rows leave the lines unfiltered.
    const QString fim = QStringLiteral(" AND DESPES.DATAE<='12/31/2024'");
    // Prefix for the gabinete's rows, ending in "|" so that the code and the amounts can be
    // appended.
    const QString gabinete = QStringLiteral("02|01|GABINETE DO PREFEITO|");
    // The budget has lines, but without commitments neither query returns a row, so rows come only
    // from committed lines.
    QTest::newRow("no commitments")
        << QStringList() << false << QString() << fim << QStringList() << QStringList();
    // Anexo 06 goes by the first digit ('0' and '2' activity, '3' and '9' project, 'A' neither),
    // Anexo 07 by the type (9999 of type 4 is an activity, A001 of type 1 a project, 2009 without
    // a type and 3001 of type 5 neither). What is neither, or has no name, is listed all the same
    // as "SEM CLASSIFICAÇÃO", its amount in the total alone. Órgão 02.02 has no name.
    QTest::newRow("projects and activities")
        << Committed << false << QString() << fim
        << QStringList{gabinete + "04.122.0002.1001|Construção de Prédios|200.00||200.00",
                       gabinete + "04.122.0002.2001|Manutenção das Atividades||100.00|100.00",
                       "02|02||12.361.0004.0005|Transporte Escolar||30.00|30.00",
                       "02|02||12.361.0004.2009|SEM CLASSIFICAÇÃO||5.00|5.00",
                       "02|02||12.361.0004.3001|Convênio Estadual|9.00||9.00",
                       "02|02||12.361.0004.9999|Reserva de Contingência|40.00||40.00",
                       "02|02||12.361.0004.A001|SEM CLASSIFICAÇÃO|||7.00"}
        << QStringList{"04.122.0002.1001|Construção de Prédios|200.00||200.00",
                       "04.122.0002.2001|Manutenção das Atividades||100.00|100.00",
                       "12.361.0004.0005|Transporte Escolar||30.00|30.00",
                       "12.361.0004.2009|SEM CLASSIFICAÇÃO|||5.00",
                       "12.361.0004.3001|SEM CLASSIFICAÇÃO|||9.00",
                       "12.361.0004.9999|Reserva de Contingência||40.00|40.00",
                       "12.361.0004.A001|Obra Especial|7.00||7.00"};
    // Ficha 10's commitment of 10 January 2025 still yields its line, because the lines take no
    // date. The totals clause stops at 12/31/2024, so its total is 0.00 and its activity column
    // stays empty; 31 December itself still counts for ficha 11.
    QTest::newRow("committed after the period's end: listed at zero")
        << QStringList{"10|2025-01-10|100", "11|2024-12-31|200"} << false << QString() << fim
        << QStringList{gabinete + "04.122.0002.1001|Construção de Prédios|200.00||200.00",
                       gabinete + "04.122.0002.2001|Manutenção das Atividades|||0.00"}
        << QStringList{"04.122.0002.1001|Construção de Prédios|200.00||200.00",
                       "04.122.0002.2001|Manutenção das Atividades|||0.00"};
    // With RD at 'F' both RD commitments leave the totals. Ficha 11 keeps only its untyped 50, and
    // ficha 10, whose only commitment is of type RD, is listed at 0.00.
    QTest::newRow("reserve commitments left out: listed at zero")
        << QStringList{"10|2024-03-01|100|RD", "11|2024-03-01|200|RD", "11|2024-04-01|50"} << true
        << QString() << fim
        << QStringList{gabinete + "04.122.0002.1001|Construção de Prédios|50.00||50.00",
                       gabinete + "04.122.0002.2001|Manutenção das Atividades|||0.00"}
        << QStringList{"04.122.0002.1001|Construção de Prédios|50.00||50.00",
                       "04.122.0002.2001|Manutenção das Atividades|||0.00"};
    // The same RD commitment with the flag at 'T' is summed in full, as 100.00 under activities.
    QTest::newRow("reserve commitments count unless left out")
        << QStringList{"10|2024-03-01|100|RD"} << false << QString() << fim
        << QStringList{gabinete + "04.122.0002.2001|Manutenção das Atividades||100.00|100.00"}
        << QStringList{"04.122.0002.2001|Manutenção das Atividades||100.00|100.00"};
    // The restos of an extra-budgetary line share the code of line 10: neither listed nor summed.
    QTest::newRow("extra-budgetary line")
        << QStringList{"17|2024-03-01|500", "10|2024-03-01|100"} << false << QString() << fim
        << QStringList{gabinete + "04.122.0002.2001|Manutenção das Atividades||100.00|100.00"}
        << QStringList{"04.122.0002.2001|Manutenção das Atividades||100.00|100.00"};
    // Committed plus ficha 18's 70. With EMPRESA=12 in both clauses only ficha 18's line remains,
    // so the clause filters the lines and the totals alike.
    QTest::newRow("the run's clauses: the câmara")
        << (QStringList(Committed) << "18|2024-05-01|70") << false
        << QStringLiteral(" AND DESDIS.EMPRESA=12")
        << QStringLiteral(" AND DESDIS.EMPRESA=12") + fim
        << QStringList{"01|01|CÂMARA MUNICIPAL|01.031.0001.2001|Manutenção das Atividades||70.00|"
                       "70.00"}
        << QStringList{"01.031.0001.2001|Manutenção das Atividades||70.00|70.00"};
}

// Builds the exercise from the row, then runs Anexo 06 and Anexo 07 over the same folder, run and
// interaction; only the entry differs between the two forms.
void tst_Anexo0607::lines()
{
    QFETCH(QStringList, commitments);
    QFETCH(bool, excludeReserve);
    QFETCH(QString, filtroD);
    QFETCH(QString, filtroR);
    QFETCH(QStringList, anexo06);
    QFETCH(QStringList, anexo07);

    // The order is budget, then commitments, then the reserve flag; the flag is written last so
    // that it holds whatever the two writers left in PARAMEDU.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        test::writeProgrammeBudget(c);
        test::writeProgrammeCommitments(c, commitments);
        setReserveRule(c, excludeReserve);
    });
    ScriptedInteraction ui;
    // Both clauses are replaced from the row, so programmeRun's filter matters only where a row
    // repeats it.
    RunContext run = programmeRun(6);
    run.VarFILTROD = filtroD;
    run.VarFILTROR = filtroR;
    TFrmAnexo06 seis(ex.dm(), run, ui);
    // Columns are picked by name in the order given and compared with the row strings, so this
    // order must match the order of the fields in lines_data.
    QCOMPARE(
        test::datasetRows(seis.QueryAnexo6(), {"org", "unid", "NUnid", "cfpro", "NProjAtiv",
                                               "TotalProjeto", "TotalAtividade", "TotalProjAtiv"}),
        anexo06);
    // The run keeps its dates and clauses; TFrmAnexo07 sees exactly what Anexo 06 saw, apart from
    // the entry.
    run.entry = 7;
    TFrmAnexo07 sete(ex.dm(), run, ui);
    QCOMPARE(test::datasetRows(sete.QueryAnexo7(), {"cfpro", "NProjAtiv", "TotalProjeto",
                                                    "TotalAtividade", "TotalProjAtiv"}),
             anexo07);
    // verify() must return an empty string; on failure its text becomes the message.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // Both report the queries they ran with the run's clauses: the totals first, the lines last.
    for (const Statement *form :
         {static_cast<const Statement *>(&seis), static_cast<const Statement *>(&sete)}) {
        // At least three queries per form. The first must carry filtroR and the last filtroD, and
        // since an empty filtroD is contained in any text, the last check only bites in the câmara
        // row.
        const QList<StatementQuery> q = form->queries();
        QVERIFY(q.size() >= 3);
        QVERIFY(q.first().text.contains(filtroR));
        QVERIFY(q.last().text.contains(filtroD));
    }
}

void tst_Anexo0607::unitsOnTheirOwnPages()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        test::writeProgrammeBudget(c);
        test::writeProgrammeCommitments(c, {"10|2024-03-01|100", "11|2024-03-01|200",
                                            "12|2024-03-01|30", "18|2024-03-01|1000.5"});
    });
    RunContext run = programmeRun(6);
    // The closing text and the right-hand signature, enabled by RegiaoDIR, print after TOTAL GERAL
    // on the last page.
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoDIR = true;
    run.assinatura.NOME_DIREITA = QStringLiteral("MARIA SOUZA");
    ScriptedInteraction ui;
    TFrmAnexo06 form(ex.dm(), run, ui);
    // Each unit on its own page under its heading; the names missing from TABORGAO print empty;
    // projects and activities blank when zero on the lines, their sums printed in the headings.
    const QString heading = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                                           "Exercício: | 2024\n"
                                           "ANEXO 06   - PROGRAMA DE TRABALHO\n");
    const QString columns
        = QStringLiteral("CODIGO | ESPECIFICACAO | PROJETOS | ATIVIDADES | T O T A L\n");
    // Each page numbers its unit after CONSOLIDADO, from 1 to 3. TOTAL GERAL sums the unit totals:
    // activities 1.000,50 + 100,00 + 30,00 = 1.130,50, projects 200,00, and the whole 1.330,50.
    QCOMPARE(report::textDump(form.report()),
             "--- page 1/3 ---\n" + heading
                 + "CONSOLIDADO | 1\n"
                   "Orgao:\n01 | PODER LEGISLATIVO\n"
                   "Unidade Orcamentaria:\n01 | CÂMARA MUNICIPAL\n"
                 + columns
                 + "01 | Legislativa | 0,00 | 1.000,50 | 1.000,50\n"
                   "031 | Ação Legislativa | 0,00 | 1.000,50 | 1.000,50\n"
                   "0001 | Processo Legislativo | 0,00 | 1.000,50 | 1.000,50\n"
                   "01.031.0001.2001 | Manutenção das Atividades | 1.000,50 | 1.000,50\n"
                   "TOTAL | 0,00 | 1.000,50 | 1.000,50\n"
                   "--- page 2/3 ---\n"
                 + heading
                 + "CONSOLIDADO | 2\n"
                   "Orgao:\n02 | PODER EXECUTIVO\n"
                   "Unidade Orcamentaria:\n01 | GABINETE DO PREFEITO\n"
                 + columns
                 + "04 | Administração | 200,00 | 100,00 | 300,00\n"
                   "122 | Administração Geral | 200,00 | 100,00 | 300,00\n"
                   "0002 | Gestão Administrativa | 200,00 | 100,00 | 300,00\n"
                   "04.122.0002.1001 | Construção de Prédios | 200,00 | 200,00\n"
                   "04.122.0002.2001 | Manutenção das Atividades | 100,00 | 100,00\n"
                   "TOTAL | 200,00 | 100,00 | 300,00\n"
                   "--- page 3/3 ---\n"
                 + heading
                 + "CONSOLIDADO | 3\n"
                   "Orgao:\n02 | PODER EXECUTIVO\n"
                   "Unidade Orcamentaria:\n02\n"
                 + columns
                 + "12 | Educação | 0,00 | 30,00 | 30,00\n"
                   "361 | Ensino Fundamental | 0,00 | 30,00 | 30,00\n"
                   "0004 | Educação Básica | 0,00 | 30,00 | 30,00\n"
                   "12.361.0004.0005 | Transporte Escolar | 30,00 | 30,00\n"
                   "TOTAL | 0,00 | 30,00 | 30,00\n"
                   "TOTAL GERAL | 200,00 | 1.130,50 | 1.330,50\n"
                   "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                   "MARIA SOUZA\n");
}

void tst_Anexo0607::noData()
{
    // Anexo 06's heading belongs to the unit: without lines only the summary prints. Anexo 07
    // keeps its page header.
    test::ExerciseFolder ex(2024, test::writeProgrammeBudget);
    ScriptedInteraction ui;
    // The budget alone, without commitments, gives neither form a line; each form gets its own
    // copy of programmeRun's context.
    TFrmAnexo06 seis(ex.dm(), programmeRun(6), ui);
    TFrmAnexo07 sete(ex.dm(), programmeRun(7), ui);
    QCOMPARE(report::textDump(seis.report()),
             QStringLiteral("--- page 1/1 ---\nTOTAL GERAL | 0,00 | 0,00 | 0,00\n"));
    // Anexo 07 prints its full header, columns and a zero TOTAL on its single page.
    QCOMPARE(report::textDump(sete.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   7\n"
                            "PROGRAMA   DE   TRABALHO    DO     GOVERNO\n"
                            "DEMONSTRATIVO DE FUNCOES, SUBFUNÇÕES E\n"
                            "PROGRAMAS, POR PROJETOS E ATIVIDADES\n"
                            "CONSOLIDADO | 1\n"
                            "CODIGO | ESPECIFICACAO | PROJETOS | ATIVIDADES | T O T A L\n"
                            "TOTAL | 0,00 | 0,00 | 0,00\n"));
}

void tst_Anexo0607::registered()
{
    StatementRegistry registry;
    // Exactly four forms are registered, in the order compared below. create builds a form by name
    // from the same arguments as the constructors and returns an owning pointer.
    programme::registerProgrammeStatements(registry);
    QCOMPARE(registry.formNames(),
             (QStringList{"TFrmAnexo06", "TFrmAnexo07", "TFrmAnexo08", "TFrmAnexo09"}));
    test::ExerciseFolder ex(2024, test::writeProgrammeBudget);
    ScriptedInteraction ui;
    const std::unique_ptr<Statement> seis
        = registry.create(QStringLiteral("TFrmAnexo06"), ex.dm(), programmeRun(6), ui);
    // Code, title and zoom are read through the Statement interface, not through the concrete
    // form.
    QCOMPARE(seis->code(), QStringLiteral("BAL_ANX06"));
    QCOMPARE(seis->title(), QStringLiteral("ANEXO 06 - Programa de Trabalho"));
    QCOMPARE(seis->previewZoomPercent(), 80);
    const std::unique_ptr<Statement> sete
        = registry.create(QStringLiteral("TFrmAnexo07"), ex.dm(), programmeRun(7), ui);
    QCOMPARE(sete->code(), QStringLiteral("BAL_ANX07"));
    QCOMPARE(sete->title(), QStringLiteral("ANEXO 07 - Demonstrativo Funções, SubFunções e "
                                           "Programas por Projeto e Atividade"));
    // The orientation is read from the layout that report() builds for Anexo 07.
    QCOMPARE(sete->report().layout().page.orientation, report::Orientation::Portrait);
}

QTEST_MAIN(tst_Anexo0607)
#include "tst_anexo0607.moc"
