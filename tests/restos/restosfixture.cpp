// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosfixture.h"

#include "preparedstatement.h"
#include "schema.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace tessela::test {

namespace {

// SQL run once per exercise after the schema exists. It adds the APAGAR_TESTE table and alters
// CALCULA_APAGAR, which the schema must already define, so that the procedure returns the
// APAGAR_TESTE rows whose DATAREF equals its argument. SET TERM switches the terminator to ^ so
// the procedure body, with its own semicolons, stays one statement. The rows after it give the
// link codes 001/110 and 002/220, entities 1 and 2 (2 with a blank CODAUDESP), the organ and unit
// behind CODLO 0201001, and creditor 1, which the defaults of fiche() and Commitment refer to.
const char *const FixtureScript = R"(
CREATE TABLE APAGAR_TESTE (
  DATAREF DATE, PKEMP INTEGER, NEMPG INTEGER, FICHA INTEGER, CODIF INTEGER,
  VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3),
  VADEM NUMERIC(15,2), VAPAG NUMERIC(15,2), VALIQ NUMERIC(15,2),
  CATEGORIA VARCHAR(1), GRUPO VARCHAR(1), MODALIDADE VARCHAR(2), ELEMENTO VARCHAR(2),
  DESDOBRO VARCHAR(2), CATEC VARCHAR(12),
  APAGAR NUMERIC(15,2), PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2));
SET TERM ^ ;
ALTER PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
  PKEMP INTEGER, NEMPG INTEGER, FICHA INTEGER, CODIF INTEGER,
  VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3),
  VADEM NUMERIC(15,2), VAPAG NUMERIC(15,2), VALIQ NUMERIC(15,2),
  CATEGORIA VARCHAR(1), GRUPO VARCHAR(1), MODALIDADE VARCHAR(2), ELEMENTO VARCHAR(2),
  DESDOBRO VARCHAR(2), CATEC VARCHAR(12),
  APAGAR NUMERIC(15,2), PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2))
AS
BEGIN
  FOR SELECT PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, VAPAG, VALIQ, CATEGORIA, GRUPO,
             MODALIDADE, ELEMENTO, DESDOBRO, CATEC, APAGAR, PROCESSADO, NPROCESSADO
      FROM APAGAR_TESTE WHERE DATAREF = :DATA
      INTO :PKEMP, :NEMPG, :FICHA, :CODIF, :VINGRUPO, :VINCODIGO, :VADEM, :VAPAG, :VALIQ, :CATEGORIA,
           :GRUPO, :MODALIDADE, :ELEMENTO, :DESDOBRO, :CATEC, :APAGAR, :PROCESSADO, :NPROCESSADO
  DO SUSPEND;
END^
SET TERM ; ^
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'Geral');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'Educação');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '110', 'Recursos Ordinários');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '220', 'Salário-Educação');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', '123');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA', ' ');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', '45');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '01', '001', '0201001', 'GABINETE', '678');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR UM');
)";

} // namespace

RestosExercise::RestosExercise(const QString &est, const QString &mexer, const QString &pcasp,
                               bool server)
    : m_mexer(mexer)
{
    // The database always lives in ARQ2024/VELQ2024.FDB and VELQ.INI says Ano=2024, whatever mexer
    // is; mexer only reaches CADCLI and the date of the APAGAR_TESTE rows.
    const QString folder = m_dir.path() + QStringLiteral("/ARQ2024");
    QDir().mkpath(folder);
    QString host;
    // Asking for the server without a configured host throws, so the test stops instead of running
    // embedded.
    if (server) {
        host = TempDatabase::serverHost();
        if (host.isEmpty())
            throw std::runtime_error("no Firebird server configured");
        // The server runs as its own user and must be able to create the file here.
        for (const QString &path : {m_dir.path(), folder})
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                            | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther);
    }
    QFile ini(m_dir.path() + QStringLiteral("/VELQ.INI"));
    ini.open(QIODevice::WriteOnly);
    // One key per CRLF-terminated line; Caminho_Base_Dados is the temporary folder with a trailing
    // slash, the folder that holds ARQ2024.
    ini.write("[VELQ]\r\nAno=2024\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados="
              + m_dir.path().toLocal8Bit() + "/\r\n");
    // Servidor is written only in server mode; otherwise VELQ.INI names no host.
    if (!host.isEmpty())
        ini.write("Servidor=" + host.toLocal8Bit() + "\r\n");
    ini.close();
    // Firebird's host:path form in server mode, the bare path when embedded: host "db" gives
    // "db:<dir>/ARQ2024/VELQ2024.FDB".
    m_params.database = (host.isEmpty() ? QString() : host + QLatin1Char(':')) + folder
                        + QStringLiteral("/VELQ2024.FDB");
    // createDatabase makes the file, and the connection stays in m_db for the setup steps that
    // follow.
    m_db = std::make_unique<sql::Connection>(m_params);
    m_db->createDatabase();
    // The schema goes in before FixtureScript, whose ALTER PROCEDURE and INSERTs need its
    // procedure and tables.
    database::Schema::create(*m_db);
    m_db->executeScript(QString::fromUtf8(FixtureScript));
    // The parameters bind in column order MEXER, EST, PCASP, which differs from the constructor's
    // est, mexer, pcasp order.
    m_db->execute(
        QStringLiteral(
            "INSERT INTO CADCLI (MEXER, EST, PCASP, CLNT1) VALUES (?, ?, ?, 'MUNICÍPIO')"),
        {mexer, est, pcasp});
}

// After release() emptied m_db, a new connection is made on the same parameters and opened with
// open(), not createDatabase(), since the file already exists.
sql::Connection &RestosExercise::db()
{
    if (!m_db) {
        m_db = std::make_unique<sql::Connection>(m_params);
        m_db->open();
    }
    return *m_db;
}

// The data module goes first so that its connection is closed. db() then reopens the fixture's
// connection if release() closed it, and drops the database; m_dir, declared first, is destroyed
// last, after the drop.
RestosExercise::~RestosExercise()
{
    m_dm.reset();
    db().dropDatabase();
}

void RestosExercise::release()
{
    m_dm.reset();
    m_db.reset();
}

// Built on first use from the folder path with a trailing slash, the folder that holds VELQ.INI;
// after release() the next call builds a new one.
Tdm &RestosExercise::dm()
{
    if (!m_dm)
        m_dm = std::make_unique<Tdm>(
            DataModuleSettings::fromEnvironment(m_dir.path() + QLatin1Char('/')));
    return *m_dm;
}

// Program 04.122.0002.2001, type NV, and source, fund and link 001/110 are fixed. An empty balco
// or rproc is stored as null, not as an empty string.
void RestosExercise::fiche(int ficha, const QString &extra, const QString &balco, int empresa,
                           const QString &codlo, const QString &rproc)
{
    db().execute(
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, EMPRESA, CODLO, CFPRO, TIPO, RPROC, "
            "FONGRUPO, FONINDUSO, FONCODIGO, FUNDO, VINGRUPO, VINCODIGO) "
            "VALUES (?, ?, ?, ?, ?, '04.122.0002.2001', 'NV', ?, '001', '1', '110', '0001', "
            "'001', '110')"),
        {ficha, extra, balco.isEmpty() ? sql::Value() : sql::Value(balco), empresa, codlo,
         rproc.isEmpty() ? sql::Value() : sql::Value(rproc)});
}

void RestosExercise::commitment(const Commitment &c)
{
    // Every DESPES row is dated 1 March 2024; NEMPG repeats pkemp, VADEM is apagar, EMPRESA is 1
    // and NPROCLIQUID is 'X'.
    const QDate datae(2024, 3, 1);
    db().execute(QStringLiteral(
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, EMPRESA, "
                     "VINGRUPO, VINCODIGO, UG_AUDESP, CODLO_ANT, NPROCLIQUID, CATEC, CATEC_ANT) "
                     "VALUES (?, ?, ?, ?, ?, ?, 'OR', 1, ?, ?, ?, ?, 'X', ?, ?)"),
                 {c.pkemp, c.pkemp, c.ficha, c.codif, datae, c.apagar, c.vingrupo, c.vincodigo,
                  c.ugAudesp, c.codloAnt.isEmpty() ? sql::Value() : sql::Value(c.codloAnt), c.catec,
                  c.catecAnt.isEmpty() ? sql::Value() : sql::Value(c.catecAnt)});
    // The amounts row is dated 31 December of mexer's year, so CALCULA_APAGAR returns it only when
    // called with that date. VAPAG is 0 and VALIQ is processado. The dotted catec is cut into its
    // parts: "3.3.90.30.00" gives CATEGORIA 3, GRUPO 3, MODALIDADE 90, ELEMENTO 30, DESDOBRO 00.
    db().execute(
        QStringLiteral(
            "INSERT INTO APAGAR_TESTE (DATAREF, PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, "
            "VADEM, VAPAG, VALIQ, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, "
            "APAGAR, PROCESSADO, NPROCESSADO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QDate(m_mexer.toInt(), 12, 31), c.pkemp, c.pkemp, c.ficha, c.codif, c.vingrupo,
         c.vincodigo, c.apagar, c.processado, c.catec.section(u'.', 0, 0),
         c.catec.section(u'.', 1, 1), c.catec.section(u'.', 2, 2), c.catec.section(u'.', 3, 3),
         c.catec.section(u'.', 4, 4), c.catec, c.apagar, c.processado, c.naoProcessado});
}

void RestosExercise::cash(int conta, int empresa, const QString &vingrupo, const QString &vincodigo,
                          Money credi, Money debit)
{
    // The account row ties conta to the entity and link; the movement reuses conta as its key
    // PKORDCAI and is dated 1 June 2024.
    db().execute(
        QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?)"),
        {conta, empresa, vingrupo, vincodigo});
    db().execute(
        QStringLiteral(
            "INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
        {conta, conta, QDate(2024, 6, 1), credi, debit});
}

QStringList RestosExercise::frespa()
{
    QStringList rows;
    // Reads through a read-only transaction. The ORDER BY on PKEMP, NEMPG makes two lists
    // comparable line by line between runs.
    sql::Transaction tx(db(), sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs
        = db().prepare(tx, QStringLiteral("SELECT * FROM FRESPA ORDER BY PKEMP, NEMPG")).open(tx);
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.columnCount(); ++i)
            cells << rs.columns()[std::size_t(i)].alias + QLatin1Char('=')
                         + (rs.isNull(i) ? QStringLiteral("<null>") : rs.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString RestosExercise::insc(int pkemp)
{
    return db()
        .scalar(QStringLiteral("SELECT INSC FROM FRESPA WHERE PKEMP = ?"), {pkemp})
        .toString();
}

} // namespace tessela::test
