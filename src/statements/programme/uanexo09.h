// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo09data.h"
#include "programmeform.h"

namespace tessela {

// Anexo 09, expenditure by órgão and budget unit: the expenditure of the exercise's budget
// committed up to the period's end, by órgão, unit and function.
//
// Creating it runs everything (FormCreate): the frame's run items, the totals with the RD clause
// and the run's VarFILTROD (which carries the period's end), the names, the order. It asks nothing
// and writes nothing.
class TFrmAnexo09 : public programme::ProgrammeForm<programme::Anexo09Data>
{
public:
    TFrmAnexo09(Tdm &dm, const RunContext &run, Interaction &interaction);

    const DataSet &QueryAnexo9() const { return data().QueryAnexo9; }
};

} // namespace tessela
