#pragma once

#include <QString>

#include <stdexcept>

namespace tessela::sql {

// A failure of the database or of the client library. message() is the server's text unchanged
// (all lines of the status vector, joined by line breaks); sqlCode() the SQLCODE and gdsCode() the
// first ISC error code, both 0 when the failure did not come from the server.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, int sqlCode = 0, long gdsCode = 0);
    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }

private:
    QString m_message;
    int m_sqlCode = 0;
    long m_gdsCode = 0;
};

} // namespace tessela::sql
