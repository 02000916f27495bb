// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo12data.h"
#include "linetrace.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// The budget balance (Anexo 12) in the model up to the 2008 exercise: the revenue list above the
// expenditure list on a Letter portrait page, from the closing balances of CONPLA, with the
// deficit and the surplus read from their fixed accounts. No options, no questions, no write.
// Every amount it prints opens (traceOf) into the ledger entries of the account it reads, under
// the scope and date the ledger was closed, or into the printed amounts it adds.
class TFrmAnexo12 : public Statement, public TracedStatement
{
public:
    TFrmAnexo12(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo12() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;
    std::optional<TraceSource> traceOf(const report::TextOrigin &origin) const override;

    const DataSet &QueryAnexo12Rec() const;
    const DataSet &QueryAnexo12Desp() const;
    const balance::Anexo12Data &data() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
