// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the default stored layout before a report prints: none, one, several (the chooser, or
// the name a run without anyone at the screen gives), stored layouts that are refused, and the
// footer stamp.

#include "designcanvas.h"
#include "exercisefolder.h"
#include "footerstamp.h"
#include "layoutdesigner.h"
#include "scriptedinteraction.h"
#include "tdmrelatorios.h"
#include "templatefixture.h"
#include "templatemanager.h"
#include "textdump.h"
#include "tfrelatorio.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::templates;

namespace {

// Tests how TdmRelatorios::CarregarLayoutPadrao picks the layout a register report prints for one
// form key. Each case fills an exercise database with rows through test::storeRow, scripts the
// dialogs it expects on a ScriptedInteraction, and loads into a report made from RegisterData. It
// then checks that interaction.verify() is empty and searches the text dump. A row whose padrao is
// "S" is a default: one is taken silently, and several open the chooser unless the settings name
// one. A stored layout that cannot be used is reported, and the built-in layout given to the call
// is printed. The manager opened through AbrirGerenciadorLayout and the footer stamp switched on
// in the database are covered too.
const QString Chooser = QStringLiteral("Gerênciador de Relatórios");
// Every load in this file asks for this key; rows stored without a form name are found under it,
// while the "FrmOutro" row in loadsTheDefault is not.
const QString FormKey = QString::fromLatin1(RestosRegisterFormKey);

// The text dump is what every check searches for titles, amounts and stamp lines, so a value
// counts as printed only if it reaches the dump.
QString printed(const report::Report &r)
{
    return report::textDump(r);
}

} // namespace

class tst_TdmRelatorios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsTheDefault_data();
    void loadsTheDefault();
    void severalDefaults_data();
    void severalDefaults();
    void refusedStoredLayoutPrintsTheBuiltIn_data();
    void refusedStoredLayoutPrintsTheBuiltIn();
    void managerEditsACopyThatPrints_data();
    void managerEditsACopyThatPrints();
    void stampsTheFooter();
    void noStampUnlessAsked();
};

void tst_TdmRelatorios::loadsTheDefault_data()
{
    // Each row string is split on ':' in loadsTheDefault: the part before it is the name, and the
    // part after it goes to storeRow as padrao.
    QTest::addColumn<QStringList>("rows"); // name:padrao, stored in this order
    QTest::addColumn<int>("chosen");       // row chosen in the chooser, -1: no chooser
    QTest::addColumn<QString>("title");
    // With nothing stored, and with nothing marked, the built-in register layout prints, and its
    // title is "REGISTRO DE RESTOS".
    QTest::newRow("no row") << QStringList{} << -1 << "REGISTRO DE RESTOS";
    QTest::newRow("none marked") << QStringList{"A:N", "B:N"} << -1 << "REGISTRO DE RESTOS";
    // The single marked row is taken without a chooser, even though an unmarked row is stored
    // before it.
    QTest::newRow("one marked") << QStringList{"A:N", "B:S"} << -1 << "TITULO B";
    // The chooser lists the marked rows by name: C, then D.
    QTest::newRow("two marked, second chosen")
        << QStringList{"D:S", "A:N", "C:S"} << 1 << "TITULO D";
    // D is stored first, yet answer 0 gives C, because the chooser orders by name and not by
    // storage order.
    QTest::newRow("two marked, first chosen") << QStringList{"D:S", "C:S"} << 0 << "TITULO C";
}

void tst_TdmRelatorios::loadsTheDefault()
{
    QFETCH(QStringList, rows);
    QFETCH(int, chosen);
    QFETCH(QString, title);
    // Keys start at 1001 through ++key, so storage order follows the list; the "FrmOutro" row uses
    // key 999 and cannot collide with them.
    test::ExerciseFolder exercise(2024, [&](sql::Connection &c) {
        qint64 key = 1000;
        for (const QString &row : rows) {
            const QString name = row.section(QLatin1Char(':'), 0, 0);
            // Each stored template carries the title "TITULO <name>", so the dump shows which row
            // was loaded.
            test::storeRow(c, ++key, name, test::titledTemplate(QStringLiteral("TITULO ") + name),
                           row.section(QLatin1Char(':'), 1));
        }
        // Another form's default for the same report name is not this one's.
        test::storeRow(c, 999, QStringLiteral("OUTRO"),
                       test::titledTemplate(QStringLiteral("OUTRO")), QStringLiteral("S"), false,
                       QStringLiteral("FrmOutro"));
    });
    ScriptedInteraction interaction;
    // The chooser is scripted only for the two-marked cases; an empty verify() below is taken to
    // mean the dialogs shown matched this script exactly.
    if (chosen >= 0)
        interaction.expectChooseRow(Chooser, chosen);
    TdmRelatorios templates(exercise.dm(), interaction, {});
    test::RegisterData data;
    report::Report r = data.report();
    // The report starts with a leftover layout, so the "LEFT FROM" check proves the load replaces
    // the layout instead of keeping what an earlier print set.
    r.setLayout(test::titled(QStringLiteral("LEFT FROM AN EARLIER PRINT")));
    templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout());
    QVERIFY2(interaction.verify().isEmpty(), qPrintable(interaction.verify()));
    const QString text = printed(r);
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("LEFT FROM")));
    // The amount from RegisterData must still print, which shows the loaded layout stays bound to
    // the register's data.
    QVERIFY(text.contains(QStringLiteral("1.234,50")));
    // Whichever stored row supplied the layout, the layout keeps the register's name.
    QCOMPARE(r.layout().name, test::RegisterName);
    // Each line of the chooser's text is a marked row's name, a tab and the same stored date and
    // time, with the lines sorted by name (C before D).
    if (chosen >= 0)
        QCOMPARE(interaction.shown().first().text,
                 QStringLiteral("C\t01/03/2024 09:30\nD\t01/03/2024 09:30"));
}

void tst_TdmRelatorios::severalDefaults_data()
{
    // Three values of chosen mean three things: -2 scripts no chooser, -1 scripts a chooser that
    // is cancelled, and 0 or above picks that row.
    QTest::addColumn<QString>("layoutName"); // the settings' name; empty: the chooser asks
    QTest::addColumn<int>("chosen");         // the chooser's answer; -2: no chooser
    QTest::addColumn<QString>("title");      // empty: nothing to print
    // A cancelled chooser leaves nothing to print, and CarregarLayoutPadrao returns false.
    QTest::newRow("chooser cancelled") << "" << -1 << "";
    QTest::newRow("chosen in the chooser") << "" << 1 << "TITULO B";
    QTest::newRow("named, no chooser") << "B" << -2 << "TITULO B";
    // A settings name that no marked row has does not stop the chooser; answer 0 gives A, the
    // first name.
    QTest::newRow("a name not marked, the chooser asks") << "Z" << 0 << "TITULO A";
}

// Several layouts marked as default: the chooser (the first row selected) stays until a row is
// chosen or it is cancelled, and a cancel prints nothing; a run that names one takes it.
void tst_TdmRelatorios::severalDefaults()
{
    QFETCH(QString, layoutName);
    QFETCH(int, chosen);
    QFETCH(QString, title);
    test::ExerciseFolder exercise(2024, [](sql::Connection &c) {
        test::storeRow(c, 1001, QStringLiteral("A"),
                       test::titledTemplate(QStringLiteral("TITULO A")), QStringLiteral("S"));
        test::storeRow(c, 1002, QStringLiteral("B"),
                       test::titledTemplate(QStringLiteral("TITULO B")), QStringLiteral("S"));
    });
    ScriptedInteraction interaction;
    // Both -1 and any row index expect the chooser, and only -2 leaves it unscripted.
    if (chosen > -2)
        interaction.expectChooseRow(Chooser, chosen);
    TemplateSettings settings;
    settings.layoutName = layoutName;
    TdmRelatorios templates(exercise.dm(), interaction, settings);
    test::RegisterData data;
    report::Report r = data.report();
    // The return value must be true exactly when a title is expected, so only the cancelled case
    // returns false here.
    QCOMPARE(templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout()), !title.isEmpty());
    QVERIFY2(interaction.verify().isEmpty(), qPrintable(interaction.verify()));
    if (!title.isEmpty())
        QVERIFY(printed(r).contains(title));
    // defaultNames lists both marked names in name order, whatever the chooser or settings picked
    // and even after a cancel.
    QCOMPARE(templates.defaultNames(FormKey, test::RegisterName), QStringList({"A", "B"}));
}

void tst_TdmRelatorios::refusedStoredLayoutPrintsTheBuiltIn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The bytes are not a layout template, and the warning must say "não é um layout".
    QTest::newRow("not a template") << QByteArray("TPF0\x01ppReport") << "não é um layout";
    // The version in a valid template is changed to 9; the QVERIFY makes sure the replace matched,
    // so this row really tests the version refusal.
    QByteArray future = test::titledTemplate(QStringLiteral("X"));
    future.replace("\"versao\": 1", "\"versao\": 9");
    QVERIFY(future.contains("\"versao\": 9"));
    QTest::newRow("unknown version") << future << "versão 9";
    // The layout is valid but prints a field the Restos pipeline lacks, and the warning names it
    // as "Restos.CPF_CREDOR".
    report::ReportLayout foreign = test::titled(QStringLiteral("X"));
    foreign.detail.items.push_back(report::items::field(
        QStringLiteral("CPF_CREDOR"), QRectF(80, 0, 30, 4), report::items::font("Arial", 8)));
    QTest::newRow("unknown field") << report::saveTemplate(foreign) << "Restos.CPF_CREDOR";
}

void tst_TdmRelatorios::refusedStoredLayoutPrintsTheBuiltIn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    test::ExerciseFolder exercise(2024, [&](sql::Connection &c) {
        test::storeRow(c, 1001, QStringLiteral("QUEBRADO"), bytes, QStringLiteral("S"));
    });
    ScriptedInteraction interaction;
    // Each refusal is a single "Atenção" message; there is no chooser, since only one row is
    // marked.
    interaction.expectMessage(QStringLiteral("Atenção"));
    TdmRelatorios templates(exercise.dm(), interaction, {});
    test::RegisterData data;
    report::Report r = data.report();
    templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout());
    QVERIFY2(interaction.verify().isEmpty(), qPrintable(interaction.verify()));
    const QString message = interaction.shown().first().text;
    // The warning must quote the stored row's name in double quotes and also give the reason.
    QVERIFY2(message.contains(QStringLiteral("\"QUEBRADO\"")) && message.contains(reason),
             qPrintable(message));
    // After the refusal the report holds exactly the built-in layout given as the third argument.
    QCOMPARE(r.layout(), test::registerLayout());
}

void tst_TdmRelatorios::managerEditsACopyThatPrints_data()
{
    QTest::addColumn<QString>("fileName");
    // The footer decides which layout Incluir copied: "fim" comes from the built-in layout and
    // "ATUAL" from the working report.
    QTest::addColumn<QString>("footer");     // the footer text of the layout "Incluir" starts from
    QTest::addColumn<bool>("printedBefore"); // the working report holds the register's layout
    QTest::newRow("built-in") << ""
                              << "fim" << true;
    // The working report's layout is cleared before the manager opens, and the new version must
    // still start from the built-in layout.
    QTest::newRow("before the register ever printed") << ""
                                                      << "fim" << false;
    // With a file name the working report's present layout is the one to start from.
    QTest::newRow("through a file") << "REGISTRO.RTM"
                                    << "ATUAL" << true;
}

// The manager opened for the register, a new version of the built-in layout made, edited in the
// designer (the title selected with the mouse and retitled, widened with the keys), marked as
// default: the next print carries the change, and the working report is left as it was.
void tst_TdmRelatorios::managerEditsACopyThatPrints()
{
    QFETCH(QString, fileName);
    QFETCH(QString, footer);
    QFETCH(bool, printedBefore);
    test::ExerciseFolder exercise;
    ScriptedInteraction interaction;
    // The script follows the manager actions in order: Incluir asks for a name, the Alterar edit
    // asks whether to save, and Ok reports success; Padrao shows no dialog.
    interaction.expectInput(QStringLiteral("Gerador de Relatórios"), QStringLiteral("Meu registro"))
        .expectMessage(QStringLiteral("Salvar alterações"), DialogButton::Yes)
        .expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                       QStringLiteral("Informações salvas com sucesso!"));
    TdmRelatorios templates(exercise.dm(), interaction, {});
    // The designer callback drives a real LayoutDesigner, and the caller sees its edits only
    // through the final assignment to layout.
    const auto designer = [](report::ReportLayout &layout, const report::Report &data) {
        report::LayoutDesigner designer(layout, data);
        designer.show();
        report::DesignCanvas *canvas = designer.canvas();
        const double k = canvas->pixelsPerMm();
        const report::BandRef title{report::BandRef::Kind::Title};
        // The click lands 5 mm from the left and 3 mm below the top of the title band, converted
        // to pixels with pixelsPerMm, so it hits the title item.
        QTest::mouseClick(canvas, Qt::LeftButton, {},
                          QPoint(int(5 * k), int(canvas->bandTop(title) + 3 * k)));
        // Exactly one item must be selected, because the following key press and the retitle act
        // on that selection.
        QCOMPARE(designer.document().selection().size(), 1);
        // Shift+Right widens the selected title, and the width is checked as 121 mm below.
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        designer.document().setItemProperty(designer.document().selection().first(),
                                            report::ItemProperty::Text,
                                            QStringLiteral("REGISTRO DO USUÁRIO"));
        designer.accept();
        layout = designer.layout();
    };
    // The four manager actions and the designer run when AbrirGerenciadorLayout below opens the
    // manager: a new version, its edit, marking it default and saving.
    useManagerWindow(
        templates,
        [](TFRelatorio &manager) {
            manager.Incluir();
            manager.Alterar();
            manager.Padrao();
            manager.Ok();
        },
        designer);
    test::RegisterData data;
    report::Report working = data.report();
    // An empty layout stands for a register that has never printed.
    if (!printedBefore)
        working.setLayout({});
    if (!fileName.isEmpty())
        working.layout().pageFooter.items[0].text = QStringLiteral("ATUAL");
    // The entry copy is compared after the manager closes, because editing a version must not
    // change the report the manager was opened from.
    const report::ReportLayout entry = working.layout();
    templates.AbrirGerenciadorLayout(FormKey, fileName, test::registerLayout(), working);
    QVERIFY2(interaction.verify().isEmpty(), qPrintable(interaction.verify()));
    QCOMPARE(working.layout(), entry);
    // With a file name, a temporary copy is written under RTM/TMP with the "RELTMP_" prefix.
    if (!fileName.isEmpty())
        QVERIFY(QFile::exists(exercise.path() + QStringLiteral("/RTM/TMP/RELTMP_") + fileName));

    report::Report toPrint = data.report();
    // The load uses a fresh report, so the title can come only from the row the manager stored and
    // marked as default.
    templates.CarregarLayoutPadrao(FormKey, toPrint, test::registerLayout());
    const QString text = printed(toPrint);
    QVERIFY2(text.contains(QStringLiteral("REGISTRO DO USUÁRIO")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("1.234,50")));
    const report::ReportItem *title = toPrint.layout().findItem(QStringLiteral("ppTitulo"));
    QCOMPARE(title->geometry.width(), 121.0);
    // What was edited is the layout the manager started from.
    report::ReportLayout expected = test::registerLayout();
    expected.pageFooter.items[0].text = footer;
    expected.findItem(QStringLiteral("ppTitulo"))->text = QStringLiteral("REGISTRO DO USUÁRIO");
    expected.findItem(QStringLiteral("ppTitulo"))->geometry.setWidth(121);
    QCOMPARE(toPrint.layout(), expected);
}

void tst_TdmRelatorios::stampsTheFooter()
{
    // DATAHORAREL 'S' turns the stamp on, and the NROSCRIPT value 15400 appears as the last number
    // of the software line.
    test::ExerciseFolder exercise(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'S'"));
        c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15400)"));
        test::storeRow(c, 1001, QStringLiteral("A"),
                       test::titledTemplate(QStringLiteral("TITULO A")), QStringLiteral("S"));
    });
    ScriptedInteraction interaction;
    // The user code and the program version given here appear in the stamp; the name "Tessela" is
    // printed as "tessela".
    TdmRelatorios templates(exercise.dm(), interaction,
                            {.userCode = QStringLiteral("0042"),
                             .programName = QStringLiteral("Tessela"),
                             .programVersion = QStringLiteral("8.0.1.3")});
    // A fixed clock makes the stamped date "31/01/2025 16:05" predictable.
    templates.setClock([] { return QDateTime(QDate(2025, 1, 31), QTime(16, 5)); });
    test::RegisterData data;
    report::Report r = data.report();
    // The summary report is passed as an extra report and gets its footer items checked, but its
    // 12 mm footer height must survive unchanged.
    report::Report summary(test::registerLayout());
    summary.layout().pageFooter.height = 12;
    summary.setPipeline(QStringLiteral("Restos"), &data.restos);
    // Printed twice: the stamp is not laid over itself.
    templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout(), {&summary});
    // The second load reuses the same report, and the count of 1 below shows the stamp does not
    // pile up.
    templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout(), {&summary});

    QCOMPARE(r.layout().pageFooter.height, 10.0);
    QCOMPARE(summary.layout().pageFooter.height, 12.0);
    QCOMPARE(summary.layout().pageFooter.items.size(), 4u);
    const report::ReportItem *software = r.layout().findItem(QLatin1String(StampSoftwareItem));
    QVERIFY(software);
    QCOMPARE(software->text,
             QStringLiteral("Vestrani S/C Ltda. Software - (tessela - 8.0.1.3 - 15400)"));
    QCOMPARE(software->font, report::items::font(QStringLiteral("Roman 20cpi"), 8));
    // The software line sits above the date line at x 20, and the user line shares the date's row
    // at x 140.
    QCOMPARE(software->geometry.topLeft(), QPointF(20, 7));
    const report::ReportItem *when = r.layout().findItem(QLatin1String(StampDateItem));
    QCOMPARE(when->text, QStringLiteral("31/01/2025 16:05"));
    QCOMPARE(when->geometry.topLeft(), QPointF(20, 10));
    QCOMPARE(when->font.pointSize, 7.0);
    const report::ReportItem *user = r.layout().findItem(QLatin1String(StampUserItem));
    QCOMPARE(user->text, QStringLiteral("Usuário: 0042"));
    QCOMPARE(user->geometry.topLeft(), QPointF(140, 10));
    QCOMPARE(user->font.pointSize, 6.0);

    const QString text = printed(r);
    QVERIFY2(text.contains(QStringLiteral("TITULO A")), qPrintable(text));
    QCOMPARE(
        text.count(QStringLiteral("Vestrani S/C Ltda. Software - (tessela - 8.0.1.3 - 15400)")), 1);
    // The date and the user share one printed row, separated by " | " in the dump.
    QVERIFY2(text.contains(QStringLiteral("31/01/2025 16:05 | Usuário: 0042")), qPrintable(text));
}

void tst_TdmRelatorios::noStampUnlessAsked()
{
    // DATAHORAREL 'N' leaves the footer unstamped even though a user code is set; with no rows
    // stored, the layout equals the built-in one exactly.
    test::ExerciseFolder exercise(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'N'"));
    });
    ScriptedInteraction interaction;
    TdmRelatorios templates(exercise.dm(), interaction, {.userCode = QStringLiteral("0042")});
    test::RegisterData data;
    report::Report r = data.report();
    templates.CarregarLayoutPadrao(FormKey, r, test::registerLayout());
    QCOMPARE(r.layout(), test::registerLayout());
}

QTEST_MAIN(tst_TdmRelatorios)
#include "tst_tdmrelatorios.moc"
