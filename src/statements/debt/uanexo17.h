// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "debtstatement.h"
#include "publications.h"

namespace tessela {

class Interaction;
class Tdm;

// Anexo 17, the statement of the floating debt, from the 2007 exercise: per entity and
// floating-debt account of the ledger (32…, but 325101… and 3237…: the restos a pagar, deposits
// and other short-term debts), the balance at the start of the exercise, the entries (inscrição)
// and write-offs (baixa) of the exercise and the balance for the next one. Its working file is
// "ANEXO17.XML", its entry grid TFrmCadastro17; Relatorio17 prints one line per entity and title
// under the account headings and is published as "BAL_ANX17" with the run's period text.
class TFrmAnexo17 : public debt::DebtStatement
{
public:
    TFrmAnexo17(Tdm &dm, const RunContext &run, Interaction &interaction);

    QString caption() const override
    {
        return QStringLiteral("Anexo 17   - Demonstrativo da Dívida Flutuante");
    }

protected:
    TFrmAnexo17(Tdm &dm, const RunContext &run, Interaction &interaction, debt::Modelo modelo);
    void afterPreview(report::Report &printed, const RunContext &run) override;
};

// Anexo 17 up to the 2006 exercise: the same working file and entry grid; the titles are those of
// the ledger entries, a row goes when its opening and its balance are both zero, and the report
// prints one line per title across entities and links (one pass, no account headings). Not
// published.
class TFrmAnexo17_2006 : public TFrmAnexo17
{
public:
    TFrmAnexo17_2006(Tdm &dm, const RunContext &run, Interaction &interaction);

    QString code() const override { return {}; }
    QString caption() const override
    {
        return QStringLiteral("Anexo 17   - Demonstrativo da Dívida Flutuante - até 2006");
    }

protected:
    void afterPreview(report::Report &, const RunContext &) override {}
};

} // namespace tessela
