// SPDX-License-Identifier: GPL-3.0-or-later

#include "publication.h"

#include "cipher.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "error.h"
#include "errortranslation.h"
#include "interaction.h"
#include "pdfexport.h"
#include "preparedstatement.h"
#include "provider.h"
#include "publicationaudit.h"
#include "report.h"
#include "transaction.h"
#include "unexpectederror.h"
#include "usererror.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <exception>

namespace tessela::runs {

Publication::Publication(Tdm &dm, Interaction &interaction, PublicationSettings settings)
    : m_dm(dm)
    , m_interaction(interaction)
    , m_settings(std::move(settings))
{}

// Removes only the first '&', e.g. "A&nexo" gives "Anexo" and "R&&D" gives "R&D".
QString Publication::publishedTitle(const QString &title)
{
    QString out = title;
    const qsizetype at = out.indexOf(QLatin1Char('&'));
    if (at >= 0)
        out.remove(at, 1);
    return out;
}

PublicationResult Publication::SALVA_WEB(const QString &code, const QString &title,
                                         const QString &period, const report::Report &report,
                                         const QString &fileName)
{
    // The report is passed so that store can print it when fileName is empty.
    return publish(code, title, period, &report, fileName);
}

PublicationResult Publication::publishFile(const QString &code, const QString &title,
                                           const QString &period, const QString &fileName)
{
    // With no report, store cannot print, so fileName must name an existing PDF or the result is
    // Failed with "arquivo não encontrado".
    return publish(code, title, period, nullptr, fileName);
}

// Steps in order: permission, the user's consent, exercise and entity, the scope check, then
// store. Each step that stops returns its own Status, and nothing is written before the last one.
PublicationResult Publication::publish(const QString &code, const QString &title,
                                       const QString &period, const report::Report *report,
                                       const QString &fileName)
{
    using Status = PublicationResult::Status;
    if (!PermitePublicar())
        return {Status::NotAllowed,
                QStringLiteral("publicação não permitida (CADCLI.TRANSP_WEB ou a permissão do "
                               "usuário %1)")
                    .arg(m_settings.userCode)};
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.title = QStringLiteral("PUBLICAR WEB ?");
    ask.text = QStringLiteral(
        "Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    ask.buttons = Buttons::YesNo;
    ask.defaultButton = DialogButton::No;
    // The key names this question, so that a batch's preset answers can match it.
    ask.key = QStringLiteral("publicar");
    if (m_interaction.message(ask) != DialogButton::Yes)
        return {Status::Declined, {}};
    QString exercise, entity;
    // A failure reading exercise or entity is shown to the user and returned as Failed, not
    // thrown.
    try {
        exercise = m_dm.cli().Exercicio();
        entity = m_dm.cli().GetEmpresa();
    } catch (const std::exception &e) {
        const QString why = errorTextForUser(e);
        m_interaction.error(QStringLiteral("Atenção"),
                            QStringLiteral("O seguinte erro ocorreu:") + why);
        return {Status::Failed, why};
    }
    // The same refusal maps by policy: under Ask it means the user said No (Declined); under
    // ClosingScopeOnly the statement of the closing scope is kept (Withheld).
    if (const std::optional<QString> refused
        = scopeRefusal(exercise, entity, code, publishedTitle(title), period))
        return {m_policy == ScopePolicy::Ask ? Status::Declined : Status::Withheld, *refused};
    if (!store(exercise, entity, QStringLiteral("PRESTACAO"), std::nullopt, report, fileName,
               period, publishedTitle(title), code, QStringLiteral("TESSELA")))
        return {Status::Failed, m_lastError};
    return {Status::Published, {}};
}

std::optional<PortalEntry> currentPublication(Tdm &dm, const QString &exercise,
                                              const QString &entity, const QString &code,
                                              const QString &period)
{
    // An empty entity binds NULL, which IS NOT DISTINCT FROM matches to a row whose ENTIDADE is
    // NULL. Otherwise the text is bound as a number, e.g. " 12 " gives 12.
    sql::Connection &c = dm.Conexao();
    const QString entityText = entity.trimmed();
    const sql::Value entityParam
        = entityText.isEmpty() ? sql::Value() : sql::Value(entityText.toLongLong());
    DataSet row(QStringLiteral("PORTAL"));
    Provider(c).fill(row,
                     QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB WHERE EXERCICIO=? AND "
                                    "ENTIDADE IS NOT DISTINCT FROM ? AND GRUPO='PRESTACAO' AND "
                                    "SUBGRUPO='TESSELA' AND CODIGOREL=? AND (PERIODO=? OR "
                                    "PERIODO IS NULL) ")
                         + dm.cli().FiltraDB({}, QStringLiteral("AND")),
                     {exercise.trimmed(), entityParam, code, period});
    if (row.isEmpty())
        return std::nullopt;
    PortalEntry entry;
    // The digest is taken from the stored bytes themselves, so it equals the one write records for
    // a PDF this module stored.
    entry.sha256 = PublicationAudit::sha256Of(row.value(QStringLiteral("PDF")).toBytes());
    const std::vector<AuditRecord> found = PublicationAudit(c).find(entry.sha256);
    // Of the audit records sharing these bytes, the last one found is kept; none leaves
    // publication empty.
    if (!found.empty())
        entry.publication = found.back();
    return entry;
}

QString publicationStanding(Tdm &dm, const AuditRecord &record)
{
    // The time is formatted as day/month/year and hours:minutes:seconds, and portalChange appends
    // its part.
    return QStringLiteral("publicado em %1 por %2")
               .arg(record.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), record.user)
           + portalChange(dm, record);
}

QString portalChange(Tdm &dm, const AuditRecord &record)
{
    // Looks up the portal row with the entity the data module reports now, while exercise, code
    // and period come from the audit record.
    const std::optional<PortalEntry> now = currentPublication(
        dm, QString::number(record.exercise), dm.cli().GetEmpresa(), record.code, record.period);
    if (!now)
        return QStringLiteral(" e retirado do Portal da Transparência");
    // The same bytes are still served, so there is nothing to add.
    if (now->sha256 == record.sha256)
        return {};
    if (!now->publication)
        return QStringLiteral(" e substituído por um PDF que o módulo não publicou");
    return QStringLiteral(" e substituído em %1 pelo escopo %2")
        .arg(now->publication->at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
             now->publication->scope);
}

// Builds a scope in a fresh ConsolidationContext on each call. It sets its filter with the
// arguments shown and returns that scope's caption from Tipo.
QString Publication::closingScopeCaption(sql::Connection &connection)
{
    ConsolidationContext context;
    ConsolidationScope scope(connection, context);
    scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), {},
                      QStringLiteral("AND"));
    return scope.Tipo();
}

std::optional<QString> Publication::scopeRefusal(const QString &exercise, const QString &entity,
                                                 const QString &code, const QString &title,
                                                 const QString &period)
{
    // The statement's name as the accountant says it: "ANEXO 01" of "ANEXO 01 - Demonstrativo …".
    const QString name = title.section(QStringLiteral(" - "), 0, 0).trimmed();
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.title = QStringLiteral("Atenção");
    ask.buttons = Buttons::YesNo;
    ask.defaultButton = DialogButton::No;
    // Escape counts as No, like the default button.
    ask.escapeButton = DialogButton::No;
    ask.key = QStringLiteral("substituir_publicacao");
    if (m_policy == ScopePolicy::ClosingScopeOnly) {
        // Captions are compared as exact strings; the run's scope passes without a question only
        // when it equals the closing caption.
        if (m_scope == m_closingScope)
            return std::nullopt;
        ask.text = QStringLiteral("O Portal da Transparência guarda um só %1 por exercício: o do "
                                  "escopo da finalização do diário (%2). Publicar o do escopo %3 "
                                  "no lugar dele?")
                       .arg(name, m_closingScope, m_scope);
        if (m_interaction.message(ask) == DialogButton::Yes)
            return std::nullopt;
        return QStringLiteral("não publicado no Portal da Transparência: ele guarda um só %1 por "
                              "exercício, o do escopo da finalização do diário (%2); para "
                              "publicar o do escopo %3 no lugar dele, responda "
                              "substituir_publicacao=sim")
            .arg(name, m_closingScope, m_scope);
    }
    // A row that cannot be read is left to the writing, which says why.
    std::optional<PortalEntry> current;
    try {
        current = currentPublication(m_dm, exercise, entity, code, period);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // Under Ask, the question is asked only when the portal's row was published by this module
    // under another scope. There is no question when the row is missing, when its bytes have no
    // audit record, or when the scope is the same.
    if (!current || !current->publication || current->publication->scope == m_scope)
        return std::nullopt;
    const AuditRecord &holder = *current->publication;
    ask.text
        = QStringLiteral("O %1 no Portal da Transparência é o do escopo %2, publicado em %3 "
                         "por %4. Substituí-lo pelo do escopo %5?")
              .arg(name, holder.scope, holder.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                   holder.user, m_scope);
    if (m_interaction.message(ask) == DialogButton::Yes)
        return std::nullopt;
    return QStringLiteral("não publicado: o %1 do escopo %2 continua no Portal da Transparência")
        .arg(name, holder.scope);
}

// The reserved user passes only when the setting is non-empty and equal to the user code.
// Otherwise CADCLI.TRANSP_WEB must read "S" after trimming, and then the user's own right is
// checked. An exception from either query gives false.
bool Publication::PermitePublicar()
{
    if (!m_settings.reservedUser.isEmpty() && m_settings.userCode == m_settings.reservedUser)
        return true;
    try {
        const QString sql = QStringLiteral("SELECT TRANSP_WEB FROM CADCLI ")
                            + m_dm.cli().FiltraDB({}, QStringLiteral("WHERE"));
        if (m_dm.Conexao().scalar(sql).toString().trimmed() != QLatin1String("S"))
            return false;
        return UsuarioPublica();
    } catch (const std::exception &) {
        return false;
    }
}

bool Publication::UsuarioPublica()
{
    // An empty configured key falls back to the cipher's default key.
    const CharacterCipher cipher(m_settings.cipherKey.isEmpty() ? CharacterCipher::defaultKey()
                                                                : m_settings.cipherKey);
    const QString sql = QStringLiteral("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO=? ")
                        + m_dm.cli().FiltraDB({}, QStringLiteral("AND"));
    DataSet senha(QStringLiteral("SENHA"));
    // The code is bound in its enciphered form and PERMISSAO is deciphered after reading, so both
    // columns are matched and read through the same cipher.
    Provider(m_dm.Conexao()).fill(senha, sql, {cipher.encipherText(m_settings.userCode)});
    if (senha.isEmpty())
        return false;
    const QString permission
        = cipher.decipherText(senha.value(QStringLiteral("PERMISSAO")).toString());
    // A permission shorter than 20 characters gives false, not an out-of-range read; at(19) is the
    // 20th character.
    return permission.size() >= 20 && permission.at(19) == QLatin1Char('S');
}

bool Publication::ExportaPDF(const report::Report &report, const QString &device,
                             const QString &fileName, QString *error)
{
    // Only "PDF" is accepted, in any case; any other device fails before anything is written.
    if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) {
        if (error)
            *error = QStringLiteral("Dispositivo de impressão desconhecido: ") + device;
        return false;
    }
    report::PdfInfo info;
    info.author = QStringLiteral("Vestrani");
    info.title = QStringLiteral("VELQ");
    return report::exportPdf(report, fileName, error, info);
}

bool Publication::GravaPublicacao(const QString &exercise, const QString &entity,
                                  const QString &group, const std::optional<QString> &item,
                                  const report::Report &report, const QString &fileName,
                                  const QString &period, const QString &title, const QString &code,
                                  const QString &subgroup)
{
    // The same path as SALVA_WEB, with a report that is always present, so its group, subgroup and
    // item are the caller's.
    return store(exercise, entity, group, item, &report, fileName, period, title, code, subgroup);
}

bool Publication::store(const QString &exercise, const QString &entity, const QString &group,
                        const std::optional<QString> &item, const report::Report *report,
                        const QString &fileName, const QString &period, const QString &title,
                        const QString &code, const QString &subgroup)
{
    // Cleared first, so lastError reflects only this call.
    m_lastError.clear();
    // Lock conflicts are shown as a warning with their own text. Every other failure is shown as
    // an error, and either way m_lastError is set to the text.
    const auto failed = [this](const QString &why) {
        // Another workstation holding the rows: the locked-record warning, and the publication
        // can be asked again.
        if (isLockConflict(why)) {
            const UserMessage shown = lockConflictMessage();
            m_lastError = shown.text;
            m_interaction.warning(shown.title, shown.text);
            return;
        }
        m_lastError = why;
        m_interaction.error(QStringLiteral("Atenção"),
                            QStringLiteral("O seguinte erro ocorreu:") + why);
    };
    try {
        // A fresh folder of the system's temporary area: the executable's folder is not writable
        // on an installed system. The folder and the file go when it goes.
        std::optional<QTemporaryDir> temporary;
        QString file = fileName;
        // A given file name wins: the report is then not printed, and that file is what is stored
        // and hashed.
        if (file.isEmpty() && report) {
            temporary.emplace();
            if (!temporary->isValid())
                throw UserError(QStringLiteral("não foi possível criar uma pasta temporária"));
            file = temporary->filePath(code + QStringLiteral(".PDF"));
            QString error;
            if (!ExportaPDF(*report, QStringLiteral("PDF"), file, &error))
                throw UserError(error);
        }
        // A missing file fails without any dialog; only lastError carries the reason.
        if (!QFile::exists(file)) {
            m_lastError = QStringLiteral("arquivo não encontrado: ") + file;
            return false;
        }
        return write(exercise, entity, group, item, file, period, title, code, subgroup);
    } catch (const sql::Error &e) {
        failed(e.message());
    } catch (const DataSetError &e) {
        failed(e.message());
    } catch (const std::exception &e) {
        failed(errorTextForUser(e));
    }
    return false;
}

bool Publication::write(const QString &exercise, const QString &entity, const QString &group,
                        const std::optional<QString> &item, const QString &file,
                        const QString &period, const QString &title, const QString &code,
                        const QString &subgroup)
{
    sql::Connection &c = m_dm.Conexao();
    // ENTIDADE is the number of the entity that owns the database.
    const QString entityText = entity.trimmed();
    const sql::Value entityParam
        = entityText.isEmpty() ? sql::Value() : sql::Value(entityText.toLongLong());
    // Two workstations publishing at once would each find no row and each append one. The
    // publications of a database are taken one at a time: its CADCLI rows are locked, nothing
    // changed, from before the look-up until the row is written. The second workstation waits
    // (up to the lock time-out) and then finds the first one's row. The publication and its
    // audit row are written in that same transaction: a connection lost between them leaves
    // neither.
    PublicationAudit(c).ensureTable();
    sql::Transaction turn(c);
    {
        // Fetching every row of the WITH LOCK select is what takes the lock on each one, so the
        // loop body is empty on purpose.
        sql::ResultSet locked
            = c.prepare(turn, QStringLiteral("SELECT MEXER FROM CADCLI ")
                                  + m_dm.cli().FiltraDB({}, QStringLiteral("WHERE"))
                                  + QStringLiteral(" WITH LOCK"))
                  .open(turn);
        while (locked.next()) {
        }
        locked.close();
    }
    const QString select
        = QStringLiteral(
              "SELECT * FROM TAB_TRANSP_WEB WHERE EXERCICIO=? AND ENTIDADE IS NOT DISTINCT FROM ? "
              "AND GRUPO=? "
              "AND SUBGRUPO=? AND CODIGOREL=? AND (PERIODO=? OR PERIODO IS NULL) ")
          + m_dm.cli().FiltraDB({}, QStringLiteral("AND"));
    // Drops the fields of an earlier publication, so the dataset takes the columns of this select.
    m_dstabweb.clearFields();
    Provider provider(c);
    provider.setTableName(QStringLiteral("TAB_TRANSP_WEB"));
    // Updates and the applied change locate the row by PK_TAB_TRANSP_WEB alone.
    provider.setKeyFields(QStringLiteral("PK_TAB_TRANSP_WEB"));
    provider.setUpdateMode(UpdateMode::KeyOnly);
    provider.fill(m_dstabweb, select, {exercise, entityParam, group, subgroup, code, period});

    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("não foi possível ler ") + file);
    const QByteArray bytes = pdf.readAll();
    pdf.close();

    // An existing row, e.g. one without a period, is updated in place. Otherwise a new row is
    // appended with CODIGO 0. PK_TAB_TRANSP_WEB and DB are set only when the table has those
    // columns.
    if (!m_dstabweb.isEmpty()) {
        m_dstabweb.first();
        m_dstabweb.edit();
    } else {
        m_dstabweb.append();
        m_dstabweb.setValue(QStringLiteral("CODIGO"), 0);
        if (m_dstabweb.indexOf(QStringLiteral("PK_TAB_TRANSP_WEB")) >= 0)
            m_dstabweb.setValue(QStringLiteral("PK_TAB_TRANSP_WEB"), -1);
        if (m_dstabweb.indexOf(QStringLiteral("DB")) >= 0)
            m_dstabweb.setValue(QStringLiteral("DB"), m_dm.cli().GetDB());
    }
    m_dstabweb.setValue(QStringLiteral("EXERCICIO"), exercise);
    m_dstabweb.setValue(QStringLiteral("GRUPO"), group);
    m_dstabweb.setValue(QStringLiteral("SUBGRUPO"), subgroup);
    m_dstabweb.setValue(QStringLiteral("RELATORIO"), title);
    m_dstabweb.setValue(QStringLiteral("CODIGOREL"), code);
    // ITEM is written only when given. An empty period leaves PERIODO as it is, so a matched row
    // keeps its old value.
    if (item)
        m_dstabweb.setValue(QStringLiteral("ITEM"), *item);
    if (!period.isEmpty())
        m_dstabweb.setValue(QStringLiteral("PERIODO"), period);
    // A null entity leaves ENTIDADE untouched rather than writing NULL over it.
    if (!entityParam.isNull())
        m_dstabweb.setValue(QStringLiteral("ENTIDADE"), entityParam);
    m_dstabweb.setValue(QStringLiteral("PDF"), sql::Binary{bytes});
    m_dstabweb.post();
    provider.applyUpdates(m_dstabweb, turn);

    AuditRecord audit;
    // Hashes the same bytes that went into PDF, so currentPublication's digest of the row finds
    // this record. A non-numeric exercise becomes 0.
    audit.sha256 = PublicationAudit::sha256Of(bytes);
    audit.user = m_settings.userCode;
    audit.at = QDateTime::currentDateTime();
    audit.exercise = exercise.trimmed().toInt();
    audit.code = code;
    audit.title = title;
    audit.scope = m_scope;
    audit.period = period;
    PublicationAudit(c).record(turn, audit);
    // Both the portal row and its audit row become visible only here. Any throw before this point
    // leaves the transaction uncommitted.
    turn.commit();
    return true;
}

} // namespace tessela::runs
