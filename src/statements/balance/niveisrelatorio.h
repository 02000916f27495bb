// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "formparts.h"
#include "niveislayout.h"
#include "report.h"
#include "statementform.h"

namespace tessela::balance {

// What the old-model forms (Anexos 13, 14 and 15 up to 2008) carry: the two lists
// QueryAnexo13REC and QueryAnexo13DES with their pipelines, the sections (heading and total of
// each side), the frame's sources and the report (logo only when MOSTRA is "S"), and the queries
// they ran. The data module must outlive it.
class NiveisRelatorio
{
public:
    struct Lado
    {
        QString cabecalho; // "R E C E I T A"
        QString legenda;   // the total's caption: "T O T A L" or "TOTAL"
        int nomeSize = 55; // width of the calculated nome
    };

    NiveisRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                    const NiveisLayoutSpec &layout, const Lado &ativo, const Lado &passivo);

    // Runs both lists' queries in one read-only transaction, keeps them for queries() and sets
    // the totals. Each list prints in its own section; the leaders follow the line's amounts
    // (excetoGrupo311: no sub-group leader on the Ativo's group 311).
    void abrir(const StatementQuery &ativo, const StatementQuery &passivo,
               bool excetoGrupo311 = false);

    Money totalAtivo() const;
    Money totalPassivo() const;

    DataSet QueryAnexo13REC{QStringLiteral("QueryAnexo13REC")};
    DataSet QueryAnexo13DES{QStringLiteral("QueryAnexo13DES")};
    frame::DataSetPipeline ativoPipeline{QueryAnexo13REC};
    frame::DataSetPipeline passivoPipeline{QueryAnexo13DES};
    report::TablePipeline secoes;
    FormParts form; // the report reads both lists and the sections through their pipelines
    QList<StatementQuery> queries;

private:
    Lado m_ativo;
    Lado m_passivo;
};

} // namespace tessela::balance
