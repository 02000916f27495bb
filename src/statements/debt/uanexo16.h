// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "debtstatement.h"

namespace tessela {

class Interaction;
class Tdm;

// Anexo 16, the statement of the internal funded debt: per entity and debt account of the ledger
// (34…, but 3423… and 3433…), the balance outstanding at the start of the exercise, the issues and
// redemptions of the exercise and the balance for the next one, beside the authorisations (law,
// number and date, quantity and value of the securities) that only the user types. Its working
// file is "ANEXO16.XML"; its entry grid TFrmCadastro; its report Relatorio16 is previewed and
// not published.
class TFrmAnexo16 : public debt::DebtStatement
{
public:
    TFrmAnexo16(Tdm &dm, const RunContext &run, Interaction &interaction);

    QString code() const override { return {}; }
    QString title() const override
    {
        return QStringLiteral("ANEXO 16 - Demonstrativo da Dívida Fundada Interna");
    }
    QString caption() const override
    {
        return QStringLiteral("Anexo 16   - Demonstrativo da Dívida Fundada Interna");
    }
};

} // namespace tessela
