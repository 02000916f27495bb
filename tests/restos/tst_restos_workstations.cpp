// SPDX-License-Identifier: GPL-3.0-or-later

// Two workstations on one exercise, and a pulled plug: the restos computation and the inscription
// by hand run in separate processes (this executable in a child mode, each with its own data
// module and connections). A write that meets the other workstation's locks reaches the user as
// the locked-record warning, never as the server's text; nothing is written half, nothing is
// doubled, and the same work succeeds when asked again. A process killed in the middle of the
// regeneration of FRESPA leaves the previous FRESPA whole, and the next computation works.

#include "connection.h"
#include "errortranslation.h"
#include "interaction.h"
#include "restosfixture.h"
#include "restosmessages.h"
#include "restosvinc.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace tessela;
using namespace tessela::restos;
using tessela::test::RestosExercise;
using tessela::test::TempDatabase;

namespace {

Money cents(std::int64_t c)
{
    return Money::fromCents(c);
}

// Answers every box with Ok, and a question with Yes (the user of that workstation agrees to
// discard a withdrawal by hand), and prints it on standard output, one line each.
class PrintingInteraction : public Interaction
{
public:
    DialogButton message(const MessageRequest &request) override
    {
        QString text = request.text;
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        std::printf("message=%s\t%s\n", qPrintable(request.title), qPrintable(text));
        std::fflush(stdout);
        return request.buttons.contains(DialogButton::Yes) ? DialogButton::Yes : DialogButton::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
};

void printResult(int result)
{
    std::printf("result=%d\n", result);
    std::fflush(stdout);
}

// The child: the other workstation, on the exercise of the folder.
//   apurar           the whole computation; result 1 when it succeeded
//   inscribe PKEMP   the inscription by hand of one row of the first link; result a HandChange
//   stop-at PERCENT  the regeneration of FRESPA, stopping for good when it reports the percent
int workstation(const QStringList &args)
{
    Tdm dm(DataModuleSettings::fromEnvironment(args.at(0) + QLatin1Char('/')));
    PrintingInteraction ui;
    const QString action = args.at(1);
    if (action == QLatin1String("apurar")) {
        RestosVinc restos(dm, ui);
        printResult(restos.apurar() ? 1 : 0);
    } else if (action == QLatin1String("inscribe")) {
        RestosVinc restos(dm, ui);
        restos.openFonte();
        if (!restos.link().cdsRP_NInsc().locate(QStringLiteral("PKEMP"), {args.at(2).toInt()}))
            return 3;
        printResult(int(restos.link().inscribeCurrent()));
    } else if (action == QLatin1String("stop-at")) {
        const int stopAt = args.at(2).toInt();
        RestosVinc restos(dm, ui, [stopAt](int percent) {
            if (percent != stopAt)
                return;
            std::printf("at=%d\n", percent);
            std::fflush(stdout);
            for (;;)
                ::pause();
        });
        restos.Gera_FRESPA();
    } else {
        return 2;
    }
    return 0;
}

// What a child printed.
struct ChildRun
{
    int result = -1;
    QStringList messages; // "title\ttext", line breaks as "\n"
};

ChildRun runChild(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--workstation")} + args);
    ChildRun run;
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1String("result=")))
            run.result = text.mid(7).toInt();
        else if (text.startsWith(QLatin1String("message=")))
            run.messages << text.mid(8);
    }
    return run;
}

QString shown(const QString &title, const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return title + QLatin1Char('\t') + escaped;
}

QString lockedRecord()
{
    const UserMessage m = lockConflictMessage();
    return shown(m.title, m.text);
}

// No message carries the server's own words for a lock.
bool speaksPortugueseOnly(const QStringList &messages)
{
    for (const QString &m : messages)
        if (isLockConflict(m) || m.contains(QLatin1String("concurrent"), Qt::CaseInsensitive))
            return false;
    return true;
}

// Three commitments of one link and cash for them all: the computation inscribes all three.
void threeCommitments(RestosExercise &ex)
{
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment({.pkemp = 1, .apagar = cents(30000), .naoProcessado = cents(30000)});
    ex.commitment({.pkemp = 2, .apagar = cents(20000), .naoProcessado = cents(20000)});
    ex.commitment({.pkemp = 3,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000)});
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), cents(1000000));
}

// Each commitment once: "rows/distinct".
QString rowsAndDistinct(sql::Connection &c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT PKEMP) FROM FRESPA"))
        .toString();
}

} // namespace

class tst_RestosWorkstations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regenerationMeetsAHandChangeInProgress();
    void handInscriptionMeetsARegenerationInProgress();
    void killedInTheMiddleOfTheRegeneration_data();
    void killedInTheMiddleOfTheRegeneration();
};

void tst_RestosWorkstations::regenerationMeetsAHandChangeInProgress()
{
    QString why;
    if (TempDatabase::serverHost(&why).isEmpty())
        QSKIP(qPrintable(why));
    RestosExercise ex(QStringLiteral("SP"), QStringLiteral("2024"), QStringLiteral("N"), true);
    threeCommitments(ex);
    PrintingInteraction ui;
    QVERIFY(RestosVinc(ex.dm(), ui).apurar());
    const QStringList before = ex.frespa();
    QCOMPARE(before.size(), 3);

    // This workstation is saving a withdrawal of row 1 by hand and has not committed yet.
    sql::Connection &here = ex.db();
    {
        sql::Transaction handChange(here);
        here.execute(handChange, QStringLiteral("UPDATE FRESPA SET INSC = 'N' WHERE PKEMP = 1"));

        const ChildRun blocked = runChild({ex.path(), QStringLiteral("apurar")});
        QCOMPARE(blocked.result, 0);
        QCOMPARE(blocked.messages,
                 QStringList({lockedRecord(), shown(messageTitle(), erroCriarArquivo())}));
        QVERIFY(speaksPortugueseOnly(blocked.messages));
        handChange.commit();
    }
    // The refused regeneration changed nothing: the hand change is all that happened.
    QCOMPARE(rowsAndDistinct(ex.db()), QStringLiteral("3/3"));
    QCOMPARE(ex.insc(1), QStringLiteral("N"));
    QCOMPARE(ex.insc(2), QStringLiteral("S"));

    // Asked again once the other workstation is done, it succeeds: each commitment once.
    const ChildRun again = runChild({ex.path(), QStringLiteral("apurar")});
    QCOMPARE(again.result, 1);
    QCOMPARE(again.messages, QStringList({shown(apurarTitle(), descartarAjustes(1)),
                                          shown(messageTitle(), sucessoCalculo())}));
    QCOMPARE(rowsAndDistinct(ex.db()), QStringLiteral("3/3"));
    QCOMPARE(ex.frespa(), before);
}

void tst_RestosWorkstations::handInscriptionMeetsARegenerationInProgress()
{
    QString why;
    if (TempDatabase::serverHost(&why).isEmpty())
        QSKIP(qPrintable(why));
    RestosExercise ex(QStringLiteral("SP"), QStringLiteral("2024"), QStringLiteral("N"), true);
    threeCommitments(ex);
    PrintingInteraction ui;
    {
        RestosVinc restos(ex.dm(), ui);
        QVERIFY(restos.apurar());
        QVERIFY(restos.link().cdsRP_Insc().locate(QStringLiteral("PKEMP"), {2}));
        QCOMPARE(restos.link().withdrawCurrent(), HandChange::Saved);
    }
    QCOMPARE(ex.insc(2), QStringLiteral("N"));

    // This workstation regenerates FRESPA; when its new rows are in but not yet committed, the
    // other one inscribes row 2 by hand.
    ChildRun blocked;
    RestosVinc here(ex.dm(), ui, [&](int percent) {
        if (percent == 40)
            blocked = runChild({ex.path(), QStringLiteral("inscribe"), QStringLiteral("2")});
    });
    QVERIFY(here.Gera_FRESPA());
    QCOMPARE(blocked.result, int(HandChange::Failed));
    QCOMPARE(blocked.messages, QStringList{lockedRecord()});
    QVERIFY(speaksPortugueseOnly(blocked.messages));
    // The regeneration is whole: its rows, before the default inscription.
    QCOMPARE(rowsAndDistinct(ex.db()), QStringLiteral("3/3"));
    QCOMPARE(ex.insc(2), QStringLiteral("N"));

    // The same inscription asked again goes through.
    const ChildRun again = runChild({ex.path(), QStringLiteral("inscribe"), QStringLiteral("2")});
    QCOMPARE(again.result, int(HandChange::Saved));
    QVERIFY2(again.messages.isEmpty(), qPrintable(again.messages.join(u'\n')));
    QCOMPARE(ex.insc(2), QStringLiteral("S"));
    QCOMPARE(rowsAndDistinct(ex.db()), QStringLiteral("3/3"));
}

void tst_RestosWorkstations::killedInTheMiddleOfTheRegeneration_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("old rows deleted, new not yet in") << 10;
    QTest::newRow("new rows in, not committed") << 40;
}

void tst_RestosWorkstations::killedInTheMiddleOfTheRegeneration()
{
    QFETCH(int, percent);
    RestosExercise ex;
    threeCommitments(ex);
    PrintingInteraction ui;
    {
        RestosVinc restos(ex.dm(), ui);
        QVERIFY(restos.apurar());
        // A withdrawal by hand: the content a regeneration would change.
        QVERIFY(restos.link().cdsRP_Insc().locate(QStringLiteral("PKEMP"), {1}));
        QCOMPARE(restos.link().withdrawCurrent(), HandChange::Saved);
    }
    const QStringList before = ex.frespa();
    QCOMPARE(before.size(), 3);
    ex.release();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--workstation"), ex.path(), QStringLiteral("stop-at"),
                 QString::number(percent)});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains('\n') && child.waitForReadyRead(300000))
        said += child.readAllStandardOutput();
    QCOMPARE(said.trimmed(), QByteArray("at=") + QByteArray::number(percent));
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The previous FRESPA, whole.
    QCOMPARE(ex.frespa(), before);
    // The next computation works.
    ex.release();
    RestosVinc next(ex.dm(), ui);
    QVERIFY(next.apurar());
    QCOMPARE(rowsAndDistinct(ex.db()), QStringLiteral("3/3"));
    QCOMPARE(ex.insc(1), QStringLiteral("S"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--workstation")
        return workstation(app.arguments().mid(2));
    tst_RestosWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restos_workstations.moc"
