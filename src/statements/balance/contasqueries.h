// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace tessela::balance {

// SQL pieces shared by the balance statements read from the closing balances of the chart of
// accounts: CONPLA (the figures of the closing) and CONPLA_VELQ (the same per entity, EMPRESA).
// An account code (BALCO) has four levels: class (characters 3–6 "0000"), group (4–6 "000"),
// sub-group (5–6 "00") and account (otherwise). Every piece takes the alias of the table whose
// BALCO it tests; all text here is fixed, nothing comes from a user.

// CREDIT − DEBIT and DEBIT − CREDIT of a row (a missing amount counts as zero).
QString creditoMenosDebito(const QString &alias);
QString debitoMenosCredito(const QString &alias);
// An amount compared at two (or four) decimals, as the closing balances print.
QString emDuasCasas(const QString &expression);
QString emQuatroCasas(const QString &expression);

// The first two characters of BALCO are one of the classes ("22", "24" …).
QString dasClasses(const QString &alias, const QStringList &classes);
// BALCO begins with the prefix ("2473").
QString comecaCom(const QString &alias, const QString &prefix);

// The levels: an account (characters 5–6 ≠ "00", 4–6 ≠ "000", 3–6 ≠ "0000"), a sub-group
// (5–6 = "00", 4–6 ≠ "000"), a group (4–6 = "000", 3–6 ≠ "0000"), a class (3–6 = "0000").
QString nivelConta(const QString &alias);
QString nivelSubgrupo(const QString &alias);
QString nivelGrupo(const QString &alias);
QString nivelClasse(const QString &alias);

// The heading columns of the 2009 model for the line's account: N2, N3, N4 (its first two,
// three and four characters) and NOME2, NOME3, NOME4 (the CONPLA titles of N2 + "0000",
// N3 + "000" and N4 + "00"), as a select-list fragment ending with a comma, and the joins that
// find the titles.
QString colunasTitulos(const QString &alias);
QString juncoesTitulos(const QString &alias);
// The heading titles for a GROUP BY that lists the line's BALCO (N2, N3 and N4 follow from it).
QString agrupamentoTitulos();

// A per-entity line title: "Ent: " + EMPRESA + " - " + TITCO, cut to 80 characters.
QString tituloPorEntidade(const QString &alias);

} // namespace tessela::balance

namespace tessela::balance {

// The old model's lines (up to the 2008 exercise): balco, titco (30 characters) and valor1 …
// valor4, the balance placed in the column of the line's level (1 account … 4 class).

// One part of the union: the rows of `tabela alias` meeting `condicao`, `saldo` in column
// `coluna`. Summed: grouped per code and title (CONPLA_VELQ over the entities), with `having`
// when given.
QString parteNiveis(const QString &tabelaAlias, const QString &alias, const QString &condicao,
                    const QString &saldo, int coluna, bool somada = false,
                    const QString &having = {});
// The blank line of the old Balanço Patrimonial: empty code and title, zero amounts (one row of
// CADCLI); it sorts first.
QString linhaEmBranco();
// The parts joined without duplicates, in account-code order.
QString uniaoNiveis(const QStringList &partes);

} // namespace tessela::balance
