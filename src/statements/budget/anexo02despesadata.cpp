// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02despesadata.h"

#include "connection.h"
#include "dataset.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

#include <QSet>

namespace tessela::budget {

namespace {

// Joins the parts of a key into one string for the caches and sets, so ("1", "23") and ("12", "3")
// give different keys.
const QChar Separator(0x1f);

// A look-up's SQL and the number of placeholders it binds, in the order of the key parts.
struct NameSource
{
    const char *sql;
    int keyColumns;
};

// The look-up of each table. The codes are bound as parameters, each widened so that a code
// longer than the table's column is a code that finds nothing.
NameSource nameSource(NameTable table)
{
    // Unidade breaks out to the three-part look-up after the switch.
    switch (table) {
    case NameTable::Categoria:
        return {"SELECT NOME FROM TABCATEGORIA WHERE CATEGORIA = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Grupo:
        return {"SELECT NOME FROM TABGRUPO WHERE GRUPO = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Modalidade:
        return {"SELECT NOME FROM TABMODALIDADE WHERE MODALIDADE = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Elemento:
        return {"SELECT NOME FROM TABELEMENTO WHERE ELEMENTO = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Catec:
        return {"SELECT NOME FROM TABCATEC WHERE CATEC = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Poder:
        return {"SELECT NOME FROM TABPODER WHERE PODER = CAST(? AS VARCHAR(60))", 1};
    case NameTable::Orgao:
        return {"SELECT NOME FROM TABORGAO WHERE PODER = CAST(? AS VARCHAR(60)) "
                "AND ORGAO = CAST(? AS VARCHAR(60))",
                2};
    case NameTable::Unidade:
        break;
    }
    return {"SELECT NOME FROM TABUNIDADE WHERE PODER = CAST(? AS VARCHAR(60)) "
            "AND ORGAO = CAST(? AS VARCHAR(60)) AND UNIDADE = CAST(? AS VARCHAR(60))",
            3};
}

// A code as the key of a set or cache: its text without trailing blanks (the database compares
// codes that way); a null reads as the empty code.
QString codeText(const sql::Value &value)
{
    if (value.isNull())
        return {};
    QString text = value.toString();
    // Only trailing blanks are removed: "3  " becomes "3", while leading blanks stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The economic tail of SubElementKeys' key columns; queryDesdobros must return its columns in that
// same order for the keys to match.
const char *const EconomicColumns[] = {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO"};

// A calculated name field: the dataset field, the table it reads, and the record columns that form
// the look-up key in the order of that table's placeholders.
struct NameField
{
    const char *field;
    NameTable table;
    QStringList key;
};

QList<NameField> nameFieldsOf(Anexo02Despesa member)
{
    // The five economic names are present for every member.
    QList<NameField> fields{
        {"NGRUPO", NameTable::Grupo, {"GRUPO"}},
        {"NCATEGORIA", NameTable::Categoria, {"CATEGORIA"}},
        {"NMODALIDADE", NameTable::Modalidade, {"MODALIDADE"}},
        {"NELEMENTO", NameTable::Elemento, {"ELEMENTO"}},
        {"NCATEC", NameTable::Catec, {"CATEC"}},
    };
    // Administrative names follow the member's levels: with two administrative columns only NPODER
    // and NORGAO are added, and NUNIDADE needs three.
    const int levels = int(administrativeColumns(member).size());
    if (levels >= 1)
        fields.append({"NPODER", NameTable::Poder, {"PODER"}});
    if (levels >= 2)
        fields.append({"NORGAO", NameTable::Orgao, {"PODER", "ORGAO"}});
    if (levels >= 3)
        fields.append({"NUNIDADE", NameTable::Unidade, {"PODER", "ORGAO", "UNIDADE"}});
    return fields;
}

} // namespace

// No transaction is opened here; name() starts one at its first database look-up.
ClassificationNames::ClassificationNames(sql::Connection &connection, Mode mode)
    : m_connection(connection)
    , m_mode(mode)
{}

ClassificationNames::~ClassificationNames() = default;

// Commits and drops the read-only transaction; a later name() opens a new one, and the cache is
// kept.
void ClassificationNames::release()
{
    if (m_tx)
        m_tx->commit();
    m_tx.reset();
}

// In Cached mode the key is the table's number followed by each part after Separator; a hit,
// including a cached empty name, returns without querying.
QString ClassificationNames::name(NameTable table, const QStringList &key)
{
    const NameSource source = nameSource(table);
    QString cacheKey;
    if (m_mode == Mode::Cached) {
        cacheKey = QString::number(int(table));
        for (const QString &part : key)
            cacheKey += Separator + part;
        const auto hit = m_cache.constFind(cacheKey);
        if (hit != m_cache.constEnd())
            return *hit;
    }
    // The transaction is opened lazily and then reused by every later look-up until release().
    if (!m_tx)
        m_tx = std::make_unique<sql::Transaction>(m_connection, sql::Transaction::Access::ReadOnly);
    QList<sql::Value> params;
    // key.value(i) gives an empty string for a part the key lacks, so a short key still binds
    // every placeholder.
    for (int i = 0; i < source.keyColumns; ++i)
        params << sql::Value(key.value(i));
    sql::PreparedStatement &statement
        = m_connection.prepare(*m_tx, QString::fromLatin1(source.sql));
    sql::ResultSet rows = statement.open(*m_tx, params);
    // Counts database look-ups only; cache hits return before this.
    ++m_lookups;
    QString name;
    // No row, or a null NOME, gives the empty name.
    if (rows.next() && !rows.isNull(0))
        name = rows.value(0).toString();
    rows.close();
    // Empty names are cached too, so a code that finds nothing is looked up only once.
    if (m_mode == Mode::Cached)
        m_cache.insert(cacheKey, name);
    return name;
}

// An empty query returns before m_all is cleared, leaving the key set empty.
SubElementKeys::SubElementKeys(sql::Connection &connection, Anexo02Despesa member)
{
    const StatementQuery q = queryDesdobros(member);
    if (q.text.isEmpty())
        return;
    m_all = false;
    const QStringList admin = administrativeColumns(member);
    // At most the first two administrative columns, then the four economic ones; this order must
    // match the columns queryDesdobros returns.
    m_columns = admin.mid(0, std::min<qsizetype>(admin.size(), 2));
    for (const char *c : EconomicColumns)
        m_columns << QString::fromLatin1(c);
    // A read-only transaction of its own for the duration of the constructor.
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rows = connection.prepare(tx, q.text).open(tx, q.params);
    while (rows.next()) {
        // A null in the database never equals a row's code.
        bool hasNull = false;
        QStringList key;
        for (int i = 0; i < rows.columnCount(); ++i) {
            hasNull = hasNull || rows.isNull(i);
            // Codes are trimmed like the record codes in DETALHE, so "3 " in the table matches "3"
            // in the row.
            key << codeText(rows.value(i));
        }
        // A row with any null column can never match, so it is not stored.
        if (!hasNull)
            m_keys.insert(key.join(Separator));
    }
}

bool SubElementKeys::shows(const QStringList &rowValues) const
{
    // rowValues must follow keyColumns() order, since both sides are joined with Separator before
    // comparing.
    return m_all || m_keys.contains(rowValues.join(Separator));
}

QStringList nameFields(Anexo02Despesa member)
{
    QStringList out;
    for (const NameField &f : nameFieldsOf(member))
        out << QString::fromLatin1(f.field);
    return out;
}

void defineAnexo02DespesaFields(DataSet &ds, Anexo02Despesa member,
                                std::shared_ptr<ClassificationNames> names,
                                std::shared_ptr<const SubElementKeys> detail)
{
    ds.clearFields();
    // ORGAO and UNIDADE as wide as either column of the budget line.
    for (const QString &c : administrativeColumns(member))
        ds.addField(c, FieldType::Text, c == QLatin1String("PODER") ? 2 : 3);
    ds.addField(QStringLiteral("CATEGORIA"), FieldType::Text, 1);
    ds.addField(QStringLiteral("GRUPO"), FieldType::Text, 1);
    ds.addField(QStringLiteral("MODALIDADE"), FieldType::Text, 2);
    ds.addField(QStringLiteral("ELEMENTO"), FieldType::Text, 2);
    ds.addField(QStringLiteral("CATEC"), FieldType::Text, 12);
    ds.addField(QStringLiteral("VADEM"), FieldType::Money, 2);
    for (const NameField &f : nameFieldsOf(member)) {
        const NameTable table = f.table;
        // Copied into locals so the lambda captures values; the list returned by nameFieldsOf does
        // not outlive this loop.
        const QStringList key = f.key;
        ds.addInternalCalcField(QString::fromLatin1(f.field), FieldType::Text, 50,
                                [names, table, key](const Record &r) -> sql::Value {
                                    QStringList codes;
                                    for (const QString &column : key)
                                        codes << codeText(r.value(column));
                                    return names->name(table, codes);
                                });
    }
    // "S" when every row shows its detail, else "S" or "N" according to whether the row's codes
    // are among the keys read from queryDesdobros.
    ds.addInternalCalcField(
        QStringLiteral("DETALHE"), FieldType::Text, 1, [detail](const Record &r) -> sql::Value {
            if (detail->showsAll())
                return QStringLiteral("S");
            QStringList codes;
            for (const QString &column : detail->keyColumns()) {
                const sql::Value v = r.value(column);
                // A null code compares as the empty text.
                codes << (v.isNull() ? QString() : codeText(v));
            }
            return detail->shows(codes) ? QStringLiteral("S") : QStringLiteral("N");
        });
}

void fillAnexo02Despesa(sql::Connection &connection, Anexo02Despesa member, const QString &RD,
                        const QString &VarFILTROD, std::shared_ptr<ClassificationNames> names,
                        DataSet &ds)
{
    // The detail keys are read before the dataset is defined and filled, because the DETALHE
    // calculation needs them.
    auto detail = std::make_shared<const SubElementKeys>(connection, member);
    defineAnexo02DespesaFields(ds, member, std::move(names), std::move(detail));
    const StatementQuery q = queryAnexo02Despesa(member, RD, VarFILTROD);
    Provider(connection).fill(ds, q.text, q.params);
    // The order per member: B by the economic codes, C by PODER through the named index INDICE, D
    // and E by administrative codes then CATEC.
    switch (member) {
    case Anexo02Despesa::B:
        ds.setIndexFieldNames(QStringLiteral("CATEGORIA;GRUPO;MODALIDADE;ELEMENTO;CATEC"));
        break;
    case Anexo02Despesa::C:
        ds.addIndex(QStringLiteral("INDICE"), QStringLiteral("PODER;CATEC"));
        ds.setIndexName(QStringLiteral("INDICE"));
        break;
    case Anexo02Despesa::D:
        ds.setIndexFieldNames(QStringLiteral("PODER;ORGAO;CATEC"));
        break;
    case Anexo02Despesa::E:
        ds.setIndexFieldNames(QStringLiteral("PODER;ORGAO;UNIDADE;CATEC"));
        break;
    }
    // Positions at the first row in the order of the index just set.
    ds.first();
}

} // namespace tessela::budget
