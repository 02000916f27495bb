#pragma once

#include "balancing.h"
#include "balancoorcamentariodata.h"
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
class TFrmBalancoOrcamentario : public Statement
{
public:
    TFrmBalancoOrcamentario(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmBalancoOrcamentario() override;

    report::Report &report() override;
    QString code() const override { return publicationOf(12).code; }
    QString title() const override { return publicationOf(12).title; }
    QList<StatementQuery> queries() const override;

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

private:
    void FormCreate();
    void Monta();
    QString tituloDoRelatorio();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
