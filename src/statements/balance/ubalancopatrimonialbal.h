// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balancopatrimonialqueries.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

namespace balance {
// The analytic/synthetic option ("modo") of both models of the Balanço Patrimonial, as the run
// answered it: "sintetico", or the analytic mode, the one that hides no account (also when not
// asked).
ModoContas modoDe(const RunContext &run);
inline const QString PerguntaModo
    = QStringLiteral("Imprimir as contas em modo Analítico ou Sintétido ?");
} // namespace balance

// The Balanço Patrimonial (Anexo 14) in the model from the 2009 exercise: the assets (Ativo)
// beside the liabilities and equity (Passivo) at the closing, as a hierarchy of account
// balances, each side closed section by section by a running total ("SOMA DO ATIVO REAL",
// "… + SALDO PATRIMONIAL", "TOTAL GERAL").
//
// Creating it runs everything: the title rule of "MA" and "MS", the analytic/synthetic question,
// then both sides from CONPLA and CONPLA_VELQ.
class TFrmBalancoPatrimonialBal : public Statement
{
public:
    TFrmBalancoPatrimonialBal(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmBalancoPatrimonialBal() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;

    const DataSet &CDSATIVO() const;
    const DataSet &CDSPASSIVO() const;
    balance::ModoContas modo() const;
    QString Tit2() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
