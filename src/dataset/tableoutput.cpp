// SPDX-License-Identifier: GPL-3.0-or-later

#include "tableoutput.h"

#include "csvwriter.h"
#include "dataset.h"
#include "numberformat.h"

#include <algorithm>
#include <vector>

namespace tessela {

namespace {

// One static format is shared by the body and the total line. Its negative section puts the minus
// before the digits.
const NumberFormat &amountFormat()
{
    static const NumberFormat format(u"#,0.00;-#,0.00");
    return format;
}

// Amount cells are formatted from the money value. Other cells are the value's text trimmed at
// both ends.
QString cellText(const Record &record, const OutputColumn &column)
{
    const sql::Value v = record.value(column.field);
    if (column.amount)
        return amountFormat().format(v.toMoney());
    return v.toString().trimmed();
}

} // namespace

QString textTable(const DataSet &dataSet, const QList<OutputColumn> &columns,
                  const QString &totalCaption)
{
    std::vector<QStringList> lines;
    QStringList header;
    for (const OutputColumn &c : columns)
        header << c.title;
    lines.push_back(header);
    for (int i = 0; i < dataSet.recordCount(); ++i) {
        const Record r = dataSet.recordAt(i);
        QStringList cells;
        for (const OutputColumn &c : columns)
            cells << cellText(r, c);
        lines.push_back(cells);
    }
    if (!totalCaption.isEmpty()) {
        QStringList cells;
        for (const OutputColumn &c : columns)
            cells << (c.amount ? amountFormat().format(dataSet.sum(c.field)) : QString());
        // The caption replaces whatever the first column produced, and the amount columns hold the
        // dataset's sums.
        cells[0] = totalCaption;
        lines.push_back(cells);
    }

    std::vector<qsizetype> widths(std::size_t(columns.size()), 0);
    // Widths come from the header and body lines. The total line counts only from its second cell,
    // because its caption spans columns instead of sizing the first one.
    const std::size_t bodyEnd = totalCaption.isEmpty() ? lines.size() : lines.size() - 1;
    for (std::size_t i = 0; i < bodyEnd; ++i)
        for (qsizetype c = 0; c < lines[i].size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], lines[i][c].size());
    if (!totalCaption.isEmpty())
        for (qsizetype c = 1; c < lines.back().size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], lines.back()[c].size());

    // The total line's caption spans the columns before the first amount.
    auto render = [&](const QStringList &cells, bool total) {
        QStringList out;
        qsizetype c = 0;
        if (total) {
            qsizetype span = 0;
            // The caption spans the widths of the leading non-amount columns plus two separator
            // spaces between each. Widths 10 and 8 before the first amount give span 10 + 8 + 2 =
            // 20, the same as those two cells joined.
            for (; c < cells.size() && !columns[c].amount; ++c)
                span += widths[std::size_t(c)] + (c > 0 ? 2 : 0);
            out << cells[0].leftJustified(span);
        }
        for (; c < cells.size(); ++c) {
            const int w = int(widths[std::size_t(c)]);
            out << (columns[c].amount ? cells[c].rightJustified(w) : cells[c].leftJustified(w));
        }
        QString line = out.join(QStringLiteral("  "));
        // Drops the trailing padding of a left-justified last column.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        return line + QLatin1Char('\n');
    };
    qsizetype total = 0;
    for (qsizetype w : widths)
        total += w;
    // The rule spans all columns and the two-space gaps between them. Widths 10, 8 and 12 give 30
    // + 4 = 34 dashes.
    const QString rule
        = QString(total + 2 * (qsizetype(widths.size()) - 1), QLatin1Char('-')) + QLatin1Char('\n');

    QString text = render(lines.front(), false) + rule;
    for (std::size_t i = 1; i < bodyEnd; ++i)
        text += render(lines[i], false);
    // The total line sits below a second rule.
    if (!totalCaption.isEmpty())
        text += rule + render(lines.back(), true);
    return text;
}

bool writeCsv(const DataSet &dataSet, const QList<OutputColumn> &columns, const QString &path,
              QString *error)
{
    CsvWriter csv;
    QStringList header;
    // The CSV header uses field names, not titles.
    for (const OutputColumn &c : columns)
        header << c.field;
    csv.addRow(header);
    for (int i = 0; i < dataSet.recordCount(); ++i) {
        const Record r = dataSet.recordAt(i);
        QStringList cells;
        for (const OutputColumn &c : columns) {
            const sql::Value v = r.value(c.field);
            cells << (c.amount ? CsvWriter::amount(v.toMoney()) : v.toString().trimmed());
        }
        csv.addRow(cells);
    }
    return csv.save(path, error);
}

} // namespace tessela
