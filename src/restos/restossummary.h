// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"

namespace tessela::sql {
class Connection;
}

namespace tessela::restos {

// The summary per entity and resource link (CDSVINCULOS): cash available, restos of earlier
// exercises and the exercise's inscription, processed and non-processed, and the amount to pay.
//
// Fields: EMPRESA, VINGRUPO, VINCODIGO, the amounts DISPONIVEL, RP_ANT_PROC, RP_ANT_NPROC,
// RP_INSC_PROC, RP_INSC_NPROC, APAGAR, the link names CA (VINCODIGONOME) and CAG
// (VINGRUPONOME), and SALDO_FINAL = DISPONIVEL - APAGAR: the sufficiency (positive) or
// insufficiency of the link's cash.
class RestosSummary
{
public:
    // conexao reads the name tables, conexaoAnt FRESPA and the source tables.
    RestosSummary(sql::Connection &conexao, sql::Connection &conexaoAnt);

    // Rebuilds the summary: one row per entity and link with cash or restos (those of RECDIS,
    // DESDIS or the commitments with neither would be dropped, so they are never read). Rows are
    // in group, code and entity order, so the rows of one group are adjacent.
    void recompute();

    DataSet &CDSVINCULOS() { return m_vinculos; }
    const DataSet &CDSVINCULOS() const { return m_vinculos; }

private:
    sql::Connection &m_conexao;
    sql::Connection &m_conexaoAnt;
    DataSet m_lookVinc{QStringLiteral("LOOKVINC")};
    DataSet m_lookVinGrupo{QStringLiteral("LOOKVINGRUPO")};
    DataSet m_vinculos{QStringLiteral("CDSVINCULOS")};
};

} // namespace tessela::restos
