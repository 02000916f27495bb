// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formparts.h"
#include "statementform.h"

#include <QList>
#include <QString>

#include <utility>

namespace tessela::programme {

// The form of Anexos 06 to 09: it computes its datasets (Data) with its data unit and prints one of
// them through its report's one pipeline, previewed at 80 %. Each annex's form gives its layout,
// the dataset printed and how its data unit's queries take the run; it names its publication.
template <typename Data>
class ProgrammeForm : public Statement
{
public:
    report::Report &report() override { return m_form.report; }
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override { return m_ran; }

    // What the run computed.
    const Data &data() const { return m_data; }

protected:
    // Runs the data unit's queries into the datasets with the run's clauses; returns the queries
    // it ran, in order.
    using Fill = QList<StatementQuery> (*)(Tdm &dm, const RunContext &run, Data &data);

    // Creating the form runs everything (FormCreate): the report reads the printed dataset under
    // the layout's pipeline name; the frame's run items (the signature regions, DtFinal and
    // PPTIP1; the coat of arms only when MOSTRA is "S"); then the queries, names and order of the
    // data unit. It asks nothing and writes nothing.
    ProgrammeForm(Tdm &dm, const RunContext &run, Interaction &interaction,
                  report::ReportLayout layout, const QString &pipelineName, DataSet Data::*printed,
                  Fill fill)
        : m_form(dm, run, interaction, std::move(layout))
    {
        m_form.attach(pipelineName, m_data.*printed);
        m_form.sources.prepare(m_form.report, true);
        m_ran = fill(m_form.dm, m_form.run, m_data);
    }

private:
    Data m_data; // declared before the form, whose report reads it
    FormParts m_form;
    QList<StatementQuery> m_ran;
};

} // namespace tessela::programme
