// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo09data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class Interaction;
class Tdm;

// Anexo 09, expenditure by órgão and budget unit: the expenditure of the exercise's budget
// committed up to the period's end, by órgão, unit and function.
//
// Creating it runs everything (FormCreate): the frame's run items, the totals with the RD clause
// and the run's VarFILTROD (which carries the period's end), the names, the order. It asks nothing
// and writes nothing.
class TFrmAnexo09 : public Statement
{
public:
    TFrmAnexo09(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo09() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // What the run computed.
    const programme::Anexo09Data &data() const;
    const DataSet &QueryAnexo9() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
