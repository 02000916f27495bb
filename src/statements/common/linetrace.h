// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"
#include "page.h"
#include "statementquery.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <optional>
#include <vector>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace report {
class Report;
}

// Opening a printed amount into what makes it up. An amount read from the database traces to
// the rows behind it (commitments, collections, ledger entries), listed by a query with the run's
// clauses and period; a computed amount (a total, a balancing line, a difference) traces to the
// printed amounts it sums. Either way the rows must add up to the amount printed.

// One row behind an amount, with the columns an accountant reads.
struct TraceRow
{
    QString numero; // commitment, collection or ledger batch; empty for a printed amount
    QDate data;
    QString conta;     // creditor, revenue line or account; for a printed amount, its line
    QString historico; // what the row records; for a printed amount, where it prints
    Money valor;       // what the row adds to the amount (signed)
};

// A query listing rows behind an amount. Its columns are, in this order, NUMERO, DATA, CONTA,
// HISTORICO and VALOR; the rows add VALOR times sign.
struct TraceQuery
{
    StatementQuery query;
    int sign = 1;
};

// A printed amount that a computed amount sums.
struct TracePart
{
    QString title; // the printed line
    QString where; // where it prints: side, group or column
    Money amount;  // as the statement holds it
    int sign = 1;
};

// How one printed amount is traced back: the rows its queries list and the printed amounts it
// sums (a computed amount has no query; an amount from the database has no parts).
struct TraceSource
{
    QString description; // what the rows are, for the trace window's heading
    std::vector<TraceQuery> queries;
    std::vector<TracePart> parts;
};

// A statement form whose printed amounts can be opened. traceOf is asked with the origin the
// report engine kept for a printed text; nullopt for a text that is not a traced amount (a title,
// a caption, a code).
class TracedStatement
{
public:
    virtual ~TracedStatement() = default;
    virtual std::optional<TraceSource> traceOf(const report::TextOrigin &origin) const = 0;
};

// A traced amount as printed: its page, the text of its line (the nearest text at its left on the
// same baseline that is not itself an amount), its column (the field or item that printed it), the
// column's printed caption (the nearest text above it across the amount's width that is no
// amount, "EXECUTADO"; empty when there is none) and the printed text read back as an amount.
struct PrintedAmount
{
    int page = 0;
    QString line;
    QString column;
    QString caption;
    QString text;
    Money amount;
    report::TextOrigin origin;
};

// The line and column of one printed text of a page, or nullopt when it is not a traced amount.
std::optional<PrintedAmount> printedAmountAt(const report::Page &page,
                                             const report::TextPrimitive &text,
                                             const TracedStatement &statement);
// Every traced amount of the report, in print order.
std::vector<PrintedAmount> printedAmounts(const report::Report &report,
                                          const TracedStatement &statement);
// Those whose line reads `lineText` (case and surrounding blanks aside).
std::vector<PrintedAmount> amountsOfLine(const std::vector<PrintedAmount> &amounts,
                                         const QString &lineText);

// The rows behind an amount, their sum and the printed amount beside it.
struct LineTrace
{
    std::vector<TraceRow> rows;
    Money sum;
    Money printed;

    Money difference() const { return printed - sum; }
    bool agrees() const { return difference().isZero(); }
    // The comparison in words, in Portuguese.
    QString verdict() const;
};

// The trace of a source without queries (a computed amount): its parts alone.
LineTrace traceParts(const TraceSource &source, Money printed);
// Runs the source's queries in one read-only transaction and adds its parts. A set `cancelled`
// stops between rows (the caller also cancels the connection's running query).
LineTrace runTrace(sql::Connection &connection, const TraceSource &source, Money printed,
                   const std::atomic<bool> *cancelled = nullptr);

// The printed amounts a total sums: the records [first, last) of a dataset in its visible (print)
// order, each titled by titleField, with the amount of amountField.
std::vector<TracePart> partsOf(const DataSet &dataSet, const QString &titleField,
                               const QString &amountField, int first, int last, int sign = 1,
                               const QString &where = {});

// The rows and the comparison as the program's CSV (csvwriter.h: ';' between fields, decimal
// comma), dates DD/MM/YYYY; a heading line, the rows, then "Soma", "Valor impresso" and
// "Diferença". The text without the byte-order mark.
QString traceCsv(const LineTrace &trace);
// Writes traceCsv to a file (UTF-8 with a byte-order mark, replaced atomically); false with the
// reason in *error when it cannot.
bool writeTraceCsv(const LineTrace &trace, const QString &fileName, QString *error = nullptr);

} // namespace tessela
