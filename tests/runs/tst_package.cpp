// SPDX-License-Identifier: GPL-3.0-or-later

// The year-end package: the CSV and JSON twins of what a statement printed (Anexo 01 and the
// budget balance on a generated exercise), the identity checks that refuse a publication, the
// identities between statements of one scope, the append-only audit of publications with
// `tessela-batch verify`, and a package over several scopes in parallel with one failing
// statement.

#include "anexo01layout.h"
#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "error.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "packagepairs.h"
#include "previewdialogs.h"
#include "previewwindow.h"
#include "printedvalues.h"
#include "publicationaudit.h"
#include "report.h"
#include "reportframe.h"
#include "scriptedinteraction.h"
#include "statementsbatch.h"
#include "statementspackage.h"
#include "textdump.h"
#include "twinsavingdialogs.h"
#include "usererror.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <stdexcept>

using namespace tessela;
using namespace tessela::runs;

namespace {

// Every text on the pages that reads as an amount ("1.234,56", "-0,10"), in page order.
QStringList pageAmounts(const report::Report &report)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    QStringList out;
    for (const QString &row : report::textDump(report).split(QLatin1Char('\n')))
        for (const QString &cell : row.split(QStringLiteral(" | ")))
            if (amount.match(cell.trimmed()).hasMatch())
                out.append(cell.trimmed());
    return out;
}

// True when `part` appears in `whole` in the same order (not necessarily adjacent).
bool isSubsequence(const QStringList &part, const QStringList &whole)
{
    qsizetype at = 0;
    for (const QString &p : part) {
        while (at < whole.size() && whole[at] != p)
            ++at;
        if (at++ >= whole.size())
            return false;
    }
    return true;
}

// A statement around a report built by the test: the Anexo 01 layout over pipelines of its own.
class FixedStatement : public Statement
{
public:
    FixedStatement(QString code, QString title)
        : m_code(std::move(code))
        , m_title(std::move(title))
    {}
    report::Report &report() override { return m_report; }
    QString code() const override { return m_code; }
    QString title() const override { return m_title; }
    QList<StatementQuery> queries() const override { return {}; } // it reads no database

    report::Report m_report;

private:
    QString m_code;
    QString m_title;
};

// One side of Anexo 01: (category, heading, line, amount in cents) rows.
std::unique_ptr<report::TablePipeline>
side(const QList<std::tuple<int, QString, QString, int>> &rows)
{
    auto p = std::make_unique<report::TablePipeline>(
        QStringList{"CATEGORIA", "NOME1", "NOME2", "EXECUCAO"});
    for (const auto &[category, heading, name, cents] : rows)
        p->addRow({category, heading, name, Money::fromCents(cents)});
    return p;
}

// The preview's questions answered without dialogs: the file name given, errors kept.
struct FixedDialogs : report::PreviewDialogs
{
    QString fileName;
    QStringList errors;
    QString saveFileName(QWidget *, const QString &) override { return fileName; }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    void showError(QWidget *, const QString &message) override { errors.append(message); }
};

// The ledger closed for one entity instead of the whole municipality: the closing's balances
// become that entity's (the per-entity table holds them, and keeps that entity alone) and FINAL
// says so, as the suite's closing under an entity scope leaves them.
void closeLedgerFor(sql::Connection &c, int entity)
{
    for (const char *column : {"DEBIT", "CREDIT", "SALDO"})
        c.execute(QStringLiteral("UPDATE CONPLA C SET %1 = (SELECT V.%1 FROM CONPLA_VELQ V "
                                 "WHERE V.EMPRESA = ? AND V.BALCO = C.BALCO)")
                      .arg(QLatin1String(column)),
                  {entity});
    c.execute(QStringLiteral("DELETE FROM CONPLA_VELQ WHERE EMPRESA <> ?"), {entity});
    c.execute(QStringLiteral("UPDATE FINAL SET TIPO = 5, EMPRESA = ?"), {QString::number(entity)});
}

// The statements of the pairs (Anexo 01 and the balances of 2009 on), as the program registers
// them: a package of these alone.
StatementRegistry pairStatements(const StatementRegistry &all)
{
    StatementRegistry pairs;
    for (int entry : {0, 12, 13, 14}) {
        const QString form = entrySpec(entry, 2024).form;
        pairs.add(form, [&all, form](Tdm &dm, const RunContext &run, Interaction &ui) {
            return all.create(form, dm, run, ui);
        });
    }
    return pairs;
}

// Runs and waits for tessela-batch; its exit code and standard output.
int batch(const QStringList &arguments, QString *output)
{
    QProcess process;
    process.start(QStringLiteral(TESSELA_BATCH), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitCode();
}

} // namespace

class tst_Package : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void twins_data();
    void twins();
    void identitiesHoldOnGeneratedExercise();
    void previewSaveWritesTwins();
    void identityRefusesPublication();
    void dialogAsksBeforePublishingAMismatch();
    void packageOverScopes();
    void pairsOfAPackage_data();
    void pairsOfAPackage();
    void pairsHoldOnGeneratedExercise_data();
    void pairsHoldOnGeneratedExercise();
    void pairFailureRefusesBoth();
};

void tst_Package::twins_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("code");
    QTest::newRow("Anexo 01") << 0 << "BAL_ANX01";
    QTest::newRow("Balanço Orçamentário") << 12 << "BAL_ANX12";
}

// On a generated exercise: every amount the pages print is in the twin with its printed text,
// its typed value formats back to that text, each section's amounts come in page order, and the
// CSV and JSON carry the same lines.
void tst_Package::twins()
{
    QFETCH(int, entry);
    QFETCH(QString, code);
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 3}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *messages = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(messages);
    ConsolidationContext context;
    ConsolidationScope scope(dm.Conexao(), context);
    StatementRegistry registry;
    registerAvailableStatements(registry);
    StatementRunner runner(RunServices{
        dm, context, scope, ui, registry, ModuleIni(), {QStringLiteral("0042"), {}, {}}, {}});
    RunRequest request;
    request.entry = entry;

    const QString base = QDir(dir.path()).filePath(code);
    std::vector<report::PrintedLine> lines;
    QStringList onPages;
    std::vector<IdentityCheck> checks;
    const RunOutcome outcome = runner.run(
        request,
        [&](Statement &statement, const RunContext &run) {
            lines = report::printedLines(statement.report());
            onPages = pageAmounts(statement.report());
            checks = identityChecks(statement.code(), lines);
            writeStatementFiles(statement, run, fileCode(entry), {false, true, true}, base);
        },
        false);
    std::fclose(messages);
    QCOMPARE(outcome, RunOutcome::Printed);
    QVERIFY(lines.size() > 10);

    const NumberFormat format(frame::FormatoValor);
    QStringList printed;
    QHash<QString, QStringList> bySection;
    int amounts = 0;
    for (const report::PrintedLine &line : lines)
        for (const report::PrintedAmount &a : line.amounts) {
            QCOMPARE(format.format(a.value), a.printed);
            printed.append(a.printed);
            bySection[line.section].append(a.printed);
            ++amounts;
        }
    QVERIFY(amounts > 10);
    QStringList sortedPrinted = printed, sortedPages = onPages;
    sortedPrinted.sort();
    sortedPages.sort();
    QCOMPARE(sortedPrinted, sortedPages);
    for (auto it = bySection.cbegin(); it != bySection.cend(); ++it)
        QVERIFY2(isSubsequence(it.value(), onPages), qPrintable(it.key()));
    // Levels: a section's summary at the section's level, its details deeper.
    for (const report::PrintedLine &line : lines)
        if (line.band == report::PrintedLine::Band::Detail)
            QVERIFY(line.level > 0);
    for (const IdentityCheck &c : checks)
        QVERIFY2(c.passed(), qPrintable(c.text()));

    QFile json(base + QStringLiteral(".json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(json.readAll()).object();
    QCOMPARE(root.value(QStringLiteral("codigo")).toString(), code);
    QCOMPARE(root.value(QStringLiteral("exercicio")).toInt(), 2024);
    QCOMPARE(
        root.value(QStringLiteral("periodo")).toObject().value(QStringLiteral("fim")).toString(),
        QStringLiteral("2024-12-31"));
    const QJsonArray jsonLines = root.value(QStringLiteral("linhas")).toArray();
    QCOMPARE(jsonLines.size(), qsizetype(lines.size()));
    double jsonTotal = 0, typedTotal = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QJsonObject l = jsonLines[qsizetype(i)].toObject();
        QCOMPARE(l.value(QStringLiteral("descricao")).toString(), lines[i].caption);
        QCOMPARE(l.value(QStringLiteral("nivel")).toInt(), lines[i].level);
        for (const QJsonValue v : l.value(QStringLiteral("valores")).toArray())
            jsonTotal += v.toObject().value(QStringLiteral("valor")).toDouble();
        for (const report::PrintedAmount &a : lines[i].amounts)
            typedTotal += a.value.toDouble();
    }
    QCOMPARE(jsonTotal, typedTotal);

    QFile csv(base + QStringLiteral(".csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows
        = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.front(), QStringLiteral("ordem;secao;banda;nivel;descricao;coluna;valor"));
    QStringList csvAmounts;
    for (const QString &row : rows.mid(1)) {
        const QString value = row.section(QLatin1Char(';'), -1);
        if (!value.isEmpty())
            csvAmounts.append(value);
    }
    QCOMPARE(csvAmounts.size(), qsizetype(amounts));
    // The first amount with a decimal comma and no thousands separator.
    QString first = printed.front();
    first.remove(QLatin1Char('.'));
    QCOMPARE(csvAmounts.front(), first);
}

// The closing statements of a generated exercise pass every identity they print, and every
// check finds its two amounts (a layout change that moved one would leave it unmade).
void tst_Package::identitiesHoldOnGeneratedExercise()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 5}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *messages = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(messages);
    ConsolidationContext context;
    ConsolidationScope scope(dm.Conexao(), context);
    StatementRegistry registry;
    registerAvailableStatements(registry);
    StatementRunner runner(RunServices{
        dm, context, scope, ui, registry, ModuleIni(), {QStringLiteral("0042"), {}, {}}, {}});
    const QList<std::pair<int, int>> expected{{0, 1}, {12, 2}, {13, 1}, {14, 2}, {15, 1}};
    for (const auto &[entry, count] : expected) {
        RunRequest request;
        request.entry = entry;
        std::vector<IdentityCheck> checks;
        QCOMPARE(runner.run(
                     request,
                     [&](Statement &statement, const RunContext &) {
                         checks = identityChecks(statement.code(),
                                                 report::printedLines(statement.report()));
                     },
                     false),
                 RunOutcome::Printed);
        QCOMPARE(int(checks.size()), count);
        for (const IdentityCheck &c : checks) {
            QVERIFY2(c.passed(), qPrintable(c.text()));
            QVERIFY(!c.left.isZero());
        }
    }
    std::fclose(messages);
}

// The preview's "Salvar PDF" writes the twins of the previewed report beside the PDF.
void tst_Package::previewSaveWritesTwins()
{
    QTemporaryDir dir;
    report::Report report(budget::relatorioAnexo01());
    const auto receita = side({{3, "RECEITAS CORRENTES", "IPTU", 12345}});
    const auto despesa = side({{3, "DESPESAS CORRENTES", "PESSOAL", 12345}});
    report.setPipeline(budget::PipelineAtivo, receita.get());
    report.setPipeline(budget::PipelinePassivo, despesa.get());
    FixedDialogs fixed;
    fixed.fileName = QDir(dir.path()).filePath(QStringLiteral("anexo.pdf"));
    TwinHeader header;
    header.code = QStringLiteral("BAL_ANX01");
    TwinSavingDialogs dialogs(fixed, report, header);
    report::PreviewWindow preview(report, dialogs);
    QVERIFY(preview.saveAsPdf());
    QCOMPARE(fixed.errors, QStringList());
    QVERIFY(QFile::exists(fixed.fileName));
    QFile json(QDir(dir.path()).filePath(QStringLiteral("anexo.json")));
    QVERIFY(json.open(QIODevice::ReadOnly));
    const QJsonArray lines = QJsonDocument::fromJson(json.readAll())
                                 .object()
                                 .value(QStringLiteral("linhas"))
                                 .toArray();
    QCOMPARE(lines.size(), qsizetype(report::printedLines(report).size()));
    // Each side: heading, line, sub-total, total; the line's amount typed.
    QCOMPARE(lines.size(), qsizetype(8));
    QCOMPARE(lines[1]
                 .toObject()
                 .value(QStringLiteral("valores"))
                 .toArray()[0]
                 .toObject()
                 .value(QStringLiteral("valor"))
                 .toDouble(),
             123.45);
    QVERIFY(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("anexo.csv"))));
}

// Anexo 01 whose two sides differ: the publication is refused with the check's figures, nothing
// is stored; forced, the run's own PDF is stored and audited, `verify` knows that file and not a
// modified copy, and the audit table takes no update.
void tst_Package::identityRefusesPublication()
{
    test::ExerciseFolder folder;
    Tdm &dm = folder.dm();
    BatchInteraction ui(stderr);
    ui.setPublish(true);
    ConsolidationContext context;
    ConsolidationScope scope(dm.Conexao(), context);
    StatementRegistry registry;
    StatementRunner runner(RunServices{dm,
                                       context,
                                       scope,
                                       ui,
                                       registry,
                                       ModuleIni(),
                                       {QStringLiteral("0042"), QStringLiteral("0042"), {}},
                                       {}});

    FixedStatement statement(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01 - &Teste"));
    const auto receita = side({{3, "RECEITAS CORRENTES", "RECEITA TRIBUTÁRIA", 100000},
                               {3, "RECEITAS CORRENTES", "TRANSFERÊNCIAS", 50000}});
    const auto despesa = side({{3, "DESPESAS CORRENTES", "PESSOAL", 149000}});
    statement.m_report.setLayout(budget::relatorioAnexo01());
    statement.m_report.setPipeline(budget::PipelineAtivo, receita.get());
    statement.m_report.setPipeline(budget::PipelinePassivo, despesa.get());
    RunContext run;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.Periodo = QStringLiteral("Finalizado em 31/12/2024");

    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("BAL_ANX01.pdf"));
    writeStatementFiles(statement, run, QStringLiteral("BAL_ANX01"), {true, false, false},
                        QDir(folder.path()).filePath(QStringLiteral("BAL_ANX01")));
    const auto stored = [&dm] {
        return dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")).toInt();
    };

    const CheckedPublication refused
        = publishChecked(runner, statement, run, QStringLiteral("BAL_ANX01"), pdf, true, false);
    QVERIFY(refused.refused);
    QCOMPARE(refused.failure, QStringLiteral("identidade não confere: Anexo 01: receita = despesa: "
                                             "diferença 10,00"));
    QCOMPARE(refused.checks.size(), std::size_t(1));
    QCOMPARE(refused.checks.front().text(),
             QStringLiteral("FALHA Anexo 01: receita = despesa: receita 1.500,00 = despesa "
                            "1.490,00 (diferença 10,00)"));
    QCOMPARE(stored(), 0);
    QVERIFY(!dm.Conexao().relationExists(PublicationAudit::Table));

    const CheckedPublication forced
        = publishChecked(runner, statement, run, QStringLiteral("BAL_ANX01"), pdf, true, true);
    QVERIFY(!forced.refused);
    QCOMPARE(forced.failure, QString());
    QCOMPARE(stored(), 1);
    const QString digest = PublicationAudit::sha256OfFile(pdf);
    const std::vector<AuditRecord> audit = PublicationAudit(dm.Conexao()).find(digest);
    QCOMPARE(audit.size(), std::size_t(1));
    QCOMPARE(audit.front().user, QStringLiteral("0042"));
    QCOMPARE(audit.front().code, QStringLiteral("BAL_ANX01"));
    QCOMPARE(audit.front().scope, QStringLiteral("CONSOLIDADO"));
    QCOMPARE(audit.front().period, QStringLiteral("Finalizado em 31/12/2024"));
    // The stored PDF is the run's file, byte for byte.
    QCOMPARE(PublicationAudit::sha256Of(
                 dm.Conexao().scalar(QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB")).toBytes()),
             digest);
    // Append-only.
    QVERIFY_THROWS_EXCEPTION(
        sql::Error, dm.Conexao().execute(
                        QStringLiteral("UPDATE TESSELA_PUBLICACAO_AUDITORIA SET USUARIO = 'X'")));
    QVERIFY_THROWS_EXCEPTION(sql::Error, dm.Conexao().execute(QStringLiteral(
                                             "DELETE FROM TESSELA_PUBLICACAO_AUDITORIA")));

    const QString modified = QDir(folder.path()).filePath(QStringLiteral("modificado.pdf"));
    QVERIFY(QFile::copy(pdf, modified));
    {
        QFile f(modified);
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n");
    }
    folder.closeDataModule();
    QString output;
    QCOMPARE(batch({"--ini", folder.path(), "--user", "0042", "verify", pdf}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("publicado em "))
                 && output.contains(QStringLiteral(" por 0042: ")),
             qPrintable(output));
    QCOMPARE(batch({"--ini", folder.path(), "--user", "0042", "verify", modified}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("NÃO publicado")), qPrintable(output));
}

// The selection dialog's run publishes a statement whose identity fails only when the user says
// so, after a question that names the check and the difference.
void tst_Package::dialogAsksBeforePublishingAMismatch()
{
    test::ExerciseFolder folder;
    Tdm &dm = folder.dm();
    const auto receita = side({{3, "RECEITAS CORRENTES", "IPTU", 100000}});
    const auto despesa = side({{3, "DESPESAS CORRENTES", "PESSOAL", 99000}});
    StatementRegistry registry;
    registry.add(entrySpec(0, 2024).form,
                 [&](Tdm &, const RunContext &, Interaction &) -> std::unique_ptr<Statement> {
                     auto statement = std::make_unique<FixedStatement>(QStringLiteral("BAL_ANX01"),
                                                                       QStringLiteral("ANEXO 01"));
                     statement->m_report.setLayout(budget::relatorioAnexo01());
                     statement->m_report.setPipeline(budget::PipelineAtivo, receita.get());
                     statement->m_report.setPipeline(budget::PipelinePassivo, despesa.get());
                     return statement;
                 });
    const QString question = QStringLiteral("O demonstrativo não confere: Anexo 01: receita = "
                                            "despesa: diferença 10,00.\n\nPublicar assim mesmo?");
    for (const DialogButton answer : {DialogButton::No, DialogButton::Yes}) {
        ScriptedInteraction ui;
        ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
        ui.expectMessage(QStringLiteral("Atenção"), answer, question);
        if (answer == DialogButton::Yes)
            ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
        ConsolidationContext context;
        ConsolidationScope scope(dm.Conexao(), context);
        StatementRunner runner(RunServices{dm,
                                           context,
                                           scope,
                                           ui,
                                           registry,
                                           ModuleIni(),
                                           {QStringLiteral("0042"), QStringLiteral("0042"), {}},
                                           {}});
        RunRequest request;
        request.entry = 0;
        QCOMPARE(runner.run(request, [](Statement &, const RunContext &) {}), RunOutcome::Printed);
        QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
        QCOMPARE(runner.lastPublication().status, answer == DialogButton::Yes
                                                      ? PublicationResult::Status::Published
                                                      : PublicationResult::Status::Declined);
        QCOMPARE(dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")).toInt(),
                 answer == DialogButton::Yes ? 1 : 0);
    }
}

// Two scopes kinds (consolidated, each of the two entities) on two connections: every statement
// that works is written with its twins in its scope's folder, the one that throws is in the
// summary with its reason, CHECKS.txt is written and the exit code is 1.
void tst_Package::packageOverScopes()
{
    test::ExerciseFolder folder;
    Tdm second(DataModuleSettings::fromEnvironment(folder.path() + u'/'));
    test::RecordingFactory recording;
    StatementRegistry registry;
    const auto formOf = [](int entry) {
        return entrySpec(entry, 2024).form;
    };
    registry.add(formOf(0), recording.factory(formOf(0), QStringLiteral("BAL_ANX01"),
                                              QStringLiteral("ANEXO 01")));
    registry.add(formOf(10), recording.factory(formOf(10), QStringLiteral("BAL_ANX10"),
                                               QStringLiteral("ANEXO 10")));
    registry.add(formOf(11),
                 [](Tdm &, const RunContext &run, Interaction &) -> std::unique_ptr<Statement> {
                     throw UserError(QStringLiteral("sem dados para ") + run.Tipo);
                 });

    PackageOptions options;
    options.outDir = QDir(folder.path()).filePath(QStringLiteral("pacote"));
    options.formats = {true, true, true};
    options.user = QStringLiteral("0042");
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *out = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction answers(out);
    const int code = runPackage({&folder.dm(), &second}, registry, answers, options, out);
    std::fclose(out);
    const QString text = QString::fromUtf8(log.readAll());
    QCOMPARE(code, 1);

    const QDir dir(options.outDir);
    for (const char *scope : {"consolidado", "entidade-1", "entidade-12"}) {
        for (const char *file : {"BAL_ANX01", "BAL_ANX10"})
            for (const char *ext : {".pdf", ".csv", ".json"}) {
                const QString name
                    = QString::fromLatin1(scope) + u'/' + QLatin1String(file) + QLatin1String(ext);
                QVERIFY2(dir.exists(name), qPrintable(name));
            }
        QVERIFY(!dir.exists(QString::fromLatin1(scope) + QStringLiteral("/BAL_ANX11.pdf")));
    }
    QVERIFY(dir.exists(QStringLiteral("CHECKS.txt")));
    QVERIFY2(text.contains(QStringLiteral("Resumo: 6 de 9 demonstrativo(s) gravado(s) em 3 "
                                          "escopo(s)")),
             qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("  entidade-12/BAL_ANX11 falhou: sem dados para ENTIDADE")),
        qPrintable(text));
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("^\\[\\d/9\\] "),
                                           QRegularExpression::MultilineOption)),
             9);
    // The entity's twin names its scope.
    QFile json(dir.filePath(QStringLiteral("entidade-12/BAL_ANX10.json")));
    QVERIFY(json.open(QIODevice::ReadOnly));
    const QJsonObject scope = QJsonDocument::fromJson(json.readAll())
                                  .object()
                                  .value(QStringLiteral("escopo"))
                                  .toObject();
    QCOMPARE(scope.value(QStringLiteral("tipo")).toString(), QStringLiteral("entidade"));
    QCOMPARE(scope.value(QStringLiteral("codigo")).toString(), QStringLiteral("12"));
}

void tst_Package::pairsOfAPackage_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("closed");
    QTest::addColumn<QStringList>("expected"); // label, then the reason when a job is missing
    const QDate dec31(2024, 12, 31);
    // The economic-financial report pairs with Anexo 01 in every scope, and with the three
    // statements of the closing in the closing's scope only.
    // Then the report with Anexo 11 of its scope, and the analysis with the Balanço
    // Orçamentário, both of the closing.
    const auto situacao = [](const QStringList &closingFirst) {
        QStringList out{"consolidado/BAL_SITUACAO × consolidado/BAL_ANX01",
                        "entidade-2/BAL_SITUACAO × entidade-2/BAL_ANX01"};
        for (const char *code : {"BAL_ANX12", "BAL_ANX13", "BAL_ANX14"})
            for (const QString &line : closingFirst)
                out << QString(line).replace(QStringLiteral("@"), QLatin1String(code));
        out << "consolidado/BAL_SITUACAO × consolidado/BAL_ANX11"
            << "entidade-2/BAL_SITUACAO × entidade-2/BAL_ANX11"
            << "finalizacao/BAL_ANX19 × finalizacao/BAL_ANX12";
        return out;
    };
    const QString only = QStringLiteral(": @ é emitido só no escopo da finalização do diário ");
    QTest::newRow("consolidated closing")
        << 1 << QString() << dec31
        << QStringList{"consolidado/BAL_ANX01 × finalizacao/BAL_ANX12",
                       "entidade-2/BAL_ANX01 × BAL_ANX12: BAL_ANX12 é emitido só no escopo da "
                       "finalização do diário (consolidado em 31/12/2024)",
                       "finalizacao/BAL_ANX13 × finalizacao/BAL_ANX14"}
               + situacao({"consolidado/BAL_SITUACAO × finalizacao/@",
                           "entidade-2/BAL_SITUACAO × @" + only + "(consolidado em 31/12/2024)"});
    QTest::newRow("entity closing")
        << 5 << "02" << dec31
        << QStringList{"consolidado/BAL_ANX01 × BAL_ANX12: BAL_ANX12 é emitido só no escopo da "
                       "finalização do diário (entidade 02 em 31/12/2024)",
                       "entidade-2/BAL_ANX01 × finalizacao/BAL_ANX12",
                       "finalizacao/BAL_ANX13 × finalizacao/BAL_ANX14"}
               + situacao({"entidade-2/BAL_SITUACAO × finalizacao/@",
                           "consolidado/BAL_SITUACAO × @" + only + "(entidade 02 em 31/12/2024)"});
    QTest::newRow("closing before the package's end")
        << 1 << QString() << QDate(2024, 6, 30)
        << QStringList{"consolidado/BAL_ANX01 × BAL_ANX12: BAL_ANX12 é emitido só no escopo da "
                       "finalização do diário (consolidado em 30/06/2024)",
                       "entidade-2/BAL_ANX01 × BAL_ANX12: BAL_ANX12 é emitido só no escopo da "
                       "finalização do diário (consolidado em 30/06/2024)",
                       "BAL_ANX01 × finalizacao/BAL_ANX12: BAL_ANX01 não foi emitido no escopo "
                       "da finalização do diário (consolidado em 30/06/2024)",
                       "finalizacao/BAL_ANX13 × finalizacao/BAL_ANX14"}
               + situacao({"BAL_SITUACAO × finalizacao/@: BAL_SITUACAO não foi emitido no escopo "
                           "da finalização do diário (consolidado em 30/06/2024)",
                           "consolidado/BAL_SITUACAO × @" + only + "(consolidado em 30/06/2024)",
                           "entidade-2/BAL_SITUACAO × @" + only + "(consolidado em 30/06/2024)"});
}

// Which statements of a package pair up: Anexo 01 with the Balanço Orçamentário only in the
// scope and on the date of the ledger closing, the Balanço Financeiro with the Balanço
// Patrimonial of the closing, the economic-financial report with Anexo 01 of its scope and with
// the three of the closing in the closing's scope; the others listed with the reason.
void tst_Package::pairsOfAPackage()
{
    QFETCH(int, tipo);
    QFETCH(QString, empresa);
    QFETCH(QDate, closed);
    QFETCH(QStringList, expected);
    LedgerClosing closing;
    closing.tableExists = closing.hasRow = true;
    closing.tipo = tipo;
    closing.empresa = empresa;
    closing.data = closed;
    const std::vector<PairJob> jobs{{"consolidado", "BAL_ANX01"},    {"consolidado", "BAL_ANX10"},
                                    {"entidade-2", "BAL_ANX01"},     {"finalizacao", "BAL_ANX12"},
                                    {"finalizacao", "BAL_ANX13"},    {"finalizacao", "BAL_ANX14"},
                                    {"consolidado", "BAL_SITUACAO"}, {"entidade-2", "BAL_SITUACAO"},
                                    {"consolidado", "BAL_ANX11"},    {"entidade-2", "BAL_ANX11"},
                                    {"finalizacao", "BAL_ANX19"}};
    QStringList found;
    for (const PackagePair &p : packagePairs(jobs, closingScope(closing, QDate(2024, 12, 31)))) {
        QCOMPARE(p.complete(), p.notMadeReason.isEmpty());
        found.append(p.complete() ? p.label : p.label + QStringLiteral(": ") + p.notMadeReason);
    }
    QCOMPARE(found, expected);
}

void tst_Package::pairsHoldOnGeneratedExercise_data()
{
    QTest::addColumn<int>("entity"); // 0: the consolidated closing as generated
    QTest::newRow("consolidado") << 0;
    QTest::newRow("entidade 2") << 2;
}

// On a generated exercise, in the consolidated scope and closed for one entity: Anexo 01's
// revenue is what was collected and its expenditure what was committed, the Balanço
// Orçamentário's execution less the financial transfers (which are not nil) is the same, and the
// Balanço Financeiro's cash for the next exercise is the Balanço Patrimonial's disponível and
// the closing's cash.
void tst_Package::pairsHoldOnGeneratedExercise()
{
    QFETCH(int, entity);
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 5}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    sql::Connection &c = dm.Conexao();
    if (entity)
        closeLedgerFor(c, entity);
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *messages = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(messages);
    ConsolidationContext context;
    ConsolidationScope scope(c, context);
    StatementRegistry registry;
    registerAvailableStatements(registry);
    StatementRunner runner(RunServices{
        dm, context, scope, ui, registry, ModuleIni(), {QStringLiteral("0042"), {}, {}}, {}});
    QHash<int, std::vector<report::PrintedLine>> lines;
    for (int entry : {0, 11, 12, 13, 14, 19, 20}) {
        RunRequest request;
        request.entry = entry;
        if (entry == 0 || entry == 11 || entry == 20) { // as the package runs them
            request.userFilter = true;
            request.tipo = entity ? ScopeKind::Entidade : ScopeKind::Consolidado;
            request.entityText = QString::number(entity);
            request.startText = QStringLiteral("01/01/2024");
            request.endText = QStringLiteral("31/12/2024");
        }
        QCOMPARE(runner.run(
                     request,
                     [&](Statement &statement, const RunContext &) {
                         lines[entry] = report::printedLines(statement.report());
                     },
                     false),
                 RunOutcome::Printed);
    }
    std::fclose(messages);

    const std::vector<IdentityCheck> budget = pairChecks(statementPairs()[0], lines[0], lines[12]);
    const std::vector<IdentityCheck> cash = pairChecks(statementPairs()[1], lines[13], lines[14]);
    QCOMPARE(budget.size(), std::size_t(2));
    QCOMPARE(cash.size(), std::size_t(1));
    // The economic-financial report of the same scope against each of the four.
    std::vector<IdentityCheck> situacao;
    for (const auto &[pair, entry] : {std::pair(2, 0), {3, 12}, {4, 13}, {5, 14}}) {
        const StatementPair &p = statementPairs()[std::size_t(pair)];
        QCOMPARE(p.first, QStringLiteral("BAL_SITUACAO"));
        QCOMPARE(p.second, entrySpec(entry, 2024).code);
        const std::vector<IdentityCheck> checks = pairChecks(p, lines[20], lines[entry]);
        situacao.insert(situacao.end(), checks.begin(), checks.end());
    }
    QCOMPARE(situacao.size(), std::size_t(6));
    // The report's authorised expenditure (reserves included) against Anexo 11's, and the
    // analysis's budget revenue and expenditure against the Balanço Orçamentário's SOMA, the
    // financial transfers (not nil here) included.
    const StatementPair &anexo11 = statementPairs()[6];
    QCOMPARE(anexo11.second, entrySpec(11, 2024).code);
    const std::vector<IdentityCheck> autorizada = pairChecks(anexo11, lines[20], lines[11]);
    QCOMPARE(autorizada.size(), std::size_t(1));
    const std::vector<IdentityCheck> ownChecks
        = identityChecks(QStringLiteral("BAL_SITUACAO"), lines[20]);
    QCOMPARE(ownChecks.size(), std::size_t(1));
    const StatementPair &analise = statementPairs()[7];
    QCOMPARE(analise.first, entrySpec(19, 2024).code);
    const std::vector<IdentityCheck> analiseBudget = pairChecks(analise, lines[19], lines[12]);
    QCOMPARE(analiseBudget.size(), std::size_t(2));
    QVERIFY(analiseBudget[0].left > budget[0].left);
    for (const std::vector<IdentityCheck> &checks :
         {budget, cash, situacao, autorizada, ownChecks, analiseBudget})
        for (const IdentityCheck &check : checks)
            QVERIFY2(check.passed() && !check.left.isZero(), qPrintable(check.text()));
    QCOMPARE(situacao[0].left, budget[0].left);
    QCOMPARE(situacao[5].left, cash[0].left);

    // The same scope's collections, commitments (budget lines, no contingency reserve) and cash
    // book, each read from its own table.
    const auto inScope = [entity](const char *alias) {
        return entity ? QStringLiteral(" AND %1.EMPRESA = %2").arg(QLatin1String(alias)).arg(entity)
                      : QString();
    };
    const auto money = [&](const QString &sql) {
        return c.scalar(sql).toMoney();
    };
    const auto balance = [&](const char *balco) {
        return money(QStringLiteral("SELECT CREDIT - DEBIT FROM CONPLA WHERE BALCO = '%1'")
                         .arg(QLatin1String(balco)));
    };
    QCOMPARE(budget[0].left, money(QStringLiteral("SELECT SUM(L.VALOR) FROM RECLAN L JOIN RECDIS "
                                                  "R ON R.FICHA = L.FICHA WHERE R.FICHA > 0")
                                   + inScope("R")));
    QCOMPARE(budget[1].left,
             money(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS D ON D.FICHA = "
                                  "A.FICHA WHERE A.CATEGORIA <> '9' AND D.EXTRA = 'N'")
                   + inScope("D")));
    QCOMPARE(budget[0].right, balance("141000") - balance("141300"));
    QCOMPARE(budget[1].right, -balance("131000") + balance("131300"));
    QVERIFY(!balance("141300").isZero());
    QCOMPARE(cash[0].left, money(QStringLiteral("SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O "
                                                "JOIN DESCON B ON B.CONTA = O.CONTA WHERE 1 = 1")
                                 + inScope("B")));
}

// A collection missing from the ledger: Anexo 01 no longer agrees with the Balanço
// Orçamentário. A package of the consolidated scope and entity 2 refuses both publications,
// naming the check and the difference, publishes the pair that agrees, leaves the consolidated
// Anexo 01 on the portal in place of the entity's (the closing is consolidated), and lists every
// pair's checks in CHECKS.txt; with --force both are published from the files the run wrote.
void tst_Package::pairFailureRefusesBoth()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 5}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    Tdm second(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    sql::Connection &c = dm.Conexao();
    c.execute(QStringLiteral("INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR, CONTA) SELECT "
                             "MAX(PKRECLAN) + 1, 1, '2024-06-30', 123.45, MIN(CONTA) FROM RECLAN"));
    StatementRegistry all;
    registerAvailableStatements(all);
    const StatementRegistry registry = pairStatements(all);
    const auto audited = [&c](const char *code, const char *scope) {
        return c
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSELA_PUBLICACAO_AUDITORIA WHERE "
                                   "CODIGOREL = ? AND ESCOPO STARTING WITH ?"),
                    {code, scope})
            .toInt();
    };

    for (const bool force : {false, true}) {
        const QString outDir = QDir(dir.path()).filePath(force ? "forced" : "refused");
        QStringList arguments{"--out",     outDir, "--scopes", "consolidado,entidade:2",
                              "--formats", "csv",  "--publish"};
        if (force)
            arguments << "--force";
        QTemporaryFile log;
        QVERIFY(log.open());
        std::FILE *out = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
        BatchInteraction answers(out);
        QString error;
        std::optional<PackageOptions> options = parsePackageArguments(arguments, answers, &error);
        QVERIFY2(options, qPrintable(error));
        options->user = QStringLiteral("CONTADOR");
        const int code = runPackage({&dm, &second}, registry, answers, *options, out);
        std::fclose(out);
        const QString text = QString::fromUtf8(log.readAll());
        QCOMPARE(code, force ? 0 : 1);

        QFile checks(QDir(outDir).filePath(QStringLiteral("CHECKS.txt")));
        QVERIFY(checks.open(QIODevice::ReadOnly));
        const QString listed = QString::fromUtf8(checks.readAll());
        for (const QString &line :
             {QStringLiteral("consolidado/BAL_ANX01 × finalizacao/BAL_ANX12: FALHA Anexo 01 × "
                             "Balanço Orçamentário: receita: "),
              QStringLiteral("consolidado/BAL_ANX01 × finalizacao/BAL_ANX12: OK Anexo 01 × "
                             "Balanço Orçamentário: despesa: "),
              QStringLiteral("finalizacao/BAL_ANX13 × finalizacao/BAL_ANX14: OK Balanço "
                             "Financeiro × Balanço Patrimonial: "),
              QStringLiteral("entidade-2/BAL_ANX01 × BAL_ANX12: NÃO CONFERIDO Anexo 01 × Balanço "
                             "Orçamentário: despesa: BAL_ANX12 é emitido só no escopo da "
                             "finalização do diário (consolidado em 31/12/2024)")})
            QVERIFY2(listed.contains(line), qPrintable(listed));
        QVERIFY2(listed.contains(QStringLiteral("(diferença 123,45)")), qPrintable(listed));

        const QString refusal = QStringLiteral(": publicação recusada: identidade não confere: "
                                               "Anexo 01 × Balanço Orçamentário: receita: "
                                               "diferença 123,45");
        for (const char *job : {"consolidado/BAL_ANX01", "finalizacao/BAL_ANX12"})
            QCOMPARE(text.contains(QLatin1String(job) + refusal), !force);
        const int passes = force ? 2 : 1;
        QCOMPARE(audited("BAL_ANX01", "CONSOLIDADO"), force ? 1 : 0);
        QCOMPARE(audited("BAL_ANX12", "CONSOLIDADO"), force ? 1 : 0);
        QCOMPARE(audited("BAL_ANX13", "CONSOLIDADO"), passes);
        QCOMPARE(audited("BAL_ANX14", "CONSOLIDADO"), passes);
        // The portal keeps one Anexo 01 per exercise: the entity's is not published over the
        // closing's (consolidated) one, and its line says so.
        QCOMPARE(audited("BAL_ANX01", "ENTIDADE"), 0);
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("entidade-2/BAL_ANX01: [^\\n]*; não publicado no Portal da "
                                    "Transparência: [^\\n]*escopo da finalização do diário "
                                    "\\(CONSOLIDADO\\); para publicar o do escopo ENTIDADE"))),
                 qPrintable(text));
    }
}

QTEST_MAIN(tst_Package)
#include "tst_package.moc"
