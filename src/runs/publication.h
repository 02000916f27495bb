// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessela {

class Interaction;
class Tdm;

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
    };
    Status status = Status::None;
    QString reason; // why it was not allowed or failed
    bool failed() const { return status == Status::NotAllowed || status == Status::Failed; }
};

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
};

} // namespace runs
} // namespace tessela
