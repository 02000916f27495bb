// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosvinc.h"

#include "connection.h"
#include "datamodule.h"
#include "error.h"
#include "exerciseyear.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "provider.h"
#include "reconnection.h"
#include "restosmessages.h"
#include "restosschema.h"
#include "termination.h"
#include "transaction.h"
#include "usererror.h"

#include <QDate>
#include <QRegularExpression>

namespace tessela::restos {

namespace {

// The resource links to process: those of the link table that occur in the commitments, the
// revenue fiches, FRESPA or the bank accounts.
const char *const FonteSql
    = "SELECT V.VINGRUPO, V.VINCODIGO, "
      "V.VINGRUPO || '  ' || V.VINCODIGO || '  ' || COALESCE(V.VINCODIGONOME, '') AS FONTE "
      "FROM VINCODIGO V WHERE "
      "EXISTS (SELECT 1 FROM DESPES X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = V.VINCODIGO) "
      "OR EXISTS (SELECT 1 FROM RECDIS X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = "
      "V.VINCODIGO) "
      "OR EXISTS (SELECT 1 FROM FRESPA X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = "
      "V.VINCODIGO) "
      "OR EXISTS (SELECT 1 FROM DESCON X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = "
      "V.VINCODIGO) "
      "ORDER BY V.VINGRUPO, V.VINCODIGO";

// The default inscription: the "N" and "F" rows of the exercise, of every link in the list of
// links to process (a row of a link unknown to the link table is left as it is).
const char *const InscricaoSql
    = "UPDATE FRESPA F SET INSC = 'S' WHERE F.EXTRA = 'N' AND F.INSC IN ('F', 'N') AND EXISTS "
      "(SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO)";

// The rows the default inscription inscribes that are not inscribed (see handWithdrawals()).
const char *const RetiradosSql
    = "SELECT COUNT(*) FROM FRESPA F WHERE F.EXTRA = 'N' AND F.INSC IN ('F', 'N') AND EXISTS "
      "(SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO)";

// The restos inscribed of one link; two parameters: group and code.
const char *const RespaSql
    = "SELECT EXTRACT(YEAR FROM F.DATAE) AS TIPOS, F.EMPRESA, F.TIPO, F.NEMPG, "
      "CAST(F.DATAE AS DATE) AS DATAE, F.CFPRO, "
      "F.CATEC, F.FICHA, F.NPROCESSADO, F.PROCESSADO, F.APAGAR, F.TPEM, F.INSC, F.VINGRUPO, "
      "F.VINCODIGO, D.NOME FROM FRESPA F INNER JOIN DESFOR D ON D.CODIF = F.CODIF "
      "WHERE F.VINGRUPO = ? AND F.VINCODIGO = ? AND F.INSC <> 'N'";

} // namespace

RestosVinc::RestosVinc(Tdm &dm, Interaction &interaction, Progress progress)
    : m_dm(dm)
    , m_interaction(interaction)
    , m_progress(std::move(progress))
    , m_link(dm.ConexaoAnt(), interaction)
    , m_summary(dm.Conexao(), dm.ConexaoAnt())
{}

void RestosVinc::setProgress(int percent)
{
    if (m_progress)
        m_progress(percent);
}

std::int64_t RestosVinc::handWithdrawals()
{
    return m_dm.ConexaoAnt().scalar(QLatin1String(RetiradosSql)).toInt64();
}

bool RestosVinc::confirmDiscardingHandChoices()
{
    std::int64_t count = 0;
    try {
        count = handWithdrawals();
    } catch (const sql::Error &) {
        // A work table that cannot be read holds no choice to keep; the generation says why.
        return true;
    }
    if (count == 0)
        return true;
    MessageRequest question;
    question.icon = MessageIcon::Question;
    question.title = apurarTitle();
    question.text = descartarAjustes(count);
    question.buttons = Buttons::YesNo;
    question.defaultButton = DialogButton::No;
    question.key = QStringLiteral("descartar_ajustes");
    return m_interaction.message(question) == DialogButton::Yes;
}

void RestosVinc::setStageText(const QString &text, bool running)
{
    if (m_stage)
        m_stage(text, running);
}

bool RestosVinc::apurar()
{
    try {
        reopenLostConnections(m_dm);
    } catch (const sql::Error &e) {
        m_generation = GenerationResult();
        m_generation.failure = e.message();
        reportFailure(e.message());
        return false;
    }
    m_declined = !confirmDiscardingHandChoices();
    if (m_declined)
        return false;
    setProgress(0);
    m_link.close();
    m_fonte.clear();
    m_vinculo.clear();
    const bool ok = Gera_FRESPA() && Processa_Restos();
    try {
        openFonte();
        recomputeSummary();
    } catch (const sql::Error &e) {
        // The lists re-read after a failure the user was told of (the server gone) fail the same
        // way: nothing more to say.
        if (ok && !termination::signalReceived())
            showDatabaseFailure(m_interaction, e.message());
        return false;
    }
    return ok;
}

void RestosVinc::reportFailure(const QString &serverText)
{
    // Asked to end (SIGTERM, SIGINT): the cancelled computation says nothing.
    if (termination::signalReceived()) {
        setProgress(0);
        return;
    }
    setStageText(QStringLiteral("A geração da tabela FRESPA falhou."), false);
    showDatabaseFailure(m_interaction, serverText);
    m_interaction.warning(messageTitle(), erroCriarArquivo());
    setProgress(0);
}

bool RestosVinc::Gera_FRESPA()
{
    m_generation = GenerationResult();
    setProgress(0);
    setStageText(QStringLiteral("Preparando a tabela FRESPA…"), true);
    sql::Connection &conexao = m_dm.Conexao();
    sql::Connection &conexaoAnt = m_dm.ConexaoAnt();
    try {
        // The year enters the reference date; only four digits are taken.
        m_generation.exercise = exerciseYear(m_dm.cli());
        const QString est
            = conexao.scalar(QStringLiteral("SELECT FIRST 1 EST FROM CADCLI")).toString().trimmed();

        ensureFrespaColumns(conexao);
        ensureFrespaColumns(conexaoAnt);
        ensureDespesEsferaAnt(conexaoAnt);
        repairAnnulments(conexao);

        m_generation.options.ruleR = est == QLatin1String("SP") || m_dm.isPCASP();
        m_generation.options.ruleA
            = m_generation.exercise >= 2006 && est.toUpper() == QLatin1String("SP");
        const FrespaPasses passes(m_generation.options);
        const QDate reference(m_generation.exercise, 12, 31);

        // The old rows go and the new come in one transaction: until it commits, FRESPA is the
        // previous one for everybody, and a failure leaves it so.
        sql::Transaction tx(conexaoAnt);
        setProgress(5);
        setStageText(QStringLiteral("Apagando a apuração anterior…"), true);
        conexaoAnt.execute(tx, QStringLiteral("DELETE FROM FRESPA"));
        setProgress(10);
        // The four passes in one statement: the procedure that yields the amounts to pay, the
        // costly part, is read once.
        setStageText(QStringLiteral("Passagens 1 a 4: restos de exercícios anteriores, "
                                    "processados, não processados e mistos…"),
                     true);
        conexaoAnt.execute(tx, passes.insertAll(), {reference});
        setProgress(40);
        sql::ResultSet counts
            = conexaoAnt
                  .prepare(tx, QStringLiteral("SELECT INSC, COUNT(*) FROM FRESPA GROUP BY INSC"))
                  .open(tx);
        while (counts.next())
            for (std::size_t i = 0; i < std::size(AllPasses); ++i)
                if (counts.value(0).toString() == FrespaPasses::status(AllPasses[i]))
                    m_generation.rows[i] = counts.value(1).toInt64();
        counts.close();
        tx.commit();
        const auto rows = [this](int i) {
            return QString::number(m_generation.rows[i]);
        };
        setStageText(QStringLiteral("Passagens concluídas: %1 anteriores, %2 processados, %3 não "
                                    "processados, %4 mistos.")
                         .arg(rows(0), rows(1), rows(2), rows(3)),
                     false);
    } catch (const sql::Error &e) {
        m_generation.failure = e.message();
        reportFailure(e.message());
        return false;
    } catch (const UserError &e) {
        m_generation.failure = e.message();
        reportFailure(e.message());
        return false;
    }
    m_generation.ok = true;
    setProgress(50);
    return true;
}

bool RestosVinc::Processa_Restos()
{
    sql::Connection &conexaoAnt = m_dm.ConexaoAnt();
    setStageText(QStringLiteral("Inscrição dos restos não processados…"), true);
    try {
        sql::Transaction tx(conexaoAnt);
        conexaoAnt.execute(tx, QLatin1String(InscricaoSql));
        tx.commit();
    } catch (const sql::Error &e) {
        setStageText(QStringLiteral("A inscrição falhou."), false);
        showDatabaseFailure(m_interaction, e.message());
        setProgress(0);
        return false;
    }
    setStageText(QStringLiteral("Apuração concluída."), false);
    setProgress(100);
    m_interaction.information(messageTitle(), sucessoCalculo());
    setProgress(0);
    return true;
}

bool RestosVinc::frespaHasRows()
{
    return !m_dm.ConexaoAnt().scalar(QStringLiteral("SELECT FIRST 1 1 FROM FRESPA")).isNull();
}

void RestosVinc::openFonte()
{
    Provider provider(m_dm.ConexaoAnt());
    provider.fill(m_fonte, QLatin1String(FonteSql));
    provider.fill(m_vinculo, QLatin1String(FonteSql));
    m_fonte.first();
    openCurrentLinkViews();
}

void RestosVinc::openRespa()
{
    const QString index = m_respa.indexFieldNames();
    m_respa.clearIndexes();
    if (m_fonte.isEmpty()) {
        m_respa.clear();
        return;
    }
    Provider(m_dm.ConexaoAnt())
        .fill(m_respa, QLatin1String(RespaSql),
              {m_fonte.value(QStringLiteral("VINGRUPO")),
               m_fonte.value(QStringLiteral("VINCODIGO"))});
    if (!index.isEmpty())
        m_respa.setIndexFieldNames(index);
}

void RestosVinc::selectFonte(int position)
{
    m_fonte.moveTo(position);
    openCurrentLinkViews();
}

void RestosVinc::openCurrentLinkViews()
{
    if (m_fonte.isEmpty()) {
        m_link.close();
        return;
    }
    m_link.open(m_fonte.value(QStringLiteral("VINGRUPO")).toString(),
                m_fonte.value(QStringLiteral("VINCODIGO")).toString());
}

} // namespace tessela::restos
