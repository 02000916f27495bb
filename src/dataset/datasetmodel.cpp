// SPDX-License-Identifier: GPL-3.0-or-later

#include "datasetmodel.h"

#include "dataset.h"
#include "numberformat.h"

namespace tessela {

namespace {

// Builds the EditRole value: money comes out as a double, and text or any type without its own
// case as a string; null gives an invalid QVariant.
QVariant toVariant(const sql::Value &v, FieldType type)
{
    if (v.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        return QVariant::fromValue(qlonglong(v.toInt64()));
    case FieldType::Money:
    case FieldType::Double:
        return v.toDouble();
    case FieldType::Date:
        return v.toDate();
    case FieldType::Time:
        return v.toTime();
    case FieldType::Timestamp:
        return v.toDateTime();
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Binary:
        return v.toBytes();
    case FieldType::Text:
        break;
    }
    return v.toString();
}

// An invalid or null variant gives a null value. Strings typed into Integer and Date cells pass
// through as text for the field's own conversion, while Money and Double strings are parsed as
// formatted amounts.
sql::Value fromVariant(const QVariant &v, FieldType type)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        if (v.typeId() == QMetaType::QString)
            return sql::Value(v.toString()); // checked by the field
        return sql::Value(std::int64_t(v.toLongLong()));
    case FieldType::Money:
        if (v.typeId() == QMetaType::QString)
            return sql::Value(parseFormattedAmount(v.toString()));
        return sql::Value(Money::fromDouble(v.toDouble()));
    case FieldType::Double:
        if (v.typeId() == QMetaType::QString)
            return sql::Value(parseFormattedAmount(v.toString()).toDouble());
        return sql::Value(v.toDouble());
    case FieldType::Date:
        if (v.typeId() == QMetaType::QString)
            return sql::Value(v.toString()); // read as DD.MM.YYYY or dd/MM/yyyy by the field
        return sql::Value(v.toDate());
    case FieldType::Time:
        return sql::Value(v.toTime());
    case FieldType::Timestamp:
        return sql::Value(v.toDateTime());
    case FieldType::Boolean:
        return sql::Value(v.toBool());
    case FieldType::Binary:
        return sql::Value(sql::Binary{v.toByteArray()});
    case FieldType::Text:
        break;
    }
    return sql::Value(v.toString());
}

} // namespace

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    // Any dataset change resets the whole model, except during setData's own edit (m_editing),
    // which signals the change itself.
    m_listener = m_dataSet.addListener([this] {
        if (m_editing)
            return;
        beginResetModel();
        endResetModel();
    });
}

DataSetModel::~DataSetModel()
{
    // Unregisters the listener so the dataset no longer calls into a destroyed model.
    m_dataSet.removeListener(m_listener);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // Rows are the dataset's visible records, so a filter or index changes both the row count and
    // the row order.
    return parent.isValid() ? 0 : m_dataSet.recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataSet.fieldCount();
}

// position is a position in the view, not a physical row; money defaults to two decimals with
// grouping, and doubles to at most ten decimals.
QString DataSetModel::displayText(const DataSet &ds, int field, int position)
{
    const FieldDef &f = ds.field(field);
    const sql::Value v = ds.recordAt(position).value(field);
    if (v.isNull())
        return {};
    switch (f.type) {
    case FieldType::Integer:
        return f.displayFormat.isEmpty() ? QString::number(v.toInt64())
                                         : NumberFormat(f.displayFormat).format(v.toInt64());
    case FieldType::Money:
        return NumberFormat(f.displayFormat.isEmpty() ? QStringLiteral("#,0.00") : f.displayFormat)
            .format(v.toMoney());
    case FieldType::Double:
        return NumberFormat(f.displayFormat.isEmpty() ? QStringLiteral("0.##########")
                                                      : f.displayFormat)
            .format(v.toDouble());
    case FieldType::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Timestamp:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Binary:
        return QStringLiteral("(BLOB)");
    case FieldType::Text:
        break;
    }
    return v.toString();
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from other models or with a parent, since the model is a flat table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FieldDef &f = m_dataSet.field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_dataSet, index.column(), index.row());
    case Qt::EditRole:
        return toVariant(m_dataSet.recordAt(index.row()).value(index.column()), f.type);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f.isNumeric() ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Refused while the dataset is already editing or inserting, so a pending buffer is never
    // overwritten by a cell edit.
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !(flags(index) & Qt::ItemIsEditable) || m_dataSet.state() != DataSet::State::Browse)
        return false;
    // The physical row is remembered to detect afterwards whether post moved the record.
    const std::int64_t row = m_dataSet.recordAt(index.row()).row();
    const int countBefore = m_dataSet.recordCount();
    m_editing = true;
    try {
        // The cursor is moved first because edit copies the record at the cursor.
        m_dataSet.moveTo(index.row());
        m_dataSet.edit();
        m_dataSet.setValue(index.column(),
                           fromVariant(value, m_dataSet.field(index.column()).type));
        m_dataSet.post();
    } catch (const std::exception &) {
        m_dataSet.cancel();
        m_editing = false;
        return false;
    }
    m_editing = false;
    // A post may move the row (index order) or hide it (filter): then the whole view changes.
    if (m_dataSet.recordCount() == countBefore && index.row() < countBefore
        && m_dataSet.recordAt(index.row()).row() == row) {
        Q_EMIT dataChanged(this->index(index.row(), 0),
                           this->index(index.row(), columnCount() - 1));
    } else {
        beginResetModel();
        endResetModel();
    }
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const FieldDef &f = m_dataSet.field(index.column());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only data fields that are not read-only are editable, which matches the checks in
    // DataSet::setValue.
    if (f.kind == FieldKind::Data && !f.readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_dataSet.fieldCount() ? m_dataSet.field(section).label()
                                                                : QVariant();
    // Vertical headers show a 1-based record number.
    return section + 1;
}

} // namespace tessela
