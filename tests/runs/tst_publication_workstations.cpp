// SPDX-License-Identifier: GPL-3.0-or-later

// Two workstations publishing to the transparency table of one exercise on the database server:
// separate processes (this executable in a child mode, each with its own data module). Two
// publications of the same statement at once leave one row, never two; a row another workstation
// holds makes the publication show the locked-record warning, never the server's text, and the
// publication asked again goes through.

#include "cipher.h"
#include "connection.h"
#include "errortranslation.h"
#include "exercisefolder.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "publication.h"
#include "report.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <functional>

#include <cstdio>
#include <iostream>
#include <string>

using namespace tessela;
using namespace tessela::runs;
using tessela::test::ExerciseFolder;
using tessela::test::TempDatabase;

namespace {

report::Report oneLine(const QString &text)
{
    report::ReportLayout layout;
    report::ReportItem label;
    label.text = text;
    label.geometry = QRectF(0, 0, 100, 5);
    layout.detail.height = 6;
    layout.detail.items = {label};
    return report::Report(layout);
}

// Publication on, and the user 0042 allowed to publish.
void allow(sql::Connection &c)
{
    c.execute(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = 'S'"));
    const CharacterCipher cipher;
    const QString permission = QString(19, QLatin1Char('N')) + QStringLiteral("SNNN");
    c.execute(
        QStringLiteral("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, 'USUÁRIO', ?)"),
        {cipher.encipherText(QStringLiteral("0042")), cipher.encipherText(permission)});
}

// Answers Yes to the question and Ok to the rest; prints every box but the question.
class PrintingInteraction : public Interaction
{
public:
    DialogButton message(const MessageRequest &request) override
    {
        if (request.buttons == Buttons::YesNo)
            return DialogButton::Yes;
        QString text = request.text;
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        std::printf("message=%s\t%s\n", qPrintable(request.title), qPrintable(text));
        std::fflush(stdout);
        return DialogButton::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
};

// The child: opens the exercise of the folder, says "ready", waits for a line on its input,
// then publishes BAL_ANX01 the given number of times, its name on the page, printing each
// result's status.
int workstation(const QString &folder, const QString &name, int times)
{
    Tdm dm(DataModuleSettings::fromEnvironment(folder + QLatin1Char('/')));
    PrintingInteraction ui;
    Publication publication(dm, ui, {QStringLiteral("0042"), {}, {}});
    const report::Report page = oneLine(name);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    for (int i = 0; i < times; ++i) {
        const PublicationResult result
            = publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"),
                                    QStringLiteral("Exercício"), page);
        std::printf("result=%d\n", int(result.status));
        std::fflush(stdout);
    }
    return 0;
}

struct Child
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QList<int> results;
    QStringList messages;

    void start(const QString &folder, const QString &name, int times)
    {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--workstation"), folder, name, QString::number(times)});
    }
    // Until the child said "ready".
    bool ready()
    {
        QByteArray said;
        while (!said.contains('\n') && process->waitForReadyRead(300000))
            said += process->readAllStandardOutput();
        return said.startsWith("ready");
    }
    void go()
    {
        process->write("go\n");
        process->waitForBytesWritten();
    }
    bool finish()
    {
        if (!process->waitForFinished(300000) || process->exitCode() != 0)
            return false;
        for (const QByteArray &line : process->readAllStandardOutput().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QLatin1String("result=")))
                results << text.mid(7).toInt();
            else if (text.startsWith(QLatin1String("message=")))
                messages << text.mid(8);
        }
        return true;
    }
};

// The published rows of BAL_ANX01: each one's PDF.
QList<QByteArray> published(sql::Connection &c)
{
    QList<QByteArray> pdfs;
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB WHERE "
                                                     "CODIGOREL = 'BAL_ANX01'"))
                            .open(tx);
    while (rs.next())
        pdfs << rs.value(0).toBytes();
    return pdfs;
}

// Polls the condition until it holds; false when it never does (the children are stuck).
bool eventually(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(std::chrono::minutes(2));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The process's connection is waiting for the publishing turn (its lock on CADCLI).
bool waitingForItsTurn(sql::Connection &c, qint64 pid)
{
    return c.scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A "
                        "ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID WHERE A.MON$REMOTE_PID = ? "
                        "AND S.MON$STATE = 1 AND S.MON$SQL_TEXT CONTAINING 'WITH LOCK'"),
                    {pid})
               .toInt()
           > 0;
}

constexpr int Published = int(PublicationResult::Status::Published);
constexpr int Failed = int(PublicationResult::Status::Failed);

} // namespace

class tst_PublicationWorkstations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QString why;
        if (TempDatabase::serverHost(&why).isEmpty())
            QSKIP(qPrintable(why));
    }
    void twoPublishingAtOnceLeaveOneRow();
    void aHeldRowIsReportedAndTheRetryPublishes();
};

void tst_PublicationWorkstations::twoPublishingAtOnceLeaveOneRow()
{
    // The first workstation is stopped in the middle of appending the row: a trigger notes its
    // arrival and then waits for a lock this process holds. The second publishes meanwhile, and
    // the first goes on once the second has reached the same place (it found no row either) or
    // waits for its turn.
    ExerciseFolder ex(
        2024,
        [](sql::Connection &c) {
            allow(c);
            c.executeScript(QStringLiteral(R"(
CREATE TABLE PUB_HOLD (ID INTEGER);
CREATE TABLE PUB_ARRIVED (ID INTEGER);
SET TERM ^ ;
CREATE TRIGGER PUB_WAIT FOR TAB_TRANSP_WEB ACTIVE BEFORE INSERT POSITION 10 AS
DECLARE VARIABLE DONE INTEGER = 0;
BEGIN
  IN AUTONOMOUS TRANSACTION DO
    INSERT INTO PUB_ARRIVED (ID) VALUES (CURRENT_CONNECTION);
  WHILE (DONE = 0) DO
  BEGIN
    UPDATE PUB_HOLD SET ID = ID;
    DONE = 1;
    WHEN ANY DO DONE = 0;
  END
END^
SET TERM ; ^
)"));
            c.execute(QStringLiteral("INSERT INTO PUB_HOLD (ID) VALUES (1)"));
        },
        true);
    sql::Connection &here = ex.dm().Conexao();
    const auto arrived = [&] {
        return here.scalar(QStringLiteral("SELECT COUNT(*) FROM PUB_ARRIVED")).toInt();
    };
    Child a, b;
    a.start(ex.path(), QStringLiteral("A"), 1);
    b.start(ex.path(), QStringLiteral("B"), 1);
    QVERIFY(a.ready());
    QVERIFY(b.ready());
    {
        sql::Transaction hold(here);
        here.execute(hold, QStringLiteral("UPDATE PUB_HOLD SET ID = ID"));
        a.go();
        QVERIFY(eventually([&] { return arrived() == 1; }));
        b.go();
        const qint64 pid = b.process->processId();
        QVERIFY(eventually([&] { return arrived() == 2 || waitingForItsTurn(here, pid); }));
        hold.rollback();
    }
    QVERIFY(a.finish());
    QVERIFY(b.finish());
    QCOMPARE(a.results, QList<int>{Published});
    QCOMPARE(b.results, QList<int>{Published});
    QVERIFY2(a.messages.isEmpty() && b.messages.isEmpty(),
             qPrintable((a.messages + b.messages).join(u'\n')));
    const QList<QByteArray> rows = published(here);
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first().startsWith("%PDF"));
}

void tst_PublicationWorkstations::aHeldRowIsReportedAndTheRetryPublishes()
{
    ExerciseFolder ex(2024, allow, true);
    // A first publication from this workstation.
    {
        Child first;
        first.start(ex.path(), QStringLiteral("A"), 1);
        QVERIFY(first.ready());
        first.go();
        QVERIFY(first.finish());
        QCOMPARE(first.results, QList<int>{Published});
    }
    const QList<QByteArray> before = published(ex.dm().Conexao());
    QCOMPARE(before.size(), 1);

    // This workstation holds the published row (an edit not yet committed) while the other
    // republishes the statement.
    sql::Connection &here = ex.dm().Conexao();
    sql::Transaction holding(here);
    here.execute(holding, QStringLiteral("UPDATE TAB_TRANSP_WEB SET RELATORIO = RELATORIO"));
    Child other;
    other.start(ex.path(), QStringLiteral("B"), 1);
    QVERIFY(other.ready());
    other.go();
    QVERIFY(other.finish());
    QCOMPARE(other.results, QList<int>{Failed});
    const UserMessage locked = lockConflictMessage();
    QString lockedText = locked.text;
    lockedText.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    QCOMPARE(other.messages, QStringList{locked.title + QLatin1Char('\t') + lockedText});
    holding.commit();
    QCOMPARE(published(here), before);

    // Asked again, it replaces the row.
    Child again;
    again.start(ex.path(), QStringLiteral("B"), 1);
    QVERIFY(again.ready());
    again.go();
    QVERIFY(again.finish());
    QCOMPARE(again.results, QList<int>{Published});
    QVERIFY2(again.messages.isEmpty(), qPrintable(again.messages.join(u'\n')));
    const QList<QByteArray> after = published(here);
    QCOMPARE(after.size(), 1);
    QVERIFY(after.first().startsWith("%PDF"));
    QVERIFY(after.first() != before.first());
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the PDF writer needs the fonts
    if (argc == 5 && QByteArray(argv[1]) == "--workstation")
        return workstation(app.arguments().at(2), app.arguments().at(3),
                           app.arguments().at(4).toInt());
    tst_PublicationWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_publication_workstations.moc"
