// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela::sql {
class Connection;
}

namespace tessela::database {

// The scripts that create an exercise database, kept as resources of this library.
class Schema
{
public:
    // Tables, keys, generators, triggers, the payments view, the procedures and the secondary
    // indexes, on an empty database the connection is attached to.
    static void create(sql::Connection &connection);

    // The same in two steps, so that a bulk load can fill the tables before the secondary
    // indexes exist: everything but those indexes, then the indexes.
    static void createWithoutIndexes(sql::Connection &connection);
    static void createIndexes(sql::Connection &connection);

    // The text of one script: "tables", "procedures" or "indexes". Throws std::runtime_error
    // for an unknown name.
    static QString script(const QString &name);
};

} // namespace tessela::database
