// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tessela {

class Interaction;
class Tdm;

namespace templates {

// One stored layout of RB_RELATORIOS as the lists show it.
struct StoredLayout
{
    qint64 key = 0; // PK_RB_RELATORIOS
    QString nome;
    QDateTime modificado;
    QString padrao;     // "S" marks a default layout
    bool maker = false; // CHAVE_VESTRANI filled: supplied by the maker, never changed here
    QByteArray layout;  // the template bytes
};

// The stored layouts of one form key and report (cdsFR_RELATORIO): read, changed in memory and
// saved in one transaction. Form keys and report names are stored upper-cased; every statement
// carries the logical-database filter of the entity parameters.
class LayoutStore
{
public:
    LayoutStore(Tdm &dm, Interaction &interaction);
    ~LayoutStore();

    // Reads every row of the form key and report (any pending change is dropped).
    void open(const QString &formKey, const QString &component);
    const QString &formKey() const { return m_form; }
    const QString &component() const { return m_component; }

    // The rows, ordered by name.
    QList<StoredLayout> rows() const;
    std::optional<StoredLayout> find(qint64 key) const;
    // The rows marked as default, ordered by name, read afresh from the database.
    QList<StoredLayout> defaults(const QString &formKey, const QString &component);

    // Changes in memory, written by save(). append returns the new row's key.
    qint64 append(const QString &nome, const QByteArray &layout);
    void setNome(qint64 key, const QString &nome);
    void setLayout(qint64 key, const QByteArray &layout);
    void setPadrao(qint64 key, const QString &padrao);
    // False when no row has that key.
    bool remove(qint64 key);
    bool hasPendingChanges() const;

    // Writes every pending change in one transaction on Conexao. When the database refuses one,
    // its message is shown through the database error translation, the whole save is rolled
    // back, the pending changes are dropped (the rows are again what is stored) and false is
    // returned.
    bool save();

    DataSet &cdsFR_RELATORIO() { return m_cds; }

    static QString listSql();     // the rows of one form key and report
    static QString defaultsSql(); // those marked "S"

private:
    bool locate(qint64 key);
    QString filter() const;
    static StoredLayout fromRecord(const Record &record);

    Tdm &m_dm;
    Interaction &m_interaction;
    QString m_form;
    QString m_component;
    DataSet m_cds{QStringLiteral("cdsFR_RELATORIO")};
};

} // namespace templates
} // namespace tessela
