// SPDX-License-Identifier: GPL-3.0-or-later

// The same exercise prints the same from both programs: a statement printed through the main
// window (its start-up, then "Relatórios" and the selection dialog's "Imprimir") and through the
// batch's statements function gives the same page text. The exercise is fresh and lacks what
// the programs write when they open one (the heading of the FUNDEB deductions), so a program
// that wrote it only from its window would print differently from the other.

#include "availablestatements.h"
#include "batchanswers.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "launch.h"
#include "mainwindow.h"
#include "pagetexts.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementdescriptor.h"
#include "statementsbatch.h"
#include "textdump.h"
#include "tfrmanexosbal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;

namespace {

// Anexo 02A, the revenue by economic category: it prints every heading above a revenue line.
constexpr int Anexo02A = 1;

// FPM and its FUNDEB deduction, with the headings an exercise of the suite has above them but
// none at level 2 above the deduction (9700.00.00.00, "Deduções p/ formação do FUNDEB").
void writeRevenue(sql::Connection &c)
{
    const char *const titles[][3] = {
        {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
        {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", "2"},
        {"1721.01.02.01", "FPM", "7"},
        {"9000.00.00.00", "DEDUÇÕES DA RECEITA", "1"},
        {"9721.01.02.01", "(-) FPM", "7"},
    };
    for (const auto &t : titles)
        c.execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
            {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]).toInt()});
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES "
                             "(1, '1721.01.02.01', 'N', 1)"));
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES "
                             "(2, '9721.01.02.01', 'N', 1)"));
    c.execute(QStringLiteral("INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES "
                             "(1, 1, '2024-04-10', 500)"));
    c.execute(QStringLiteral("INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES "
                             "(2, 2, '2024-04-10', -100)"));
}

} // namespace

class tst_SamePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowAndBatchPrintAlike();
    void optionsPrintAlike();
};

void tst_SamePages::windowAndBatchPrintAlike()
{
    test::ExerciseFolder ex(2024, writeRevenue);
    StatementRegistry forms;
    runs::registerAvailableStatements(forms);
    const QDateTime printTime(QDate(2025, 1, 31), QTime(9, 0));

    // The batch's road first, on the exercise as its data module opened it.
    test::PageTextRecorder batch(forms, printTime);
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    runs::BatchInteraction batchUi(lines);
    QString error;
    std::optional<runs::StatementsBatchOptions> options
        = runs::parseStatementsArguments({QStringLiteral("--statement"), QString::number(Anexo02A),
                                          QStringLiteral("--out"), out.path()},
                                         batchUi, &error);
    QVERIFY2(options, qPrintable(error));
    options->user = QStringLiteral("0042");
    const int exitCode
        = runs::runStatementsBatch(ex.dm(), batch.registry(), batchUi, *options, lines);
    std::fclose(lines);
    QVERIFY2(exitCode == 0, log.readAll().constData());
    QVERIFY(batch.texts().count(Anexo02A));

    // The window's road: the main window starts up and shows, "Relatórios", the list entry,
    // "Imprimir"; the preview is replaced by taking the page text.
    ScriptedInteraction ui;
    // No signatures: the batch's default answer, the same page.
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    TFrmPrincipalTessela window(
        ex.dm(), ui,
        LaunchArguments::parse(
            {QStringLiteral("tessela"), expectedLaunchToken(), QStringLiteral("0042")}),
        ModuleIni(ex.moduleIni()));
    window.show();
    window.Relatorios();
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("workArea"));
    QVERIFY(area && !area->subWindowList().isEmpty());
    auto *anexos = qobject_cast<runs::TFrmAnexosBal *>(area->subWindowList().first()->widget());
    QVERIFY(anexos);
    QString windowPage;
    anexos->setPresenter([&](Statement &statement, const RunContext &) {
        statement.report().setPrintTime(printTime);
        windowPage = report::textDump(statement.report());
    });
    anexos->pickEntry(Anexo02A);
    QCOMPARE(anexos->Imprimir(), runs::RunOutcome::Printed);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    const QString batchPage = batch.texts().at(Anexo02A);
    if (windowPage != batchPage)
        QFAIL(qPrintable(QStringLiteral("Anexo 02A prints differently from the window (-) and "
                                        "from the batch (+): ")
                         + test::firstDifference(windowPage, batchPage)));
    QVERIFY2(batchPage.contains(
                 QStringLiteral("9700.00.00.00 | Deduções p/ formação do FUNDEB | -100,00\n")),
             qPrintable(batchPage));
}

namespace {

// One value of one declared option, or the box closed (value empty: the default).
struct OptionCase
{
    int entry = -1;
    const StatementOption *option = nullptr;
    const OptionChoice *choice = nullptr; // null: the box is closed
};

// The cases of every statement option a consolidated run at the ledger's closing asks (those
// that apply only to other scopes or states are left to their statements' own tests).
std::vector<OptionCase> optionCases()
{
    std::vector<OptionCase> cases;
    for (const StatementDescriptor &d : runs::statementCatalog().entries()) {
        const StatementModel *model = d.model(2024);
        if (!model || model->screenDriven)
            continue;
        for (const StatementOption &o : model->options) {
            if (o.applies || o.choices.isEmpty())
                continue;
            for (const OptionChoice &c : o.choices)
                cases.push_back({d.entry, &o, &c});
            cases.push_back({d.entry, &o, nullptr});
        }
    }
    return cases;
}

} // namespace

// Every declared option prints the same through the batch (--answer KEY=VALUE, or nothing for
// the default) and through the selection dialog (its box answered, or closed with Esc).
void tst_SamePages::optionsPrintAlike()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::Tiny, 4}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
    StatementRegistry forms;
    runs::registerAvailableStatements(forms);
    const QDateTime printTime(QDate(2025, 1, 31), QTime(9, 0));
    const std::vector<OptionCase> cases = optionCases();
    QVERIFY(cases.size() >= 8); // the forecast twice, the órgãos, the mode, each with Esc

    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    TFrmPrincipalTessela window(
        dm, ui,
        LaunchArguments::parse(
            {QStringLiteral("tessela"), expectedLaunchToken(), QStringLiteral("0042")}),
        ModuleIni(dir.path() + QStringLiteral("/Tessela.ini")));
    window.show();
    window.Relatorios();
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("workArea"));
    QVERIFY(area && !area->subWindowList().isEmpty());
    auto *anexos = qobject_cast<runs::TFrmAnexosBal *>(area->subWindowList().first()->widget());
    QVERIFY(anexos);
    QString windowPage;
    anexos->setPresenter([&](Statement &statement, const RunContext &) {
        statement.report().setPrintTime(printTime);
        windowPage = report::textDump(statement.report());
    });

    for (const OptionCase &c : cases) {
        const QString name
            = QStringLiteral("%1 %2=%3")
                  .arg(c.entry)
                  .arg(c.option->key, c.choice ? c.choice->value : QStringLiteral("(fechada)"));
        // The batch: the answer given, or none.
        test::PageTextRecorder batch(forms, printTime);
        QTemporaryDir out;
        QTemporaryFile log;
        QVERIFY(log.open());
        std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
        runs::BatchInteraction batchUi(lines);
        QStringList arguments{QStringLiteral("--statement"), QString::number(c.entry),
                              QStringLiteral("--out"), out.path()};
        if (c.choice)
            arguments << QStringLiteral("--answer") << c.option->key + u'=' + c.choice->value;
        QString error;
        std::optional<runs::StatementsBatchOptions> options
            = runs::parseStatementsArguments(arguments, batchUi, &error);
        QVERIFY2(options, qPrintable(error));
        options->user = QStringLiteral("0042");
        options->formats.pdf = false;
        const int exitCode
            = runs::runStatementsBatch(dm, batch.registry(), batchUi, *options, lines);
        std::fclose(lines);
        QVERIFY2(exitCode == 0, log.readAll().constData());
        QVERIFY2(batch.texts().count(c.entry), qPrintable(name));

        // The window: the statement's questions, this one answered or closed, the others left
        // at their default button.
        for (const StatementOption &o : runs::entrySpec(c.entry, 2024).options) {
            if (o.applies)
                continue;
            const DialogButton button = o.key != c.option->key ? o.choice(o.defaultValue)->button
                                        : c.choice             ? c.choice->button
                                                               : DialogButton::None;
            ui.expectMessage(o.title, button);
        }
        windowPage.clear();
        anexos->pickEntry(c.entry);
        QCOMPARE(anexos->Imprimir(), runs::RunOutcome::Printed);
        QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
        const QString batchPage = batch.texts().at(c.entry);
        if (windowPage != batchPage)
            QFAIL(qPrintable(name + QStringLiteral(": the window (-) and the batch (+) differ: ")
                             + test::firstDifference(windowPage, batchPage)));
    }
}

QTEST_MAIN(tst_SamePages)
#include "tst_samepages.moc"
