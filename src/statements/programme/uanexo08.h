// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo08data.h"
#include "programmeform.h"

namespace tessela {

// Anexo 08, expenditure by function, sub-function and programme according to the link with the
// resources: every programme of the budget with the expenditure committed up to the period's end,
// its part on linked resources and its ordinary part.
//
// Creating it runs everything (FormCreate): the frame's run items, the programmes and their totals
// with the run's VarFILTROD (over DESDIS), DataFIM and the RD clause, the order. It asks nothing
// and writes nothing.
class TFrmAnexo08 : public programme::ProgrammeForm<programme::Anexo08Data>
{
public:
    TFrmAnexo08(Tdm &dm, const RunContext &run, Interaction &interaction);

    const DataSet &QueryAnexo8() const { return data().QueryAnexo8; }
};

} // namespace tessela
