// SPDX-License-Identifier: GPL-3.0-or-later

// The signature store, VerificaAssinatura and the signature dialog TFDefineAssina.

#include "schema.h"
#include "scriptedinteraction.h"
#include "signaturestore.h"
#include "tempdatabase.h"
#include "tfdefineassina.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

// Builds one record for the given entity code, which is stored as given. The three blocks differ
// in flag (true, false, true), texts and tipo (1, 2, 0), so a comparison notices a block swapped,
// lost or reset.
SignatureRecord sample(const QString &entity)
{
    SignatureRecord r;
    r.codEmpresa = entity;
    r.esquerda = {true, QStringLiteral("ANA PREFEITA"), QStringLiteral("Prefeita"),
                  QStringLiteral("111.111.111-11"), 1};
    r.centro
        = {false, QStringLiteral("BRUNO"), QStringLiteral("Contador"), QStringLiteral("222"), 2};
    r.direita
        = {true, QStringLiteral("CARLA"), QStringLiteral("Tesoureira"), QStringLiteral("333"), 0};
    return r;
}

} // namespace

// Each slot makes its own temporary store or database, and database() is the only shared setup.
class tst_Signatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalize_data();
    void normalize();
    void storeRoundTrip();
    void twoWorkstationsKeepEachOthersRecords();
    void verificaAssinatura_data();
    void verificaAssinatura();
    void dialogHeader_data();
    void dialogHeader();
    void dialogNewEntityDefaults();
    void roleMapping();

private:
    std::unique_ptr<test::TempDatabase> database();
};

// Gives a fresh temporary database with the schema and one TABEMPRESA row for entity 12.
// roleMapping reads the accountant and authority from that row, and dialogHeader reads its name.
std::unique_ptr<test::TempDatabase> tst_Signatures::database()
{
    auto db = std::make_unique<test::TempDatabase>();
    database::Schema::create(db->connection());
    // The row inserted below sets CARGO_CONTADOR, and roleColumns(2) names it, so the column is
    // added before the insert.
    db->connection().execute(
        QStringLiteral("ALTER TABLE TABEMPRESA ADD CARGO_CONTADOR VARCHAR(40)"));
    db->connection().execute(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, CPF_CONT, NOME_AUTORID, "
        "CARGO_AUTORID, CPF_AUTORID) VALUES (12, 'CÂMARA MUNICIPAL', 'DORA CONTADORA', 'Contadora "
        "CRC 1', '444.444.444-44', 'EDU PRESIDENTE', 'Presidente', '555')"));
    return db;
}

void tst_Signatures::normalize_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("normal");
    // Worked cases of normalizeEntity. Leading zeros go (0012 -> 12), an empty code becomes 0,
    // letters are dropped (00012a -> 12), more than four digits keep the rightmost four (123456 ->
    // 3456), and text after the leading digits leaves only those digits (1 from the SQL-like
    // text).
    QTest::newRow("leading zeros") << "0012"
                                   << "12";
    QTest::newRow("plain") << "12"
                           << "12";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("letters dropped") << "00012a"
                                     << "12";
    QTest::newRow("rightmost four") << "123456"
                                    << "3456";
    QTest::newRow("sql text") << "1'; DROP TABLE X"
                              << "1";
}

void tst_Signatures::normalize()
{
    QFETCH(QString, entity);
    QTEST(SignatureStore::normalizeEntity(entity), "normal");
}

void tst_Signatures::storeRoundTrip()
{
    QTemporaryDir dir;
    const QString file = SignatureStore::fileNameIn(dir.path() + QStringLiteral("\\ARQ2024\\"));
    QCOMPARE(file, dir.path() + QStringLiteral("/ARQ2024/ASSINATURA_RELATORIO.XML"));
    {
        // The writing store lives in its own scope, so the reread below is a new instance that
        // sees only what reached the file.
        SignatureStore store(file);
        store.open(); // created empty when missing
        QVERIFY(QFile::exists(file));
        QCOMPARE(store.CdsAssinatura().recordCount(), 0);
        // 0012 and 12 normalize to the same entity, so the edited record replaces this one. Adding
        // entity 0 then gives the two records counted after the reread.
        store.save(sample(QStringLiteral("0012")));
        SignatureRecord changed = sample(QStringLiteral("12"));
        changed.direita.nome = QStringLiteral("CARLA SOUZA");
        store.save(changed); // the same entity: edited, not appended
        store.save(sample(QStringLiteral("0")));
    }
    SignatureStore reread(file);
    reread.open();
    QCOMPARE(reread.CdsAssinatura().recordCount(), 2);
    // find normalizes its argument too: asked as 0012, it returns the record saved as 12, with the
    // edited right-hand name.
    const std::optional<SignatureRecord> found = reread.find(QStringLiteral("0012"));
    QVERIFY(found.has_value());
    SignatureRecord expected = sample(QStringLiteral("12"));
    expected.direita.nome = QStringLiteral("CARLA SOUZA");
    QCOMPARE(*found, expected);
    // assinaturas gives the record as flat fields, and NOME_DIREITA carries direita.nome.
    QCOMPARE(reread.assinaturas(QStringLiteral("12")).NOME_DIREITA, QStringLiteral("CARLA SOUZA"));
    // An entity never saved gives an empty optional, not a default record.
    QVERIFY(!reread.find(QStringLiteral("7")).has_value());
    // Only the store is left in the folder (the save went through a renamed temporary file).
    QCOMPARE(QDir(dir.path() + QStringLiteral("/ARQ2024")).entryList(QDir::Files),
             QStringList{QStringLiteral("ASSINATURA_RELATORIO.XML")});
}

// Two workstations with the store open at once: each saves its own entity, and neither record is
// lost to the other's save.
void tst_Signatures::twoWorkstationsKeepEachOthersRecords()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ASSINATURA_RELATORIO.XML"));
    // Both stores open the file before either saves. The test requires each save to keep what the
    // other store wrote in the meantime.
    SignatureStore first(file);
    first.open();
    SignatureStore second(file);
    second.open();
    // Only the second store is filtered, on entity 5, which no saved record has. Its saves must
    // still keep and edit records outside that filter.
    second.filterEntity(QStringLiteral("5"));
    first.save(sample(QStringLiteral("1")));
    second.save(sample(QStringLiteral("2")));
    SignatureRecord changed = sample(QStringLiteral("1"));
    changed.centro.nome = QStringLiteral("OUTRO NOME");
    second.save(changed); // an edit of the record the other workstation wrote
    // The first store saves again after the second store's two saves. The reread count of 3 and
    // the edited centre name show that neither the entity 2 record nor the edit of entity 1 was
    // lost.
    first.save(sample(QStringLiteral("3")));

    SignatureStore reread(file);
    reread.open();
    QCOMPARE(reread.CdsAssinatura().recordCount(), 3);
    QCOMPARE(reread.find(QStringLiteral("1"))->centro.nome, QStringLiteral("OUTRO NOME"));
    QVERIFY(reread.find(QStringLiteral("2")).has_value());
    QVERIFY(reread.find(QStringLiteral("3")).has_value());
    // The workstation's own filter is kept across the save; the lock is gone.
    QVERIFY(second.CdsAssinatura().filtered());
    QCOMPARE(second.CdsAssinatura().filter(), QStringLiteral(" COD_EMPRESA = '5'"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("ASSINATURA_RELATORIO.XML")});
}

void tst_Signatures::verificaAssinatura_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("answer"); // DialogButton, None when no question is expected
    QTest::addColumn<bool>("result");
    // visible is the record count the store shows after the call. It is 1 when the asked entity
    // has a record and 0 otherwise, because the store is left filtered on the asked entity.
    QTest::addColumn<int>("visible");

    // 0012 is found as the stored 12, so no question is asked and the result is true. Entity 3 has
    // no record, so the question is asked: Yes gives false (define now) and No gives true (print
    // without).
    QTest::newRow("0012 found as 12") << "12"
                                      << "0012" << int(DialogButton::None) << true << 1;
    QTest::newRow("none, yes: define now") << "12"
                                           << "3" << int(DialogButton::Yes) << false << 0;
    QTest::newRow("none, no: print without") << "12"
                                             << "3" << int(DialogButton::No) << true << 0;
}

void tst_Signatures::verificaAssinatura()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(int, answer);
    QTemporaryDir dir;
    SignatureStore store(dir.filePath(QStringLiteral("ASSINATURA_RELATORIO.XML")));
    store.open();
    store.save(sample(stored));
    ScriptedInteraction ui;
    // The question is scripted only for rows with an answer. Its text quotes the entity as asked,
    // which is 3 on both rows that ask.
    if (DialogButton(answer) != DialogButton::None)
        ui.expectMessage(
            QStringLiteral("Definir Assinaturas?"), DialogButton(answer),
            QStringLiteral(
                "Relatório sem Assinatura definida para a Entidade: \"3\" \nDeseja definir as "
                "assinaturas agora?\n\nObs.: Caso escolha \"NÃO\" o relatório será apresentado "
                "sem as assinaturas."));
    QTEST(VerificaAssinatura(store, asked, ui), "result");
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // When the question was shown, it must default to No and carry the question icon.
    if (!ui.shown().isEmpty()) {
        QCOMPARE(ui.shown().first().defaultButton, DialogButton::No);
        QCOMPARE(ui.shown().first().icon, MessageIcon::Question);
    }
    QTEST(store.CdsAssinatura().recordCount(), "visible"); // the store stays filtered on the entity
}

// An empty entity gives 0 with Consolidado. Entity 0012 shows its normalized code and the
// TABEMPRESA name. An entity with no TABEMPRESA row keeps its code and falls back to Consolidado.
void tst_Signatures::dialogHeader_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("header");
    QTest::newRow("consolidated") << ""
                                  << " Empresa: 0 - Consolidado. ";
    QTest::newRow("found") << "0012"
                           << " Empresa: 12 - CÂMARA MUNICIPAL";
    QTest::newRow("unknown") << "99"
                             << " Empresa: 99 - Consolidado. ";
}

void tst_Signatures::dialogHeader()
{
    QFETCH(QString, entity);
    auto db = database();
    QTemporaryDir dir;
    SignatureStore store(dir.filePath(QStringLiteral("A.XML")));
    ScriptedInteraction ui;
    // The store is never opened here, so the header and title come from the database and the
    // entity alone.
    TFDefineAssina dialog(db->connection(), store, ui, entity, QStringLiteral("06"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Definições de Assinaturas para os Relatórios"));
    QTEST(dialog.header(), "header");
}

void tst_Signatures::dialogNewEntityDefaults()
{
    auto db = database();
    QTemporaryDir dir;
    SignatureStore store(dir.filePath(QStringLiteral("A.XML")));
    store.open();
    // The store holds only entity 1, so entity 12 opens in the dialog with no saved record.
    store.save(sample(QStringLiteral("1")));
    ScriptedInteraction ui;
    // Confirmar must show this message, answered with Ok, and no other.
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("Salvo com Sucesso!"));
    TFDefineAssina dialog(db->connection(), store, ui, QStringLiteral("12"));
    // With no saved record, each of the three blocks starts with flag true, empty texts and tipo
    // 0.
    for (int side = 0; side < 3; ++side)
        QCOMPARE(dialog.block(side), (SignatureBlock{true, QString(), QString(), QString(), 0}));
    dialog.Confirmar();
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    SignatureStore reread(store.fileName());
    reread.open();
    const std::optional<SignatureRecord> saved = reread.find(QStringLiteral("12"));
    QVERIFY(saved.has_value());
    // Confirming without changes saves those defaults for entity 12, as a new record beside entity
    // 1.
    QCOMPARE(saved->centro, (SignatureBlock{true, QString(), QString(), QString(), 0}));
    QCOMPARE(reread.find(QStringLiteral("1"))->esquerda.nome,
             QStringLiteral("ANA PREFEITA")); // others kept
}

void tst_Signatures::roleMapping()
{
    auto db = database();
    QTemporaryDir dir;
    SignatureStore store(dir.filePath(QStringLiteral("A.XML")));
    store.open();
    store.save(sample(QStringLiteral("12")));
    ScriptedInteraction ui;
    TFDefineAssina dialog(db->connection(), store, ui, QStringLiteral("12"));
    QCOMPARE(dialog.block(0), sample(QStringLiteral("12")).esquerda); // loaded from the store

    dialog.chooseRole(1, 2); // CONTADOR in the centre
    // Role 2 fills the centre block from the accountant columns of the TABEMPRESA row and sets
    // tipo to the role number, and the centre combo shows the role's name.
    QCOMPARE(dialog.block(1).nome, QStringLiteral("DORA CONTADORA"));
    QCOMPARE(dialog.block(1).cargo, QStringLiteral("Contadora CRC 1"));
    QCOMPARE(dialog.block(1).cpf, QStringLiteral("444.444.444-44"));
    QCOMPARE(dialog.block(1).tipo, 2);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("ComboTipoCEN"))->currentText(),
             QStringLiteral("CONTADOR"));

    dialog.chooseRole(0, 1); // AUTORIDADE on the left
    QCOMPARE(dialog.block(0).nome, QStringLiteral("EDU PRESIDENTE"));
    QCOMPARE(dialog.block(0).cargo, QStringLiteral("Presidente"));

    dialog.chooseRole(1, 0); // the blank entry reloads the block from the store
    QCOMPARE(dialog.block(1).nome, QStringLiteral("BRUNO"));
    QCOMPARE(dialog.block(1).cargo, QStringLiteral("Contador"));

    // roleColumns maps a role number to its TABEMPRESA column names: role 2 gives the
    // CARGO_CONTADOR column that database() adds. roleNames has six entries, one for each role
    // number 0 to 5, where 0 is the blank entry.
    QCOMPARE(roleColumns(2).cargo, QStringLiteral("CARGO_CONTADOR"));
    QCOMPARE(roleColumns(4).nome, QStringLiteral("NOME_ORDENA"));
    QCOMPARE(roleColumns(5).cpf, QStringLiteral("CPF_FINAN"));
    QCOMPARE(roleNames().size(), 6);
}

QTEST_MAIN(tst_Signatures)
#include "tst_signatures.moc"
