// SPDX-License-Identifier: GPL-3.0-or-later

// The programs end when they are asked to: SIGTERM and SIGINT sent to a running Tessela or
// tessela-batch (a child process on a fresh exercise, headless) end it with the signal's status,
// the embedded engine's own handlers notwithstanding, in every state: idle on the main window, a
// statement computing, the preview open, the restos computation running, a package running. The
// long work is a database procedure of the fixture that computes for minutes, so that the signal
// meets it running.

#include "connection.h"
#include "exercisefolder.h"
#include "launch.h"
#include "schema.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <stdexcept>

using namespace tessela;

namespace {

// The procedure keeps its parameters and outputs and computes for minutes, yielding nothing.
void makeSlow(sql::Connection &c, const QString &procedure)
{
    const QString script = database::Schema::script(QStringLiteral("procedures"));
    const qsizetype start = script.indexOf(QStringLiteral("CREATE PROCEDURE ") + procedure + u' ');
    const qsizetype as = script.indexOf(QStringLiteral("\nAS\n"), start);
    if (start < 0 || as < start)
        throw std::runtime_error("procedure not in the schema: " + procedure.toStdString());
    c.execute(QStringLiteral("ALTER") + script.mid(start + 6, as - start - 6)
              + QStringLiteral("\nAS\nDECLARE I BIGINT = 0;\nBEGIN\n"
                               "  WHILE (I < 5000000000) DO I = I + 1;\n  SUSPEND;\nEND"));
}

// Reads the child's standard error until it holds `marker`.
bool waitFor(QProcess &program, QByteArray &shown, const QByteArray &marker)
{
    while (!shown.contains(marker)) {
        if (!program.waitForReadyRead(120000))
            return false;
        shown += program.readAllStandardError();
    }
    return true;
}

} // namespace

class tst_Termination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programEnds_data();
    void programEnds();
    void endsWhileWorking_data();
    void endsWhileWorking();
};

void tst_Termination::programEnds_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_Termination::programEnds()
{
    QFETCH(int, signal);
    // Closed by entity: once the main window shows, it says how the ledger was closed.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 1, '2024-12-31')"));
    });
    ex.closeDataModule(); // the program opens the embedded database itself
    QProcess program;
    // The user's settings go to a configuration folder of the test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ex.path() + QStringLiteral("/config"));
    program.setProcessEnvironment(environment);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(TESSELA_PROGRAM),
                  {QStringLiteral("--console"), QStringLiteral("--config"), ex.path(),
                   expectedLaunchToken(), QStringLiteral("0042")});
    QVERIFY(program.waitForStarted());
    // The message is written while the window shows, just before its event loop runs.
    QByteArray shown;
    while (!shown.contains("Diário finalizado em")) {
        QVERIFY2(program.waitForReadyRead(120000), shown.constData());
        shown += program.readAllStandardError();
    }
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    shown += program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signal);
    QVERIFY2(shown.contains("Tessela: encerrado ("
                            + QByteArray(signal == SIGTERM ? "SIGTERM" : "SIGINT") + ")"),
             shown.constData());
}

void tst_Termination::endsWhileWorking_data()
{
    QTest::addColumn<bool>("batch");        // tessela-batch, else Tessela
    QTest::addColumn<QStringList>("args");  // @OUT@: a folder for the files
    QTest::addColumn<QString>("slow");      // the procedure that computes for minutes
    QTest::addColumn<QByteArray>("marker"); // on the standard error once in the state
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("interrupted"); // what the program says of the work cut short

    QTest::newRow("Tessela: a statement computing")
        << false << QStringList{"--imprimir", "0"} << "RECEITA_NIVEL"
        << QByteArray("Tessela: imprimindo o item 0") << int(SIGTERM) << QString();
    QTest::newRow("Tessela: the preview open")
        << false << QStringList{"--imprimir", "0"} << QString()
        << QByteArray("Tessela: janela aberta: Visualizar") << int(SIGINT) << QString();
    QTest::newRow("Tessela: the restos computation running")
        << false << QStringList{"--apurar-restos"} << "CALCULA_APAGAR"
        << QByteArray("Tessela: apurando os restos a pagar") << int(SIGTERM) << QString();
    QTest::newRow("tessela-batch: a statement computing")
        << true << QStringList{"statements", "--statement", "0", "--out", "@OUT@"}
        << "RECEITA_NIVEL" << QByteArray() << int(SIGINT)
        << "Interrompido (SIGINT): os demonstrativos seguintes não foram emitidos";
    QTest::newRow("tessela-batch: the restos computation running")
        << true << QStringList{"restos", "--out", "@OUT@"} << "CALCULA_APAGAR" << QByteArray()
        << int(SIGTERM) << "tessela-batch restos: interrompido (SIGTERM); nada foi gravado";
    QTest::newRow("tessela-batch: a package running")
        << true << QStringList{"package", "--scopes", "consolidado", "--out", "@OUT@"}
        << "RECEITA_NIVEL" << QByteArray() << int(SIGTERM) << "interrompido";
}

void tst_Termination::endsWhileWorking()
{
    QFETCH(bool, batch);
    QFETCH(QStringList, args);
    QFETCH(QString, slow);
    QFETCH(QByteArray, marker);
    QFETCH(int, signal);
    QFETCH(QString, interrupted);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 1, '2024-12-31')"));
        if (!slow.isEmpty())
            makeSlow(c, slow);
    });
    ex.closeDataModule();
    QTemporaryDir out;
    args.replaceInStrings(QStringLiteral("@OUT@"), out.path());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ex.path() + QStringLiteral("/config"));
    program.setProcessEnvironment(environment);
    program.setReadChannel(QProcess::StandardError);
    if (batch)
        program.start(QStringLiteral(TESSELA_BATCH),
                      QStringList{QStringLiteral("--ini"), ex.path(), QStringLiteral("--user"),
                                  QStringLiteral("0042")}
                          + args);
    else
        program.start(QStringLiteral(TESSELA_PROGRAM),
                      QStringList{QStringLiteral("--console"), QStringLiteral("--config"),
                                  ex.path(), expectedLaunchToken(), QStringLiteral("0042")}
                          + args);
    QVERIFY(program.waitForStarted());
    QByteArray shown;
    if (!marker.isEmpty())
        QVERIFY2(waitFor(program, shown, marker), shown.constData());
    // The batch says nothing before its first statement ends: by now it computes (the
    // interruption it reports below names the work it cut short).
    QTest::qWait(batch ? 3000 : 500);
    if (program.state() != QProcess::Running)
        QFAIL(qPrintable(QStringLiteral("ended before the signal: ")
                         + QString::fromUtf8(shown + program.readAllStandardError()
                                             + program.readAllStandardOutput())));
    QElapsedTimer ending;
    ending.start();
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(30000), "the program did not end");
    qInfo("ended %lld ms after the signal", ending.elapsed());
    shown += program.readAllStandardError();
    const QString said = QString::fromUtf8(shown + program.readAllStandardOutput());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signal);
    if (batch) {
        QVERIFY2(said.contains(interrupted), qPrintable(said));
        // Nothing was written for the work cut short (the package's list of checks aside).
        QDirIterator files(out.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(file.endsWith(QLatin1String("/CHECKS.txt")), qPrintable(file));
        }
    } else {
        QVERIFY2(said.contains(QStringLiteral("Tessela: encerrado (")
                               + QLatin1String(signal == SIGTERM ? "SIGTERM" : "SIGINT") + u')'),
                 qPrintable(said));
    }
}

QTEST_GUILESS_MAIN(tst_Termination)
#include "tst_termination.moc"
