// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QString>

#include <vector>

namespace tessela::report {

class Report;

// One amount as the report prints it: the field (or the summed field) it shows, the printed text
// and the exact value behind it.
struct PrintedAmount
{
    QString column; // the pipeline field of a field or a sum
    QString printed;
    Money value;
};

// One band as it prints for one row, in print order: what kind of band, its depth in the layout
// (0 title and summary, a group's header and footer at the group's depth counting from 1, the
// detail one below the innermost group; a sub-report's bands below the band that holds it), the
// texts and the amounts it prints, each in reading order (row by row, left to right).
struct PrintedLine
{
    enum class Band { Title, GroupHeader, Detail, GroupFooter, Summary };
    Band band = Band::Detail;
    int level = 0;
    QString section; // the sub-report the line belongs to; empty for the report's own bands
    QString caption; // the printed texts that are not amounts, joined by " "
    std::vector<PrintedAmount> amounts;
};

// The report's values in print order, from its layout, pipelines and print-time hooks, without
// paginating: the title, then for each row the group headers, the detail and the group footers,
// then the summary; a sub-report's lines follow the line of the band that holds it. Page headers
// and footers (the frame, column captions, page numbers, signatures) are left out, and so are
// items a hook hides and amounts printed blank. An amount is a sum, or a numeric field printed
// through a display format; a number without one (a code) is part of the caption. A region whose
// rows hold amounts (a page of caption-and-amount lines, as the balance analysis prints) gives
// each of its rows a line of its own after the band's line.
std::vector<PrintedLine> printedLines(const Report &report);

QString bandName(PrintedLine::Band band); // "titulo", "cabecalho", "detalhe", "rodape", "resumo"

} // namespace tessela::report
