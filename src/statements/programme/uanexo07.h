// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo07data.h"
#include "programmeform.h"

namespace tessela {

// Anexo 07, the government's work programme summed over the scope by function, sub-function and
// programme, without administrative levels: the expenditure committed up to the period's end split
// into projects (TABPROJATIV.TIPO 1) and activities (types 2 to 4) and their sum.
//
// Creating it runs everything (FormCreate): the frame's run items, the functional-programmatic
// codes with the run's VarFILTROD (no date), the totals with the RD clause and VarFILTROR (up to
// the period's end), the names, the order by code. It asks nothing and writes nothing.
class TFrmAnexo07 : public programme::ProgrammeForm<programme::Anexo07Data>
{
public:
    TFrmAnexo07(Tdm &dm, const RunContext &run, Interaction &interaction);

    const DataSet &QueryAnexo7() const { return data().QueryAnexo7; }
};

} // namespace tessela
