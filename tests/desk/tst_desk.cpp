// SPDX-License-Identifier: GPL-3.0-or-later

// The year-end desk on a generated exercise, through its window offscreen: runs of a row, a
// column and everything; a cancel that leaves finished files whole and no partial file; a failed
// identity shown with its figures; a publication with its audit row; the same states when the
// desk opens again; the states said in words.

#include "anexos.h"
#include "availablestatements.h"
#include "connection.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "deskpublication.h"
#include "desksummary.h"
#include "fonts.h"
#include "numberformat.h"
#include "pdfpreview.h"
#include "publicationaudit.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "tracewindow.h"
#include "usererror.h"
#include "yearenddeskwindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::desk;

namespace {

// The statements the tests run: Anexo 01 and 10 in every scope, the three balances of the ledger
// closing (two pairs) and Anexo 16 with its working table.
const QList<int> Entries{0, 10, 12, 13, 14, 16};

StatementRegistry someStatements(const StatementRegistry &all)
{
    StatementRegistry some;
    for (int entry : Entries) {
        const QString form = runs::entrySpec(entry, 2024).form;
        some.add(form, [&all, form](Tdm &dm, const RunContext &run, Interaction &ui) {
            return all.create(form, dm, run, ui);
        });
    }
    return some;
}

// A generated exercise with its data module, the statements and the desk window over them.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
    StatementRegistry all;
    StatementRegistry registry;
    ScriptedInteraction ui;
    std::unique_ptr<YearEndDeskWindow> window;

    Fixture()
    {
        database::DemoExercise({2024, database::DemoSize::Tiny, 5}).createFolder(dir.path());
        dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(dir.path() + u'/'));
        runs::registerAvailableStatements(all);
        registry = someStatements(all);
    }

    void open()
    {
        const QString folder = dir.path() + u'/';
        window = std::make_unique<YearEndDeskWindow>(YearEndDeskWindow::Services{
            *dm,
            registry,
            ui,
            [folder] { return std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(folder)); },
            {QStringLiteral("CONTADOR"), QStringLiteral("CONTADOR"), {}},
            {},
            2});
        window->resize(1200, 700);
        window->show();
    }

    YearEndDesk &desk() { return window->desk(); }

    int column(const QString &folder)
    {
        for (int c = 0; c < int(desk().columns().size()); ++c)
            if (desk().columns()[std::size_t(c)].folder == folder)
                return c;
        return -1;
    }
    int row(int entry)
    {
        for (int r = 0; r < int(desk().rows().size()); ++r)
            if (desk().rows()[std::size_t(r)].entry == entry)
                return r;
        return -1;
    }
    int job(int entry, const QString &folder) { return desk().jobAt(row(entry), column(folder)); }

    // Runs what is selected, as "Gerar" does, and waits for its end; false when it did not end.
    bool generate()
    {
        QSignalSpy finished(&window->run(), &DeskRun::finished);
        window->findChild<QPushButton *>(QStringLiteral("btnGerar"))->click();
        return finished.wait(300000);
    }

    QStringList states()
    {
        QStringList out;
        for (int j = 0; j < int(desk().jobs().size()); ++j)
            out.append(desk().jobName(j) + QStringLiteral(": ") + stateText(desk().state(j)));
        return out;
    }
};

// A PDF that ends as a whole PDF does, and a JSON twin that reads.
bool whole(const QString &base)
{
    QFile pdf(base + QStringLiteral(".pdf"));
    QFile json(base + QStringLiteral(".json"));
    if (!pdf.open(QIODevice::ReadOnly) || !json.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = pdf.readAll();
    return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF")
           && QJsonDocument::fromJson(json.readAll()).isObject();
}

// Every file under the output folder, relative to it (hidden ones too).
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

} // namespace

class tst_Desk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void stateInWords_data();
    void stateInWords();
    void runsARowAColumnAndAll();
    void cancelLeavesFinishedFilesWhole();
    void failedCheckShownWithItsFigures();
    void failedRunKeepsItsReason();
    void publishWritesTheAuditAndReopeningShowsTheSameStates();
};

void tst_Desk::stateInWords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("cell");
    QTest::newRow("not produced") << int(CellKind::NotProduced) << 0 << "Não gerado"
                                  << "—";
    QTest::newRow("produced") << int(CellKind::Produced) << 0 << "Gerado em 13/12/2024 10:31"
                              << "13/12 10:31";
    QTest::newRow("one check") << int(CellKind::ChecksFailed) << 1
                               << "1 conferência falhou (gerado em 13/12/2024 10:31)"
                               << "✗ 1";
    QTest::newRow("two checks") << int(CellKind::ChecksFailed) << 2
                                << "2 conferências falharam (gerado em 13/12/2024 10:31)"
                                << "✗ 2";
    QTest::newRow("published")
        << int(CellKind::Published) << 0
        << "Publicado em 14/12/2024 09:05 por CONTADOR (gerado em 13/12/2024 10:31)"
        << "✓ 14/12 09:05";
    QTest::newRow("failed") << int(CellKind::Failed) << 0 << "Falhou: sem dados"
                            << "falhou";
}

void tst_Desk::stateInWords()
{
    QFETCH(int, kind);
    QFETCH(int, failed);
    CellState state;
    state.kind = CellKind(kind);
    state.failedChecks = failed;
    state.producedAt = QDateTime(QDate(2024, 12, 13), QTime(10, 31));
    state.publishedAt = QDateTime(QDate(2024, 12, 14), QTime(9, 5));
    state.publishedBy = QStringLiteral("CONTADOR");
    state.why = QStringLiteral("sem dados");
    QTEST(stateText(state), "words");
    QTEST(cellText(state), "cell");
}

// A row, then a column, then everything: each run writes the PDF and its twins of exactly the
// cells selected, the cells say so (in words to screen readers too), the progress ends at the
// total, a double click opens the PDF produced, and Anexo 16's working table is computed when
// missing and kept when present.
void tst_Desk::runsARowAColumnAndAll()
{
    Fixture f;
    f.open();
    YearEndDesk &desk = f.desk();
    QVERIFY(f.column(QStringLiteral("consolidado")) >= 0);
    QVERIFY(f.column(QStringLiteral("finalizacao")) >= 0);
    const int anexo01 = f.row(0);
    const int entity = f.column(QStringLiteral("entidade-2"));
    QVERIFY(anexo01 >= 0 && entity >= 0);
    for (int j = 0; j < int(desk.jobs().size()); ++j)
        QCOMPARE(desk.state(j).kind, CellKind::NotProduced);
    QCOMPARE(f.window->matrix()->item(anexo01, entity)->data(Qt::AccessibleTextRole).toString(),
             desk.rows()[std::size_t(anexo01)].caption + QStringLiteral(", ")
                 + desk.columns()[std::size_t(entity)].caption + QStringLiteral(": Não gerado"));

    // The cells produced, each with its PDF and twins whole; a failed cell is a fault.
    QStringList faults;
    const auto produced = [&] {
        QList<int> out;
        for (int j = 0; j < int(desk.jobs().size()); ++j) {
            const CellKind k = desk.state(j).kind;
            if (k == CellKind::Failed || (k != CellKind::NotProduced && !whole(desk.basePath(j)))
                || (k != CellKind::NotProduced
                    && !QFile::exists(desk.basePath(j) + QStringLiteral(".csv"))))
                faults.append(desk.jobName(j) + QStringLiteral(": ") + stateText(desk.state(j)));
            if (k != CellKind::NotProduced)
                out.append(j);
        }
        return out;
    };
    const auto cellsOf = [&](bool rowNotColumn, int index) {
        QList<int> out;
        for (int j = 0; j < int(desk.jobs().size()); ++j)
            if ((rowNotColumn ? desk.rowOf(j) : desk.columnOf(j)) == index)
                out.append(j);
        return out;
    };

    // A row: a click on its header selects its cells.
    f.window->matrix()->selectRow(anexo01);
    QVERIFY(f.generate());
    QList<int> expected = cellsOf(true, anexo01);
    QCOMPARE(produced(), expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(f.window->progressValue(), int(expected.size()));
    QCOMPARE(f.window->progressMaximum(), int(expected.size()));
    QCOMPARE(f.window->progressText(),
             QStringLiteral("Concluído: %1 de %1 processado(s)").arg(expected.size()));
    const int cell = f.job(0, QStringLiteral("entidade-2"));
    QCOMPARE(f.window->matrix()->item(anexo01, entity)->toolTip(), stateText(desk.state(cell)));
    QVERIFY(f.window->matrix()
                ->item(anexo01, entity)
                ->data(Qt::AccessibleTextRole)
                .toString()
                .endsWith(QStringLiteral(": Gerado em ")
                          + desk.state(cell).producedAt.toString(u"dd/MM/yyyy hh:mm")));

    // A column.
    f.window->matrix()->selectColumn(entity);
    QVERIFY(f.generate());
    for (int j : cellsOf(false, entity))
        if (!expected.contains(j))
            expected.append(j);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(produced(), expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // Everything, with Anexo 16's working table computed first (it is missing).
    const QString working
        = QDir(f.dm->paths().CaminhoSistema(QStringLiteral("D"))).filePath("ANEXO16.XML");
    QVERIFY(!QFile::exists(working));
    f.window->matrix()->selectAll();
    QVERIFY(f.generate());
    QCOMPARE(produced().size(), qsizetype(desk.jobs().size()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(QFile::exists(working));
    QFile table(working);
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray computed = table.readAll();
    table.close();
    // Run again, the working table stays as it is (what was typed in it is never lost).
    f.window->selectJobs({f.job(16, QStringLiteral("finalizacao"))});
    QVERIFY(f.generate());
    QVERIFY(table.open(QIODevice::ReadOnly));
    QCOMPARE(table.readAll(), computed);
    // Nothing but the statements' files: no staging folder or note left.
    for (const QString &file : filesUnder(desk.outputFolder()))
        QVERIFY2(file.endsWith(QStringLiteral(".pdf")) || file.endsWith(QStringLiteral(".csv"))
                     || file.endsWith(QStringLiteral(".json")),
                 qPrintable(file));

    // A double click opens the PDF produced, without running anything.
    QSignalSpy started(&f.window->run(), &DeskRun::progressed);
    Q_EMIT f.window->matrix()->cellDoubleClicked(anexo01, entity);
    auto *preview = f.window->findChild<PdfPreview *>();
    QVERIFY(preview);
    QCOMPARE(preview->fileName(), desk.pdfPath(cell));
    QSignalSpy loaded(preview, &PdfPreview::loaded);
    QVERIFY(loaded.wait(30000));
    QVERIFY(preview->pageCount() >= 1);
    QCOMPARE(started.count(), 0);
    QVERIFY2(f.ui.verify().isEmpty(), qPrintable(f.ui.verify()));
}

// "Cancelar" once the first statement ended: the run stops before the end, each statement it
// finished has its files whole, the others none at all, and no partial or staged file is left.
void tst_Desk::cancelLeavesFinishedFilesWhole()
{
    Fixture f;
    f.open();
    YearEndDesk &desk = f.desk();
    f.window->matrix()->selectAll();
    QSignalSpy finished(&f.window->run(), &DeskRun::finished);
    QSignalSpy ended(&f.window->run(), &DeskRun::jobFinished);
    f.window->findChild<QPushButton *>(QStringLiteral("btnGerar"))->click();
    QVERIFY(ended.wait(120000));
    f.window->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    QVERIFY(f.window->progressText().startsWith(QStringLiteral("Cancelando")));
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(ended.count() < int(desk.jobs().size()));

    QStringList expected;
    for (int j = 0; j < int(desk.jobs().size()); ++j) {
        const CellState &state = desk.state(j);
        QVERIFY2(state.kind != CellKind::Failed, qPrintable(stateText(state)));
        if (state.kind == CellKind::NotProduced)
            continue;
        QVERIFY2(whole(desk.basePath(j)), qPrintable(desk.jobName(j)));
        for (const char *ext : {".csv", ".json", ".pdf"})
            expected.append(desk.jobName(j) + QLatin1String(ext));
    }
    QVERIFY(!expected.isEmpty());
    expected.sort();
    QCOMPARE(filesUnder(desk.outputFolder()), expected);
}

// A collection added by hand to the revenue after the ledger was closed: Anexo 01 no longer
// agrees with the Balanço Orçamentário. The cell says how many checks failed, the panel shows
// both figures and the difference, and the summary lists it.
void tst_Desk::failedCheckShownWithItsFigures()
{
    Fixture f;
    f.dm->Conexao().execute(QStringLiteral(
        "INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR, CONTA) SELECT MAX(PKRECLAN) + 1, 1, "
        "'2024-06-30', 123.45, MIN(CONTA) FROM RECLAN"));
    f.open();
    YearEndDesk &desk = f.desk();
    const int anexo01 = f.job(0, QStringLiteral("consolidado"));
    const int balanco = f.job(12, QStringLiteral("finalizacao"));
    f.window->selectJobs({anexo01, balanco});
    QVERIFY(f.generate());

    for (int job : {anexo01, balanco}) {
        const CellState &state = desk.state(job);
        QCOMPARE(state.kind, CellKind::ChecksFailed);
        QCOMPARE(state.failedChecks, 1);
        QVERIFY(stateText(state).startsWith(QStringLiteral("1 conferência falhou")));
        QCOMPARE(f.window->matrix()->item(desk.rowOf(job), desk.columnOf(job))->text(),
                 QStringLiteral("✗ 1"));
    }
    f.window->matrix()->setCurrentCell(desk.rowOf(anexo01), desk.columnOf(anexo01));
    QTableWidget *checks = f.window->checksTable();
    int failing = -1;
    for (int r = 0; r < checks->rowCount(); ++r)
        if (checks->item(r, 5)->text() == QStringLiteral("Não confere"))
            failing = r;
    const auto shownRows = [&] {
        QStringList out;
        for (int r = 0; r < checks->rowCount(); ++r)
            out.append(checks->item(r, 0)->text() + QStringLiteral(" | ")
                       + checks->item(r, 5)->text());
        return out.join(u'\n');
    };
    QVERIFY2(failing >= 0, qPrintable(shownRows()));
    QVERIFY(checks->item(failing, 0)->text().contains(QStringLiteral("receita")));
    const runs::IdentityCheck failed = [&] {
        for (const DeskCheck &d : desk.checks(anexo01))
            if (d.check.refuses())
                return d.check;
        return runs::IdentityCheck{};
    }();
    QCOMPARE(failed.difference().roundedToCents().abs(), Money::fromCents(12345));
    QCOMPARE(checks->item(failing, 1)->text(), NumberFormat(u"#,0.00;-#,0.00").format(failed.left));
    QCOMPARE(checks->item(failing, 3)->text(),
             NumberFormat(u"#,0.00;-#,0.00").format(failed.right));
    QVERIFY(checks->item(failing, 4)->text().endsWith(QStringLiteral("123,45")));

    // A double click on a figure the statement prints opens its trace.
    int own = -1;
    for (int r = 0; r < checks->rowCount(); ++r)
        if (checks->item(r, 0)->text() == QLatin1String("Anexo 01: receita = despesa"))
            own = r;
    QVERIFY(own >= 0);
    Q_EMIT checks->cellDoubleClicked(own, 1);
    auto *trace = f.window->findChild<runs::TraceWindow *>();
    QVERIFY2(trace, qPrintable(f.ui.verify()));
    QTRY_COMPARE_WITH_TIMEOUT(trace->printedText(),
                              QStringLiteral("Valor impresso: ") + checks->item(own, 1)->text(),
                              60000);

    // The summary's twin lists the check with its difference.
    DeskSummary summary(desk, *f.dm);
    const QString pdf = QDir(f.dir.path()).filePath(QStringLiteral("resumo.pdf"));
    QString error;
    QVERIFY2(summary.write(pdf, &error), qPrintable(error));
    QVERIFY(QFile::exists(pdf));
    QFile csv(QDir(f.dir.path()).filePath(QStringLiteral("resumo.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(csv.readAll());
    QVERIFY2(rows.contains(QStringLiteral("Não confere"))
                 && rows.contains(QStringLiteral("123,45")),
             qPrintable(rows));
}

// A statement that fails leaves its reason beside the files (and no PDF); the cell says it, and
// so does a desk opened anew.
void tst_Desk::failedRunKeepsItsReason()
{
    Fixture f;
    f.registry.add(runs::entrySpec(10, 2024).form,
                   [](Tdm &, const RunContext &run, Interaction &) -> std::unique_ptr<Statement> {
                       throw UserError(QStringLiteral("sem dados para ") + run.Tipo);
                   });
    f.open();
    const int job = f.job(10, QStringLiteral("consolidado"));
    f.window->selectJobs({job});
    QVERIFY(f.generate());
    const CellState state = f.desk().state(job);
    QCOMPARE(state.kind, CellKind::Failed);
    QCOMPARE(stateText(state), QStringLiteral("Falhou: sem dados para CONSOLIDADO"));
    QVERIFY(!QFile::exists(f.desk().pdfPath(job)));
    QCOMPARE(filesUnder(f.desk().outputFolder()),
             QStringList{QStringLiteral("consolidado/BAL_ANX10.falha.txt")});
    f.window.reset();
    f.open();
    QCOMPARE(stateText(f.desk().state(job)), QStringLiteral("Falhou: sem dados para CONSOLIDADO"));
}

// "Publicar" on a cell whose checks pass writes its audit row and the cell says when and by
// whom; on a cell whose check fails it asks, and "Não" publishes nothing. "Verificar PDF…"
// finds the publication. A desk opened anew reads the same states.
void tst_Desk::publishWritesTheAuditAndReopeningShowsTheSameStates()
{
    Fixture f;
    f.open();
    YearEndDesk &desk = f.desk();
    const int passing = f.job(10, QStringLiteral("consolidado"));
    const int anexo01 = f.job(0, QStringLiteral("consolidado"));
    const int balanco = f.job(12, QStringLiteral("finalizacao"));
    f.window->selectJobs({passing, anexo01, balanco});
    QVERIFY(f.generate());
    QCOMPARE(desk.state(passing).kind, CellKind::Produced);

    f.ui.expectMessage(QStringLiteral("Publicar"), DialogButton::Ok,
                       QStringLiteral("1 de 1 demonstrativo(s) publicado(s)."));
    f.window->selectJobs({passing});
    f.window->findChild<QPushButton *>(QStringLiteral("btnPublicar"))->click();
    QVERIFY2(f.ui.verify().isEmpty(), qPrintable(f.ui.verify()));
    sql::Connection &c = f.dm->Conexao();
    const auto audited = [&c](const QString &code) {
        return c
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSELA_PUBLICACAO_AUDITORIA WHERE "
                                   "CODIGOREL = ? AND USUARIO = ?"),
                    {code, QStringLiteral("CONTADOR")})
            .toInt();
    };
    QCOMPARE(audited(QStringLiteral("BAL_ANX10")), 1);
    QCOMPARE(desk.state(passing).kind, CellKind::Published);
    QCOMPARE(desk.state(passing).publishedBy, QStringLiteral("CONTADOR"));
    QVERIFY(f.window->matrix()
                ->item(desk.rowOf(passing), desk.columnOf(passing))
                ->toolTip()
                .startsWith(QStringLiteral("Publicado em ")));
    bool published = false;
    QVERIFY(
        verifyPdf(*f.dm, desk.pdfPath(passing), &published).contains(QStringLiteral("CONTADOR")));
    QVERIFY(published);

    // A failed identity asks first; "Não", the default, publishes nothing.
    f.dm->Conexao().execute(QStringLiteral(
        "INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR, CONTA) SELECT MAX(PKRECLAN) + 1, 1, "
        "'2024-06-30', 123.45, MIN(CONTA) FROM RECLAN"));
    f.window->selectJobs({anexo01});
    QVERIFY(f.generate());
    QCOMPARE(desk.state(anexo01).kind, CellKind::ChecksFailed);
    f.ui.expectMessage(QStringLiteral("Atenção"), DialogButton::No)
        .expectMessage(QStringLiteral("Publicar"));
    f.window->findChild<QPushButton *>(QStringLiteral("btnPublicar"))->click();
    QVERIFY2(f.ui.verify().isEmpty(), qPrintable(f.ui.verify()));
    const ShownDialog &asked = f.ui.shown().at(f.ui.shown().size() - 2);
    QCOMPARE(asked.defaultButton, DialogButton::No);
    QVERIFY2(asked.text.startsWith(QStringLiteral("O demonstrativo consolidado/BAL_ANX01 não "
                                                  "confere: Anexo 01 × Balanço Orçamentário: "
                                                  "receita: diferença")),
             qPrintable(asked.text));
    QCOMPARE(audited(QStringLiteral("BAL_ANX01")), 0);
    QCOMPARE(desk.state(anexo01).kind, CellKind::ChecksFailed);

    // "Gerar site": the folder as the transparency site, with the publication read from the
    // audit and the failed identity with its result.
    f.ui.expectMessage(QStringLiteral("Gerar site"));
    f.window->findChild<QPushButton *>(QStringLiteral("btnSite"))->click();
    QVERIFY2(f.ui.verify().isEmpty(), qPrintable(f.ui.verify()));
    QVERIFY2(f.ui.shown().back().text.startsWith(QStringLiteral("Site gravado em ")),
             qPrintable(f.ui.shown().back().text));
    QFile index(desk.outputFolder() + QStringLiteral("/site/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    const QString sha = runs::PublicationAudit::sha256OfFile(desk.pdfPath(passing));
    const qsizetype at = html.indexOf(sha);
    QVERIFY2(at > 0, qPrintable(sha));
    const qsizetype rowStart = html.lastIndexOf(QStringLiteral("<tr"), at);
    const QString row = html.mid(rowStart, html.indexOf(QStringLiteral("</tr>"), at) - rowStart);
    QVERIFY2(row.contains(QStringLiteral("publicado em"))
                 && row.contains(QStringLiteral("CONTADOR")),
             qPrintable(row));
    QVERIFY(html.contains(QStringLiteral("FALHA")));
    QVERIFY(
        QFile::exists(desk.outputFolder() + QStringLiteral("/site/consolidado/BAL_ANX10.html")));

    // Opened anew, from the files and the audit alone.
    const QStringList before = f.states();
    f.window.reset();
    f.open();
    QCOMPARE(f.states(), before);
}

QTEST_MAIN(tst_Desk)
#include "tst_desk.moc"
