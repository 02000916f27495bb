// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercisefolder.h"

#include "connection.h"
#include "datasetpipeline.h"
#include "framesources.h"
#include "provider.h"
#include "report.h"
#include "reportframe.h"
#include "schema.h"
#include "tempdatabase.h"

#include <QDir>
#include <QFile>

namespace tessela::test {

// Lays out the temporary folder, writes VELQ.INI, creates ARQ<year>/VELQ<year>.FDB with the schema
// and seed rows, runs fill on that same connection and closes it. Only then does it open the data
// module, so the module's first reads already see every row fill wrote.
ExerciseFolder::ExerciseFolder(int year, const std::function<void(sql::Connection &)> &fill,
                               bool server)
    : m_year(year)
{
    const QString y = QString::number(year);
    const QString folder = m_dir.path() + QStringLiteral("/ARQ") + y;
    QDir().mkpath(folder);
    // In server mode an empty host throws instead of falling back to the embedded engine. The
    // folders are then opened to all users because the server process, not this one, creates the
    // database file.
    if (server) {
        m_host = TempDatabase::serverHost();
        if (m_host.isEmpty())
            throw std::runtime_error("no Firebird server configured");
        // The server runs as its own user and must be able to create the file here.
        for (const QString &path : {m_dir.path(), folder})
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                            | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther);
    }
    // Lines end in CRLF, and Caminho_Base_Dados keeps a trailing slash. Servidor is written only
    // in server mode, so a local exercise's INI has no server key at all.
    QFile ini(m_dir.path() + QStringLiteral("/VELQ.INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[VELQ]\r\nAno=" + y.toLatin1() + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados="
              + m_dir.path().toLocal8Bit() + "/\r\n");
    if (!m_host.isEmpty())
        ini.write("Servidor=" + m_host.toLocal8Bit() + "\r\n");
    ini.close();
    sql::ConnectionParams p;
    p.database = databasePath();
    sql::Connection c(p);
    c.createDatabase();
    database::Schema::create(c);
    // The year goes in as text, so for 2024 MEXER holds '2024'. Entities 1 and 12 are both seeded
    // with ADM 'D'.
    c.execute(
        QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CID, CLNT1, EMPRESA, TRANSP_WEB) "
                       "VALUES (?, 'MG', 'SÃO TOMÉ', 'PREFEITURA MUNICIPAL DE SÃO TOMÉ', 1, 'N')"),
        {y});
    c.execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES ('T')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (1, 'PREFEITURA MUNICIPAL', 'D')"));
    c.execute(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (12, 'CÂMARA MUNICIPAL', 'D')"));
    // An empty fill is skipped; otherwise it writes on the same connection, before the close
    // below.
    if (fill)
        fill(c);
    c.close();
    m_dm = std::make_unique<Tdm>(
        DataModuleSettings::fromEnvironment(m_dir.path() + QLatin1Char('/')));
}

// Releases the data module before dropping, so its connection no longer holds the database. A
// failed drop is swallowed so the destructor never throws, and the temporary folder member is
// removed after this body.
ExerciseFolder::~ExerciseFolder()
{
    m_dm.reset();
    sql::ConnectionParams p;
    p.database = databasePath();
    try {
        sql::Connection(p).dropDatabase();
    } catch (...) {
    }
}

// For 2024 on host H the path reads 'H:<dir>/ARQ2024/VELQ2024.FDB'. With no host the prefix is
// dropped and the plain file path is used.
QString ExerciseFolder::databasePath() const
{
    const QString y = QString::number(m_year);
    return (m_host.isEmpty() ? QString() : m_host + QLatin1Char(':')) + m_dir.path()
           + QStringLiteral("/ARQ") + y + QStringLiteral("/VELQ") + y + QStringLiteral(".FDB");
}

QString ExerciseFolder::signatureFile() const
{
    return m_dir.path() + QStringLiteral("/ARQ") + QString::number(m_year)
           + QStringLiteral("/ASSINATURA_RELATORIO.XML");
}

// LOTE runs from 1 to n with every other column fixed; n of zero or less inserts nothing.
void addLedgerRows(sql::Connection &c, int n)
{
    for (int i = 0; i < n; ++i)
        c.execute(
            QStringLiteral(
                "INSERT INTO CONDIA (LOTE, EMPRESA, BALCO, DATAE, DEBIT) VALUES (?, 1, '111', "
                "'2024-01-02', 10)"),
            {i + 1});
}

// Members are destroyed in reverse order. The report, which holds the pipeline pointer, goes
// before rows, and rows goes before the entities dataset it reads.
struct EntityListStatement::Private
{
    DataSet entities{QStringLiteral("ENTIDADES")};
    std::unique_ptr<frame::DataSetPipeline> rows;
    std::unique_ptr<FrameSources> sources;
    report::Report report;
};

EntityListStatement::EntityListStatement(Tdm &dm, const RunContext &run, QString code,
                                         QString title)
    : d(std::make_unique<Private>())
    , m_run(run)
    , m_code(std::move(code))
    , m_title(std::move(title))
{
    // The query runs here, as the form is created, so a connection lost before this point fails
    // the creation itself. queries() reports the same SQL and must stay in step with it.
    Provider(dm.Conexao())
        .fill(d->entities, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    d->rows = std::make_unique<frame::DataSetPipeline>(d->entities);
    d->sources = std::make_unique<FrameSources>(dm, run);
    report::ReportLayout layout
        = frame::frameLayout(frame::FrameFamily::Portrait, m_title, frame::PageNumberStyle::Plain);
    layout.pipeline = QStringLiteral("rows");
    report::ReportItem name;
    name.kind = report::ItemKind::DataText;
    name.field = QStringLiteral("NOME");
    name.geometry = QRectF(0, 0, 100, 3.5);
    layout.detail.height = 4;
    layout.detail.items = {name};
    d->report.setLayout(layout);
    d->report.setPipeline(QStringLiteral("rows"), d->rows.get());
    d->sources->prepare(d->report, true);
}

EntityListStatement::~EntityListStatement() = default;

QList<StatementQuery> EntityListStatement::queries() const
{
    return {{QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"), {}}};
}

report::Report &EntityListStatement::report()
{
    return d->report;
}

// The returned factory captures this, so the RecordingFactory must outlive it. Each call
// overwrites lastForm and lastRun and adds one to created.
StatementFactory RecordingFactory::factory(const QString &form, const QString &code,
                                           const QString &title)
{
    return [this, form, code, title](Tdm &dm, const RunContext &run,
                                     Interaction &) -> std::unique_ptr<Statement> {
        lastForm = form;
        lastRun = run;
        ++created;
        return std::make_unique<EntityListStatement>(dm, run, code, title);
    };
}

} // namespace tessela::test
