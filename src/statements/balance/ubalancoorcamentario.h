// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balancing.h"
#include "balancoorcamentariodata.h"
#include "linetrace.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// The budget balance (Anexo 12) in the model from the 2009 exercise: budgeted against executed
// revenue on the left, fixed against executed expenditure on the right, from the closing balances
// of CONPLA, each side closed by a deficit or surplus line so that both totals balance.
//
// Creating it runs everything (FormCreate, then Monta): it may add the intra-budgetary revenue
// titles to RECTAB, asks the transfers question (runs that are not consolidated) and the forecast
// question, fills CDSATIVO and CDSPASSIVO and sets the report's captions.
//
// Every amount it prints opens (traceOf): a line's forecast, fixation or execution into the
// ledger entries of its account under the scope and date the ledger was closed (the closing left
// the balances it reads), with the forecast alterations of the run when the forecast is the
// updated one; a difference, a group's sums, "SOMA", the deficit, surplus and totals into the
// printed amounts they are made of.
class TFrmBalancoOrcamentario : public Statement, public TracedStatement
{
public:
    TFrmBalancoOrcamentario(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmBalancoOrcamentario() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;
    std::optional<TraceSource> traceOf(const report::TextOrigin &origin) const override;

    // What the run computed.
    const DataSet &CDSATIVO() const;
    const DataSet &CDSPASSIVO() const;
    const balance::BalancoTotals &totals() const;
    const balance::BalancingLabels &labels() const;
    const balance::BalancoOptions &options() const;
    QString Tit2() const;     // the title printed
    QString TIT_PREV() const; // "INICIAL" or "ATUALIZADA"
    QString filtroPrevisao() const;

    // The transfers question, asked of runs that are not consolidated.
    static QString perguntaTransferencias();
    // Whether the run asks the title: an entity of "MA" or "MS" closing the whole year.
    static bool tituloDigitado(Tdm &dm, const RunContext &run);

private:
    void FormCreate();
    void Monta();
    QString tituloDoRelatorio();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
