// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "money.h"

#include <QString>

namespace tessela {
class Interaction;
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::restos {

// What a change by hand of one row's inscription came to.
enum class HandChange {
    Saved,     // written to FRESPA; the lists and totals follow
    Refused,   // the link's cash does not cover it; nothing written
    Unchanged, // no current row, or a row whose status does not allow the change
    Failed     // the database refused it; rolled back and reported
};

// The availability, the totals and the two inscription lists of one resource link, over FRESPA
// on the restos connection, and the inscription and withdrawal of single commitments by hand.
class LinkView
{
public:
    LinkView(sql::Connection &conexaoAnt, Interaction &interaction);

    // Reopens the four datasets for the link (what a move in the list of links does).
    void open(const QString &vingrupo, const QString &vincodigo);
    // Empties them.
    void close();
    bool isOpen() const { return m_open; }
    const QString &vingrupo() const { return m_vingrupo; }
    const QString &vincodigo() const { return m_vincodigo; }

    // Availability: VINGRUPO, VINCODIGO, SALDO_CC (cash), RP_ANT (restos of earlier exercises),
    // PROC_EXER, PROC_OBRI (processed amounts of the exercise) and DISPONIVEL, the cash left
    // before non-processed restos are inscribed. No row when the link has no cash movement.
    DataSet &cdsSaldo() { return m_saldo; }
    // One row of totals: INSC_ANT, INSC_PROCESSADOS, INSC_NAO_PROCESSADO, N_INSC_PROC,
    // N_INSC_NPROC, NINSCRITOS (not inscribed for lack of cash) and INSCRITOS.
    DataSet &cdsTotais() { return m_totais; }
    // Inscribed non-processed rows of the link (candidates for withdrawal).
    DataSet &cdsRP_Insc() { return m_insc; }
    // Non-processed rows not inscribed (candidates for inscription).
    DataSet &cdsRP_NInsc() { return m_ninsc; }

    // DISPONIVEL of cdsSaldo, zero when the link has no row.
    Money disponivel() const;
    // INSCRITOS of cdsTotais.
    Money inscritos() const;

    // Inscribes the current row of cdsRP_NInsc ("N" or "F" becomes "S") when INSCRITOS plus the
    // row's APAGAR does not exceed DISPONIVEL; otherwise warns and discards the pending changes.
    HandChange inscribeCurrent();
    // Withdraws the inscription of the current row of cdsRP_Insc: "S" becomes "F" when it has a
    // processed part, "N" when it has none.
    HandChange withdrawCurrent();

private:
    HandChange save(DataSet &list);
    void reopenTotals();
    void reopenLists();

    sql::Connection &m_conexaoAnt;
    Interaction &m_interaction;
    QString m_vingrupo;
    QString m_vincodigo;
    bool m_open = false;
    DataSet m_saldo{QStringLiteral("cdsSaldo")};
    DataSet m_totais{QStringLiteral("cdsTotais")};
    DataSet m_insc{QStringLiteral("cdsRP_Insc")};
    DataSet m_ninsc{QStringLiteral("cdsRP_NInsc")};
};

} // namespace tessela::restos
