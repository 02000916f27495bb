// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QString>

namespace tessela::debt {

// The three working tables of the debt statements.
enum class Modelo {
    Anexo16, // funded debt: accounts 34…, but 3423… and 3433…
    Anexo17, // floating debt from the 2007 exercise: accounts 32…, but 325101… and 3237…
    Anexo17Ate2006, // floating debt up to 2006: the same accounts, titles from the ledger rows
};

// The ledger reading of a working table: one row per entity, resource link and account of the
// debt accounts ever moved (and, up to 2006, per title of the ledger rows), ordered by entity,
// link, account and title. Beside the credits and debits over all dates (CREDI, DEBIT) each row
// carries the sums and the number of entries of the opening (dated 1 January of the exercise:
// CREDI_ABERTURA, DEBIT_ABERTURA, LANC_ABERTURA) and of the movement up to the closing date
// (dated after 1 January and not after the closing: CREDI_EXERCICIO, DEBIT_EXERCICIO,
// LANC_EXERCICIO). The title (TITCO, 30 characters) is the entity's chart title, else the general
// chart's; up to 2006 the ledger row's own. A null closing date selects no movement.
//
// One scan of CONDIA gives the base table, the opening and the movement that the computation
// passes read: a group is "in the opening" when LANC_ABERTURA > 0 and "in the movement" when
// LANC_EXERCICIO > 0.
StatementQuery queryLedger(Modelo modelo, QDate abertura, QDate encerramento);

// The ledger closing (the first row of FINAL): TIPO, EMPRESA, VINGRUPO, VINCODIGO, DATA.
StatementQuery queryFinal();

// The entities of one administration ('D' direct, 'I' indirect), by number.
StatementQuery queryEntidadesAdm(const QString &adm);
// The resource links of class 'A' (indirect administration): VINGRUPO, VINCODIGO.
StatementQuery queryVinculosClasseA();
// The member entities of an entity group.
StatementQuery queryMembrosGrupo(int grupo);

// The heading titles the report prints over the accounts (BALCO, TITCO), for the accounts of the
// model ending in "00". Anexo 16: the general chart. Anexo 17: the general chart (as entity 0)
// and every entity's chart, by account and entity, so that the first title of an account is the
// general chart's when it has one.
StatementQuery queryTitulos(Modelo modelo);

} // namespace tessela::debt
