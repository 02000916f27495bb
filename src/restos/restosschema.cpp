// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosschema.h"

#include "connection.h"
#include "error.h"

namespace tessela::restos {

namespace {

// Adds the column when the catalogue lacks it. Table, column and type are this file's constants.
void ensureColumn(sql::Connection &connection, const char *table, const char *column,
                  const char *type)
{
    // The catalogue is checked first, so running this on every computation changes a database only
    // once; the identifiers are pasted into the text because DDL cannot bind them as parameters.
    if (connection.columnExists(QLatin1String(table), QLatin1String(column)))
        return;
    connection.execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                           .arg(QLatin1String(table), QLatin1String(column), QLatin1String(type)));
}

} // namespace

void ensureFrespaColumns(sql::Connection &connection)
{
    // EMPRESA is also ensured by ensureFrespaEmpresa; whichever runs second finds the column and
    // does nothing.
    ensureColumn(connection, "FRESPA", "EMPRESA", "INTEGER");
    ensureColumn(connection, "FRESPA", "RPROC", "VARCHAR(1)");
    ensureColumn(connection, "FRESPA", "NPROCLIQUID", "VARCHAR(1)");
    ensureColumn(connection, "FRESPA", "FRG", "VARCHAR(3)");
}

void ensureFrespaEmpresa(sql::Connection &connection)
{
    ensureColumn(connection, "FRESPA", "EMPRESA", "INTEGER");
}

void ensureDespesEsferaAnt(sql::Connection &connection)
{
    ensureColumn(connection, "DESPES", "ESFERA_ANT", "VARCHAR(2)");
}

bool repairAnnulments(sql::Connection &connection)
{
    try {
        // IS DISTINCT FROM counts null against a value as a difference, so an annulment with no
        // link while its commitment has one is repaired; EXISTS limits the update to annulments
        // whose commitment exists and differs.
        connection.execute(QStringLiteral(
            "UPDATE DESPES B SET "
            "VINGRUPO = (SELECT A.VINGRUPO FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "VINCODIGO = (SELECT A.VINCODIGO FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "CODIF = (SELECT A.CODIF FROM DESPES A WHERE A.PKEMP = B.PKEMPA) "
            "WHERE B.VADEM < 0 AND EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = B.PKEMPA AND "
            "(A.CODIF IS DISTINCT FROM B.CODIF OR A.VINGRUPO IS DISTINCT FROM B.VINGRUPO "
            "OR A.VINCODIGO IS DISTINCT FROM B.VINCODIGO))"));
        return true;
    } catch (const sql::Error &) {
        return false;
    }
}

} // namespace tessela::restos
