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

// The Balanço Financeiro (Anexo 13) in the model up to the 2008 exercise: the receita list, then
// the despesa list on new pages, each account, sub-group, group and class of the chart that is
// not zero indented by its level with its balance in the level's column, each list closed by the
// total of its classes. No options, no questions.
class TFrmAnexo13 : public Statement
{
public:
    TFrmAnexo13(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo13() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    const DataSet &QueryAnexo13REC() const;
    const DataSet &QueryAnexo13DES() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
