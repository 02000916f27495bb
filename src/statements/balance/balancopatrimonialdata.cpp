// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancopatrimonialdata.h"

#include "dataset.h"

namespace tessela::balance {

QString legendaDaSecao(bool ativo, int grupo)
{
    const QString lado = ativo ? QStringLiteral("ATIVO") : QStringLiteral("PASSIVO");
    switch (grupo) {
    case 1:
        return QStringLiteral("SOMA DO %1 REAL").arg(lado);
    case 2:
        return QStringLiteral("SOMA DO %1 REAL + SALDO PATRIMONIAL").arg(lado);
    case 3:
        return QStringLiteral("TOTAL GERAL");
    default:
        return ativo ? QStringLiteral("SUBTOTAL") : QStringLiteral("TOTAL");
    }
}

// The VALOR1 column is looked up once. The sum carries across every record, so section changes do
// not reset it: VALOR1 values 10, 5, −3 give 10, 15, 12. An empty dataset gives an empty vector.
std::vector<Money> somasAcumuladas(const DataSet &lado)
{
    std::vector<Money> somas;
    somas.reserve(std::size_t(lado.recordCount()));
    const int valor = lado.fieldIndex(QStringLiteral("VALOR1"));
    Money soma;
    for (int i = 0; i < lado.recordCount(); ++i) {
        soma += lado.recordAt(i).value(valor).toMoney();
        somas.push_back(soma);
    }
    return somas;
}

bool linhaImpressa(const QString &titco, const QString &nome4)
{
    return titco != nome4;
}

// On the Passivo the result is always true. On the Ativo it follows whether the group's first line
// prints, that is, whether its title differs from the N4 heading.
bool sublinhadoImpresso(bool ativo, const QString &titcoPrimeiraLinha, const QString &nome4)
{
    return !ativo || linhaImpressa(titcoPrimeiraLinha, nome4);
}

} // namespace tessela::balance
