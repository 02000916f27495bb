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

    // A disagreement the statement itself printed (the balance analysis's "!!!" lines).
    QString warning;

    bool passed() const
    {
        return found && warning.isEmpty() && left.roundedToCents() == right.roundedToCents();
    }
    bool refuses() const { return found && !passed(); }
    Money difference() const { return left - right; }
    // "OK name: left 1.234,56 = right 1.234,56", "FALHA name: … (diferença 0,10)" or
    // "NÃO CONFERIDO name: valor não impresso (…)".
    QString text() const;
};

// The identities of the statement of this publication code, read from its printed lines (what
// is about to be published): Anexo 01's two sides, the Balanço Orçamentário's totals, the
// Balanço Financeiro's two sides, the Balanço Patrimonial's ativo and passivo, the DVP's two
// sides, and every "!!!" line the balance analysis printed. None for a statement without
// identities.
std::vector<IdentityCheck> identityChecks(const QString &code,
                                          const std::vector<report::PrintedLine> &lines);

// The checks that refuse, as one text ("name: diferença 0,10; …"); empty when none does.
QString failedChecksText(const std::vector<IdentityCheck> &checks);

} // namespace tessela::runs
