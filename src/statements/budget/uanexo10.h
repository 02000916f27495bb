// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo10data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// Anexo 10, the revenue budgeted against the revenue collected: for every heading of the revenue
// classification from level 1 to level 7, the forecast, the revenue collected in the period and
// their net difference in "PARA MAIS" (collected above the forecast) or "PARA MENOS" (below it).
// The grand totals are those of the level-7 lines, so every line counts once.
//
// Creating it runs everything (FormCreate): the frame, the forecast question ("&Inicial" or
// "&Atualizada"; a closed box compares the initial forecast), the headings with the run's
// VarFILTROR and the column of the grand-total difference. It writes nothing.
class TFrmAnexo10 : public Statement
{
public:
    TFrmAnexo10(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo10() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // What the run computed: the headings in N1 order, the forecast compared, the grand totals.
    const DataSet &QueryAnexo10() const;
    budget::Previsao previsao() const;
    // The forecast the run's "previsao" option chose (the initial one when not asked).
    static budget::Previsao previsaoDe(const RunContext &run);
    const budget::Anexo10Totals &totals() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
