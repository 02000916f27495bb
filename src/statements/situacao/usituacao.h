// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "publications.h"
#include "situacaodata.h"
#include "statementform.h"
#include "twinextras.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// The report of the economic and financial situation of the exercise ("Relatório da Situação
// Econômico-Financeira"): the budget result, revenue by category and origin against its
// forecasts, expenditure by category and group and by function against the authorised credit,
// personnel, investments and debt service, the restos a pagar, cash by resource link against its
// restos, the quotients of public accounting with their formulas, and the evolution of the key
// figures over the previous exercises whose databases the suite keeps beside this one — with a
// chart after the revenue, the functions, the cash and the evolution.
//
// Creating it runs everything, asking nothing: the clauses of every source for the run's scope,
// the sources through the data units of the statements that print the same figures, the previous
// exercises (ARQ<year − 1> … up to five back; a missing one is said so), then the rows it prints
// and the charts. The balance figures (financial assets and liabilities, patrimonial variations)
// exist only in the scope and on the date of the ledger closing; in another scope their
// quotients print "—" with the reason. It writes nothing.
class TFrmSituacao : public Statement, public TwinExtras
{
public:
    TFrmSituacao(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmSituacao() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;
    // "graficos" (each chart's title, kind, labels and series) and "quocientes" (name, formula,
    // numerator, denominator, value or null).
    QJsonObject twinExtras() const override;

    // What the run read and what it prints.
    const situacao::SituacaoFontes &fontes() const;
    const situacao::Situacao &situacao() const;
    const DataSet &LINHAS() const;

private:
    void FormCreate();
    void Calcula();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
