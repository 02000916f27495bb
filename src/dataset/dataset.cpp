// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"

#include "filterexpression.h"

namespace tessela {

// --- Record -----------------------------------------------------------------------------------

sql::Value Record::value(int index) const
{
    const auto &f = m_dataSet->m_fields[std::size_t(index)];
    switch (f.kind) {
    case FieldKind::Data:
    case FieldKind::InternalCalc:
        // Data and InternalCalc fields both live in a column. A record that carries the edit
        // buffer reads the buffer, which holds one value per column, so the field's column number
        // indexes it. Otherwise the value comes from that column's store at the stored row.
        if (m_buffer)
            return (*m_buffer)[std::size_t(f.column)];
        return m_dataSet->m_columns[std::size_t(f.column)]->value(std::uint32_t(m_row));
    case FieldKind::Lookup:
        // Lookup values are not stored. They are looked up in the other dataset on every read.
        return m_dataSet->lookupValue(f, *this);
    case FieldKind::Calculated:
        // Calculated values are computed on every read and coerced to the declared type. A field
        // without a function reads null, which addField prevents by rejecting such definitions.
        return f.calc ? coerceValue(f.calc(*this), f.type, f.name) : sql::Value();
    }
    return {};
}

sql::Value Record::value(const QString &fieldName) const
{
    return value(m_dataSet->fieldIndex(fieldName));
}

// --- DataSet: fields --------------------------------------------------------------------------

DataSet::DataSet(QString name)
    : m_name(std::move(name))
{}

DataSet::~DataSet() = default;

int DataSet::addField(FieldDef def)
{
    // checkBrowse refuses new fields while a row is being edited or inserted, because the edit
    // buffer is laid out per column.
    checkBrowse("incluir campos");
    def.name = def.name.trimmed();
    if (def.name.isEmpty())
        throw DataSetError(QStringLiteral("Nome de campo vazio em %1.").arg(m_name));
    // The definition keeps the trimmed name as written, but the map is keyed upper-case, so
    // "Total" and "TOTAL" collide. indexOf trims and upper-cases in the same way.
    const QString key = def.name.toUpper();
    if (m_fieldByName.contains(key))
        throw DataSetError(QStringLiteral("Campo '%1' duplicado em %2.").arg(def.name, m_name));
    if (def.kind == FieldKind::Lookup) {
        if (!def.lookupDataSet)
            throw DataSetError(QStringLiteral("Campo de pesquisa '%1' sem tabela.").arg(def.name));
        // The key lists must be non-empty and equally long. Each name is then resolved through
        // fieldIndex only for its effect: an unknown key here, or an unknown key or result field
        // in the lookup dataset, throws before anything is added.
        const QStringList keys = splitFieldList(def.keyFields);
        if (keys.isEmpty() || keys.size() != splitFieldList(def.lookupKeyFields).size())
            throw DataSetError(
                QStringLiteral("Campo de pesquisa '%1': chaves incompatíveis.").arg(def.name));
        for (const QString &k : keys)
            fieldIndex(k);
        for (const QString &k : splitFieldList(def.lookupKeyFields))
            def.lookupDataSet->fieldIndex(k);
        def.lookupDataSet->fieldIndex(def.lookupResultField);
    }
    if ((def.kind == FieldKind::Calculated || def.kind == FieldKind::InternalCalc) && !def.calc)
        throw DataSetError(QStringLiteral("Campo calculado '%1' sem cálculo.").arg(def.name));

    StoredField f;
    // StoredField adds only the column number, so the definition is moved into its FieldDef part.
    static_cast<FieldDef &>(f) = std::move(def);
    // A stored field takes the next column number, and its store is filled with one null per
    // existing row. This keeps every column exactly rowCount() entries long.
    if (f.isStored()) {
        f.column = int(m_columns.size());
        auto store = std::make_unique<ColumnStore>(f.type);
        store->reserve(rowCount());
        for (std::uint32_t r = 0; r < rowCount(); ++r)
            store->appendNull();
        m_columns.push_back(std::move(store));
    }
    m_fields.push_back(std::move(f));
    const int index = int(m_fields.size()) - 1;
    m_fieldByName.insert(key, index);
    // Internal calculated values are computed at once for every row except Discarded ones. At this
    // point the new column itself still reads null in rowRecord(r).
    if (m_fields.back().kind == FieldKind::InternalCalc) {
        const auto &added = m_fields.back();
        for (std::uint32_t r = 0; r < rowCount(); ++r) {
            if (RowStatus(m_status[r]) == RowStatus::Discarded)
                continue;
            m_columns[std::size_t(added.column)]->set(
                r, coerceValue(added.calc(rowRecord(r)), added.type, added.name));
        }
    }
    // Each row with saved originals gets the new column's current value appended. For example, a
    // row logged with three originals gets a fourth, keeping one original per column in column
    // order.
    if (m_fields.back().isStored())
        for (auto &entry : m_originals)
            entry.second.push_back(m_columns.back()->value(entry.first));
    // changed() runs even for a dataset without rows, so listeners also hear of field changes.
    changed();
    return index;
}

int DataSet::addField(const QString &name, FieldType type, int size, bool required)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    return addField(std::move(def));
}

int DataSet::addLookupField(const QString &name, FieldType type, int size, const QString &keyFields,
                            const DataSet &lookup, const QString &lookupKeyFields,
                            const QString &resultField)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.kind = FieldKind::Lookup;
    // Lookup fields start read-only, as do the two calculated kinds.
    def.readOnly = true;
    def.keyFields = keyFields;
    def.lookupDataSet = &lookup;
    def.lookupKeyFields = lookupKeyFields;
    def.lookupResultField = resultField;
    return addField(std::move(def));
}

int DataSet::addCalculatedField(const QString &name, FieldType type, int size, CalcFunction calc)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.kind = FieldKind::Calculated;
    def.readOnly = true;
    def.calc = std::move(calc);
    return addField(std::move(def));
}

int DataSet::addInternalCalcField(const QString &name, FieldType type, int size, CalcFunction calc)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.kind = FieldKind::InternalCalc;
    def.readOnly = true;
    def.calc = std::move(calc);
    return addField(std::move(def));
}

void DataSet::clearFields()
{
    checkBrowse("remover campos");
    // Clearing m_status drops every row, so rowCount() becomes 0. The view is then rebuilt over no
    // rows.
    m_fields.clear();
    m_fieldByName.clear();
    m_columns.clear();
    m_status.clear();
    m_originals.clear();
    m_indexes.clear();
    m_activeIndex.clear();
    m_useFieldNamesIndex = false;
    m_filter.reset();
    m_filterText.clear();
    m_filtered = false;
    rebuildView();
    changed();
}

int DataSet::indexOf(const QString &name) const
{
    // Returns -1 for an unknown name, using the same trimming and upper-casing as addField.
    return m_fieldByName.value(name.trimmed().toUpper(), -1);
}

int DataSet::fieldIndex(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.")
                               .arg(m_name.isEmpty() ? QStringLiteral("DataSet") : m_name, name));
    return i;
}

void DataSet::setDisplayFormat(const QString &field, const QString &format)
{
    m_fields[std::size_t(fieldIndex(field))].displayFormat = format;
    changed();
}

void DataSet::setDisplayLabel(const QString &field, const QString &label)
{
    m_fields[std::size_t(fieldIndex(field))].displayLabel = label;
    changed();
}

void DataSet::setReadOnly(const QString &field, bool readOnly)
{
    // Unlike the display format and label setters, these flag setters do not call changed(), so
    // listeners are not told.
    m_fields[std::size_t(fieldIndex(field))].readOnly = readOnly;
}

void DataSet::setRequired(const QString &field, bool required)
{
    m_fields[std::size_t(fieldIndex(field))].required = required;
}

void DataSet::setWritable(const QString &field, bool writable)
{
    m_fields[std::size_t(fieldIndex(field))].writable = writable;
}

void DataSet::setInKey(const QString &field, bool inKey)
{
    m_fields[std::size_t(fieldIndex(field))].inKey = inKey;
}

void DataSet::setOrigin(const QString &field, const QString &relation, const QString &column)
{
    auto &f = m_fields[std::size_t(fieldIndex(field))];
    f.originRelation = relation;
    f.originColumn = column;
}

// --- Cursor -----------------------------------------------------------------------------------

int DataSet::recordCount() const
{
    // Counts visible rows (filter and index applied), not stored rows; rowCount() counts stored
    // ones.
    return int(m_view.size());
}

void DataSet::first()
{
    checkBrowse("mover o cursor");
    // On an empty view the cursor is -1 and both eof and bof are set. Otherwise it sits at 0 with
    // both cleared.
    m_pos = m_view.empty() ? -1 : 0;
    m_eof = m_bof = m_view.empty();
}

void DataSet::last()
{
    checkBrowse("mover o cursor");
    m_pos = int(m_view.size()) - 1;
    m_eof = m_bof = m_view.empty();
}

void DataSet::next()
{
    checkBrowse("mover o cursor");
    m_bof = false;
    // At the last position the cursor stays put and only eof is set. With 3 visible rows at
    // position 2, next() leaves the position at 2 and makes eof() true.
    if (m_pos + 1 < int(m_view.size()))
        ++m_pos;
    else
        m_eof = true;
}

void DataSet::prior()
{
    checkBrowse("mover o cursor");
    // eof is cleared unless the view is empty. At position 0 the cursor stays and bof is set.
    m_eof = m_view.empty();
    if (m_pos > 0)
        --m_pos;
    else
        m_bof = true;
}

bool DataSet::eof() const
{
    // An empty view reports both eof and bof whatever the flags hold.
    return m_eof || m_view.empty();
}

bool DataSet::bof() const
{
    return m_bof || m_view.empty();
}

int DataSet::recNo() const
{
    return m_view.empty() ? -1 : m_pos;
}

void DataSet::moveTo(int position)
{
    checkBrowse("mover o cursor");
    // A valid move clears both eof and bof.
    if (position < 0 || position >= int(m_view.size()))
        throw DataSetError(QStringLiteral("Registro %1 fora da faixa.").arg(position));
    m_pos = position;
    m_eof = m_bof = false;
}

int DataSet::find(const QString &fields, const QList<sql::Value> &values) const
{
    const QStringList names = splitFieldList(fields);
    // The search values are coerced once to their fields' types before the scan, so a text "5" can
    // match an integer field if coerceValue converts it.
    if (names.size() != values.size())
        throw DataSetError(QStringLiteral("Número de valores diferente do número de campos."));
    std::vector<int> idx;
    QList<sql::Value> wanted;
    for (int i = 0; i < names.size(); ++i) {
        idx.push_back(fieldIndex(names[i]));
        wanted << coerceValue(values[i], field(idx.back()).type, field(idx.back()).name);
    }
    // The scan is linear in the visible order, and the first matching position wins.
    for (int p = 0; p < int(m_view.size()); ++p) {
        const Record r(this, m_view[std::size_t(p)], nullptr);
        bool match = true;
        for (std::size_t k = 0; k < idx.size() && match; ++k) {
            const auto &f = m_fields[std::size_t(idx[k])];
            // Stored fields compare in their column's own ordering. Lookup and calculated fields
            // compare by keyText, so numbers match by value whatever their type.
            if (f.isStored())
                match = m_columns[std::size_t(f.column)]->compareWithValue(m_view[std::size_t(p)],
                                                                           wanted[int(k)])
                        == 0;
            else
                match = keyText(r.value(idx[k])) == keyText(wanted[int(k)]);
        }
        if (match)
            return p;
    }
    return -1;
}

bool DataSet::locate(const QString &fields, const QList<sql::Value> &values)
{
    checkBrowse("localizar");
    const int p = find(fields, values);
    if (p < 0)
        return false;
    // find leaves the cursor alone, so the cursor only moves on a match. moveTo also clears eof
    // and bof.
    moveTo(p);
    return true;
}

Record DataSet::record() const
{
    // While editing or inserting, the record reads the edit buffer. Its row is m_editRow, which is
    // -1 for an appended row.
    if (m_state != State::Browse)
        return Record(this, m_editRow, &m_buffer);
    if (m_view.empty() || m_pos < 0)
        throw DataSetError(QStringLiteral("%1: nenhum registro.")
                               .arg(m_name.isEmpty() ? QStringLiteral("DataSet") : m_name));
    return Record(this, m_view[std::size_t(m_pos)], nullptr);
}

Record DataSet::recordAt(int position) const
{
    if (position < 0 || position >= int(m_view.size()))
        throw DataSetError(QStringLiteral("Registro %1 fora da faixa.").arg(position));
    return Record(this, m_view[std::size_t(position)], nullptr);
}

int DataSet::positionOfRow(std::uint32_t row) const
{
    // The search is linear over the visible rows. A stored row that is filtered out gives -1.
    for (std::size_t p = 0; p < m_view.size(); ++p)
        if (m_view[p] == row)
            return int(p);
    return -1;
}

// --- Notification -----------------------------------------------------------------------------

int DataSet::addListener(std::function<void()> listener)
{
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    // Ids count up from 1, so a removed id is not handed out again by later calls.
    return m_nextListener++;
}

void DataSet::removeListener(int id)
{
    // An unknown id removes nothing.
    std::erase_if(m_listeners, [id](const auto &l) { return l.first == id; });
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // Only the call that brings the count from 1 to 0 notifies, and only if a change happened
    // while the count was held. Listeners hear once however many changes occurred. Surplus calls
    // at 0 are ignored.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingNotice) {
        m_pendingNotice = false;
        // Iterating over a copy lets a listener add or remove listeners while being called.
        for (const auto &l : std::vector(m_listeners))
            l.second();
    }
}

void DataSet::changed()
{
    // The version advances on every change, even while the notice is held back.
    ++m_version;
    if (m_disableCount > 0) {
        m_pendingNotice = true;
        return;
    }
    for (const auto &l : std::vector(m_listeners))
        l.second();
}

void DataSet::checkBrowse(const char *action) const
{
    // The message names the dataset, or "DataSet" when it is unnamed, and the refused action.
    if (m_state != State::Browse)
        throw DataSetError(QStringLiteral("%1: não é possível %2 durante a edição.")
                               .arg(m_name.isEmpty() ? QStringLiteral("DataSet") : m_name,
                                    QString::fromUtf8(action)));
}

std::size_t DataSet::memoryBytes() const
{
    // m_status holds one byte per row and m_view four bytes per slot. Capacity rather than size is
    // counted, so reserved but unused space is included.
    std::size_t bytes = m_status.capacity() + m_view.capacity() * sizeof(std::uint32_t);
    for (const auto &c : m_columns)
        bytes += c->memoryBytes();
    return bytes;
}

} // namespace tessela
