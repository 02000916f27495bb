// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 17 in both models (TFrmAnexo17, TFrmAnexo17_2006): the computation over small ledgers
// (equal entries and write-offs, the excluded accounts, opening and movement), the matching of a
// row without entity, the rendered pages with their one line per title, the publication of the
// print, the entry grid's fields (labelled, limited, an amount typed as in "1.234,56" or
// refused), and the batch entries 16 and 17 (a missing working file computed, an existing one
// recomputed on request, then printed).

#include "availablestatements.h"
#include "batchanswers.h"
#include "datasetfile.h"
#include "debtdata.h"
#include "debtfixture.h"
#include "debtscreen.h"
#include "debtstatements.h"
#include "fonts.h"
#include "openedpreview.h"
#include "previewwindow.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementdescriptor.h"
#include "statementsbatch.h"
#include "textdump.h"
#include "tfrmcadastro.h"
#include "uanexo17.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

using namespace tessela;
using namespace tessela::test;

namespace {

// Columns that computation compares, in this order: each expected row is EMPRESA, VINGRUPO, BALCO,
// TITCO, then VA1 to VA4. So "1|001|321101|PROCESSADOS|0,00|500,00|500,00|0,00" is entity 1, group
// 001, account 321101, opening 0, entry 500, write-off 500, closing 0. VINCODIGO is not among
// them, so rows that differ only in link cannot be told apart here.
const QStringList Campos17{"EMPRESA", "VINGRUPO", "BALCO", "TITCO", "VA1", "VA2", "VA3", "VA4"};

// Lets every data row run the same steps on either model: true builds TFrmAnexo17_2006 and false
// builds TFrmAnexo17, both behind the common DebtStatement interface.
std::unique_ptr<debt::DebtStatement> form17(bool ate2006, Tdm &dm, const RunContext &run,
                                            Interaction &ui)
{
    if (ate2006)
        return std::make_unique<TFrmAnexo17_2006>(dm, run, ui);
    return std::make_unique<TFrmAnexo17>(dm, run, ui);
}

// Anexo 17's publication as its descriptor gives it.
StatementPublication debtPublication()
{
    StatementCatalog catalog;
    debt::describeDebtStatements(catalog);
    // The catalog is keyed by statement number, so 17 is Anexo 17's entry, the same descriptor the
    // batch and the screen use.
    return catalog.at(17).publication;
}

// Scripts the two dialogs in the order the computation raises them: the confirmation answered Yes,
// then the success notice acknowledged Ok. A failed QVERIFY here returns only from this helper, so
// callers still run their own checks and end with ui.verify().
void compute(debt::DebtStatement &form, ScriptedInteraction &ui)
{
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Yes,
                     QStringLiteral("Realmente deseja calcular o Anexo17?"))
        .expectMessage(QStringLiteral("Tessela"), DialogButton::Ok,
                       QStringLiteral("Calculo efetuado com sucesso!"));
    QVERIFY(form.BtncalculaClick());
}

// An empty empresa value stands for a row booked without entity. The abertura and exercicio flags
// follow the amounts, so zero opening and no credits leave both false: the row with nothing of its
// own.
debt::LedgerRow ledgerRow(const sql::Value &empresa, const QString &balco, Money opening,
                          Money credits = {})
{
    debt::LedgerRow r;
    r.EMPRESA = empresa;
    r.VINGRUPO = QStringLiteral("001");
    r.VINCODIGO = QStringLiteral("001");
    r.BALCO = balco;
    r.abertura = !opening.isZero();
    r.crediAbertura = opening;
    r.exercicio = !credits.isZero();
    r.crediExercicio = credits;
    return r;
}

} // namespace

class tst_Anexo17 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rendered-page comparisons depend on the bundled fonts, so every test needs the
    // registration to report nothing.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void computation_data();
    void computation();
    void rowWithoutEntity();
    void renderedPage_data();
    void renderedPage();
    void publication();
    void screenPreview();
    void gridTakesOnlyAmounts_data();
    void gridTakesOnlyAmounts();
    void batchEntries();
};

// Ledger strings read as entity|group|link|account|date|write-off|entry|title. The data shows it:
// a 500 in the seventh field lands in Inscricao (VA2), and in the sixth it lands in Baixa (VA3).
void tst_Anexo17::computation_data()
{
    QTest::addColumn<bool>("ate2006");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("rows");

    // 500 entered and 500 written off close at 0,00, yet the row is still listed with both
    // movements.
    const QStringList equal{"1|001|001|321101|2024-03-01|0|500|PROCESSADOS",
                            "1|001|001|321101|2024-06-01|500|0|PROCESSADOS"};
    QTest::newRow("equal entries and write-offs stay")
        << false << equal << QStringList{"1|001|321101|PROCESSADOS|0,00|500,00|500,00|0,00"};
    QTest::newRow("up to 2006 they stay too")
        << true << equal << QStringList{"1|001|321101|PROCESSADOS|0,00|500,00|500,00|0,00"};

    // Three single-entry accounts: 325101 and 323701 are dropped, and only 325102 comes out, with
    // its 30 as entry and closing balance.
    const QStringList accounts{"1|001|001|325101|2024-03-01|0|10|ARO",
                               "1|001|001|323701|2024-03-01|0|20|OUTROS",
                               "1|001|001|325102|2024-03-01|0|30|ANTECIPACAO RECEITA"};
    for (bool ate2006 : {false, true})
        QTest::addRow("325101 and 3237 left out, 325102 kept%s", ate2006 ? " (2006)" : "")
            << ate2006 << accounts
            << QStringList{"1|001|325102|ANTECIPACAO RECEITA|0,00|30,00|0,00|30,00"};

    // An entry dated on the exercise's first day counts as opening, so entity 1 opens at 1.000,00.
    // It then takes 300 in and 400 out: 1000 + 300 − 400 = 900. Entity 12's write-off is dated
    // 2025, outside 2024, so its Baixa stays 0 and the 80 carries over.
    const QStringList moved{"1|001|001|321101|2024-01-01|0|1000|PROCESSADOS",
                            "1|001|001|321101|2024-05-01|400|0|PROCESSADOS",
                            "1|001|001|321101|2024-12-31|0|300|PROCESSADOS",
                            "12|002|003|323101|2024-01-01|0|80|INSS",
                            "12|002|003|323101|2025-01-10|80|0|INSS"};
    for (bool ate2006 : {false, true})
        QTest::addRow("opening and movement%s", ate2006 ? " (2006)" : "")
            << ate2006 << moved
            << QStringList{"1|001|321101|PROCESSADOS|1.000,00|300,00|400,00|900,00",
                           "12|002|323101|INSS|80,00|0,00|0,00|80,00"};
}

void tst_Anexo17::computation()
{
    QFETCH(bool, ate2006);
    QFETCH(QStringList, ledger);
    // Seeds a 2024 exercise with the charts, the data row's ledger and the closing step, before
    // the form opens it.
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, ledger);
        writeFinal(c, 1);
    });
    ScriptedInteraction ui;
    const std::unique_ptr<debt::DebtStatement> form = form17(ate2006, folder.dm(), debtRun(), ui);
    compute(*form, ui);
    QTEST(rowsOf(form->CDSDIVIDA(), Campos17), "rows");
    // Both models share the working file name ANEXO17.XML.
    QVERIFY(form->workingFile().endsWith(QLatin1String("/ANEXO17.XML")));
    // An empty verify() means the scripted dialogs were matched; otherwise its text is the failure
    // message.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_Anexo17::rowWithoutEntity()
{
    // A row without entity holds what was booked without entity, never the opening or movement
    // of another entity on its link and account: every opening is counted once. One with nothing
    // of its own goes, in both models and in Anexo 16.
    const std::vector<debt::LedgerRow> ledger{
        ledgerRow({}, QStringLiteral("321101"), Money::fromCents(3000)),
        ledgerRow(5, QStringLiteral("321101"), Money::fromCents(10000), Money::fromCents(2500)),
        ledgerRow(7, QStringLiteral("321101"), Money::fromCents(20000)),
        ledgerRow({}, QStringLiteral("321102"), {}),
        ledgerRow(5, QStringLiteral("321102"), Money::fromCents(4000)),
    };
    // Both Anexo 17 models must agree on every figure below.
    for (debt::Modelo modelo : {debt::Modelo::Anexo17, debt::Modelo::Anexo17Ate2006}) {
        const std::vector<debt::WorkingRow> rows = debt::computeWorkingRows(modelo, ledger);
        // Five ledger rows give four working rows, because the entity-less 321102 row has neither
        // opening nor movement and is dropped.
        QCOMPARE(rows.size(), std::size_t(4));
        QVERIFY(rows[0].EMPRESA.isNull());
        // The entity-less 321101 row carries only its own 30,00 opening, not entity 5's or entity
        // 7's.
        QCOMPARE(rows[0].VA[0], Money::fromCents(3000));
        QCOMPARE(rows[0].VA[1], Money());
        QCOMPARE(rows[0].VA[3], Money::fromCents(3000));
        // Entity 5 on 321101: opening 100,00 plus entry 25,00 gives a closing of 125,00 (12500
        // cents).
        QCOMPARE(rows[1].VA[3], Money::fromCents(12500));
        QCOMPARE(rows[3].EMPRESA, sql::Value(5));
        Money openings;
        for (const debt::WorkingRow &r : rows)
            openings += r.VA[0];
        // 30 + 100 + 200 + 40 = 370,00: summing VA[0] across rows proves no opening was copied
        // into the entity-less row.
        QCOMPARE(openings, Money::fromCents(3000 + 10000 + 20000 + 4000));
    }

    // Swapping the leading "32" for "34" (321101 becomes 341101) moves the same ledger onto the
    // accounts Anexo 16 reads.
    std::vector<debt::LedgerRow> funded = ledger;
    for (debt::LedgerRow &r : funded)
        r.BALCO = QStringLiteral("34") + r.BALCO.mid(2);
    const std::vector<debt::WorkingRow> rows16
        = debt::computeWorkingRows(debt::Modelo::Anexo16, funded);
    QCOMPARE(rows16.size(), std::size_t(4));
    QVERIFY(rows16[0].EMPRESA.isNull());
    // In Anexo 16 the opening sits in VA[2]: 30,00 for the entity-less row and 100,00 for entity
    // 5. Entity 5's 25,00 entry is not in that column.
    QCOMPARE(rows16[0].VA[2], Money::fromCents(3000));
    QCOMPARE(rows16[1].VA[2], Money::fromCents(10000));
}

void tst_Anexo17::renderedPage_data()
{
    QTest::addColumn<bool>("ate2006");
    QTest::addColumn<QString>("page");

    // Header lines common to both models; each data row appends its body and the TOTAL line.
    const QString head = QStringLiteral("--- page 1/1 ---\n"
                                        "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                                        "Exercício: | 2024\n"
                                        "A N E X O   17 | 1\n"
                                        "DEMONSTRATIVO DA DIVIDA FLUTUANTE\n"
                                        "CONSOLIDADO\n"
                                        "SALDO DO | MOVIMENTO NO EXERCICIO | SALDO P/ EXERC\n"
                                        "ENTID | T I T U L O S | EXERCICIO | Inscricao | Baixa | "
                                        "SEGUINTE\n");
    // Two links of entity 1 under one title print as one line; entity 12's own line follows.
    QTest::newRow("by account heading, entity and title")
        << false
        << head
               + QStringLiteral("RESTOS A PAGAR | 1.200,00 | 50,00 | 0,00 | 1.250,00\n"
                                "RESTOS DO EXERCICIO | 1.200,00 | 50,00 | 0,00 | 1.250,00\n"
                                "1 | PROCESSADOS | 1.000,00 | 50,00 | 0,00 | 1.050,00\n"
                                "12 | PROCESSADOS | 200,00 | 0,00 | 0,00 | 200,00\n"
                                "DEPOSITOS | 30,00 | 0,00 | 0,00 | 30,00\n"
                                "CONSIGNACOES | 30,00 | 0,00 | 0,00 | 30,00\n"
                                "1 | INSS | 30,00 | 0,00 | 0,00 | 30,00\n"
                                "TOTAL | 1.230,00 | 50,00 | 0,00 | 1.280,00\n");
    // Up to 2006 one title across entities is one line, showing its last row's entity.
    QTest::newRow("up to 2006 by title alone")
        << true
        << head
               + QStringLiteral("1 | INSS | 30,00 | 0,00 | 0,00 | 30,00\n"
                                "12 | PROCESSADOS | 1.200,00 | 50,00 | 0,00 | 1.250,00\n"
                                "TOTAL | 1.230,00 | 50,00 | 0,00 | 1.280,00\n");
}

void tst_Anexo17::renderedPage()
{
    QFETCH(bool, ate2006);
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        // Entity 1 has two links on 321101: 600 and 400 opening, plus a 50 entry in August. Entity
        // 12 opens 200 on the same account, and 30 goes to INSS on 323101.
        writeLedger(c, {"1|001|001|321101|2024-01-01|0|600|PROCESSADOS",
                        "1|002|004|321101|2024-01-01|0|400|PROCESSADOS",
                        "1|002|004|321101|2024-08-01|0|50|PROCESSADOS",
                        "12|001|001|321101|2024-01-01|0|200|PROCESSADOS",
                        "1|001|001|323101|2024-01-01|0|30|INSS"});
        writeFinal(c, 1);
    });
    ScriptedInteraction ui;
    const std::unique_ptr<debt::DebtStatement> form = form17(ate2006, folder.dm(), debtRun(), ui);
    // Computing first matters: SpeedButton1Click prints what the working file holds.
    compute(*form, ui);
    QVERIFY(form->SpeedButton1Click());
    // Sums traced: entity 1 PROCESSADOS 600 + 400 = 1.000,00 opening, + 50 = 1.050,00; with entity
    // 12's 200 the heading shows 1.250,00. The grand total is 1.250 + 30 = 1.280,00.
    QTEST(report::textDump(form->report()), "page");
    // 215.9 × 279.4 mm is US Letter, in millimetres.
    QCOMPARE(form->report().layout().page.pageSize(), QSizeF(215.9, 279.4));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_Anexo17::publication()
{
    // One folder serves both models; each loop pass builds its own RunContext, capture list and
    // form.
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, {"1|001|001|321101|2024-01-01|0|600|PROCESSADOS"});
        writeFinal(c, 1);
    });
    for (bool ate2006 : {false, true}) {
        RunContext run = debtRun();
        QStringList published;
        // SALVA_WEB is how the print gets published; the capture records code, title and period as
        // one pipe-joined string per call.
        run.SALVA_WEB = [&](const QString &code, const QString &title, const QString &period,
                            const report::Report &) {
            published << code + QLatin1Char('|') + title + QLatin1Char('|') + period;
        };
        ScriptedInteraction ui;
        const std::unique_ptr<debt::DebtStatement> form = form17(ate2006, folder.dm(), run, ui);
        form->setPublication(debtPublication()); // as the registry names the forms it creates
        compute(*form, ui);
        QVERIFY(form->SpeedButton1Click());
        // Only the up-to-2006 form leaves the code empty even after the publication is set. With
        // no code, nothing reaches SALVA_WEB, as the next check expects.
        QCOMPARE(form->code().isEmpty(), ate2006);
        QCOMPARE(published, ate2006 ? QStringList()
                                    : QStringList{"BAL_ANX17|ANEXO 17 - Demonstrativo da Dívida "
                                                  "Flutuante|Finalizado em 31/12/2024"});
    }
}

// "Visualizar" on the debt screen opens the print in the preview: maximised and modal, at the
// statement's 80 %, "Salvar PDF" proposing the statement's code.
void tst_Anexo17::screenPreview()
{
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, {"1|001|001|321101|2024-03-01|0|500|PROCESSADOS"});
        writeFinal(c, 1);
    });
    ScriptedInteraction ui;
    TFrmAnexo17 form(folder.dm(), debtRun(), ui);
    form.setPublication(debtPublication()); // as the registry names the forms it creates
    compute(form, ui);
    debt::DebtScreen screen(form);
    screen.show();
    // openedPreview runs the click and reports the preview window's state: title, maximised, width
    // fitting, zoom and proposed PDF name.
    const test::OpenedPreview opened = test::openedPreview([&] {
        QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("SpeedButton1")),
                          Qt::LeftButton);
    });
    QCOMPARE(opened.window, QStringLiteral("Visualizar"));
    QVERIFY(opened.maximised);
    // The page is not fitted to the window width; the fixed 80 % zoom applies instead.
    QVERIFY(!opened.pageWidth);
    QCOMPARE(opened.zoomPercent, 80);
    // The PDF name comes from the code the publication gave the form.
    QCOMPARE(opened.pdfName, QStringLiteral("BAL_ANX17.pdf"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_Anexo17::gridTakesOnlyAmounts_data()
{
    QTest::addColumn<QString>("typed"); // into "Inscricao"
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored"); // VA2 of the file afterwards
    // Suffix shared by every refusal of a malformed amount; an empty field gets its own message
    // instead.
    const QString example = QStringLiteral(": digite o valor em reais, como 1.234,56 ou 1234,56.");
    QTest::newRow("a word") << "noventa"
                            << "'noventa' não é um valor válido para Inscricao" + example
                            << "500,00";
    QTest::newRow("digits among letters")
        << "12a34,5x6"
        << "'12a34,5x6' não é um valor válido para Inscricao" + example << "500,00";
    // "1.2345" is refused because the point does not separate a group of three digits before a
    // comma.
    QTest::newRow("a point where the comma goes")
        << "1.2345"
        << "'1.2345' não é um valor válido para Inscricao" + example << "500,00";
    QTest::newRow("three decimals")
        << "10,125"
        << "'10,125' não é um valor válido para Inscricao" + example << "500,00";
    // An empty field is refused too. Every refused case leaves the computed 500,00 in VA2.
    QTest::newRow("nothing") << ""
                             << "Informe o valor de Inscricao (0,00 quando não houver)."
                             << "500,00";
    QTest::newRow("with thousands points") << "180.651,17"
                                           << ""
                                           << "180.651,17";
    // Accepted input is stored normalised: "180651,1" becomes 180.651,10, and "-94" below becomes
    // -94,00.
    QTest::newRow("without them") << "180651,1"
                                  << ""
                                  << "180.651,10";
    QTest::newRow("negative, whole reais") << "-94"
                                           << ""
                                           << "-94,00";
}

// "Digitação" of Anexo 17: an amount that is no pt-BR amount is refused at its field, which keeps
// the focus, and nothing is stored; every input is labelled with its column's caption and the
// codes and the title take no more than their widths.
void tst_Anexo17::gridTakesOnlyAmounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        writeLedger(c, {"1|001|001|321101|2024-03-01|0|500|PROCESSADOS"});
        writeFinal(c, 1);
    });
    ScriptedInteraction ui;
    TFrmAnexo17 form(folder.dm(), debtRun(), ui);
    compute(form, ui);
    // Snapshot of the working file's bytes right after computing, so a refusal can be shown to
    // have stored nothing at all.
    const QByteArray before = [&] {
        QFile f(form.workingFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    TFrmCadastro17 grid(form.workingFile(), ui);
    grid.show();
    const QStringList captions{"ENTIDADE",    "GRUPO",     "VINCULO", "T I T U L O S",
                               "SALDO EXERC", "Inscricao", "Baixa",   "Saldo Exer Seguinte"};
    QCOMPARE(grid.columns().size(), captions.size());
    // Each column's input must have a label named "lbl" plus the column name, carrying that
    // caption and set as the input's buddy.
    for (int i = 0; i < captions.size(); ++i) {
        QLineEdit *input = grid.input(grid.columns()[i]);
        auto *label = grid.findChild<QLabel *>(QStringLiteral("lbl") + grid.columns()[i]);
        QVERIFY(label);
        QCOMPARE(label->text(), captions[i]);
        QCOMPARE(label->buddy(), input);
    }
    QCOMPARE(grid.input(QStringLiteral("VINGRUPO"))->maxLength(), 3);
    QCOMPARE(grid.input(QStringLiteral("VINCODIGO"))->maxLength(), 3);
    QCOMPARE(grid.input(QStringLiteral("TITCO"))->maxLength(), 30);

    grid.Alterar();
    QLineEdit *inscricao = grid.input(QStringLiteral("VA2"));
    inscricao->setText(typed);
    // The title is changed alongside the amount so that a refusal can be shown to discard every
    // pending edit, not only the bad amount.
    grid.input(QStringLiteral("TITCO"))->setText(QStringLiteral("RESTOS"));
    // An accepted amount raises "Dados Alterados!", answered No. A refused one raises "Atenção"
    // with the exact refusal text, acknowledged Ok.
    if (refusal.isEmpty())
        ui.expectMessage(QStringLiteral("Dados Alterados!"), DialogButton::No);
    else
        ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, refusal);
    grid.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    DataSet saved;
    loadDataSet(saved, form.workingFile());
    // Reloads the file from disk: accepted cases show the normalised amount, refused cases still
    // show 500,00.
    QCOMPARE(rowsOf(saved, {"VA2"}), QStringList{stored});
    if (!refusal.isEmpty()) {
        QVERIFY(grid.editing()); // still at the field, what was typed kept
        QCOMPARE(grid.focusWidget(), inscricao);
        QCOMPARE(inscricao->text(), typed);
        QFile f(form.workingFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before); // not even the title stored
    }
}

void tst_Anexo17::batchEntries()
{
    ExerciseFolder folder(2024, [&](sql::Connection &c) {
        writeCharts(c);
        // The ledger lines below give Anexo 17 a 321101 entry and Anexo 16 a 341101 one.
        addLedgerRows(c, 20);
        writeLedger(c, {"1|001|001|321101|2024-01-01|0|600|PROCESSADOS",
                        "1|001|001|341101|2024-01-01|0|900"});
        writeFinal(c, 1);
    });
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    QTemporaryDir out;
    // Runs the batch for entries 16 and 17 into out, passing each answer as its own --answer
    // argument. A parse failure aborts the whole test through qFatal. The log goes to a temporary
    // file that is read back and handed to the caller.
    auto run = [&](const QStringList &answers, QString *lines) {
        std::FILE *log = std::tmpfile();
        std::FILE *messages = std::tmpfile();
        runs::BatchInteraction interaction(messages);
        QString error;
        QStringList arguments{"--statement", "16,17", "--out", out.path()};
        for (const QString &a : answers)
            arguments << "--answer" << a;
        const auto options = runs::parseStatementsArguments(arguments, interaction, &error);
        if (!options)
            qFatal("%s", qPrintable(error));
        const int rc = runs::runStatementsBatch(folder.dm(), registry, interaction, *options, log);
        // The log's position sits at its end after the run, so it is rewound before reading.
        std::rewind(log);
        QByteArray text(4096, '\0');
        // Reads at most 4096 bytes and cuts the buffer to what fread actually returned, so no
        // trailing NULs reach the text.
        text.truncate(qsizetype(std::fread(text.data(), 1, std::size_t(text.size()), log)));
        *lines = QString::fromUtf8(text);
        std::fclose(log);
        std::fclose(messages);
        return rc;
    };
    QString lines;
    // Without working files nothing typed can be lost: both are computed, printed, and the
    // lines say so.
    QCOMPARE(run({}, &lines), 0);
    for (const char *anexo : {"16", "17"}) {
        // Every batch line names the entry twice, the PDF with its elapsed seconds, and states
        // that the working file was computed because it did not exist.
        const QRegularExpression line(
            QStringLiteral("%1 Anexo %1 - [^\n]* -> [^\n]*BAL_ANX%1\\.pdf \\([0-9.]+ s\\); "
                           "arquivo de trabalho ANEXO%1\\.XML calculado agora \\(não existia\\)\n")
                .arg(QLatin1String(anexo)));
        QVERIFY2(line.match(lines).hasMatch(), qPrintable(lines));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("BAL_ANX%1.pdf").arg(anexo))));
        QVERIFY(QFile::exists(folder.path() + QStringLiteral("/ARQ2024/ANEXO%1.XML").arg(anexo)));
    }
    // A typed value in a working file that exists is kept unless recalcular=sim.
    const QString file16 = folder.path() + QStringLiteral("/ARQ2024/ANEXO16.XML");
    // Types a title into the existing Anexo 16 working file and saves it, as a user would in the
    // grid.
    DataSet typed;
    loadDataSet(typed, file16);
    typed.edit();
    typed.setValue(QStringLiteral("TITCO"), QStringLiteral("DIGITADO"));
    typed.post();
    saveDataSet(typed, file16);
    QCOMPARE(run({}, &lines), 0);
    // With the file already there, the default run prints from it without recomputing, and the
    // typed title survives.
    QVERIFY2(!lines.contains(QStringLiteral("calculado agora")), qPrintable(lines));
    loadDataSet(typed, file16);
    QCOMPARE(typed.value(QStringLiteral("TITCO")).toString(), QStringLiteral("DIGITADO"));
    // The "recalcular=sim" answer forces a recompute, which overwrites the typed title.
    QCOMPARE(run({"recalcular=sim"}, &lines), 0);
    loadDataSet(typed, file16);
    QVERIFY(typed.value(QStringLiteral("TITCO")).toString() != QLatin1String("DIGITADO"));
}

QTEST_MAIN(tst_Anexo17)
#include "tst_anexo17.moc"
