// SPDX-License-Identifier: GPL-3.0-or-later

// Closing every window that owns a dataset and a grid over it: the window is shown with its rows
// and its header painted, then closed and destroyed. The grid goes before the dataset it reads, so
// nothing reads freed memory on the way out (the sanitizer build, and glibc's freed-memory
// scribbling set for this test, turn such a read into a failure).

#include "datasetfile.h"
#include "debtdata.h"
#include "exercisefolder.h"
#include "pickers.h"
#include "restosfixture.h"
#include "restosgrid.h"
#include "restosmessages.h"
#include "scriptedinteraction.h"
#include "tfrmcadastro.h"
#include "tfrmrestosvinc.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace tessela;

namespace {

// The text of the first column the grid shows.
QString firstShownCaption(const QTableView &grid)
{
    const QHeaderView *header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return grid.model()->headerData(logical, Qt::Horizontal).toString();
    }
    return {};
}

// A working file of a debt statement with one row.
QString debtWorkingFile(const QString &folder, debt::Modelo modelo)
{
    DataSet table;
    debt::defineWorkingTable(modelo, table);
    table.append();
    table.setValue(QStringLiteral("EMPRESA"), 1);
    table.setValue(QStringLiteral("VINGRUPO"), QStringLiteral("001"));
    table.setValue(QStringLiteral("VINCODIGO"), QStringLiteral("001"));
    table.setValue(QStringLiteral("TITCO"), QStringLiteral("LEI 100/2020"));
    for (int n = 1; n <= debt::amountCount(modelo); ++n)
        table.setValue(QStringLiteral("VA%1").arg(n), Money::fromCents(100 * n));
    table.post();
    const QString path = folder + QStringLiteral("/ANEXO.XML");
    saveDataSet(table, path);
    return path;
}

} // namespace

// Shows the window, checks that its grid shows the dataset's rows under their captions (painting
// reads both), selects the first row, closes the window and destroys it.
void showAndClose(std::unique_ptr<QWidget> window, QTableView *grid, const QString &firstCaption)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(grid->model()->rowCount() > 0);
    QCOMPARE(firstShownCaption(*grid), firstCaption);
    grid->selectRow(0);
    QVERIFY(!window->grab().isNull());
    QVERIFY(window->close());
    window.reset();
}

class tst_WindowClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryGrid_data();
    void entryGrid();
    void pickers_data();
    void pickers();
    void restosWindow();
};

void tst_WindowClosing::entryGrid_data()
{
    QTest::addColumn<bool>("anexo16");
    QTest::newRow("Anexo 16") << true;
    QTest::newRow("Anexo 17") << false;
}

void tst_WindowClosing::entryGrid()
{
    QFETCH(bool, anexo16);
    QTemporaryDir folder;
    const debt::Modelo modelo = anexo16 ? debt::Modelo::Anexo16 : debt::Modelo::Anexo17;
    const QString file = debtWorkingFile(folder.path(), modelo);
    ScriptedInteraction ui;
    std::unique_ptr<TFrmCadastro> window = anexo16 ? std::make_unique<TFrmCadastro>(file, ui)
                                                   : std::make_unique<TFrmCadastro17>(file, ui);
    QTableView *grid = window->grid();
    showAndClose(std::move(window), grid, QStringLiteral("ENTIDADE"));
}

void tst_WindowClosing::pickers_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<QString>("firstCaption");
    QTest::newRow("entities") << 0 << QStringLiteral("ENTIDADE");
    QTest::newRow("groups") << 1 << QStringLiteral("GRUPO");
    QTest::newRow("entities of the restos") << 2 << QStringLiteral("EMPRESA");
}

void tst_WindowClosing::pickers()
{
    QFETCH(int, picker);
    QFETCH(QString, firstCaption);
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'ADMINISTRAÇÃO DIRETA')"));
    });
    sql::Connection &db = ex.dm().Conexao();
    std::unique_ptr<runs::PickerDialog> window;
    if (picker == 0)
        window = std::make_unique<runs::TFrmPesquisaEmpresa>(db);
    else if (picker == 1)
        window = std::make_unique<runs::TFLocalizaEmpGrupo>(db);
    else
        window = std::make_unique<runs::TFrmPesquisaEmpresaRestos>(db);
    QTableView *grid = window->grid();
    showAndClose(std::move(window), grid, firstCaption);
}

// The restos window after a computation: its four grids over the computation's datasets.
void tst_WindowClosing::restosWindow()
{
    test::RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment(
        {.pkemp = 1, .apagar = Money::fromCents(10000), .processado = Money::fromCents(10000)});
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), Money::fromCents(50000));
    ScriptedInteraction ui;
    ui.expectMessage(restos::messageTitle(), DialogButton::Ok, restos::sucessoCalculo());
    auto window = std::make_unique<restos::TFrmRestosVinc>(ex.dm(), ui, nullptr);
    window->show();
    QSignalSpy finished(window.get(), &restos::TFrmRestosVinc::computationFinished);
    QVERIFY(window->startComputation());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    restos::RestosGrid *grid = window->summaryGrid();
    showAndClose(std::move(window), grid, QStringLiteral("ENTIDADE"));
}

QTEST_MAIN(tst_WindowClosing)
#include "tst_windowclosing.moc"
