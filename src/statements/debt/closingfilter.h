// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace tessela {

namespace sql {
class Connection;
}

namespace debt {

// The ledger closing as the debt statements read it: the first row of FINAL (exists is false
// when the table has no row; then every field is empty).
struct Finalizacao
{
    bool exists = false;
    int TIPO = 0;     // 1 consolidated, 2 direct, 3 indirect administration, 4 link, 5 entity,
                      // 6 entity group
    QString EMPRESA;  // entity (5) or group (6) number, trimmed
    QString VINGRUPO; // link of a closing by link, trimmed
    QString VINCODIGO;
    QDate DATA; // the closing date
};

Finalizacao readFinalizacao(sql::Connection &connection);

// What the closing filter lists from the database for a closing: the entities of the
// administration (types 2 and 3 after 2006), the links of class 'A' (type 2 up to 2006) or the
// members of the group (type 6).
struct ClosingLists
{
    QList<int> entidades;
    QList<QPair<QString, QString>> vinculosA;
};

// The closing filter (FiltroFinal) over a working table's fields: a blank followed by the
// conditions joined, or empty for no restriction.
//   2 after 2006: "(EMPRESA =e)" for every entity of the direct administration, joined by " OR ";
//   2 up to 2006: "(VINGRUPO <>'g' OR VINCODIGO<>'c')" for every link of class 'A', by " AND ";
//   3 after 2006: as 2 for the indirect administration;
//   3 up to 2006, and 4: "VINGRUPO='g'" and "VINCODIGO='c'" of the closing, each when set, by
//   " AND ";
//   5: "EMPRESA=" and the closing's entity, when set;
//   6: "(EMPRESA =e)" for every member of the closing's group, by " OR ";
//   1 and any other: none.
// A closing by a list of entities (2 and 3 after 2006, 6) whose list is empty shows nothing
// (the scope has no entity) rather than every entity.
QString closingFilterExpression(const Finalizacao &closing, int exercise,
                                const ClosingLists &lists);

// Reads what the closing needs and builds its expression; the queries it ran are appended to
// *ran when given.
QString FiltroFinal(sql::Connection &connection, const Finalizacao &closing, int exercise,
                    QList<StatementQuery> *ran = nullptr);

} // namespace debt
} // namespace tessela
