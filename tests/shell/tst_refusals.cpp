// SPDX-License-Identifier: GPL-3.0-or-later

// The module's refusals are UserError with the Portuguese text the user reads: an amount beyond
// Money, a CADCLI column the database lacks, a template file that is not a layout, a
// configuration file that cannot be written.

#include "cadcli.h"
#include "inifile.h"
#include "layoutjson.h"
#include "money.h"
#include "numberformat.h"
#include "tempdatabase.h"
#include "usererror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>
#include <map>

using namespace tessela;

namespace {

// Runs each refusal case and checks that it arrives as a UserError. Its message must equal the
// expected Portuguese text, or begin with it when that text ends in an ellipsis, and what() must
// carry the same text. refusals() maps the data rows' names to lambdas; each lambda receives a
// fresh temporary folder, and one that returns normally fails the test. This schema is only for
// the cadcli column case: it gives TCadCli a database whose CADCLI table lacks the column asked
// for.
const char *const Fixture = R"(
CREATE TABLE CADCLI (MEXER VARCHAR(4), EST CHAR(2), CGC VARCHAR(18), CLNT1 VARCHAR(80), CONTROLE_RESERVA CHAR(1),
  CID VARCHAR(40), ENDERE VARCHAR(200), TRAVA DATE, TRAVADIARIO DATE, TRANSP_WEB CHAR(1));
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));
CREATE TABLE CONFIG_VELQ (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), VALOR VARCHAR(200));
CREATE TABLE VERSAO (NROSCRIPT INTEGER);
SET TERM ^ ;
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
DECLARE VARIABLE R INTEGER;
BEGIN
  R = RDB$SET_CONTEXT('USER_SESSION', NOME, VALOR);
END^
SET TERM ; ^
INSERT INTO CADCLI (MEXER, EST, CGC, CLNT1, CONTROLE_RESERVA, CID, ENDERE, TRAVA)
  VALUES ('2024', 'SP', '12.345.678/0001-90', 'PREFEITURA MUNICIPAL DE SÃO TOMÉ', 'S', 'São Tomé', 'Praça da Matriz, 1', '2024-03-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');
INSERT INTO CONFIG_VELQ VALUES ('TESSELA', 'MODELO', '  2009  ');
)";

// One message shared by the typed and product cases, so both overflow paths must produce identical
// text.
const QString OutOfRange = QStringLiteral("O valor excede o limite que o módulo aceita "
                                          "(922.337.203.685.477,5807, positivo ou negativo).");

// What each case does; the data rows name them.
const std::map<QString, std::function<void(const QString &folder)>> &refusals()
{
    // Built once on first call; the lambdas that do not touch files ignore the folder.
    static const std::map<QString, std::function<void(const QString &)>> cases{
        {QStringLiteral("typed amount"),
         [](const QString &) {
             // The number has seventeen integer digits, more than Money holds, so parsing must
             // refuse rather than wrap.
             parseFormattedAmount(u"99.999.999.999.999.999,00");
         }},
        {QStringLiteral("computed amount"),
         [](const QString &) {
             // NaN gets its own "not a number" message, not the out-of-range one.
             Money::fromDouble(std::numeric_limits<double>::quiet_NaN());
         }},
        {QStringLiteral("product"),
         [](const QString &) {
             // (max / 2) × 3 is about one and a half times qint64's maximum, so the product must
             // be caught before it wraps to a negative raw value.
             Money::fromRaw(std::numeric_limits<qint64>::max() / 2).multipliedBy(3);
         }},
        {QStringLiteral("cadcli column"),
         [](const QString &) {
             test::TempDatabase db(QString::fromUtf8(Fixture));
             // INEXISTENTE is not among the fixture's CADCLI columns, so the lookup must throw.
             TCadCli(db.connection(), -1).GetCampo(QStringLiteral("INEXISTENTE"));
         }},
        {QStringLiteral("template"),
         [](const QString &folder) {
             QFile file(folder + QStringLiteral("/layout.json"));
             // A failing QVERIFY only returns from this lambda, so the test then also reaches
             // QFAIL.
             QVERIFY(file.open(QIODevice::WriteOnly));
             // Well-formed JSON that is not a layout; the message continues after the colon with
             // varying text, so only its beginning is compared.
             file.write("{\"formato\": \"planilha\"}");
             file.close();
             report::loadTemplateFile(file.fileName());
         }},
        {QStringLiteral("configuration file"),
         [](const QString &folder) {
             // The folder "falta" is never created and save does not create it, so save is where
             // the refusal comes from.
             IniFile ini(folder + QStringLiteral("/falta/Tessela.ini"));
             ini.writeString(u"TESSELA", u"MODELO", u"2009");
             ini.save();
         }},
    };
    return cases;
}

} // namespace

class tst_Refusals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusal_data();
    void refusal();
};

void tst_Refusals::refusal_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("text"); // the whole text; or its beginning when it ends in "…"
    QTest::newRow("typed amount") << "typed amount" << OutOfRange;
    QTest::newRow("computed amount") << "computed amount"
                                     << "O valor calculado não é um número (infinito ou "
                                        "indefinido, como numa divisão por zero).";
    QTest::newRow("product") << "product" << OutOfRange;
    // The \r\n is part of the expected text, so the line break is compared too.
    QTest::newRow("cadcli column")
        << "cadcli column"
        << "Campo: INEXISTENTE não encontrado na tabela cadcli.\r\nPor favor atualizar o sistema "
           "ou entra em contato com o nosso suporte";
    QTest::newRow("template") << "template"
                              << "O arquivo não é um layout de relatório válido: …";
    QTest::newRow("configuration file") << "configuration file"
                                        << "Não foi possível gravar …";
}

void tst_Refusals::refusal()
{
    QFETCH(QString, refusal);
    QFETCH(QString, text);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    try {
        // at() throws std::out_of_range for a row name missing from the map, and that is not
        // caught here.
        refusals().at(refusal)(folder.path());
        QFAIL("nothing was refused");
    } catch (const UserError &e) {
        // U+2026 is the ellipsis marker from the data rows; chopped(1) removes it and keeps the
        // colon and space before it as part of the prefix.
        if (text.endsWith(QChar(0x2026)))
            QVERIFY2(e.message().startsWith(text.chopped(1)), qPrintable(e.message()));
        else
            QCOMPARE(e.message(), text);
        // what() must be the UTF-8 form of message(), so accented text survives a catch by
        // std::exception.
        QCOMPARE(QString::fromUtf8(e.what()), e.message());
    }
}

QTEST_GUILESS_MAIN(tst_Refusals)
#include "tst_refusals.moc"
