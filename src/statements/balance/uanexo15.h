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

// The Demonstração das Variações Patrimoniais (Anexo 15) in the model up to the 2008 exercise:
// the active variations, then the passive ones on new pages, each account (summed over the
// entities), sub-group, group and class that is not zero indented by its level with its balance
// in the level's column, each list closed by the total of its classes. No options, no
// questions.
class TFrmAnexo15 : public Statement
{
public:
    TFrmAnexo15(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo15() override;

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
