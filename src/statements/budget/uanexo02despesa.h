// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo02despesaqueries.h"
#include "money.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// Anexos 02B to 02E, the expenditure committed up to the period's end by economic nature
// (category, group, modality, element and the full classification code), each heading with its
// total, under the member's administrative grouping (none, branch, órgão, unit).
//
// Creating one runs everything (FormCreate): it sets the report's frame (the coat of arms only
// when MOSTRA is "S"), asks the data module for the reserve clause RD with the alias DESPES,
// fills the member's dataset with RD and the run's VarFILTROD, the names of every row through a
// cache keyed by code, and whether each element shows its classification lines, and orders it.
// It writes nothing and asks nothing.
class TFrmAnexo02Despesa : public Statement
{
public:
    ~TFrmAnexo02Despesa() override;

    report::Report &report() override;
    QList<StatementQuery> queries() const override;

    budget::Anexo02Despesa member() const;
    // The member's dataset (Query2, Query5, Query9 or QUERY10), in print order.
    const DataSet &dataSet() const;
    // The sum of VADEM over every row: the grand total the report prints.
    Money total() const;
    // The name look-up queries the computation ran (one per code with the cache).
    int nameLookups() const;

protected:
    TFrmAnexo02Despesa(budget::Anexo02Despesa member, Tdm &dm, const RunContext &run,
                       Interaction &interaction);

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

// 02B: no administrative grouping; rows of every budget line with a category.
class TFrmAnexo02B : public TFrmAnexo02Despesa
{
public:
    TFrmAnexo02B(Tdm &dm, const RunContext &run, Interaction &);
};

// 02C: by branch.
class TFrmAnexo02C : public TFrmAnexo02Despesa
{
public:
    TFrmAnexo02C(Tdm &dm, const RunContext &run, Interaction &);
};

// 02D: by branch and órgão.
class TFrmAnexo02D : public TFrmAnexo02Despesa
{
public:
    TFrmAnexo02D(Tdm &dm, const RunContext &run, Interaction &);
};

// 02E: by branch, órgão and unit.
class TFrmAnexo02E : public TFrmAnexo02Despesa
{
public:
    TFrmAnexo02E(Tdm &dm, const RunContext &run, Interaction &);
};

} // namespace tessela
