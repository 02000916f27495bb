// SPDX-License-Identifier: GPL-3.0-or-later

// The database server goes away in the middle of the work: the connection between the program
// and the test server runs through a relay that the test cuts while a statement runs, while a
// package runs and while the restos are computed. The user reads the lost-connection message, no
// file is left under a statement's name, no publication is stored without its audit row, and the
// same work asked again once the server answers goes through on the same data module (its
// connections attached again).

#include "anexos.h"
#include "batchanswers.h"
#include "datamodule.h"
#include "errortranslation.h"
#include "exercisefolder.h"
#include "inifile.h"
#include "publicationaudit.h"
#include "restosfixture.h"
#include "restosmessages.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"
#include "statementsbatch.h"
#include "statementspackage.h"
#include "tcpproxy.h"
#include "tempdatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

using namespace tessela;
using namespace tessela::runs;

namespace {

constexpr quint16 ServerPort = 3050;

// VELQ.INI names the relay instead of the server itself.
void throughRelay(const QString &folder, const test::TcpProxy &relay)
{
    IniFile ini(folder + QStringLiteral("/VELQ.INI"));
    ini.writeString(QStringLiteral("VELQ"), QStringLiteral("Servidor"),
                    QStringLiteral("127.0.0.1/%1").arg(relay.port()));
    ini.save();
}

// Files of a folder and its subfolders, relative names, sorted.
QStringList filesIn(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir())
            for (const QString &inner : filesIn(info.filePath()))
                out << info.fileName() + u'/' + inner;
        else
            out << info.fileName();
    }
    return out;
}

// A statement that reads the entities; the relay is cut just before it starts while `cut` holds.
StatementFactory cuttingFactory(test::TcpProxy &relay, const bool &cut, const QString &code)
{
    return [&relay, &cut, code](Tdm &dm, const RunContext &run,
                                Interaction &) -> std::unique_ptr<Statement> {
        if (cut)
            relay.cut();
        return std::make_unique<test::EntityListStatement>(dm, run, code, code);
    };
}

// The publications stored and the audit rows, read on a connection of its own.
QPair<int, int> publicationsAndAudits(const QString &database)
{
    sql::ConnectionParams p;
    p.database = database;
    sql::Connection c(p);
    c.open();
    const int stored = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")).toInt();
    const int audited
        = c.relationExists(PublicationAudit::Table)
              ? c.scalar(QStringLiteral("SELECT COUNT(*) FROM TESSELA_PUBLICACAO_AUDITORIA"))
                    .toInt()
              : 0;
    return {stored, audited};
}

// A message as the batch prints it: each line break as " / ".
QString printed(const QString &text)
{
    return QString(text).replace(u'\n', QStringLiteral(" / "));
}

QString readAll(QTemporaryFile &file)
{
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class tst_ServerLoss : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void statement();
    void package();
    void restos();

private:
    QString m_host;
};

void tst_ServerLoss::init()
{
    QString why;
    m_host = test::TempDatabase::serverHost(&why);
    if (m_host.isEmpty())
        QSKIP(qPrintable(why));
}

// A statement published from the batch: the first run loses the server as it starts.
void tst_ServerLoss::statement()
{
    test::ExerciseFolder ex(2024, {}, true);
    ex.closeDataModule();
    test::TcpProxy relay(ServerPort);
    throughRelay(ex.path(), relay);
    Tdm dm(DataModuleSettings::fromEnvironment(ex.path() + u'/'));

    bool cut = true;
    StatementRegistry registry;
    registry.add(entrySpec(0, 2024).form, cuttingFactory(relay, cut, QStringLiteral("BAL_ANX01")));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    std::optional<StatementsBatchOptions> options = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0"), QStringLiteral("--publish"),
         QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(options, qPrintable(error));
    options->user = QStringLiteral("0042");
    options->reservedUser = QStringLiteral("0042");

    QCOMPARE(runStatementsBatch(dm, registry, ui, *options, lines), 1);
    std::fflush(lines);
    const QString failed = readAll(log);
    QVERIFY2(failed.contains(printed(connectionLostMessage().text)), qPrintable(failed));
    QCOMPARE(filesIn(out.path()), QStringList());
    QCOMPARE(publicationsAndAudits(ex.databasePath()), qMakePair(0, 0));

    // The server answers again: the same run goes through on the same data module.
    relay.restore();
    cut = false;
    QCOMPARE(runStatementsBatch(dm, registry, ui, *options, lines), 0);
    std::fclose(lines);
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("BAL_ANX01.pdf")});
    QCOMPARE(publicationsAndAudits(ex.databasePath()), qMakePair(1, 1));
}

// A package of two statements on one connection: the server is lost when the second starts.
void tst_ServerLoss::package()
{
    test::ExerciseFolder ex(2024, {}, true);
    ex.closeDataModule();
    test::TcpProxy relay(ServerPort);
    throughRelay(ex.path(), relay);
    Tdm dm(DataModuleSettings::fromEnvironment(ex.path() + u'/'));

    const bool never = false;
    bool cut = true;
    StatementRegistry registry;
    registry.add(entrySpec(0, 2024).form,
                 cuttingFactory(relay, never, QStringLiteral("BAL_ANX01")));
    registry.add(entrySpec(10, 2024).form, cuttingFactory(relay, cut, QStringLiteral("BAL_ANX10")));

    PackageOptions options;
    options.entities = false;
    options.jobs = 1;
    options.publish = true;
    options.outDir = QDir(ex.path()).filePath(QStringLiteral("pacote"));
    options.user = QStringLiteral("0042");
    options.reservedUser = QStringLiteral("0042");
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);

    QCOMPARE(runPackage({&dm}, registry, ui, options, lines), 1);
    std::fflush(lines);
    const QString failed = readAll(log);
    QVERIFY2(failed.contains(connectionLostMessage().text.simplified()), qPrintable(failed));
    const QStringList first = filesIn(options.outDir);
    QVERIFY2(!first.contains(QStringLiteral("consolidado/BAL_ANX10.pdf")),
             qPrintable(first.join(u' ')));
    for (const QString &file : first)
        QVERIFY2(!file.endsWith(QLatin1String(".part")), qPrintable(file));
    const QPair<int, int> afterCut = publicationsAndAudits(ex.databasePath());
    QCOMPARE(afterCut.first, afterCut.second);

    relay.restore();
    cut = false;
    QCOMPARE(runPackage({&dm}, registry, ui, options, lines), 0);
    std::fclose(lines);
    const QStringList files = filesIn(options.outDir);
    QVERIFY2(files.contains(QStringLiteral("consolidado/BAL_ANX01.pdf"))
                 && files.contains(QStringLiteral("consolidado/BAL_ANX10.pdf")),
             qPrintable(files.join(u' ')));
    // Both published again (a statement's row is replaced), each with an audit row of its own.
    const QPair<int, int> afterAgain = publicationsAndAudits(ex.databasePath());
    QCOMPARE(afterAgain.first, 2);
    QCOMPARE(afterAgain.second, afterCut.second + 2);
}

// The restos computation: the server is lost once FRESPA was emptied in the computation's
// transaction; the previous rows stay, and the computation asked again rebuilds them.
void tst_ServerLoss::restos()
{
    test::RestosExercise ex(QStringLiteral("SP"), QStringLiteral("2024"), QStringLiteral("N"),
                            true);
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment(
        {.pkemp = 1, .apagar = Money::fromCents(10000), .processado = Money::fromCents(10000)});
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), Money::fromCents(50000));
    test::TcpProxy relay(ServerPort);
    throughRelay(ex.path(), relay);

    bool cut = false;
    ScriptedInteraction ui;
    restos::RestosVinc restos(ex.dm(), ui, [&](int percent) {
        if (cut && percent == 10)
            relay.cut();
    });
    ui.expectMessage(restos::messageTitle(), DialogButton::Ok, restos::sucessoCalculo());
    QVERIFY(restos.apurar());
    const QStringList computed = ex.frespa();
    QVERIFY(!computed.isEmpty());

    cut = true;
    const UserMessage lost = connectionLostMessage();
    ui.expectMessage(lost.title, DialogButton::Ok, lost.text);
    ui.expectMessage(restos::messageTitle(), DialogButton::Ok, restos::erroCriarArquivo());
    QVERIFY(!restos.apurar());
    QCOMPARE(ex.frespa(), computed);

    relay.restore();
    cut = false;
    ui.expectMessage(restos::messageTitle(), DialogButton::Ok, restos::sucessoCalculo());
    QVERIFY(restos.apurar());
    QCOMPARE(ex.frespa(), computed);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_MAIN(tst_ServerLoss)
#include "tst_serverloss.moc"
