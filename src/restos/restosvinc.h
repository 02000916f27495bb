// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "frespapasses.h"
#include "linkview.h"
#include "restossummary.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tessela {
class Interaction;
class Tdm;
} // namespace tessela

namespace tessela::restos {

// What the last generation of FRESPA did.
struct GenerationResult
{
    bool ok = false;
    int exercise = 0;                   // CADCLI.MEXER
    PassOptions options;                // rules R and A as they applied
    std::array<std::int64_t, 4> rows{}; // rows carried by each pass
    QString failure;                    // the database's text when it failed
};

// The restos a pagar computation of unit URESTOS_VINC, without a window: rebuilds the work table
// FRESPA of the commitments unpaid on 31 December of the exercise, inscribes their
// non-processed amounts, and keeps the views the restos window shows — the list of resource
// links (cdsFonte, cdsVinculo), the availability, totals and inscription lists of the current
// link, and the summary per entity and link (CDSVINCULOS).
//
// FRESPA and its sources are read and written on the data module's second connection
// (ConexaoAnt); schema upkeep, the annulment repair and the name tables use the main one.
// Messages go through the interaction; progress (0 to 100) through the callback.
class RestosVinc
{
public:
    using Progress = std::function<void(int percent)>;

    RestosVinc(Tdm &dm, Interaction &interaction, Progress progress = {});
    // The step of the computation under way, in words; `running` while one long statement runs
    // whose progress cannot be told (the window then shows a moving bar).
    using Stage = std::function<void(const QString &text, bool running)>;
    void setStage(Stage stage) { m_stage = std::move(stage); }

    // "Apurar Restos à Pagar": generation, default inscription, the links and their first
    // link's views, the summary. True when the generation and the inscription both succeeded
    // (and then "Calculo Efetuado com Sucesso !!!!" was shown).
    //
    // A new computation inscribes every non-processed amount again, so the withdrawals made by
    // hand since the last one would be lost: when there are any, it first says how many and asks
    // (No by default); declined, nothing changes and it returns false with declined() true.
    bool apurar();
    // The last apurar() was declined at the question about the withdrawals made by hand.
    bool declined() const { return m_declined; }
    // The withdrawals made by hand since the last computation: the exercise's rows of a known
    // link left "N" or "F", which the default inscription would have made "S". An inscription by
    // hand leaves no trace of its own (it gives the row the status the computation gives it).
    std::int64_t handWithdrawals();

    // Rebuilds FRESPA: schema upkeep, the annulment repair, then in one transaction on the restos
    // connection the deletion of every row and the four passes (one INSERT ... SELECT). A failure
    // rolls it all back — the previous FRESPA stays whole — and is reported; false then.
    bool Gera_FRESPA();
    // Default inscription: every non-processed amount of the exercise ("N" and "F" rows of a
    // known resource link) becomes "S", in one transaction. A failure is rolled back and
    // reported. Shows the success message when it succeeds.
    bool Processa_Restos();
    // Recomputes the summary per entity and link.
    void recomputeSummary() { m_summary.recompute(); }

    // FRESPA holds rows: the restos were computed on this exercise. Throws sql::Error when FRESPA
    // cannot be read (an exercise where it was never created).
    bool frespaHasRows();
    // Reopens the resource links that occur in DESPES, RECDIS, FRESPA or DESCON (FONTE is
    // group, code and name) and moves to the first, which opens its views.
    void openFonte();
    // Makes the link at this position of cdsFonte current and reopens its views.
    void selectFonte(int position);
    // Reopens the views for the current row of cdsFonte.
    void openCurrentLinkViews();

    // The restos inscribed of the current link (INSC other than "N"), with the creditor's name:
    // TIPOS, EMPRESA, TIPO, NEMPG, DATAE, CFPRO, CATEC, FICHA, NPROCESSADO, PROCESSADO, APAGAR,
    // TPEM, INSC, VINGRUPO, VINCODIGO, NOME. The order chosen on it stays.
    void openRespa();
    DataSet &cdsRespa() { return m_respa; }

    DataSet &cdsFonte() { return m_fonte; }
    DataSet &cdsVinculo() { return m_vinculo; }
    LinkView &link() { return m_link; }
    DataSet &CDSVINCULOS() { return m_summary.CDSVINCULOS(); }
    const GenerationResult &lastGeneration() const { return m_generation; }

private:
    void setProgress(int percent);
    bool confirmDiscardingHandChoices();
    void setStageText(const QString &text, bool running);
    void reportFailure(const QString &serverText);

    Tdm &m_dm;
    Interaction &m_interaction;
    Progress m_progress;
    Stage m_stage;
    DataSet m_fonte{QStringLiteral("cdsFonte")};
    DataSet m_vinculo{QStringLiteral("cdsVinculo")};
    DataSet m_respa{QStringLiteral("cdsRespa")};
    LinkView m_link;
    RestosSummary m_summary;
    GenerationResult m_generation;
    bool m_declined = false;
};

} // namespace tessela::restos
