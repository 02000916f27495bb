// SPDX-License-Identifier: GPL-3.0-or-later

// The filter builder over the closing scope and the user's scope, and the start-up closing check.

#include "connection.h"
#include "consolidation.h"
#include "tempdatabase.h"

#include <QtTest>

using namespace tessela;
using tessela::test::TempDatabase;

namespace {

// Rows the scope looks up by code. CADCLI.MEXER holds the exercise, and it is inserted per test.
// TABEMPRESA gives each entity's name and its ADM letter, 'D' or 'I'. Group 7 has members 1 and 4,
// while group 8 has none. Of the two link codes, only '002'/'200' has CLASSE 'A'.
const char *const Fixture = R"(
CREATE TABLE CADCLI (MEXER VARCHAR(4), CLNT1 VARCHAR(80));
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), ADM CHAR(1));
CREATE TABLE TABEMPGRUPO (GRUPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60));
CREATE TABLE TABEMPREL (GRUPO INTEGER NOT NULL, EMPRESA INTEGER NOT NULL);
CREATE TABLE VINGRUPO (VINGRUPO CHAR(3) NOT NULL PRIMARY KEY, VINGRUPONOME VARCHAR(40));
CREATE TABLE VINCODIGO (VINGRUPO CHAR(3) NOT NULL, VINCODIGO CHAR(3) NOT NULL, VINCODIGONOME VARCHAR(40),
  TIPO CHAR(1), CLASSE CHAR(1));
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA MUNICIPAL', 'D');
INSERT INTO TABEMPRESA VALUES (3, 'CÂMARA MUNICIPAL', 'D');
INSERT INTO TABEMPRESA VALUES (4, 'SAAE', 'I');
INSERT INTO TABEMPGRUPO VALUES (7, 'EXECUTIVO E AUTARQUIA');
INSERT INTO TABEMPGRUPO VALUES (8, 'SEM MEMBROS');
INSERT INTO TABEMPREL VALUES (7, 1);
INSERT INTO TABEMPREL VALUES (7, 4);
INSERT INTO VINGRUPO VALUES ('001', 'TESOURO');
INSERT INTO VINGRUPO VALUES ('002', 'SAAE');
INSERT INTO VINCODIGO VALUES ('001', '100', 'RECURSOS ORDINÁRIOS', 'R', NULL);
INSERT INTO VINCODIGO VALUES ('002', '200', 'TARIFAS DE ÁGUA', 'V', 'A');
)";

// Kept apart from Fixture so that a test can omit FINAL altogether (the warning path, and the
// user's scope) or create it and add rows of its own.
const char *const FinalTable
    = "CREATE TABLE FINAL (TIPO INTEGER, EMPRESA INTEGER, VINGRUPO CHAR(3), "
      "VINCODIGO CHAR(3), DATA DATE);";

} // namespace

// Each slot builds a ConsolidationScope over a TempDatabase loaded from Fixture. The scope reads
// the closing table FINAL, or the user's ConsolidationContext when userFilter is set. MontaFiltro
// returns the clause and Tipo returns the caption of that same call.
class tst_Consolidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingScope_data();
    void closingScope();
    void userScope_data();
    void userScope();
    void withoutClosingTable();
    void captionRewrittenOnEveryCall_data();
    void captionRewrittenOnEveryCall();
    void groupClauseRunsOverJoinedTables();
    void startUpCheck();
};

// Each row stores one FINAL row, then asks for the clause and caption. TIPO selects the kind: 1
// consolidated, 2 direct, 3 indirect or a link up to 2006, 4 link, 5 entity, 6 group. Example:
// TIPO 5 with EMPRESA 3, entity alias DESDIS and date column DESPES.DATAE gives " AND
// DESDIS.EMPRESA=3 AND DESPES.DATAE<='12/31/2024'". FINAL.DATA is written month/day/year.
void tst_Consolidation::closingScope_data()
{
    QTest::addColumn<QString>("exercise");
    // The row is pasted verbatim into an INSERT, so strings and dates need their SQL quotes here.
    QTest::addColumn<QString>("finalRow");    // values of TIPO, EMPRESA, VINGRUPO, VINCODIGO, DATA
    QTest::addColumn<QStringList>("aliases"); // group, link, entity, date column, keyword
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("tipo");
    // With a date column, a date condition is appended after any scope condition, always joined by
    // AND.
    const QStringList despes{"DESPES", "DESPES", "DESDIS", "DESPES.DATAE", "AND"};
    // With no date column there is no date condition. Because the keyword is WHERE, the first
    // condition starts with " WHERE ".
    const QStringList plainA{"A", "A", "A", "", "WHERE"};
    QTest::newRow("consolidated") << "2024"
                                  << "1, NULL, NULL, NULL, '2024-12-31'" << plainA << ""
                                  << "CONSOLIDADO";
    QTest::newRow("consolidated with a date")
        << "2024"
        << "1, NULL, NULL, NULL, '2024-12-31'" << despes << " AND DESPES.DATAE<='12/31/2024'"
        << "CONSOLIDADO";
    QTest::newRow("entity 3 on the expenditure clause")
        << "2024"
        << "5, 3, NULL, NULL, '2024-12-31'" << despes
        << " AND DESDIS.EMPRESA=3 AND DESPES.DATAE<='12/31/2024'"
        << "ENTIDADE: CÂMARA MUNICIPAL";
    QTest::newRow("direct administration")
        << "2024"
        << "2, NULL, NULL, NULL, '2024-12-31'" << plainA
        << " WHERE A.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'D')"
        << "Administração Direta";
    // Up to 2006, direct administration is not chosen by ADM. The clause instead drops rows whose
    // group or code has CLASSE 'A', naming the group and link aliases. From 2007 on, ADM decides,
    // as the next row shows.
    QTest::newRow("direct administration up to 2006")
        << "2006"
        << "2, NULL, NULL, NULL, '2006-12-31'" << QStringList{"G", "L", "E", "", "AND"}
        << " AND (G.VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A') OR "
           "L.VINCODIGO NOT "
           "IN (SELECT VINCODIGO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A'))"
        << "Administração Direta";
    QTest::newRow("indirect administration")
        << "2007"
        << "3, NULL, NULL, NULL, '2007-12-31'" << plainA
        << " WHERE A.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'I')"
        << "Adm Indireta";
    // Up to 2006, TIPO 3 with a group and code filters on both. The caption then adds the group's
    // and the code's names from VINGRUPO and VINCODIGO.
    QTest::newRow("indirect administration up to 2006, by link")
        << "2005"
        << "3, NULL, '002', '200', '2005-12-31'" << QStringList{"G", "L", "E", "", "AND"}
        << " AND G.VINGRUPO='002' AND L.VINCODIGO='200'"
        << "Adm Indireta - SAAE - TARIFAS DE ÁGUA";
    // With VINCODIGO null, only the group condition is kept. The caption reads "Adm Direta" plus
    // the group name, even though TIPO is 3.
    QTest::newRow("link of the treasury up to 2006")
        << "2005"
        << "3, NULL, '001', NULL, '2005-12-31'" << plainA << " WHERE A.VINGRUPO='001'"
        << "Adm Direta - TESOURO";
    QTest::newRow("resource link")
        << "2024"
        << "4, NULL, '001', '100', '2024-06-30'" << QStringList{"G", "L", "E", "X.DATA", "AND"}
        << " AND G.VINGRUPO='001' AND L.VINCODIGO='100' AND X.DATA<='06/30/2024'"
        << "Vinculo - TESOURO - RECURSOS ORDINÁRIOS";
    // Each member becomes alias.EMPRESA=code. They are joined by " OR " followed by a second space
    // and wrapped in parentheses. A group with no members (the next row) gives an empty clause but
    // keeps the group caption.
    QTest::newRow("group of entities")
        << "2024"
        << "6, 7, NULL, NULL, '2024-12-31'" << plainA << " WHERE (A.EMPRESA=1 OR  A.EMPRESA=4)"
        << "GRUPO DE ENTIDADES: EXECUTIVO E AUTARQUIA";
    QTest::newRow("group without members") << "2024"
                                           << "6, 8, NULL, NULL, '2024-12-31'" << plainA << ""
                                           << "GRUPO DE ENTIDADES: SEM MEMBROS";
    // FINAL exists but holds no row, so no scope condition is added and the caption is
    // CONSOLIDADO. The date condition still appears, comparing against 12/30/1899 rather than the
    // exercise's end.
    QTest::newRow("closing table without a row")
        << "2024"
        << "" << despes << " AND DESPES.DATAE<='12/30/1899'"
        << "CONSOLIDADO";
}

// CADCLI.MEXER is set to the row's exercise before the scope is built. The scope is given the
// exercise as a number, plus a sink that collects any message it would show.
void tst_Consolidation::closingScope()
{
    QFETCH(QString, exercise);
    QFETCH(QString, finalRow);
    QFETCH(QStringList, aliases);
    QFETCH(QString, clause);
    QFETCH(QString, tipo);
    TempDatabase db(QString::fromUtf8(Fixture) + QString::fromLatin1(FinalTable));
    db.connection().execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES (?)"), {exercise});
    // An empty finalRow leaves FINAL created but empty.
    if (!finalRow.isEmpty())
        db.connection().execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, VINGRUPO, VINCODIGO, DATA) VALUES (")
            + finalRow + QLatin1Char(')'));
    ConsolidationContext context;
    QList<UserMessage> shown;
    ConsolidationScope scope(db.connection(), context, exercise.toInt(),
                             [&](const UserMessage &m) { shown.append(m); });
    QCOMPARE(scope.MontaFiltro(aliases[0], aliases[1], aliases[2], aliases[3], aliases[4]), clause);
    QCOMPARE(scope.Tipo(), tipo);
    // FINAL exists in every row, even when empty, so the missing-closing warning never fires here.
    QVERIFY(shown.isEmpty());
}

// With userFilter set, the context's entity, group and end date replace FINAL. A typed date
// day/month/year is written day.month.year ("30.06.2024"), unlike FINAL's month/day/year. A
// non-digit entity code or an end date that does not parse adds no condition, and the caption
// falls back to CONSOLIDADO.
void tst_Consolidation::userScope_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("dateColumn");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("consolidated, dates typed") << ""
                                               << ""
                                               << "30/06/2024"
                                               << "DESPES.DATAE"
                                               << "AND"
                                               << " AND DESPES.DATAE<='30.06.2024'"
                                               << "CONSOLIDADO";
    // A typed end date alone adds nothing without a column to compare it with.
    QTest::newRow("consolidated, no date column") << ""
                                                  << ""
                                                  << "30/06/2024"
                                                  << ""
                                                  << "AND"
                                                  << ""
                                                  << "CONSOLIDADO";
    QTest::newRow("entity") << "4"
                            << ""
                            << ""
                            << ""
                            << "AND"
                            << " AND E.EMPRESA=4"
                            << "ENTIDADE: SAAE";
    QTest::newRow("group 7, members 1 and 4") << ""
                                              << "7"
                                              << ""
                                              << ""
                                              << "WHERE"
                                              << " WHERE (E.EMPRESA=1 OR  E.EMPRESA=4)"
                                              << "GRUPO DE ENTIDADES: EXECUTIVO E AUTARQUIA";
    QTest::newRow("a code that is not digits is no scope") << "1 OR 1=1"
                                                           << ""
                                                           << ""
                                                           << ""
                                                           << "AND"
                                                           << ""
                                                           << "CONSOLIDADO";
    QTest::newRow("an end date that is not a date is no condition") << ""
                                                                    << ""
                                                                    << "30/06/2024' OR ''='"
                                                                    << "D.X"
                                                                    << "AND"
                                                                    << ""
                                                                    << "CONSOLIDADO";
}

void tst_Consolidation::userScope()
{
    QFETCH(QString, entity);
    QFETCH(QString, group);
    QFETCH(QString, endDate);
    QFETCH(QString, dateColumn);
    QFETCH(QString, keyword);
    QFETCH(QString, clause);
    QFETCH(QString, tipo);
    TempDatabase db(
        QString::fromUtf8(Fixture)); // no closing table: the user's scope never reads it
    ConsolidationContext context;
    context.userFilter = true;
    context.entityCode = entity;
    context.groupCode = group;
    context.endDate = endDate;
    // No message sink is passed here, since the user's scope has nothing to warn about.
    ConsolidationScope scope(db.connection(), context, 2024);
    QCOMPARE(scope.MontaFiltro(QStringLiteral("G"), QStringLiteral("L"), QStringLiteral("E"),
                               dateColumn, keyword),
             clause);
    QCOMPARE(scope.Tipo(), tipo);
}

// Without a FINAL table, MontaFiltro returns a null QString despite the date column given. It
// sends exactly one warning explaining that only some annexes are available until the ledger is
// closed.
void tst_Consolidation::withoutClosingTable()
{
    TempDatabase db(QString::fromUtf8(Fixture));
    ConsolidationContext context;
    QList<UserMessage> shown;
    ConsolidationScope scope(db.connection(), context, 2024,
                             [&](const UserMessage &m) { shown.append(m); });
    QCOMPARE(scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                               QStringLiteral("A.DATAE"), QStringLiteral("AND")),
             QString());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Atenção"));
    QCOMPARE(
        shown.first().text,
        QStringLiteral(
            "Diário não foi finalizado!\nEstarão disponíveis apenas os anexos de 1 a 11!\nFinalize "
            "primeiramente o diário/razão. Pois os relatórios do balanço dos anexos 12 a 17 são "
            "calculados de acordo com a finalização do diário/razão!"));
}

// Each row describes the closing state left behind after a first call made with the user's entity
// 4. The expected caption is what the second, unfiltered call must set.
void tst_Consolidation::captionRewrittenOnEveryCall_data()
{
    QTest::addColumn<QString>("closing"); // the closing table after a run for entity 4
    QTest::addColumn<QString>("tipo");
    QTest::newRow("no closing table") << ""
                                      << "CONSOLIDADO";
    QTest::newRow("closing table without a row")
        << QString::fromLatin1(FinalTable) << "CONSOLIDADO";
    QTest::newRow("consolidated closing")
        << QString::fromLatin1(FinalTable)
               + "INSERT INTO FINAL (TIPO, DATA) VALUES (1, '2024-12-31');"
        << "CONSOLIDADO";
    QTest::newRow("closing by group")
        << QString::fromLatin1(FinalTable)
               + "INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (6, 7, '2024-12-31');"
        << "GRUPO DE ENTIDADES: EXECUTIVO E AUTARQUIA";
}

// The context is filled only after the scope is built, yet the first call already uses entity 4.
// So MontaFiltro reads the context as it stands at each call, and Tipo reports the caption of the
// latest call.
void tst_Consolidation::captionRewrittenOnEveryCall()
{
    QFETCH(QString, closing);
    QFETCH(QString, tipo);
    TempDatabase db(QString::fromUtf8(Fixture) + closing);
    db.connection().execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2024')"));
    ConsolidationContext context;
    ConsolidationScope scope(db.connection(), context, 2024);
    context.userFilter = true;
    context.entityCode = QStringLiteral("4");
    // An empty date column means no date condition, so only the entity condition remains.
    QCOMPARE(scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), {},
                               QStringLiteral("AND")),
             QStringLiteral(" AND A.EMPRESA=4"));
    QCOMPARE(scope.Tipo(), QStringLiteral("ENTIDADE: SAAE"));
    // The user unticks the filter: the next clause is the closing's, and so is the caption.
    context.clear();
    // The returned clause is ignored, because only the caption's rewrite is checked. In the "no
    // closing table" row this call would warn, but no sink was given.
    scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), {},
                      QStringLiteral("AND"));
    QCOMPARE(scope.Tipo(), tipo);
}

// Both paths must name the entity alias for the group 7 members: FINAL's TIPO 6 with EMPRESA 7,
// and the user's group code 7. The clause is then appended to a real join to prove it runs.
void tst_Consolidation::groupClauseRunsOverJoinedTables()
{
    // Two tables that both hold EMPRESA: the group's members must name the statement's alias,
    // or Firebird refuses the column as ambiguous.
    TempDatabase db(QString::fromUtf8(Fixture) + QString::fromLatin1(FinalTable) + R"(
CREATE TABLE DESDIS (FICHA INTEGER, EMPRESA INTEGER);
CREATE TABLE DESPES (FICHA INTEGER, EMPRESA INTEGER, VADEM NUMERIC(15,2));
INSERT INTO DESDIS VALUES (1, 1);
INSERT INTO DESDIS VALUES (2, 3);
INSERT INTO DESDIS VALUES (3, 4);
INSERT INTO DESPES VALUES (1, 1, 10);
INSERT INTO DESPES VALUES (2, 3, 200);
INSERT INTO DESPES VALUES (3, 4, 3000);
INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (6, 7, '2024-12-31');
)");
    db.connection().execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2024')"));
    ConsolidationContext context;
    ConsolidationScope scope(db.connection(), context, 2024);
    // false takes group 7 from the FINAL row, and true takes it from context.groupCode. The clause
    // must be identical either way.
    for (const bool userFilter : {false, true}) {
        context.userFilter = userFilter;
        context.groupCode = QStringLiteral("7");
        const QString clause
            = scope.MontaFiltro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"),
                                QStringLiteral("DESDIS"), {}, QStringLiteral("AND"));
        QCOMPARE(clause, QStringLiteral(" AND (DESDIS.EMPRESA=1 OR  DESDIS.EMPRESA=4)"));
        // Only DESPES rows whose DESDIS entity is 1 or 4 remain: 10 + 3000 = 3010.00, that is
        // 301000 cents. Entity 3's 200 is left out.
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS "
                                            "ON DESDIS.FICHA = A.FICHA WHERE A.VADEM > 0")
                             + clause)
                     .toMoney(),
                 Money::fromCents(301000));
    }
}

// checkClosingAtStartUp sets context.diaryClosed whenever FINAL has a row. It shows an information
// message only when that closing restricts the scope, and it sets the caption itself, with no call
// to MontaFiltro.
void tst_Consolidation::startUpCheck()
{
    TempDatabase db(QString::fromUtf8(Fixture) + QString::fromLatin1(FinalTable));
    sql::Connection &c = db.connection();
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2024')"));
    ConsolidationContext context;
    QList<UserMessage> shown;
    ConsolidationScope scope(c, context, 2024, [&](const UserMessage &m) { shown.append(m); });

    // No closing row: the ledger is not closed.
    scope.checkClosingAtStartUp();
    QVERIFY(shown.isEmpty());
    QVERIFY(!context.diaryClosed);

    // A consolidated closing restricts nothing and says nothing, but the ledger is closed (its
    // place-and-date line prints).
    c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, DATA) VALUES (1, '2024-12-31')"));
    scope.checkClosingAtStartUp();
    QVERIFY(shown.isEmpty());
    QVERIFY(context.diaryClosed);

    // With TIPO 5 and EMPRESA 3, the message gives DATA as day/month/year and names the entity by
    // its code. The caption uses the entity's name from TABEMPRESA.
    c.execute(QStringLiteral("UPDATE FINAL SET TIPO = 5, EMPRESA = 3"));
    scope.checkClosingAtStartUp();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral(" < INFORMAÇÃO > "));
    QCOMPARE(shown.first().text, QStringLiteral("Diário finalizado em 31/12/2024\nEntidade:3"));
    QVERIFY(context.diaryClosed);
    QCOMPARE(scope.Tipo(), QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL"));
}

QTEST_GUILESS_MAIN(tst_Consolidation)
#include "tst_consolidation.moc"
