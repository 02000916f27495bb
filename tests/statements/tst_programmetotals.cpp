// SPDX-License-Identifier: GPL-3.0-or-later

// Anexos 06 to 09 on a generated exercise: each statement's grand total against Anexo 01's
// expenditure of the same budget and period, the printed grand totals against the rows, and
// every scope of the run (consolidated, each entity, a group, a period of the user's) through the
// clauses the dispatch builds; and, once codes lose their register, every commitment still
// counted on a line of its own with the check naming the codes.
//
// By their rules the four statements count every commitment of the exercise's budget lines up to
// the period's end, the contingency reserve (category 9) included, which Anexo 01 leaves out; on
// the generated exercise nothing else sets them apart (reserve commitments count in both, every
// code has its name and type).

#include "anexos.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "demoexercise.h"
#include "fonts.h"
#include "identitychecks.h"
#include "numberformat.h"
#include "preparedstatement.h"
#include "printedvalues.h"
#include "programmefixture.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "transaction.h"
#include "uanexo01.h"
#include "uanexo06.h"
#include "uanexo07.h"
#include "uanexo08.h"
#include "uanexo09.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessela;

namespace {

// What a statement's grand total is made of, and its printed "total" line.
struct Grand
{
    Money total;                             // the sum of the rows' total column
    QStringList printed;                     // the cells after the summary's caption
    QString page;                            // the whole page text
    std::vector<runs::IdentityCheck> checks; // the statement's checks of what it printed
};

// The page text and the checks of a printed statement (entry 6 publishes as BAL_ANX06 …).
void keepPrint(Grand &g, Statement &form, int entry)
{
    g.page = report::textDump(form.report());
    g.checks = runs::identityChecks(QStringLiteral("BAL_ANX0%1").arg(entry),
                                    report::printedLines(form.report()));
}

Money columnSum(const DataSet &ds, const QString &field)
{
    Money sum;
    for (int i = 0; i < ds.recordCount(); ++i)
        sum += ds.recordAt(i).value(field).toMoney();
    return sum;
}

QStringList lastCells(const QString &dump, const QString &caption)
{
    const QList<QStringList> all = test::cellsAfter(dump, caption);
    return all.isEmpty() ? QStringList() : all.last();
}

// Runs entry 6, 7, 8 or 9 with the clauses the dispatch builds for the context.
Grand runEntry(Tdm &dm, int entry, ConsolidationContext &context)
{
    ConsolidationScope scope(dm.Conexao(), context);
    const runs::Clauses clauses = runs::buildClauses(runs::entrySpec(entry, 2024), scope);
    RunContext run;
    run.entry = entry;
    // The typed period of a user filter, as the selection dialog reads it.
    if (context.userFilter)
        run.setDates(2024, QDate(2024, 12, 31), parseDisplayDate(context.startDate),
                     parseDisplayDate(context.endDate));
    else
        run.setDates(2024, QDate(2024, 12, 31));
    run.VarFILTROR = clauses.VarFILTROR;
    run.VarFILTROD = clauses.VarFILTROD;
    run.Tipo = scope.Tipo();
    ScriptedInteraction ui;
    Grand g;
    switch (entry) {
    case 6: {
        TFrmAnexo06 form(dm, run, ui);
        g.total = columnSum(form.QueryAnexo6(), QStringLiteral("TotalProjAtiv"));
        g.printed = lastCells(report::textDump(form.report()), QStringLiteral("TOTAL GERAL"));
        keepPrint(g, form, entry);
        break;
    }
    case 7: {
        TFrmAnexo07 form(dm, run, ui);
        g.total = columnSum(form.QueryAnexo7(), QStringLiteral("TotalProjAtiv"));
        g.printed = lastCells(report::textDump(form.report()), QStringLiteral("TOTAL"));
        keepPrint(g, form, entry);
        break;
    }
    case 8: {
        TFrmAnexo08 form(dm, run, ui);
        const DataSet &q = form.QueryAnexo8();
        g.total = columnSum(q, QStringLiteral("ORDINARIO"));
        // The ordinary and the linked parts make up each positive programme.
        for (int i = 0; i < q.recordCount(); ++i) {
            const Record r = q.recordAt(i);
            if (r.value(QStringLiteral("ORDINARIO")).toMoney() > Money())
                if (r.value(QStringLiteral("TOTAL")).toMoney()
                        + r.value(QStringLiteral("VINCULADO")).toMoney()
                    != r.value(QStringLiteral("ORDINARIO")).toMoney())
                    g.printed << QStringLiteral("parts do not add up");
        }
        g.printed << lastCells(report::textDump(form.report()), QStringLiteral("TOTAL"));
        keepPrint(g, form, entry);
        break;
    }
    default: {
        TFrmAnexo09 form(dm, run, ui);
        g.total = columnSum(form.QueryAnexo9(), QStringLiteral("Total"));
        g.printed
            = lastCells(report::textDump(form.report()), QStringLiteral("T O T A L   G E R A L"));
        break;
    }
    }
    return g;
}

QString money(Money m)
{
    return formatFloat(QStringLiteral("#,0.00;-#,0.00"), m);
}

} // namespace

class tst_ProgrammeTotals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_dm.reset(); }
    void againstAnexo01_data();
    void againstAnexo01();
    void scopes_data();
    void scopes();
    // Runs last: it takes registers away from the shared exercise.
    void unregisteredCodes();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    Money m_despesa; // Anexo 01's expenditure up to 31 December
    Money m_reserva; // commitments of the contingency reserve on the exercise's budget
};

void tst_ProgrammeTotals::initTestCase()
{
    QVERIFY(report::registerBundledFonts().isEmpty());
    database::DemoExercise({2024, database::DemoSize::S, 7}).createFolder(m_dir.path());
    m_dm = std::make_unique<Tdm>(
        DataModuleSettings::fromEnvironment(m_dir.path() + QLatin1Char('/')));
    RunContext run;
    run.entry = 0;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    ScriptedInteraction ui;
    TFrmAnexo01 anexo01(*m_dm, run, ui);
    m_despesa = anexo01.totals().despesaCorrente + anexo01.totals().despesaCapital;
    m_reserva = m_dm->Conexao()
                    .scalar(QStringLiteral("SELECT COALESCE(SUM(P.VADEM), 0) FROM DESPES P "
                                           "JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' "
                                           "AND P.CATEGORIA = '9' AND P.DATAE <= '2024-12-31'"))
                    .toMoney();
    QVERIFY(m_despesa > Money());
}

void tst_ProgrammeTotals::againstAnexo01_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("Anexo 06") << 6;
    QTest::newRow("Anexo 07") << 7;
    QTest::newRow("Anexo 08") << 8;
    QTest::newRow("Anexo 09") << 9;
}

void tst_ProgrammeTotals::againstAnexo01()
{
    QFETCH(int, entry);
    ConsolidationContext context;
    const Grand g = runEntry(*m_dm, entry, context);
    QCOMPARE(g.total, m_despesa + m_reserva);
    // The summary prints the same total (Anexo 09 in its single column, the others in the last).
    QVERIFY(!g.printed.isEmpty());
    QCOMPARE(g.printed.last(), money(g.total));
}

void tst_ProgrammeTotals::scopes_data()
{
    QTest::addColumn<int>("entry");
    for (int entry = 6; entry <= 9; ++entry)
        QTest::newRow(qPrintable(QStringLiteral("entry %1").arg(entry))) << entry;
}

void tst_ProgrammeTotals::scopes()
{
    QFETCH(int, entry);
    ConsolidationContext consolidated;
    const Money all = runEntry(*m_dm, entry, consolidated).total;

    // The entities' statements add up to the consolidated one.
    const QStringList entities = [this] {
        QStringList out;
        sql::Connection &c = m_dm->Conexao();
        sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs
            = c.prepare(tx, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")).open(tx);
        while (rs.next())
            out << rs.value(0).toString();
        return out;
    }();
    QVERIFY(entities.size() > 1);
    Money sum;
    QHash<QString, Money> byEntity;
    for (const QString &e : entities) {
        ConsolidationContext context;
        context.userFilter = true;
        context.entityCode = e;
        context.startDate = QStringLiteral("01.01.2024");
        context.endDate = QStringLiteral("31.12.2024");
        byEntity[e] = runEntry(*m_dm, entry, context).total;
        sum += byEntity[e];
    }
    QCOMPARE(sum, all);

    // A group: its members' statements together (group 1 holds entities 1 and 2).
    ConsolidationContext group;
    group.userFilter = true;
    group.groupCode = QStringLiteral("1");
    group.startDate = QStringLiteral("01.01.2024");
    group.endDate = QStringLiteral("31.12.2024");
    QCOMPARE(runEntry(*m_dm, entry, group).total,
             byEntity.value(QStringLiteral("1")) + byEntity.value(QStringLiteral("2")));

    // A period of the user's ending in June: less than the year, more than nothing.
    ConsolidationContext half;
    half.userFilter = true;
    half.startDate = QStringLiteral("01.01.2024");
    half.endDate = QStringLiteral("30.06.2024");
    const Money june = runEntry(*m_dm, entry, half).total;
    QVERIFY(june > Money());
    QVERIFY(june < all);
}

void tst_ProgrammeTotals::unregisteredCodes()
{
    sql::Connection &c = m_dm->Conexao();
    const auto first = [&](const char *select) {
        return c.scalar(QString::fromLatin1(select)).toString().trimmed();
    };
    // A committed programme loses its register; a committed project/activity gets a type outside
    // 1 to 4; another committed line's project/activity code stops beginning with a digit (and so
    // has no register either).
    const QString programa = first("SELECT FIRST 1 D.PROGRAMA FROM DESDIS D JOIN DESPES P "
                                   "ON P.FICHA = D.FICHA WHERE D.EXTRA = 'N' ORDER BY D.PROGRAMA");
    const QString projativ = first("SELECT FIRST 1 D.PROJATIV FROM DESDIS D JOIN DESPES P "
                                   "ON P.FICHA = D.FICHA WHERE D.EXTRA = 'N' ORDER BY D.PROJATIV");
    const QString ficha = first("SELECT FIRST 1 D.FICHA FROM DESDIS D JOIN DESPES P "
                                "ON P.FICHA = D.FICHA WHERE D.EXTRA = 'N' ORDER BY D.FICHA DESC");
    QVERIFY(!programa.isEmpty() && !projativ.isEmpty() && !ficha.isEmpty());
    c.execute(QStringLiteral("DELETE FROM TABPROGRAMA WHERE PROGRAMA = '%1'").arg(programa));
    c.execute(
        QStringLiteral("UPDATE TABPROJATIV SET TIPO = 9 WHERE PROJATIV = '%1'").arg(projativ));
    c.execute(QStringLiteral("UPDATE DESDIS SET PROJATIV = 'X' || SUBSTRING(PROJATIV FROM 2) "
                             "WHERE FICHA = %1")
                  .arg(ficha));

    for (int entry : {6, 7, 8}) {
        ConsolidationContext context;
        const Grand g = runEntry(*m_dm, entry, context);
        const QString which = QStringLiteral("Anexo 0%1").arg(entry);
        // Every commitment is still counted and printed: the total is Anexo 01's.
        QCOMPARE(g.total, m_despesa + m_reserva);
        QVERIFY(!g.printed.isEmpty());
        QCOMPARE(g.printed.last(), money(g.total));
        QVERIFY2(g.page.contains(QStringLiteral("%1 | SEM CLASSIFICAÇÃO").arg(programa)),
                 qPrintable(which));
        // The statement's check names the codes and refuses the publication.
        const auto warning
            = std::find_if(g.checks.begin(), g.checks.end(), [](const runs::IdentityCheck &ch) {
                  return ch.warning.contains(QStringLiteral("SEM CLASSIFICAÇÃO"));
              });
        QVERIFY2(warning != g.checks.end(), qPrintable(which));
        QCOMPARE(warning->name, which);
        QVERIFY(warning->refuses());
        QVERIFY2(warning->warning.contains(programa), qPrintable(warning->warning));
    }
}

QTEST_MAIN(tst_ProgrammeTotals)
#include "tst_programmetotals.moc"
