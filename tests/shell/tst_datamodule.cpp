// SPDX-License-Identifier: GPL-3.0-or-later

// The data module: start-up against an exercise folder, its failures, and its small services.

#include "consolidation.h"
#include "datamodule.h"
#include "errortranslation.h"
#include "preparedstatement.h"
#include "scriptedinteraction.h"
#include "transaction.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace tessela;

namespace {

// The start-up reads one CADCLI row for exercise 2024, with PCASP 'S' and state 'SP'. It also
// reads LOGO.MOSTRA, and PARAMEDU.RD set to 'T'. FINAL and RECTAB start empty, so a test can add
// closing rows or heading rows.
const char *const Fixture = R"(
CREATE TABLE CADCLI (MEXER VARCHAR(4), EST CHAR(2), CGC VARCHAR(18), CLNT1 VARCHAR(80), ENDERE VARCHAR(200),
  PCASP CHAR(1), RODAPE VARCHAR(160), CONTROLE_RESERVA CHAR(1), CID VARCHAR(40), BLOQBANCO CHAR(1),
  BLOQNOME VARCHAR(60), BLOQMSG VARCHAR(200));
CREATE TABLE LOGO (LOGO BLOB SUB_TYPE 0, MOSTRA CHAR(1));
CREATE TABLE PARAMEDU (RD CHAR(1));
CREATE TABLE VERSAO (NROSCRIPT INTEGER);
CREATE TABLE FINAL (TIPO INTEGER, EMPRESA INTEGER, VINGRUPO CHAR(3), VINCODIGO CHAR(3), DATA DATE);
CREATE TABLE RECTAB (CODRE VARCHAR(13) NOT NULL PRIMARY KEY, NOMRE VARCHAR(60), NIVEL SMALLINT);
INSERT INTO CADCLI (MEXER, EST, CGC, CLNT1, ENDERE, PCASP)
  VALUES ('2024', 'SP', '12.345.678/0001-90', 'PREFEITURA MUNICIPAL DE SÃO TOMÉ', 'Praça da Matriz, 1', 'S');
INSERT INTO LOGO (MOSTRA) VALUES ('S');
INSERT INTO PARAMEDU (RD) VALUES ('T');
)";

// An exercise folder: VELQ.INI and ARQ2024/VELQ2024.FDB.
class Exercise
{
public:
    // Lays out an exercise folder the way the data module expects. VELQ.INI has CRLF lines and a
    // database path ending in '/'. The database file is created under ARQ2024 and loaded with
    // Fixture. iniExtra is appended after the base keys.
    explicit Exercise(const QByteArray &iniExtra = {})
    {
        QDir().mkpath(dir.path() + QStringLiteral("/ARQ2024"));
        QFile ini(dir.path() + QStringLiteral("/VELQ.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[VELQ]\r\nAno=2024\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados="
                  + dir.path().toLocal8Bit() + "/\r\n" + iniExtra);
        ini.close();
        sql::ConnectionParams p;
        p.database = dir.path() + QStringLiteral("/ARQ2024/VELQ2024.FDB");
        connection = std::make_unique<sql::Connection>(p);
        connection->createDatabase();
        connection->executeScript(QString::fromUtf8(Fixture));
    }
    // Dropping needs the fixture's connection open, which is why a test that closes it reopens it
    // before returning.
    ~Exercise() { connection->dropDatabase(); }
    // The folder with a trailing slash, as DataModuleSettings::fromEnvironment is given it in
    // every test.
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    // Declared before the connection, so the connection is destroyed first, after the destructor
    // body has dropped the database, and the folder is removed last.
    QTemporaryDir dir;
    std::unique_ptr<sql::Connection> connection;
};

} // namespace

class tst_DataModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnAnExercise();
    void startupFailures_data();
    void startupFailures();
    void databaseOpenInAnotherProgram();
    void rdAndClosingDate();
    void reserveCommitmentsSwitch_data();
    void reserveCommitmentsSwitch();
    void blockedDatabaseRead();
    void deductionHeading_data();
    void deductionHeading();
};

// Conexao is opened with the WIN1252 charset, while ConexaoAnt has none. End_CGC joins ENDERE and
// CGC with "     -     CNPJ:", and ANO embeds the exercise. TestaConexao succeeds for the current
// database with "D" and fails with "DA".
void tst_DataModule::startsOnAnExercise()
{
    Exercise ex;
    Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
    QVERIFY(dm.Conexao().isOpen());
    QVERIFY(dm.ConexaoAnt().isOpen());
    QCOMPARE(dm.Conexao().params().charset, QStringLiteral("WIN1252"));
    QVERIFY(dm.ConexaoAnt().params().charset.isEmpty());
    QCOMPARE(dm.cli().Exercicio(), QStringLiteral("2024"));
    QCOMPARE(dm.cdscliente().recordCount(), 1);
    QCOMPARE(dm.cdscliente().value(QStringLiteral("End_CGC")).toString(),
             QStringLiteral("Praça da Matriz, 1     -     CNPJ:12.345.678/0001-90"));
    QCOMPARE(dm.cdscliente().value(QStringLiteral("ANO")).toString(),
             QStringLiteral("Orçamento Programa     -     Exercício de  2024"));
    QCOMPARE(dm.cdsLogo().value(QStringLiteral("MOSTRA")).toString(), QStringLiteral("S"));
    QVERIFY(dm.isPCASP());
    QVERIFY(dm.isAudesp());
    QCOMPARE(dm.auditWord(), QStringLiteral("AUDESP"));
    QVERIFY(dm.TestaConexao(QStringLiteral("VELQ2024.FDB"), QStringLiteral("D")));
    QVERIFY(
        !dm.TestaConexao(QStringLiteral("VELQ2024.FDB"), QStringLiteral("DA"))); // no 2023 exercise
}

// case_ selects which part of the folder is missing or broken. The message column only needs to be
// contained in the error's text.
void tst_DataModule::startupFailures_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("message");
    QTest::newRow("no configuration file") << "noini"
                                           << "Arquivo de configuração não encontrado";
    QTest::newRow("empty Ano") << "noyear"
                               << "O exercício (chave Ano da seção [VELQ]) não está informado";
    QTest::newRow("no database")
        << "nodb"
        << "Base de Dados do sistema não encontrada VELQ2024.FDB!!! O Sistema será finalizado.";
    QTest::newRow("client library missing")
        << "nolib"
        << "Um arquivo DLL necessário para o correto funcionamento do "
           "sistema não foi encontrado (/nao/existe/libfbclient.so)";
}

// The INI is assembled piece by piece: "noyear" omits Ano, "nolib" adds a DLL path to a file that
// does not exist, and "noini" writes no file. "nodb" writes a full INI, but no database is ever
// created under ARQ2024. Each case must throw StartupError titled "Erro na Base de Dados".
void tst_DataModule::startupFailures()
{
    QFETCH(QString, case_);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/ARQ2024"));
    QByteArray ini
        = "[VELQ]\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + dir.path().toLocal8Bit() + "/\r\n";
    if (case_ != QLatin1String("noyear"))
        ini += "Ano=2024\r\n";
    if (case_ == QLatin1String("nolib"))
        ini += "DLL=/nao/existe/libfbclient.so\r\n";
    if (case_ != QLatin1String("noini")) {
        QFile f(dir.path() + QStringLiteral("/VELQ.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    try {
        Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
        // Reached only if the constructor returns instead of throwing.
        QFAIL("the data module started");
    } catch (const StartupError &e) {
        QCOMPARE(e.title(), QStringLiteral("Erro na Base de Dados"));
        QVERIFY2(e.text().contains(message), qPrintable(e.text()));
    }
}

void tst_DataModule::databaseOpenInAnotherProgram()
{
    // Another program holds the exercise with its own embedded engine (the command-line tool of
    // the Firebird utilities stands for it): the start-up says so, and that the file is there.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        QSKIP("isql-fb is not installed (package firebird3.0-utils)");
    Exercise ex;
    const QString database = ex.connection->params().database;
    // Closes the fixture's own attachment, so that only the other process holds the file when the
    // data module starts.
    ex.connection->close();
    QProcess other;
    other.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       QStringLiteral("-password"), QStringLiteral("masterkey"), database});
    QVERIFY(other.waitForStarted());
    other.write("SELECT 'ABERTA' FROM RDB$DATABASE;\n");
    // Waits until isql has answered the query, so its attachment exists before Tdm tries to open.
    // Each wait lasts up to a minute, and isql's error output is printed if one runs out.
    while (!other.readAllStandardOutput().contains("ABERTA"))
        QVERIFY2(other.waitForReadyRead(60000), qPrintable(other.readAllStandardError()));
    try {
        Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
        QFAIL("the data module started on a database held by another program");
    } catch (const StartupError &e) {
        QVERIFY2(e.text().startsWith(QStringLiteral(
                     "A Base de Dados do sistema VELQ2024.FDB está aberta em outro programa")),
                 qPrintable(e.text()));
    }
    // Closing isql's input ends it and releases the database file.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(60000));
    ex.connection->open(); // the exercise is free again: the fixture drops it
}

// RD() gives " " while PARAMEDU.RD is 'T'. With 'F' and an alias, it excludes commitments of type
// RD and those whose PKEMPA points at one. closingDate is 31 December of the exercise without a
// FINAL row, and FINAL.DATA once one exists. With userFilter on, FINAL is ignored again.
// DATA_FINAL writes the same date month/day/year.
void tst_DataModule::rdAndClosingDate()
{
    Exercise ex;
    Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
    QCOMPARE(dm.RD(), QStringLiteral(" "));
    dm.Conexao().execute(QStringLiteral("update paramedu set RD='F' "));
    QCOMPARE(dm.RD(QStringLiteral("DESPES")),
             QStringLiteral(
                 " AND ((DESPES.TPEM<>'RD' OR DESPES.TPEM IS NULL) AND (DESPES.PKEMPA IS NULL OR "
                 "DESPES.PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD'))) "));

    ConsolidationContext context;
    QCOMPARE(dm.closingDate(context), QDate(2024, 12, 31)); // FINAL without a row
    QCOMPARE(dm.DATA_FINAL(context), QStringLiteral("12/31/2024"));
    dm.Conexao().execute(QStringLiteral("INSERT INTO FINAL (TIPO, DATA) VALUES (1, '2024-06-30')"));
    QCOMPARE(dm.closingDate(context), QDate(2024, 6, 30));
    QCOMPARE(dm.DATA_FINAL(context), QStringLiteral("06/30/2024"));
    context.userFilter = true;
    QCOMPARE(dm.closingDate(context), QDate(2024, 12, 31));
    QCOMPARE(dm.DATA_FINAL(context), QStringLiteral("12/31/2024"));
}

// Only 'F' reads as "do not enter". 'T', 'N' and a null column all read as entering.
void tst_DataModule::reserveCommitmentsSwitch_data()
{
    QTest::addColumn<QVariant>("stored"); // PARAMEDU.RD; null for a null column
    QTest::addColumn<bool>("enter");
    QTest::newRow("T") << QVariant(QStringLiteral("T")) << true;
    QTest::newRow("F") << QVariant(QStringLiteral("F")) << false;
    QTest::newRow("N, as the demo stores it") << QVariant(QStringLiteral("N")) << true;
    QTest::newRow("null") << QVariant() << true;
}

// The switch of the main window's menu: read from PARAMEDU.RD and written back, committed (the
// fixture's own connection, another attachment, reads it).
void tst_DataModule::reserveCommitmentsSwitch()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, enter);
    Exercise ex;
    // A null QVariant becomes an SQL NULL, not an empty string.
    ex.connection->execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"),
                           {stored.isNull() ? sql::Value() : sql::Value(stored.toString())});
    Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
    QCOMPARE(dm.reserveCommitmentsEnter(), enter);

    // Stores the opposite value, which the fixture's separate attachment must then read as 'T' or
    // 'F'.
    dm.setReserveCommitmentsEnter(!enter);
    QCOMPARE(ex.connection->scalar(QStringLiteral("SELECT RD FROM PARAMEDU")).toString(),
             enter ? QStringLiteral("F") : QStringLiteral("T"));
    QCOMPARE(dm.reserveCommitmentsEnter(), !enter);
    // RD() adds no condition exactly when reserve commitments enter.
    QCOMPARE(dm.RD() == QStringLiteral(" "), !enter);
}

// readDatabaseBlock returns CADCLI's BLOQ columns. Passing it to DatabaseErrorRules lets the
// blocked-database message name the user who set the block.
void tst_DataModule::blockedDatabaseRead()
{
    Exercise ex;
    ex.connection->execute(QStringLiteral(
        "UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'ANA', BLOQMSG = 'Fechamento'"));
    Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
    const std::optional<DatabaseBlock> block = dm.readDatabaseBlock();
    QVERIFY(block.has_value());
    QCOMPARE(block->bloqBanco, QStringLiteral("S"));
    QCOMPARE(block->bloqNome, QStringLiteral("ANA"));
    const QList<UserMessage> shown = DatabaseErrorRules([&] {
                                         return dm.readDatabaseBlock();
                                     }).translate(QStringLiteral("FALHA CATASTRóFICA"));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().text.contains(QStringLiteral("Usuário responsável pelo bloqueio: ANA")));
}

// After two start-ups, exactly one row under '9700.00.' must exist, at level 2. If none exists, it
// is written with the data module's own name. An existing heading's name is kept, and any code
// under 9700.00 counts as the heading.
void tst_DataModule::deductionHeading_data()
{
    QTest::addColumn<QStringList>("before"); // RECTAB rows "code|name" before the first open
    QTest::addColumn<QStringList>("after");  // the rows with codes '9700.00.…' after two opens
    QTest::newRow("missing: written once")
        << QStringList{} << QStringList{"9700.00.00.00|Deduções p/ formação do FUNDEB|2"};
    QTest::newRow("the heading of the exercise's own is kept")
        << QStringList{"9700.00.00.00|DEDUÇÕES FUNDEB"}
        << QStringList{"9700.00.00.00|DEDUÇÕES FUNDEB|2"};
    QTest::newRow("any code under it stands for it")
        << QStringList{"9700.00.01.00|FUNDEB - FPM"} << QStringList{"9700.00.01.00|FUNDEB - FPM|2"};
}

void tst_DataModule::deductionHeading()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    Exercise ex;
    for (const QString &row : before)
        ex.connection->execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, 2)"),
            {row.section(u'|', 0, 0), row.section(u'|', 1, 1)});
    // Opening twice shows the heading is not written a second time. Each const Tdm is destroyed at
    // the end of its loop pass.
    for (int open = 0; open < 2; ++open)
        const Tdm dm(DataModuleSettings::fromEnvironment(ex.folder()));
    QStringList rows;
    // A read-only transaction on the fixture's own attachment. Each row is rebuilt as
    // code|name|level, to compare with the data column.
    sql::Transaction tx(*ex.connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet r = ex.connection
                           ->prepare(tx, QStringLiteral("SELECT CODRE, NOMRE, NIVEL FROM RECTAB "
                                                        "WHERE CODRE LIKE '9700.00.%' ORDER BY 1"))
                           .open(tx);
    while (r.next())
        rows << r.value(0).toString() + u'|' + r.value(1).toString() + u'|'
                    + QString::number(r.value(2).toInt());
    QCOMPARE(rows, after);
}

QTEST_GUILESS_MAIN(tst_DataModule)
#include "tst_datamodule.moc"
