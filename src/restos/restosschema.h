// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela::sql {
class Connection;
}

namespace tessela::restos {

// The columns of FRESPA the computation adds when a database lacks them: EMPRESA, RPROC,
// NPROCLIQUID and FRG (the entity, the earlier inscription as non-processed, the liquidation of
// such a resto, the source group).
void ensureFrespaColumns(sql::Connection &connection);
// The entity column alone (what the summary needs).
void ensureFrespaEmpresa(sql::Connection &connection);
// DESPES.ESFERA_ANT, the budget sphere of origin that the passes copy.
void ensureDespesEsferaAnt(sql::Connection &connection);

// The annulment repair: every annulment (DESPES row with a negative VADEM) whose creditor or
// resource link differs from those of the commitment it annuls (PKEMPA) takes the commitment's.
// One UPDATE in its own transaction; a failure is ignored (the computation goes on without it).
// Returns whether it ran.
bool repairAnnulments(sql::Connection &connection);

} // namespace tessela::restos
