// SPDX-License-Identifier: GPL-3.0-or-later

// Statements across scopes and across each other, on a generated exercise: Anexo 01 and the
// budget balance run for a group of entities (typed by the user, or the scope the ledger was
// closed under) through the same run as the selection dialog, and Anexo 01's amounts agree with
// the budget balance's executed amounts; the period of a run that is not the closing's on every
// page.

#include "availablestatements.h"
#include "balancoorcamentariodata.h"
#include "batchanswers.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "textdump.h"
#include "uanexo01.h"
#include "ubalancoorcamentario.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

// A generated exercise of 2024 (the demo's smallest size) with its data module open.
struct GeneratedExercise
{
    GeneratedExercise()
    {
        database::DemoExercise({2024, database::DemoSize::Tiny, 7}).createFolder(dir.path());
        dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    }
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
};

// A run of entry 0 for the consolidated scope closed on 31 December.
RunContext consolidatedAnexo01()
{
    RunContext run;
    run.entry = 0;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

// The demo's group 1: the prefeitura (1) and the câmara (2).
const QString GroupCaption = QStringLiteral("GRUPO DE ENTIDADES: Poder Executivo e Legislativo");

} // namespace

class tst_StatementScopes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void groupRuns_data();
    void groupRuns();
    void anexo01AgreesWithBudgetBalance();
    void periodOnEveryPage_data();
    void periodOnEveryPage();
};

void tst_StatementScopes::groupRuns_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("userFilter"); // the group typed; otherwise the ledger closed by it
    QTest::newRow("Anexo 01, group typed") << 0 << true;
    QTest::newRow("Anexo 01, ledger closed by group") << 0 << false;
    QTest::newRow("Anexo 12, ledger closed by group") << 12 << false;
}

void tst_StatementScopes::groupRuns()
{
    QFETCH(int, entry);
    QFETCH(bool, userFilter);
    GeneratedExercise ex;
    sql::Connection &c = ex.dm->Conexao();
    if (!userFilter)
        c.execute(QStringLiteral("UPDATE FINAL SET TIPO = 6, EMPRESA = 1"));

    ScriptedInteraction ui;
    ConsolidationContext context;
    ConsolidationScope scope(c, context);
    StatementRegistry registry;
    registerAvailableStatements(registry);
    QString shownTipo;
    StatementRunner runner(RunServices{*ex.dm,
                                       context,
                                       scope,
                                       ui,
                                       registry,
                                       ModuleIni(),
                                       {QStringLiteral("0042"), {}, {}},
                                       [&](const QString &t) {
                                           shownTipo = t;
                                       }});
    runner.setAskOptions(true); // the options are asked, as the selection dialog asks them
    RunRequest request;
    request.entry = entry;
    request.userFilter = userFilter;
    request.tipo = userFilter ? ScopeKind::Grupo : ScopeKind::Consolidado;
    request.groupText = QStringLiteral("1");
    request.startText = QStringLiteral("01/01/2024");
    request.endText = QStringLiteral("31/12/2024");
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    if (entry == 12) {
        // A group run asks about the transfers; the updated forecast reads the group's
        // alterations through the run's clause.
        ui.expectMessage(QStringLiteral("Atenção"), DialogButton::No,
                         TFrmBalancoOrcamentario::perguntaTransferencias());
        ui.expectMessage(QStringLiteral("Previsão de receita?"), DialogButton::No);
    }

    Money despesa = Money::fromCents(-1);
    QString filtroPrevisao;
    const RunOutcome outcome = runner.run(
        request,
        [&](Statement &statement, const RunContext &run) {
            QCOMPARE(run.Tipo, GroupCaption);
            if (auto *anexo01 = dynamic_cast<TFrmAnexo01 *>(&statement))
                despesa = anexo01->totals().despesaCorrente + anexo01->totals().despesaCapital;
            if (auto *balanco = dynamic_cast<TFrmBalancoOrcamentario *>(&statement))
                filtroPrevisao = balanco->filtroPrevisao();
        },
        false);
    QCOMPARE(outcome, RunOutcome::Printed);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(shownTipo, GroupCaption);
    if (entry == 0) {
        // The commitments of the group's members on the exercise's own budget lines.
        const Money members
            = c.scalar(QStringLiteral(
                           "SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS D ON D.FICHA = A.FICHA "
                           "WHERE D.EMPRESA IN (1, 2) AND D.EXTRA = 'N' AND A.CATEGORIA IN "
                           "('3', '4') AND A.DATAE <= '2024-12-31'"))
                  .toMoney();
        QCOMPARE(despesa, members);
        const Money all = c.scalar(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS "
                                                  "D ON D.FICHA = A.FICHA WHERE D.EXTRA = 'N' "
                                                  "AND A.CATEGORIA IN ('3', '4')"))
                              .toMoney();
        QVERIFY(members < all); // the other entities' commitments are left out
    } else {
        QCOMPARE(filtroPrevisao, QStringLiteral(" AND (RECDIS.EMPRESA=1 OR  RECDIS.EMPRESA=2) AND "
                                                "RECALP.DTLAN<='12/31/2024'"));
    }
}

void tst_StatementScopes::anexo01AgreesWithBudgetBalance()
{
    GeneratedExercise ex;
    ScriptedInteraction ui;
    TFrmAnexo01 anexo01(*ex.dm, consolidatedAnexo01(), ui);
    const budget::Anexo01Totals &a = anexo01.totals();
    balance::BalancoOptions options;
    options.excluirTransferencias = true;
    const balance::BalancoTotals b = balance::computeBalanco(ex.dm->Conexao(), options).totals;
    // The expenditure committed on the exercise's budget is the budget balance's executed
    // expenditure without the financial transfers granted; the revenue collected is its executed
    // revenue without the transfers received.
    QCOMPARE(a.despesaCorrente + a.despesaCapital, b.DE);
    QCOMPARE(a.receitaCorrente + a.receitaCapital, b.RE);
    QVERIFY(b.DE > Money());
}

void tst_StatementScopes::periodOnEveryPage_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("from"); // empty: the run's own period, the closing's
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("period"); // on every page header; empty: on none
    const QString half = QStringLiteral("Período: 01/01/2024 a 30/06/2024");
    // The frame's entity block (landscape and portrait), and a header of the statement's own.
    QTest::newRow("Anexo 01, half year") << 0 << "01/01/2024"
                                         << "30/06/2024" << half;
    QTest::newRow("Anexo 02A, half year") << 1 << "01/01/2024"
                                          << "30/06/2024" << half;
    // A statement of the ledger closing takes no typed period (the run refuses it): its own
    // header at the closing of the year says no period either.
    QTest::newRow("Balanço e Análise, at the closing") << 19 << QString() << QString() << QString();
    QTest::newRow("Anexo 02A, from March") << 1 << "01/03/2024"
                                           << "31/12/2024"
                                           << "Período: 01/03/2024 a 31/12/2024";
    // Anexo 01 adds up from 1 January whatever start is typed: so says its page.
    QTest::newRow("Anexo 01, from July") << 0 << "01/07/2024"
                                         << "30/09/2024"
                                         << "Período: 01/01/2024 a 30/09/2024";
    QTest::newRow("Anexo 01, the closing's period typed") << 0 << "01/01/2024"
                                                          << "31/12/2024" << QString();
    QTest::newRow("Anexo 01, year end") << 0 << QString() << QString() << QString();
}

void tst_StatementScopes::periodOnEveryPage()
{
    QFETCH(int, entry);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, period);
    GeneratedExercise ex;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *messages = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(messages);
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm->Conexao(), context);
    StatementRegistry registry;
    registerAvailableStatements(registry);
    StatementRunner runner(RunServices{
        *ex.dm, context, scope, ui, registry, ModuleIni(), {QStringLiteral("0042"), {}, {}}, {}});
    RunRequest request;
    request.entry = entry;
    request.userFilter = !from.isEmpty();
    request.startText = from;
    request.endText = to;
    QStringList pages;
    const RunOutcome outcome = runner.run(
        request,
        [&](Statement &statement, const RunContext &) {
            pages = report::textDump(statement.report())
                        .split(QRegularExpression(QStringLiteral("--- page \\d+/\\d+ ---\n")),
                               Qt::SkipEmptyParts);
        },
        false);
    std::fclose(messages);
    QCOMPARE(outcome, RunOutcome::Printed);
    QVERIFY(!pages.isEmpty());
    for (const QString &page : pages) {
        if (period.isEmpty())
            QVERIFY2(!page.contains(QStringLiteral("Período:")), qPrintable(page));
        else
            QVERIFY2(page.contains(period), qPrintable(page));
    }
}

QTEST_MAIN(tst_StatementScopes)
#include "tst_statementscopes.moc"
