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

// The Balanço Patrimonial (Anexo 14) in the model up to the 2008 exercise: the Ativo list, then
// the Passivo list on new pages, each opened by a blank line, the accounts (analytic: every
// one, summed over the entities; synthetic: only the permanent, patrimonial and compensated
// ones of the Ativo and the restos of the Passivo), sub-groups, groups and classes indented by
// level with the balance in the level's column, each list closed by the total of its classes.
// Creating it asks the analytic/synthetic question.
class TFrmAnexo14 : public Statement
{
public:
    TFrmAnexo14(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo14() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    const DataSet &QueryAnexo13REC() const;
    const DataSet &QueryAnexo13DES() const;

    balance::ModoContas modo() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
