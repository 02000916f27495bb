// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrelatorioimp.h"

#include "interaction.h"

namespace tessela::templates {

// Lists the given layouts as name and modification-time rows, with the first preselected, and
// turns the interaction's answer into a position in rows.
std::optional<int> TFRelatorioImp::choose(const QList<StoredLayout> &rows)
{
    ListRequest request;
    request.title = QStringLiteral("Gerênciador de Relatórios");
    request.headers = {QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora")};
    for (const StoredLayout &row : rows)
        request.rows << QStringList{row.nome,
                                    row.modificado.toString(QStringLiteral("dd/MM/yyyy hh:mm"))};
    request.current = 0;
    const int chosen = m_interaction.chooseRow(request);
    // Any answer outside 0 to size minus one counts as cancelled.
    if (chosen >= 0 && chosen < rows.size())
        return chosen;
    return std::nullopt;
}

} // namespace tessela::templates
