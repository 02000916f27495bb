// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace tessela::sql {

// A failure of the database or of the client library. message() is the server's text unchanged
// (all lines of the status vector, joined by line breaks); sqlCode() the SQLCODE and gdsCode() the
// first ISC error code, both 0 when the failure did not come from the server; codes() every ISC
// error code of the status vector in order.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, int sqlCode = 0, long gdsCode = 0,
                   QList<long> codes = {});
    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    const QList<long> &codes() const { return m_codes; }

    // The embedded engine found the database file open in another process (another program on
    // this machine with its own engine, or a server): "Database already opened with engine
    // instance, incompatible with current".
    bool databaseInUseElsewhere() const;

private:
    QString m_message;
    int m_sqlCode = 0;
    long m_gdsCode = 0;
    QList<long> m_codes;
};

} // namespace tessela::sql
