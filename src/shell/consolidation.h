// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errortranslation.h"

#include <QDate>
#include <QString>

#include <functional>

namespace tessela {

namespace sql {
class Connection;
}

// The consolidation context of the run: cleared when the main window is created, filled by the
// statement selection dialog when the user types a scope of his own.
struct ConsolidationContext
{
    bool userFilter = false;  // the user's scope replaces the closing scope
    QString entityCode;       // selected entity (digits), or empty
    QString groupCode;        // selected entity group (digits), or empty
    QString startDate;        // typed start date "DD.MM.YYYY"
    QString endDate;          // typed end date "DD.MM.YYYY"
    bool diaryClosed = false; // set by the start-up closing check

    void clear() { *this = ConsolidationContext(); }
};

// The scope under which the ledger was closed (table FINAL, first row), as read.
struct LedgerClosing
{
    bool tableExists = false;
    bool hasRow = false;
    int tipo = 0; // 1 consolidated, 2 direct, 3 indirect administration, 4 link, 5 entity, 6 group
    QString vinGrupo; // trimmed
    QString vinCodigo;
    QString empresa; // entity code, or group code for TIPO 6
    QDate data;      // closing date
};

// The filter builder: turns the scope (the user's, or the ledger closing's) into a SQL condition
// for the given table aliases and keeps the consolidation caption `Tipo` current.
class ConsolidationScope
{
public:
    using Notify = std::function<void(const UserMessage &)>;

    // exercise: the year of the entity parameters (exerciseYear), which decides the clauses of
    // the administrations before and after 2007.
    ConsolidationScope(sql::Connection &connection, ConsolidationContext &context, int exercise,
                       Notify notify = {});
    // The same with the exercise read from the database's CADCLI (0 when it is not a year).
    ConsolidationScope(sql::Connection &connection, ConsolidationContext &context,
                       Notify notify = {});

    // " WHERE cond AND cond ..." or " AND ...", or empty text when the scope restricts nothing.
    // The entity and the members of a group are qualified by entityAlias (unqualified when it is
    // empty). The date column, when given, is limited to the typed end date (user scope) or the
    // closing date ('MM/DD/YYYY'). Rewrites Tipo on every call.
    QString MontaFiltro(const QString &groupAlias, const QString &linkAlias,
                        const QString &entityAlias, const QString &dateColumn,
                        const QString &keyword);

    // The consolidation caption of the last MontaFiltro ("CONSOLIDADO" at first).
    const QString &Tipo() const { return m_tipo; }
    void setTipo(const QString &tipo) { m_tipo = tipo; }

    // Reads FINAL: throws sql::Error when the table cannot be read.
    LedgerClosing readClosing() const;
    int exercise() const { return m_exercise; }

    // The start-up check: builds the closing clause (aliases "A", AND) and sets
    // context.diaryClosed when the ledger was closed (a consolidated closing too); when the
    // clause restricts something, tells how the ledger was closed.
    void checkClosingAtStartUp();

private:
    QString groupMembers(const QString &group, const QString &entityAlias) const;
    QString entityName(const QString &entity) const;
    QString groupDescription(const QString &group) const;
    QString linkCaption(const LedgerClosing &closing, bool *indirect) const;
    void notify(UserMessage::Kind kind, const QString &title, const QString &text) const;

    sql::Connection &m_connection;
    ConsolidationContext &m_context;
    int m_exercise = 0;
    Notify m_notify;
    QString m_tipo = QStringLiteral("CONSOLIDADO");
};

// A text as an SQL string literal: apostrophes doubled, enclosed in apostrophes.
QString sqlQuoted(const QString &text);

} // namespace tessela
