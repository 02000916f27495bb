// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tessela {

namespace sql {
class Connection;
class Transaction;
} // namespace sql

namespace runs {

// One published PDF as the audit table keeps it.
struct AuditRecord
{
    QString sha256; // 64 lower-case hexadecimal digits of the PDF's bytes
    QString user;
    QDateTime at; // the workstation's local time when the row was written
    int exercise = 0;
    QString code;  // "BAL_ANX01"
    QString title; // as published
    QString scope; // the run's consolidation caption
    QString period;
};

// The append-only record of publications in the exercise database: table
// TESSELA_PUBLICACAO_AUDITORIA, created by the module when missing, whose triggers refuse every
// update and delete. Every value is bound.
class PublicationAudit
{
public:
    static const QString Table;

    explicit PublicationAudit(sql::Connection &connection);

    // Creates the table, its index, exception and triggers when the table is missing (another
    // program creating it at the same moment is not an error).
    void ensureTable();
    // Appends one row (creating the table first when missing); throws sql::Error.
    void record(const AuditRecord &record);
    // Appends one row in the caller's transaction, with the publication it records (the table is
    // created first, in a transaction of its own, when missing).
    void record(sql::Transaction &tx, const AuditRecord &record);
    // The publications of a PDF with these bytes' digest, oldest first; none when the table is
    // missing.
    std::vector<AuditRecord> find(const QString &sha256);

    static QString sha256Of(const QByteArray &bytes);
    // The digest of a file's bytes; empty (with *error) when it cannot be read.
    static QString sha256OfFile(const QString &fileName, QString *error = nullptr);

private:
    sql::Connection &m_connection;
};

} // namespace runs
} // namespace tessela
