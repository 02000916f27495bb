// SPDX-License-Identifier: GPL-3.0-or-later

// The headless trace of a printed line: the arguments of `tessela-batch … trace`, and runs on a
// generated exercise — the rows and the comparison written, the CSV, a line that is not printed,
// a typed text that never reaches SQL, and a difference reported when the closing balances do not
// come from the ledger the closing names.

#include "availablestatements.h"
#include "batchanswers.h"
#include "connection.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "statementform.h"
#include "tracebatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace tessela;
using namespace tessela::runs;

namespace {

// What a run wrote to its output.
QString readBack(std::FILE *file)
{
    // The file was written and is now read back through the same handle. Flushing pushes out the
    // buffered output, and rewinding returns to the first byte before reading.
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    // The loop stops when fread returns 0, at end of file or on an error.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, qsizetype(n));
    return QString::fromUtf8(bytes);
}

} // namespace

class tst_TraceBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void arguments_data();
    void arguments();
    void runs_data();
    void runs();

private:
    QTemporaryDir m_dir;
};

void tst_TraceBatch::initTestCase()
{
    // The test expects registerBundledFonts to return an empty list before any run lays out a
    // statement.
    QVERIFY(report::registerBundledFonts().isEmpty());
}

void tst_TraceBatch::arguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<bool>("userFilter");

    // The line text has leading, trailing and repeated spaces. arguments() checks that no double
    // space is left in the parsed line.
    QTest::newRow("line") << QStringList{"--statement", "0", "--line", "  SUB   TOTAL "} << ""
                          << false;
    // A scope or a period turns userFilter on, just as it does for the statements run.
    QTest::newRow("entity and period")
        << QStringList{"--statement", "0",          "--line", "TOTAL",      "--scope", "entidade:2",
                       "--from",      "01/01/2024", "--to",   "30/06/2024", "--out",   "x.csv"}
        << "" << true;
    QTest::newRow("no line") << QStringList{"--statement", "0"} << "informe --line TEXTO" << false;
    QTest::newRow("no statement") << QStringList{"--line", "TOTAL"} << "informe --statement N"
                                  << false;
    QTest::newRow("entity with SQL")
        << QStringList{"--statement", "0", "--line", "TOTAL", "--scope", "entidade:2 OR 1=1"}
        << "código de entidade inválido (só dígitos): 2 OR 1=1" << false;
    // A --to date earlier than the --from date is refused.
    QTest::newRow("period backwards")
        << QStringList{"--statement", "0",          "--line", "TOTAL",
                       "--from",      "01/07/2024", "--to",   "30/06/2024"}
        << "--to anterior a --from" << false;
    // An option given as the last argument, with no value after it, is refused with its name in
    // the message.
    QTest::newRow("option without value") << QStringList{"--statement", "0", "--line"}
                                          << "argumento desconhecido ou sem valor: --line" << false;
}

void tst_TraceBatch::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(bool, userFilter);
    BatchInteraction interaction(stderr);
    QString why;
    const std::optional<TraceBatchOptions> parsed = parseTraceArguments(args, interaction, &why);
    QCOMPARE(why, error);
    QCOMPARE(parsed.has_value(), error.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->userFilter, userFilter);
        QVERIFY(!parsed->line.contains(QLatin1String("  ")));
    }
}

void tst_TraceBatch::runs_data()
{
    QTest::addColumn<QStringList>("args");
    // closedInJune moves the FINAL date to 30 June while CONPLA keeps the whole year's balances,
    // so the traced amount and the printed amount disagree.
    QTest::addColumn<bool>("closedInJune"); // FINAL says 30 June, CONPLA still holds the year
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("csvFiles");

    const QString agrees = QStringLiteral("Os registros somam exatamente o valor impresso");
    // A positive csvFiles count makes runs() append --out. One CSV is expected for each traced
    // amount.
    QTest::newRow("expenditure line to CSV")
        << QStringList{"--statement", "0", "--line", "pessoal e encargos sociais"} << false << 0
        << QStringList{"Empenhos de Pessoal e Encargos Sociais", agrees} << 1;
    // TOTAL is printed twice, once for receitas and once for despesas, so two CSVs are written:
    // linha.csv and linha-2.csv.
    QTest::newRow("both TOTALs, entity 2 to June")
        << QStringList{"--statement", "0",          "--line", "TOTAL",
                       "--scope",     "entidade:2", "--to",   "30/06/2024"}
        << false << 0
        << QStringList{"ENTIDADE:", "Soma das linhas de R E C E I T A",
                       "Soma das linhas de D E S P E S A", agrees}
        << 2;
    // Text matching no printed line ends with status 1 and writes no CSV. The text is quoted in
    // the message, which shows it being handled as data.
    QTest::newRow("a text that is no line")
        << QStringList{"--statement", "0", "--line", "x' OR 1=1 --"} << false << 1
        << QStringList{"Nenhum valor impresso na linha \"x' OR 1=1 --\"", "Investimentos"} << 0;
    // Tracing the execution column against the June closing reports a difference and ends with
    // status 1.
    QTest::newRow("balance execution against a ledger closed later")
        << QStringList{"--statement", "12",       "--line",   "Receita Tributária",
                       "--column",    "EXECUCAO", "--answer", "previsao=inicial"}
        << true << 1 << QStringList{"Lançamentos da conta 141", "Diferença de", "é maior"} << 1;
}

void tst_TraceBatch::runs()
{
    QFETCH(QStringList, args);
    QFETCH(bool, closedInJune);
    QFETCH(int, status);
    QFETCH(QStringList, said);
    QFETCH(int, csvFiles);

    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 5}).createFolder(dir.path());
    // The settings are read for the generated folder, whose path is given with a trailing slash.
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    if (closedInJune)
        dm.Conexao().execute(QStringLiteral("UPDATE FINAL SET DATA = '2024-06-30'"));
    const QString csv = dir.filePath(QStringLiteral("linha.csv"));
    // --out is appended only when the row expects CSV files.
    if (csvFiles > 0)
        args << QStringLiteral("--out") << csv;

    BatchInteraction interaction(stderr);
    QString why;
    const std::optional<TraceBatchOptions> options = parseTraceArguments(args, interaction, &why);
    QVERIFY2(options, qPrintable(why));
    StatementRegistry registry;
    registerAvailableStatements(registry);
    // tmpfile opens in update mode, so readBack can read the same handle the run wrote to.
    std::FILE *out = std::tmpfile();
    QVERIFY(out);
    QCOMPARE(runTraceBatch(dm, registry, interaction, *options, out), status);
    const QString text = readBack(out);
    std::fclose(out);
    for (const QString &s : said)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));

    // One CSV per amount traced; each lists the rows the output counted and ends on the
    // comparison.
    for (int n = 1; n <= csvFiles; ++n) {
        // The first traced amount goes to the given path. Each later one gets "-n" before the
        // extension, for example linha-2.csv.
        const QString name = n == 1 ? csv : dir.filePath(QStringLiteral("linha-%1.csv").arg(n));
        QFile file(name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QStringList lines
            = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 5);
        QVERIFY(lines.first().endsWith(QStringLiteral("Número;Data;Credor/Conta;Histórico;Valor")));
        QVERIFY(lines.last().startsWith(QStringLiteral(";;Diferença;;")));
        // Four lines are not records, so records are the line count minus 4: a 10-line CSV must
        // match "6 registro(s)" in the output.
        QVERIFY(text.contains(QStringLiteral("%1 registro(s)").arg(lines.size() - 4)));
    }
    // No file exists past the expected count, so the run wrote no extra CSV.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("linha-%1.csv").arg(csvFiles + 1))));
}

QTEST_MAIN(tst_TraceBatch)
#include "tst_tracebatch.moc"
