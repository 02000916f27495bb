#include "application.h"

#include "error.h"
#include "interaction.h"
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
        AppException(e.message());
    } catch (const UserError &e) {
        // The module's own refusal: its text is already the one the user reads.
        if (m_interaction)
            m_interaction->warning(QStringLiteral("Atenção"), e.message());
    } catch (const std::exception &e) {
        AppException(QString::fromUtf8(e.what()));
    }
    return false;
}

void TesselaApplication::AppException(const QString &errorText)
{
    const std::optional<UserMessage> m = m_rules.translate(errorText);
    if (!m || !m_interaction)
        return;
    const MessageIcon icon = m->kind == UserMessage::Kind::Error     ? MessageIcon::Error
                             : m->kind == UserMessage::Kind::Warning ? MessageIcon::Warning
                                                                     : MessageIcon::Information;
    m_interaction->message({icon, m->title, m->text, Buttons::Ok, DialogButton::None, {}});
}

} // namespace tessela
