// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "contasdata.h"
#include "contaslayout.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "formparts.h"
#include "report.h"
#include "statementform.h"

namespace tessela::balance {

// What the 2009-model forms read from the closing balances carry: CDSATIVO and CDSPASSIVO with
// their pipelines, the frame's sources and the report (logo always printed), and the queries
// they ran. The data module must outlive it.
class ContasRelatorio
{
public:
    ContasRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                    const ContasLayoutSpec &layout, const ContasFields &fields);

    // Runs both sides' queries in one read-only transaction and keeps them for queries().
    void abrir(const StatementQuery &ativo, const StatementQuery &passivo);

    void setTitulo(const QString &title);
    QString titulo() const;

    DataSet CDSATIVO{QStringLiteral("CDSATIVO")};
    DataSet CDSPASSIVO{QStringLiteral("CDSPASSIVO")};
    frame::DataSetPipeline DBPIPATIVO{CDSATIVO};
    frame::DataSetPipeline DBPIPPASSIVO{CDSPASSIVO};
    FormParts form; // the report reads both sides through their pipelines
    QList<StatementQuery> queries;
};

} // namespace tessela::balance
