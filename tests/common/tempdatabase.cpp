// SPDX-License-Identifier: GPL-3.0-or-later

#include "tempdatabase.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace tessela::test {

// The host comes from TESSELA_TEST_SERVER and is empty when that is unset; in that case only, a
// given why receives a reason that the caller can report.
QString TempDatabase::serverHost(QString *why)
{
    const QString host = qEnvironmentVariable("TESSELA_TEST_SERVER");
    if (host.isEmpty() && why)
        *why = QStringLiteral(
            "no Firebird server configured for the tests (TESSELA_TEST_SERVER is "
            "unset; ./test.sh sets it when it could install and start the server)");
    return host;
}

// Without a server the database is a plain file path. With one it becomes "host:path": host
// "localhost" and folder "/tmp/x" give "localhost:/tmp/x/TEST.FDB". Construction throws when there
// is no folder, or when a server is asked for and none is configured.
TempDatabase::TempDatabase(const QString &script, bool server)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    QString host;
    if (server) {
        host = serverHost();
        if (host.isEmpty())
            throw std::runtime_error("no Firebird server configured");
        // The server runs as its own user and must be able to create the file here.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther
                                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup);
    }
    const QString file = m_dir.path() + QStringLiteral("/TEST.FDB");
    m_database = host.isEmpty() ? file : host + QLatin1Char(':') + file;
    m_connection = std::make_unique<sql::Connection>(params());
    m_connection->createDatabase();
    // With an empty script the database is created but left empty.
    if (!script.isEmpty())
        m_connection->executeScript(script);
}

TempDatabase::~TempDatabase()
{
    // If dropping fails, the connection is closed instead, and no exception leaves the destructor.
    try {
        m_connection->dropDatabase();
    } catch (...) {
        m_connection->close();
    }
}

sql::ConnectionParams TempDatabase::params() const
{
    // Only the database is set; every other parameter keeps its default.
    sql::ConnectionParams p;
    p.database = m_database;
    return p;
}

QString TempDatabase::database() const
{
    return m_database;
}

QString TempDatabase::folder() const
{
    return m_dir.path();
}

} // namespace tessela::test
