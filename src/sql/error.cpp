// SPDX-License-Identifier: GPL-3.0-or-later

#include "error.h"

namespace tessela::sql {

namespace {
constexpr long AlreadyOpened = 335545107L; // isc_already_opened
} // namespace

// The std::runtime_error base is given the same message as a std::string, so what() and message()
// carry one text.
Error::Error(const QString &message, int sqlCode, long gdsCode, QList<long> codes)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
    , m_codes(std::move(codes))
{}

bool Error::databaseInUseElsewhere() const
{
    // Searches every code of the status vector, not only gdsCode(), so the match holds wherever
    // the code appears.
    return m_codes.contains(AlreadyOpened);
}

} // namespace tessela::sql
