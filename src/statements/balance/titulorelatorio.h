// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

class Tdm;
struct RunContext;

namespace balance {

// The title rule of the 2009-model balance statements. Entities of the states "MA" and "MS"
// title a statement of the whole year as the run's "titulo" option gives it (typed by the user;
// `padrao` when not given) and a statement of part of the year "<mensal> - " + the month of the
// closing date in capitals ("BALANCETE FINANCEIRO - JUNHO"). Every other entity keeps `padrao`.
// The year is whole when the period's end is on or after 31 December of the exercise.
QString tituloDoRelatorio(Tdm &dm, const RunContext &run, const QString &padrao,
                          const QString &mensal);

// Whether the run asks the title at all: an entity of "MA" or "MS" and the whole year.
bool tituloDigitado(Tdm &dm, const RunContext &run);

} // namespace balance
} // namespace tessela
