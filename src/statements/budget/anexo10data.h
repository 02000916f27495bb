// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo10queries.h"
#include "money.h"

#include <QDate>
#include <QString>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace budget {

// The grand totals of Anexo 10: sums of the level-7 columns, so every revenue line counts once.
struct Anexo10Totals
{
    Money orcada;     // SALDO_ORCADA_ATUAL: the chosen forecast
    Money arrecadada; // SALDO_ATUAL: the revenue collected
    Money saldo;      // SALDO: forecast − collected

    // The grand-total difference prints under "PARA MAIS" (with its minus sign) when more was
    // collected than forecast, else under "PARA MENOS".
    bool diferencaParaMais() const { return saldo < Money(); }
};

// Fills QueryAnexo10 with the headings of levels 1 to 7 (the run's VarFILTROR appended) and
// orders it by N1.
void fillAnexo10(sql::Connection &connection, Previsao previsao, QDate dataIni, QDate dataFim,
                 const QString &VarFILTROR, DataSet &QueryAnexo10);

Anexo10Totals sumAnexo10(const DataSet &QueryAnexo10);

} // namespace budget
} // namespace tessela
