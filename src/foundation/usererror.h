// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <stdexcept>

namespace tessela {

// A refusal of the module itself, carrying the Portuguese text the user reads ("A data 31/02/2024
// não existe…"), apart from the database's errors (sql::Error) and from programming faults. The
// error handlers show message() as it is.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tessela
