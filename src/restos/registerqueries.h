// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "value.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tessela::restos {

// The eight selections of the register of restos a pagar ("Tipo" of the print options), numbered
// as the user sees them.
enum class RegisterSelection {
    TodosOsAnos = 1,        // every resto, earlier exercises' extra-budgetary ones included
    InscritosENaoInscritos, // the exercise's commitments, inscribed or not
    SeraoInscritos,         // what will be inscribed: processed parts and inscribed rows
    NaoSeraoInscritos,      // what will not: non-processed parts left out, "N" rows
    VinculadoSaude,         // health fiches (CS, SD) or function 10
    VinculadoEducacao,      // education fiches (FM, FO, EI, EF)
    NaoVinculados,          // neither
    PorPeriodo,             // commitments dated within a period
};

inline constexpr int RegisterSelectionCount = 8;

// The restriction the user chose over the register's rows (F): entities (none = every one,
// consolidated) and a resource link (empty = any). Every value is bound.
struct RegisterFilter
{
    QList<int> empresas;
    QString vingrupo;
    QString vincodigo;

    bool hasLink() const { return !vingrupo.isEmpty() || !vincodigo.isEmpty(); }
};

// One query with the values it binds.
struct RegisterQuery
{
    QString text;
    QList<sql::Value> params;
};

// The query of a selection over FRESPA A joined to its creditor (DESFOR) and the name of its
// link (VINCODIGO), with the columns of cdsPrint: EMPRESA, TIPOS (year of DATAE), TIPO, NEMPG,
// DATAE, CFPRO, CATEC, FICHA, NOME, NAOPROCESSADO, PROCESSADO, APAGAR, TPEM, VINGRUPO,
// VINCODIGO, VINCODIGONOME. `exercise` is the year of the exercise's selections; `from` and
// `to` (both inclusive) the period of PorPeriodo.
RegisterQuery registerQuery(RegisterSelection selection, int exercise, const RegisterFilter &filter,
                            QDate from = {}, QDate to = {});

// The members of an entity group (TABEMPREL), bound.
RegisterQuery groupMembersQuery(int grupo);

} // namespace tessela::restos
