// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace tessela {
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::balance {

// The balance analysis restates the four balance statements from three sources and checks them
// against each other: the closing balances of the chart's summary accounts, the cash of the bank
// accounts and sums over the ledger entries.

// What the analysis reads.
struct AnaliseFontes
{
    std::map<QString, Money> saldos; // SALDO of CONPLA by BALCO, for the codes the chart has
    Money disponivelContas;          // F: CREDI − DEBIT of the bank accounts' cash movements
    // The previous exercise's position, from the opening entries (IE = 1): debits of the
    // financial (31) and permanent (33) assets, credits of the financial (32) and permanent (34)
    // liabilities.
    Money AFA, APA, PFA, PPA;
    // The financial variations of the exercise: credits (VPF) and debits (VAF) of the
    // inscriptions and cancellations in groups 321, 323, 324 and 313.
    Money VPF, VAF;
};

// The codes whose SALDO the analysis reads, each once.
QStringList contasResumo();

// The name a summary account's missing-account message gives; empty for the accounts read
// silently as 0 when missing (the check accounts of the economic result and of the net worth).
QString nomeContaResumo(const QString &balco);

// Reads everything in one read-only transaction: the summary accounts, the bank cash up to the
// closing date with the DESCON clause, and the ledger sums up to it with the CONDIA clause.
AnaliseFontes readAnaliseFontes(sql::Connection &connection, QDate dataFinal,
                                const QString &filtroCondia, const QString &filtroDescon);

// How the run leaves one report item: its caption (none: the design text stays), whether it
// prints, whether it is underlined.
struct AnaliseItem
{
    std::optional<QString> text;
    bool visible = true;
    bool underline = false;
    bool operator==(const AnaliseItem &) const = default;
};

// Everything the run sets on the report, and the figures it carries between sections.
struct AnaliseResultado
{
    // The items the run sets, by report item name (V1 … V51, the result captions, the warnings);
    // an item absent here keeps its design text and visibility.
    std::map<QString, AnaliseItem> items;
    // The message of each summary account missing from the chart, once each, in reading order.
    QStringList contasAusentes;

    Money SO, DO; // budget surplus and deficit (section 1), carried to the confirmation
    Money SA, DA; // surplus and deficit of the previous exercise (section 5)
    Money W;      // available cash for the next exercise, computed (section 2)
    Money VA, VP; // active and passive variations (section 3)
    Money AT, PT; // the balance sheet's two sides (section 4)

    // The warning items that print, in report order (erro1, erro2, erro2b, erro3, erro4, ERRO10,
    // erro20, erro51).
    QStringList avisos() const;
};

// The warning items of the report, in report order.
QStringList itensDeAviso();

// The message shown for a summary account missing from the chart.
QString mensagemContaAusente(const QString &balco, const QString &nome);

// The five sections, in order: budget, financial, patrimonial variations, balance sheet,
// situations and confirmation (which uses the budget result).
AnaliseResultado computeAnalise(const AnaliseFontes &fontes);

// Amounts as the analysis prints them: "#,##0.00".
QString formatoAnalise(Money value);

} // namespace tessela::balance
