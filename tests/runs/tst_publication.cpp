// SPDX-License-Identifier: GPL-3.0-or-later

// Publication of printed statements to TAB_TRANSP_WEB: who may publish, the question, the row
// written or replaced, the title's ampersand, the temporary PDF, and errors while writing.

#include "batchanswers.h"
#include "cipher.h"
#include "connection.h"
#include "consolidation.h"
#include "exercisefolder.h"
#include "preparedstatement.h"
#include "publication.h"
#include "publicationaudit.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "statementrun.h"
#include "statementsbatch.h"
#include "transaction.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

// The exact wording the scripted interaction must see under the title "PUBLICAR WEB ?"; the tests
// that pass it check the text of the question as well as its title and answer.
const QString Question
    = QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?");

// Builds a report with one 100-by-5 label inside a 6-high detail band, so each call renders a
// small PDF whose bytes differ with the text. Tests pass different texts when they need the stored
// PDF to change between publications.
report::Report oneLine(const QString &text)
{
    report::ReportLayout layout;
    report::ReportItem label;
    label.text = text;
    label.geometry = QRectF(0, 0, 100, 5);
    layout.detail.height = 6;
    layout.detail.items = {label};
    return report::Report(layout);
}

// TRANSP_WEB, and the user 0042 with a permission string whose 20th character is `right`.
void allow(sql::Connection &c, const QString &transpWeb, QChar right)
{
    c.execute(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = ?"), {transpWeb});
    const CharacterCipher cipher;
    // Nineteen 'N', then `right`, then "NNN" gives 23 characters with `right` at index 19. Both
    // the code and the permission go through CharacterCipher, so SENHA receives enciphered text,
    // never the plain "0042".
    const QString permission = QString(19, QLatin1Char('N')) + right + QStringLiteral("NNN");
    c.execute(
        QStringLiteral("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, 'USUÁRIO', ?)"),
        {cipher.encipherText(QStringLiteral("0042")), cipher.encipherText(permission)});
}

// One TAB_TRANSP_WEB row as the tests compare it: the key, the period, the stored title and the
// PDF bytes.
struct Row
{
    qint64 pk = 0;
    QString periodo;
    QString relatorio;
    QByteArray pdf;
};

// Reads every row of TAB_TRANSP_WEB in its own read-only transaction, ordered by key. Two reads
// therefore line up row for row, and first() is the lowest key.
QList<Row> rows(sql::Connection &c)
{
    QList<Row> out;
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs
        = c.prepare(tx, QStringLiteral("SELECT PK_TAB_TRANSP_WEB, PERIODO, RELATORIO, PDF FROM "
                                       "TAB_TRANSP_WEB ORDER BY PK_TAB_TRANSP_WEB"))
              .open(tx);
    // The column indexes follow the SELECT list: 0 key, 1 PERIODO, 2 RELATORIO, 3 PDF.
    while (rs.next())
        out.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString(),
                    rs.value(3).toBytes()});
    return out;
}

// A form that prints through a screen of its own and publishes from it (as Anexo 17 does).
class OwnScreenForm : public test::EntityListStatement, public ScreenDrivenForm
{
public:
    // Gives the form the code BAL_ANX17 and the title ANEXO 17, and keeps a copy of the run
    // context, which is the object its SALVA_WEB is called on.
    OwnScreenForm(Tdm &dm, const RunContext &run)
        : EntityListStatement(dm, run, QStringLiteral("BAL_ANX17"), QStringLiteral("ANEXO 17"))
        , m_context(run)
    {}
    // Without its screen it publishes the printed report straight away with the run's period, and
    // then reports success.
    bool runWithoutScreen() override
    {
        m_context.SALVA_WEB(code(), title(), m_context.Periodo, report());
        return true;
    }

private:
    RunContext m_context;
};

// A form that publishes its print itself (as the analysis does).
class SelfPublisher : public test::EntityListStatement, public SelfPublishingForm
{
public:
    // Built like OwnScreenForm but with the code BAL_ANX19 and the title ANALISE.
    // publishesTheFileWritten registers one of the two forms under TFrmAnexo01.
    SelfPublisher(Tdm &dm, const RunContext &run)
        : EntityListStatement(dm, run, QStringLiteral("BAL_ANX19"), QStringLiteral("ANALISE"))
        , m_context(run)
    {}
    // Hands a fresh report() to SALVA_WEB. publishesTheFileWritten requires the row to hold the
    // run's file with its appended comment line, so a publication that went through this fresh
    // render would fail that check.
    void publishPrint() override
    {
        m_context.SALVA_WEB(code(), title(), m_context.Periodo, report());
    }

private:
    RunContext m_context;
};

} // namespace

// Each test slot builds a fresh exercise folder for 2024, grants publication through allow(),
// drives Publication through a scripted or batch interaction, and then reads TAB_TRANSP_WEB back.
class tst_Publication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void permission_data();
    void permission();
    void writesRow();
    void replacesSameRow_data();
    void replacesSameRow();
    void replacesRowWithoutPeriod();
    void titleAmpersand_data();
    void titleAmpersand();
    void writeErrorIsShown();
    void anotherScopeAsks_data();
    void anotherScopeAsks();
    void closingScopeOnly_data();
    void closingScopeOnly();
    void publishesTheFileWritten_data();
    void publishesTheFileWritten();
};

// Columns: the CADCLI.TRANSP_WEB value, the 20th permission character, the user who publishes, the
// reserved user given to Publication, and whether PermitePublicar must say yes.
void tst_Publication::permission_data()
{
    QTest::addColumn<QString>("transpWeb");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("reserved");
    QTest::addColumn<bool>("allowed");

    // With publication off in CADCLI, even a user whose right is S is refused.
    QTest::newRow("publication off") << "N"
                                     << "S"
                                     << "0042"
                                     << "" << false;
    QTest::newRow("user without the right") << "S"
                                            << "N"
                                            << "0042"
                                            << "" << false;
    // 0043 has no SENHA row, because allow() inserts only 0042, so the right of 0042 does not
    // carry over.
    QTest::newRow("unknown user") << "S"
                                  << "S"
                                  << "0043"
                                  << "" << false;
    QTest::newRow("allowed user") << "S"
                                  << "S"
                                  << "0042"
                                  << "" << true;
    // An empty user with no reserved user is refused; publication is off here as well.
    QTest::newRow("no reserved user by default") << "N"
                                                 << "S"
                                                 << ""
                                                 << "" << false;
    // When the user equals the configured reserved user, publishing is allowed although TRANSP_WEB
    // is N and the right is N.
    QTest::newRow("reserved user when configured") << "N"
                                                   << "N"
                                                   << "9999"
                                                   << "9999" << true;
}

void tst_Publication::permission()
{
    QFETCH(QString, transpWeb);
    QFETCH(QString, right);
    QFETCH(QString, user);
    QFETCH(QString, reserved);
    QFETCH(bool, allowed);
    // right.at(0) takes the single character of the column, and allow() places it at position 20
    // of the permission.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) { allow(c, transpWeb, right.at(0)); });
    ScriptedInteraction ui;
    // Only an allowed user is asked. For the other rows nothing is expected, so any box shown
    // would make verify() report it.
    if (allowed)
        ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::No, Question);
    // The user and the reserved columns fill the first two members of the brace list; the third
    // stays empty.
    Publication publication(ex.dm(), ui, {user, reserved, {}});
    QCOMPARE(publication.PermitePublicar(), allowed);
    // SALVA_WEB runs in every row, so the refused rows also show that a refused user is neither
    // asked nor causes a row to be written.
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"),
                          QStringLiteral("Finalizado em 31/12/2024"), oneLine(QStringLiteral("x")));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // The question's default button must be No, so dismissing the box without a choice does not
    // publish.
    if (allowed)
        QCOMPARE(ui.shown().first().defaultButton, DialogButton::No);
    QCOMPARE(rows(ex.dm().Conexao()).size(), 0); // nothing written without a Yes
}

void tst_Publication::writesRow()
{
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    // TMPDIR points at an empty folder only during SALVA_WEB, so the end of the test can check
    // that the intermediate PDF file was removed. The old value is restored before the first
    // QVERIFY, which could return early.
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes, Question);
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    // The title holds non-ASCII letters, and RELATORIO must keep them unchanged.
    publication.SALVA_WEB(
        QStringLiteral("BAL_ANX12"), QStringLiteral("ANEXO 12 - Balanço Orçamentário"),
        QStringLiteral("Finalizado em 31/12/2024"), oneLine(QStringLiteral("Primeira")));
    qputenv("TMPDIR", oldTmp);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    sql::Connection &c = ex.dm().Conexao();
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs
        = c.prepare(tx, QStringLiteral(
                            "SELECT CODIGO, DB, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, RELATORIO, "
                            "CODIGOREL, PERIODO, ITEM, PDF, PK_TAB_TRANSP_WEB FROM TAB_TRANSP_WEB"))
              .open(tx);
    QVERIFY(rs.next());
    // Expected values: CODIGO 0, DB -1, EXERCICIO the folder's year as text, ENTIDADE 1, fixed
    // GRUPO and SUBGRUPO, then the title, the code and the period as given; ITEM stays null.
    QCOMPARE(rs.value(0).toInt(), 0);
    QCOMPARE(rs.value(1).toInt(), -1);
    QCOMPARE(rs.value(2).toString(), QStringLiteral("2024"));
    QCOMPARE(rs.value(3).toInt(), 1);
    QCOMPARE(rs.value(4).toString(), QStringLiteral("PRESTACAO"));
    QCOMPARE(rs.value(5).toString(), QStringLiteral("TESSELA"));
    QCOMPARE(rs.value(6).toString(), QStringLiteral("ANEXO 12 - Balanço Orçamentário"));
    QCOMPARE(rs.value(7).toString(), QStringLiteral("BAL_ANX12"));
    QCOMPARE(rs.value(8).toString(), QStringLiteral("Finalizado em 31/12/2024"));
    QVERIFY(rs.value(9).isNull());
    const QByteArray pdf = rs.value(10).toBytes();
    // A stored PDF begins with the "%PDF" header; anything else means the bytes are not the
    // exported document.
    QVERIFY(pdf.startsWith("%PDF"));
    // The bytes are copied to a temporary file because the external pdfinfo tool reads a path.
    // pdfinfo must be found on the PATH, or waitForFinished fails the test.
    QTemporaryFile copy;
    QVERIFY(copy.open());
    copy.write(pdf);
    copy.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {copy.fileName()});
    QVERIFY(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // Checks the Author and Title fields that the PDF export writes into the document's metadata.
    QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Author:\\s+Vestrani"))),
             qPrintable(infoText));
    QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Title:\\s+VELQ"))),
             qPrintable(infoText));
    // The insert leaves the key to the database, so any positive value passes.
    QVERIFY(rs.value(11).toInt64() > 0); // the database assigned the key
    QVERIFY(!rs.next());
    // The PDF went through a fresh file of the temporary folder and is gone.
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_Publication::replacesSameRow_data()
{
    QTest::addColumn<bool>("nullEntity"); // CADCLI.EMPRESA null, as a repaired column leaves it
    QTest::newRow("entity 1") << false;
    QTest::newRow("no entity") << true;
}

void tst_Publication::replacesSameRow()
{
    QFETCH(bool, nullEntity);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        allow(c, QStringLiteral("S"), QLatin1Char('S'));
        if (nullEntity)
            c.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = NULL"));
    });
    ScriptedInteraction ui;
    // Three questions are queued, one for each SALVA_WEB call below; none carries the question
    // text.
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    const QString period = QStringLiteral("Finalizado em 31/12/2024");
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"), period,
                          oneLine(QStringLiteral("A")));
    const QList<Row> first = rows(ex.dm().Conexao());
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"), period,
                          oneLine(QStringLiteral("Segunda versão, mais longa")));
    const QList<Row> second = rows(ex.dm().Conexao());
    // After two publications exactly one queued answer is left, which shows that each call asked
    // exactly once.
    QVERIFY2(ui.pending() == 1, qPrintable(ui.verify()));
    // The same code, title and period keep the row and its key while its PDF changes; the longer
    // text guarantees different bytes.
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].pk, first[0].pk);
    QVERIFY(second[0].pdf != first[0].pdf);
    // Another period is another row.
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01"),
                          QStringLiteral("Período De 01/01/2024 Até 30/06/2024"),
                          oneLine(QStringLiteral("A")));
    // The period is part of what identifies a row, so a different period adds a second row.
    QCOMPARE(rows(ex.dm().Conexao()).size(), 2);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_Publication::replacesRowWithoutPeriod()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        allow(c, QStringLiteral("S"), QLatin1Char('S'));
        // The setup row has key -1 and no PERIODO or PDF, as if written without a period.
        c.execute(QStringLiteral(
            "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, EXERCICIO, ENTIDADE, GRUPO, "
            "SUBGRUPO, RELATORIO, CODIGOREL) VALUES (-1, 0, '2024', 1, 'PRESTACAO', 'TESSELA', "
            "'ANEXO 09', 'BAL_ANX09')"));
    });
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    // The key is read before publishing (-1 from the setup), so the comparison below shows the row
    // was filled in place, not re-keyed.
    const qint64 pk = rows(ex.dm().Conexao()).first().pk;
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    publication.SALVA_WEB(QStringLiteral("BAL_ANX09"), QStringLiteral("ANEXO 09"),
                          QStringLiteral("Finalizado em 31/12/2024"), oneLine(QStringLiteral("x")));
    const QList<Row> after = rows(ex.dm().Conexao());
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].pk, pk);
    // The empty period is replaced by the one published, and the row gains a PDF.
    QCOMPARE(after[0].periodo, QStringLiteral("Finalizado em 31/12/2024"));
    QVERIFY(after[0].pdf.startsWith("%PDF"));
}

// Only the first ampersand of the title is dropped. For example, "ANEXO &01 & Outros &X" is stored
// as "ANEXO 01 & Outros &X".
void tst_Publication::titleAmpersand_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << "ANEXO 01"
                          << "ANEXO 01";
    QTest::newRow("before a letter") << "&ANEXO 01"
                                     << "ANEXO 01";
    QTest::newRow("second stays") << "ANEXO &01 & Outros &X"
                                  << "ANEXO 01 & Outros &X";
}

void tst_Publication::titleAmpersand()
{
    QFETCH(QString, title);
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    // The period "P" is arbitrary; only the stored title is checked.
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), title, QStringLiteral("P"),
                          oneLine(QStringLiteral("x")));
    // QTEST compares against the data row's "stored" column.
    QTEST(rows(ex.dm().Conexao()).first().relatorio, "stored");
}

void tst_Publication::writeErrorIsShown()
{
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    // After the Yes, an "Atenção" box must follow, carrying the server's refusal.
    ui.expectMessage(QStringLiteral("Atenção"));
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    // A code longer than CODIGOREL holds: the server refuses the row.
    publication.SALVA_WEB(QStringLiteral("BAL_ANX01_COM_UM_CODIGO_LONGO_DEMAIS"),
                          QStringLiteral("ANEXO 01"), QStringLiteral("P"),
                          oneLine(QStringLiteral("x")));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // The error box's text begins with the fixed prefix that introduces the error.
    QVERIFY(ui.shown().last().text.startsWith(QStringLiteral("O seguinte erro ocorreu:")));
    // A failed write leaves no row behind.
    QCOMPARE(rows(ex.dm().Conexao()).size(), 0);
}

void tst_Publication::anotherScopeAsks_data()
{
    QTest::addColumn<bool>("replace"); // the answer to the question
    QTest::newRow("Não keeps the consolidated PDF") << false;
    QTest::newRow("Sim replaces it") << true;
}

// The portal keeps one ANEXO 01 per exercise: another scope's publication asks before it replaces
// the one there, the audit keeps every publication with its scope, and a replaced PDF says so.
void tst_Publication::anotherScopeAsks()
{
    QFETCH(bool, replace);
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    ScriptedInteraction ui;
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    const QString period = QStringLiteral("Finalizado em 31/12/2024");
    const QString title = QStringLiteral("ANEXO 01 - Demonstrativo da Receita e Despesa");
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    // The scope is set before the first publication, so the audit records it as CONSOLIDADO.
    publication.setScope(QStringLiteral("CONSOLIDADO"));
    QCOMPARE(publication
                 .SALVA_WEB(QStringLiteral("BAL_ANX01"), title, period,
                            oneLine(QStringLiteral("consolidado")))
                 .status,
             PublicationResult::Status::Published);
    // The same scope again replaces its own PDF without a question.
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    // A second publication in the same scope asks only the usual question and still publishes.
    QCOMPARE(publication
                 .SALVA_WEB(QStringLiteral("BAL_ANX01"), title, period,
                            oneLine(QStringLiteral("consolidado")))
                 .status,
             PublicationResult::Status::Published);
    // The audit is searched by the SHA-256 of the stored PDF, and back() takes the last record
    // found for those bytes.
    const QByteArray consolidated = rows(ex.dm().Conexao()).first().pdf;
    const AuditRecord first
        = PublicationAudit(ex.dm().Conexao()).find(PublicationAudit::sha256Of(consolidated)).back();
    QCOMPARE(first.scope, QStringLiteral("CONSOLIDADO"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    // Switching scope on the same Publication makes the next call of the same code and period meet
    // a row published by another scope.
    publication.setScope(QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL"));
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    // The extra question names the previous scope, the time of the first record (formatted
    // dd/MM/yyyy hh:mm:ss) and the user 0042. Its answer decides the outcome.
    ui.expectMessage(QStringLiteral("Atenção"), replace ? DialogButton::Yes : DialogButton::No,
                     QStringLiteral("O ANEXO 01 no Portal da Transparência é o do escopo "
                                    "CONSOLIDADO, publicado em %1 por 0042. Substituí-lo pelo do "
                                    "escopo ENTIDADE: CÂMARA MUNICIPAL?")
                         .arg(first.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    const PublicationResult second = publication.SALVA_WEB(
        QStringLiteral("BAL_ANX01"), title, period, oneLine(QStringLiteral("entidade")));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // The extra question carries the key substituir_publicacao, the same key BatchInteraction
    // answers in closingScopeOnly.
    QCOMPARE(ui.shown().last().key, QStringLiteral("substituir_publicacao"));
    QCOMPARE(second.status,
             replace ? PublicationResult::Status::Published : PublicationResult::Status::Declined);
    const QList<Row> after = rows(ex.dm().Conexao());
    QCOMPARE(after.size(), 1);
    // With No the consolidated PDF stays byte for byte; with Yes it is replaced.
    QCOMPARE(after[0].pdf == consolidated, !replace);
    // Two consolidated publications plus the entity's one give 3 audit records. A declined
    // publication writes none, which gives 2.
    QCOMPARE(ex.dm()
                 .Conexao()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSELA_PUBLICACAO_AUDITORIA"))
                 .toInt(),
             replace ? 3 : 2);

    // The standing of the first record reads "publicado em … por 0042". Once replaced, it gains "
    // e substituído em … pelo escopo …" with the time of the replacing record.
    const QString standing = publicationStanding(ex.dm(), first);
    const QString publishedAt = QStringLiteral("publicado em %1 por 0042")
                                    .arg(first.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (!replace) {
        QCOMPARE(standing, publishedAt);
        return;
    }
    const AuditRecord entity
        = PublicationAudit(ex.dm().Conexao()).find(PublicationAudit::sha256Of(after[0].pdf)).back();
    QCOMPARE(entity.scope, QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL"));
    QCOMPARE(standing, publishedAt
                           + QStringLiteral(" e substituído em %1 pelo escopo ENTIDADE: CÂMARA "
                                            "MUNICIPAL")
                                 .arg(entity.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    // The entity's own record has no replacement part, since nothing has replaced it.
    QCOMPARE(publicationStanding(ex.dm(), entity),
             QStringLiteral("publicado em %1 por 0042")
                 .arg(entity.at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
}

void tst_Publication::closingScopeOnly_data()
{
    QTest::addColumn<QString>("scope");
    // The answer column's comment names the key; an empty answer means setAnswer is not called.
    QTest::addColumn<QString>("answer"); // substituir_publicacao, empty when not given
    QTest::addColumn<bool>("published");
    // The closing scope publishes with no answer given.
    QTest::newRow("the closing's scope") << "CONSOLIDADO"
                                         << "" << true;
    // Another scope without an answer is withheld, and no row is written.
    QTest::newRow("another scope") << "ENTIDADE: CÂMARA MUNICIPAL"
                                   << "" << false;
    // The same other scope, with substituir_publicacao=sim, publishes.
    QTest::newRow("another scope, told to replace") << "ENTIDADE: CÂMARA MUNICIPAL"
                                                    << "sim" << true;
}

// Without a window only the ledger closing's scope goes to the portal, unless the run is told
// otherwise; every other scope says it was not published and why.
void tst_Publication::closingScopeOnly()
{
    QFETCH(QString, scope);
    QFETCH(QString, answer);
    QFETCH(bool, published);
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    // Batch messages go to stderr. setPublish(true) holds in every row, so the rows differ only in
    // scope and answer.
    BatchInteraction ui(stderr);
    ui.setPublish(true);
    // setAnswer reports whether the key and value were taken; a refused answer fails the row at
    // once.
    if (!answer.isEmpty())
        QVERIFY(ui.setAnswer(QStringLiteral("substituir_publicacao"), answer));
    Publication publication(ex.dm(), ui, {QStringLiteral("0042"), {}, {}});
    // A fresh folder's closing scope is CONSOLIDADO, which is what makes the first data row the
    // closing scope.
    QCOMPARE(Publication::closingScopeCaption(ex.dm().Conexao()), QStringLiteral("CONSOLIDADO"));
    publication.setScopePolicy(Publication::ScopePolicy::ClosingScopeOnly,
                               Publication::closingScopeCaption(ex.dm().Conexao()));
    publication.setScope(scope);
    // The page text is the scope itself, so the PDFs of different rows differ.
    const PublicationResult result
        = publication.SALVA_WEB(QStringLiteral("BAL_ANX01"), QStringLiteral("ANEXO 01 - Receita"),
                                QStringLiteral("Finalizado em 31/12/2024"), oneLine(scope));
    // A scope kept off the portal by policy yields Withheld, distinct from the Declined of a No
    // answer.
    QCOMPARE(result.status, published ? PublicationResult::Status::Published
                                      : PublicationResult::Status::Withheld);
    QCOMPARE(rows(ex.dm().Conexao()).size(), published ? 1 : 0);
    // The reason names the closing scope and the exact key=value answer that would let this scope
    // replace it.
    if (!published)
        QCOMPARE(result.reason,
                 QStringLiteral("não publicado no Portal da Transparência: ele guarda um só ANEXO "
                                "01 por exercício, o do escopo da finalização do diário "
                                "(CONSOLIDADO); para publicar o do escopo ENTIDADE: CÂMARA "
                                "MUNICIPAL no lugar dele, responda substituir_publicacao=sim"));
}

void tst_Publication::publishesTheFileWritten_data()
{
    // The column's comment covers both forms; its rows pick OwnScreenForm or SelfPublisher in the
    // registry below.
    QTest::addColumn<bool>("ownScreen"); // else the form publishes its print itself
    QTest::newRow("own screen") << true;
    QTest::newRow("publishes itself") << false;
}

// A form that publishes its own print publishes the PDF the run wrote, byte for byte, never a
// second render of it (whose clock-stamped bytes would match no file of the run).
void tst_Publication::publishesTheFileWritten()
{
    QFETCH(bool, ownScreen);
    test::ExerciseFolder ex(
        2024, [](sql::Connection &c) { allow(c, QStringLiteral("S"), QLatin1Char('S')); });
    BatchInteraction ui(stderr);
    ui.setPublish(true);
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context);
    StatementRegistry registry;
    // The factory ignores the Interaction it receives and builds the form picked by the data row.
    registry.add(
        QStringLiteral("TFrmAnexo01"),
        [ownScreen](Tdm &dm, const RunContext &run, Interaction &) -> std::unique_ptr<Statement> {
            if (ownScreen)
                return std::make_unique<OwnScreenForm>(dm, run);
            return std::make_unique<SelfPublisher>(dm, run);
        });
    // The runner shares the folder's data module, the consolidation context and scope, the batch
    // interaction and the registry, and publishes as user 0042.
    StatementRunner runner(RunServices{
        ex.dm(), context, scope, ui, registry, ModuleIni(), {QStringLiteral("0042"), {}, {}}, {}});
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("written.pdf"));
    RunRequest request;
    request.entry = 0;
    CheckedPublication checked;
    const RunOutcome outcome = runner.run(
        request,
        [&](Statement &statement, const RunContext &run) {
            // A screen-driven statement goes through its screen-less path first, which for
            // OwnScreenForm already calls SALVA_WEB. The rows count below then shows that path did
            // not add a second row.
            if (screenDriven(statement))
                runOwnScreenWithoutIt(statement);
            QString error;
            // The statement's report is exported to written.pdf; on failure the export's error
            // text becomes the failure message.
            QVERIFY2(
                Publication::ExportaPDF(statement.report(), QStringLiteral("PDF"), pdf, &error),
                qPrintable(error));
            // The file as the run left it: a comment line makes its bytes its own.
            QFile file(pdf);
            // Appending a comment line after the export gives the file bytes that no other render
            // can reproduce.
            QVERIFY(file.open(QIODevice::Append));
            file.write("%written by the run\n");
            file.close();
            // The runner is given the path of the file on disk. The checks below require the row
            // to hold exactly those bytes, appended line included.
            checked
                = runner.publishPrinted(statement, run, QStringLiteral("BAL_ANX01"), {}, pdf, {});
        },
        false);
    // The run must end as Printed, and publishPrinted must report no failure.
    QCOMPARE(outcome, RunOutcome::Printed);
    QVERIFY2(checked.failure.isEmpty(), qPrintable(checked.failure));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QList<Row> published = rows(ex.dm().Conexao());
    QCOMPARE(published.size(), 1);
    // Byte-for-byte equality with the file read back from disk.
    QVERIFY(published[0].pdf == written);
    // Exactly one audit record carries the digest of the written file, so the audit also names the
    // file the run kept.
    const QString digest = PublicationAudit::sha256Of(written);
    QCOMPARE(ex.dm()
                 .Conexao()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSELA_PUBLICACAO_AUDITORIA "
                                        "WHERE SHA256 = ?"),
                         {digest})
                 .toInt(),
             1);
}

// QTEST_MAIN supplies main(), creating the application object before the slots run.
QTEST_MAIN(tst_Publication)
#include "tst_publication.moc"
