// SPDX-License-Identifier: GPL-3.0-or-later

// An error nobody foresaw never reaches the user as a library's English sentence alone: a
// statement that throws is run through the batch's statement road, the package's and the
// selection dialog's, and every text printed or shown about it puts the Portuguese sentence of
// an unexpected error before the technical text. The module's own refusals (UserError) are shown
// as they are.

#include "application.h"
#include "batchanswers.h"
#include "consolidation.h"
#include "dateedit.h"
#include "exercisefolder.h"
#include "moduleini.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "statementspackage.h"
#include "tfrmanexosbal.h"
#include "usererror.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

using namespace tessela;
using namespace tessela::runs;

namespace {

enum class Failure { EnglishText, MemoryExhausted, Refusal };

const QString Sentence = QStringLiteral("Ocorreu um erro inesperado.");
const QString Detail = QStringLiteral("Detalhe técnico: ");

// A statement form whose computation fails as `failure` says.
StatementFactory failing(Failure failure)
{
    return [failure](Tdm &, const RunContext &, Interaction &) -> std::unique_ptr<Statement> {
        switch (failure) {
        case Failure::EnglishText:
            throw std::runtime_error("The budget band lost its data source");
        case Failure::MemoryExhausted:
            throw std::bad_alloc();
        case Failure::Refusal:
            break;
        }
        throw UserError(QStringLiteral("O orçamento do exercício não foi aprovado."));
    };
}

// Every text that names the failure: the technical text after the sentence and "Detalhe
// técnico: " for an unexpected error, the refusal alone for a UserError. At least one must.
QString faultsIn(const QStringList &texts, const QString &technical, bool unexpected)
{
    QStringList faults;
    int naming = 0;
    for (const QString &text : texts) {
        const qsizetype at = text.indexOf(technical);
        if (at < 0)
            continue;
        ++naming;
        const qsizetype sentence = text.indexOf(Sentence);
        const qsizetype detail = text.indexOf(Detail);
        if (unexpected && (sentence < 0 || sentence > at || detail < sentence || detail > at))
            faults << QStringLiteral("technical text shown without the sentence before it: ")
                          + text;
        if (!unexpected && sentence >= 0)
            faults << QStringLiteral("a refusal shown as an unexpected error: ") + text;
    }
    if (naming == 0)
        faults << QStringLiteral("nothing names the failure \"%1\" in:\n%2")
                      .arg(technical, texts.join(QLatin1Char('\n')));
    return faults.join(QLatin1Char('\n'));
}

QStringList linesOf(QTemporaryFile &log)
{
    log.seek(0);
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_ErrorRoads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_exercise = std::make_unique<test::ExerciseFolder>(); }
    void batchStatements_data() { failures(); }
    void batchStatements();
    void package_data() { failures(); }
    void package();
    void selectionDialog_data() { failures(); }
    void selectionDialog();

private:
    void failures();

    // One exercise for every case: a failing statement writes nothing.
    std::unique_ptr<test::ExerciseFolder> m_exercise;
};

void tst_ErrorRoads::failures()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("technical"); // the text the user must find beneath the sentence
    QTest::addColumn<bool>("unexpected");
    QTest::newRow("English text") << Failure::EnglishText << "The budget band lost its data source"
                                  << true;
    QTest::newRow("memory exhausted") << Failure::MemoryExhausted << "std::bad_alloc" << true;
    QTest::newRow("refusal") << Failure::Refusal << "O orçamento do exercício não foi aprovado."
                             << false;
}

// The road of `tessela-batch statements`.
void tst_ErrorRoads::batchStatements()
{
    QFETCH(Failure, failure);
    QFETCH(QString, technical);
    QFETCH(bool, unexpected);
    test::ExerciseFolder &ex = *m_exercise;
    StatementRegistry registry;
    registry.add(QStringLiteral("TFrmAnexo01"), failing(failure));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    std::optional<StatementsBatchOptions> o = parseStatementsArguments(
        {QStringLiteral("--statement"), QStringLiteral("0"), QStringLiteral("--out"), out.path()},
        ui, &error);
    QVERIFY2(o, qPrintable(error));
    o->user = QStringLiteral("0042");
    const int exitCode = runStatementsBatch(ex.dm(), registry, ui, *o, lines);
    std::fclose(lines);
    const QStringList printed = linesOf(log);
    QCOMPARE(exitCode, 1);
    const QString faults = faultsIn(printed, technical, unexpected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY2(printed.join(QLatin1Char('\n')).contains(QStringLiteral(": falhou")),
             qPrintable(printed.join(QLatin1Char('\n'))));
}

// The road of `tessela-batch package`: the failure is the job's reason on its line.
void tst_ErrorRoads::package()
{
    QFETCH(Failure, failure);
    QFETCH(QString, technical);
    QFETCH(bool, unexpected);
    test::ExerciseFolder &ex = *m_exercise;
    StatementRegistry registry;
    registry.add(QStringLiteral("TFrmAnexo01"), failing(failure));
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction answers(lines);
    QString error;
    std::optional<PackageOptions> options = parsePackageArguments(
        {QStringLiteral("--out"), out.path(), QStringLiteral("--scopes"),
         QStringLiteral("consolidado"), QStringLiteral("--formats"), QStringLiteral("csv")},
        answers, &error);
    QVERIFY2(options, qPrintable(error));
    options->user = QStringLiteral("CONTADOR");
    const int exitCode = runPackage({&ex.dm()}, registry, answers, *options, lines);
    std::fclose(lines);
    const QStringList printed = linesOf(log);
    QCOMPARE(exitCode, 1);
    const QString faults = faultsIn(printed, technical, unexpected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// The window's road: the selection dialog's Imprimir button, the error reaching the
// application's handler, which shows it through the interaction.
void tst_ErrorRoads::selectionDialog()
{
    QFETCH(Failure, failure);
    QFETCH(QString, technical);
    QFETCH(bool, unexpected);
    auto *app = qobject_cast<TesselaApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    test::ExerciseFolder &ex = *m_exercise;
    ScriptedInteraction ui;
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context,
                             [&ui](const UserMessage &m) { ui.information(m.title, m.text); });
    StatementRegistry registry;
    registry.add(QStringLiteral("TFrmAnexo09"), failing(failure));
    TFrmAnexosBal dialog({ex.dm(),
                          context,
                          scope,
                          ui,
                          registry,
                          ModuleIni(ex.moduleIni()),
                          {QStringLiteral("0042"), {}, {}},
                          {}});
    dialog.CheckFiltro()->setChecked(true);
    dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
    dialog.DtFim()->setText(QStringLiteral("30/06/2024"));
    dialog.pickEntry(9);
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    ui.expectMessage(unexpected ? QStringLiteral("Informação") : QStringLiteral("Atenção"));
    app->setInteraction(&ui);
    // Pressed from the event loop, as the user presses it.
    QTimer::singleShot(0, dialog.btnImprimir(), &QPushButton::click);
    QTRY_COMPARE(ui.pending(), 0);
    app->setInteraction(nullptr);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QStringList shown;
    for (const ShownDialog &d : ui.shown())
        shown << d.text;
    const QString faults = faultsIn(shown, technical, unexpected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// The application object is the program's own: its handler is on the window's road.
int main(int argc, char **argv)
{
    TesselaApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ErrorRoads test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorroads.moc"
