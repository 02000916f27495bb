// SPDX-License-Identifier: GPL-3.0-or-later

#include "deskpublication.h"

#include "anexos.h"
#include "datamodule.h"
#include "error.h"
#include "interaction.h"
#include "publicationaudit.h"
#include "yearenddesk.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tessela::desk {

namespace {

// The publication's own question ("PUBLICAR WEB ?") answered Sim: the user asked for these
// cells already. Every other message reaches the user.
class ConfirmedInteraction : public Interaction
{
public:
    // Only messages keyed "publicar" are answered Yes here. Every other message, input, file
    // choice and row choice is forwarded to the user's interaction.
    explicit ConfirmedInteraction(Interaction &user)
        : m_user(user)
    {}
    DialogButton message(const MessageRequest &request) override
    {
        if (request.key == QLatin1String("publicar"))
            return DialogButton::Yes;
        return m_user.message(request);
    }
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override
    {
        return m_user.input(title, prompt, defaultText);
    }
    QString openFile(const FileRequest &request) override { return m_user.openFile(request); }
    QString saveFile(const FileRequest &request) override { return m_user.saveFile(request); }
    int chooseRow(const ListRequest &request) override { return m_user.chooseRow(request); }

private:
    Interaction &m_user;
};

} // namespace

// There is one result per job, in the order given. The closing-scope policy is set once for the
// whole batch, and each job then sets its own scope from its twin.
std::vector<CellPublication> publishCells(YearEndDesk &desk, Tdm &dm, Interaction &interaction,
                                          const runs::PublicationSettings &settings,
                                          const std::vector<int> &jobs)
{
    std::vector<CellPublication> out;
    ConfirmedInteraction confirmed(interaction);
    runs::Publication publication(dm, confirmed, settings);
    publication.setScopePolicy(runs::Publication::ScopePolicy::ClosingScopeOnly,
                               runs::Publication::closingScopeCaption(dm.Conexao()));
    for (int job : jobs) {
        CellPublication result{job, false, {}};
        const QString pdf = desk.pdfPath(job);
        QFile json(desk.basePath(job) + QStringLiteral(".json"));
        std::optional<TwinIdentity> identity;
        if (json.open(QIODevice::ReadOnly))
            identity = identityOfTwin(json.readAll());
        // A job needs both its PDF and a twin that names a code. Otherwise it counts as not
        // produced.
        if (!QFileInfo::exists(pdf) || !identity) {
            result.why = QStringLiteral("não gerado");
        } else if (runs::entrySpec(desk.jobs()[std::size_t(job)].entry,
                                   dm.cli().Exercicio().toInt())
                       .code.isEmpty()) {
            result.why = QStringLiteral("demonstrativo sem publicação");
        } else {
            std::vector<runs::IdentityCheck> checks;
            for (const DeskCheck &c : desk.checks(job))
                checks.push_back(c.check);
            const QString failed = runs::failedChecksText(checks);
            // This question goes through the user's own interaction, not the confirmed one, so it
            // is really asked and defaults to No.
            if (!failed.isEmpty()
                && interaction.question(QStringLiteral("Atenção"),
                                        QStringLiteral("O demonstrativo %1 não confere: %2.\n\n"
                                                       "Publicar assim mesmo?")
                                            .arg(desk.jobName(job), failed),
                                        Buttons::YesNo, DialogButton::No)
                       != DialogButton::Yes) {
                result.why = QStringLiteral("identidade não confere: ") + failed;
            } else {
                // The scope, code, title and period published are those written in the twin beside
                // the PDF.
                publication.setScope(identity->scopeCaption);
                const runs::PublicationResult p = publication.publishFile(
                    identity->code, identity->title, identity->period, pdf);
                result.published = p.status == runs::PublicationResult::Status::Published;
                if (!result.published)
                    result.why = p.reason.isEmpty() ? QStringLiteral("não publicado") : p.reason;
            }
        }
        out.push_back(result);
        // Each job is refreshed after its attempt, whatever the outcome, so the desk shows its new
        // state.
        desk.refreshJob(job);
    }
    return out;
}

QString verifyPdf(Tdm &dm, const QString &fileName, bool *published, QString *error)
{
    // The flag is reset first, so it is false on every early return.
    if (published)
        *published = false;
    const QString digest = runs::PublicationAudit::sha256OfFile(fileName, error);
    // An empty digest returns empty text, with error as sha256OfFile left it.
    if (digest.isEmpty())
        return {};
    const std::vector<runs::AuditRecord> found = runs::PublicationAudit(dm.Conexao()).find(digest);
    const QString name = QFileInfo(fileName).fileName();
    if (found.empty())
        return QStringLiteral("%1: NÃO publicado pelo módulo nesta base (SHA-256 %2)")
            .arg(name, digest);
    if (published)
        *published = true;
    QStringList lines;
    // Each audit record with this digest gives one line: its standing, title, code, scope and
    // period.
    for (const runs::AuditRecord &r : found)
        lines.append(QStringLiteral("%1: %2: %3 (%4), %5, %6 (SHA-256 %7)")
                         .arg(name, runs::publicationStanding(dm, r), r.title, r.code, r.scope,
                              r.period, digest));
    return lines.join(QLatin1Char('\n'));
}

} // namespace tessela::desk
