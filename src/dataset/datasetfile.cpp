// SPDX-License-Identifier: GPL-3.0-or-later

#include "datasetfile.h"

#include "dataset.h"
#include "writefailure.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace tessela {

namespace {

// The magic word and version lead the file; a file with another version is refused with its own
// message instead of being parsed.
constexpr quint32 Magic = 0x54534453; // "TSDS"
constexpr quint16 Version = 1;
// 4 * 1024 * 1024 * 1024 bytes (4 GiB) caps the declared payload size, checked before any buffer
// is allocated.
constexpr qint64 MaxPayload = qint64(4) * 1024 * 1024 * 1024;

// Writes a kind byte and then fields that depend on the kind: numerics as raw int64 plus scale,
// dates as a Julian day, times as milliseconds since midnight, timestamps as both; readValue must
// read in the same order.
void writeValue(QDataStream &out, const sql::Value &v)
{
    using K = sql::Value::Kind;
    out << quint8(v.kind());
    switch (v.kind()) {
    case K::Null:
        break;
    case K::Integer:
        out << qint64(v.toInt64());
        break;
    case K::Numeric:
        out << qint64(v.toNumeric().raw) << qint32(v.toNumeric().scale);
        break;
    case K::Double:
        out << v.toDouble();
        break;
    case K::Text:
        out << v.toString();
        break;
    case K::Date:
        out << qint64(v.toDate().toJulianDay());
        break;
    case K::Time:
        out << qint32(v.toTime().msecsSinceStartOfDay());
        break;
    case K::Timestamp:
        out << qint64(v.toDateTime().date().toJulianDay())
            << qint32(v.toDateTime().time().msecsSinceStartOfDay());
        break;
    case K::Binary:
        out << v.toBytes();
        break;
    case K::Boolean:
        out << v.toBool();
        break;
    }
}

// An unknown kind byte or a numeric scale outside 0..18 sets ReadCorruptData instead of throwing;
// parsePayload checks the stream status after each row.
sql::Value readValue(QDataStream &in)
{
    using K = sql::Value::Kind;
    quint8 kind = 0;
    in >> kind;
    qint64 i = 0;
    qint32 j = 0;
    switch (K(kind)) {
    case K::Null:
        return {};
    case K::Integer:
        in >> i;
        return sql::Value(std::int64_t(i));
    case K::Numeric:
        in >> i >> j;
        if (j < 0 || j > 18)
            in.setStatus(QDataStream::ReadCorruptData);
        return sql::Value(sql::Numeric{i, j});
    case K::Double: {
        double d = 0;
        in >> d;
        return sql::Value(d);
    }
    case K::Text: {
        QString s;
        in >> s;
        return sql::Value(s);
    }
    case K::Date:
        in >> i;
        return sql::Value(QDate::fromJulianDay(i));
    case K::Time:
        in >> j;
        return sql::Value(QTime::fromMSecsSinceStartOfDay(j));
    case K::Timestamp:
        in >> i >> j;
        return sql::Value(QDateTime(QDate::fromJulianDay(i), QTime::fromMSecsSinceStartOfDay(j)));
    case K::Binary: {
        QByteArray b;
        in >> b;
        return sql::Value(sql::Binary{b});
    }
    case K::Boolean: {
        bool b = false;
        in >> b;
        return sql::Value(b);
    }
    }
    in.setStatus(QDataStream::ReadCorruptData);
    return {};
}

// originals is filled only for Modified and Deleted rows.
struct FileRow
{
    quint8 status = 0;
    std::vector<sql::Value> values;
    std::vector<sql::Value> originals;
};

// The whole file is parsed into this before the dataset is touched, so a parse error throws while
// the dataset is still as it was.
struct FileContents
{
    std::vector<FieldDef> fields;
    std::vector<FileRow> rows;
    std::vector<DataSet::IndexInfo> indexes;
    QString activeIndex, indexFieldNames, filter;
    bool filtered = false;
};

QByteArray payloadOf(const DataSet &ds)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // Only stored fields are written, in field order, and the same list of indexes is used for
    // every row, so values line up with the field definitions.
    std::vector<int> stored;
    for (int f = 0; f < ds.fieldCount(); ++f)
        if (ds.field(f).isStored())
            stored.push_back(f);
    out << quint32(stored.size());
    for (int f : stored) {
        const FieldDef &d = ds.field(f);
        out << d.name << qint32(d.type) << qint32(d.size) << d.required << d.displayFormat
            << d.displayLabel << qint32(d.kind) << d.readOnly << d.originRelation << d.originColumn
            << d.writable << d.inKey;
    }
    // The count must come before the rows, so it is computed in a first pass; both passes skip
    // Discarded rows, so the count matches what follows.
    quint32 rows = 0;
    for (std::uint32_t r = 0; r < ds.rowCount(); ++r)
        rows += ds.rowStatus(r) != DataSet::RowStatus::Discarded;
    out << rows;
    for (std::uint32_t r = 0; r < ds.rowCount(); ++r) {
        const DataSet::RowStatus status = ds.rowStatus(r);
        if (status == DataSet::RowStatus::Discarded)
            continue;
        out << quint8(status);
        const Record rec = ds.rowRecord(r);
        for (int f : stored)
            writeValue(out, rec.value(f));
        const bool hasOriginals
            = status == DataSet::RowStatus::Modified || status == DataSet::RowStatus::Deleted;
        if (hasOriginals)
            for (int f : stored)
                writeValue(out, ds.originalValue(r, f));
    }
    const auto indexes = ds.indexDefinitions();
    out << quint32(indexes.size());
    for (const auto &i : indexes)
        out << i.name << i.fields << i.descendingFields;
    // The field-name ordering is saved only when no named index is active, so loading restores
    // exactly one of the two.
    out << ds.indexName() << (ds.indexName().isEmpty() ? ds.indexFieldNames() : QString())
        << ds.filter() << ds.filtered();
    return payload;
}

[[noreturn]] void corrupt(const QString &path)
{
    throw DataSetError(QStringLiteral("O arquivo %1 está corrompido ou incompleto.").arg(path));
}

// Field and index counts above 10000 are rejected before their loops.
FileContents parsePayload(const QByteArray &payload, const QString &path)
{
    FileContents c;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 fieldCount = 0;
    in >> fieldCount;
    if (in.status() != QDataStream::Ok || fieldCount > 10000)
        corrupt(path);
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldDef d;
        qint32 type = 0, size = 0, kind = 0;
        in >> d.name >> type >> size >> d.required >> d.displayFormat >> d.displayLabel >> kind
            >> d.readOnly >> d.originRelation >> d.originColumn >> d.writable >> d.inKey;
        if (in.status() != QDataStream::Ok || type < 0 || type > int(FieldType::Binary)
            || (kind != int(FieldKind::Data) && kind != int(FieldKind::InternalCalc)))
            corrupt(path);
        d.type = FieldType(type);
        d.size = size;
        d.kind = FieldKind(kind);
        c.fields.push_back(std::move(d));
    }
    quint32 rows = 0;
    in >> rows;
    // Each row takes at least its status byte, so a 100-byte payload cannot hold 101 rows; this
    // bounds the resize below by the data actually present.
    if (in.status() != QDataStream::Ok || qint64(rows) > payload.size())
        corrupt(path);
    c.rows.resize(rows);
    for (FileRow &row : c.rows) {
        in >> row.status;
        if (row.status > quint8(DataSet::RowStatus::Deleted))
            corrupt(path);
        for (quint32 f = 0; f < fieldCount; ++f)
            row.values.push_back(readValue(in));
        if (row.status == quint8(DataSet::RowStatus::Modified)
            || row.status == quint8(DataSet::RowStatus::Deleted))
            for (quint32 f = 0; f < fieldCount; ++f)
                row.originals.push_back(readValue(in));
        if (in.status() != QDataStream::Ok)
            corrupt(path);
    }
    quint32 indexCount = 0;
    in >> indexCount;
    if (in.status() != QDataStream::Ok || indexCount > 10000)
        corrupt(path);
    for (quint32 i = 0; i < indexCount; ++i) {
        DataSet::IndexInfo info;
        in >> info.name >> info.fields >> info.descendingFields;
        c.indexes.push_back(info);
    }
    in >> c.activeIndex >> c.indexFieldNames >> c.filter >> c.filtered;
    // Bytes left after the filter flag also count as corruption.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        corrupt(path);
    return c;
}

} // namespace

void saveDataSet(const DataSet &ds, const QString &path)
{
    // Refused while editing, because pending values live only in the edit buffer and not in the
    // columns.
    if (ds.state() != DataSet::State::Browse)
        throw DataSetError(
            QStringLiteral("%1: grave ou cancele a edição antes de salvar.").arg(ds.name()));
    const QByteArray payload = payloadOf(ds);
    // QSaveFile writes to a temporary file and replaces the target only on commit; the layout is
    // magic, version, payload size, raw payload, and a checksum of the payload.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DataSetError(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << Version << qint64(payload.size());
    out.writeRawData(payload.constData(), int(payload.size()));
    out << quint32(qChecksum(payload));
    if (out.status() != QDataStream::Ok || !file.commit())
        throw DataSetError(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, writeFailureReason(file)));
}

void loadDataSet(DataSet &ds, const QString &path)
{
    if (ds.state() != DataSet::State::Browse)
        throw DataSetError(
            QStringLiteral("%1: grave ou cancele a edição antes de carregar.").arg(ds.name()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(
            QStringLiteral("Não foi possível abrir %1: %2").arg(path, file.errorString()));
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    qint64 size = -1;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != Magic)
        throw DataSetError(
            QStringLiteral("O arquivo %1 não é uma tabela salva pelo sistema.").arg(path));
    in >> version;
    if (in.status() != QDataStream::Ok)
        corrupt(path);
    if (version != Version)
        throw DataSetError(
            QStringLiteral("O arquivo %1 está na versão %2 do formato; esta versão do "
                           "sistema lê a versão %3.")
                .arg(path)
                .arg(version)
                .arg(Version));
    in >> size;
    // The declared size must also fit in the actual file, so a damaged header cannot trigger a
    // huge allocation.
    if (in.status() != QDataStream::Ok || size < 0 || size > MaxPayload || size > file.size())
        corrupt(path);
    QByteArray payload(qsizetype(size), Qt::Uninitialized);
    quint32 checksum = 0;
    if (in.readRawData(payload.data(), int(size)) != size)
        corrupt(path);
    in >> checksum;
    // The file must end right after the checksum, and the checksum must match the payload read.
    if (in.status() != QDataStream::Ok || !file.atEnd() || checksum != qChecksum(payload))
        corrupt(path);
    FileContents c = parsePayload(payload, path);

    // Everything read: now replace the dataset's stored fields and rows, keeping the fields the
    // code defines (lookup, calculated, and the callbacks of internal calculated fields).
    std::vector<FieldDef> kept;
    // Non-stored fields are kept whole; internal calculated fields are kept only so that their
    // callbacks can be reattached.
    for (int f = 0; f < ds.fieldCount(); ++f)
        if (!ds.field(f).isStored() || ds.field(f).kind == FieldKind::InternalCalc)
            kept.push_back(ds.field(f));
    ds.disableControls();
    // The destructor re-enables controls even when a later step throws.
    struct Enable
    {
        DataSet &ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};
    ds.clearFields();
    std::vector<int> columns;
    for (FieldDef &d : c.fields) {
        // An internal calculated field from the file takes the callback of a kept field with the
        // same name, ignoring case; without one it becomes a plain data field holding the stored
        // values.
        for (const FieldDef &k : kept)
            if (d.kind == FieldKind::InternalCalc && k.kind == FieldKind::InternalCalc
                && k.name.compare(d.name, Qt::CaseInsensitive) == 0)
                d.calc = k.calc;
        if (d.kind == FieldKind::InternalCalc && !d.calc) // no code for it: keep the stored values
            d.kind = FieldKind::Data;
        columns.push_back(ds.addField(d));
    }
    // Kept lookup and calculated fields are added after the stored ones, except where a field of
    // that name already exists.
    for (const FieldDef &k : kept)
        if (!k.isStored() && ds.indexOf(k.name) < 0)
            ds.addField(k);
    // columns[f] parallels c.fields[f], and each value is coerced to its field's type.
    for (const FileRow &row : c.rows)
        for (std::size_t f = 0; f < columns.size(); ++f)
            ds.column(columns[f])
                .append(coerceValue(row.values[f], c.fields[f].type, c.fields[f].name));
    ds.finishFill();
    // Row r of the file is taken as row r of the dataset; unmodified rows keep the status set by
    // finishFill.
    for (std::uint32_t r = 0; r < std::uint32_t(c.rows.size()); ++r) {
        FileRow &row = c.rows[r];
        if (row.status == quint8(DataSet::RowStatus::Unmodified))
            continue;
        std::vector<sql::Value> originals;
        for (std::size_t f = 0; f < row.originals.size(); ++f)
            originals.push_back(coerceValue(row.originals[f], c.fields[f].type, c.fields[f].name));
        ds.restoreRowState(r, DataSet::RowStatus(row.status), std::move(originals));
    }
    // An index definition that cannot be added is skipped, so one bad definition does not stop the
    // load.
    for (const auto &i : c.indexes) {
        try {
            ds.addIndex(i.name, i.fields, i.descendingFields);
        } catch (const DataSetError &) {
        }
    }
    // A failure in any of these steps skips the remaining ones, but the load still completes.
    try {
        if (!c.activeIndex.isEmpty())
            ds.setIndexName(c.activeIndex);
        else if (!c.indexFieldNames.isEmpty())
            ds.setIndexFieldNames(c.indexFieldNames);
        ds.setFilter(c.filter);
        ds.setFiltered(c.filtered);
    } catch (const DataSetError &) {
    }
    ds.refresh();
}

} // namespace tessela
