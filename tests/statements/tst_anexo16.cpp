// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 16 (TFrmAnexo16) and what the debt statements share: the computation of the working
// table over small ledgers (opening without movement, issues equal to redemptions, movement only
// after the closing, the excluded accounts, no closing), typed values reset by a recomputation,
// a failed computation that leaves the previous file whole, the closing filter by type, a
// missing working file computed first, the entry grid (states, "Deseja recalcular Saldo?",
// inclusion and deletion kept in the file), the rendered page, and on a generated exercise the
// balance for the next exercise against the chart's closing balances.

#include "closingfilter.h"
#include "datamodule.h"
#include "datasetfile.h"
#include "debtfixture.h"
#include "debtscreen.h"
#include "demoexercise.h"
#include "fonts.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "tfrmcadastro.h"
#include "uanexo16.h"
#include "uanexo17.h"
#include "waitwindow.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::test;

namespace {

// The nine columns compared row by row are entity, link group and code, account, title, then VA3,
// VA4, VA5 and VA7. In the expected rows VA7 = VA3 + VA4 − VA5, e.g. 1.000,00 + 0,00 − 200,00 =
// 800,00.
const QStringList Campos16{"EMPRESA", "VINGRUPO", "VINCODIGO", "BALCO", "TITCO",
                           "VA3",     "VA4",      "VA5",       "VA7"};

// The confirmation and the success message of one computation.
ScriptedInteraction &expectComputation(ScriptedInteraction &ui, const QString &anexo)
{
    // Queues two answers in order: Yes to the confirmation that names the anexo, then Ok to the
    // success message. It returns ui so further expectations can chain. It must be called before
    // the click that shows these dialogs.
    return ui
        .expectMessage(QStringLiteral("Atenção"), DialogButton::Yes,
                       QStringLiteral("Realmente deseja calcular o ") + anexo + QLatin1Char('?'))
        .expectMessage(QStringLiteral("Tessela"), DialogButton::Ok,
                       QStringLiteral("Calculo efetuado com sucesso!"));
}

// A missing or unreadable file yields an empty array. That is why the previous contents are first
// checked to be non-empty before bytes are compared.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixture exercise: the charts, the ledger and, when the date is valid, the closing (type 1).
std::function<void(sql::Connection &)> fixture(const QStringList &ledger, QDate closing,
                                               int tipo = 1)
{
    // Captures by copy because the parameters of fixture() are gone by the time the returned
    // function runs.
    return [=](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, ledger);
        // An invalid date writes no FINAL row, which the "without a closing" case relies on.
        // Otherwise it writes one closing of the given type with no entity, group or code.
        if (closing.isValid())
            writeFinal(c, tipo, {}, {}, {}, closing);
    };
}

} // namespace

class tst_Anexo16 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void computation_data();
    void computation();
    void recomputationResetsTypedValues();
    void failedComputationKeepsPreviousFile();
    void closingFilter_data();
    void closingFilter();
    void missingFileIsComputedFirst();
    void screen();
    void gridSaldo_data();
    void gridSaldo();
    void gridIncludeAndDelete();
    void renderedPage();
    void generatedExercise();
};

void tst_Anexo16::computation_data()
{
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QDate>("closing"); // invalid: FINAL has no row
    QTest::addColumn<QStringList>("rows");

    const QDate dec31(2024, 12, 31);
    // One entry on the first day opens the balance: VA3 of 1.000,00 with no movement gives VA7 of
    // 1.000,00.
    QTest::newRow("opening balance without movement")
        << QStringList{"1|001|001|341101|2024-01-01|0|1000"} << dec31
        << QStringList{"1|001|001|341101|LEI 100/2020|1.000,00|0,00|0,00|1.000,00"};
    // The entry with 500 in its last amount is the issue (VA4) and the one with 500 in its first
    // amount is the redemption (VA5). VA7 = 0 + 500 − 500 = 0, and the row still appears.
    QTest::newRow("issues equal to redemptions stay at zero")
        << QStringList{"1|001|001|342101|2024-03-01|0|500", "1|001|001|342101|2024-06-01|500|0"}
        << dec31 << QStringList{"1|001|001|342101|FINANCIAMENTOS|0,00|500,00|500,00|0,00"};
    // With the closing on 30 June, entity 1's only entry, on 1 September, falls outside and its
    // row is gone. Entity 12 keeps its opening 80 and drops the 30 moved after the closing.
    QTest::newRow("moved only after the closing date disappears")
        << QStringList{"1|001|001|342101|2024-09-01|0|300", "12|001|001|341101|2024-01-01|0|80",
                       "12|001|001|341101|2024-09-01|30|0"}
        << QDate(2024, 6, 30) << QStringList{"12|001|001|341101|EMPRESTIMOS|80,00|0,00|0,00|80,00"};
    // Rows are split by entity and link, so entity 1 has two 341101 rows, one for 001/001 and one
    // for 002/010. 342301 and 343301 produce no row although they are moved.
    QTest::newRow("by entity and link; 3423 and 3433 left out")
        << QStringList{"1|001|001|341101|2024-01-01|0|1000", "1|001|001|341101|2024-04-01|200|0",
                       "1|002|010|341101|2024-01-01|0|50",   "1|002|010|341101|2024-05-01|0|25",
                       "12|001|001|341101|2024-07-01|0|70",  "1|001|001|342301|2024-01-01|0|9",
                       "1|001|001|343301|2024-01-01|0|9"}
        << dec31
        << QStringList{"1|001|001|341101|LEI 100/2020|1.000,00|0,00|200,00|800,00",
                       "1|002|010|341101|LEI 100/2020|50,00|25,00|0,00|75,00",
                       "12|001|001|341101|EMPRESTIMOS|0,00|70,00|0,00|70,00"};
    // Without a FINAL row the April entry of 200 is not counted. Only the 1 January opening of
    // 1000 reaches VA3 and VA7.
    QTest::newRow("without a closing only the opening counts")
        << QStringList{"1|001|001|341101|2024-01-01|0|1000", "1|001|001|341101|2024-04-01|0|200"}
        << QDate() << QStringList{"1|001|001|341101|LEI 100/2020|1.000,00|0,00|0,00|1.000,00"};
}

// The working file must not exist before the first computation. Afterwards both the in-memory
// table and the file reloaded from the exercise's ARQ2024 folder match the same expected rows.
void tst_Anexo16::computation()
{
    QFETCH(QStringList, ledger);
    QFETCH(QDate, closing);
    ExerciseFolder folder(2024, fixture(ledger, closing));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    QVERIFY(!QFile::exists(form.workingFile()));
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QTEST(rowsOf(form.CDSDIVIDA(), Campos16), "rows");
    QVERIFY(form.workingFile().endsWith(QLatin1String("/ARQ2024/ANEXO16.XML")));

    // The file holds the same table.
    DataSet loaded;
    loadDataSet(loaded, form.workingFile());
    QTEST(rowsOf(loaded, Campos16), "rows");
}

// Values typed in the grid are saved to the working file. A new computation rebuilds every row
// from the ledger, so TITCO returns to LEI 100/2020 and VA1 and VA2 return to zero.
void tst_Anexo16::recomputationResetsTypedValues()
{
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());

    // The authorisation typed in the grid is in the file ...
    {
        TFrmCadastro grid(form.workingFile(), ui);
        grid.show();
        grid.Alterar();
        grid.input(QStringLiteral("TITCO"))->setText(QStringLiteral("LEI 5/2021"));
        grid.input(QStringLiteral("VA1"))->setText(QStringLiteral("10"));
        grid.input(QStringLiteral("VA2"))->setText(QStringLiteral("1.500,50"));
        ui.expectMessage(QStringLiteral("Dados Alterados!"), DialogButton::No,
                         QStringLiteral("Deseja recalcular Saldo?"));
        // Answering No keeps VA7 at 1.000,00. The check that follows reads the file, not the grid.
        grid.Ok();
    }
    DataSet typed;
    loadDataSet(typed, form.workingFile());
    QCOMPARE(rowsOf(typed, {"TITCO", "VA1", "VA2", "VA7"}),
             QStringList{"LEI 5/2021|10,00|1.500,50|1.000,00"});

    // ... and gone after a recomputation.
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    DataSet again;
    loadDataSet(again, form.workingFile());
    QCOMPARE(rowsOf(again, {"TITCO", "VA1", "VA2", "VA7"}),
             QStringList{"LEI 100/2020|0,00|0,00|1.000,00"});
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// The click returns false and the shown error carries the exception text. The working file's bytes
// stay as the first computation left them. The "Calculando" callback still gets its hide, so each
// of the two runs records true then false.
void tst_Anexo16::failedComputationKeepsPreviousFile()
{
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    QList<bool> calculando;
    form.setCalculando([&](bool shown) { calculando << shown; });
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    const QByteArray before = bytesOf(form.workingFile());
    QVERIFY(!before.isEmpty());

    // New entries, and a computation that fails after its first pass.
    writeLedger(folder.dm().Conexao(), {"1|001|001|342101|2024-03-01|0|700"});
    // Throws in pass 2, after pass 1 has run. The screen test shows a computation makes three
    // passes.
    form.setPassHook([](int pass) {
        if (pass == 2)
            throw std::runtime_error("falha simulada");
    });
    // The confirmation is matched by title and button only. The success message is replaced by the
    // error.
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Yes)
        .expectMessage(
            QStringLiteral("Tessela"), DialogButton::Ok,
            QStringLiteral("Erro ao tentar gerar arquivos anexos!\nErro: falha simulada"));
    QVERIFY(!form.BtncalculaClick());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(bytesOf(form.workingFile()), before);
    QCOMPARE(calculando, (QList<bool>{true, false, true, false}));

    // Without the fault the new entries come in.
    form.setPassHook({});
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    QCOMPARE(form.CDSDIVIDA().recordCount(), 2);
}

// FiltroFinal's expression depends on the FINAL type and on the year. In these rows, up to 2006
// types 2 and 3 filter by link group and code, and after 2006 by entity number. Type 5 uses
// FINAL's entity and type 6 the members of FINAL's group in TABEMPREL. A group with no members
// gives an expression no row can satisfy. The strings are compared exactly, leading space
// included.
void tst_Anexo16::closingFilter_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("empresa"); // 0: none
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("entities"); // entity|link of the printed rows

    // The three ledger entities as they print with no filter, each as "entity|group/code".
    const QStringList all{"1|001/001", "12|001/001", "20|002/005"};
    QTest::newRow("1 consolidated") << 2024 << 1 << 0 << ""
                                    << ""
                                    << "" << all;
    QTest::newRow("2 direct after 2006")
        << 2024 << 2 << 0 << ""
        << ""
        << " (EMPRESA =1) OR (EMPRESA =12)" << QStringList{"1|001/001", "12|001/001"};
    // Up to 2006 the direct filter leaves out link 002/005, the link inserted with class 'A'.
    QTest::newRow("2 direct up to 2006")
        << 2006 << 2 << 0 << ""
        << ""
        << " (VINGRUPO <>'002' OR VINCODIGO<>'005')" << QStringList{"1|001/001", "12|001/001"};
    QTest::newRow("3 indirect after 2006") << 2024 << 3 << 0 << ""
                                           << ""
                                           << " (EMPRESA =20)" << QStringList{"20|002/005"};
    // Here grupo and codigo come from the FINAL row itself.
    QTest::newRow("3 indirect up to 2006")
        << 2006 << 3 << 0 << "002"
        << "005"
        << " VINGRUPO='002' AND VINCODIGO='005'" << QStringList{"20|002/005"};
    QTest::newRow("5 one entity") << 2024 << 5 << 12 << ""
                                  << ""
                                  << " EMPRESA=12" << QStringList{"12|001/001"};
    // Group 7 holds entities 1 and 20 through the TABEMPREL inserts. Group 8 has no member row.
    QTest::newRow("6 group of entities")
        << 2024 << 6 << 7 << ""
        << ""
        << " (EMPRESA =1) OR (EMPRESA =20)" << QStringList{"1|001/001", "20|002/005"};
    QTest::newRow("6 group without members shows nothing")
        << 2024 << 6 << 8 << ""
        << ""
        << " EMPRESA IS NULL AND EMPRESA IS NOT NULL" << QStringList();
}

// Each entity gets one entry dated inside the exercise year, and entity 20 and both links are
// added so every filter has rows to match. After the expression is checked as text, a computation
// and "Visualizar" leave CDSDIVIDA holding only the rows that pass. Those rows are reduced here to
// "entity|group/code".
void tst_Anexo16::closingFilter()
{
    QFETCH(int, year);
    QFETCH(int, tipo);
    QFETCH(int, empresa);
    QFETCH(QString, grupo);
    QFETCH(QString, codigo);
    const QString y = QString::number(year);
    ExerciseFolder folder(year, [&](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, {"1|001|001|341101|" + y + "-03-01|0|100",
                        "12|001|001|341101|" + y + "-03-01|0|200",
                        "20|002|005|341101|" + y + "-03-01|0|300"});
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (20, 'AUTARQUIA', 'I')"));
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE) "
                                 "VALUES ('002', '005', 'A')"));
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE) "
                                 "VALUES ('001', '001', 'D')"));
        c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'G7')"));
        c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1)"));
        c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 20)"));
        // An empresa of 0 in the data writes a null EMPRESA.
        writeFinal(c, tipo, empresa ? sql::Value(empresa) : sql::Value(), grupo, codigo,
                   QDate(year, 12, 31));
    });
    sql::Connection &c = folder.dm().Conexao();
    QTEST(debt::FiltroFinal(c, debt::readFinalizacao(c), year), "expression");

    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(year), ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    QVERIFY(form.SpeedButton1Click());
    QStringList printed;
    for (const QString &row : rowsOf(form.CDSDIVIDA(), {"EMPRESA", "VINGRUPO", "VINCODIGO"})) {
        const QStringList f = row.split(QLatin1Char('|'));
        printed << f[0] + QLatin1Char('|') + f[1] + QLatin1Char('/') + f[2];
    }
    QTEST(printed, "entities");
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// Without a working file nothing typed can be lost: "Visualizar" and "Digitar" compute it
// first, without asking, say so, and go on; with the file they only print or open the grid.
void tst_Anexo16::missingFileIsComputedFirst()
{
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    int previews = 0;
    int grids = 0;
    QList<bool> calculando;
    // The preview hook stands in for showing the report. Each call counts one print and checks the
    // 80% zoom.
    form.setPreview([&](report::Report &, int zoom) {
        QCOMPARE(zoom, 80);
        ++previews;
    });
    // Counts grid openings and checks the window title instead of running the dialog.
    const auto showGrid = [&](QDialog &grid) {
        QCOMPARE(grid.windowTitle(),
                 QStringLiteral("Digitação de valores do Relatório << ANEXO 16 >>"));
        ++grids;
    };
    form.setCalculando([&](bool shown) { calculando << shown; });
    const QString computed = QStringLiteral(
        "O arquivo de trabalho do Anexo 16 (ANEXO16.XML) ainda não existia: foi calculado agora a "
        "partir do diário; não havia valores digitados a perder.");
    // The notice text is checked once here. Both buttons are then expected to show it word for
    // word.
    QCOMPARE(form.missingFileComputedText(), computed);

    // "Visualizar" without the file: computed (no question), said, and printed.
    ui.expectMessage(QStringLiteral("Tessela"), DialogButton::Ok, computed);
    QVERIFY(form.SpeedButton1Click());
    QVERIFY(form.computedMissingFile());
    QVERIFY(QFile::exists(form.workingFile()));
    QCOMPARE(previews, 1);
    // One computation ran, so the waiting window went up once and came down once.
    QCOMPARE(calculando, (QList<bool>{true, false}));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    // "Digitar" without the file: computed the same way, then the grid.
    QFile::remove(form.workingFile());
    ui.expectMessage(QStringLiteral("Tessela"), DialogButton::Ok, computed);
    debt::digitar(form, nullptr, showGrid);
    QVERIFY(QFile::exists(form.workingFile()));
    QCOMPARE(grids, 1);

    // With the file both work at once, nothing asked or computed.
    const int shown = int(ui.shown().size());
    debt::digitar(form, nullptr, showGrid);
    QVERIFY(form.SpeedButton1Click());
    QCOMPARE(grids, 2);
    QCOMPARE(previews, 2);
    QCOMPARE(int(ui.shown().size()), shown);
    // The four entries come from the two computations. The calls made with the file present added
    // none.
    QCOMPARE(calculando.size(), 4);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// The screen's direct-child labels form the notice in order, and its buttons are listed in child
// order.
void tst_Anexo16::screen()
{
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    debt::DebtScreen screen(form);
    screen.show();
    QCOMPARE(screen.windowTitle(),
             QStringLiteral("Anexo 16   - Demonstrativo da Dívida Fundada Interna"));
    QStringList notice;
    for (const QLabel *label : screen.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        notice << label->text();
    QCOMPARE(notice,
             (QStringList{"Atenção!", "Valores digitados manualmente, independente do vinculo, ",
                          "serão apagados do relatório caso o mesmo seja recalculado!"}));
    QStringList buttons;
    for (const QPushButton *b : screen.findChildren<QPushButton *>())
        buttons << b->text();
    QCOMPARE(buttons, (QStringList{"Visualizar", "Digitar", "Recalcular"}));

    // "Recalcular" computes with the "Calculando" window shown, and closes it.
    QList<bool> shownDuringPasses;
    // Each pass records whether the "Calculando" window is visible at that moment. Three passes
    // run, all with it shown.
    form.setPassHook([&](int) { shownDuringPasses << screen.calculando()->isVisible(); });
    expectComputation(ui, QStringLiteral("Anexo16"));
    // The click goes through the real "Btncalcula" button, so the screen's own handler runs the
    // computation.
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("Btncalcula")),
                      Qt::LeftButton);
    QCOMPARE(shownDuringPasses, (QList<bool>{true, true, true}));
    QVERIFY(!screen.calculando()->isVisible());
    QVERIFY(QFile::exists(form.workingFile()));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// With VA3 at 1.000,00, VA4 typed as 300 and VA5 as 70, Yes recomputes VA7 = 1000 + 300 − 70 =
// 1.230,00. No keeps the typed 999.
void tst_Anexo16::gridSaldo_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QString>("va7");
    QTest::newRow("Yes recomputes the balance") << DialogButton::Yes << "1.230,00";
    QTest::newRow("No keeps the typed balance") << DialogButton::No << "999,00";
}

// Before editing, "Incluir" is enabled, "Ok" is disabled and VA4 is read-only; "Alterar" swaps
// these and unlocks VA4. Amounts typed without decimals, such as "70" and "999", are saved
// formatted as 70,00 and 999,00.
void tst_Anexo16::gridSaldo()
{
    QFETCH(DialogButton, answer);
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());

    TFrmCadastro grid(form.workingFile(), ui);
    grid.show();
    auto *ok = grid.findChild<QPushButton *>(QStringLiteral("btnOk"));
    auto *incluir = grid.findChild<QPushButton *>(QStringLiteral("btnIncluir"));
    QVERIFY(ok && incluir);
    QVERIFY(incluir->isEnabled() && !ok->isEnabled());
    QVERIFY(!grid.input(QStringLiteral("VA4"))->isEnabled());

    QTest::mouseClick(grid.findChild<QPushButton *>(QStringLiteral("btnAlterar")), Qt::LeftButton);
    QVERIFY(grid.editing());
    QVERIFY(!incluir->isEnabled() && ok->isEnabled());
    QVERIFY(grid.input(QStringLiteral("VA4"))->isEnabled());
    QCOMPARE(grid.input(QStringLiteral("VA3"))->text(), QStringLiteral("1.000,00"));
    grid.input(QStringLiteral("VA4"))->setText(QStringLiteral("300,00"));
    grid.input(QStringLiteral("VA5"))->setText(QStringLiteral("70"));
    grid.input(QStringLiteral("VA7"))->setText(QStringLiteral("999"));
    ui.expectMessage(QStringLiteral("Dados Alterados!"), answer,
                     QStringLiteral("Deseja recalcular Saldo?"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!grid.editing());
    QVERIFY(incluir->isEnabled() && ok->isEnabled()); // "Ok" and "Cancela" stay enabled
    QVERIFY(!grid.input(QStringLiteral("VA4"))->isEnabled());

    QFETCH(QString, va7);
    DataSet saved;
    loadDataSet(saved, form.workingFile());
    QCOMPARE(rowsOf(saved, {"VA3", "VA4", "VA5", "VA7"}),
             QStringList{QStringLiteral("1.000,00|300,00|70,00|") + va7});
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// "Incluir" prefills the link 001/001 and a zero VA7. The Yes to "Dados Alterados!" then
// recomputes VA7 from VA3 alone: 40 + 0 − 0 = 40,00. The later "Cancela" leaves that row at 40,00
// rather than the typed 1, as the saved file shows.
void tst_Anexo16::gridIncludeAndDelete()
{
    ExerciseFolder folder(2024,
                          fixture({"1|001|001|341101|2024-01-01|0|1000"}, QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    TFrmAnexo16 form(folder.dm(), debtRun(), ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    {
        TFrmCadastro grid(form.workingFile(), ui);
        grid.show();
        grid.Incluir();
        QCOMPARE(grid.input(QStringLiteral("VINGRUPO"))->text(), QStringLiteral("001"));
        QCOMPARE(grid.input(QStringLiteral("VINCODIGO"))->text(), QStringLiteral("001"));
        QCOMPARE(grid.input(QStringLiteral("VA7"))->text(), QStringLiteral("0,00"));
        grid.input(QStringLiteral("EMPRESA"))->setText(QStringLiteral("12"));
        grid.input(QStringLiteral("TITCO"))->setText(QStringLiteral("LEI 9/2019"));
        grid.input(QStringLiteral("VA3"))->setText(QStringLiteral("40"));
        ui.expectMessage(QStringLiteral("Dados Alterados!"), DialogButton::Yes);
        grid.Ok();
        // "Cancela" discards a pending change.
        grid.Alterar();
        grid.input(QStringLiteral("VA3"))->setText(QStringLiteral("1"));
        grid.Cancela();
        QCOMPARE(grid.table().recordCount(), 2);
    }
    DataSet saved;
    loadDataSet(saved, form.workingFile());
    QCOMPARE(
        rowsOf(saved, {"EMPRESA", "VINGRUPO", "TITCO", "VA3", "VA7"}),
        (QStringList{"1|001|LEI 100/2020|1.000,00|1.000,00", "12|001|LEI 9/2019|40,00|40,00"}));

    // A deletion answered Cancel keeps the row; OK deletes it, and the grid reopened agrees.
    {
        TFrmCadastro grid(form.workingFile(), ui);
        grid.show();
        // Row 1 is the row included above.
        grid.grid()->setCurrentIndex(grid.grid()->model()->index(1, 0));
        ui.expectMessage(QStringLiteral("Confirma"), DialogButton::Cancel,
                         QStringLiteral("Excluir Lançamento?"));
        grid.Excluir();
        QCOMPARE(grid.table().recordCount(), 2);
        ui.expectMessage(QStringLiteral("Confirma"), DialogButton::Ok);
        grid.Excluir();
        grid.close();
    }
    // A fresh grid over the same file shows the deletion was written to the file, not only removed
    // from the open table.
    TFrmCadastro reopened(form.workingFile(), ui);
    reopened.show();
    QCOMPARE(rowsOf(reopened.table(), {"EMPRESA", "TITCO"}), QStringList{"1|LEI 100/2020"});
    // The last dialog shown is the delete confirmation, whose default button is Cancel.
    QCOMPARE(ui.shown().last().defaultButton, DialogButton::Cancel);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// The page places the 341101 row under "EM TITULOS" and the 342101 row under "OPERACOES DE
// CREDITO" and "CONTRATOS", each with subtotal lines. The total adds both: 1000 + 70 − 200 =
// 870,00. The page ends with the closing-date line from the run.
void tst_Anexo16::renderedPage()
{
    ExerciseFolder folder(
        2024, fixture({"1|001|001|341101|2024-01-01|0|1000", "1|001|001|341101|2024-04-01|200|0",
                       "12|001|001|342101|2024-07-01|0|70"},
                      QDate(2024, 12, 31)));
    ScriptedInteraction ui;
    RunContext run = debtRun();
    run.Tipo = QStringLiteral("ADMINISTRAÇÃO DIRETA");
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    TFrmAnexo16 form(folder.dm(), run, ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(form.BtncalculaClick());
    QVERIFY(form.SpeedButton1Click());
    const QString page = report::textDump(form.report());
    const QString expected = QStringLiteral(
        "--- page 1/1 ---\n"
        "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
        "Exercício: | 2024\n"
        "A N E X O   16 | Pag. 01 de 01\n"
        "DEMONSTRATIVO DA DIVIDA FUNDADA INTERNA\n"
        "ADMINISTRAÇÃO DIRETA\n"
        "A U T O R I Z A C O E S | SALDO ANTERIOR | MOVIMENTO NO EXERCICIO | SALDO P/ EXERC "
        "SEGUINTE\n"
        "EM CIRCULACAO\n"
        "ENTID | (Leis, No. e Data | Quant | Valor Emissao | Emissao | Resgate | Quant | VALOR R$\n"
        "DIVIDA FUNDADA INTERNA | 0,00 | 0,00 | 1.000,00 | 0,00 | 200,00 | 0,00 | 800,00\n"
        "EM TITULOS | 0,00 | 0,00 | 1.000,00 | 0,00 | 200,00 | 0,00 | 800,00\n"
        "1 | LEI 100/2020 | 0,00 | 0,00 | 1.000,00 | 0,00 | 200,00 | 0,00 | 800,00\n"
        "OPERACOES DE CREDITO | 0,00 | 0,00 | 0,00 | 70,00 | 0,00 | 0,00 | 70,00\n"
        "CONTRATOS | 0,00 | 0,00 | 0,00 | 70,00 | 0,00 | 0,00 | 70,00\n"
        "12 | FINANCIAMENTOS | 0,00 | 0,00 | 0,00 | 70,00 | 0,00 | 0,00 | 70,00\n"
        "TOTAL | 0,00 | 0,00 | 1.000,00 | 70,00 | 200,00 | 0,00 | 870,00\n"
        "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n");
    QCOMPARE(page, expected);
    // 279.4 × 215.9 mm is a letter sheet in landscape.
    QCOMPARE(form.report().layout().page.pageSize(), QSizeF(279.4, 215.9));
    // Unlike Anexo 12's BAL_ANX12, this form reports no code.
    QVERIFY(form.code().isEmpty());
}

// On a generated demo exercise the computed tables must agree with the chart. Anexo 16's VA7 total
// must match the closing balance of 341101. Anexo 17's VA4 total must match the closing balance of
// 321101, 321102 and 323101.
void tst_Anexo16::generatedExercise()
{
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, 7}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    ScriptedInteraction ui;
    // Sums CONPLA's SALDO over the given accounts. The sum is compared by absolute value, so the
    // sign of the balance does not matter.
    auto closingBalance = [&](const QString &accounts) {
        return dm.Conexao()
            .scalar(QStringLiteral("SELECT SUM(SALDO) FROM CONPLA WHERE BALCO IN (") + accounts
                    + QLatin1Char(')'))
            .toMoney()
            .abs();
    };
    TFrmAnexo16 anexo16(dm, debtRun(), ui);
    expectComputation(ui, QStringLiteral("Anexo16"));
    QVERIFY(anexo16.BtncalculaClick());
    QVERIFY(anexo16.CDSDIVIDA().recordCount() > 0);
    QCOMPARE(anexo16.CDSDIVIDA().sum(QStringLiteral("VA7")), closingBalance("'341101'"));

    TFrmAnexo17 anexo17(dm, debtRun(), ui);
    expectComputation(ui, QStringLiteral("Anexo17"));
    QVERIFY(anexo17.BtncalculaClick());
    QVERIFY(anexo17.CDSDIVIDA().recordCount() > 0);
    const Money restosEDepositos = closingBalance("'321101', '321102', '323101'");
    // A non-zero sum keeps the next comparison from passing on two zero totals.
    QVERIFY(!restosEDepositos.isZero());
    QCOMPARE(anexo17.CDSDIVIDA().sum(QStringLiteral("VA4")), restosEDepositos);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_MAIN(tst_Anexo16)
#include "tst_anexo16.moc"
