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

// Anexo 18, the list of grants, subsidies and contributions paid: every payment made on a
// commitment of elements 41 to 43 up to the period's final date, with the beneficiary's name and
// address, grouped into current and capital grants with group and grand totals. When no capital
// grant was paid, the summary declares that none were made.
//
// Creating it runs everything (FormCreate): the frame, the payments with the run's VarFILTROD
// (VarFILTROR is not used) and the summary's declaration. It asks nothing and writes nothing.
class TFrmAnexo18 : public Statement
{
public:
    TFrmAnexo18(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnexo18() override;

    static QString caption()
    {
        return QStringLiteral("Anexo 18   - Auxilio, Subvenções e Contribuições Concedidas");
    }

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;

    // The payments, in print order (index INDICE: CATEC, DTPAG, NOME).
    const DataSet &Query1() const;
    // Whether the summary declares that no capital grants were made.
    bool declaracaoSemCapital() const;

private:
    void FormCreate();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
