// SPDX-License-Identifier: GPL-3.0-or-later

// The statement selection dialog TFrmAnexosBal and its run: display, the user filter switch,
// the scope panels, the list refusals, the run refusals, the run fields handed to the form, the
// statements not available yet, model choice by exercise, signatures and the pickers.

#include "anexos.h"
#include "consolidation.h"
#include "dateedit.h"
#include "exercisefolder.h"
#include "inifile.h"
#include "pickers.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "textdump.h"
#include "tfrmanexosbal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

// Title of the question a run asks when no signatures are defined. Answering No runs without
// signature blocks, as userScopeRun shows. Answering Yes stops the run with DefineSignatures, as
// defineSignaturesFirst shows.
const QString NoSignatures = QStringLiteral("Definir Assinaturas?");

// One exercise with the run's services around it.
struct Harness
{
    // Builds the exercise folder for `year` and lets `fill` seed rows through its connection. The
    // scope is built on that connection and the shared context, and it routes its user messages to
    // the scripted interaction, so tests can expect them like any other message.
    explicit Harness(int year = 2024, const std::function<void(sql::Connection &)> &fill = {})
        : ex(year, fill)
        , scope(ex.dm().Conexao(), context,
                [this](const UserMessage &m) { ui.information(m.title, m.text); })
    {}

    // Bundles the harness's members into the services a dialog or runner is built from. These are
    // the data module, context, scope, scripted UI, registry, a ModuleIni on the exercise's ini
    // file, and user "0042", which userScopeRun finds again in run.Usuario. The last part is a
    // callback that records the announced Tipo.
    RunServices services()
    {
        return {ex.dm(),
                context,
                scope,
                ui,
                registry,
                ModuleIni(ex.moduleIni()),
                {QStringLiteral("0042"), {}, {}},
                [this](const QString &t) {
                    // Keeps the last Tipo announced through the services, so tests can compare it
                    // with the Tipo the run itself carries.
                    tipo = t;
                }};
    }
    // Registers `form` with a recording factory, so a run that reaches that form records its name
    // and RunContext instead of showing a statement. The code and title come from the entry's 2024
    // spec even when the harness year differs; modelByExercise relies on the runner, not this
    // spec, choosing the form.
    void registerForm(const QString &form, int entry)
    {
        const EntrySpec definition = entrySpec(entry, 2024);
        registry.add(form, recording.factory(form, definition.code, definition.title));
    }

    // Temporary exercise with its database, module ini and signature file. Tests seed it through
    // the constructor's `fill`.
    test::ExerciseFolder ex;
    ScriptedInteraction ui;
    ConsolidationContext context;
    // Declared after `ex`, `ui` and `context` because its initializer uses all three. Moving it
    // above them would hand the scope members that are not yet constructed.
    ConsolidationScope scope;
    StatementRegistry registry;
    // Counts the statements its factories create and keeps the last form name and RunContext.
    // Refusal tests check that `created` stays 0.
    test::RecordingFactory recording;
    QString tipo;
};

// Presses the first button named `button` of the modal window that opens next.
void answerModal(const QString &windowName, const QString &button, bool *seen)
{
    // The check is queued with a zero timeout, so it runs inside the event loop of the next modal
    // window. This means the call must come before the action that opens the window: setText,
    // click or Imprimir block in that window's exec until it closes.
    QTimer::singleShot(0, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        // Only a window with the expected object name counts as seen. The button is then found by
        // object name and clicked, which answers the window.
        if (modal && modal->objectName() == windowName) {
            *seen = true;
            if (auto *b = modal->findChild<QPushButton *>(button))
                b->click();
        }
        // A different modal window is closed so the test does not hang. `seen` stays false there,
        // so the caller's check fails instead.
        if (modal && !*seen)
            modal->close();
    });
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name.
class tst_AnexosBal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void display();
    void userFilterSwitch();
    void scopePanels();
    void listRefusals_data();
    void listRefusals();
    void runRefusals_data();
    void runRefusals();
    void notAvailable();
    void printWaitsForAPick();
    void userScopeRun();
    void entityScopeRun();
    void closingRun();
    void closingStatementRefusesUserScope_data();
    void closingStatementRefusesUserScope();
    void modelByExercise_data();
    void modelByExercise();
    void defineSignaturesFirst();
    void signatureQuestionOncePerEntity();
    void pickers();
    void pickerCancelLeavesCaller();
    void pickerShowsWholeNamesAndSearches_data();
    void pickerShowsWholeNamesAndSearches();
    void dateEdit_data();
    void dateEdit();
    void calendar();
    void gridLook();
};

// Before the dialog exists, the test seeds a closing row for entity 12 and sets DATA_DIARIO in the
// module ini. This shows that construction reads the ini into CheckDataDiario, writes the
// signature file, and announces the closing entity as the current Tipo.
void tst_AnexosBal::display()
{
    // A FINAL row of TIPO 5 for entity 12 on the exercise's last day is what the constructor turns
    // into the announced Tipo.
    Harness h(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 12, '2024-12-31')"));
    });
    // The ini is saved before the dialog is built, since the constructor is where the checkbox
    // state is read.
    IniFile ini(h.ex.moduleIni());
    ini.writeBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), true);
    ini.save();
    TFrmAnexosBal dialog(h.services());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Anexos"));
    QCOMPARE(h.tipo,
             QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL")); // the closing clause made Tipo current
    QVERIFY(QFile::exists(h.ex.signatureFile()));
    QVERIFY(dialog.CheckDataDiario()->isChecked());
    QCOMPARE(dialog.CheckAnexos()->count(), entryCount());
    QCOMPARE(dialog.CheckAnexos()->item(7)->text(), entryText(7));
    QCOMPARE(dialog.ComboTipo()->currentText(), QStringLiteral("Consolidado"));
    QCOMPARE(dialog.LABELEMPRESA()->text(), QStringLiteral("???"));
    QCOMPARE(dialog.DtIni()->text().trimmed(), QStringLiteral("/  /"));
    QVERIFY(dialog.OutrosFiltros()->isHidden());
    QCOMPARE(dialog.CheckFiltro()->text(),
             QStringLiteral("Especificar Filtro diferente da finalização do diário"));
    // The scripted interaction reports any mismatch with the expected messages as text. An empty
    // text is the pass condition, and the text is printed on failure.
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
}

// Turning the user filter on sets context.userFilter, shows the extra filters and clears both
// dates. It also replaces the text of entries 12 to 17 and 19 and removes their checkable flag.
// Turning it off restores the text and the flag.
void tst_AnexosBal::userFilterSwitch()
{
    Harness h;
    TFrmAnexosBal dialog(h.services());
    dialog.show();
    // A date is typed first so that clearing it on the switch can be observed.
    dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
    dialog.CheckFiltro()->setChecked(true);
    QVERIFY(h.context.userFilter);
    QVERIFY(dialog.OutrosFiltros()->isVisible());
    QVERIFY(dialog.DtIni()->isEmpty()); // both dates cleared
    // Entry 18 is left out because it is not a closing statement (see listRefusals), so it keeps
    // its text and stays checkable.
    for (int i : {12, 13, 14, 15, 16, 17, 19}) {
        QCOMPARE(dialog.CheckAnexos()->item(i)->text(), entryTextWithUserFilter());
        QVERIFY(!(dialog.CheckAnexos()->item(i)->flags() & Qt::ItemIsUserCheckable));
    }
    QCOMPARE(dialog.CheckAnexos()->item(18)->text(), entryText(18));
    QVERIFY(dialog.CheckAnexos()->item(18)->flags() & Qt::ItemIsUserCheckable);

    dialog.CheckFiltro()->setChecked(false);
    QVERIFY(!h.context.userFilter);
    QVERIFY(!dialog.OutrosFiltros()->isVisible());
    QCOMPARE(dialog.CheckAnexos()->item(12)->text(),
             QStringLiteral("Anexo 12 - Balanço Orçamentário"));
    QCOMPARE(dialog.CheckAnexos()->item(19)->text(), QStringLiteral("Balanço Analise"));
    QVERIFY(dialog.CheckAnexos()->item(19)->flags() & Qt::ItemIsUserCheckable);
}

// The ComboTipo index picks the scope. Index 1 shows the entity panel, 2 shows the group panel,
// and 0 shows neither.
void tst_AnexosBal::scopePanels()
{
    Harness h;
    TFrmAnexosBal dialog(h.services());
    dialog.show();
    dialog.CheckFiltro()->setChecked(true);
    dialog.ComboTipo()->setCurrentIndex(1);
    QVERIFY(dialog.PAINELEMPRESA()->isVisible());
    QVERIFY(!dialog.PAINELGRUPO()->isVisible());
    // Leading zeros are dropped: "0012" becomes code "12", and the label is looked up from that
    // code.
    dialog.editempresa()->setText(QStringLiteral("0012"));
    QCOMPARE(dialog.LABELEMPRESA()->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    QCOMPARE(h.context.entityCode, QStringLiteral("12"));
    dialog.editempresa()->setText(QString());
    QCOMPARE(dialog.LABELEMPRESA()->text(), QString());
    dialog.ComboTipo()->setCurrentIndex(2);
    QVERIFY(!dialog.PAINELEMPRESA()->isVisible());
    QVERIFY(dialog.PAINELGRUPO()->isVisible());
    // Moving from entity to group scope clears the entity code kept in the shared context.
    QCOMPARE(h.context.entityCode, QString());
    dialog.ComboTipo()->setCurrentIndex(0);
    QVERIFY(!dialog.PAINELEMPRESA()->isVisible());
    QVERIFY(!dialog.PAINELGRUPO()->isVisible());
}

// Each row picks one entry with the filter state and ledger row count set. It names the refusal
// expected on the pick, or none when the title is empty, and whether print ends enabled.
void tst_AnexosBal::listRefusals_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("userFilter");
    QTest::addColumn<int>("ledgerRows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("printEnabled");

    const QString filter
        = QStringLiteral("Desmarque a opção \"Especificar Filtro diferente da finalização do "
                         "diário\".\nProcesso Cancelado!");
    const QString ledger = QStringLiteral("Primeiramente faça os lançamento do Diario Razão!!!");
    // Entry 12 is a closing statement, so picking it under the user filter is refused and print
    // stays disabled.
    QTest::newRow("12 with the user filter") << 12 << true << 30 << "Atenção" << filter << false;
    // The 19-row case is refused with the ledger message, while the 20-row case for entry 14
    // passes.
    QTest::newRow("19 with 19 ledger rows")
        << 19 << false << 19 << "<<ATENÇÃO>>" << ledger << false;
    QTest::newRow("14 with 20 ledger rows") << 14 << false << 20 << ""
                                            << "" << true;
    QTest::newRow("18 is not a closing statement") << 18 << true << 0 << ""
                                                   << "" << true;
}

// Entry 3 is checked first, so the final loop shows that a pick leaves only the picked entry
// checked. This holds even when the pick is refused and print stays disabled.
void tst_AnexosBal::listRefusals()
{
    QFETCH(int, entry);
    QFETCH(bool, userFilter);
    QFETCH(int, ledgerRows);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The fill lambda captures `ledgerRows` by reference, which is safe because it runs inside the
    // Harness constructor.
    Harness h(2024, [&](sql::Connection &c) { test::addLedgerRows(c, ledgerRows); });
    // The expectation must be set before the dialog is built because the refusal is shown inside
    // pickEntry.
    if (!title.isEmpty())
        h.ui.expectMessage(title, DialogButton::Ok, text);
    TFrmAnexosBal dialog(h.services());
    dialog.CheckFiltro()->setChecked(userFilter);
    dialog.CheckAnexos()->item(3)->setCheckState(Qt::Checked);
    dialog.pickEntry(entry);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    QTEST(dialog.btnImprimir()->isEnabled(), "printEnabled");
    for (int i = 0; i < entryCount(); ++i)
        QCOMPARE(dialog.CheckAnexos()->item(i)->checkState(),
                 i == entry ? Qt::Checked : Qt::Unchecked);
}

// Tipo follows the ComboTipo index: 0 consolidated, 1 entity, 2 group. Outcomes are stored as int
// for the data table and compared as int.
void tst_AnexosBal::runRefusals_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");

    QTest::newRow("entity missing") << 1 << ""
                                    << "01/01/2024"
                                    << "30/06/2024"
                                    << "Informe a Entidade!" << int(RunOutcome::EntityMissing);
    QTest::newRow("start missing")
        << 0 << ""
        << ""
        << "30/06/2024"
        << "Digite a data inicial para os Anexos" << int(RunOutcome::StartDateMissing);
    QTest::newRow("end missing") << 0 << ""
                                 << "01/01/2024"
                                 << ""
                                 << "Digite a data final para os Anexos"
                                 << int(RunOutcome::EndDateMissing);
    QTest::newRow("no such day")
        << 0 << ""
        << "01/01/2024"
        << "31/02/2024"
        << "A data 31/02/2024 não existe. Digite uma data válida para os Anexos."
        << int(RunOutcome::InvalidDate);
    QTest::newRow("reversed period")
        << 0 << ""
        << "30/06/2024"
        << "01/01/2024"
        << "A data final (01/01/2024) é anterior à data inicial (30/06/2024). Corrija o período "
           "dos Anexos."
        << int(RunOutcome::ReversedPeriod);
    QTest::newRow("entity the exercise does not hold")
        << 1 << "9"
        << "01/01/2024"
        << "30/06/2024"
        << "A entidade 9 não existe neste exercício." << int(RunOutcome::UnknownEntity);
    QTest::newRow("group the exercise does not hold")
        << 2 << "7"
        << "01/01/2024"
        << "30/06/2024"
        << "O grupo 7 não existe neste exercício." << int(RunOutcome::UnknownGroup);
    // Its scope would add no condition and print the whole municipality under its name.
    QTest::newRow("group without members")
        << 2 << "8"
        << "01/01/2024"
        << "30/06/2024"
        << "O grupo 8 - FUNDOS MUNICIPAIS não tem entidades neste exercício."
        << int(RunOutcome::EmptyGroup);
}

// The seeded group 8 has no TABEMPREL rows, so it exists without members. Entity 9 and group 7 do
// not exist at all.
void tst_AnexosBal::runRefusals()
{
    QFETCH(int, tipo);
    QFETCH(QString, entity);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, text);
    Harness h(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (8, 'FUNDOS MUNICIPAIS')"));
    });
    h.registerForm(QStringLiteral("TFrmAnexo09"), 9);
    TFrmAnexosBal dialog(h.services());
    dialog.CheckFiltro()->setChecked(true);
    dialog.ComboTipo()->setCurrentIndex(tipo);
    // A code the exercise does not hold opens its picker as it is typed: cancelled here.
    const bool held = tipo == 2 && entity == QLatin1String("8");
    bool picker = false;
    // The picker waited for depends on the scope: the entity search for tipo 1, the group search
    // for tipo 2. Either one is cancelled.
    if (!entity.isEmpty() && !held)
        answerModal(tipo == 1 ? QStringLiteral("FrmPesquisaEmpresa")
                              : QStringLiteral("FLocalizaEmpGrupo"),
                    QStringLiteral("btnCancela"), &picker);
    (tipo == 2 ? dialog.edgrupo() : dialog.editempresa())->setText(entity);
    // The picker must open exactly when a code the exercise does not hold was typed, and at no
    // other time.
    QCOMPARE(picker, !entity.isEmpty() && !held);
    dialog.DtIni()->setText(start);
    dialog.DtFim()->setText(end);
    dialog.pickEntry(9);
    // Consolidated rows with date problems get the signature question answered No before the date
    // refusal. The entity-missing row and the code rows are refused before the question. The order
    // is scope checks, then the question, then date checks.
    if (entity.isEmpty() && tipo != 1) // the scope's refusals come before the signature question
        h.ui.expectMessage(NoSignatures, DialogButton::No);
    h.ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, text);
    QTEST(int(dialog.Imprimir()), "outcome");
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    // No form is created for any refusal, even though form 09 is registered.
    QCOMPARE(h.recording.created, 0);
}

// Entry 3 is refused as not available before the signature question and before the run writes
// DATA_DIARIO, so the module ini file is never created.
void tst_AnexosBal::notAvailable()
{
    Harness h;
    TFrmAnexosBal dialog(h.services());
    dialog.pickEntry(3);
    h.ui.expectMessage(
        QStringLiteral("Atenção"), DialogButton::Ok,
        QStringLiteral("O relatório \"Anexo 02C - Natureza da Despesa por Orgão\" ainda não está "
                       "disponível nesta versão do Tessela."));
    QCOMPARE(dialog.Imprimir(), RunOutcome::NotAvailable);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    QCOMPARE(h.ui.shown().size(), 1); // nothing else: no signature question
    QVERIFY(!QFile::exists(h.ex.moduleIni()));
}

// Print stays disabled until an entry is picked. Calling Imprimir anyway returns NothingPicked
// with a message and creates no form.
void tst_AnexosBal::printWaitsForAPick()
{
    Harness h;
    h.registerForm(QStringLiteral("TFrmAnexo01"), 0);
    TFrmAnexosBal dialog(h.services());
    QVERIFY(!dialog.btnImprimir()->isEnabled());
    h.ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                       QStringLiteral("Selecione um relatório."));
    QCOMPARE(dialog.Imprimir(), RunOutcome::NothingPicked);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    dialog.pickEntry(0);
    QVERIFY(dialog.btnImprimir()->isEnabled());
    QCOMPARE(h.recording.created, 0);
}

// A consolidated run, the default combo index, under the user filter for January to June. It
// checks how the typed dates and the scope become the RunContext fields.
void tst_AnexosBal::userScopeRun()
{
    Harness h;
    h.registerForm(QStringLiteral("TFrmAnexo09"), 9);
    TFrmAnexosBal dialog(h.services());
    QString shown;
    // The presenter replaces showing the statement. It gets the created Statement and its
    // RunContext, and here keeps the report's text dump.
    dialog.setPresenter(
        [&](Statement &s, const RunContext &) { shown = report::textDump(s.report()); });
    dialog.CheckFiltro()->setChecked(true);
    dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
    dialog.DtFim()->setText(QStringLiteral("30/06/2024"));
    dialog.pickEntry(9);
    h.ui.expectMessage(NoSignatures, DialogButton::No);
    QCOMPARE(dialog.Imprimir(), RunOutcome::Printed);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    const RunContext &run = h.recording.lastRun;
    QCOMPARE(h.recording.lastForm, QStringLiteral("TFrmAnexo09"));
    // Only the end date becomes an expense condition, in dot format. No receipt condition is added
    // for a consolidated scope.
    QCOMPARE(run.VarFILTROD, QStringLiteral(" AND DESPES.DATAE<='30.06.2024'"));
    QCOMPARE(run.VarFILTROR, QString());
    QCOMPARE(run.Periodo, QStringLiteral("Período De 01/01/2024 Até 30/06/2024"));
    QCOMPARE(run.DataINI(), QStringLiteral("01.01.2024"));
    QCOMPARE(run.DataFIM(), QStringLiteral("30.06.2024"));
    // DATA_FIM is the exercise's last day, not the typed end of June.
    QCOMPARE(run.DATA_FIM(), QStringLiteral("31/12/2024"));
    QCOMPARE(run.ANOATU, QStringLiteral("2024"));
    // A consolidated run carries entity code "0".
    QCOMPARE(run.CodEMP, QStringLiteral("0"));
    QCOMPARE(run.Tipo, QStringLiteral("CONSOLIDADO"));
    QCOMPARE(h.tipo, QStringLiteral("CONSOLIDADO"));
    QCOMPARE(run.Usuario, QStringLiteral("0042"));
    QVERIFY(!run.RegiaoESQ && !run.RegiaoCEN && !run.RegiaoDIR); // No: no signature blocks
    QVERIFY(run.scope != nullptr);
    QVERIFY(shown.contains(QStringLiteral("CÂMARA MUNICIPAL")));
    QVERIFY(shown.contains(QStringLiteral("CONSOLIDADO")));
    // Passing true as the default means a false read can only come from a value the run wrote. The
    // run stores the unchecked DATA_DIARIO box.
    QVERIFY(!IniFile(h.ex.moduleIni())
                 .readBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), true));
}

// Entity scope: "00012a" keeps only the digits and drops leading zeros, giving 12. The signature
// question names that entity, and both filters gain an EMPRESA condition. With the end date on
// 31/12/2024, unlike in userScopeRun, no DATAE condition appears.
void tst_AnexosBal::entityScopeRun()
{
    Harness h;
    h.registerForm(QStringLiteral("TFrmAnexo01"), 0);
    TFrmAnexosBal dialog(h.services());
    dialog.setPresenter([](Statement &, const RunContext &) {});
    dialog.CheckFiltro()->setChecked(true);
    dialog.ComboTipo()->setCurrentIndex(1);
    dialog.editempresa()->setText(QStringLiteral("00012a"));
    QCOMPARE(dialog.LABELEMPRESA()->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
    dialog.DtFim()->setText(QStringLiteral("31/12/2024"));
    dialog.pickEntry(0);
    h.ui.expectMessage(NoSignatures, DialogButton::No, signatureQuestion(QStringLiteral("12")));
    QCOMPARE(dialog.Imprimir(), RunOutcome::Printed);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    const RunContext &run = h.recording.lastRun;
    QCOMPARE(run.CodEMP, QStringLiteral("12"));
    QCOMPARE(run.VarFILTROR, QStringLiteral(" AND RECDIS.EMPRESA=12"));
    QCOMPARE(run.VarFILTROD, QStringLiteral(" AND DESDIS.EMPRESA=12"));
    QCOMPARE(run.Tipo, QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL"));

    // Letters and SQL in the field never reach a query: only the digits remain (no entity 1211:
    // the picker opens, and is cancelled).
    bool opened = false;
    answerModal(QStringLiteral("FrmPesquisaEmpresa"), QStringLiteral("btnCancela"), &opened);
    // The digits of "12 OR 1=1" are 1, 2, 1 and 1, giving "1211". No such entity exists, so the
    // picker opens, while the field itself keeps the typed text.
    dialog.editempresa()->setText(QStringLiteral("12 OR 1=1"));
    QVERIFY(opened);
    QCOMPARE(h.context.entityCode, QStringLiteral("1211"));
    QCOMPARE(dialog.editempresa()->text(), QStringLiteral("12 OR 1=1"));
    // A text with no digits gives an empty code.
    QCOMPARE(codeFromText(QStringLiteral("'; DELETE FROM CADCLI --")), QString());
}

// Without signatures the question comes once per entity while the program runs (the selection
// closed and opened again included), and a group's run names the group.
void tst_AnexosBal::signatureQuestionOncePerEntity()
{
    // Group 7 is seeded with entity 12 as its one member, so a group run has a member to print.
    Harness h(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'EDUCAÇÃO')"));
        c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 12)"));
    });
    h.registerForm(QStringLiteral("TFrmAnexo01"), 0);
    // The set outlives each dialog, so an entity asked about in one dialog is not asked again in
    // the next one that shares it.
    QSet<QString> askedWhileRunning; // what the main window keeps
    const auto runFor = [&](int tipo, const QString &code) {
        // A fresh dialog is built for each call, and Imprimir runs twice in it, so repeats within
        // one dialog are covered as well.
        TFrmAnexosBal dialog(h.services());
        dialog.runner().shareAskedSignatures(&askedWhileRunning);
        dialog.setPresenter([](Statement &, const RunContext &) {});
        dialog.CheckFiltro()->setChecked(true);
        dialog.ComboTipo()->setCurrentIndex(tipo);
        (tipo == 1 ? dialog.editempresa() : dialog.edgrupo())->setText(code);
        dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
        dialog.DtFim()->setText(QStringLiteral("31/12/2024"));
        dialog.pickEntry(0);
        QCOMPARE(dialog.Imprimir(), RunOutcome::Printed);
        QCOMPARE(dialog.Imprimir(), RunOutcome::Printed);
    };
    // Expectations are queued in the order the runs consume them. One is for entity 12 and one for
    // group 7, and the test checks that only these two were shown.
    h.ui.expectMessage(NoSignatures, DialogButton::No, signatureQuestion(QStringLiteral("12")));
    runFor(1, QStringLiteral("12"));
    runFor(1, QStringLiteral("12")); // the selection opened again: not asked again
    h.ui.expectMessage(NoSignatures, DialogButton::No,
                       groupSignatureQuestion(QStringLiteral("7 - EDUCAÇÃO")));
    runFor(2, QStringLiteral("7"));
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    QCOMPARE(h.ui.shown().size(), 2);
    QVERIFY(h.ui.shown().last().text.startsWith(QStringLiteral(
        "Relatório sem Assinatura definida para o Grupo de Entidades: \"7 - EDUCAÇÃO\"")));
}

void tst_AnexosBal::closingStatementRefusesUserScope_data()
{
    QTest::addColumn<QString>("road");
    // Three ways to end up with entry 12 picked under the user filter: clicking it with the filter
    // on, moving to it with the arrow key from entry 11, or ticking the filter after the pick.
    QTest::newRow("clicked with the filter on") << "click";
    QTest::newRow("arrow key from another entry") << "keys";
    QTest::newRow("filter ticked after the pick") << "filter after";
}

// A statement of the ledger closing alone (entry 12) never runs under a scope of the user's,
// whichever way the entry and the filter were reached.
void tst_AnexosBal::closingStatementRefusesUserScope()
{
    QFETCH(QString, road);
    // Thirty ledger rows are seeded so that entry 12 is refused only because of the user filter.
    Harness h(2024, [](sql::Connection &c) { test::addLedgerRows(c, 30); });
    QVERIFY(dependsOnClosing(12) && !dependsOnClosing(11));
    // Both forms are registered, so a created count of 0 shows that the refusal stopped the run.
    h.registerForm(entrySpec(11, 2024).form, 11);
    h.registerForm(entrySpec(12, 2024).form, 12);
    TFrmAnexosBal dialog(h.services());
    dialog.setPresenter([](Statement &, const RunContext &) {});
    dialog.show();
    const QString refusal = StatementRunner::closingOnlyText();
    if (road == QLatin1String("click")) {
        dialog.CheckFiltro()->setChecked(true);
        // On the click road the pick itself is refused, as in listRefusals. On the other two
        // roads, only the refusal from Imprimir is expected.
        h.ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, refusal);
        dialog.pickEntry(12);
    } else if (road == QLatin1String("keys")) {
        dialog.CheckFiltro()->setChecked(true);
        dialog.pickEntry(11);
        dialog.CheckAnexos()->setFocus();
        QTest::keyClick(dialog.CheckAnexos(), Qt::Key_Down);
        // The arrow key makes row 12 current without a pick message. The ClosingOnly outcome shows
        // that the run still takes row 12.
        QCOMPARE(dialog.CheckAnexos()->currentRow(), 12);
    } else {
        dialog.pickEntry(12);
        dialog.CheckFiltro()->setChecked(true);
    }
    dialog.DtIni()->setText(QStringLiteral("01/01/2024"));
    dialog.DtFim()->setText(QStringLiteral("30/06/2024"));
    h.ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, refusal);
    QCOMPARE(dialog.Imprimir(), RunOutcome::ClosingOnly);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    QCOMPARE(h.recording.created, 0);
}

// With the diary closed, a closing row for entity 12 and signatures saved, no question is asked.
// The dates come from the closing rather than from typed fields.
void tst_AnexosBal::closingRun()
{
    Harness h(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 12, '2024-12-31')"));
    });
    h.context.diaryClosed = true;
    h.registerForm(QStringLiteral("TFrmAnexo02B"), 2);
    TFrmAnexosBal dialog(h.services());
    dialog.setPresenter([](Statement &, const RunContext &) {});
    runs::SignatureRecord signatures;
    // The signatures are saved for code "0" with the left block off and the centre and right
    // blocks on. The run's three region flags follow these settings.
    signatures.codEmpresa = QStringLiteral("0");
    signatures.esquerda = {false, {}, {}, {}, 0};
    signatures.centro
        = {true, QStringLiteral("BRUNO"), QStringLiteral("Contador"), QStringLiteral("222"), 0};
    signatures.direita
        = {true, QStringLiteral("CARLA"), QStringLiteral("Tesoureira"), QStringLiteral("333"), 0};
    dialog.runner().signatures().save(signatures);
    dialog.CheckDataDiario()->setChecked(true);
    dialog.pickEntry(2);
    QCOMPARE(dialog.Imprimir(), RunOutcome::Printed);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
    const RunContext &run = h.recording.lastRun;
    QCOMPARE(run.DataFinalDiario, QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024."));
    QCOMPARE(run.DATA_FIM(), QStringLiteral("31/12/2024"));
    QCOMPARE(run.Periodo, QStringLiteral("Finalizado em 31/12/2024"));
    QCOMPARE(run.DataINI(), QStringLiteral("01.01.2024"));
    QCOMPARE(run.DataFIM(), QStringLiteral("31.12.2024"));
    // The closing adds the closing entity and a month-first date to the expense filter. This
    // differs from the dot format of the user-filter run.
    QCOMPARE(run.VarFILTROD,
             QStringLiteral(" AND DESDIS.EMPRESA=12 AND DESPES.DATAE<='12/31/2024'"));
    QVERIFY(!run.RegiaoESQ && run.RegiaoCEN && run.RegiaoDIR);
    QCOMPARE(run.assinatura.NOME_DIREITA, QStringLiteral("CARLA"));
    // Passing false as the default means a true read comes from the run storing the checked
    // DATA_DIARIO box.
    QVERIFY(IniFile(h.ex.moduleIni())
                .readBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), false));
}

// For each row, the exercise year and entry decide which registered form the runner creates.
void tst_AnexosBal::modelByExercise_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("form");
    QTest::newRow("2008: old Anexo 12") << 2008 << 12 << "TFrmAnexo12";
    QTest::newRow("2009: Balanço Orçamentário") << 2009 << 12 << "TFrmBalancoOrcamentario";
    QTest::newRow("2006: Anexo 17 of 2006") << 2006 << 17 << "TFrmAnexo17_2006";
    QTest::newRow("2007: Anexo 17") << 2007 << 17 << "TFrmAnexo17";
}

// All four forms are registered under the same entry, so only the runner's choice by year decides
// which one is created. For example, 2008 gives TFrmAnexo12 with the old balance model, while 2009
// gives TFrmBalancoOrcamentario.
void tst_AnexosBal::modelByExercise()
{
    QFETCH(int, year);
    QFETCH(int, entry);
    Harness h(year);
    for (const char *form :
         {"TFrmAnexo12", "TFrmBalancoOrcamentario", "TFrmAnexo17_2006", "TFrmAnexo17"})
        h.registerForm(QString::fromLatin1(form), entry);
    // The runner is driven directly with a request that sets only the entry, without the dialog.
    StatementRunner runner(h.services());
    h.ui.expectMessage(NoSignatures, DialogButton::No);
    RunRequest request;
    request.entry = entry;
    QCOMPARE(runner.run(request, [](Statement &, const RunContext &) {}), RunOutcome::Printed);
    QTEST(h.recording.lastForm, "form");
    QCOMPARE(h.recording.lastRun.oldBalanceModel(), year <= 2008);
}

// Answering Yes to the signature question opens the definition window, which is closed here. The
// run then stops with DefineSignatures and creates no form.
void tst_AnexosBal::defineSignaturesFirst()
{
    Harness h;
    h.registerForm(QStringLiteral("TFrmAnexo01"), 0);
    TFrmAnexosBal dialog(h.services());
    dialog.pickEntry(0);
    h.ui.expectMessage(NoSignatures, DialogButton::Yes);
    bool opened = false;
    // Queued before Imprimir because the window opens inside it, after the Yes answer.
    answerModal(QStringLiteral("FDefineAssina"), QStringLiteral("BtnFechar"), &opened);
    QCOMPARE(dialog.Imprimir(), RunOutcome::DefineSignatures);
    QVERIFY(opened);
    QCOMPARE(h.recording.created, 0);
    QVERIFY2(h.ui.verify().isEmpty(), qPrintable(h.ui.verify()));
}

// The exercise already holds two entities, and the seed adds a third. The grid is ordered by name,
// so row 1 is entity 12, and a double click accepts that row.
void tst_AnexosBal::pickers()
{
    Harness h(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'AUTARQUIA DE ÁGUA')"));
    });
    TFrmPesquisaEmpresa picker(h.ex.dm().Conexao());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Pesquisa de Entidades"));
    QCOMPARE(picker.cdsEntidade().recordCount(), 3);
    QCOMPARE(picker.grid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("ENTIDADE"));
    QCOMPARE(picker.okButton()->text(), QStringLiteral("&Ok"));
    QVERIFY(picker.okButton()->isDefault());
    QCOMPARE(picker.cancelButton()->text(), QStringLiteral("&Cancela"));
    // Ordered by name: AUTARQUIA, CÂMARA, PREFEITURA. A double click on the second row is OK.
    picker.show();
    const QModelIndex second = picker.grid()->model()->index(1, 1);
    picker.grid()->setCurrentIndex(second);
    Q_EMIT picker.grid()->doubleClicked(second);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // pickedRow reads the code and name fields of the dataset's current record.
    const Picked p
        = pickedRow(picker.cdsEntidade(), QStringLiteral("EMPRESA"), QStringLiteral("NOME"));
    QCOMPARE(p.code, QStringLiteral("12"));
    QCOMPARE(p.name, QStringLiteral("CÂMARA MUNICIPAL"));

    TFLocalizaEmpGrupo groups(h.ex.dm().Conexao()); // an empty TABEMPGRUPO
    QCOMPARE(groups.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
    QCOMPARE(groups.cdsLocGrupo().recordCount(), 0);
    // With no group rows, pickedRow gives an empty code.
    const Picked none
        = pickedRow(groups.cdsLocGrupo(), QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO"));
    QCOMPARE(none.code, QString());
    QVERIFY(groups.findChild<QPushButton *>(QStringLiteral("btnNovo"))->isHidden());

    TFrmPesquisaEmpresaRestos restos(h.ex.dm().Conexao());
    QCOMPARE(restos.windowTitle(), QStringLiteral("Selecione a Entidade"));
    h.ex.dm().Conexao().execute(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (4, 'FUNDO')"));
    // The row inserted after construction is counted on show, which shows that the list is
    // reloaded at that point.
    restos.show(); // reopens its list each time it is shown
    QCOMPARE(restos.cdsEntidade().recordCount(), 4);
}

// Each row gives the search typed, the visible rows expected and the name that Return then picks.
// The search matches without regard to accents or case, and it also matches codes.
void tst_AnexosBal::pickerShowsWholeNamesAndSearches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::newRow("nothing typed") << "" << 3 << "AUTARQUIA DE ÁGUA E ESGOTO DO MUNICÍPIO";
    QTest::newRow("part of a name, no accent") << "camara" << 1 << "CÂMARA MUNICIPAL";
    QTest::newRow("a code") << "12" << 1 << "CÂMARA MUNICIPAL";
    QTest::newRow("in two names") << "MUNIC" << 3 << "AUTARQUIA DE ÁGUA E ESGOTO DO MUNICÍPIO";
    QTest::newRow("nothing matches") << "hospital" << 0 << "";
}

void tst_AnexosBal::pickerShowsWholeNamesAndSearches()
{
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QFETCH(QString, first);
    Harness h(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, "
                                 "'AUTARQUIA DE ÁGUA E ESGOTO DO MUNICÍPIO')"));
    });
    TFrmPesquisaEmpresa picker(h.ex.dm().Conexao());
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The longest name shows whole.
    const QFontMetrics metrics = picker.grid()->fontMetrics();
    // The name column must fit the longest seeded name, and both columns must fit inside the
    // viewport.
    QVERIFY(picker.grid()->columnWidth(1) >= metrics.horizontalAdvance(
                QStringLiteral("AUTARQUIA DE ÁGUA E ESGOTO DO MUNICÍPIO")));
    QVERIFY(picker.grid()->viewport()->width()
            >= picker.grid()->columnWidth(0) + picker.grid()->columnWidth(1));
    // Typing filters; Enter takes the first row left.
    QVERIFY(picker.searchField()->hasFocus() || picker.focusWidget() == picker.searchField());
    QTest::keyClicks(picker.searchField(), typed);
    QCOMPARE(picker.visibleRows(), rows);
    QTest::keyClick(picker.searchField(), Qt::Key_Return);
    // Return accepts only when the search leaves a row, and then takes the first visible row.
    QCOMPARE(picker.result() == QDialog::Accepted, rows > 0);
    if (rows > 0)
        QCOMPARE(
            pickedRow(picker.cdsEntidade(), QStringLiteral("EMPRESA"), QStringLiteral("NOME")).name,
            first);
}

// Cancelling the group picker opened from the spGrupo button leaves the typed code and its label
// as they were.
void tst_AnexosBal::pickerCancelLeavesCaller()
{
    Harness h(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'EDUCAÇÃO')"));
    });
    TFrmAnexosBal dialog(h.services());
    dialog.show();
    dialog.CheckFiltro()->setChecked(true);
    dialog.ComboTipo()->setCurrentIndex(2);
    dialog.edgrupo()->setText(QStringLiteral("7"));
    QCOMPARE(dialog.LBLGRUPO()->text(), QStringLiteral("EDUCAÇÃO"));
    bool opened = false;
    answerModal(QStringLiteral("FLocalizaEmpGrupo"), QStringLiteral("btnCancela"), &opened);
    dialog.findChild<QToolButton *>(QStringLiteral("spGrupo"))->click();
    QVERIFY(opened);
    QCOMPARE(dialog.edgrupo()->text(), QStringLiteral("7"));
    QCOMPARE(dialog.LBLGRUPO()->text(), QStringLiteral("EDUCAÇÃO"));

    // An unknown entity clears the label and opens the entity picker; OK copies its row.
    dialog.ComboTipo()->setCurrentIndex(1);
    opened = false;
    answerModal(QStringLiteral("FrmPesquisaEmpresa"), QStringLiteral("btnOk"), &opened);
    // Code 99 is unknown, so the entity picker opens. OK copies its current row, which is entity
    // 12 among the two entities held here.
    dialog.editempresa()->setText(QStringLiteral("99"));
    QVERIFY(opened);
    QCOMPARE(dialog.editempresa()->text(), QStringLiteral("12")); // the first by name: CÂMARA
    QCOMPARE(dialog.LABELEMPRESA()->text(), QStringLiteral("CÂMARA MUNICIPAL"));
}

// Leap years: 2024 is divisible by 4, 1900 is a century not divisible by 400, and 2000 is
// divisible by 400. An incomplete text gives no date but is not flagged invalid, and neither is an
// empty text.
void tst_AnexosBal::dateEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("empty") << "" << QDate() << false;
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29) << false;
    QTest::newRow("no leap day") << "29/02/2023" << QDate() << true;
    QTest::newRow("century not leap") << "29/02/1900" << QDate() << true;
    QTest::newRow("400 years leap") << "29/02/2000" << QDate(2000, 2, 29) << false;
    QTest::newRow("april has 30") << "31/04/2024" << QDate() << true;
    QTest::newRow("incomplete") << "12/0" << QDate() << false;
}

void tst_AnexosBal::dateEdit()
{
    QFETCH(QString, typed);
    DateEdit edit;
    edit.setText(typed);
    QTEST(edit.date(), "date");
    QTEST(edit.isInvalid(), "invalid");
    edit.clear();
    // Clearing restores the mask. Trimmed, it reads "/  /", which is the text display checks on an
    // empty DtIni.
    QCOMPARE(edit.text(), QStringLiteral("  /  /    "));
    QCOMPARE(edit.text().trimmed(), QStringLiteral("/  /"));
    QVERIFY(edit.isEmpty());
}

// The popup opens on the month of the typed date, and its header gives the month name and year.
// Next and previous move one month each. Clicking a day writes it as dd/MM/yyyy and hides the
// popup.
void tst_AnexosBal::calendar()
{
    DateEdit edit;
    edit.show();
    edit.setText(QStringLiteral("15/02/2024"));
    edit.openCalendar();
    CalendarPopup *popup = edit.calendarPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->headerText(), QStringLiteral("fevereiro/2024"));
    popup->nextMonth();
    QCOMPARE(popup->headerText(), QStringLiteral("março/2024"));
    popup->previousMonth();
    popup->previousMonth();
    QCOMPARE(popup->headerText(), QStringLiteral("janeiro/2024"));
    Q_EMIT popup->calendar()->clicked(QDate(2024, 1, 31));
    QCOMPARE(edit.text(), QStringLiteral("31/01/2024"));
    QVERIFY(!popup->isVisible());
}

// Pins the grid colours: the alternating record colours, the colour row 1 takes when the second
// argument is true, and the title background.
void tst_AnexosBal::gridLook()
{
    QCOMPARE(GridLook::rowColor(0, false), QColor(239, 239, 230)); // record 1
    QCOMPARE(GridLook::rowColor(1, false), QColor(247, 247, 239)); // record 2
    QCOMPARE(GridLook::rowColor(1, true), QColor(247, 222, 156));
    QCOMPARE(GridLook::titleBackground(), QColor(51, 98, 115));
}

// Creates the QApplication that the widgets need, then runs every private slot of the class.
QTEST_MAIN(tst_AnexosBal)
#include "tst_anexosbal.moc"
