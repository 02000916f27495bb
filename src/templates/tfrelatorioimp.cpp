#include "tfrelatorioimp.h"

#include "interaction.h"

namespace tessela::templates {

int TFRelatorioImp::choose(const QList<StoredLayout> &rows)
{
    ListRequest request;
    request.title = QStringLiteral("Gerênciador de Relatórios");
    request.headers = {QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora")};
    for (const StoredLayout &row : rows)
        request.rows << QStringList{row.nome,
                                    row.modificado.toString(QStringLiteral("dd/MM/yyyy hh:mm"))};
    // A run without anyone at the screen never chooses: after that many refusals the first row
    // (by name) prints instead of the run hanging.
    constexpr int refusalsBeforeFirst = 20;
    for (int refused = 0; refused < refusalsBeforeFirst; ++refused) {
        const int chosen = m_interaction.chooseRow(request);
        if (chosen >= 0 && chosen < rows.size())
            return chosen;
        m_interaction.warning(QStringLiteral("Atenção"),
                              QStringLiteral("Selecione um layout deseja usar para imprimir!"));
    }
    return 0;
}

} // namespace tessela::templates
