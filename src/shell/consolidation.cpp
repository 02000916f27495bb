// SPDX-License-Identifier: GPL-3.0-or-later

#include "consolidation.h"

#include "codes.h"
#include "connection.h"
#include "dates.h"
#include "error.h"
#include "exerciseyear.h"
#include "preparedstatement.h"
#include "transaction.h"

namespace tessela {

namespace {

// The zero date of the closing table without a row: 30 December 1899.
const QDate ZeroDate(1899, 12, 30);

} // namespace

QString sqlQuoted(const QString &text)
{
    QString inner = text;
    // Each apostrophe is doubled so the text cannot end the literal early: O'Brien becomes
    // 'O''Brien'.
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

ConsolidationScope::ConsolidationScope(sql::Connection &connection, ConsolidationContext &context,
                                       int exercise, Notify notify)
    : m_connection(connection)
    , m_context(context)
    , m_exercise(exercise)
    , m_notify(std::move(notify))
{}

// Reads MEXER from the first CADCLI row, trimmed. When yearOfMexer finds no year, the exercise is
// 0, so every "year > 2006" test in MontaFiltro is false and the clauses for exercises up to 2006
// are used.
ConsolidationScope::ConsolidationScope(sql::Connection &connection, ConsolidationContext &context,
                                       Notify notify)
    : ConsolidationScope(
        connection, context,
        yearOfMexer(connection.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"))
                        .toString()
                        .trimmed())
            .value_or(0),
        std::move(notify))
{}

void ConsolidationScope::notify(UserMessage::Kind kind, const QString &title,
                                const QString &text) const
{
    // The callback is optional; without one, messages are dropped.
    if (m_notify)
        m_notify({kind, title, text});
}

QString ConsolidationScope::groupMembers(const QString &group, const QString &entityAlias) const
{
    // Each member qualified by the statement's alias for its entity column, as the entity clause
    // is: every statement joins tables that share the column EMPRESA.
    const QString column = (entityAlias.isEmpty() ? QString() : entityAlias + QLatin1Char('.'))
                           + QStringLiteral("EMPRESA=");
    QStringList members;
    // The query runs in a read-only transaction of its own, and the result set is closed before
    // that transaction is committed.
    sql::Transaction tx(m_connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs
        = m_connection.prepare(tx, QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"))
              .open(tx, {group.toLongLong()});
    while (rs.next())
        members.append(column + QString::number(rs.value(0).toInt64()));
    rs.close();
    tx.commit();
    // An empty group gives empty text rather than "()", so the caller adds no condition at all.
    if (members.isEmpty())
        return {};
    // Members 3 and 7 with alias "A" give "(A.EMPRESA=3 OR  A.EMPRESA=7)"; the separator has two
    // spaces after OR.
    return QLatin1Char('(') + members.join(QStringLiteral(" OR  ")) + QLatin1Char(')');
}

QString ConsolidationScope::entityName(const QString &entity) const
{
    return m_connection
        .scalar(QStringLiteral("select NOME from TABEMPRESA V WHERE EMPRESA = ?"),
                {entity.toLongLong()})
        .toString()
        .trimmed();
}

QString ConsolidationScope::groupDescription(const QString &group) const
{
    return m_connection
        .scalar(QStringLiteral("select DESCRICAO from TABEMPGRUPO WHERE GRUPO = ?"),
                {group.toLongLong()})
        .toString()
        .trimmed();
}

LedgerClosing ConsolidationScope::readClosing() const
{
    LedgerClosing closing;
    // The relation is checked first, so a database without FINAL gives tableExists false instead
    // of a query error. Only the first row is read. With an empty table, hasRow stays false, tipo
    // stays 0 and data stays a null date.
    closing.tableExists = m_connection.relationExists(QStringLiteral("FINAL"));
    if (!closing.tableExists)
        return closing;
    sql::Transaction tx(m_connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = m_connection.prepare(tx, QStringLiteral("select * from FINAL")).open(tx);
    if (rs.next()) {
        closing.hasRow = true;
        closing.tipo = int(rs.value(QStringLiteral("TIPO")).toInt64());
        closing.vinGrupo = rs.value(QStringLiteral("VINGRUPO")).toString().trimmed();
        closing.vinCodigo = rs.value(QStringLiteral("VINCODIGO")).toString().trimmed();
        closing.empresa = rs.value(QStringLiteral("EMPRESA")).toString().trimmed();
        closing.data = rs.value(QStringLiteral("DATA")).toDate();
    }
    rs.close();
    tx.commit();
    return closing;
}

// "Adm Indireta"/"Adm Direta" by the link's class, or "Vinculo", then the group and link names.
QString ConsolidationScope::linkCaption(const LedgerClosing &closing, bool *indirect) const
{
    // The left join keeps a group that has no link codes, with a null class. A filter is added
    // only for a field that is not empty; with both fields empty, the first group row returned is
    // used.
    QString sql = QStringLiteral(
        "select v.classe,g.vingrupo,g.vingruponome,v.vincodigo,v.vincodigonome from vingrupo g "
        "left join vincodigo v on v.vingrupo=g.vingrupo");
    QList<sql::Value> params;
    QStringList where;
    if (!closing.vinGrupo.isEmpty()) {
        where.append(QStringLiteral("G.VINGRUPO = ?"));
        params.append(closing.vinGrupo);
    }
    if (!closing.vinCodigo.isEmpty()) {
        where.append(QStringLiteral("V.VINCODIGO = ?"));
        params.append(closing.vinCodigo);
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql::Transaction tx(m_connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = m_connection.prepare(tx, sql).open(tx, params);
    QString caption;
    // When no row matches, *indirect is left as the caller set it and the caption is empty.
    // Otherwise the caption is " - group name", plus " - link name" when the closing names a link.
    if (rs.next()) {
        *indirect = rs.value(0).toString().trimmed() == QLatin1String("A");
        caption = QStringLiteral(" - ") + rs.value(2).toString().trimmed();
        if (!closing.vinCodigo.isEmpty())
            caption += QStringLiteral(" - ") + rs.value(4).toString().trimmed();
    }
    rs.close();
    tx.commit();
    return caption;
}

QString ConsolidationScope::MontaFiltro(const QString &groupAlias, const QString &linkAlias,
                                        const QString &entityAlias, const QString &dateColumn,
                                        const QString &keyword)
{
    QStringList conditions;
    // In the user's scope, an entity that passes isCode takes precedence over a group; when
    // neither passes, the scope is consolidated and only the date limit can apply.
    if (m_context.userFilter) {
        const QString entity = m_context.entityCode.trimmed();
        const QString group = m_context.groupCode.trimmed();
        if (!entity.isEmpty() && isCode(entity)) {
            m_tipo = QStringLiteral("ENTIDADE: ") + entityName(entity);
            // The code is rewritten through toLongLong, so "007" becomes A.EMPRESA=7.
            conditions.append(entityAlias + QStringLiteral(".EMPRESA=")
                              + QString::number(entity.toLongLong()));
        } else if (!group.isEmpty() && isCode(group)) {
            const QString members = groupMembers(group, entityAlias);
            // A group with no members adds no condition, but the caption still names the group.
            if (!members.isEmpty())
                conditions.append(members);
            m_tipo = QStringLiteral("GRUPO DE ENTIDADES: ") + groupDescription(group);
        } else {
            m_tipo = QStringLiteral("CONSOLIDADO");
        }
        // An empty or unparsable typed end date adds no date limit. This branch writes the date
        // with firebirdDateText, while the closing branch uses usDateText.
        const QDate end = parseDisplayDate(m_context.endDate);
        if (!dateColumn.isEmpty() && end.isValid())
            conditions.append(dateColumn + QStringLiteral("<='") + firebirdDateText(end)
                              + QLatin1Char('\''));
    } else {
        // Every call rewrites the caption: a closing without a scope of its own (no table, no
        // row, a kind not known) is the consolidated one.
        m_tipo = QStringLiteral("CONSOLIDADO");
        const LedgerClosing closing = readClosing();
        // Without the table, the user is told on every call and no condition is added. The closing
        // date limit below is skipped as well.
        if (!closing.tableExists) {
            notify(
                UserMessage::Kind::Information, QStringLiteral("Atenção"),
                QStringLiteral(
                    "Diário não foi finalizado!\nEstarão disponíveis apenas os anexos de 1 a 11!\n"
                    "Finalize primeiramente o diário/razão. Pois os relatórios do balanço dos "
                    "anexos "
                    "12 a 17 são calculados de acordo com a finalização do diário/razão!"));
        } else {
            const int year = exercise();
            switch (closing.tipo) {
            case 1:
                break;
            case 2:
                // From 2007 on, the direct administration is chosen by TABEMPRESA.ADM. Up to 2006
                // it is the groups and links not of class 'A', tested through the group and link
                // aliases.
                if (year > 2006)
                    conditions.append(
                        entityAlias
                        + QStringLiteral(
                            ".EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'D')"));
                else
                    conditions.append(
                        QLatin1Char('(') + groupAlias
                        + QStringLiteral(".VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO WHERE "
                                         "VINCODIGO.CLASSE='A') OR ")
                        + linkAlias
                        + QStringLiteral(".VINCODIGO NOT IN (SELECT VINCODIGO FROM VINCODIGO WHERE "
                                         "VINCODIGO.CLASSE='A'))"));
                m_tipo = QStringLiteral("Administração Direta");
                break;
            case 3:
            case 4:
                // Kind 3 after 2006 filters by ADM = 'I'. Kind 3 up to 2006, and kind 4 in any
                // year, filter on the closing's own group and link and take their names from
                // linkCaption. For kind 3, the class of the first matching row decides between
                // direct and indirect.
                if (closing.tipo == 3 && year > 2006) {
                    conditions.append(
                        entityAlias
                        + QStringLiteral(
                            ".EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'I')"));
                    m_tipo = QStringLiteral("Adm Indireta");
                } else {
                    if (!closing.vinGrupo.isEmpty())
                        conditions.append(groupAlias + QStringLiteral(".VINGRUPO=")
                                          + sqlQuoted(closing.vinGrupo));
                    if (!closing.vinCodigo.isEmpty())
                        conditions.append(linkAlias + QStringLiteral(".VINCODIGO=")
                                          + sqlQuoted(closing.vinCodigo));
                    bool indirect = false;
                    const QString names = linkCaption(closing, &indirect);
                    if (closing.tipo == 4)
                        m_tipo = QStringLiteral("Vinculo") + names;
                    else
                        m_tipo = (indirect ? QStringLiteral("Adm Indireta")
                                           : QStringLiteral("Adm Direta"))
                                 + names;
                }
                break;
            case 5:
                // The entity condition is added only for a code that passes isCode. Otherwise the
                // caption is just "ENTIDADE: " with no name.
                if (!closing.empresa.isEmpty() && isCode(closing.empresa))
                    conditions.append(entityAlias + QStringLiteral(".EMPRESA=") + closing.empresa);
                m_tipo = QStringLiteral("ENTIDADE: ")
                         + (isCode(closing.empresa) ? entityName(closing.empresa) : QString());
                break;
            case 6: {
                // For kind 6, EMPRESA holds a group code, not an entity code.
                if (isCode(closing.empresa)) {
                    const QString members = groupMembers(closing.empresa, entityAlias);
                    if (!members.isEmpty())
                        conditions.append(members);
                }
                m_tipo
                    = QStringLiteral("GRUPO DE ENTIDADES: ")
                      + (isCode(closing.empresa) ? groupDescription(closing.empresa) : QString());
                break;
            }
            default:
                break;
            }
            // The closing date limit applies to every kind, including kind 1 and unknown kinds.
            // When the table has no row, data is a null date and the limit becomes the zero date.
            if (!dateColumn.isEmpty()) {
                const QDate date = closing.data.isValid() ? closing.data : ZeroDate;
                conditions.append(dateColumn + QStringLiteral("<='") + usDateText(date)
                                  + QLatin1Char('\''));
            }
        }
    }
    if (conditions.isEmpty())
        return {};
    // With keyword "where " and the conditions A.EMPRESA=5 and B.VINGRUPO='X', the result is "
    // WHERE A.EMPRESA=5 AND B.VINGRUPO='X'".
    return QLatin1Char(' ') + keyword.trimmed().toUpper() + QLatin1Char(' ')
           + conditions.join(QStringLiteral(" AND "));
}

void ConsolidationScope::checkClosingAtStartUp()
{
    // No date column is passed, so the clause is empty exactly when the scope restricts nothing.
    // With the user's filter off, that is a missing table, kind 1, an unknown kind, or kinds 3 to
    // 6 whose fields add nothing. The call also rewrites Tipo and may send the "not finalized"
    // message.
    const QString clause = MontaFiltro(QStringLiteral("A"), QStringLiteral("A"),
                                       QStringLiteral("A"), {}, QStringLiteral("AND"));
    if (clause.isEmpty()) {
        // A consolidated closing needs no condition, but the ledger is closed all the same.
        m_context.diaryClosed = readClosing().hasRow;
        return;
    }
    try {
        // FINAL is read again here; MontaFiltro has already read it once.
        const LedgerClosing closing = readClosing();
        QString description;
        // When only the description fails (linkCaption's query), the closing is still reported
        // with "NÃO FINALIZADO" as its text, and diaryClosed is still set to true.
        try {
            switch (closing.tipo) {
            case 1:
                description = QStringLiteral("CONSOLIDADO");
                break;
            case 2:
                description = QStringLiteral("Administração Direta");
                break;
            case 3:
                // ">= 2007" here is the same year split as "> 2006" in MontaFiltro.
                if (exercise() >= 2007) {
                    description = QStringLiteral("Administração Indireta");
                } else {
                    bool indirect = false;
                    QString names = linkCaption(closing, &indirect); // " - group[ - link]"
                    // The leading " - " is stripped: " - G1 - L1" becomes "G1 - L1". When the
                    // closing names no group, the remaining separators turn into spaces.
                    names = names.mid(3);
                    if (closing.vinGrupo.isEmpty())
                        names.replace(QStringLiteral(" - "), QStringLiteral(" "));
                    description = QStringLiteral("Adm Indireta - ") + names;
                }
                break;
            case 4:
                description = QStringLiteral("Adm InDireta");
                break;
            case 5:
                description = QStringLiteral("Entidade:") + closing.empresa;
                break;
            case 6:
                description = QStringLiteral("Grupo de Entidades:") + closing.empresa;
                break;
            default:
                break;
            }
        } catch (const sql::Error &) {
            description = QStringLiteral("NÃO FINALIZADO");
        }
        notify(UserMessage::Kind::Information, QStringLiteral(" < INFORMAÇÃO > "),
               QStringLiteral("Diário finalizado em ") + displayDate(closing.data)
                   + QLatin1Char('\n') + description);
        m_context.diaryClosed = true;
    } catch (const sql::Error &e) {
        // This is reached when the second read of FINAL fails. The ledger then counts as not
        // closed, and the server's message is appended to the text.
        m_context.diaryClosed = false;
        notify(UserMessage::Kind::Information, QStringLiteral(" < INFORMAÇÃO > "),
               QStringLiteral(
                   "Diário não esta finalizado!!!\nA tabela de finalização não foi encontrada!\n"
                   "O seguinte erro ocorreu:")
                   + e.message());
    }
}

} // namespace tessela
