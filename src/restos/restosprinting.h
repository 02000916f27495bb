// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "registerdata.h"
#include "registerqueries.h"

#include <QString>

#include <functional>
#include <memory>

namespace tessela {
class Interaction;
class Tdm;
namespace report {
class Report;
struct ReportLayout;
} // namespace report
} // namespace tessela

namespace tessela::restos {

// What the print options of the register say when "&Imprimir" is pressed (the batch fills the
// same).
struct RegisterRequest
{
    enum class Scope { Consolidado, Entidade, Grupo };

    int entry = 0; // 1 to 8 as listed; anything else (nothing chosen) takes the first
    RegisterOrder order = RegisterOrder::Nome;
    Scope scope = Scope::Consolidado;
    QString entityCode; // as typed: digits (its name, read at print time, heads the register)
    QString groupCode;  // as typed: digits, or empty (its description heads the register)
    QString vingrupo;   // the chosen link, empty with "Nenhuma"
    QString vincodigo;
    QString linkText; // its FONTE, for the header
    QString de;       // the period of entry 8 as typed, "dd/mm/yyyy" ("  /  /    " when empty)
    QString ate;
};

// Where the register's layout comes from just before it prints, and what "&Layout " opens: the
// report template manager (TdmRelatorios). Without one the built-in layout prints.
struct RegisterLayouts
{
    // Gives the register its layout: the stored default one when there is one, else `builtIn`;
    // `owners` are the form's other reports (their footers are stamped alike). False when the
    // user cancelled the choice among several defaults: nothing prints.
    std::function<bool(report::Report &relatorio, const report::ReportLayout &builtIn,
                       const QList<report::Report *> &owners)>
        loadDefault;
    // Opens the manager on the register: `original` is the built-in layout.
    std::function<void(const report::ReportLayout &original, report::Report &relatorio)>
        openManager;
};

// The two reports of the restos a pagar: the register `relatorio` over cdsPrint and the summary
// `RESUMO` over CDSVINCULOS, each printed to the preview (a seam: the window shows it, the batch
// writes a PDF). The data module and the interaction must outlive it.
class RestosPrinting
{
public:
    RestosPrinting(Tdm &dm, Interaction &interaction);
    ~RestosPrinting();

    void setPreview(std::function<void(report::Report &)> preview);
    void setLayouts(RegisterLayouts layouts);

    // Printing the register: checks the request (a refusal is shown and nothing prints: no
    // code, a code not of digits, an entity or a group the exercise does not hold), builds
    // the filter, reads the selection into cdsPrint, sets the header and previews. True when it
    // printed.
    bool printRegister(const RegisterRequest &request);
    // "&Layout ": opens the template manager on the register; false when there is none.
    bool openLayoutManager();
    // Printing the summary over CDSVINCULOS as it stands.
    bool printSummary(const DataSet &CDSVINCULOS);

    report::Report &relatorio();
    report::Report &resumo();
    const DataSet &cdsPrint() const;
    // The queries of the last register printed.
    QList<RegisterQuery> queries() const;
    // The selection of the last register printed.
    RegisterSelection selection() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela::restos
