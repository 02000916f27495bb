// SPDX-License-Identifier: GPL-3.0-or-later

// The per-entry table of the statement runs: list texts, clauses built for each closing scope and
// for the user's scope, forms chosen by exercise, publication codes and file names.

#include "anexos.h"
#include "consolidation.h"
#include "schema.h"
#include "tempdatabase.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

// Each slot pair works the same way. The _data slot adds named columns and rows, and the test slot
// fetches inputs with QFETCH and checks results with QTEST, which looks up the expected column by
// name.
class tst_Anexos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts();
    void closingClauses_data();
    void closingClauses();
    void userScopeClauses_data();
    void userScopeClauses();
    void formByExercise_data();
    void formByExercise();
    void codes_data();
    void codes();
};

// Checks list texts at both ends of the table and that entry 21 yields an empty string. It also
// checks that the closing variant differs from the plain text only for entries that have one (12
// and 19, but not 18).
void tst_Anexos::texts()
{
    QCOMPARE(
        entryText(0),
        QStringLiteral("Anexo 01   - Demonstrativo Receita e Despesa Segundo Categoria Econômica"));
    QCOMPARE(entryText(1), QStringLiteral("Anexo 02A - Receita Segundo as Categorias Economicas"));
    QCOMPARE(entryText(19), QStringLiteral("Balanço e Análise"));
    QCOMPARE(entryText(20), QStringLiteral("Relatório da Situação Econômico-Financeira"));
    QCOMPARE(entryText(21), QString());
    QCOMPARE(entryTextWithClosing(12), QStringLiteral("Anexo 12 - Balanço Orçamentário"));
    QCOMPARE(entryTextWithClosing(19), QStringLiteral("Balanço Analise"));
    QCOMPARE(entryTextWithClosing(18), entryText(18));
    // Scans every entry: exactly 12 to 17 and 19 depend on the closing, so any new
    // closing-dependent entry must be added to this list.
    QList<int> closing;
    for (int i = 0; i < entryCount(); ++i)
        if (dependsOnClosing(i))
            closing.append(i);
    QCOMPARE(closing, (QList<int>{12, 13, 14, 15, 16, 17, 19}));
    // The statements of Lei 4.320/64 carry their legal names wherever a citizen or the
    // accountant reads them: list texts and publication titles (the program's own name is
    // Tessela).
    QCOMPARE(entryText(13), QStringLiteral("Anexo 13   - Balanço Financeiro"));
    QCOMPARE(entryTextWithClosing(14), QStringLiteral("Anexo 14 - Balanço Patrimonial"));
    QCOMPARE(entrySpec(19, 2024).title, QStringLiteral("ANEXO 19 - Balanço e Análise"));
    // All three texts of every entry are checked, so a title containing the program's name fails
    // here whichever entry it is in.
    for (int i = 0; i < entryCount(); ++i)
        for (const QString &text :
             {entryText(i), entryTextWithClosing(i), entrySpec(i, 2024).title})
            QVERIFY2(!text.contains(QLatin1String("Tessela")), qPrintable(text));
}

// R and D are the expected VarFILTROR and VarFILTROD, and tipoCaption is the scope's Tipo(). The
// tipo values name the scope as the row names read: 5 entity, 1 consolidated, 2 direct
// administration, 6 group. Expected strings are compared exactly, spacing included.
void tst_Anexos::closingClauses_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("D");
    QTest::addColumn<QString>("tipoCaption");

    // The caption joins the prefix with the name of entity 3 as closingClauses inserts it.
    const QString ent = QStringLiteral("ENTIDADE: CÂMARA");
    // Each entry restricts only the sides it reads. Anexo 01 filters both R and D on entity 3, 02B
    // filters only D and adds a date bound, and 10 filters only R.
    QTest::newRow("entity, Anexo 01") << 5 << 2024 << 0 << " AND RECDIS.EMPRESA=3"
                                      << " AND DESDIS.EMPRESA=3" << ent;
    QTest::newRow("entity, Anexo 02B")
        << 5 << 2024 << 2 << ""
        << " AND DESDIS.EMPRESA=3 AND DESPES.DATAE<='12/31/2024'" << ent;
    QTest::newRow("entity, Anexo 06")
        << 5 << 2024 << 6 << " AND DESDIS.EMPRESA=3 AND DESPES.DATAE<='12/31/2024'"
        << " AND DESDIS.EMPRESA=3" << ent;
    QTest::newRow("entity, Anexo 08") << 5 << 2024 << 8 << ""
                                      << " AND DESDIS.EMPRESA=3" << ent;
    QTest::newRow("entity, Anexo 10") << 5 << 2024 << 10 << " AND RECDIS.EMPRESA=3"
                                      << "" << ent;
    // Anexo 11, and Anexo 12 from 2009, ignore the entity closing: both clauses stay empty and the
    // caption reads CONSOLIDADO. Anexo 12 of 2008 still filters by entity.
    QTest::newRow("entity, Anexo 11 builds its own") << 5 << 2024 << 11 << ""
                                                     << ""
                                                     << "CONSOLIDADO";
    QTest::newRow("entity, Anexo 12 of 2009") << 5 << 2009 << 12 << ""
                                              << ""
                                              << "CONSOLIDADO";
    QTest::newRow("entity, Anexo 12 of 2008") << 5 << 2008 << 12 << ""
                                              << " WHERE A.EMPRESA=3" << ent;
    QTest::newRow("entity, Anexo 14") << 5 << 2024 << 14 << ""
                                      << " WHERE A.EMPRESA=3" << ent;
    QTest::newRow("entity, Anexo 18") << 5 << 2024 << 18 << " WHERE A.EMPRESA=3"
                                      << " AND DESDIS.EMPRESA=3 AND A.DTPAG<='12/31/2024'" << ent;
    QTest::newRow("entity, analysis") << 5 << 2024 << 19 << ""
                                      << " WHERE A.EMPRESA=3" << ent;
    QTest::newRow("entity, economic-financial report") << 5 << 2024 << 20 << " AND RECDIS.EMPRESA=3"
                                                       << " AND DESDIS.EMPRESA=3" << ent;
    // With tipo 1, Anexo 12 of 2008 gets no clause and 02B keeps only its date bound.
    QTest::newRow("consolidated, Anexo 12 of 2008") << 1 << 2008 << 12 << ""
                                                    << ""
                                                    << "CONSOLIDADO";
    QTest::newRow("consolidated, Anexo 02B") << 1 << 2024 << 2 << ""
                                             << " AND DESPES.DATAE<='12/31/2024'"
                                             << "CONSOLIDADO";
    // Direct administration filters through the entities whose ADM is 'D' rather than listing
    // codes.
    QTest::newRow("direct administration, Anexo 16")
        << 2 << 2024 << 16 << ""
        << " WHERE A.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'D')"
        << "Administração Direta";
    // Group 3 holds entities 1 and 4. Neither is inserted in TABEMPRESA, yet both are expected in
    // the clause, with the double space kept.
    QTest::newRow("group, Anexo 17") << 6 << 2024 << 17 << ""
                                     << " WHERE (A.EMPRESA=1 OR  A.EMPRESA=4)"
                                     << "GRUPO DE ENTIDADES: SAÚDE";
}

// Builds a fresh schema for each row. It holds the exercise in CADCLI, entity 3, group 3 with
// members 1 and 4, and one FINAL row of the row's tipo for entity 3 on 2024-12-31. That date shows
// as '12/31/2024' in the dated clauses.
void tst_Anexos::closingClauses()
{
    QFETCH(int, tipo);
    QFETCH(int, exercise);
    QFETCH(int, entry);
    test::TempDatabase db;
    sql::Connection &c = db.connection();
    database::Schema::create(c);
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES (?)"), {QString::number(exercise)});
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'CÂMARA')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'SAÚDE')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 1)"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 4)"));
    c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (?, 3, '2024-12-31')"),
              {tipo});
    // Unlike userScopeClauses, the context is left at its defaults and a FINAL row exists, so the
    // clauses here come from the closing.
    ConsolidationContext context;
    ConsolidationScope scope(c, context);
    const Clauses clauses = buildClauses(entrySpec(entry, exercise), scope);
    QTEST(clauses.VarFILTROR, "R");
    QTEST(clauses.VarFILTROD, "D");
    QTEST(scope.Tipo(), "tipoCaption");
}

// With the user's filter the end date goes in as given, '30.06.2024', unlike the '12/31/2024' form
// built from a closing. The start date appears in no expected clause.
void tst_Anexos::userScopeClauses_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("D");

    // An empty entity and group mean consolidated: Anexo 09 gets only its date bound in D, and
    // Anexo 01 no clause at all.
    QTest::newRow("consolidated, Anexo 09") << ""
                                            << "" << 9 << ""
                                            << " AND DESPES.DATAE<='30.06.2024'";
    QTest::newRow("consolidated, Anexo 01") << ""
                                            << "" << 0 << ""
                                            << "";
    QTest::newRow("entity, Anexo 01") << "12"
                                      << "" << 0 << " AND RECDIS.EMPRESA=12"
                                      << " AND DESDIS.EMPRESA=12";
    // Group 7's members 1 and 4 are spelled out on both sides, and D adds the date bound.
    QTest::newRow("group, Anexo 18") << ""
                                     << "7" << 18 << " WHERE (A.EMPRESA=1 OR  A.EMPRESA=4)"
                                     << " AND (DESDIS.EMPRESA=1 OR  DESDIS.EMPRESA=4) AND "
                                        "A.DTPAG<='30.06.2024'";
}

// No FINAL row is written here; the scope comes from the context's user filter, entity and group
// codes and dates.
void tst_Anexos::userScopeClauses()
{
    QFETCH(QString, entity);
    QFETCH(QString, group);
    QFETCH(int, entry);
    test::TempDatabase db;
    sql::Connection &c = db.connection();
    database::Schema::create(c);
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2024')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CÂMARA')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'EDUCAÇÃO')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1)"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 4)"));
    ConsolidationContext context;
    context.userFilter = true;
    context.entityCode = entity;
    context.groupCode = group;
    context.startDate = QStringLiteral("01.01.2024");
    context.endDate = QStringLiteral("30.06.2024");
    ConsolidationScope scope(c, context);
    const Clauses clauses = buildClauses(entrySpec(entry, 2024), scope);
    QTEST(clauses.VarFILTROR, "R");
    QTEST(clauses.VarFILTROD, "D");
}

// Rows straddle the years where the chosen form changes: 12 and 13 between 2008 and 2009, and 17
// between 2006 and 2007. Forms worked through their own screen carry an empty report name.
void tst_Anexos::formByExercise_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<bool>("ownScreen");

    QTest::newRow("12 in 2008") << 12 << 2008 << "TFrmAnexo12"
                                << "Relatorio12" << false;
    QTest::newRow("12 in 2009") << 12 << 2009 << "TFrmBalancoOrcamentario"
                                << "Relatorio" << false;
    QTest::newRow("13 in 2008") << 13 << 2008 << "TFrmAnexo13"
                                << "Relatorio13" << false;
    QTest::newRow("13 in 2009") << 13 << 2009 << "TFrmBalancoFinanceiro"
                                << "Relatorio" << false;
    QTest::newRow("14 in 2009") << 14 << 2009 << "TFrmBalancoPatrimonialBal"
                                << "Relatorio" << false;
    QTest::newRow("15 in 2008") << 15 << 2008 << "TFrmAnexo15"
                                << "Relatorio15" << false;
    QTest::newRow("16") << 16 << 2024 << "TFrmAnexo16"
                        << "" << true;
    QTest::newRow("17 in 2006") << 17 << 2006 << "TFrmAnexo17_2006"
                                << "" << true;
    QTest::newRow("17 in 2007") << 17 << 2007 << "TFrmAnexo17"
                                << "" << true;
    QTest::newRow("02C") << 3 << 2024 << "TFrmAnexo02C"
                         << "relatorio3" << false;
    QTest::newRow("economic-financial report") << 20 << 2024 << "TFrmSituacao"
                                               << "Relatorio" << false;
}

void tst_Anexos::formByExercise()
{
    QFETCH(int, entry);
    QFETCH(int, exercise);
    const EntrySpec definition = entrySpec(entry, exercise);
    QTEST(definition.form, "form");
    QTEST(definition.reportName, "reportName");
    QTEST(definition.ownScreen, "ownScreen");
}

// publishesItself marks entries 17 and 19. Entry 16 has no code or title yet still yields the file
// code BAL_ANX16, which fileCode derives from the entry alone.
void tst_Anexos::codes_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("publishesItself");

    QTest::newRow("01") << 0 << "BAL_ANX01"
                        << "ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica"
                        << "BAL_ANX01" << false;
    QTest::newRow("02a") << 1 << "BAL_ANX02a"
                         << "ANEXO 02 - Receita Segundo as Categorias Economicas"
                         << "BAL_ANX02a" << false;
    QTest::newRow("16 has none") << 16 << ""
                                 << ""
                                 << "BAL_ANX16" << false;
    QTest::newRow("17") << 17 << "BAL_ANX17"
                        << "ANEXO 17 - Demonstrativo da Dívida Flutuante"
                        << "BAL_ANX17" << true;
    QTest::newRow("19") << 19 << "BAL_ANX19"
                        << "ANEXO 19 - Balanço e Análise"
                        << "BAL_ANX19" << true;
    QTest::newRow("economic-financial report") << 20 << "BAL_SITUACAO"
                                               << "Relatório da Situação Econômico-Financeira"
                                               << "BAL_SITUACAO" << false;
}

// Codes and titles are read for 2024 only; fileCode takes no exercise.
void tst_Anexos::codes()
{
    QFETCH(int, entry);
    const EntrySpec definition = entrySpec(entry, 2024);
    QTEST(definition.code, "code");
    QTEST(definition.title, "title");
    QTEST(fileCode(entry), "file");
    QTEST(definition.publishesItself, "publishesItself");
}

// No widgets are created, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(tst_Anexos)
#include "tst_anexos.moc"
