// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo06data.h"
#include "programmeform.h"

namespace tessela {

// Anexo 06, the work programme: for each órgão and budget unit of the run's scope, the function,
// sub-function and programme headings and every project/activity line of the unit that has
// commitments, with the expenditure committed up to the period's end split into projects (a code
// beginning with an odd digit) and activities (an even digit) and their sum.
//
// Creating it runs everything (FormCreate): the frame's run items, the lines with the run's
// VarFILTROD (no date), the totals with the RD clause and VarFILTROR (up to the period's end), the
// names, the order. It asks nothing and writes nothing.
class TFrmAnexo06 : public programme::ProgrammeForm<programme::Anexo06Data>
{
public:
    TFrmAnexo06(Tdm &dm, const RunContext &run, Interaction &interaction);

    const DataSet &QueryAnexo6() const { return data().QueryAnexo6; }
};

} // namespace tessela
