// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo02aqueries.h"
#include "money.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// Anexo 02A, the revenue by economic category: the revenue collected in the run's period as a
// tree of the revenue classification, every heading of levels 1 to 7 with budget lines in the
// scope, each with its amount in the column of its level, and the total revenue (level 1) at the
// end.
//
// Creating it runs everything (FormCreate): it sets the report's frame (the coat of arms only
// when MOSTRA is "S"), chooses the variant from the deductions table, fills Query1 with the run's
// period and VarFILTROR and orders it by "INDICE". It writes nothing and asks nothing.
class TFrmAnexo02A : public Statement
{
public:
    TFrmAnexo02A(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo02A() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;

    // What the run computed.
    const DataSet &Query1() const;
    budget::Anexo02AVariant variant() const;
    // The sum of the level-1 amounts, the "T O T A L" of the report.
    Money total() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
