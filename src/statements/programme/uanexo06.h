// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo06data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class Interaction;
class Tdm;

// Anexo 06, the work programme: for each órgão and budget unit of the run's scope, the function,
// sub-function and programme headings and every project/activity line of the unit that has
// commitments, with the expenditure committed up to the period's end split into projects (a code
// beginning with an odd digit) and activities (an even digit) and their sum.
//
// Creating it runs everything (FormCreate): the frame's run items, the lines with the run's
// VarFILTROD (no date), the totals with the RD clause and VarFILTROR (up to the period's end), the
// names, the order. It asks nothing and writes nothing.
class TFrmAnexo06 : public Statement
{
public:
    TFrmAnexo06(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo06() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // What the run computed.
    const programme::Anexo06Data &data() const;
    const DataSet &QueryAnexo6() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
