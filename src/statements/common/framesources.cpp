// SPDX-License-Identifier: GPL-3.0-or-later

#include "framesources.h"

#include "datamodule.h"
#include "report.h"
#include "runcontext.h"

namespace tessela {

namespace {

// "Período: 01/01/2024 a 30/06/2024" when the run's period is not the closing's (1 January to
// the closing date); empty for a year-end run, or a run that holds no dates.
QString periodoDaPagina(const RunContext &run)
{
    if (!run.hasDates())
        return {};
    const QDate start = run.startDate();
    const QDate end = run.endDate();
    const QDate closing = run.closing();
    // Only a run from 1 January of the closing's year to the closing date itself prints no period;
    // a run starting 01/01/2023 when the closing is 31/12/2024 still prints one.
    if (start == QDate(closing.year(), 1, 1) && end == closing)
        return {};
    return QStringLiteral("Período: %1 a %2")
        .arg(start.toString(QStringLiteral("dd/MM/yyyy")),
             end.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

FrameSources::FrameSources(Tdm &dm, const RunContext &run)
    : m_cliente(dm.cdscliente())
    , m_logo(dm.cdsLogo())
    , m_assinatura({QStringLiteral("NOME_ESQUERDA"), QStringLiteral("CARGO_ESQUERDA"),
                    QStringLiteral("CPF_ESQUERDA"), QStringLiteral("NOME_CENTRO"),
                    QStringLiteral("CARGO_CENTRO"), QStringLiteral("CPF_CENTRO"),
                    QStringLiteral("NOME_DIREITA"), QStringLiteral("CARGO_DIREITA"),
                    QStringLiteral("CPF_DIREITA")})
{
    const Assinaturas &a = run.assinatura;
    // A single record whose nine values follow the column order given above; the signature
    // pipeline reads every signature from this one row.
    m_assinatura.addRow({a.NOME_ESQUERDA, a.CARGO_ESQUERDA, a.CPF_ESQUERDA, a.NOME_CENTRO,
                         a.CARGO_CENTRO, a.CPF_CENTRO, a.NOME_DIREITA, a.CARGO_DIREITA,
                         a.CPF_DIREITA});
    // The run's frame values are copied once, here, and written to the layout by prepare(); a
    // caption a form sets after prepare() is written last.
    m_run.RegiaoESQ = run.RegiaoESQ;
    m_run.RegiaoCEN = run.RegiaoCEN;
    m_run.RegiaoDIR = run.RegiaoDIR;
    m_run.DataFinalDiario = run.DataFinalDiario;
    m_run.Tipo = run.Tipo;
    m_run.Periodo = periodoDaPagina(run);
}

void FrameSources::attach(report::Report &report) const
{
    // The report keeps pointers to these members, so this object must outlive the report's use of
    // them.
    report.setPipeline(frame::PipelineCliente, &m_cliente);
    report.setPipeline(frame::PipelineLogotipo, &m_logo);
    report.setPipeline(frame::PipelineAssinatura, &m_assinatura);
}

void FrameSources::prepare(report::Report &report, bool byMostra) const
{
    // The pipelines are attached first, then the run values, and last the logo rule, which reads
    // the logo source.
    attach(report);
    frame::applyRun(report.layout(), m_run);
    frame::applyLogoRule(report.layout(), &m_logo, byMostra);
}

} // namespace tessela
