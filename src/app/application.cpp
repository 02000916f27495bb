// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "error.h"
#include "errortranslation.h"
#include "interaction.h"
#include "termination.h"
#include "usererror.h"

namespace tessela {

TesselaApplication::TesselaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    const QString site = qEnvironmentVariable("TESSELA_DOWNLOAD_SITE");
    if (!site.isEmpty())
        m_rules.downloadSite = site;
}

bool TesselaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const sql::Error &e) {
        report(e.message(), true);
    } catch (const UserError &e) {
        // The module's own refusal: its text is already the one the user reads.
        if (m_interaction && !termination::signalReceived())
            m_interaction->warning(QStringLiteral("Atenção"), e.message());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()), false);
    }
    return false;
}

void TesselaApplication::report(const QString &errorText, bool fromDatabase)
{
    // Asked to end (SIGTERM, SIGINT): the work cancelled on the way out says nothing.
    if (termination::signalReceived())
        return;
    // A lost connection, a lock conflict and a column or table the database lacks have messages
    // of their own; any other text goes through the general rules.
    if (fromDatabase && m_interaction
        && (isConnectionLost(errorText) || isLockConflict(errorText)
            || isMissingStructure(errorText)))
        showUserMessage(*m_interaction, databaseFailureMessage(errorText));
    else
        AppException(errorText);
}

void TesselaApplication::AppException(const QString &errorText)
{
    const std::optional<UserMessage> m = m_rules.translate(errorText);
    if (!m || !m_interaction)
        return;
    const MessageIcon icon = m->kind == UserMessage::Kind::Error     ? MessageIcon::Error
                             : m->kind == UserMessage::Kind::Warning ? MessageIcon::Warning
                                                                     : MessageIcon::Information;
    m_interaction->message(messageBox(icon, m->title, m->text));
}

} // namespace tessela
