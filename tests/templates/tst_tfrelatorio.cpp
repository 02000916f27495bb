// SPDX-License-Identifier: GPL-3.0-or-later

// The template manager: every action with its refusals and confirmations, answered by the
// scripted interaction, against the rows it leaves in RB_RELATORIOS; maker rows; a save the
// database refuses, rolled back whole.

#include "designdocument.h"
#include "exercisefolder.h"
#include "layoutjson.h"
#include "preparedstatement.h"
#include "previewwindow.h"
#include "scriptedinteraction.h"
#include "templatefixture.h"
#include "tfrelatorio.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::templates;

namespace {

// Tests TFRelatorio, the manager window over the RB_RELATORIOS rows of the register's form key.
// Fixture sets up an exercise database, a ScriptedInteraction, a working report, and a manager
// whose designer callback retitles the first title item "EDITADO" and can put a field on the first
// detail item. Each test scripts the dialogs, calls one or more manager actions, and then checks
// three things: that verify() is empty, the rows read back by storedRows in name order, and the
// manager's list, selection and preview. Maker rows refuse editing, deleting and renaming. A save
// the database refuses is rolled back as a whole.
const QString Attention = QStringLiteral("Atenção");
const QString Namer = QStringLiteral("Gerador de Relatórios");
const QString FormKey = QString::fromLatin1(RestosRegisterFormKey);

// StoredRow is one RB_RELATORIOS row as storedRows reads it; maker is true when the sixth selected
// column is not null.
struct StoredRow
{
    QString nome;
    QString padrao;
    QByteArray layout;
    QString formulario;
    QString componente;
    bool maker = false;
};

// Rows are read in a read-only transaction and ordered by NOME, so indices in the tests follow
// names. With twoRows, MEU is at 0 and VESTRANI at 1, and a copy named "CÓPIA" sorts before both.
QList<StoredRow> storedRows(sql::Connection &c)
{
    QList<StoredRow> out;
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, QStringLiteral("SELECT NOME, PADRAO, LAYOUT, FORMULARIO, "
                                                     "COMPONENTE, CHAVE_VESTRANI FROM "
                                                     "RB_RELATORIOS ORDER BY NOME"))
                            .open(tx);
    while (rs.next())
        out.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toBytes(),
                    rs.value(3).toString(), rs.value(4).toString(), !rs.value(5).isNull()});
    return out;
}

QString titleOf(const QByteArray &bytes)
{
    // The stored bytes are parsed and the ppTitulo text is returned; the item is dereferenced
    // unchecked, so the layout must contain it.
    return report::loadTemplate(bytes).findItem(QStringLiteral("ppTitulo"))->text;
}

// A manager over the register with the rows the fill writes; the designer retitles the layout.
struct Fixture
{
    // Members are built in declaration order, so data exists before working copies its report, and
    // manager is built last in the body, once working and interaction exist.
    explicit Fixture(const std::function<void(sql::Connection &)> &fill = {})
        : exercise(2024, fill)
        , working(data.report())
    {
        manager = std::make_unique<TFRelatorio>(
            exercise.dm(), interaction, FormKey, test::registerLayout(), working,
            [this](report::ReportLayout &layout, const report::Report &) {
                ++designerRuns;
                report::DesignDocument document(layout);
                // Index 0 of the title band is the item retitled; titleOf reads the new text back
                // from the stored bytes.
                document.setItemProperty({{report::BandRef::Kind::Title}, 0},
                                         report::ItemProperty::Text, QStringLiteral("EDITADO"));
                // An empty designerField leaves the detail band untouched.
                if (!designerField.isEmpty())
                    document.setItemProperty({{report::BandRef::Kind::Detail}, 0},
                                             report::ItemProperty::Field, designerField);
                layout = document.layout();
            });
    }
    // Rows are read through the manager's own connection, so the tests see what the manager's
    // saves committed.
    QList<StoredRow> rows() { return storedRows(exercise.dm().Conexao()); }
    QString faults() const { return interaction.verify(); }

    test::ExerciseFolder exercise;
    ScriptedInteraction interaction;
    test::RegisterData data;
    report::Report working;
    // designerRuns is 0 when an action is refused before editing and 1 after one Alterar.
    int designerRuns = 0;
    QString designerField; // a field the designer puts on the first detail item
    std::unique_ptr<TFRelatorio> manager;
};

// MEU is an ordinary row, and VESTRANI is stored with the maker flag; neither is a default.
void twoRows(sql::Connection &c)
{
    test::storeRow(c, 1001, QStringLiteral("MEU"), test::titledTemplate(QStringLiteral("MEU")),
                   QStringLiteral("N"));
    test::storeRow(c, 1002, QStringLiteral("VESTRANI"),
                   test::titledTemplate(QStringLiteral("VESTRANI")), QStringLiteral("N"), true);
}

} // namespace

class tst_TFRelatorio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void incluir_data();
    void incluir();
    void makerRowsAreProtected_data();
    void makerRowsAreProtected();
    void copiarMakesAnEditableCopy();
    void alterar_data();
    void alterar();
    void excluir_data();
    void excluir();
    void renomear_data();
    void renomear();
    void salvarEmArquivo_data();
    void salvarEmArquivo();
    void carregarDeArquivo_data();
    void carregarDeArquivo();
    void padraoThenOriginal();
    void failedSaveRollsBackWhole_data();
    void failedSaveRollsBackWhole();
    void previewZoomsInFivePercentSteps();
};

void tst_TFRelatorio::incluir_data()
{
    QTest::addColumn<QStringList>("answers"); // "<cancel>" cancels the input box
    QTest::addColumn<QString>("stored");      // empty: nothing stored
    QTest::newRow("named") << QStringList{"Registro resumido"} << "Registro resumido";
    // A blank answer is refused with "Validação" and the name is asked again; the second answer is
    // stored.
    QTest::newRow("blank, then named") << QStringList{"  ", "Novo"} << "Novo";
    // A cancelled input box is answered with a warning, and no row is written.
    QTest::newRow("cancelled") << QStringList{"<cancel>"} << "";
}

void tst_TFRelatorio::incluir()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, stored);
    Fixture f;
    // The script is built one answer at a time: a cancel adds its warning, and a blank answer adds
    // the validation message before the next input.
    for (const QString &answer : answers) {
        if (answer == QLatin1String("<cancel>")) {
            f.interaction.expectInput(Namer, std::nullopt)
                .expectMessage(
                    Attention, DialogButton::Ok,
                    QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
            continue;
        }
        f.interaction.expectInput(Namer, answer);
        if (answer.trimmed().isEmpty())
            f.interaction.expectMessage(QStringLiteral("Validação"), DialogButton::Ok,
                                        QStringLiteral("Nome de Relatório Inválido"));
    }
    f.manager->Incluir();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    const QList<StoredRow> rows = f.rows();
    if (stored.isEmpty()) {
        QVERIFY(rows.isEmpty());
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].nome, stored);
    // A new row is not a default, carries the register's form and component names, and stores the
    // built-in layout unchanged.
    QCOMPARE(rows[0].padrao, QStringLiteral("N"));
    QCOMPARE(rows[0].formulario, QStringLiteral("FRMTESSELARP"));
    QCOMPARE(rows[0].componente, QStringLiteral("PPREGISTRO"));
    QCOMPARE(report::loadTemplate(rows[0].layout), test::registerLayout());
    // After Incluir the new row is selected and previewed.
    QVERIFY(f.manager->selectedKey().has_value());
    QVERIFY(f.manager->preview());
}

void tst_TFRelatorio::makerRowsAreProtected_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("refusal");
    // Each action has its own wording, and each is compared character for character.
    QTest::newRow("Alterar") << "Alterar"
                             << "Esse Relatório não Pode Sofrer Alteração\nSe Desejar Altera-lo "
                                "Clique em \"Opções\" >> \"Copiar\" e Salve com outro nome!";
    QTest::newRow("Excluir") << "Excluir"
                             << "Esse Relatório não Pode ser Excluído\nSe Desejar Altera-lo Clique "
                                "em \"Opções\" >> \"Copiar\"";
    QTest::newRow("Renomear") << "Renomear"
                              << "Esse Relatório não Pode Sofre Alteração\nSe Desejar Altera-lo "
                                 "Clique em \"Opções\" >> \"Copiar\"";
}

void tst_TFRelatorio::makerRowsAreProtected()
{
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    Fixture f(twoRows);
    const QList<StoredRow> before = f.rows();
    // Selecting by name puts the maker row under the action, and each action must stop with its
    // refusal before anything is written.
    QVERIFY(f.manager->selectNamed(QStringLiteral("VESTRANI")));
    f.interaction.expectMessage(Attention, DialogButton::Ok, refusal);
    if (action == QLatin1String("Alterar"))
        f.manager->Alterar();
    else if (action == QLatin1String("Excluir"))
        f.manager->Excluir();
    else
        f.manager->Renomear();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    QCOMPARE(f.designerRuns, 0);
    const QList<StoredRow> after = f.rows();
    QCOMPARE(after.size(), before.size());
    // Index 1 is VESTRANI in name order; its name and layout bytes must be untouched.
    QCOMPARE(after[1].nome, before[1].nome);
    QCOMPARE(after[1].layout, before[1].layout);
}

void tst_TFRelatorio::copiarMakesAnEditableCopy()
{
    Fixture f(twoRows);
    QVERIFY(f.manager->selectNamed(QStringLiteral("VESTRANI")));
    // Copiar asks for the copy's name; the save question that follows belongs to the Alterar on
    // the copy.
    f.interaction.expectInput(Namer, QStringLiteral("CÓPIA"))
        .expectMessage(
            QStringLiteral("Salvar alterações"), DialogButton::Yes,
            QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"));
    f.manager->Copiar();
    f.manager->Alterar(); // the copy is selected
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    const QList<StoredRow> rows = f.rows();
    // There are three rows now: "CÓPIA" sorts first, is neither maker nor default, and holds the
    // edit, while the maker row at index 2 keeps its title.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].nome, QStringLiteral("CÓPIA"));
    QVERIFY(!rows[0].maker);
    QCOMPARE(rows[0].padrao, QStringLiteral("N"));
    QCOMPARE(titleOf(rows[0].layout), QStringLiteral("EDITADO"));
    QCOMPARE(titleOf(rows[2].layout), QStringLiteral("VESTRANI"));
}

void tst_TFRelatorio::alterar_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QString>("field"); // put on the detail line in the designer
    QTest::addColumn<QString>("title");
    QTest::newRow("saved") << DialogButton::Yes << "VALOR"
                           << "EDITADO";
    QTest::newRow("not saved") << DialogButton::No << ""
                               << "MEU";
    // The save is accepted, but the layout uses a field the report lacks, so it is refused and the
    // title stays "MEU".
    QTest::newRow("a field the report lacks") << DialogButton::Yes << "CPF"
                                              << "MEU";
}

void tst_TFRelatorio::alterar()
{
    QFETCH(DialogButton, answer);
    QFETCH(QString, field);
    QFETCH(QString, title);
    Fixture f(twoRows);
    f.designerField = field;
    QVERIFY(f.manager->selectNamed(QStringLiteral("MEU")));
    f.interaction.expectMessage(QStringLiteral("Salvar alterações"), answer);
    // The refusal names the missing field as "Restos.CPF" and says nothing was saved.
    if (field == QLatin1String("CPF"))
        f.interaction.expectMessage(
            Attention, DialogButton::Ok,
            QStringLiteral("O layout usa campos que este relatório não tem: "
                           "Restos.CPF. As alterações não foram salvas."));
    f.manager->Alterar();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    QCOMPARE(f.designerRuns, 1);
    // Index 0 is MEU in name order.
    QCOMPARE(titleOf(f.rows()[0].layout), title);
    // The preview shows what is stored.
    QCOMPARE(f.working.layout().findItem(QStringLiteral("ppTitulo"))->text, title);
}

void tst_TFRelatorio::excluir_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("confirmed") << DialogButton::Yes << QStringList{"VESTRANI"};
    QTest::newRow("declined") << DialogButton::No << QStringList{"MEU", "VESTRANI"};
}

void tst_TFRelatorio::excluir()
{
    QFETCH(DialogButton, answer);
    QFETCH(QStringList, left);
    Fixture f(twoRows);
    QVERIFY(f.manager->selectNamed(QStringLiteral("MEU")));
    f.interaction.expectMessage(QStringLiteral("Excluir Relatório"), answer,
                                QStringLiteral("Confirma Exclusão do Relatório Selecionado?"));
    f.manager->Excluir();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    QStringList names;
    for (const StoredRow &row : f.rows())
        names << row.nome;
    QCOMPARE(names, left);
    QCOMPARE(f.manager->listed().size(), left.size());
    // After a confirmed delete nothing is previewed; a declined one keeps the preview of MEU.
    QCOMPARE(f.manager->preview() != nullptr, answer == DialogButton::No);
}

void tst_TFRelatorio::renomear_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("renamed") << "Registro por vínculo"
                             << "Registro por vínculo";
    QTest::newRow("blank refused") << " "
                                   << "MEU";
}

void tst_TFRelatorio::renomear()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    Fixture f(twoRows);
    QVERIFY(f.manager->selectNamed(QStringLiteral("MEU")));
    f.interaction.expectInput(Namer, answer);
    if (answer.trimmed().isEmpty())
        f.interaction.expectMessage(QStringLiteral("Validação"), DialogButton::Ok,
                                    QStringLiteral("Nome de Relatório Inválido"));
    f.manager->Renomear();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    // The rename box proposes the current name, and its prompt is checked too.
    QCOMPARE(f.interaction.shown().first().defaultText, QStringLiteral("MEU"));
    QCOMPARE(f.interaction.shown().first().text, QStringLiteral("Novo nome do Relatório"));
    // "Registro por vínculo" still sorts before VESTRANI, so index 0 holds the renamed row or the
    // unchanged MEU.
    QCOMPARE(f.rows()[0].nome, stored);
    QCOMPARE(f.manager->listed()[0].nome, stored);
}

void tst_TFRelatorio::salvarEmArquivo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "MEU"
                           << "MEU.RTM";
    // The proposed file name drops each character in ".,:/\\*-´\"()[]{}|" and keeps the spaces:
    // "Reg., a:b" becomes "Reg ab", and so on to "Reg abcdefghijkl" plus ".RTM".
    QTest::newRow("every character taken out") << "Reg., a:b/c\\d*e-f´g\"h(i)[j]{k}|l"
                                               << "Reg abcdefghijkl.RTM";
}

void tst_TFRelatorio::salvarEmArquivo()
{
    QFETCH(QString, nome);
    QFETCH(QString, proposed);
    Fixture f([&](sql::Connection &c) {
        test::storeRow(c, 1001, nome, test::titledTemplate(QStringLiteral("ARQUIVO")),
                       QStringLiteral("N"));
    });
    // Nothing selected yet.
    f.interaction.expectMessage(QStringLiteral("Validação"), DialogButton::Ok,
                                QStringLiteral("Selecione um Relatório"));
    f.manager->SalvarEmArquivo();
    QTemporaryDir dir;
    const QString file = dir.filePath(proposed);
    QVERIFY(f.manager->selectNamed(nome));
    f.interaction.expectSaveFile(QStringLiteral("Salvar em Arquivo"), file);
    f.manager->SalvarEmArquivo();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    const ShownDialog &asked = f.interaction.shown().last();
    QCOMPARE(asked.defaultText, proposed);
    // The save dialog's text is the file filter it offers.
    QCOMPARE(asked.text, QStringLiteral("Vestrani Relatorio|*.RTM"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file holds the stored layout bytes exactly.
    QCOMPARE(written.readAll(), test::titledTemplate(QStringLiteral("ARQUIVO")));
}

void tst_TFRelatorio::carregarDeArquivo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: loaded
    QTest::newRow("template") << test::titledTemplate(QStringLiteral("DO ARQUIVO")) << "";
    QTest::newRow("not a template") << QByteArray("TPF0\x01ppReport") << "não é um layout";
    QByteArray future = test::titledTemplate(QStringLiteral("X"));
    future.replace("\"versao\": 1", "\"versao\": 2");
    QVERIFY(future.contains("\"versao\": 2"));
    QTest::newRow("unknown version") << future << "versão 2";
    report::ReportLayout foreign = test::titled(QStringLiteral("X"));
    // The layout sums a SALDO field the Restos pipeline lacks, and the refusal names it as
    // "Restos.SALDO".
    foreign.summary.items.push_back(report::items::sum(QStringLiteral("SALDO"), QRectF(0, 0, 30, 4),
                                                       report::items::font("Arial", 8), "#,0.00"));
    QTest::newRow("unknown field") << report::saveTemplate(foreign) << "Restos.SALDO";
}

void tst_TFRelatorio::carregarDeArquivo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    Fixture f(twoRows);
    QTemporaryDir dir;
    // The ".EMP" extension is one of those the open dialog's filter offers.
    const QString file = dir.filePath(QStringLiteral("REGISTRO.EMP"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const report::ReportLayout before = f.working.layout();
    f.interaction.expectOpenFile(QStringLiteral("Carregar de Arquivo"), file);
    if (refusal.isEmpty())
        f.interaction.expectInput(Namer, QStringLiteral("DE FORA"));
    else
        f.interaction.expectMessage(Attention);
    f.manager->CarregarDeArquivo();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    QCOMPARE(f.interaction.shown().first().text,
             QStringLiteral("Vestrani Relatórios (RTM,EMP)|*.RTM;*.EMP|Todos (*.*)|*.*"));
    const QList<StoredRow> rows = f.rows();
    if (!refusal.isEmpty()) {
        QVERIFY2(f.interaction.shown().last().text.contains(refusal),
                 qPrintable(f.interaction.shown().last().text));
        // A refused file adds no row and leaves the working report's layout as it was.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(f.working.layout(), before);
        return;
    }
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].nome, QStringLiteral("DE FORA"));
    // The row stores the file's bytes as read, not re-serialised.
    QCOMPARE(rows[0].layout, bytes);
    QCOMPARE(rows[0].padrao, QStringLiteral("N"));
    // The working report shows the loaded layout.
    QCOMPARE(f.working.layout().findItem(QStringLiteral("ppTitulo"))->text,
             QStringLiteral("DO ARQUIVO"));
}

void tst_TFRelatorio::padraoThenOriginal()
{
    Fixture f(twoRows);
    // Padrao on each row marks both rows as defaults without any dialog.
    for (const QString &name : {QStringLiteral("MEU"), QStringLiteral("VESTRANI")}) {
        QVERIFY(f.manager->selectNamed(name));
        f.manager->Padrao();
    }
    QCOMPARE(f.rows()[0].padrao, QStringLiteral("S"));
    QCOMPARE(f.rows()[1].padrao, QStringLiteral("S")); // several defaults may exist
    // Answering No to the question leaves the defaults as they were.
    f.interaction.expectMessage(
        Attention, DialogButton::No,
        QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"));
    f.manager->Original();
    QCOMPARE(f.rows()[0].padrao, QStringLiteral("S"));
    // Answering Yes clears every default and is followed by the success note.
    f.interaction.expectMessage(Attention, DialogButton::Yes)
        .expectMessage(Attention, DialogButton::Ok,
                       QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário "
                                      "Fechar a Tela Anterior..."));
    f.manager->Original();
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    for (const StoredRow &row : f.rows())
        QCOMPARE(row.padrao, QStringLiteral("N"));
    f.interaction.expectMessage(Attention, DialogButton::Ok,
                                QStringLiteral("Informações salvas com sucesso!"));
    // Ok shows the saved message and accepts the dialog.
    f.manager->Ok();
    QCOMPARE(f.manager->result(), int(QDialog::Accepted));
}

void tst_TFRelatorio::failedSaveRollsBackWhole_data()
{
    QTest::addColumn<QString>("refusedBy");
    QTest::addColumn<QString>("shown"); // a fragment of the translated message
    QTest::newRow("an update refused") << "trigger"
                                       << "Ocorreram Problemas...\n";
    QTest::newRow("key already taken") << "key"
                                       << "Violação de Chave Primária! Registro já Existe";
}

void tst_TFRelatorio::failedSaveRollsBackWhole()
{
    QFETCH(QString, refusedBy);
    QFETCH(QString, shown);
    Fixture f([&](sql::Connection &c) {
        // The key the table's generator gives next is taken, and the second row a transaction
        // updates is refused, so that the first one was written before the save failed.
        test::storeRow(c, 1, QStringLiteral("C"), test::titledTemplate(QStringLiteral("C")),
                       QStringLiteral("N"));
        test::storeRow(c, 1001, QStringLiteral("A"), test::titledTemplate(QStringLiteral("A")),
                       QStringLiteral("S"));
        test::storeRow(c, 1002, QStringLiteral("B"), test::titledTemplate(QStringLiteral("B")),
                       QStringLiteral("S"));
        // The trigger counts updates in a transaction context variable and raises the exception on
        // the second, so the first update is already written when the save fails.
        c.execute(QStringLiteral("CREATE EXCEPTION E_LAYOUT_TRAVADO 'layout travado'"));
        c.execute(QStringLiteral("CREATE TRIGGER RB_TRAVA FOR RB_RELATORIOS BEFORE UPDATE AS "
                                 "DECLARE n INTEGER; DECLARE ignored INTEGER; BEGIN "
                                 "n = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', "
                                 "'ESCRITAS') AS INTEGER), 0) + 1; "
                                 "ignored = RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITAS', n); "
                                 "IF (n = 2) THEN EXCEPTION E_LAYOUT_TRAVADO; END"));
    });
    const QList<StoredRow> before = f.rows();
    // Original must clear both defaults, A and B, so it meets the trigger. Incluir takes key 1
    // from the generator, and that key is already stored, so it meets the key violation.
    if (refusedBy == QLatin1String("trigger")) {
        // One row is written, the next refused: the written one must be as it was.
        f.interaction.expectMessage(Attention, DialogButton::Yes)
            .expectMessage(QStringLiteral("Erro"));
        f.manager->Original();
    } else {
        f.interaction.expectInput(Namer, QStringLiteral("NOVO"))
            .expectMessage(QStringLiteral("Erro"));
        f.manager->Incluir();
    }
    QVERIFY2(f.faults().isEmpty(), qPrintable(f.faults()));
    const ShownDialog &error = f.interaction.shown().last();
    QVERIFY2(error.text.contains(shown), qPrintable(error.text));
    // Both failures are shown as an error message, with the database error translated into the
    // fragment checked above.
    QCOMPARE(error.icon, MessageIcon::Error);
    const QList<StoredRow> after = f.rows();
    QCOMPARE(after.size(), before.size());
    // Rows match by index because both reads are ordered by name; the name and padrao of each row
    // must be as before, so A's written update was undone.
    for (qsizetype i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].nome, before[i].nome);
        QCOMPARE(after[i].padrao, before[i].padrao);
    }
    // The list shows what is stored, and nothing is left pending.
    QCOMPARE(f.manager->listed().size(), before.size());
    QVERIFY(!f.manager->store().hasPendingChanges());
}

void tst_TFRelatorio::previewZoomsInFivePercentSteps()
{
    Fixture f(twoRows);
    // Before a selection there is no preview.
    QVERIFY(!f.manager->preview());
    QVERIFY(f.manager->selectNamed(QStringLiteral("MEU")));
    report::PreviewWindow *preview = f.manager->preview();
    QVERIFY(preview);
    const int start = preview->zoomPercent();
    // Each zoom step is 5 percent: one step in and two steps out land 5 below the start.
    f.manager->zoomIn();
    QCOMPARE(preview->zoomPercent(), start + 5);
    f.manager->zoomOut();
    f.manager->zoomOut();
    QCOMPARE(preview->zoomPercent(), start - 5);
    // Zooming by steps leaves fitting to the page width off.
    QVERIFY(!preview->zoomsToPageWidth());
}

QTEST_MAIN(tst_TFRelatorio)
#include "tst_tfrelatorio.moc"
