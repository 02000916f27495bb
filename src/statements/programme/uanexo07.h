// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo07data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class Interaction;
class Tdm;

// Anexo 07, the government's work programme summed over the scope by function, sub-function and
// programme, without administrative levels: the expenditure committed up to the period's end split
// into projects (TABPROJATIV.TIPO 1) and activities (types 2 to 4) and their sum.
//
// Creating it runs everything (FormCreate): the frame's run items, the functional-programmatic
// codes with the run's VarFILTROD (no date), the totals with the RD clause and VarFILTROR (up to
// the period's end), the names, the order by code. It asks nothing and writes nothing.
class TFrmAnexo07 : public Statement
{
public:
    TFrmAnexo07(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo07() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // What the run computed.
    const programme::Anexo07Data &data() const;
    const DataSet &QueryAnexo7() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
