// SPDX-License-Identifier: GPL-3.0-or-later

#include "provider.h"

#include "connection.h"
#include "preparedstatement.h"
#include "transaction.h"

#include <QRegularExpression>

namespace tessela {

namespace {

// Table and column names enter SQL text: only plain identifiers are accepted.
QString checkedIdentifier(const QString &name)
{
    // Static so the pattern compiles once. It takes a letter or underscore, then letters, digits,
    // underscores or '$'. Anything else, including quoted names or spaces, throws DataSetError.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw DataSetError(QStringLiteral("Nome inválido para gravação: \"%1\".").arg(name));
    return name;
}

// The origin column is written when the field has one, else the field's own name, so an aliased
// select column still writes to its table column.
QString columnOf(const FieldDef &f)
{
    return checkedIdentifier(f.originColumn.isEmpty() ? f.name : f.originColumn);
}

// Fast readers per column while filling; the rest goes through a Value.
enum class Reader { Integer, Double, Money, Text, Date, Other };

// Picks the append path from the dataset field type and the result column kind. An integer column
// with a nonzero scale is not read as Integer and goes through Other. Double also takes integer
// and numeric columns. Any other pairing falls back to Other.
Reader readerFor(FieldType field, const sql::Column &c)
{
    using K = sql::Value::Kind;
    if (field == FieldType::Integer && c.kind == K::Integer && c.scale == 0)
        return Reader::Integer;
    if (field == FieldType::Double
        && (c.kind == K::Double || c.kind == K::Integer || c.kind == K::Numeric))
        return Reader::Double;
    if (field == FieldType::Money && (c.kind == K::Numeric || c.kind == K::Integer))
        return Reader::Money;
    if (field == FieldType::Text && c.kind == K::Text)
        return Reader::Text;
    if (field == FieldType::Date && c.kind == K::Date)
        return Reader::Date;
    return Reader::Other;
}

} // namespace

Provider::Provider(sql::Connection &connection)
    : m_connection(connection)
{}

void Provider::fill(DataSet &dataSet, const QString &sqlText, const QList<sql::Value> &params)
{
    // The fill runs in a read-only transaction that is committed only after the overload below
    // returns. If that overload throws, commit is never reached.
    sql::Transaction tx(m_connection, sql::Transaction::Access::ReadOnly);
    fill(dataSet, tx, sqlText, params);
    tx.commit();
}

void Provider::fill(DataSet &ds, sql::Transaction &tx, const QString &sqlText,
                    const QList<sql::Value> &params)
{
    // A pending insert or edit is cancelled before refilling, so no half-edited record survives
    // into the new rows.
    if (ds.state() != DataSet::State::Browse)
        ds.cancel();
    ds.disableControls();
    // Re-enables controls on every exit, including an error thrown by prepare, open or a read, so
    // a failed fill never leaves controls disabled.
    struct Enable
    {
        DataSet &ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};

    sql::PreparedStatement &st = m_connection.prepare(tx, sqlText);
    sql::ResultSet rs = st.open(tx, params);
    // Cleared only after the statement has opened, so an SQL error in prepare or open leaves the
    // old rows in place.
    ds.clear();

    const std::vector<sql::Column> columns = rs.columns();
    struct Target
    {
        int column;
        ColumnStore *store;
        Reader reader;
        FieldType type;
        QString name;
    };
    std::vector<Target> targets;
    for (int i = 0; i < int(columns.size()); ++i) {
        const sql::Column &c = columns[std::size_t(i)];
        const QString name = c.alias.isEmpty() ? c.name : c.alias;
        int field = ds.indexOf(name);
        // A column the dataset lacks becomes a new field built from the metadata. Required and
        // writable both need a source relation, so a computed select column is never required or
        // written. Size holds the text length or, for money, the scale.
        if (field < 0) {
            FieldDef def;
            def.name = name;
            def.type = fieldTypeFor(c.kind, c.scale);
            def.size = def.type == FieldType::Text ? c.length
                                                   : (def.type == FieldType::Money ? c.scale : 0);
            def.required = !c.nullable && !c.relation.isEmpty();
            def.originRelation = c.relation;
            def.originColumn = c.name;
            def.writable = !c.relation.isEmpty() && !c.name.isEmpty();
            field = ds.addField(std::move(def));
        } else if (ds.field(field).kind != FieldKind::Data) {
            continue;
        } else if (ds.field(field).originColumn.isEmpty()) {
            ds.setOrigin(name, c.relation, c.name);
            if (c.relation.isEmpty() || c.name.isEmpty())
                ds.setWritable(name, false);
        }
        const FieldDef &f = ds.field(field);
        // Each target keeps its result column index, so targets follow the select order and skip
        // columns that map to non-data fields.
        targets.push_back({i, &ds.column(field), readerFor(f.type, c), f.type, f.name});
    }

    while (rs.next()) {
        for (const Target &t : targets) {
            // Null is tested before the fast readers, so each reader only sees a present value.
            if (rs.isNull(t.column)) {
                t.store->appendNull();
                continue;
            }
            switch (t.reader) {
            case Reader::Integer:
                t.store->appendInt64(rs.int64At(t.column));
                break;
            case Reader::Double:
                t.store->appendDouble(rs.doubleAt(t.column));
                break;
            case Reader::Money:
                // Money is stored as its raw integer, in the same int64 form as integers.
                t.store->appendInt64(rs.moneyAt(t.column).raw());
                break;
            case Reader::Text: {
                QByteArrayView bytes;
                // The raw Windows-1252 bytes are appended directly when the result offers them.
                // Otherwise the value goes through a QString.
                if (rs.win1252At(t.column, bytes))
                    t.store->appendWin1252(bytes);
                else
                    t.store->appendText(rs.value(t.column).toString());
                break;
            }
            case Reader::Date: {
                qint64 day = 0;
                // Dates are stored as 32-bit Julian day numbers. When the result gives no Julian
                // day directly, the value is converted through QDate.
                if (!rs.julianDayAt(t.column, day))
                    day = rs.value(t.column).toDate().toJulianDay();
                t.store->appendInt32(std::int32_t(day));
                break;
            }
            case Reader::Other:
                t.store->append(coerceValue(rs.value(t.column), t.type, t.name));
                break;
            }
        }
    }
    rs.close();
    // Every stored column is squeezed once after the last row, not once per row.
    for (int f = 0; f < ds.fieldCount(); ++f)
        if (ds.field(f).isStored())
            ds.column(f).squeeze();
    ds.finishFill();
}

QString Provider::tableFor(const DataSet &ds) const
{
    // An explicit table name wins over the field origins. Either way the name is checked before it
    // enters SQL text.
    if (!m_table.isEmpty())
        return checkedIdentifier(m_table);
    // Only data fields count, in field order, so the first one with a relation names the table.
    for (int f = 0; f < ds.fieldCount(); ++f)
        if (ds.field(f).kind == FieldKind::Data && !ds.field(f).originRelation.isEmpty())
            return checkedIdentifier(ds.field(f).originRelation);
    throw DataSetError(QStringLiteral("%1: tabela de gravação não definida.").arg(ds.name()));
}

QStringList Provider::keyFieldsFor(const DataSet &ds, sql::Transaction &tx,
                                   const QString &table) const
{
    // Key fields come from the first source that yields any: the set list, then the fields marked
    // inKey, then the table's primary key.
    QStringList keys = splitFieldList(m_keyFields);
    if (keys.isEmpty())
        for (int f = 0; f < ds.fieldCount(); ++f)
            if (ds.field(f).inKey)
                keys << ds.field(f).name;
    if (keys.isEmpty()) {
        sql::PreparedStatement &st = m_connection.prepare(
            tx, QStringLiteral(
                    "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                    "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                    "ORDER BY S.RDB$FIELD_POSITION"));
        // The table is matched in upper case, and the key segments come back in key order.
        sql::ResultSet rs = st.open(tx, {table.toUpper()});
        while (rs.next()) {
            const QString column = rs.value(0).toString();
            // A primary key column maps to the first data field whose origin column (or name, when
            // it has none) equals it ignoring case. A key column with no such field is left out.
            for (int f = 0; f < ds.fieldCount(); ++f) {
                const FieldDef &d = ds.field(f);
                if (d.kind == FieldKind::Data
                    && (d.originColumn.isEmpty() ? d.name : d.originColumn)
                               .compare(column, Qt::CaseInsensitive)
                           == 0) {
                    keys << d.name;
                    break;
                }
            }
        }
    }
    // Reached when no source gave a key, for example a table without a primary key and no fields
    // marked inKey.
    if (keys.isEmpty())
        throw DataSetError(QStringLiteral("%1: campos chave não definidos para gravar em %2.")
                               .arg(ds.name(), table));
    return keys;
}

ApplyResult Provider::applyUpdates(DataSet &ds, const ReconcileHandler &onError)
{
    // A record still being inserted or edited is posted first, so it joins the change log written
    // below.
    if (ds.state() != DataSet::State::Browse)
        ds.post();
    ApplyResult result;
    // An empty log returns a zero result without opening a transaction.
    if (ds.changedRows().empty())
        return result;
    sql::Transaction tx(m_connection);
    const std::optional<std::vector<std::uint32_t>> applied = write(ds, tx, onError, result);
    if (!applied)
        return result;
    // Committed before markApplied, so a failing commit throws with the whole log kept.
    tx.commit();
    for (std::uint32_t row : *applied)
        ds.markApplied(row);
    ds.dropDiscardedRows();
    return result;
}

ApplyResult Provider::applyUpdates(DataSet &ds, sql::Transaction &tx,
                                   const ReconcileHandler &onError)
{
    if (ds.state() != DataSet::State::Browse)
        ds.post();
    ApplyResult result;
    if (ds.changedRows().empty())
        return result;
    const std::optional<std::vector<std::uint32_t>> applied = write(ds, tx, onError, result);
    if (!applied)
        return result;
    for (std::uint32_t row : *applied)
        ds.markApplied(row);
    ds.dropDiscardedRows();
    return result;
}

std::optional<std::vector<std::uint32_t>> Provider::write(DataSet &ds, sql::Transaction &tx,
                                                          const ReconcileHandler &onError,
                                                          ApplyResult &result)
{
    const std::vector<std::uint32_t> rows = ds.changedRows();
    const QString table = tableFor(ds);
    std::vector<int> keys;
    // keyFieldsFor throws when it finds no key, so the write fails before any statement runs.
    for (const QString &k : keyFieldsFor(ds, tx, table))
        keys.push_back(ds.fieldIndex(k));
    std::vector<int> writable;
    // Only writable data fields whose origin table is this one, or unset, are written. Fields of a
    // joined table are left out even when marked writable.
    for (int f = 0; f < ds.fieldCount(); ++f) {
        const FieldDef &d = ds.field(f);
        if (d.kind == FieldKind::Data && d.writable
            && (d.originRelation.isEmpty()
                || d.originRelation.compare(table, Qt::CaseInsensitive) == 0))
            writable.push_back(f);
    }

    // WHERE clause over original values; a null original matches IS NULL.
    auto where = [&](std::uint32_t row, const std::vector<int> &fields, QList<sql::Value> &params) {
        // Conditions are built in field order, and their parameters are appended after those of
        // the SET list, so placeholders and params line up.
        QStringList conditions;
        for (int f : fields) {
            const sql::Value original = ds.originalValue(row, f);
            if (original.isNull()) {
                conditions << columnOf(ds.field(f)) + QStringLiteral(" IS NULL");
            } else {
                conditions << columnOf(ds.field(f)) + QStringLiteral(" = ?");
                params << original;
            }
        }
        return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };

    std::vector<std::uint32_t> applied;
    for (std::uint32_t row : rows) {
        const Record current = ds.rowRecord(row);
        UpdateKind kind = UpdateKind::Insert;
        QString text;
        QList<sql::Value> params;
        switch (ds.rowStatus(row)) {
        case DataSet::RowStatus::Inserted: {
            QStringList names, marks;
            for (int f : writable) {
                const sql::Value v = current.value(f);
                // Null values are left out of the INSERT, so those columns take whatever the table
                // gives them by default.
                if (v.isNull())
                    continue;
                names << columnOf(ds.field(f));
                marks << QStringLiteral("?");
                params << v;
            }
            text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(QStringLiteral(", ")),
                            marks.join(QStringLiteral(", ")));
            break;
        }
        case DataSet::RowStatus::Modified: {
            kind = UpdateKind::Modify;
            QStringList sets;
            std::vector<int> changed;
            for (int f : writable) {
                const sql::Value v = current.value(f);
                // Only fields that differ from their original go into SET, each followed by its
                // parameter.
                if (v == ds.originalValue(row, f))
                    continue;
                sets << columnOf(ds.field(f)) + QStringLiteral(" = ?");
                params << v;
                changed.push_back(f);
            }
            // A modified row whose values all equal the originals needs no statement. It counts as
            // applied for the log but is not counted in result.applied.
            if (sets.isEmpty()) {
                applied.push_back(row);
                continue;
            }
            // In WhereChanged, changed non-key fields join the keys in WHERE with their original
            // values. Key ID 7 and PRICE changed from 10 to 12 give UPDATE t SET PRICE = ? WHERE
            // ID = ? AND PRICE = ? with params 12, 7, 10. If PRICE changed meanwhile, no row
            // matches.
            std::vector<int> whereFields = keys;
            if (m_mode == UpdateMode::WhereChanged)
                for (int f : changed)
                    if (std::find(keys.begin(), keys.end(), f) == keys.end())
                        whereFields.push_back(f);
            text = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")))
                   + where(row, whereFields, params);
            break;
        }
        case DataSet::RowStatus::Deleted:
            kind = UpdateKind::Delete;
            // A delete matches by keys only, whatever the mode.
            text = QStringLiteral("DELETE FROM %1").arg(table) + where(row, keys, params);
            break;
        // Rows with any other status write nothing and are neither applied nor counted.
        default:
            continue;
        }

        ApplyError error;
        error.row = row;
        error.kind = kind;
        bool failed = false;
        try {
            const std::int64_t affected = m_connection.execute(tx, text, params);
            // An insert's affected count is not checked. An UPDATE or DELETE that touches zero
            // rows counts as a failure.
            if (kind != UpdateKind::Insert && affected == 0) {
                failed = true;
                error.message
                    = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
            }
        } catch (const sql::Error &e) {
            failed = true;
            error.message = e.message();
            error.sqlCode = e.sqlCode();
            // Without a handler, the transaction is rolled back and the original server error is
            // rethrown with its code.
            if (!onError) {
                tx.rollback();
                throw;
            }
        }
        if (!failed) {
            applied.push_back(row);
            ++result.applied;
            continue;
        }
        // The error is recorded before the handler runs, so result.errors also lists the record
        // that led to an abort.
        result.errors << error;
        if (!onError) {
            tx.rollback();
            // Without a handler, a zero-row update or delete is thrown as a new sql::Error
            // carrying the message.
            throw sql::Error(error.message);
        }
        // Abort rolls back everything written so far in tx, including the caller's transaction. It
        // reports zero applied and returns nullopt, so no row leaves the log.
        if (onError(ds, error) == ReconcileAction::Abort) {
            tx.rollback();
            result.aborted = true;
            result.applied = 0;
            return std::nullopt;
        }
        // A skipped row is not added to applied, so it stays in the change log.
        ++result.skipped;
    }
    return applied;
}

} // namespace tessela
