// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "publicationaudit.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessela {

class Interaction;
class Tdm;

namespace sql {
class Connection;
}

namespace report {
class Report;
}

namespace runs {

// Who may publish. The user code is the one the module was started with. The reserved code is
// the maker's layout-work user that is always allowed: a setting, empty by default, so that no
// such user exists unless a configuration names one.
struct PublicationSettings
{
    QString userCode;
    QString reservedUser;
    QByteArray cipherKey; // empty: the suite's shared key
};

// What became of one publication.
struct PublicationResult
{
    enum class Status {
        None,       // nothing was asked
        NotAllowed, // publication is off for the entity, or the user has no right to it
        Declined,   // the user answered No
        Published,  // the row was written
        Failed,     // the PDF or the row could not be written
        Withheld,   // another scope's statement stays on the portal (reason says which and why)
    };
    Status status = Status::None;
    QString reason; // why it was not allowed or failed
    bool failed() const { return status == Status::NotAllowed || status == Status::Failed; }
};

// What the portal serves now for a statement of this database: the digest of the PDF in its
// TAB_TRANSP_WEB row, and the latest publication of those bytes the audit keeps (none when the
// row was written by another program).
struct PortalEntry
{
    QString sha256;
    std::optional<AuditRecord> publication;
};
// The row of the exercise, entity, code and period (or the row without period); none when the
// portal has no such statement.
std::optional<PortalEntry> currentPublication(Tdm &dm, const QString &exercise,
                                              const QString &entity, const QString &code,
                                              const QString &period);
// How one publication of a PDF stands on the portal now: "publicado em … por …", followed by
// " e substituído em … pelo escopo …" when the portal serves other bytes in its place.
QString publicationStanding(Tdm &dm, const AuditRecord &record);
// The second part alone: empty when the portal still serves this publication's PDF.
QString portalChange(Tdm &dm, const AuditRecord &record);

// Publication of printed statements to TAB_TRANSP_WEB, the table the transparency portal serves.
class Publication
{
public:
    Publication(Tdm &dm, Interaction &interaction, PublicationSettings settings);

    const PublicationSettings &settings() const { return m_settings; }

    // Tdm.SALVA_WEB: when publication is allowed and the user agrees, stores the report as a PDF
    // (title without its first "&"). Never throws: errors are shown, the run goes on, and the
    // result says what happened (a batch run reports it).
    // With a file name, that PDF (the one the run wrote) is the one stored and audited.
    PublicationResult SALVA_WEB(const QString &code, const QString &title, const QString &period,
                                const report::Report &report, const QString &fileName = {});
    // The same for a PDF the run wrote earlier, its report gone (a publication that waited for
    // the checks of another statement).
    PublicationResult publishFile(const QString &code, const QString &title, const QString &period,
                                  const QString &fileName);

    // The consolidation caption of the run being published, for the audit row.
    void setScope(const QString &scope) { m_scope = scope; }

    // The portal keeps one PDF of a statement per exercise, entity and period, whatever its scope.
    // Asking (the selection dialog): a publication that would replace another scope's PDF asks
    // first ("Não" by default). Closing scope only (the batch, the package, the desk): only the
    // scope of the ledger closing is published, any other only when the question
    // "substituir_publicacao" is answered Sim (--answer substituir_publicacao=sim).
    enum class ScopePolicy { Ask, ClosingScopeOnly };
    void setScopePolicy(ScopePolicy policy, const QString &closingScope = {})
    {
        m_policy = policy;
        m_closingScope = closingScope;
    }
    // The caption of the ledger closing's scope ("CONSOLIDADO", "ENTIDADE: …").
    static QString closingScopeCaption(sql::Connection &connection);

    // CADCLI.TRANSP_WEB = "S" and the user's permission (or the reserved user); false on any error.
    bool PermitePublicar();
    // Position 20 of the user's deciphered permission string is "S".
    bool UsuarioPublica();

    // Writes the PDF into the row of the same exercise, entity (a null entity matches a null one),
    // group, subgroup, code and period (or a row without period), appending one when none exists,
    // then appends the PDF's SHA-256, the user, the time, the scope and the period to the audit
    // table (publicationaudit.h); a failed audit row fails the publication.
    // Without a file name the report is printed to a fresh file in the system's temporary folder,
    // removed afterwards. Every value is bound. Errors show "O seguinte erro ocorreu:" and give
    // false (lastError() says why).
    bool GravaPublicacao(const QString &exercise, const QString &entity, const QString &group,
                         const std::optional<QString> &item, const report::Report &report,
                         const QString &fileName, const QString &period, const QString &title,
                         const QString &code, const QString &subgroup);

    // Prints the report to a file on the named device ("PDF", author "Vestrani", title "VELQ").
    // False (with *error) when the device is unknown or the file cannot be written.
    static bool ExportaPDF(const report::Report &report, const QString &device,
                           const QString &fileName, QString *error = nullptr);

    const QString &lastError() const { return m_lastError; }

    // The dataset of the last GravaPublicacao (DSTABWEB), for inspection.
    const DataSet &DSTABWEB() const { return m_dstabweb; }

    // The title as stored: its first "&" removed.
    static QString publishedTitle(const QString &title);

private:
    PublicationResult publish(const QString &code, const QString &title, const QString &period,
                              const report::Report *report, const QString &fileName);
    // Whether this scope's statement may take the portal's row: the reason when it may not.
    std::optional<QString> scopeRefusal(const QString &exercise, const QString &entity,
                                        const QString &code, const QString &title,
                                        const QString &period);
    bool store(const QString &exercise, const QString &entity, const QString &group,
               const std::optional<QString> &item, const report::Report *report,
               const QString &fileName, const QString &period, const QString &title,
               const QString &code, const QString &subgroup);
    bool write(const QString &exercise, const QString &entity, const QString &group,
               const std::optional<QString> &item, const QString &file, const QString &period,
               const QString &title, const QString &code, const QString &subgroup);

    Tdm &m_dm;
    Interaction &m_interaction;
    PublicationSettings m_settings;
    DataSet m_dstabweb{QStringLiteral("DSTABWEB")};
    QString m_lastError;
    QString m_scope;
    ScopePolicy m_policy = ScopePolicy::Ask;
    QString m_closingScope;
};

} // namespace runs
} // namespace tessela
