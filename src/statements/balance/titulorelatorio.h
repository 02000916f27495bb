// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

class Interaction;
class Tdm;
struct RunContext;

namespace balance {

// The title rule of the 2009-model balance statements. Entities of the states "MA" and "MS"
// title a statement of the whole year as they type it (an input box offering `proposto`; a
// cancelled box keeps `padrao`) and a statement of part of the year "<mensal> - " + the month of
// the closing date in capitals ("BALANCETE FINANCEIRO - JUNHO"). Every other entity keeps
// `padrao`. The year is whole when the period's end is on or after 31 December of the exercise.
QString tituloDoRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                          const QString &padrao, const QString &proposto, const QString &mensal);

} // namespace balance
} // namespace tessela
