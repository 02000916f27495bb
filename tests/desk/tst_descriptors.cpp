// SPDX-License-Identifier: GPL-3.0-or-later

// Each statement is described once: the selection list, the batch's help, the package's jobs and
// the desk's rows are all read from the descriptors, and agree with them. Each declared option is
// asked with its own words and buttons, and a box closed without an answer gives its default.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "scriptedinteraction.h"
#include "statementdescriptor.h"
#include "statementrun.h"
#include "statementsbatch.h"
#include "statementspackage.h"
#include "tfrmanexosbal.h"
#include "yearenddesk.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace tessela;

namespace {

QString simplified(const QString &text)
{
    return text.simplified();
}

} // namespace

class tst_Descriptors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void catalogIsWhole();
    void everyRoadReadsTheDescriptors();
    void optionAsked_data();
    void optionAsked();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
};

void tst_Descriptors::initTestCase()
{
    database::DemoExercise({2024, database::DemoSize::Tiny, 3}).createFolder(m_dir.path());
    m_dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(m_dir.path() + u'/'));
}

// The entries run 0 … n − 1 without a gap; every model has a registered form, a stable option key
// once, and a default among its choices.
void tst_Descriptors::catalogIsWhole()
{
    const StatementCatalog &catalog = runs::statementCatalog();
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    QVERIFY(catalog.size() > 0);
    std::set<QString> codes;
    for (int i = 0; i < catalog.size(); ++i) {
        const StatementDescriptor &d = catalog.entries()[std::size_t(i)];
        QCOMPARE(d.entry, i);
        QVERIFY2(!d.listText.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(codes.insert(d.outputCode()).second, qPrintable(d.outputCode()));
        QVERIFY(!d.models.empty());
        for (const StatementModel &m : d.models) {
            QVERIFY2(registry.contains(m.form), qPrintable(m.form));
            QStringList keys;
            for (const StatementOption &o : m.options) {
                QVERIFY2(!keys.contains(o.key), qPrintable(o.key));
                keys << o.key;
                QVERIFY2(o.choices.isEmpty() || o.choice(o.defaultValue),
                         qPrintable(m.form + u' ' + o.key));
            }
        }
    }
}

// The selection list, the batch's help, the package and the desk list what the descriptors say.
void tst_Descriptors::everyRoadReadsTheDescriptors()
{
    const StatementCatalog &catalog = runs::statementCatalog();
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);

    // The selection list.
    ConsolidationContext context;
    ConsolidationScope scope(m_dm->Conexao(), context);
    ScriptedInteraction ui;
    runs::TFrmAnexosBal dialog(
        runs::RunServices{*m_dm, context, scope, ui, registry, ModuleIni(), {}, {}});
    QCOMPARE(dialog.CheckAnexos()->count(), catalog.size());
    for (const StatementDescriptor &d : catalog.entries())
        QCOMPARE(dialog.CheckAnexos()->item(d.entry)->text(), d.listText);

    // The batch's help: every option of a statement under "statements --statement N --help",
    // and every key in the help of --answer.
    const QString allKeys = runs::BatchInteraction::keysHelp();
    for (const StatementDescriptor &d : catalog.entries()) {
        const QString help = runs::statementsUsage(
            {QStringLiteral("--statement"), QString::number(d.entry), QStringLiteral("--help")});
        QVERIFY2(help.contains(QStringLiteral("Opções do demonstrativo %1 (").arg(d.entry)),
                 qPrintable(help));
        const QList<StatementOption> options = d.allOptions();
        if (options.isEmpty())
            QVERIFY2(help.contains(QStringLiteral("sem opções")), qPrintable(help));
        for (const StatementOption &o : options) {
            QVERIFY2(help.contains(QStringLiteral("  ") + o.key + u' '), qPrintable(help));
            QVERIFY2(allKeys.contains(QStringLiteral("  ") + o.key + u' '), qPrintable(o.key));
        }
    }

    // The package: every statement once per scope, those of the ledger closing once.
    runs::PackageOptions package;
    package.outDir = m_dir.path() + QStringLiteral("/pacote");
    QString error;
    const std::vector<runs::PackageJob> jobs = runs::packageJobs(*m_dm, registry, package, &error);
    QVERIFY2(!jobs.empty(), qPrintable(error));
    std::map<int, int> runsOf;
    for (const runs::PackageJob &job : jobs)
        ++runsOf[job.entry];
    QCOMPARE(int(runsOf.size()), catalog.size());
    const int scopes = runsOf.at(0);
    for (const StatementDescriptor &d : catalog.entries())
        QCOMPARE(runsOf.at(d.entry), d.dependsOnClosing ? 1 : scopes);

    // The desk: a row per statement, named by its files' code and its list text.
    desk::YearEndDesk yearEnd(*m_dm, registry, package.outDir);
    yearEnd.refresh();
    QCOMPARE(int(yearEnd.rows().size()), catalog.size());
    for (const desk::DeskRow &row : yearEnd.rows()) {
        const StatementDescriptor &d = catalog.at(row.entry);
        QCOMPARE(row.code, d.outputCode());
        const QString named = d.listTextClosing.isEmpty() ? d.listText : d.listTextClosing;
        QVERIFY2(row.caption.startsWith(simplified(named)), qPrintable(row.caption));
    }
}

void tst_Descriptors::optionAsked_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("button"); // what the user presses; None closes the box
    QTest::addColumn<QString>("value");

    for (const StatementDescriptor &d : runs::statementCatalog().entries())
        for (const StatementOption &o : d.allOptions()) {
            const QString name = QStringLiteral("%1 %2").arg(d.entry).arg(o.key);
            for (const OptionChoice &c : o.choices)
                QTest::newRow(qPrintable(name + u' ' + c.value))
                    << d.entry << o.key << int(c.button) << c.value;
            QTest::newRow(qPrintable(name + QStringLiteral(" closed")))
                << d.entry << o.key << int(DialogButton::None) << o.defaultValue;
        }
}

// The run asks an option with its title, text and button captions; the button gives its value;
// Esc and a closed box give the declared default (an input box closed keeps the default title).
void tst_Descriptors::optionAsked()
{
    QFETCH(int, entry);
    QFETCH(QString, key);
    QFETCH(int, button);
    QFETCH(QString, value);
    const QList<StatementOption> options = runs::statementCatalog().at(entry).allOptions();
    const auto option = std::find_if(options.cbegin(), options.cend(),
                                     [&](const StatementOption &o) { return o.key == key; });
    QVERIFY(option != options.cend());
    ScriptedInteraction ui;
    if (option->choices.isEmpty())
        ui.expectInput(option->title, std::nullopt);
    else
        ui.expectMessage(option->title, DialogButton(button),
                         option->promptFrom ? QString() : option->prompt);
    QCOMPARE(runs::askOption(*option, *m_dm, ui), value);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    if (option->choices.isEmpty())
        return;
    const ShownDialog &shown = ui.shown().first();
    const OptionChoice *byDefault = option->choice(option->defaultValue);
    QCOMPARE(shown.defaultButton, byDefault->button);
    QCOMPARE(shown.escapeButton, byDefault->button);
    for (const OptionChoice &c : option->choices)
        if (!c.label.isEmpty())
            QCOMPARE(shown.labels.value(c.button), c.label);
}

QTEST_MAIN(tst_Descriptors)
#include "tst_descriptors.moc"
