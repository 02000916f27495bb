// SPDX-License-Identifier: GPL-3.0-or-later

// Opening printed amounts, on generated exercises: every amount Anexo 01 and both budget balance
// models print adds up from the rows its trace lists, run through the selection dialog's run for
// each scope (consolidated, one entity, a period; for the balance, the scope and date the ledger
// was closed under), with the run's clauses in the trace queries; one line of each kind looked at
// closely; the comparison in words and as CSV.

#include "availablestatements.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "linetrace.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "uanexo01.h"
#include "ubalancoorcamentario.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

constexpr int Consolidated = 0; // the scopes of a run
constexpr int Entity = 1;
constexpr int Period = 2;

// Members are built in declaration order, so `dir` exists before the constructor body fills its
// folder, and they are destroyed in reverse order, so the data module is closed before the
// temporary folder is removed.
struct GeneratedExercise
{
    explicit GeneratedExercise(int year)
    {
        database::DemoExercise({year, database::DemoSize::S, 3}).createFolder(dir.path());
        dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    }
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
};

// The ledger closed for entity 2, or up to 30 June: FINAL says so and CONPLA holds that
// closing's balances (the entity's own from CONPLA_VELQ; the half year summed from the ledger).
void closeLedger(sql::Connection &c, int scope, int year)
{
    // Every row of CONPLA takes entity 2's debit, credit and balance; an account with no
    // CONPLA_VELQ row for entity 2 gets 0 through COALESCE instead of NULL.
    if (scope == Entity) {
        c.execute(QStringLiteral("UPDATE FINAL SET TIPO = 5, EMPRESA = 2"));
        c.execute(QStringLiteral(
            "UPDATE CONPLA P SET "
            "DEBIT = COALESCE((SELECT V.DEBIT FROM CONPLA_VELQ V WHERE V.EMPRESA = 2 "
            "AND V.BALCO = P.BALCO), 0), "
            "CREDIT = COALESCE((SELECT V.CREDIT FROM CONPLA_VELQ V WHERE V.EMPRESA = 2 "
            "AND V.BALCO = P.BALCO), 0), "
            "SALDO = COALESCE((SELECT V.SALDO FROM CONPLA_VELQ V WHERE V.EMPRESA = 2 "
            "AND V.BALCO = P.BALCO), 0)"));
    } else if (scope == Period) {
        // FINAL is dated 30 June, and only leaf accounts are rebuilt from CONDIA entries dated up
        // to it; accounts whose BALCO has '00' at positions 5 and 6 keep their values.
        const QDate june(year, 6, 30);
        c.execute(QStringLiteral("UPDATE FINAL SET DATA = ?"), {june});
        // Leaf accounts only: the lines and their pairs are accounts, never headings.
        c.execute(QStringLiteral("UPDATE CONPLA P SET "
                                 "DEBIT = (SELECT COALESCE(SUM(C.DEBIT), 0) FROM CONDIA C "
                                 "WHERE C.BALCO = P.BALCO AND C.DATAE <= ?), "
                                 "CREDIT = (SELECT COALESCE(SUM(C.CREDI), 0) FROM CONDIA C "
                                 "WHERE C.BALCO = P.BALCO AND C.DATAE <= ?) "
                                 "WHERE SUBSTRING(P.BALCO FROM 5 FOR 2) <> '00'"),
                  {june, june});
        // This runs after the previous statement because SALDO is derived from the DEBIT and
        // CREDIT just written, with the same leaf filter so headings stay untouched.
        c.execute(QStringLiteral("UPDATE CONPLA SET SALDO = DEBIT - CREDIT "
                                 "WHERE SUBSTRING(BALCO FROM 5 FOR 2) <> '00'"));
    }
}

// Runs a statement entry through the dialog's run and hands the form to `check`.
void runEntry(Tdm &dm, int entry, int scope, bool userFilter, int year,
              const std::function<void(Statement &, const RunContext &)> &check)
{
    // The scripted prompts are queued before the run; an empty `ui.verify()` afterwards is the
    // pass condition.
    ScriptedInteraction ui;
    ConsolidationContext context;
    ConsolidationScope consolidation(dm.Conexao(), context);
    // The registry has to hold the available statements so the runner can resolve `request.entry`
    // to a form.
    StatementRegistry registry;
    registerAvailableStatements(registry);
    StatementRunner runner(RunServices{dm,
                                       context,
                                       consolidation,
                                       ui,
                                       registry,
                                       ModuleIni(),
                                       {QStringLiteral("0042"), {}, {}},
                                       {}});
    runner.setAskOptions(true); // the options are asked, as the selection dialog asks them
    RunRequest request;
    request.entry = entry;
    request.userFilter = userFilter;
    // The scope is Entidade only when the user typed the filter; ledger-closed runs pass
    // `userFilter` false and run consolidated, with the entity or date coming from `closeLedger`
    // instead.
    request.tipo = userFilter && scope == Entity ? ScopeKind::Entidade : ScopeKind::Consolidado;
    request.entityText = QStringLiteral("2");
    request.startText = QStringLiteral("01/01/%1").arg(year);
    // For example, year 2024 with a typed Period ends on "30/06/2024"; every other case ends on
    // "31/12/2024".
    request.endText = userFilter && scope == Period ? QStringLiteral("30/06/%1").arg(year)
                                                    : QStringLiteral("31/12/%1").arg(year);
    // The signature prompt is queued for every entry; entry 12 after 2008 also expects the prompts
    // below, in this order, and the 2008 rows expect none of them.
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    if (entry == 12 && year > 2008) {
        if (scope == Entity)
            ui.expectMessage(QStringLiteral("Atenção"), DialogButton::No);          // no transfers
        ui.expectMessage(QStringLiteral("Previsão de receita?"), DialogButton::No); // updated
    }
    // `check` is handed the printed form; any outcome other than Printed fails the test.
    const RunOutcome outcome = runner.run(request, check, false);
    QCOMPARE(outcome, RunOutcome::Printed);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// For example, page 3, line "TOTAL", column "X" and text "1.234,50" give "page 3, TOTAL / X:
// printed 1.234,50".
QString describe(const PrintedAmount &a)
{
    return QStringLiteral("page %1, %2 / %3: printed %4").arg(a.page).arg(a.line, a.column, a.text);
}

} // namespace

class tst_LineTrace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Registering the bundled fonts returns an empty list when it succeeds, and the reports
    // printed below depend on those fonts.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void everyPrintedAmountAddsUp_data();
    void everyPrintedAmountAddsUp();
    void oneLineOfEachKind();
    void differenceInWordsAndCsv();
};

// Anexo 01 rows vary the scope the user types; Anexo 12 rows keep the filter off and vary how the
// ledger was closed, and the 2008 year has no 30 June row.
void tst_LineTrace::everyPrintedAmountAddsUp_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("userFilter");
    QTest::newRow("Anexo 01, consolidated") << 0 << 2024 << Consolidated << false;
    QTest::newRow("Anexo 01, entity typed") << 0 << 2024 << Entity << true;
    QTest::newRow("Anexo 01, period typed") << 0 << 2024 << Period << true;
    QTest::newRow("Anexo 12, consolidated") << 12 << 2024 << Consolidated << false;
    QTest::newRow("Anexo 12, ledger closed by entity") << 12 << 2024 << Entity << false;
    QTest::newRow("Anexo 12, ledger closed on 30 June") << 12 << 2024 << Period << false;
    QTest::newRow("Anexo 12 up to 2008, consolidated") << 12 << 2008 << Consolidated << false;
    QTest::newRow("Anexo 12 up to 2008, ledger closed by entity") << 12 << 2008 << Entity << false;
}

void tst_LineTrace::everyPrintedAmountAddsUp()
{
    QFETCH(int, entry);
    QFETCH(int, year);
    QFETCH(int, scope);
    QFETCH(bool, userFilter);
    GeneratedExercise ex(year);
    sql::Connection &c = ex.dm->Conexao();
    // Only runs without a typed filter close the ledger, so the Anexo 01 rows read CONPLA as it
    // was generated.
    if (!userFilter)
        closeLedger(c, scope, year);

    // `traced` counts every amount, `fromRows` those whose queries returned rows, and `computed`
    // those built from other printed amounts.
    int traced = 0;
    int fromRows = 0;
    int computed = 0;
    // A failing QVERIFY inside the lambda returns only from the lambda, so the counter checks
    // after `runEntry` still run.
    runEntry(*ex.dm, entry, scope, userFilter, year, [&](Statement &form, const RunContext &run) {
        const auto *statement = dynamic_cast<const TracedStatement *>(&form);
        QVERIFY(statement);
        // The clauses the trace queries must carry: the run's (Anexo 01) or the closing's.
        QStringList clauses;
        // For Anexo 12 in 2024, the Period scope expects " AND CONDIA.DATAE<='06/30/2024'" and
        // Consolidated expects "12/31/2024" in that place.
        if (entry == 0)
            clauses << run.VarFILTROR << run.VarFILTROD;
        else if (scope == Entity)
            clauses
                << QStringLiteral(" AND CONDIA.EMPRESA=2 AND CONDIA.DATAE<='12/31/%1'").arg(year);
        else
            clauses << QStringLiteral(" AND CONDIA.DATAE<='%1/%2'")
                           .arg(scope == Period ? QStringLiteral("06/30") : QStringLiteral("12/31"))
                           .arg(year);
        // The forecast alterations carry the run's forecast filter.
        if (const auto *balanco = dynamic_cast<const TFrmBalancoOrcamentario *>(&form))
            clauses << balanco->filtroPrevisao();
        // At least 10 amounts must be found on the printed report for the trace to mean anything.
        const std::vector<PrintedAmount> amounts = printedAmounts(form.report(), *statement);
        QVERIFY(amounts.size() >= 10);
        for (const PrintedAmount &a : amounts) {
            // Every printed amount needs a trace source, and each of its queries must contain at
            // least one expected clause, so no query escapes the run's scope.
            const std::optional<TraceSource> source = statement->traceOf(a.origin);
            QVERIFY(source);
            QVERIFY2(!a.line.isEmpty(), qPrintable(describe(a)));
            for (const TraceQuery &q : source->queries) {
                const bool carries
                    = std::any_of(clauses.begin(), clauses.end(), [&](const QString &clause) {
                          return q.query.text.contains(clause);
                      });
                QVERIFY2(carries, qPrintable(describe(a) + u'\n' + q.query.text));
            }
            // Rerunning the source's queries and parts must sum to the printed amount; on failure,
            // the message shows the traced sum with two decimals.
            const LineTrace trace = runTrace(c, *source, a.amount);
            QVERIFY2(trace.agrees(), qPrintable(describe(a) + QStringLiteral(", traced ")
                                                + QString::number(trace.sum.toDouble(), 'f', 2)));
            ++traced;
            // An amount counts as read from rows only if it has queries and they returned at least
            // one row.
            if (!source->queries.empty() && !trace.rows.empty())
                ++fromRows;
            if (!source->parts.empty())
                ++computed;
        }
    });
    // Amounts read from rows and amounts computed from printed ones were both traced.
    QVERIFY2(fromRows >= 3, qPrintable(QString::number(fromRows)));
    QVERIFY2(computed >= 3, qPrintable(QString::number(computed)));
    // Since `fromRows` counts a subset of `traced`, this strict inequality needs at least one
    // amount that got no rows from queries.
    QVERIFY(traced > fromRows);
}

void tst_LineTrace::oneLineOfEachKind()
{
    GeneratedExercise ex(2024);
    sql::Connection &c = ex.dm->Conexao();
    runEntry(*ex.dm, 0, Consolidated, false, 2024, [&](Statement &form, const RunContext &) {
        // A reference dynamic_cast throws std::bad_cast if the form is not Anexo 01.
        auto &anexo01 = dynamic_cast<TFrmAnexo01 &>(form);
        const std::vector<PrintedAmount> amounts = printedAmounts(form.report(), anexo01);
        // `find` returns the first amount matching both the line and the pipeline, or a default
        // PrintedAmount, whose empty text and rows the checks below catch.
        const auto find = [&](const QString &line, const QString &pipeline) {
            for (const PrintedAmount &a : amounts)
                if (a.line == line && a.origin.pipeline == pipeline)
                    return a;
            return PrintedAmount{};
        };
        const auto trace = [&](const PrintedAmount &a) {
            return runTrace(c, *anexo01.traceOf(a.origin), a.amount);
        };

        // A revenue line: its collections, dated within the exercise up to the period's end.
        const QString revenueLine = anexo01.CDSATIVO().recordAt(0).value(3).toString().trimmed();
        // Column 3 of the first revenue record is trimmed so it matches the line text as printed.
        const LineTrace revenue = trace(find(revenueLine, QStringLiteral("DBPIPATIVO")));
        QVERIFY(!revenue.rows.empty());
        for (const TraceRow &row : revenue.rows) {
            // Each row's `numero` is a RECLAN key, and the value stored under that key must equal
            // the traced value.
            QVERIFY(row.data.isValid() && row.data <= QDate(2024, 12, 31));
            QCOMPARE(c.scalar(QStringLiteral("SELECT VALOR FROM RECLAN WHERE PKRECLAN = ?"),
                              {row.numero.toInt()})
                         .toMoney(),
                     row.valor);
        }

        // An expenditure line: commitments of its category and group, annulments negative.
        const Record first = anexo01.CDSPASSIVO().recordAt(0);
        // Column 4 names the first expenditure line, and columns 0 and 1 are matched against
        // DESPES CATEGORIA and GRUPO below.
        const PrintedAmount expenditureLine
            = find(first.value(4).toString().trimmed(), QStringLiteral("DBPIPPASSIVO"));
        const LineTrace expenditure = trace(expenditureLine);
        QVERIFY(!expenditure.rows.empty());
        QCOMPARE(expenditure.sum, expenditureLine.amount);
        for (const TraceRow &row : expenditure.rows) {
            // Each traced row's number must name a commitment of the same category and group as
            // the line.
            const int matching
                = c.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE NEMPG = ? AND "
                                          "CATEGORIA = ? AND GRUPO = ?"),
                           {row.numero.toInt(), first.value(0), first.value(1)})
                      .toInt();
            QVERIFY2(matching > 0, qPrintable(row.numero));
            // Rows labelled "ANULAÇÃO" and only those must carry negative values.
            QVERIFY2((row.historico == QStringLiteral("ANULAÇÃO")) == (row.valor < Money()),
                     qPrintable(row.historico + u' ' + row.numero));
        }

        // The balancing line: the lines of its category on both sides, larger less smaller.
        const budget::Anexo01Totals &t = anexo01.totals();
        // A surplus prints on the expenditure side and a deficit on the revenue side; equal
        // current totals take the deficit branch.
        const bool surplus = t.receitaCorrente > t.despesaCorrente;
        const PrintedAmount balancing = find(
            surplus ? QStringLiteral("SUPERAVIT CORRENTE") : QStringLiteral("DEFICIT CORRENTE"),
            surplus ? QStringLiteral("DBPIPPASSIVO") : QStringLiteral("DBPIPATIVO"));
        QVERIFY(!balancing.text.isEmpty());
        const LineTrace balanced = trace(balancing);
        QVERIFY(balanced.agrees());
        // Revenue rows enter the balancing line positive for a surplus and negated for a deficit,
        // so both cases compare to current revenue.
        Money revenueSide;
        for (const TraceRow &row : balanced.rows)
            if (row.historico == QLatin1String("R E C E I T A"))
                revenueSide += row.valor;
        QCOMPARE(surplus ? revenueSide : -revenueSide, t.receitaCorrente);

        // The revenue side's "TOTAL": every line it prints, the deficits included.
        const PrintedAmount total = find(QStringLiteral("TOTAL"), QStringLiteral("DBPIPATIVO"));
        const LineTrace totalTrace = trace(total);
        // The total traces one row per revenue-side record, deficit lines included, and sums to
        // the grand total.
        QCOMPARE(int(totalTrace.rows.size()), anexo01.CDSATIVO().recordCount());
        QCOMPARE(totalTrace.sum, t.totalGeral());
        QVERIFY(totalTrace.agrees());
    });
}

void tst_LineTrace::differenceInWordsAndCsv()
{
    struct Case
    {
        Money printed;
        QString words;
    };
    const Case cases[] = {
        {Money::fromCents(123450),
         QStringLiteral("Os registros somam exatamente o valor impresso (1.234,50).")},
        {Money::fromCents(123500), QStringLiteral("Diferença de 0,50: o valor impresso (1.235,00) "
                                                  "é maior que a soma dos registros (1.234,50).")},
        {Money::fromCents(100000), QStringLiteral("Diferença de 234,50: o valor impresso "
                                                  "(1.000,00) é menor que a soma dos registros "
                                                  "(1.234,50).")},
    };
    // The sum is set directly: 123456 cents less 6 gives 123450; the cases print it equal, 50
    // cents more and 234,50 less.
    LineTrace trace;
    trace.rows
        = {{QStringLiteral("17"), QDate(2024, 3, 5), QStringLiteral("Receita; \"Tributária\""),
            QStringLiteral("R E C E I T A"), Money::fromCents(123456)},
           {QString(), QDate(), QStringLiteral("Deduções"), QString(), Money::fromCents(-6)}};
    trace.sum = Money::fromCents(123450);
    for (const Case &k : cases) {
        trace.printed = k.printed;
        QCOMPARE(trace.verdict(), k.words);
    }
    // The CSV is written with a printed amount 0,50 above the sum, so it gains a difference row.
    trace.printed = Money::fromCents(123500);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("linha.csv"));
    QVERIFY(writeTraceCsv(trace, file));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The first three bytes are read apart so the comparison below sees only the CSV text; fields
    // holding ";" or quotes are quoted with doubled quotes, lines end in CRLF, and amounts use a
    // decimal comma without thousands separators.
    QCOMPARE(csv.read(3), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(
        QString::fromUtf8(csv.readAll()),
        QStringLiteral("Número;Data;Credor/Conta;Histórico;Valor\r\n"
                       "17;05/03/2024;\"Receita; \"\"Tributária\"\"\";R E C E I T A;1234,56\r\n"
                       ";;Deduções;;-0,06\r\n"
                       ";;Soma;;1234,50\r\n"
                       ";;Valor impresso;;1235,00\r\n"
                       ";;Diferença;;0,50\r\n"));
    // Writing into a folder that does not exist must return false rather than create it.
    QVERIFY(!writeTraceCsv(trace, dir.filePath(QStringLiteral("no/such/folder/x.csv"))));
}

QTEST_MAIN(tst_LineTrace)
#include "tst_linetrace.moc"
