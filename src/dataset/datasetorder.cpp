// SPDX-License-Identifier: GPL-3.0-or-later

// The visible rows of DataSet: local indexes, the filter, lookups and sums.
#include "dataset.h"

#include "filterexpression.h"
#include "indexsort.h"

#include <algorithm>
#include <cmath>

namespace tessela {

// --- Visible rows -----------------------------------------------------------------------------

const DataSet::IndexDef *DataSet::activeIndex() const
{
    // The field-names index takes precedence over a named one. A named index is matched
    // case-insensitively, so a name that is set but not found in m_indexes gives null, the same as
    // no index: rows then keep row-number order.
    if (m_useFieldNamesIndex)
        return &m_fieldNamesIndex;
    if (m_activeIndex.isEmpty())
        return nullptr;
    for (const IndexDef &i : m_indexes)
        if (i.name.compare(m_activeIndex, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Compares each index field in turn through its column, and the first difference decides. A
// descending field flips the sign: if compare(a, b) is 1 and the field is descending, a sorts
// first. Equal keys fall back to the row number, so the order is strict and total, which lets
// placeRow's lower_bound find exactly one slot.
bool DataSet::rowLess(std::uint32_t a, std::uint32_t b) const
{
    if (const IndexDef *index = activeIndex()) {
        for (std::size_t k = 0; k < index->fields.size(); ++k) {
            const int c
                = m_columns[std::size_t(m_fields[std::size_t(index->fields[k])].column)]->compare(
                    a, b);
            if (c != 0)
                return index->descending[k] ? c > 0 : c < 0;
        }
    }
    return a < b;
}

bool DataSet::passesFilter(std::uint32_t row) const
{
    // A null filter (blank filter text) and a switched-off filter both let every row through.
    return !m_filtered || !m_filter || m_filter->matches(Record(this, row, nullptr));
}

void DataSet::rebuildView()
{
    // Rebuilds the view from all rows: deleted and discarded rows are left out, filtered rows are
    // dropped, and then the rest are sorted.
    m_view.clear();
    // The status count is an upper bound on how many rows can be visible, so push_back never
    // reallocates.
    m_view.reserve(m_status.size());
    for (std::uint32_t r = 0; r < rowCount(); ++r) {
        const RowStatus s = rowStatus(r);
        if (s != RowStatus::Deleted && s != RowStatus::Discarded && passesFilter(r))
            m_view.push_back(r);
    }
    // The columns are gathered in index order so that sortRows gets one column and one descending
    // flag per index field, in the same positions.
    if (const IndexDef *index = activeIndex()) {
        std::vector<const ColumnStore *> cols;
        for (int f : index->fields)
            cols.push_back(m_columns[std::size_t(m_fields[std::size_t(f)].column)].get());
        sortRows(m_view, cols, index->descending);
    }
}

void DataSet::refresh()
{
    // The cursor is moved to the first visible row before listeners are told, so they see the new
    // view with a valid position.
    rebuildView();
    first();
    changed();
}

// Keeps m_view sorted after one row changes, without a full rebuild. oldPosition is the row's
// current slot, or negative when the row is not yet in the view.
void DataSet::placeRow(std::uint32_t row, int oldPosition)
{
    // The row is taken out first so that lower_bound never compares it with itself or finds its
    // stale slot.
    if (oldPosition >= 0)
        m_view.erase(m_view.begin() + oldPosition);
    if (passesFilter(row)) {
        const auto at
            = std::lower_bound(m_view.begin(), m_view.end(), row,
                               [this](std::uint32_t a, std::uint32_t b) { return rowLess(a, b); });
        // The cursor follows the row to its new place.
        m_pos = int(at - m_view.begin());
        m_view.insert(at, row);
    } else if (oldPosition >= 0) {
        // The row left the view, so the cursor stays near where it was. For example, with 3
        // visible rows and oldPosition 2, one erase leaves 2 rows and the cursor moves to min(2,
        // 1) = 1.
        m_pos = std::min(oldPosition, int(m_view.size()) - 1);
    } else {
        m_pos = std::min(m_pos, int(m_view.size()) - 1);
    }
    // With no visible row, m_pos ends at -1 and both ends are flagged.
    m_eof = m_bof = m_view.empty();
}

// --- Indexes ----------------------------------------------------------------------------------

DataSet::IndexDef DataSet::makeIndex(const QString &name, const QString &fields,
                                     const QString &descendingFields) const
{
    IndexDef def;
    def.name = name;
    QList<int> descending;
    // Descending names are turned into field indexes first, so a match does not depend on spelling
    // or case. A descending field that is not in the field list is ignored.
    for (const QString &d : splitFieldList(descendingFields))
        descending << fieldIndex(d);
    for (const QString &f : splitFieldList(fields)) {
        const int i = fieldIndex(f);
        // Only stored fields can be used, because rowLess and rebuildView read index values
        // straight from m_columns through the field's column.
        if (!m_fields[std::size_t(i)].isStored())
            throw DataSetError(
                QStringLiteral("Campo '%1' não pode ser usado em um índice.").arg(f));
        def.fields.push_back(i);
        def.descending.push_back(descending.contains(i));
    }
    if (def.fields.empty())
        throw DataSetError(QStringLiteral("Índice '%1' sem campos.").arg(name));
    return def;
}

void DataSet::addIndex(const QString &name, const QString &fields, const QString &descendingFields)
{
    // The definition is built before anything is changed, so a bad field list throws and leaves
    // the existing indexes as they were.
    IndexDef def = makeIndex(name, fields, descendingFields);
    for (IndexDef &i : m_indexes) {
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) {
            i = std::move(def);
            // A replaced index changes the view only if it is the active one. A newly added index
            // does not change the current order.
            if (m_activeIndex.compare(name, Qt::CaseInsensitive) == 0)
                refresh();
            return;
        }
    }
    m_indexes.push_back(std::move(def));
}

void DataSet::setIndexName(const QString &name)
{
    // An unknown name throws here, before any state is touched. An empty name is accepted and
    // means row-number order.
    checkBrowse("trocar o índice");
    if (!name.isEmpty()) {
        const bool known = std::any_of(m_indexes.begin(), m_indexes.end(), [&](const IndexDef &i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw DataSetError(QStringLiteral("Índice '%1' não encontrado.").arg(name));
    }
    m_activeIndex = name;
    m_useFieldNamesIndex = false;
    refresh();
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    checkBrowse("trocar o índice");
    // A list that is blank or holds only separators switches the field-names index off. The old
    // m_fieldNamesIndex stays in place but is no longer used.
    if (splitFieldList(fields).isEmpty()) {
        m_useFieldNamesIndex = false;
    } else {
        m_fieldNamesIndex = makeIndex(QString(), fields, QString());
        m_useFieldNamesIndex = true;
    }
    // The named index is cleared too, so only one kind of index is ever active.
    m_activeIndex.clear();
    refresh();
}

QString DataSet::indexFieldNames() const
{
    // Reports the fields of whichever index is active, named or field-names, joined with ';'.
    const IndexDef *index = activeIndex();
    if (!index)
        return {};
    QStringList names;
    for (int f : index->fields)
        names << m_fields[std::size_t(f)].name;
    return names.join(QLatin1Char(';'));
}

QStringList DataSet::indexNames() const
{
    QStringList names;
    for (const IndexDef &i : m_indexes)
        names << i.name;
    return names;
}

std::vector<DataSet::IndexInfo> DataSet::indexDefinitions() const
{
    std::vector<IndexInfo> out;
    for (const IndexDef &i : m_indexes) {
        QStringList fields, descending;
        // The descending list keeps the same field order as the index, so feeding both strings
        // back into addIndex rebuilds the same index.
        for (std::size_t k = 0; k < i.fields.size(); ++k) {
            fields << m_fields[std::size_t(i.fields[k])].name;
            if (i.descending[k])
                descending << m_fields[std::size_t(i.fields[k])].name;
        }
        out.push_back({i.name, fields.join(QLatin1Char(';')), descending.join(QLatin1Char(';'))});
    }
    return out;
}

void DataSet::clearIndexes()
{
    checkBrowse("remover os índices");
    m_indexes.clear();
    m_activeIndex.clear();
    m_useFieldNamesIndex = false;
    refresh();
}

// --- Filter -----------------------------------------------------------------------------------

void DataSet::setFilter(const QString &expression)
{
    checkBrowse("trocar o filtro");
    // The text is parsed before anything is assigned, so a FilterError keeps the previous filter
    // and its text. Blank text gives a null filter, which passesFilter lets through.
    std::unique_ptr<FilterExpression> parsed;
    if (!expression.trimmed().isEmpty())
        parsed = FilterExpression::parse(expression, *this);
    m_filter = std::move(parsed);
    m_filterText = expression;
    // While filtering is off, the new expression is only stored. It takes effect when
    // setFiltered(true) refreshes the view.
    if (m_filtered)
        refresh();
}

void DataSet::setFiltered(bool on)
{
    checkBrowse("trocar o filtro");
    // Setting the same value again returns early, so the view is not rebuilt and the cursor is not
    // reset to the first row.
    if (m_filtered == on)
        return;
    m_filtered = on;
    refresh();
}

// --- Lookups ----------------------------------------------------------------------------------

QString DataSet::keyText(const sql::Value &value)
{
    using K = sql::Value::Kind;
    // Builds a kind-independent text for key matching, so the same amount written in different
    // kinds gives the same key. Integer 5, Numeric raw 500 at scale 2, and Double 5.0 all give
    // "5".
    switch (value.kind()) {
    case K::Null:
        return {};
    case K::Integer:
        return QString::number(value.toInt64());
    case K::Numeric: {
        const sql::Numeric n = value.toNumeric();
        // p is 10 to the power of scale. For raw 500 at scale 2, p is 100, and 500 % 100 == 0
        // gives "5"; raw 525 gives the decimal text of the money value instead.
        std::int64_t p = 1;
        for (int i = 0; i < n.scale; ++i)
            p *= 10;
        if (n.raw % p == 0)
            return QString::number(n.raw / p);
        return value.toMoney().toDecimalString();
    }
    case K::Double: {
        const double d = value.toDouble();
        // Whole doubles below 1e15 are printed as integers. A double that survives a round trip
        // through Money uses Money's decimal text, so it matches a Numeric of the same amount.
        // Anything else gets 17 significant digits.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(std::int64_t(d));
        if (Money::fromDouble(d).toDouble() == d)
            return Money::fromDouble(d).toDecimalString();
        return QString::number(d, 'g', 17);
    }
    default:
        return value.toString();
    }
}

std::int64_t DataSet::lookupRow(const QString &keyFields, const QList<sql::Value> &keyValues) const
{
    QString wanted;
    for (const sql::Value &v : keyValues) {
        // A null key never matches. This agrees with the cache, which leaves out rows that have
        // any null key field.
        if (v.isNull())
            return -1;
        // The 0x1f separator ends every part, so the keys ("1","23") and ("12","3") stay
        // different.
        wanted += keyText(v) + QChar(0x1f);
    }
    // There is one cache for each key-field list, upper-cased so that different letter case shares
    // a cache. It is rebuilt only when m_version differs from the version it was built at.
    LookupCache &cache = m_lookupCaches[keyFields.toUpper()];
    if (cache.version != m_version) {
        cache.rows.clear();
        std::vector<int> idx;
        for (const QString &k : splitFieldList(keyFields))
            idx.push_back(fieldIndex(k));
        // Only rows in the view are indexed, so filtered-out and deleted rows are never found.
        // Duplicate keys resolve to the first in view order, because emplace does not overwrite.
        for (std::uint32_t row : m_view) {
            const Record r(this, row, nullptr);
            QString key;
            bool null = false;
            for (int i : idx) {
                const sql::Value v = r.value(i);
                null = null || v.isNull();
                key += keyText(v) + QChar(0x1f);
            }
            if (!null)
                cache.rows.emplace(std::move(key), row); // the first match wins
        }
        cache.version = m_version;
    }
    const auto it = cache.rows.find(wanted);
    return it == cache.rows.end() ? -1 : std::int64_t(it->second);
}

sql::Value DataSet::lookupValue(const StoredField &f, const Record &r) const
{
    QList<sql::Value> keys;
    // The key values come from this record's keyFields, and they are searched, in the same order,
    // in lookupKeyFields of the other dataset.
    for (const QString &k : splitFieldList(f.keyFields))
        keys << r.value(k);
    const DataSet &lookup = *f.lookupDataSet;
    const std::int64_t row = lookup.lookupRow(f.lookupKeyFields, keys);
    if (row < 0)
        return {};
    // The matched value is converted to this field's own type, so a lookup field holds its
    // declared type whatever the source column's type is.
    return coerceValue(lookup.rowRecord(std::uint32_t(row)).value(f.lookupResultField), f.type,
                       f.name);
}

// --- Sums -------------------------------------------------------------------------------------

Money DataSet::sum(const QString &fieldName) const
{
    // An empty group list matches every visible row, so this is the total over the view.
    return sum(fieldName, QString(), {});
}

Money DataSet::sum(const QString &fieldName, const QString &groupFields,
                   const QList<sql::Value> &groupValues) const
{
    const int index = fieldIndex(fieldName);
    const StoredField &f = m_fields[std::size_t(index)];
    std::vector<int> group;
    QList<sql::Value> wanted;
    const QStringList names = splitFieldList(groupFields);
    // The names and values must pair up one to one. For example, "A;B" with a single value throws.
    if (names.size() != groupValues.size())
        throw DataSetError(QStringLiteral("Número de valores diferente do número de campos."));
    for (int i = 0; i < names.size(); ++i) {
        group.push_back(fieldIndex(names[i]));
        const StoredField &g = m_fields[std::size_t(group.back())];
        // Group values are converted to each field's type first. A text "10" compared with an
        // Integer field then matches the stored 10.
        wanted << coerceValue(groupValues[i], g.type, g.name);
    }
    Money total;
    for (std::uint32_t row : m_view) {
        bool inGroup = true;
        // Stops at the first group field that does not match. Stored fields are compared by their
        // column, and the others by the key text of their computed value.
        for (std::size_t k = 0; k < group.size() && inGroup; ++k) {
            const StoredField &g = m_fields[std::size_t(group[k])];
            if (g.isStored())
                inGroup
                    = m_columns[std::size_t(g.column)]->compareWithValue(row, wanted[int(k)]) == 0;
            else
                inGroup = keyText(Record(this, row, nullptr).value(group[k]))
                          == keyText(wanted[int(k)]);
        }
        if (!inGroup)
            continue;
        // Stored fields are read straight from the column as money. Lookup and calculated fields
        // are evaluated through a Record for each row.
        if (f.isStored())
            total += m_columns[std::size_t(f.column)]->moneyAt(row);
        else
            total += Record(this, row, nullptr).value(index).toMoney();
    }
    return total;
}

} // namespace tessela
