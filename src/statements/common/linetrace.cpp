// SPDX-License-Identifier: GPL-3.0-or-later

#include "linetrace.h"

#include "connection.h"
#include "csvwriter.h"
#include "dataset.h"
#include "numberformat.h"
#include "preparedstatement.h"
#include "report.h"
#include "transaction.h"

#include <cmath>

namespace tessela {

namespace {

// Two texts whose baselines differ by at most this are one printed line: 100.2 and 100.6 match,
// 100.2 and 100.8 do not.
constexpr double SameBaseline = 0.5; // mm: texts of one printed line

} // namespace

std::optional<PrintedAmount> printedAmountAt(const report::Page &page,
                                             const report::TextPrimitive &text,
                                             const TracedStatement &statement)
{
    using report::TextPrimitive;
    const auto traced = [&statement](const TextPrimitive &t) {
        // A text counts as a traced amount only when it comes from a data field or a named item
        // and the statement has a trace for that origin; plain labels never do.
        return (t.origin.isData() || !t.origin.item.isEmpty())
               && statement.traceOf(t.origin).has_value();
    };
    if (!traced(text))
        return std::nullopt;
    PrintedAmount amount;
    amount.page = page.number;
    // The column is named by the data field when there is one, else by the layout item.
    amount.column = text.origin.field.isEmpty() ? text.origin.item : text.origin.field;
    amount.text = text.text;
    amount.amount = parseFormattedAmount(text.text);
    amount.origin = text.origin;
    // The line's text: the nearest text at its left on the same baseline that is no amount.
    const TextPrimitive *title = nullptr;
    for (const report::Primitive &primitive : page.primitives) {
        const auto *t = std::get_if<TextPrimitive>(&primitive);
        // Candidates lie strictly left of the amount's box; each one further right than the
        // current title replaces it, but only if it is untraced. In "Receita Corrente 1.000,00
        // 2.000,00", tracing 2.000,00 skips the traced 1.000,00 and keeps "Receita Corrente".
        if (!t || t == &text || std::abs(t->baseline - text.baseline) > SameBaseline
            || t->x >= text.box.left() || (title && t->x <= title->x))
            continue;
        if (!traced(*t))
            title = t;
    }
    if (title)
        amount.line = title->text.trimmed();
    // The column's caption: the nearest text above that spans part of the amount's width and
    // is words, not a figure (the amounts printed above it in the same column are passed).
    const auto hasLetter = [](const QString &s) {
        for (const QChar c : s)
            if (c.isLetter())
                return true;
        return false;
    };
    const TextPrimitive *caption = nullptr;
    for (const report::Primitive &primitive : page.primitives) {
        const auto *t = std::get_if<TextPrimitive>(&primitive);
        // A caption must lie above by more than the baseline tolerance, overlap the amount
        // horizontally, be untraced and contain a letter; of those, the one with the greatest
        // baseline wins, so untraced figures between are passed.
        if (!t || t->baseline >= text.baseline - SameBaseline || t->box.right() <= text.box.left()
            || t->box.left() >= text.box.right() || (caption && t->baseline <= caption->baseline)
            || traced(*t) || !hasLetter(t->text))
            continue;
        caption = t;
    }
    if (caption)
        amount.caption = caption->text.simplified();
    // The line and the caption stay empty when no text qualifies.
    return amount;
}

std::vector<PrintedAmount> printedAmounts(const report::Report &report,
                                          const TracedStatement &statement)
{
    std::vector<PrintedAmount> amounts;
    // The result follows page order, then the order of primitives within each page.
    for (const report::Page &page : report.pages())
        for (const report::Primitive &primitive : page.primitives)
            if (const auto *t = std::get_if<report::TextPrimitive>(&primitive))
                if (std::optional<PrintedAmount> a = printedAmountAt(page, *t, statement))
                    amounts.push_back(std::move(*a));
    return amounts;
}

std::vector<PrintedAmount> amountsOfLine(const std::vector<PrintedAmount> &amounts,
                                         const QString &lineText)
{
    std::vector<PrintedAmount> found;
    // Case and runs of spaces are ignored, so "Receita  corrente" matches "RECEITA CORRENTE".
    const QString wanted = lineText.simplified();
    for (const PrintedAmount &a : amounts)
        if (a.line.simplified().compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(a);
    return found;
}

QString LineTrace::verdict() const
{
    const NumberFormat format(QStringLiteral("#,0.00;-#,0.00"));
    if (agrees())
        return QStringLiteral("Os registros somam exatamente o valor impresso (%1).")
            .arg(format.format(printed));
    // The gap is printed as its absolute value; a positive gap reads "maior", a negative one
    // "menor".
    const Money gap = difference();
    return QStringLiteral("Diferença de %1: o valor impresso (%2) é %3 que a soma dos registros "
                          "(%4).")
        .arg(format.format(gap < Money() ? -gap : gap), format.format(printed),
             gap > Money() ? QStringLiteral("maior") : QStringLiteral("menor"), format.format(sum));
}

LineTrace runTrace(sql::Connection &connection, const TraceSource &source, Money printed,
                   const std::atomic<bool> *cancelled)
{
    LineTrace trace;
    trace.printed = printed;
    // With no queries no transaction is opened and the trace comes from the parts alone.
    if (!source.queries.empty()) {
        sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
        for (const TraceQuery &q : source.queries) {
            // Columns are read by position: 0 number, 1 date, 2 account, 3 history, 4 amount; a
            // query with a negative sign has every amount negated.
            sql::ResultSet rs = connection.prepare(tx, q.query.text).open(tx, q.query.params);
            while (rs.next()) {
                // Cancelling returns the rows read so far, with the transaction left uncommitted
                // and the parts not added.
                if (cancelled && cancelled->load())
                    return trace;
                TraceRow row;
                row.numero = rs.value(0).toString().trimmed();
                row.data = rs.value(1).toDate();
                row.conta = rs.value(2).toString().trimmed();
                row.historico = rs.value(3).toString().trimmed();
                row.valor = q.sign < 0 ? -rs.value(4).toMoney() : rs.value(4).toMoney();
                trace.sum += row.valor;
                trace.rows.push_back(std::move(row));
            }
        }
        tx.commit();
    }
    // Only the parts' rows and sum are merged; their printed value is already in this trace.
    const LineTrace parts = traceParts(source, printed);
    trace.rows.insert(trace.rows.end(), parts.rows.begin(), parts.rows.end());
    trace.sum += parts.sum;
    return trace;
}

LineTrace traceParts(const TraceSource &source, Money printed)
{
    LineTrace trace;
    trace.printed = printed;
    for (const TracePart &part : source.parts) {
        TraceRow row;
        row.conta = part.title;
        row.historico = part.where;
        // A negative sign negates the amount; zero or positive keeps it.
        row.valor = part.sign < 0 ? -part.amount : part.amount;
        trace.sum += row.valor;
        trace.rows.push_back(std::move(row));
    }
    return trace;
}

std::vector<TracePart> partsOf(const DataSet &dataSet, const QString &titleField,
                               const QString &amountField, int first, int last, int sign,
                               const QString &where)
{
    std::vector<TracePart> parts;
    const int title = dataSet.indexOf(titleField);
    const int amount = dataSet.indexOf(amountField);
    if (title < 0 || amount < 0)
        return parts;
    // Rows are taken from the half-open range [first, last), clamped to the dataset: first -2 and
    // last 10 over 4 records give rows 0 to 3. A missing field gives no parts.
    last = std::min(last, dataSet.recordCount());
    for (int row = std::max(first, 0); row < last; ++row) {
        const Record r = dataSet.recordAt(row);
        parts.push_back(
            {r.value(title).toString().trimmed(), where, r.value(amount).toMoney(), sign});
    }
    return parts;
}

namespace {

CsvWriter traceCsvWriter(const LineTrace &trace)
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Credor/Conta"),
                QStringLiteral("Histórico"), QStringLiteral("Valor")});
    // A row without a valid date gets an empty date cell.
    for (const TraceRow &row : trace.rows)
        csv.addRow({row.numero, row.data.isValid() ? row.data.toString(u"dd/MM/yyyy") : QString(),
                    row.conta, row.historico, CsvWriter::amount(row.valor)});
    const auto total = [&csv](const QString &caption, Money amount) {
        csv.addRow({QString(), QString(), caption, QString(), CsvWriter::amount(amount)});
    };
    // Three footer rows put their caption in the Credor/Conta column and their amount in Valor.
    total(QStringLiteral("Soma"), trace.sum);
    total(QStringLiteral("Valor impresso"), trace.printed);
    total(QStringLiteral("Diferença"), trace.difference());
    return csv;
}

} // namespace

QString traceCsv(const LineTrace &trace)
{
    // The first three bytes of the writer's output are left out of the returned string;
    // writeTraceCsv saves them with the file.
    return QString::fromUtf8(traceCsvWriter(trace).bytes().mid(3));
}

bool writeTraceCsv(const LineTrace &trace, const QString &fileName, QString *error)
{
    // The same rows as traceCsv; the result is save()'s, with its message in error.
    return traceCsvWriter(trace).save(fileName, error);
}

} // namespace tessela
