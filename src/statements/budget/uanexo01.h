// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo01data.h"
#include "linetrace.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// Anexo 01, the statement of revenue and expenditure by economic category: the revenue
// collected (CDSATIVO, left) beside the expenditure committed (CDSPASSIVO, right), each broken
// down by economic category and, within it, by its second-level heading, every category closed
// by the superávit or déficit line that makes both sides end on the same total.
//
// Creating it runs everything (FormCreate, then CALCULA_RELATORIO): it adds any missing
// intra-budgetary headings to RECTAB (the only write), fills both sides with the run's clauses,
// adds the balancing rows and sets the report's frame. It asks nothing.
//
// Every amount it prints opens into what makes it up (traceOf): a revenue line into its
// collections, an expenditure line into its commitments, a balancing line, a "SUB TOTAL" or a
// "TOTAL" into the lines it sums.
class TFrmAnexo01 : public Statement, public TracedStatement
{
public:
    TFrmAnexo01(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo01() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;
    std::optional<TraceSource> traceOf(const report::TextOrigin &origin) const override;

    // What the run computed.
    const DataSet &CDSATIVO() const;
    const DataSet &CDSPASSIVO() const;
    // The four totals of the rows read (before the balancing rows).
    const budget::Anexo01Totals &totals() const;

private:
    void FormCreate();
    // DataINI is taken and not used: the revenue counts from 1 January of the exercise and the
    // expenditure has no lower date bound.
    void CALCULA_RELATORIO(QDate DataINI, QDate DataFIM, const QString &VarFILTROR,
                           const QString &VarFILTROD);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
