// SPDX-License-Identifier: GPL-3.0-or-later

// The client parameters: load with the column repair, the logical-database filter, the module
// parameters and single columns read and written.

#include "cadcli.h"
#include "connection.h"
#include "tempdatabase.h"

#include <QtTest>

using namespace tessela;
using tessela::test::TempDatabase;

namespace {

// CADCLI lacks several columns that the load adds. The SET_CONTEXTO procedure stores a value in
// the USER_SESSION context. The CONFIG_VELQ value is padded with spaces so that trimming can be
// checked. VERSAO starts empty.
const char *const Fixture = R"(
CREATE TABLE CADCLI (MEXER VARCHAR(4), EST CHAR(2), CGC VARCHAR(18), CLNT1 VARCHAR(80), CONTROLE_RESERVA CHAR(1),
  CID VARCHAR(40), ENDERE VARCHAR(200), TRAVA DATE, TRAVADIARIO DATE, TRANSP_WEB CHAR(1));
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));
CREATE TABLE CONFIG_VELQ (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), VALOR VARCHAR(200));
CREATE TABLE VERSAO (NROSCRIPT INTEGER);
SET TERM ^ ;
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
DECLARE VARIABLE R INTEGER;
BEGIN
  R = RDB$SET_CONTEXT('USER_SESSION', NOME, VALOR);
END^
SET TERM ; ^
INSERT INTO CADCLI (MEXER, EST, CGC, CLNT1, CONTROLE_RESERVA, CID, ENDERE, TRAVA)
  VALUES ('2024', 'SP', '12.345.678/0001-90', 'PREFEITURA MUNICIPAL DE SÃO TOMÉ', 'S', 'São Tomé', 'Praça da Matriz, 1', '2024-03-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');
INSERT INTO CONFIG_VELQ VALUES ('TESSELA', 'MODELO', '  2009  ');
)";

} // namespace

class tst_CadCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadRepairsMissingColumns();
    void filtraDB_data();
    void filtraDB();
    void parametersAndColumns();
};

void tst_CadCli::loadRepairsMissingColumns()
{
    TempDatabase db(QString::fromUtf8(Fixture));
    // The second argument is the logical-database index; -1 means no index.
    TCadCli cli(db.connection(), -1);
    QCOMPARE(cli.Exercicio(), QStringLiteral("2024"));
    QCOMPARE(cli.Estado(), QStringLiteral("SP"));
    QCOMPARE(cli.CLNT1(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ"));
    QVERIFY(cli.CONTROLE_RESERVA());
    // PCASP did not exist in the fixture, so it was added by the load and reads as false.
    QVERIFY(!cli.PCASP()); // the column was missing: added, read as empty
    for (const char *column :
         {"SEMXML", "CICLO_PPA", "PCASP", "CIDADE_IBGE", "CARREGA_XML", "EMPRESA"})
        QVERIFY2(
            db.connection().columnExists(QStringLiteral("CADCLI"), QString::fromLatin1(column)),
            column);
    // The repair also reaches TABEMPRESA, which gains a TIPO column.
    QVERIFY(db.connection().columnExists(QStringLiteral("TABEMPRESA"), QStringLiteral("TIPO")));
    // The context was set with the index, even -1.
    QCOMPARE(db.connection()
                 .scalar(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM "
                                        "RDB$DATABASE"))
                 .toString(),
             QStringLiteral("-1"));
    // A second load finds every column and changes nothing.
    db.connection().execute(QStringLiteral("UPDATE CADCLI SET PCASP = 'S'"));
    // refreshConnection reloads the row, so the PCASP value written above now reads as true.
    cli.refreshConnection(-1);
    QVERIFY(cli.PCASP());
}

void tst_CadCli::filtraDB_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("filter");
    // Each row gives the index, the VERSAO script number, the alias and keyword passed to
    // FiltraDB, and the filter text expected. Index -1 gives no filter.
    QTest::newRow("index -1") << -1 << 15344 << "A"
                              << "WHERE"
                              << "";
    QTest::newRow("index 3, new structure") << 3 << 15344 << "A"
                                            << "WHERE"
                                            << "  WHERE A.DB = 3 ";
    // With no alias, the column is named bare ("DB = 3"). With a blank keyword, only the condition
    // is returned.
    QTest::newRow("index 3, no alias") << 3 << 15344 << ""
                                       << "AND"
                                       << "  AND DB = 3 ";
    QTest::newRow("index 3, no keyword") << 3 << 15344 << "A"
                                         << " "
                                         << " A.DB = 3 ";
    // With script 15343 no filter is given even for index 3, while 15344 gives one.
    QTest::newRow("index 3, old structure") << 3 << 15343 << "A"
                                            << "WHERE"
                                            << "";
}

void tst_CadCli::filtraDB()
{
    QFETCH(int, index);
    QFETCH(int, script);
    QFETCH(QString, alias);
    QFETCH(QString, keyword);
    QFETCH(QString, filter);
    TempDatabase db(QString::fromUtf8(Fixture));
    // The script number is bound as a parameter into VERSAO before the load reads it.
    db.connection().execute(QStringLiteral("INSERT INTO VERSAO VALUES (?)"), {script});
    // The logical-database column, for the load to read with a filter.
    db.connection().executeScript(
        QStringLiteral("ALTER TABLE CADCLI ADD DB INTEGER;\nUPDATE CADCLI SET DB = 3;"));
    TCadCli cli(db.connection(), index);
    QCOMPARE(cli.FiltraDB(alias, keyword), filter);
    QCOMPARE(cli.Exercicio(), QStringLiteral("2024"));
}

void tst_CadCli::parametersAndColumns()
{
    TempDatabase db(QString::fromUtf8(Fixture));
    TCadCli cli(db.connection(), -1);
    // The stored "  2009  " is returned trimmed. A parameter that does not exist gives a null
    // QString.
    QCOMPARE(cli.RETORNA_PARAMETRO(QStringLiteral("TESSELA"), QStringLiteral("MODELO")),
             QStringLiteral("2009"));
    QCOMPARE(cli.RETORNA_PARAMETRO(QStringLiteral("TESSELA"), QStringLiteral("NADA")), QString());

    // The column name is matched without regard to case: "cid" reads CID.
    QCOMPARE(cli.GetCampo(QStringLiteral("cid")), QStringLiteral("São Tomé"));
    try {
        // Reading a column that does not exist throws std::runtime_error with the message checked
        // below.
        cli.GetCampo(QStringLiteral("INEXISTENTE"));
        QFAIL("a missing column was read");
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("Campo: INEXISTENTE não encontrado na tabela cadcli.\r\nPor favor "
                                "atualizar o sistema "
                                "ou entra em contato com o nosso suporte"));
    }
    // The value is bound: an apostrophe is data, not SQL.
    cli.SetCampo(QStringLiteral("CID"), QStringLiteral("Pau D'Arco"));
    QCOMPARE(cli.GetCampo(QStringLiteral("CID")), QStringLiteral("Pau D'Arco"));
    // An empty QString is written as SQL NULL, not as an empty text.
    cli.SetCampo(QStringLiteral("TRANSP_WEB"), QString());
    QVERIFY(db.connection().scalar(QStringLiteral("SELECT TRANSP_WEB FROM CADCLI")).isNull());
    // A column name that is not a plain name, such as "CID = NULL, CLNT1", throws
    // std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        cli.SetCampo(QStringLiteral("CID = NULL, CLNT1"), QStringLiteral("x")));

    // The lock date is cached: written through SetTRAVA, the cached value stays.
    QCOMPARE(cli.GetTRAVA(), QStringLiteral("31/03/2024"));
    // SetTRAVA takes an ISO date and writes it to the database. GetTRAVA keeps returning the value
    // cached at load, while GetCampo reads the new value from the table.
    cli.SetTRAVA(QStringLiteral("2024-06-30"));
    QCOMPARE(cli.GetTRAVA(), QStringLiteral("31/03/2024"));
    QCOMPARE(cli.GetCampo(QStringLiteral("TRAVA")), QStringLiteral("30/06/2024"));
    // GetEmpresa returns an empty string here; the EMPRESA column was added by the load and has no
    // value.
    QCOMPARE(cli.GetEmpresa(), QString());
}

QTEST_GUILESS_MAIN(tst_CadCli)
#include "tst_cadcli.moc"
