// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analisedata.h"
#include "publications.h"
#include "statementform.h"

#include <QString>

#include <memory>

namespace tessela {

class Interaction;
class Tdm;

namespace report {
struct ReportItem;
}

// The balance analysis ("Balanço e Análise", published as Anexo 19): two pages that restate the
// key figures of the four balance statements from the closing balances of the chart, derive the
// budget, economic, patrimonial and financial results for the exercise and for the previous one
// (from the opening entries of the ledger), and cross-check them against each other and against
// the cash of the bank accounts, printing a warning line wherever two sources disagree.
//
// The run never shows the form: creating it does what its print action does before printing
// (signature regions and DtFinal, the entity name and title, the five sections); the run then
// prints the report and calls publishPrint(), where the form publishes its print itself as
// "BAL_ANX19" with the period text of the run. A summary account missing from the chart is
// reported once, in a message box, and counts as 0. It writes nothing.
class TFrmAnalise : public Statement, public SelfPublishingForm
{
public:
    TFrmAnalise(Tdm &dm, const RunContext &run, Interaction &interaction);
    ~TFrmAnalise() override;

    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    QList<StatementQuery> queries() const override;
    void publishPrint() override;

    // The period text the run handed over, published with the print.
    const QString &Periodo_Anx19() const;
    // What the run read and what it set.
    const balance::AnaliseFontes &fontes() const;
    const balance::AnaliseResultado &resultado() const;
    // A report item as the run left it (caption, visibility, underline); null when none.
    const report::ReportItem *item(const QString &name) const;
    // The entity clauses of the ledger sums (alias CONDIA, date column CONDIA.DATAE) and of the
    // bank cash (alias DESCON).
    QString filtroCondia() const;
    QString filtroDescon() const;

private:
    void FormCreate();
    void Imprimir();
    void secoes();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela
