// SPDX-License-Identifier: GPL-3.0-or-later

// Filling an in-memory dataset from the embedded database against a plain sql fetch loop over
// the same 1,000,000 rows of 10 columns; sorting them on a three-field local index; the memory
// the dataset holds against the size of the raw values. Medians of several rounds after a
// warm-up; the last three lines are fill_vs_fetch, sort_1m_s and memory_vs_raw.

#include "connection.h"
#include "dataset.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessela;

namespace {

const char *const Schema = R"(
CREATE TABLE MOVIMENTO (
  ID INTEGER NOT NULL, EMPRESA INTEGER, VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3),
  BALCO VARCHAR(6), TITCO VARCHAR(30), DATAE DATE, CREDI DOUBLE PRECISION,
  DEBIT DOUBLE PRECISION, VALOR NUMERIC(15,2));
CREATE TABLE DIGITO (N INTEGER);
INSERT INTO DIGITO SELECT 0 FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE
  UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE
  UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE
  UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE
  UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE;
INSERT INTO MOVIMENTO
  SELECT I, MOD(I, 7) + 1, '00' || MOD(I, 5), '00' || MOD(I * 7, 9),
    100000 + MOD(I * 7919, 899999), 'Conta nº ' || MOD(I * 31, 100003),
    DATEADD(MOD(I, 365) DAY TO DATE '2024-01-01'), MOD(I, 1000) * 1.5, MOD(I, 777) * 0.25,
    MOD(I * 13, 100000) / 100.00
  FROM (SELECT A.N + 10 * B.N + 100 * C.N + 1000 * D.N + 10000 * E.N + 100000 * F.N AS I
        FROM DIGITO A, DIGITO B, DIGITO C, DIGITO D, DIGITO E, DIGITO F) X
  WHERE I < %1;
)";

const char *const Query = "SELECT ID, EMPRESA, VINGRUPO, VINCODIGO, BALCO, TITCO, DATAE, CREDI, "
                          "DEBIT, VALOR FROM MOVIMENTO";

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The plain loop: every value of every row read the natural way, summed so nothing is skipped.
// Also counts the raw size of the values: 4 bytes an INTEGER or DATE, 8 a DOUBLE or NUMERIC,
// the characters of a text (one byte each in WIN1252).
struct Fetched
{
    std::int64_t rows = 0, check = 0, rawBytes = 0;
};

Fetched plainFetch(sql::Connection &c)
{
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, QString::fromLatin1(Query)).open(tx);
    Fetched f;
    while (rs.next()) {
        ++f.rows;
        f.check += rs.int64At(0) + rs.int64At(1);
        for (int col : {2, 3, 4, 5}) {
            const QString s = rs.value(col).toString();
            f.check += s.size();
            f.rawBytes += s.size();
        }
        f.check += rs.value(6).toDate().day();
        f.check += std::int64_t(rs.doubleAt(7) + rs.doubleAt(8));
        f.check += rs.value(9).toMoney().raw();
        f.rawBytes += 4 + 4 + 4 + 8 + 8 + 8;
    }
    tx.commit();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::clamp(atoi(argv[1]), 1000, 1000000) : 1000000;
    const int rounds = 3;

    QTemporaryDir dir;
    sql::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("BENCH.FDB"));
    sql::Connection c(params);
    c.createDatabase();
    QElapsedTimer timer;
    timer.start();
    c.executeScript(QString::fromLatin1(Schema).arg(rows));
    std::printf("created %d rows in %.2f s\n", rows, timer.elapsed() / 1000.0);

    Fetched fetched;
    std::vector<double> fetchTimes, fillTimes, sortTimes;
    std::size_t memory = 0;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        timer.restart();
        fetched = plainFetch(c);
        const double fetchSeconds = timer.nsecsElapsed() / 1e9;

        DataSet ds(QStringLiteral("cdsMovimento"));
        timer.restart();
        Provider(c).fill(ds, QString::fromLatin1(Query));
        const double fillSeconds = timer.nsecsElapsed() / 1e9;
        if (ds.recordCount() != fetched.rows) {
            std::fprintf(stderr, "fill read %d rows, fetch %lld\n", ds.recordCount(),
                         (long long)fetched.rows);
            return 1;
        }
        memory = ds.memoryBytes();

        ds.addIndex(QStringLiteral("INDICE"), QStringLiteral("VINGRUPO;BALCO;VALOR"));
        timer.restart();
        ds.setIndexName(QStringLiteral("INDICE"));
        const double sortSeconds = timer.nsecsElapsed() / 1e9;

        std::printf("round %d: fetch %.3f s, fill %.3f s, sort %.3f s\n", round, fetchSeconds,
                    fillSeconds, sortSeconds);
        if (round > 0) {
            fetchTimes.push_back(fetchSeconds);
            fillTimes.push_back(fillSeconds);
            sortTimes.push_back(sortSeconds);
        }
    }
    std::printf("rows: %lld, raw values: %.1f MB, dataset: %.1f MB\n", (long long)fetched.rows,
                fetched.rawBytes / 1e6, memory / 1e6);
    std::printf("fetch_s: %.3f\nfill_s: %.3f\n", median(fetchTimes), median(fillTimes));
    std::printf("fill_vs_fetch: %.2f\n", median(fillTimes) / median(fetchTimes));
    std::printf("sort_1m_s: %.3f\n", median(sortTimes) * 1000000.0 / double(fetched.rows));
    std::printf("memory_vs_raw: %.2f\n", double(memory) / double(fetched.rawBytes));
    return 0;
}
