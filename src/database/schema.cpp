// SPDX-License-Identifier: GPL-3.0-or-later

#include "schema.h"

#include "connection.h"

#include <QFile>

#include <stdexcept>

namespace tessela::database {

QString Schema::script(const QString &name)
{
    // An unknown name makes the open fail, which throws.
    QFile file(QStringLiteral(":/tessela/database/schema/") + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("script da estrutura do banco de dados não encontrado: "
                                 + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

void Schema::createWithoutIndexes(sql::Connection &connection)
{
    // Runs the tables script before the procedures script. Secondary indexes are left to
    // createIndexes.
    connection.executeScript(script(QStringLiteral("tables")));
    connection.executeScript(script(QStringLiteral("procedures")));
}

void Schema::createIndexes(sql::Connection &connection)
{
    connection.executeScript(script(QStringLiteral("indexes")));
}

void Schema::create(sql::Connection &connection)
{
    createWithoutIndexes(connection);
    // This is the two steps back to back. A bulk load instead calls createWithoutIndexes, fills
    // the tables, then calls createIndexes.
    createIndexes(connection);
}

} // namespace tessela::database
