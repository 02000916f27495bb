// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"
#include "printedvalues.h"

#include <QString>

#include <vector>

namespace tessela::runs {

// One legal identity of a statement about to be published: two printed amounts that must agree
// at two decimals.
struct IdentityCheck
{
    QString name;
    QString leftCaption;
    Money left;
    QString rightCaption;
    Money right;
    // False when the statement did not print one of the two amounts (a layout of another model):
    // the check is reported as not made and refuses nothing.
    bool found = true;

    // A disagreement the statement itself printed (the balance analysis's "!!!" lines): its
    // caption, and as left and right the two figures that disagree when the check finds them
    // (the right caption is the warning itself when the warning line prints that figure).
    QString warning;
    // Why a check between two statements was not made (one of them was not printed in the
    // scope); empty otherwise.
    QString notMadeReason;

    bool passed() const
    {
        return found && warning.isEmpty() && left.roundedToCents() == right.roundedToCents();
    }
    bool refuses() const { return found && !passed(); }
    Money difference() const { return left - right; }
    // The warning with its figures: "!!! Corrigir erro, consta no Balanço: ( = ) Disponível para
    // o Exercício Seguinte 620,00; 620,01".
    QString warningFigures() const;
    // "OK name: left 1.234,56 = right 1.234,56", "FALHA name: … (diferença 0,10)",
    // "NÃO CONFERIDO name: valor não impresso (…)" or "NÃO CONFERIDO name: <notMadeReason>".
    QString text() const;
};

// The identities of the statement of this publication code, read from its printed lines (what
// is about to be published): Anexo 01's two sides, the Balanço Orçamentário's totals, the
// Balanço Financeiro's two sides, the Balanço Patrimonial's ativo and passivo, the DVP's two
// sides, every "!!!" line the balance analysis printed, the economic-financial report's
// authorised expenditure by group (section 3, reserves included) against that by function
// (section 4), and for Anexos 06 to 08 a warning naming the codes without a register whose
// commitments they printed as "SEM CLASSIFICAÇÃO". None for a statement without identities.
std::vector<IdentityCheck> identityChecks(const QString &code,
                                          const std::vector<report::PrintedLine> &lines);

// Two statements of one scope whose printed amounts must agree, by publication code.
struct StatementPair
{
    QString first;
    QString second;
};

// Anexo 01 with the Balanço Orçamentário, the Balanço Financeiro with the Balanço Patrimonial,
// the economic-financial report with each of Anexo 01, the Balanço Orçamentário, the Balanço
// Financeiro, the Balanço Patrimonial and Anexo 11, and the balance analysis with the Balanço
// Orçamentário.
const std::vector<StatementPair> &statementPairs();

// The identities between the two statements of a pair, read from what each printed (empty
// lines: a statement not printed, and its checks are not made):
// - Anexo 01's revenue (its TOTAL less the déficit lines it adds to balance) = the Balanço
//   Orçamentário's executed revenue (its SOMA less the groups of financial transfers received,
//   which are no budget revenue and so are not in Anexo 01); the same for the expenditure
//   (TOTAL less the superávit lines; SOMA less the financial transfers granted). A group of
//   financial transfers is a group heading whose title names "TRANSF…" and "FINANC…".
// - the Balanço Financeiro's "SALDO PARA O EXERCÍCIO SEGUINTE" = the Balanço Patrimonial's
//   "DISPONÍVEL" (the outermost heading of that title on the ativo side): the cash at the
//   closing, seen from the financial and from the patrimonial system.
// - the economic-financial report's revenue collected and expenditure committed (its budget
//   result, column Total) = Anexo 01's and the Balanço Orçamentário's, taken as above; its cash
//   at the closing (the evolution's current year, "Disponível de caixa": the bank accounts of
//   the scope) = the Balanço Financeiro's "SALDO PARA O EXERCÍCIO SEGUINTE" and the Balanço
//   Patrimonial's "DISPONÍVEL"; its authorised expenditure (section 3's TOTAL, reserves
//   included) = Anexo 11's total authorised ("T O T A L O R C A M E N T A R I O", column TOTAL).
// - the balance analysis's "RECEITA ORÇAMENTÁRIA" and "DESPESA ORÇAMENTÁRIA" = the Balanço
//   Orçamentário's executed SOMA of each side, the financial transfers between entities
//   included (which Anexo 01 and the Balanço Financeiro leave out).
std::vector<IdentityCheck> pairChecks(const StatementPair &pair,
                                      const std::vector<report::PrintedLine> &first,
                                      const std::vector<report::PrintedLine> &second);

// The checks that refuse, as one text ("name: diferença 0,10; …"); empty when none does.
QString failedChecksText(const std::vector<IdentityCheck> &checks);

} // namespace tessela::runs
