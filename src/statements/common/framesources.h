// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"
#include "datasetpipeline.h"
#include "reportframe.h"

namespace tessela {

class Tdm;
struct RunContext;

namespace report {
class Report;
}

// The three data sources every statement's frame reads, for one run: the entity record
// (ppCliente over Tdm.cdscliente), the coat of arms (ppLogo over Tdm.cdsLogo) and the run
// entity's signatures (DBPAssinatura). A form keeps one beside its report; the data module must
// outlive it.
class FrameSources
{
public:
    FrameSources(Tdm &dm, const RunContext &run);

    // Attaches the three sources under the frame's pipeline names.
    void attach(report::Report &report) const;
    // The per-run frame items: signature switches, DtFinal and the caption Tipo.
    frame::FrameRun frameRun() const { return m_run; }
    const report::DataPipeline &logo() const { return m_logo; }

    // attach(), applyRun() and the logo rule (byMostra: the picture only when MOSTRA is "S").
    void prepare(report::Report &report, bool byMostra) const;

private:
    frame::DataSetPipeline m_cliente;
    frame::DataSetPipeline m_logo;
    report::TablePipeline m_assinatura;
    frame::FrameRun m_run;
};

} // namespace tessela
