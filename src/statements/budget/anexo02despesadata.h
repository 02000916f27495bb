// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo02despesaqueries.h"
#include "money.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
class Transaction;
} // namespace sql

namespace budget {

// The name tables of the classifications, each read by its code (the branch, órgão and unit by
// the codes above them too).
enum class NameTable {
    Categoria,  // TABCATEGORIA by CATEGORIA
    Grupo,      // TABGRUPO by GRUPO
    Modalidade, // TABMODALIDADE by MODALIDADE
    Elemento,   // TABELEMENTO by ELEMENTO (the element code alone)
    Catec,      // TABCATEC by CATEC
    Poder,      // TABPODER by PODER
    Orgao,      // TABORGAO by PODER, ORGAO
    Unidade,    // TABUNIDADE by PODER, ORGAO, UNIDADE
};

// The NOME of a code in its table: the first row found, empty when none. Each code is read once
// and kept (Cached), or read again for every row that asks (PerRow, the plain one-look-up-per-row
// way, kept to measure the cache against). Reads in a read-only transaction of its own, opened
// at the first look-up and ended by release().
class ClassificationNames
{
public:
    enum class Mode { Cached, PerRow };

    ClassificationNames(sql::Connection &connection, Mode mode = Mode::Cached);
    ~ClassificationNames();

    QString name(NameTable table, const QStringList &key);
    // Ends the reading transaction (the cache stays); a later look-up opens another.
    void release();
    // The look-up queries run so far.
    int lookups() const { return m_lookups; }

private:
    sql::Connection &m_connection;
    std::unique_ptr<sql::Transaction> m_tx;
    Mode m_mode;
    int m_lookups = 0;
    QHash<QString, QString> m_cache; // table number and key, separated by '\x1f'
};

// The keys under which an element prints its classification lines (queryDesdobros), as read:
// CATEGORIA|GRUPO|MODALIDADE|ELEMENTO, after PODER|ORGAO for 02D and 02E.
class SubElementKeys
{
public:
    SubElementKeys() = default;
    // Reads the member's query; 02C has none and shows every element's lines.
    SubElementKeys(sql::Connection &connection, Anexo02Despesa member);
    // Whether the element of a row (the values of the key columns, in order) shows its lines.
    bool shows(const QStringList &rowValues) const;
    bool showsAll() const { return m_all; }
    QStringList keyColumns() const { return m_columns; }

private:
    bool m_all = true;
    QStringList m_columns;
    QSet<QString> m_keys;
};

// The names a member's rows carry, in field order: NGRUPO, NCATEGORIA, NMODALIDADE, NELEMENTO,
// NCATEC, then NPODER (02C on), NORGAO (02D on), NUNIDADE (02E).
QStringList nameFields(Anexo02Despesa member);

// Empties the dataset and gives it the member's fields, in order: the administrative columns
// (PODER, ORGAO, UNIDADE as the member has them), CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC,
// VADEM (amount), the names of nameFields() computed once per row as it is stored, through
// `names`, and DETALHE ("S" when the row's element prints its classification lines, else "N").
void defineAnexo02DespesaFields(DataSet &ds, Anexo02Despesa member,
                                std::shared_ptr<ClassificationNames> names,
                                std::shared_ptr<const SubElementKeys> detail);

// Fills the dataset with queryAnexo02Despesa() and orders it: 02B by its classification (the
// grouped query's order), 02C by the index "INDICE" on "PODER;CATEC", 02D by "PODER;ORGAO;CATEC",
// 02E by "PODER;ORGAO;UNIDADE;CATEC".
void fillAnexo02Despesa(sql::Connection &connection, Anexo02Despesa member, const QString &RD,
                        const QString &VarFILTROD, std::shared_ptr<ClassificationNames> names,
                        DataSet &ds);

} // namespace budget
} // namespace tessela
