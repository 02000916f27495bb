// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace tessela::restos {

// The status a pass gives the rows it carries into FRESPA (column INSC).
enum class Pass {
    Anteriores,     // 1 "R": restos of earlier exercises carried in extra-budgetary fiches (BALCO
                    // 3211…)
    Processados,    // 2 "E": commitments of the exercise whose amount to pay is wholly processed
    NaoProcessados, // 3 "N": a non-processed part and no processed part
    Mistos          // 4 "F": both a processed and a non-processed part
};

inline constexpr Pass AllPasses[]
    = {Pass::Anteriores, Pass::Processados, Pass::NaoProcessados, Pass::Mistos};

// How the exercise's entity shapes the columns a pass writes.
struct PassOptions
{
    // Rule R: RPROC and NPROCLIQUID of carried restos are written (state "SP" or the new chart
    // of accounts, CADCLI.PCASP = "S").
    bool ruleR = false;
    // Rule A: the state-audit codes UG_AUDESP, UO_AUDESP, UE_AUDESP are written (exercise 2006 or
    // later in the state of São Paulo).
    bool ruleA = false;
};

// The statements of the four passes of the generation of FRESPA. Each reads
// CALCULA_APAGAR(?) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON
// C.FICHA = A.FICHA under the pass's condition, with one parameter: the reference date
// (31 December of the exercise). The texts hold no outside value.
class FrespaPasses
{
public:
    explicit FrespaPasses(PassOptions options)
        : m_options(options)
    {}

    // The FRESPA columns a pass writes, in the order of select() (comma separated).
    static QString columns();
    // The SELECT that yields the pass's rows, with the FRESPA column names as aliases.
    QString select(Pass pass) const;
    // INSERT INTO FRESPA (columns()) select(pass).
    QString insert(Pass pass) const;
    // The four passes as one statement: the same rows, each with the columns and status of its
    // pass, while CALCULA_APAGAR runs once instead of four times.
    QString selectAll() const;
    QString insertAll() const;

    static QString condition(Pass pass);
    static QString status(Pass pass); // "R", "E", "N", "F"

private:
    QStringList selectList(bool anteriores, const QString &status) const;
    static QString from();

    PassOptions m_options;
};

} // namespace tessela::restos
