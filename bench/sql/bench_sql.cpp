// SPDX-License-Identifier: GPL-3.0-or-later

// The sql layer against the same work written straight on the Firebird API: 200,000 inserts with
// one prepared statement in one transaction, reading them back, and a selectable procedure.
// Embedded, and over localhost when TESSELA_TEST_SERVER (or --server HOST) names a server.
// Prints medians of several rounds after a warm-up; the last line is wrapper_vs_plain.

#include "connection.h"
#include "plainloop.h"
#include "preparedstatement.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tessela;
using namespace tessela::sql;

namespace {

const char *const Schema = R"(
SET TERM ^ ;
CREATE PROCEDURE SERIE (N INTEGER) RETURNS (I INTEGER, NOME VARCHAR(40), VALOR NUMERIC(15,2))
AS
BEGIN
  I = 0;
  WHILE (I < N) DO
  BEGIN
    NOME = 'Credor nº ' || I;
    VALOR = I * 1.01;
    SUSPEND;
    I = I + 1;
  END
END^
SET TERM ; ^
)";

// Totals from one read: rows is checked against the expected count, and summing cents and text
// length makes every row's NOME and VALOR actually be converted, not only fetched.
struct Totals
{
    std::int64_t rows = 0;
    // Raw value of the NUMERIC(15,2) at scale 2, so 1.01 counts as 101.
    std::int64_t cents = 0;
    std::int64_t textLength = 0;
};

// Only the database is set; every other connection parameter keeps its default.
ConnectionParams paramsFor(const QString &database)
{
    ConnectionParams p;
    p.database = database;
    return p;
}

// Opens its own connection, so the connect time falls inside the timed insert.
void wrapperInsert(const QString &database, const QString &table, int rows)
{
    Connection c(paramsFor(database));
    c.open();
    Transaction tx(c);
    // Prepared once and executed for every row in the same transaction; the plain side does the
    // same work.
    PreparedStatement &ins = c.prepare(
        tx,
        QStringLiteral("INSERT INTO %1 (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)").arg(table));
    const QDate first(2024, 1, 1);
    // Dates cycle through 366 days, so row 400 gets 34 days after the first date.
    for (int i = 0; i < rows; ++i)
        ins.execute(tx, {i, QStringLiteral("Credor nº %1").arg(i),
                         Numeric{std::int64_t(i) * 101, 2}, first.addDays(i % 366)});
    tx.commit();
}

// Reads columns by position: 1 is NOME and 2 is VALOR, both in the table select and in the SERIE
// select.
Totals wrapperRead(const QString &database, const QString &sqlText, const QList<Value> &params)
{
    Connection c(paramsFor(database));
    c.open();
    Transaction tx(c, Transaction::Access::ReadOnly);
    ResultSet rs = c.prepare(tx, sqlText).open(tx, params);
    Totals t;
    while (rs.next()) {
        ++t.rows;
        t.cents += rs.value(2).toNumeric().raw;
        t.textLength += rs.value(1).toString().size();
    }
    rs.close();
    tx.commit();
    return t;
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Takes the vector by value and sorts it; for an even count the upper middle is used, so four
// values give index 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct SideFigures
{
    std::vector<double> insert, read, procedure, total;
};

// One setting (embedded or server): returns the ratio of the median totals.
double runSetting(const QString &label, const QString &database, int rows, int rounds)
{
    SideFigures wrapper, plainSide;
    // Runs rounds + 1 times; round 0 is done and checked but its times are not recorded.
    for (int round = 0; round <= rounds; ++round) { // round 0 is the warm-up
        for (int side = 0; side < 2; ++side) {
            // A fresh table for each round and side, such as B2_1, so neither side inserts into
            // rows left by another.
            const QString table = QStringLiteral("B%1_%2").arg(round).arg(side);
            {
                // Scoped so the DDL connection is closed before any timing starts.
                Connection c(paramsFor(database));
                c.open();
                c.executeScript(
                    QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL, NOME VARCHAR(40), "
                                   "VALOR NUMERIC(15,2), DATA DATE);")
                        .arg(table));
            }
            Totals readBack, proc;
            double tIns = 0, tRead = 0, tProc = 0;
            if (side == 0) {
                tIns = seconds([&] { wrapperInsert(database, table, rows); });
                tRead = seconds([&] {
                    readBack = wrapperRead(
                        database, QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM ") + table, {});
                });
                tProc = seconds([&] {
                    proc = wrapperRead(
                        database, QStringLiteral("SELECT I, NOME, VALOR FROM SERIE(?)"), {rows});
                });
            } else {
                tIns = seconds([&] { plain::insertRows(database, table, rows); });
                plain::Totals r, p;
                tRead = seconds([&] { r = plain::readRows(database, table); });
                tProc = seconds([&] { p = plain::runProcedure(database, rows); });
                // The plain totals are copied into Totals so both sides pass the same check.
                readBack = {r.rows, r.cents, r.textLength};
                proc = {p.rows, p.cents, p.textLength};
            }
            // Checked in the warm-up too; any wrong count ends the process with status 1.
            if (readBack.rows != rows || proc.rows != rows) {
                std::fprintf(stderr, "wrong row count: %lld read, %lld from the procedure\n",
                             static_cast<long long>(readBack.rows),
                             static_cast<long long>(proc.rows));
                std::exit(1);
            }
            if (round == 0)
                continue;
            SideFigures &f = side == 0 ? wrapper : plainSide;
            f.insert.push_back(tIns);
            f.read.push_back(tRead);
            f.procedure.push_back(tProc);
            f.total.push_back(tIns + tRead + tProc);
        }
    }
    const QByteArray l = label.toLatin1();
    std::printf("%s_insert_%d_s: wrapper %.3f plain %.3f\n", l.constData(), rows,
                median(wrapper.insert), median(plainSide.insert));
    std::printf("%s_read_%d_s: wrapper %.3f plain %.3f\n", l.constData(), rows,
                median(wrapper.read), median(plainSide.read));
    std::printf("%s_procedure_%d_s: wrapper %.3f plain %.3f\n", l.constData(), rows,
                median(wrapper.procedure), median(plainSide.procedure));
    // Ratio of the median totals rather than a sum of per-step medians; above 1 means the sql
    // layer is slower.
    const double ratio = median(wrapper.total) / median(plainSide.total);
    std::printf("%s_wrapper_vs_plain: %.3f\n", l.constData(), ratio);
    return ratio;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 200000;
    int rounds = 3;
    QString server = qEnvironmentVariable("TESSELA_TEST_SERVER");
    const QStringList args = app.arguments();
    // A flag lacking its value is ignored; when a flag repeats, the last one wins, and
    // --embedded-only clears a server taken from the environment.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else if (args[i] == QLatin1String("--server") && i + 1 < args.size())
            server = args[++i];
        else if (args[i] == QLatin1String("--embedded-only"))
            server.clear();
    }
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    std::vector<double> ratios;
    try {
        // The database is created once and holds every round's tables plus the procedure from the
        // schema script.
        const QString file = dir.path() + QStringLiteral("/BENCH.FDB");
        {
            Connection c(paramsFor(file));
            c.createDatabase();
            c.executeScript(QString::fromUtf8(Schema));
        }
        ratios.push_back(runSetting(QStringLiteral("embedded"), file, rows, rounds));
        if (!server.isEmpty()) {
            const QString remote = dir.path() + QStringLiteral("/REMOTE.FDB");
            {
                // Names the database as host:path, so the server opens the path on its own file
                // system.
                Connection c(paramsFor(server + QLatin1Char(':') + remote));
                c.createDatabase();
                c.executeScript(QString::fromUtf8(Schema));
            }
            ratios.push_back(runSetting(QStringLiteral("server"),
                                        server + QLatin1Char(':') + remote, rows, rounds));
        }
    } catch (const std::exception &e) {
        // Any exception from the sql layer ends the run with status 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Reports the larger ratio, that is, the setting where the wrapper fares worse.
    std::printf("wrapper_vs_plain: %.3f\n", *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
