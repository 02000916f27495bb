// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo08data.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class Interaction;
class Tdm;

// Anexo 08, expenditure by function, sub-function and programme according to the link with the
// resources: every programme of the budget with the expenditure committed up to the period's end,
// its part on linked resources and its ordinary part.
//
// Creating it runs everything (FormCreate): the frame's run items, the programmes and their totals
// with the run's VarFILTROD (over DESDIS), DataFIM and the RD clause, the order. It asks nothing
// and writes nothing.
class TFrmAnexo08 : public Statement
{
public:
    TFrmAnexo08(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo08() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // What the run computed.
    const programme::Anexo08Data &data() const;
    const DataSet &QueryAnexo8() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
