// SPDX-License-Identifier: GPL-3.0-or-later

// The headless statement runs: the arguments of `tessela-batch … statements`, the answers to the
// statements' questions, the PDFs written per statement, and the program end to end with its exit
// codes on a fixture exercise.

#include "batchanswers.h"
#include "cipher.h"
#include "connection.h"
#include "exercisefolder.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace tessela;
using namespace tessela::runs;

// Qt Test runs the private slots in the order they are declared, and each `_data` slot feeds rows
// to the slot of the same name without the suffix.
class tst_StatementsBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
    void answers();
    void writesPdfs();
    void placeAndDate_data();
    void placeAndDate();
    void publicationFailures_data();
    void publicationFailures();
    void groupWithoutMembers();
    void program_data();
    void program();
    // Last: a signal received stays received for the rest of the process.
    void interruptedBySignal();
};

// Each row is an argument list for parseStatementsArguments, the exact refusal it must give, and
// whether the options turn the user filter on. The rows show that a scope or a period alone sets
// userFilter, and that a scope code must be all digits, so text such as "1 OR 1=1" is refused
// before it can reach a query. A statement number must lie in 0 to 20.
void tst_StatementsBatch::arguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<bool>("userFilter");

    // Every accepted row carries "--out x", because the "no out" row shows that a run without an
    // output folder is refused.
    const QString out = QStringLiteral("--out");
    QTest::newRow("all") << QStringList{"--all", out, "x"} << "" << false;
    QTest::newRow("list") << QStringList{"--statement", "0,9", out, "x"} << "" << false;
    QTest::newRow("entity scope") << QStringList{"--all", "--scope", "entidade:12", out, "x"} << ""
                                  << true;
    QTest::newRow("dates alone switch the user filter on")
        << QStringList{"--all", "--from", "01/01/2024", "--to", "30/06/2024", out, "x"} << ""
        << true;
    QTest::newRow("entity with letters")
        << QStringList{"--all", "--scope", "entidade:12a", out, "x"}
        << "código de entidade inválido (só dígitos): 12a" << false;
    QTest::newRow("group with SQL") << QStringList{"--all", "--scope", "grupo:1 OR 1=1", out, "x"}
                                    << "código de grupo inválido (só dígitos): 1 OR 1=1" << false;
    QTest::newRow("no such day") << QStringList{"--all", "--from", "31/02/2024", out, "x"}
                                 << "data inexistente ou fora do formato DD/MM/AAAA: 31/02/2024"
                                 << false;
    QTest::newRow("entry out of range") << QStringList{"--statement", "21", out, "x"}
                                        << "demonstrativo inválido: 21 (de 0 a 20)" << false;
    QTest::newRow("no out") << QStringList{"--all"} << "informe --out DIR" << false;
    QTest::newRow("neither all nor list")
        << QStringList{out, "x"} << "informe --all ou --statement N[,N…]" << false;
    QTest::newRow("unknown answer") << QStringList{"--all", "--answer", "cor=azul", out, "x"}
                                    << "chave de resposta desconhecida: cor" << false;
    QTest::newRow("bad answer value")
        << QStringList{"--all", "--answer", "previsao=talvez", out, "x"}
        << "valor inválido para previsao: talvez (aceitos: inicial|atualizada)" << false;
}

// The refusal text and the presence of options are checked together, so a row cannot pass by
// returning options and a message at once. userFilter is compared only when parsing succeeded,
// because a refused parse has no options to read.
void tst_StatementsBatch::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    BatchInteraction interaction(stderr);
    QString why;
    const std::optional<StatementsBatchOptions> o
        = parseStatementsArguments(args, interaction, &why);
    QCOMPARE(why, error);
    QCOMPARE(o.has_value(), error.isEmpty());
    if (o)
        QTEST(o->userFilter, "userFilter");
}

// The interaction writes its log through a separate stdio handle on the temporary file's path.
// After fclose flushes that handle, the still-open QTemporaryFile reads what was written from its
// start.
void tst_StatementsBatch::answers()
{
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *out = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(out);
    // The statements' options are kept for the run, checked against what they accept.
    QVERIFY(ui.parseAnswer(QStringLiteral("previsao=Atualizada")));
    QVERIFY(ui.parseAnswer(QStringLiteral("orgaos=2")));
    QVERIFY(ui.parseAnswer(QStringLiteral("titulo=BALANÇO GERAL")));
    QString why;
    // A value outside a key's accepted list is refused, and the message names the accepted
    // choices, for example "1|2" for orgaos.
    QVERIFY(!ui.parseAnswer(QStringLiteral("orgaos=3"), &why));
    QCOMPARE(why, QStringLiteral("valor inválido para orgaos: 3 (aceitos: 1|2)"));
    // Keys are compared exactly: "previsão" with an accent is not the key "previsao" and is
    // reported as unknown.
    QVERIFY(!ui.parseAnswer(QStringLiteral("previsão=inicial"), &why));
    QCOMPARE(why, QStringLiteral("chave de resposta desconhecida: previsão"));
    // Only the three accepted answers are in the map; the two refused answers left it unchanged.
    QCOMPARE(ui.answers(),
             (QMap<QString, QString>{
                 {"previsao", "atualizada"}, {"orgaos", "2"}, {"titulo", "BALANÇO GERAL"}}));

    // A question is answered by its key, never by its words: a question with the forecast's
    // words and no key takes its default button; the run's keys answer theirs.
    MessageRequest worded;
    worded.icon = MessageIcon::Question;
    worded.title = QStringLiteral("Previsão de receita?");
    worded.text = QStringLiteral("Considerar a Previsão de receita?");
    worded.buttons = Buttons::YesNo;
    worded.defaultButton = DialogButton::Yes;
    // This request has no key, so only its default button decides the result, whatever its words
    // say.
    QCOMPARE(ui.message(worded), DialogButton::Yes);
    MessageRequest signatures = worded;
    signatures.title = QStringLiteral("Definir Assinaturas?");
    signatures.key = QStringLiteral("assinaturas");
    // With a key but no answer given yet, the key's own default applies. That default is "nao",
    // which gives No even though the request's default button is Yes.
    QCOMPARE(ui.message(signatures), DialogButton::No); // default "nao"
    QVERIFY(ui.parseAnswer(QStringLiteral("assinaturas=sim")));
    // Once "assinaturas=sim" has been parsed, the same request is answered Yes.
    QCOMPARE(ui.message(signatures), DialogButton::Yes);
    MessageRequest publish = worded;
    publish.title = QStringLiteral("PUBLICAR WEB ?");
    publish.key = QStringLiteral("publicar");
    publish.defaultButton = DialogButton::No;
    // The "publicar" key is not answered through parseAnswer but through setPublish. Before
    // setPublish is called, the request gets its default button, No.
    QCOMPARE(ui.message(publish), DialogButton::No);
    ui.setPublish(true);
    QCOMPARE(ui.message(publish), DialogButton::Yes);
    std::fclose(out);
    const QString written = QString::fromUtf8(log.readAll());
    // Each question is logged as "[question] title: text -> button". The signatures request copied
    // the forecast text, and the logged Yes comes from the call made after "assinaturas=sim" was
    // parsed.
    QVERIFY2(written.contains(QStringLiteral("[question] Definir Assinaturas?: Considerar a "
                                             "Previsão de receita? -> Yes")),
             qPrintable(written));
}

// Only three forms are registered, so an --all run reports every other statement as unavailable.
// Anexo 12 is registered but is refused under an entity scope, which leaves exactly two PDFs to be
// written.
void tst_StatementsBatch::writesPdfs()
{
    test::ExerciseFolder ex;
    StatementRegistry registry;
    test::RecordingFactory recording;
    registry.add(QStringLiteral("TFrmAnexo01"),
                 recording.factory(QStringLiteral("TFrmAnexo01"), QStringLiteral("BAL_ANX01"),
                                   QStringLiteral("ANEXO 01")));
    registry.add(QStringLiteral("TFrmAnexo09"),
                 recording.factory(QStringLiteral("TFrmAnexo09"), QStringLiteral("BAL_ANX09"),
                                   QStringLiteral("ANEXO 09")));
    // Anexo 12 exists but refuses a scope of the user's.
    registry.add(QStringLiteral("TFrmBalancoOrcamentario"),
                 recording.factory(QStringLiteral("TFrmBalancoOrcamentario"),
                                   QStringLiteral("BAL_ANX12"), QStringLiteral("ANEXO 12")));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    // The scope "entidade:0012" loses its leading zeros: it later appears as CodEMP "12" and as
    // "EMPRESA=12" in the filter.
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--all"), QStringLiteral("--scope"), QStringLiteral("entidade:0012"),
         QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    // The parsed options do not include the user, so the test sets it directly before the run.
    o->user = QStringLiteral("0042");
    QCOMPARE(runStatementsBatch(ex.dm(), registry, ui, *o, lines), 0);
    std::fclose(lines);
    const QString text = QString::fromUtf8(log.readAll());
    for (const char *name : {"BAL_ANX01.pdf", "BAL_ANX09.pdf"}) {
        QFile pdf(QDir(out.path()).filePath(QString::fromLatin1(name)));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), name);
        // Each written file must start with the four bytes "%PDF", the PDF header.
        QVERIFY(pdf.read(4) == "%PDF");
    }
    // Refused and unavailable statements write no file, so the folder holds exactly the two PDFs.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    // The recording factory counts two statements created, so the refused Anexo 12 was turned away
    // before any statement was built for it.
    QCOMPARE(recording.created, 2);
    QCOMPARE(recording.lastRun.CodEMP, QStringLiteral("12"));
    // With no --from or --to given, the filter holds the entity condition and a closing date of
    // the exercise's last day, written as '31.12.2024'.
    QCOMPARE(recording.lastRun.VarFILTROD,
             QStringLiteral(" AND DESDIS.EMPRESA=12 AND DESPES.DATAE<='31.12.2024'"));
    // The default period covers the whole exercise, from 01/01 to 31/12 of 2024.
    QCOMPARE(recording.lastRun.Periodo, QStringLiteral("Período De 01/01/2024 Até 31/12/2024"));
    QVERIFY2(text.contains(QStringLiteral(
                 "Anexo 02C - Natureza da Despesa por Orgão: não disponível nesta versão")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(
                 "Anexo 12 - Balanço Orçamentário: recusado: depende exclusivamente da "
                 "finalização do diário")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("2 demonstrativo(s) gravado(s) em ")), qPrintable(text));

    // An unwritable output folder is a clear error and a failure.
    QFile blocker(QDir(out.path()).filePath(QStringLiteral("arquivo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    o->outDir = blocker.fileName() + QStringLiteral("/sub");
    BatchInteraction quiet(stderr);
    // The failure ends with status 1, unlike the status 2 seen for a scope that is refused. A new
    // interaction on stderr is used because ui still points at the handle that was closed earlier.
    QCOMPARE(runStatementsBatch(ex.dm(), registry, quiet, *o, stderr), 1);
}

void tst_StatementsBatch::placeAndDate_data()
{
    // The string is spliced into the INSERT's VALUES list as TIPO and EMPRESA. "1, NULL" is a
    // consolidated closing, and "5, 12" is a closing for entity 12.
    QTest::addColumn<QString>("closing"); // the FINAL row: TIPO, EMPRESA
    QTest::newRow("consolidated") << "1, NULL";
    QTest::newRow("one entity") << "5, 12";
}

// "Imprimir Data de Finalização do Diário" prints the municipality's place and the closing date
// for a consolidated closing as for a closing by entity.
void tst_StatementsBatch::placeAndDate()
{
    QFETCH(QString, closing);
    // The callback runs on the fixture's connection when the folder is built, so the FINAL row
    // already exists when the run reads it.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (%1, "
                                 "'2024-12-31')")
                      .arg(closing));
    });
    StatementRegistry registry;
    test::RecordingFactory recording;
    registry.add(QStringLiteral("TFrmAnexo01"),
                 recording.factory(QStringLiteral("TFrmAnexo01"), QStringLiteral("BAL_ANX01"),
                                   QStringLiteral("ANEXO 01")));
    QTemporaryDir out;
    BatchInteraction ui(stderr);
    QString error;
    // Answering "data_diario=sim" switches on the printing of the place and the closing date for
    // this run.
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0"), QStringLiteral("--answer"),
         QStringLiteral("data_diario=sim"), QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    o->user = QStringLiteral("0042");
    QCOMPARE(runStatementsBatch(ex.dm(), registry, ui, *o, stderr), 0);
    QCOMPARE(recording.created, 1);
    // Both rows expect the same text: the fixture's place with the FINAL date of 2024-12-31,
    // written out in Portuguese.
    QCOMPARE(recording.lastRun.DataFinalDiario,
             QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024."));
}

void tst_StatementsBatch::publicationFailures_data()
{
    // When allowed is true, the setup enables TRANSP_WEB and adds a SENHA row for user 0042. When
    // it is false, neither is done and publication is refused.
    QTest::addColumn<bool>("allowed"); // CADCLI.TRANSP_WEB and the user's right
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lineHas");
    // A published statement is logged as its file name followed by an opening parenthesis. The
    // failing rows instead expect "; publicação falhou:" appended to the line.
    QTest::newRow("published") << true << "BAL_ANX01" << 0 << "BAL_ANX01.pdf (";
    QTest::newRow("refused") << false << "BAL_ANX01" << 1
                             << "; publicação falhou: publicação não permitida";
    // A code longer than CODIGOREL holds: the database refuses the row.
    QTest::newRow("row refused by the database")
        << true << "BAL_ANX01_COM_UM_CODIGO_LONGO_DEMAIS" << 1 << "; publicação falhou: ";
}

void tst_StatementsBatch::publicationFailures()
{
    QFETCH(bool, allowed);
    QFETCH(QString, code);
    QFETCH(QString, lineHas);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        if (!allowed)
            return;
        c.execute(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = 'S'"));
        // SENHA holds both the user code and the permission string enciphered, so both are passed
        // through CharacterCipher. The permission string is 30 'S' characters.
        const CharacterCipher cipher;
        c.execute(QStringLiteral("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, 'U', ?)"),
                  {cipher.encipherText(QStringLiteral("0042")),
                   cipher.encipherText(QString(30, QLatin1Char('S')))});
    });
    StatementRegistry registry;
    test::RecordingFactory recording;
    registry.add(
        QStringLiteral("TFrmAnexo01"),
        recording.factory(QStringLiteral("TFrmAnexo01"), code, QStringLiteral("ANEXO 01")));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0"), QStringLiteral("--publish"),
         QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    o->user = QStringLiteral("0042");
    // The options include --publish, so each written statement is also recorded in TAB_TRANSP_WEB.
    const int exitCode = runStatementsBatch(ex.dm(), registry, ui, *o, lines);
    std::fclose(lines);
    const QString text = QString::fromUtf8(log.readAll());
    QTEST(exitCode, "exitCode");
    QVERIFY2(text.contains(lineHas), qPrintable(text));
    // The failure phrase appears exactly when the exit code is not 0, so a failed publication
    // always turns into a failed run.
    QCOMPARE(text.contains(QStringLiteral("publicação falhou")), exitCode != 0);
    // Only a successful publication leaves a row. Both a refused publication and a row rejected by
    // the database leave the table empty.
    QCOMPARE(
        ex.dm().Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")).toInt(),
        exitCode == 0 ? 1 : 0);
}

// A group without members is refused before any statement is read: its scope would add no
// condition and print the whole municipality under the group's name.
void tst_StatementsBatch::groupWithoutMembers()
{
    // Group 7 is created with no TABEMPREL rows, so it has no member entities.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'FUNDOS MUNICIPAIS')"));
    });
    StatementRegistry registry;
    test::RecordingFactory recording;
    registry.add(QStringLiteral("TFrmAnexo01"),
                 recording.factory(QStringLiteral("TFrmAnexo01"), QStringLiteral("BAL_ANX01"),
                                   QStringLiteral("ANEXO 01")));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0"), QStringLiteral("--scope"),
         QStringLiteral("grupo:7"), QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    o->user = QStringLiteral("0042");
    // A group with no members ends the run with status 2, the same status as an invalid argument.
    QCOMPARE(runStatementsBatch(ex.dm(), registry, ui, *o, lines), 2);
    std::fclose(lines);
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral(
                 "O grupo 7 - FUNDOS MUNICIPAIS não tem entidades neste exercício.")),
             qPrintable(text));
    // No statement was created and no file was written, so the refusal came before any statement
    // was read.
    QCOMPARE(recording.created, 0);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 0);

    // With a member the group prints.
    ex.dm().Conexao().execute(
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 12)"));
    BatchInteraction quiet(stderr);
    // The same options are reused. The new interaction writes to stderr because the log handle was
    // already closed.
    QCOMPARE(runStatementsBatch(ex.dm(), registry, quiet, *o, stderr), 0);
    QCOMPARE(recording.created, 1);
}

void tst_StatementsBatch::program_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // Each row gives program arguments, the expected exit code, and text that stdout and stderr
    // must contain. An empty expected text is contained in any output, so it checks nothing.
    // "@OUT@" is replaced with a temporary folder in program().
    QTest::newRow("help") << QStringList{"statements", "--help"} << 0 << "--statement N"
                          << "";
    // Anexos 01 to 11 and 18 and the economic-financial report need no ledger.
    QTest::newRow("all: the budget statements written on an exercise without ledger")
        << QStringList{"statements", "--all", "--out", "@OUT@"} << 0
        << "14 demonstrativo(s) gravado(s)"
        << "";
    QTest::newRow("Anexo 01") << QStringList{"statements", "--statement", "0", "--out", "@OUT@"}
                              << 0 << "1 demonstrativo(s) gravado(s)"
                              << "";
    // Argument refusals end with status 2 and put their message on stderr.
    QTest::newRow("entity with letters")
        << QStringList{"statements", "--all", "--scope", "entidade:1x", "--out", "@OUT@"} << 2 << ""
        << "código de entidade inválido";
    QTest::newRow("no such day") << QStringList{"statements", "--all", "--to",
                                                "30/02/2024", "--out", "@OUT@"}
                                 << 2 << ""
                                 << "data inexistente";
    // A folder cannot be created under /proc on Linux, so this row exits with status 1 and names
    // the folder in its message.
    QTest::newRow("unwritable out")
        << QStringList{"statements", "--all", "--out", "/proc/tessela"} << 1 << ""
        << "Não foi possível criar a pasta /proc/tessela";
}

void tst_StatementsBatch::program()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    test::ExerciseFolder ex;
    // The test's own data module is closed so that the child process can open the embedded
    // database itself.
    ex.closeDataModule(); // the program opens the embedded database itself
    QTemporaryDir out;
    // The "@OUT@" placeholder in the row's arguments becomes the path of this row's temporary
    // folder.
    args.replaceInStrings(QStringLiteral("@OUT@"), out.path());
    QProcess batch;
    // Without a desktop session: no notice of Qt's about it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    batch.setProcessEnvironment(environment);
    // TESSELA_BATCH is a string macro naming the program to start. --ini and --user come before
    // the row's own arguments.
    batch.start(QStringLiteral(TESSELA_BATCH),
                QStringList{QStringLiteral("--ini"), ex.path(), QStringLiteral("--user"),
                            QStringLiteral("0042")}
                    + args);
    // The child gets 120 seconds to finish. A timeout returns false and fails the row.
    QVERIFY(batch.waitForFinished(120000));
    const QString so = QString::fromUtf8(batch.readAllStandardOutput());
    const QString se = QString::fromUtf8(batch.readAllStandardError());
    // Both streams are printed together when a check fails, so the failure message shows the whole
    // output.
    QVERIFY2(so.contains(stdoutHas), qPrintable(so + se));
    QVERIFY2(se.contains(stderrHas), qPrintable(so + se));
    // This check holds the program to the environment change above: with XDG_RUNTIME_DIR removed,
    // no QStandardPaths notice may reach stderr.
    QVERIFY2(!se.contains(QStringLiteral("QStandardPaths")), qPrintable(se));
    QTEST(batch.exitCode(), "exitCode");
}

void tst_StatementsBatch::interruptedBySignal()
{
    // SIGTERM arrives while Anexo 01 computes: it is written, the next one is not started, the
    // run says it was interrupted and ends with the signal's status.
    test::ExerciseFolder ex;
    // The guard watches for termination signals for the length of this test; its callback does
    // nothing.
    const termination::OnSignal watching([](int) {});
    StatementRegistry registry;
    test::RecordingFactory recording;
    // Anexo 09 comes from the recording factory, so its count shows whether the run started it
    // after the signal.
    const StatementFactory anexo09 = recording.factory(
        QStringLiteral("TFrmAnexo09"), QStringLiteral("BAL_ANX09"), QStringLiteral("ANEXO 09"));
    registry.add(QStringLiteral("TFrmAnexo01"),
                 [](Tdm &dm, const RunContext &run, Interaction &) -> std::unique_ptr<Statement> {
                     // raise delivers SIGTERM synchronously, inside the factory for Anexo 01,
                     // before that statement has been built or written.
                     std::raise(SIGTERM);
                     return std::make_unique<test::EntityListStatement>(
                         dm, run, QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"));
                 });
    registry.add(QStringLiteral("TFrmAnexo09"), anexo09);
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0,9"), QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    // The run returns 128 plus the signal number: 143 where SIGTERM is 15.
    QCOMPARE(runStatementsBatch(ex.dm(), registry, ui, *o, lines), 128 + SIGTERM);
    std::fclose(lines);
    const QString text = QString::fromUtf8(log.readAll());
    // signalReceived still reports SIGTERM after the run, which is why this test has to be the
    // last slot.
    QCOMPARE(termination::signalReceived(), int(SIGTERM));
    QVERIFY(QFile::exists(QDir(out.path()).filePath(QStringLiteral("BAL_ANX01.pdf"))));
    // A count of zero shows that Anexo 09's factory was never called after the signal.
    QCOMPARE(recording.created, 0);
    QVERIFY2(text.contains(QStringLiteral(
                 "Interrompido (SIGTERM): os demonstrativos seguintes não foram emitidos")),
             qPrintable(text));
}

QTEST_MAIN(tst_StatementsBatch)
#include "tst_statementsbatch.moc"
