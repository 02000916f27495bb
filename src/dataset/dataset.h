// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "columnstore.h"
#include "field.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessela {

class DataSet;
class FilterExpression;

// One record of a dataset as callbacks and grids read it: a stored row, or the row being edited.
// Valid while the dataset is not changed.
class Record
{
public:
    const DataSet &dataSet() const { return *m_dataSet; }
    sql::Value value(int field) const;
    sql::Value value(const QString &fieldName) const;
    bool isNull(const QString &fieldName) const { return value(fieldName).isNull(); }
    // The stored row this record shows (-1 while a new row is being appended).
    std::int64_t row() const { return m_row; }

private:
    friend class DataSet;
    Record(const DataSet *ds, std::int64_t row, const std::vector<sql::Value> *buffer)
        : m_dataSet(ds)
        , m_row(row)
        , m_buffer(buffer)
    {}
    const DataSet *m_dataSet;
    std::int64_t m_row;
    const std::vector<sql::Value> *m_buffer; // the edit buffer, or null for a stored row
};

// An in-memory table: field definitions, rows stored column by column, a cursor over the visible
// rows (those that pass the filter, in the order of the current index), editing with a change log
// (inserted, modified and deleted rows with their original values), named local indexes, filter
// expressions, lookup and calculated fields, and sums. Rows are addressed two ways: a position in
// the visible order (the cursor, recNo, recordAt) and a stored row number (the change log).
class DataSet
{
public:
    enum class State { Browse, Edit, Insert };
    enum class RowStatus : std::uint8_t { Unmodified, Inserted, Modified, Deleted, Discarded };

    explicit DataSet(QString name = {});
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    const QString &name() const { return m_name; }

    // --- Fields ------------------------------------------------------------------------------
    // Adds a field (names are unique without regard to case). A stored field added to a dataset
    // that has rows starts null; an internal calculated one is computed for every row at once.
    int addField(FieldDef def);
    int addField(const QString &name, FieldType type, int size = 0, bool required = false);
    int addLookupField(const QString &name, FieldType type, int size, const QString &keyFields,
                       const DataSet &lookup, const QString &lookupKeyFields,
                       const QString &resultField);
    int addCalculatedField(const QString &name, FieldType type, int size, CalcFunction calc);
    int addInternalCalcField(const QString &name, FieldType type, int size, CalcFunction calc);
    // Drops every field and row.
    void clearFields();

    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &field(int index) const { return m_fields[std::size_t(index)]; }
    int indexOf(const QString &name) const;    // -1 when absent
    int fieldIndex(const QString &name) const; // throws DataSetError when absent
    void setDisplayFormat(const QString &field, const QString &format);
    void setDisplayLabel(const QString &field, const QString &label);
    void setReadOnly(const QString &field, bool readOnly);
    void setRequired(const QString &field, bool required);
    void setWritable(const QString &field, bool writable);
    void setInKey(const QString &field, bool inKey);
    void setOrigin(const QString &field, const QString &relation, const QString &column);

    // --- Cursor ------------------------------------------------------------------------------
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void last();
    void next();  // past the last record: eof() becomes true, the cursor stays on the last
    void prior(); // before the first: bof() becomes true
    bool eof() const;
    bool bof() const;
    int recNo() const; // position in the visible order, -1 when empty
    void moveTo(int position);
    // Moves to the first visible record whose fields (';'-separated) equal the values; false
    // (cursor unchanged) when none does.
    bool locate(const QString &fields, const QList<sql::Value> &values);
    int find(const QString &fields, const QList<sql::Value> &values) const; // position or -1

    Record record() const; // the current record (the edit buffer while editing)
    Record recordAt(int position) const;
    sql::Value value(int field) const { return record().value(field); }
    sql::Value value(const QString &field) const { return record().value(field); }

    // --- Editing -----------------------------------------------------------------------------
    State state() const { return m_state; }
    void append();
    void edit();
    void setValue(int field, const sql::Value &value);
    void setValue(const QString &field, const sql::Value &value);
    // Stores the pending row (required fields checked, internal calculated fields computed).
    void post();
    void cancel();
    void deleteRecord(); // the current record
    // append(), the given values for the data fields in field order, post().
    void appendRecord(const QList<sql::Value> &values);
    // Removes every row without logging (fill and load start here).
    void clear();

    // --- Change log --------------------------------------------------------------------------
    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool on) { m_logChanges = on; }
    int changeCount() const;
    std::vector<std::uint32_t> changedRows() const; // stored rows, in stored order
    std::uint32_t rowCount() const { return std::uint32_t(m_status.size()); }
    RowStatus rowStatus(std::uint32_t row) const { return RowStatus(m_status[row]); }
    Record rowRecord(std::uint32_t row) const { return Record(this, row, nullptr); }
    // The value the row had when the log started (its current value when unmodified).
    sql::Value originalValue(std::uint32_t row, int field) const;
    // Marks a logged change as written to the database.
    void markApplied(std::uint32_t row);
    void mergeChangeLog();    // keeps the current values as the new originals
    void dropDiscardedRows(); // forgets rows whose deletion was written (after markApplied)
    void cancelUpdates();     // brings back the originals

    // --- Local indexes -----------------------------------------------------------------------
    // fields ';'-separated; descendingFields those of them ordered downwards. Ties keep the
    // stored order (a stable sort).
    void addIndex(const QString &name, const QString &fields, const QString &descendingFields = {});
    void setIndexName(const QString &name); // "" = stored order
    QString indexName() const { return m_activeIndex; }
    void setIndexFieldNames(const QString &fields); // an unnamed index; "" = stored order
    QString indexFieldNames() const;
    QStringList indexNames() const;
    void clearIndexes(); // drops the definitions and selects none
    struct IndexInfo
    {
        QString name, fields, descendingFields;
    };
    std::vector<IndexInfo> indexDefinitions() const;

    // --- Filter ------------------------------------------------------------------------------
    // Parses now; a bad expression throws FilterError naming the position and leaves the
    // dataset as it was. Applies while filtered() is on.
    void setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- Sums --------------------------------------------------------------------------------
    // Sum of a numeric field over the visible rows, in exact money arithmetic (null reads 0).
    Money sum(const QString &field) const;
    // Over the visible rows whose groupFields equal groupValues.
    Money sum(const QString &field, const QString &groupFields,
              const QList<sql::Value> &groupValues) const;

    // --- Notification ------------------------------------------------------------------------
    // Listeners hear of every change of rows, order, filter or fields (grids refresh).
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void disableControls(); // counted; changes are announced once at the last enableControls
    void enableControls();

    // --- Filling (provider and file loading) -------------------------------------------------
    ColumnStore &column(int field)
    {
        return *m_columns[std::size_t(m_fields[std::size_t(field)].column)];
    }
    const ColumnStore &column(int field) const
    {
        return *m_columns[std::size_t(m_fields[std::size_t(field)].column)];
    }
    // After values were appended straight to every stored column: counts the new rows with the
    // given status, computes internal calculated fields, shows them and moves to the first.
    void finishFill(RowStatus status = RowStatus::Unmodified);
    // Sets the change state of a row read back from a file; refresh() afterwards.
    void restoreRowState(std::uint32_t row, RowStatus status, std::vector<sql::Value> originals);
    // Recomputes the visible rows (filter and index) and moves to the first.
    void refresh();
    std::size_t memoryBytes() const;
    std::uint64_t version() const { return m_version; }

    // The position of a stored row among the visible ones, -1 when hidden.
    int positionOfRow(std::uint32_t row) const;
    // Stored row of the lookup match for key values, -1 when none (cached per key field list).
    std::int64_t lookupRow(const QString &keyFields, const QList<sql::Value> &keyValues) const;
    // Key text of a value for lookups: numbers by value whatever their type, text as is.
    static QString keyText(const sql::Value &value);

private:
    friend class Record;
    struct StoredField : FieldDef
    {
        int column = -1;
    };
    struct IndexDef
    {
        QString name;
        std::vector<int> fields;
        std::vector<bool> descending;
    };

    void checkBrowse(const char *action) const;
    void changed();
    void rebuildView();
    bool passesFilter(std::uint32_t row) const;
    bool rowLess(std::uint32_t a, std::uint32_t b) const;
    const IndexDef *activeIndex() const;
    IndexDef makeIndex(const QString &name, const QString &fields, const QString &descending) const;
    void computeInternalCalcs(std::vector<sql::Value> &buffer, std::int64_t row) const;
    void compactRows(const std::function<bool(std::uint32_t)> &keep);
    void placeRow(std::uint32_t row, int oldPosition);
    sql::Value lookupValue(const StoredField &f, const Record &r) const;

    QString m_name;
    std::vector<StoredField> m_fields;
    QHash<QString, int> m_fieldByName; // upper-case name -> field
    std::vector<std::unique_ptr<ColumnStore>> m_columns;
    std::vector<std::uint8_t> m_status;                                     // per stored row
    std::unordered_map<std::uint32_t, std::vector<sql::Value>> m_originals; // per column
    bool m_logChanges = true;

    std::vector<std::uint32_t> m_view; // visible stored rows in index order
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    State m_state = State::Browse;
    std::vector<sql::Value> m_buffer; // per column
    std::int64_t m_editRow = -1;

    std::vector<IndexDef> m_indexes;
    QString m_activeIndex;      // name, or "" for none
    IndexDef m_fieldNamesIndex; // setIndexFieldNames
    bool m_useFieldNamesIndex = false;

    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filter;
    bool m_filtered = false;

    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListener = 1;
    int m_disableCount = 0;
    bool m_pendingNotice = false;
    std::uint64_t m_version = 0;

    struct LookupCache
    {
        std::uint64_t version = ~std::uint64_t(0);
        std::unordered_map<QString, std::uint32_t> rows;
    };
    mutable QHash<QString, LookupCache> m_lookupCaches;
};

} // namespace tessela
