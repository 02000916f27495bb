// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// The Demonstração das Variações Patrimoniais (Anexo 15) in the model from the 2009 exercise:
// the active variations beside the passive ones, as a hierarchy of account balances, each side
// closed by its "TOTAL". Creating it runs everything: the title rule of "MA" and "MS", then
// both sides from CONPLA and CONPLA_VELQ.
class TFrmBalancoVariacao : public Statement
{
public:
    TFrmBalancoVariacao(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmBalancoVariacao() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;

    const DataSet &CDSATIVO() const;
    const DataSet &CDSPASSIVO() const;
    QString Tit2() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
