// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"
#include "report.h"

#include <QString>

#include <memory>

namespace tessela {

class Tdm;

namespace desk {

class YearEndDesk;

// The page the accountant files with the statements: the state of every statement of every
// scope, and every identity check with both figures and the difference. It holds its rows; the
// report reads them.
class DeskSummary
{
public:
    DeskSummary(const YearEndDesk &desk, Tdm &dm);
    ~DeskSummary();

    report::Report &report() { return m_report; }
    // The publication-like code of its files.
    static QString code() { return QStringLiteral("RESUMO_FECHAMENTO"); }
    QString title() const;

    // Writes the PDF and, beside it, its CSV and JSON twins (same name); false with *error.
    bool write(const QString &pdfFile, QString *error) const;

private:
    std::unique_ptr<report::TablePipeline> m_rows;
    report::Report m_report;
    int m_exercise = 0;
};

} // namespace desk
} // namespace tessela
