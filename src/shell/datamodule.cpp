// SPDX-License-Identifier: GPL-3.0-or-later

#include "datamodule.h"

#include "consolidation.h"
#include "dates.h"
#include "error.h"
#include "errortranslation.h"
#include "inifile.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

#include <QFileInfo>

namespace tessela {

namespace {

// The client library named by the suite's DLL key. A Windows library name ("fbclient.DLL", the
// default) stands for this system's Firebird client; any other value is a library file to load.
QString clientLibraryFor(const QString &dll)
{
    // An empty result selects the system's default client. "fbclient.DLL" and an empty key both
    // give empty; any name not ending in ".dll", in any case, is returned unchanged as a file to
    // load.
    if (dll.isEmpty() || dll.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return {};
    return dll;
}

// The revenue deductions for FUNDEB (codes 97…) print under the level-2 heading '9700.00.00.00'
// "Deduções p/ formação do FUNDEB": written once, in a transaction, when no code '9700.00.…'
// exists; an exercise that holds one is left as it is.
void ensureDeductionHeading(sql::Connection &connection)
{
    // The same condition guards the insert and, after a failure, checks whether the heading
    // exists.
    static const QString heading = QStringLiteral("RECTAB.CODRE LIKE '9700.00.%'");
    try {
        sql::Transaction tx(connection);
        // RDB$DATABASE has a single row, so this inserts at most one row, and none when a code
        // matching '9700.00.%' already exists.
        connection.execute(tx, QStringLiteral("INSERT INTO RECTAB (CODRE,NOMRE,NIVEL) SELECT "
                                              "'9700.00.00.00','Deduções p/ formação do FUNDEB',2 "
                                              "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM "
                                              "RECTAB WHERE ")
                                   + heading + QStringLiteral(")"));
        tx.commit();
    } catch (const sql::Error &e) {
        // Another program opening the exercise at the same moment wrote it first: the insert
        // waited for it and met its key. Anything else is a database that cannot be written.
        if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE ") + heading)
                .toInt()
            == 0)
            throw StartupError(QStringLiteral("Erro na Base de Dados"), e.message());
    }
}

} // namespace

// what() carries the text; the title is kept apart for the dialog.
StartupError::StartupError(QString title, QString text)
    : std::runtime_error(text.toStdString())
    , m_title(std::move(title))
    , m_text(std::move(text))
{}

DataModuleSettings DataModuleSettings::fromEnvironment(const QString &configFolder)
{
    DataModuleSettings s;
    s.configFolder = configFolder;
    // Each variable replaces the default only when it is set and not empty.
    if (const QString u = qEnvironmentVariable("TESSELA_DB_USER"); !u.isEmpty())
        s.user = u;
    if (const QString p = qEnvironmentVariable("TESSELA_DB_PASSWORD"); !p.isEmpty())
        s.password = p;
    return s;
}

Tdm::Tdm(const DataModuleSettings &settings)
    : m_settings(settings)
    , m_paths(SuitePaths::Settings{})
{
    // The folder is joined to the file name directly, so it must end with a separator. Backslashes
    // become slashes for the check and for IniFile, but the message shows the path as given.
    const QString iniPath = settings.configFolder + QStringLiteral("VELQ.INI");
    if (!QFileInfo(QString(iniPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).isReadable())
        throw StartupError(
            QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("Arquivo de configuração não encontrado ou sem permissão de leitura: ")
                + iniPath + QStringLiteral(" !!! O Sistema será finalizado."));
    IniFile ini(QString(iniPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    m_paths = SuitePaths::fromIni(ini);
    if (m_paths.year().trimmed().isEmpty())
        throw StartupError(
            QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("O exercício (chave Ano da seção [VELQ]) não está informado em ")
                + iniPath + QStringLiteral(" !!! O Sistema será finalizado."));
    m_clientLibrary = clientLibraryFor(m_paths.settings().dll);

    // The main connection uses WIN1252 and the second one an empty charset. Both go through
    // prepareConnection, which loads the library, tests the file and opens the connection, before
    // anything queries them.
    m_conexao = std::make_unique<sql::Connection>(connectionParams(QStringLiteral("WIN1252")));
    m_conexaoAnt = std::make_unique<sql::Connection>(connectionParams(QString()));
    prepareConnection(*m_conexao);
    prepareConnection(*m_conexaoAnt);
    // TCadCli gets index -1, so no logical database filter applies. This order matters: the client
    // data, the logo and the FUNDEB heading all need the opened main connection, and a
    // StartupError from the heading aborts construction.
    m_cli = std::make_unique<TCadCli>(*m_conexao, -1);
    refreshCliente();
    refreshLogo();
    ensureDeductionHeading(*m_conexao);
}

Tdm::~Tdm() = default;

sql::ConnectionParams Tdm::connectionParams(const QString &charset) const
{
    sql::ConnectionParams p;
    p.database = m_paths.databasePath();
    p.user = m_settings.user;
    p.password = m_settings.password;
    p.charset = charset;
    p.clientLibrary = m_clientLibrary;
    return p;
}

void Tdm::prepareConnection(sql::Connection &connection)
{
    // The client library must load; on this platform that is the driver check.
    try {
        sql::Connection::loadClientLibrary(m_clientLibrary);
    } catch (const sql::Error &) {
        // With no library of its own, the message names the system client that was looked for.
        const QString name
            = m_clientLibrary.isEmpty() ? QStringLiteral("libfbclient.so.2") : m_clientLibrary;
        throw StartupError(
            QStringLiteral("Erro na Base de Dados"),
            QStringLiteral(
                "Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                "encontrado (")
                + name
                + QStringLiteral(
                    ") !!! \n\nSOLUÇÃO:\nFaça atualização do sistema utilizando o "
                    "atualizador automático e marque a opção \"Biblioteca para Conexão "
                    "(II)\" .\n\nO Sistema será finalizado."));
    }
    const QString file = m_paths.databaseFileName();
    // TestaConexao opens a throwaway connection in the folder for "B". Only when it fails is
    // openError asked why, to tell a file in use apart from a missing one.
    if (!TestaConexao(file, QStringLiteral("D"))) {
        // The file may be there and held by another program with its own embedded engine: say
        // so, rather than that it is missing.
        const std::optional<sql::Error> why
            = sql::Connection::openError(connectionParams(QStringLiteral("WIN1252")));
        if (why && why->databaseInUseElsewhere())
            throw StartupError(
                QStringLiteral("Erro na Base de Dados"),
                QStringLiteral("A Base de Dados do sistema ") + file
                    + QStringLiteral(
                        " está aberta em outro programa (o Tessela, o tessela-batch ou outro "
                        "módulo do sistema) nesta máquina. Feche esse programa e tente de novo, "
                        "ou use o servidor Firebird (chave Servidor do VELQ.INI), que permite "
                        "vários programas na mesma base. O Sistema será finalizado."));
        throw StartupError(QStringLiteral("Erro na Base de Dados"),
                           QStringLiteral("Base de Dados do sistema não encontrada ") + file
                               + QStringLiteral("!!! O Sistema será finalizado."));
    }
    try {
        // The real connection opens only after the test has passed, and a failure here is also
        // reported as a StartupError.
        connection.open();
    } catch (const sql::Error &e) {
        throw StartupError(QStringLiteral("Erro na Base de Dados"), e.message());
    }
}

bool Tdm::TestaConexao(const QString &fileName, const QString &kind) const
{
    QString k = kind;
    // Kind "D" is mapped to folder key "B"; other letters pass through unchanged. A folder that
    // cannot be resolved counts as a failed connection.
    k.replace(QLatin1Char('D'), QLatin1Char('B'));
    sql::ConnectionParams p = connectionParams(QStringLiteral("WIN1252"));
    try {
        p.database = m_paths.CaminhoSistema(k) + fileName;
    } catch (const FolderError &) {
        return false;
    }
    return sql::Connection::tryOpen(p);
}

void Tdm::refreshCliente()
{
    // Each refresh clears the data set before refilling it, so repeated calls do not accumulate
    // rows.
    m_cdscliente.clear();
    Provider(*m_conexao).fill(m_cdscliente, QString::fromUtf8(QrClienteSql));
}

void Tdm::refreshLogo()
{
    m_cdsLogo.clear();
    Provider(*m_conexao).fill(m_cdsLogo, QStringLiteral("select * from LOGO"));
}

bool Tdm::isPCASP()
{
    return m_conexao->scalar(QStringLiteral("select pcasp from cadcli")).toString().trimmed()
           == QLatin1String("S");
}

bool Tdm::isAudesp()
{
    const sql::Value mexer = m_conexao->scalar(QStringLiteral("select mexer from cadcli"));
    // An exercise below 2006, or a MEXER that is not a number (0), returns false and leaves
    // m_auditWord as it was. Otherwise the word is "AUDESP" for state SP and empty for any other
    // state.
    if (mexer.toString().trimmed().toInt() < 2006)
        return false;
    const bool sp = m_conexao->scalar(QStringLiteral("select est from cadcli")).toString().trimmed()
                    == QLatin1String("SP");
    m_auditWord = sp ? QStringLiteral("AUDESP") : QString();
    return sp;
}

bool Tdm::reserveCommitmentsEnter()
{
    // Any value other than "F", including an empty one, counts as reservations entering.
    return m_conexao->scalar(QStringLiteral("SELECT RD FROM PARAMEDU")).toString().trimmed()
           != QLatin1String("F");
}

void Tdm::setReserveCommitmentsEnter(bool enter)
{
    sql::Transaction tx(*m_conexao);
    // The update has no condition, so it sets RD on every PARAMEDU row.
    m_conexao->execute(tx, QStringLiteral("UPDATE PARAMEDU SET RD = ?"),
                       {enter ? QStringLiteral("T") : QStringLiteral("F")});
    tx.commit();
}

QString Tdm::RD(const QString &alias)
{
    // A single space keeps the caller's concatenation valid. Otherwise, with alias "D",
    // commitments of type RD are excluded, and so are those whose PKEMPA points to an RD
    // commitment.
    if (reserveCommitmentsEnter())
        return QStringLiteral(" ");
    return QStringLiteral(" AND ((") + alias + QStringLiteral(".TPEM<>'RD' OR ") + alias
           + QStringLiteral(".TPEM IS NULL) AND (") + alias + QStringLiteral(".PKEMPA IS NULL OR ")
           + alias + QStringLiteral(".PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD'))) ");
}

QDate Tdm::closingDate(const ConsolidationContext &context)
{
    // An Exercicio that is not a number gives year 0. QDate treats that date as invalid, so
    // DATA_FINAL then returns empty text.
    const QDate endOfExercise(m_cli->Exercicio().trimmed().toInt(), 12, 31);
    // The user's scope ignores FINAL and always ends at the end of the exercise.
    if (context.userFilter)
        return endOfExercise;
    if (m_conexao->relationExists(QStringLiteral("FINAL"))) {
        const QDate date
            = m_conexao->scalar(QStringLiteral("SELECT FIRST 1 DATA FROM FINAL")).toDate();
        // A missing or null closing date falls back to 31 December of the exercise.
        if (date.isValid())
            return date;
    }
    return endOfExercise;
}

QString Tdm::DATA_FINAL(const ConsolidationContext &context)
{
    const QDate closing = closingDate(context);
    return closing.isValid() ? usDateText(closing) : QString();
}

std::optional<DatabaseBlock> Tdm::readDatabaseBlock() const
{
    try {
        // A temporary connection of its own is opened in folder "B". Any std::exception gives
        // nullopt, while a CADCLI with no row gives a block with empty fields.
        sql::ConnectionParams p = connectionParams(QStringLiteral("WIN1252"));
        p.database = m_paths.CaminhoSistema(QStringLiteral("B")) + m_paths.databaseFileName();
        sql::Connection c(p);
        c.open();
        sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs
            = c.prepare(tx, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"))
                  .open(tx);
        DatabaseBlock block;
        if (rs.next()) {
            block.bloqBanco = rs.value(0).toString().trimmed();
            block.bloqNome = rs.value(1).toString().trimmed();
            block.bloqMsg = rs.value(2).toString().trimmed();
        }
        return block;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool Tdm::saveInTransaction(Provider &provider, DataSet &dataSet, QString *failure)
{
    QString text;
    // The apply stops at the first error and keeps that error's message; the failure pointer is
    // optional.
    const ApplyResult result
        = provider.applyUpdates(dataSet, [&](const DataSet &, const ApplyError &e) {
              text = e.message;
              return ReconcileAction::Abort;
          });
    if (!result.aborted)
        return true;
    if (failure)
        *failure = text;
    return false;
}

QString Tdm::reconcileMessage(const QString &serverText)
{
    // The server text is placed between a warning line and "Operação Cancelada".
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \n\n") + serverText
           + QStringLiteral("\n\nOperação Cancelada !!!");
}

} // namespace tessela
