// SPDX-License-Identifier: GPL-3.0-or-later

// Editing, the change log and filling of DataSet.
#include "dataset.h"

namespace tessela {

namespace {

// Falls back to a generic label when the dataset has no name, so the error messages below always
// start with a name.
QString dsName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("DataSet") : name;
}

} // namespace

// Starts an insert with a buffer of one null per column; m_editRow of -1 marks that no existing
// row backs the buffer, and post relies on the Insert state to append rather than overwrite.
void DataSet::append()
{
    checkBrowse("incluir");
    m_buffer.assign(m_columns.size(), sql::Value());
    m_editRow = -1;
    m_state = State::Insert;
}

// Does nothing when already editing or inserting, so a second call keeps the pending buffer
// instead of reloading it.
void DataSet::edit()
{
    if (m_state != State::Browse)
        return;
    if (m_view.empty() || m_pos < 0)
        throw DataSetError(QStringLiteral("%1: nenhum registro para alterar.").arg(dsName(m_name)));
    // m_view maps the cursor position to a physical row index; the buffer is a copy of that row,
    // so setValue touches no column until post.
    m_editRow = m_view[std::size_t(m_pos)];
    m_buffer.resize(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_buffer[c] = m_columns[c]->value(std::uint32_t(m_editRow));
    m_state = State::Edit;
}

// The index is a field index, not a column index: the field's column picks the buffer slot, and
// only data fields that are not read-only may be set.
void DataSet::setValue(int index, const sql::Value &value)
{
    if (m_state == State::Browse)
        throw DataSetError(
            QStringLiteral("%1: não está em modo de edição ou inclusão.").arg(dsName(m_name)));
    const StoredField &f = m_fields[std::size_t(index)];
    if (f.kind != FieldKind::Data || f.readOnly)
        throw DataSetError(QStringLiteral("Campo '%1' não pode ser modificado.").arg(f.name));
    sql::Value v = coerceValue(value, f.type, f.name);
    // Text longer than the field size is cut, not rejected: with size 5, "abcdefg" becomes
    // "abcde"; a size of 0 means no limit.
    if (f.type == FieldType::Text && f.size > 0 && !v.isNull()) {
        const QString text = v.toString();
        if (text.size() > f.size)
            v = sql::Value(text.left(f.size));
    }
    m_buffer[std::size_t(f.column)] = std::move(v);
}

void DataSet::setValue(const QString &field, const sql::Value &value)
{
    setValue(fieldIndex(field), value);
}

// Each callback gets a Record over the buffer, so it sees the pending values; fields are computed
// in m_fields order and written back at once, so a later calculated field sees the result of an
// earlier one. Row is -1 for an insert.
void DataSet::computeInternalCalcs(std::vector<sql::Value> &buffer, std::int64_t row) const
{
    for (const StoredField &f : m_fields) {
        if (f.kind != FieldKind::InternalCalc)
            continue;
        const Record r(this, row, &buffer);
        buffer[std::size_t(f.column)] = coerceValue(f.calc(r), f.type, f.name);
    }
}

void DataSet::post()
{
    if (m_state == State::Browse)
        return;
    // Required data fields are checked before anything is written, so a failure leaves the dataset
    // in edit or insert with its buffer intact.
    for (const StoredField &f : m_fields)
        if (f.required && f.kind == FieldKind::Data && m_buffer[std::size_t(f.column)].isNull())
            throw DataSetError(QStringLiteral("Campo '%1' deve ter um valor.").arg(f.name));
    computeInternalCalcs(m_buffer, m_editRow);

    std::uint32_t row = 0;
    int oldPosition = -1;
    // An insert appends one value to every column; the row is logged as Inserted only while change
    // logging is on, otherwise it counts as Unmodified and never appears in changeCount.
    if (m_state == State::Insert) {
        row = rowCount();
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            m_columns[c]->append(m_buffer[c]);
        m_status.push_back(
            std::uint8_t(m_logChanges ? RowStatus::Inserted : RowStatus::Unmodified));
    } else {
        row = std::uint32_t(m_editRow);
        oldPosition = m_pos;
        // Originals are saved only when an unmodified row is first changed, so repeated edits keep
        // the values from before the first edit; an Inserted row stays Inserted with no originals.
        if (m_logChanges && rowStatus(row) == RowStatus::Unmodified) {
            std::vector<sql::Value> originals(m_columns.size());
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                originals[c] = m_columns[c]->value(row);
            m_originals[row] = std::move(originals);
            m_status[row] = std::uint8_t(RowStatus::Modified);
        }
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            m_columns[c]->set(row, m_buffer[c]);
    }
    // The state goes back to Browse before placeRow and changed, so listeners already see a
    // browsing dataset; placeRow gets the old cursor position for edits and -1 for inserts.
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = -1;
    placeRow(row, oldPosition);
    changed();
}

// Discards the buffer without touching the columns; it works in any state.
void DataSet::cancel()
{
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = -1;
}

void DataSet::deleteRecord()
{
    checkBrowse("excluir");
    if (m_view.empty() || m_pos < 0)
        throw DataSetError(QStringLiteral("%1: nenhum registro para excluir.").arg(dsName(m_name)));
    const std::uint32_t row = m_view[std::size_t(m_pos)];
    const RowStatus status = rowStatus(row);
    // Rows are never removed from the columns here. An inserted row, or any row while logging is
    // off, becomes Discarded and loses its originals; otherwise it becomes Deleted and keeps them
    // for cancelUpdates and saving.
    if (status == RowStatus::Inserted || !m_logChanges) {
        m_status[row] = std::uint8_t(RowStatus::Discarded);
        m_originals.erase(row);
    } else {
        m_status[row] = std::uint8_t(RowStatus::Deleted);
    }
    m_view.erase(m_view.begin() + m_pos);
    // The cursor keeps its position, so the next record slides under it; deleting the last of 3
    // visible rows at position 2 moves it to 1, and an empty view leaves it at -1 with eof set.
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    m_eof = m_view.empty();
    changed();
}

void DataSet::appendRecord(const QList<sql::Value> &values)
{
    append();
    try {
        int i = 0;
        // Values go in order to data fields only, skipping calculated ones: with fields [id, calc,
        // name] and values [1, "a"], id gets 1 and name "a"; extra values are ignored and missing
        // ones stay null.
        for (int f = 0; f < fieldCount() && i < values.size(); ++f)
            if (m_fields[std::size_t(f)].kind == FieldKind::Data)
                setValue(f, values[i++]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

// Drops every row together with the change log, then rebuilds the view and moves to the first
// record.
void DataSet::clear()
{
    checkBrowse("limpar");
    for (auto &c : m_columns)
        c->clear();
    m_status.clear();
    m_originals.clear();
    rebuildView();
    first();
    changed();
}

// --- Change log -------------------------------------------------------------------------------

int DataSet::changeCount() const
{
    // Counts pending log entries; Unmodified and Discarded rows are not changes.
    int n = 0;
    for (std::uint8_t s : m_status)
        if (s == std::uint8_t(RowStatus::Inserted) || s == std::uint8_t(RowStatus::Modified)
            || s == std::uint8_t(RowStatus::Deleted))
            ++n;
    return n;
}

// Returns physical row indexes, including deleted rows that are no longer in the view.
std::vector<std::uint32_t> DataSet::changedRows() const
{
    std::vector<std::uint32_t> rows;
    for (std::uint32_t r = 0; r < rowCount(); ++r) {
        const RowStatus s = rowStatus(r);
        if (s == RowStatus::Inserted || s == RowStatus::Modified || s == RowStatus::Deleted)
            rows.push_back(r);
    }
    return rows;
}

// Fields that are not stored are computed from the current row; stored fields come from the saved
// originals of a modified or deleted row, and otherwise, for inserted or unmodified rows, from the
// current value.
sql::Value DataSet::originalValue(std::uint32_t row, int index) const
{
    const StoredField &f = m_fields[std::size_t(index)];
    if (!f.isStored())
        return Record(this, row, nullptr).value(index);
    const auto it = m_originals.find(row);
    if (it != m_originals.end())
        return it->second[std::size_t(f.column)];
    return m_columns[std::size_t(f.column)]->value(row);
}

// A deleted row becomes Discarded rather than being removed, so every row index stays valid until
// a later compaction drops it.
void DataSet::markApplied(std::uint32_t row)
{
    const RowStatus s = rowStatus(row);
    if (s == RowStatus::Deleted)
        m_status[row] = std::uint8_t(RowStatus::Discarded);
    else if (s == RowStatus::Inserted || s == RowStatus::Modified)
        m_status[row] = std::uint8_t(RowStatus::Unmodified);
    m_originals.erase(row);
}

// Physically removes deleted and discarded rows and accepts every remaining row as unmodified,
// emptying the change log.
void DataSet::mergeChangeLog()
{
    checkBrowse("consolidar alterações");
    compactRows([this](std::uint32_t r) {
        const RowStatus s = rowStatus(r);
        return s != RowStatus::Deleted && s != RowStatus::Discarded;
    });
    std::fill(m_status.begin(), m_status.end(), std::uint8_t(RowStatus::Unmodified));
    m_originals.clear();
    changed();
}

// Only Discarded rows are removed; Deleted rows and all originals stay in the log.
void DataSet::dropDiscardedRows()
{
    checkBrowse("consolidar alterações");
    compactRows([this](std::uint32_t r) { return rowStatus(r) != RowStatus::Discarded; });
    changed();
}

void DataSet::cancelUpdates()
{
    checkBrowse("desfazer alterações");
    for (std::uint32_t r = 0; r < rowCount(); ++r) {
        switch (rowStatus(r)) {
        case RowStatus::Inserted:
            m_status[r] = std::uint8_t(RowStatus::Discarded);
            break;
        case RowStatus::Modified:
        case RowStatus::Deleted:
            // A deleted row that was never edited has no originals, and its column values were
            // never changed, so it only needs its status reset.
            if (const auto it = m_originals.find(r); it != m_originals.end())
                for (std::size_t c = 0; c < m_columns.size(); ++c)
                    m_columns[c]->set(r, it->second[c]);
            m_status[r] = std::uint8_t(RowStatus::Unmodified);
            break;
        default:
            break;
        }
    }
    m_originals.clear();
    // Rows that were inserted and are now Discarded are removed physically after the restore.
    compactRows([this](std::uint32_t r) { return rowStatus(r) != RowStatus::Discarded; });
    changed();
}

// Every caller passes a predicate that keeps the rows it wants; columns, statuses and originals
// are shrunk with the same flags so they stay aligned.
void DataSet::compactRows(const std::function<bool(std::uint32_t)> &keep)
{
    const std::uint32_t n = rowCount();
    std::vector<bool> flags(n);
    std::vector<std::uint32_t> newIndex(n, 0);
    std::uint32_t out = 0;
    for (std::uint32_t r = 0; r < n; ++r) {
        flags[r] = keep(r);
        // newIndex[r] is the number of kept rows before r: flags [1,0,1] give newIndex [0,1,1], so
        // old row 2 becomes row 1, and the originals are re-keyed with it.
        newIndex[r] = out;
        if (flags[r])
            ++out;
    }
    for (auto &c : m_columns)
        c->compact(flags);
    std::vector<std::uint8_t> status;
    status.reserve(out);
    for (std::uint32_t r = 0; r < n; ++r)
        if (flags[r])
            status.push_back(m_status[r]);
    m_status = std::move(status);
    std::unordered_map<std::uint32_t, std::vector<sql::Value>> originals;
    for (auto &entry : m_originals)
        if (flags[entry.first])
            originals.emplace(newIndex[entry.first], std::move(entry.second));
    m_originals = std::move(originals);
    // Old cursor positions mean nothing after compaction, so the view is rebuilt and the cursor
    // goes to the first record.
    rebuildView();
    first();
}

// --- Filling ----------------------------------------------------------------------------------

void DataSet::finishFill(RowStatus status)
{
    // Columns may have been filled unevenly; the row count becomes the longest column, and shorter
    // ones are padded with nulls.
    std::uint32_t rows = rowCount();
    for (const auto &c : m_columns)
        rows = std::max(rows, c->size());
    for (auto &c : m_columns)
        while (c->size() < rows)
            c->appendNull();
    // Read before m_status grows, so only the rows from here on get the fill status and computed
    // internal values.
    const std::uint32_t firstNew = rowCount();
    m_status.resize(rows, std::uint8_t(status));
    bool hasInternal = false;
    for (const StoredField &f : m_fields)
        hasInternal = hasInternal || f.kind == FieldKind::InternalCalc;
    if (hasInternal) {
        for (std::uint32_t r = firstNew; r < rows; ++r)
            for (const StoredField &f : m_fields)
                if (f.kind == FieldKind::InternalCalc)
                    m_columns[std::size_t(f.column)]->set(
                        r, coerceValue(f.calc(rowRecord(r)), f.type, f.name));
    }
    rebuildView();
    first();
    changed();
}

// Used by loading to restore the logged state of a row; empty originals leave any existing entry
// untouched.
void DataSet::restoreRowState(std::uint32_t row, RowStatus status,
                              std::vector<sql::Value> originals)
{
    m_status[row] = std::uint8_t(status);
    if (!originals.empty())
        m_originals[row] = std::move(originals);
}

} // namespace tessela
