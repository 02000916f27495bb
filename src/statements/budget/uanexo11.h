// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo11data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// Anexo 11, the expenditure authorised against the expenditure committed, per órgão and element:
// the initial appropriation with its supplementary credits, the special and extraordinary
// credits, the reallocations, their total (the authorised credit), the commitments up to the
// period's end and the difference.
//
// Creating it runs everything (FormCreate): the frame; its own filters (built with the run's
// filter builder, which also refreshes the consolidation caption it prints); the grouping
// the run's "orgaos" option chose ("1" by PODER, "2" by PODER and ORGAO); the
// budget changes, the commitments (reserve commitments left out when PARAMEDU.RD is "F") and the
// lines. It writes nothing.
class TFrmAnexo11 : public Statement
{
public:
    TFrmAnexo11(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo11() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // The grouping question's text with its two examples ("PODER-NOME", "PODERORGAO-NOME"), and
    // that text with the examples read from the exercise.
    static QString perguntaAgrupamento(const QString &exemploPoder, const QString &exemploOrgao);
    static QString perguntaAgrupamento(Tdm &dm);
    // The grouping the run's "orgaos" option chose: "1" by PODER (also when not asked), "2" by
    // PODER and ORGAO.
    static budget::AgrupamentoOrgao agrupamentoDe(const RunContext &run);

    // What the run computed.
    const DataSet &QueryAnexo11() const;
    budget::AgrupamentoOrgao agrupamento() const;
    const budget::Anexo11Filtros &filtros() const;
    const budget::Anexo11Totals &totals() const;

private:
    void FormCreate();
    void montaFiltros();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
