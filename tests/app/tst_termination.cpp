// The program ends when it is asked to: SIGTERM and SIGINT sent to a running Tessela (a child
// process on a fresh exercise, headless) end it with the signal's status, the embedded engine's
// own handlers notwithstanding.

#include "connection.h"
#include "exercisefolder.h"
#include "launch.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace tessela;

class tst_Termination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programEnds_data();
    void programEnds();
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

QTEST_GUILESS_MAIN(tst_Termination)
#include "tst_termination.moc"
