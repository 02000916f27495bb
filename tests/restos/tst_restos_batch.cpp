// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-batch restos: the register and the summary written as PDFs from FRESPA as it stands,
// the stored layout it prints when several are marked as default, and the arguments and refusals
// that stop it.

#include "layoutjson.h"
#include "linkview.h"
#include "report.h"
#include "restosfixture.h"
#include "restoslayout.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using tessela::test::RestosExercise;

namespace {

// Runs tessela-batch on the exercise (released first); the exit code, and the messages in *text.
int runBatch(RestosExercise &ex, const QStringList &args, QString *text)
{
    ex.release(); // the program opens the embedded database itself
    QProcess batch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    batch.setProcessEnvironment(environment);
    // TESSELA_BATCH is the program path fixed at build time. The fixed arguments point --ini at
    // the folder holding VELQ.INI, run as user 0042 and select the restos command before the row's
    // own arguments.
    batch.start(QStringLiteral(TESSELA_BATCH),
                QStringList{QStringLiteral("--ini"), ex.path(), QStringLiteral("--user"),
                            QStringLiteral("0042"), QStringLiteral("restos")}
                    + args);
    // After 120 seconds the run counts as -1, an exit code no data row expects, so a hang fails
    // the comparison instead of blocking the suite.
    if (!batch.waitForFinished(120000))
        return -1;
    *text = QString::fromUtf8(batch.readAllStandardOutput())
            + QString::fromUtf8(batch.readAllStandardError());
    return batch.exitCode();
}

// The text of a PDF; empty when pdftotext is missing.
QString pdfText(const QString &path)
{
    QProcess p;
    // -layout keeps the columns side by side, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A program that does not finish within 60 seconds gives an empty text, which program() treats
    // as pdftotext missing.
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each private slot is one test; a slot with a _data twin runs once for each row that twin adds.
class tst_RestosBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void program_data();
    void program();
    void apurarAfterAWithdrawalByHand_data();
    void apurarAfterAWithdrawalByHand();
    void summaryCsv();
};

// @OUT@ marks where --out points and is replaced in program() by a fresh temporary directory. In
// these rows exit 0 comes with a written file, 1 with a refusal about the exercise's data, and 2
// with a refusal of the arguments or of the layout choice.
void tst_RestosBatch::program_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("file");         // written in the output folder, empty for none
    QTest::addColumn<QString>("contains");     // in the file's text, or in the messages
    QTest::addColumn<QStringList>("defaults"); // stored layouts of the register marked as default
    const QString out = QStringLiteral("@OUT@");
    // Entity 2 is the EMPRESA of the one FRESPA row that program() writes.
    QTest::newRow("register of one entity by number")
        << QStringList{"--register", "3",          "--order", "numero",
                       "--scope",    "entidade:2", "--out",   out}
        << 0 << "restos_registro.pdf"
        << "RESTOS A PAGAR INSCRITOS DO EXERCÍCIO 2024" << QStringList();
    QTest::newRow("summary") << QStringList{"--summary", "--out", out} << 0 << "restos_resumo.pdf"
                             << "TOTAL GERAL" << QStringList();
    QTest::newRow("period without its end")
        << QStringList{"--register", "8", "--from", "01/01/2024", "--out", out} << 1 << ""
        << "ENTRE COM A DATA FINAL!" << QStringList();
    QTest::newRow("no such selection") << QStringList{"--register", "9", "--out", out} << 2 << ""
                                       << "--register espera uma seleção de 1 a 8" << QStringList();
    // An entity code with SQL text in it is refused with exit 2, and the output folder stays
    // empty.
    QTest::newRow("entity code that is not digits")
        << QStringList{"--register", "2", "--scope", "entidade:1 OR 1=1", "--out", out} << 2 << ""
        << "código de entidade inválido (só dígitos): 1 OR 1=1" << QStringList();
    // Entity 9 passes the digit check but is not among the fixture's TABEMPRESA rows 1 and 2, so
    // the refusal comes with exit 1.
    QTest::newRow("entity the exercise does not hold")
        << QStringList{"--register", "2", "--scope", "entidade:9", "--out", out} << 1 << ""
        << "A entidade 9 não existe neste exercício." << QStringList();
    QTest::newRow("health with a link")
        << QStringList{"--register", "5", "--vinculo", "001/110", "--out", out} << 2 << ""
        << "as seleções 5 e 6 não aceitam --vinculo" << QStringList();
    QTest::newRow("register without a folder")
        << QStringList{"--register", "2"} << 2 << ""
        << "--register e --summary pedem --out DIR" << QStringList();
    // Two layouts marked as default, no one at the screen: the run names one, or is refused
    // with their names before anything is computed or written.
    const QStringList two{"MEU A", "MEU B"};
    // With defaults given, program() stores one register layout per name, each marked PADRAO 'S'.
    QTest::newRow("several defaults, none named")
        << QStringList{"--register", "2", "--out", out} << 2 << ""
        << "Selecione um layout deseja usar para imprimir! Marcados como padrão para o registro: "
           "MEU A, MEU B. Informe --answer layout=NOME."
        << two;
    QTest::newRow("several defaults, one named")
        << QStringList{"--register", "2", "--answer", "layout=MEU B", "--out", out} << 0
        << "restos_registro.pdf"
        << "Folha de MEU B" << two;
    QTest::newRow("several defaults, another name")
        << QStringList{"--register", "2", "--answer", "layout=OUTRO", "--out", out} << 2 << ""
        << "o layout \"OUTRO\" não é um dos marcados como padrão para o registro: MEU A, MEU B."
        << two;
}

// Each default name becomes a copy of the stock register layout whose ppPagina text is "Folha de "
// plus the name, so the PDF's text shows which layout was printed. Keys count from 1.
void tst_RestosBatch::program()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, file);
    QFETCH(QString, contains);
    QFETCH(QStringList, defaults);

    RestosExercise ex;
    int key = 0;
    for (const QString &name : defaults) {
        tessela::report::ReportLayout mine = tessela::restos::relatorio();
        mine.findItem(QStringLiteral("ppPagina"))->text = QStringLiteral("Folha de ") + name;
        ex.db().execute(
            QStringLiteral("INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, PASTA, CODIGO, NOME, "
                           "TIPO, MODIFICADO, LAYOUT, FORMULARIO, COMPONENTE, PADRAO) VALUES "
                           "(?, 0, 0, ?, 1, ?, ?, 'FRMTESSELARP', 'RELATORIO', 'S')"),
            {++key, name, QDateTime(QDate(2024, 3, 1), QTime(9, 30)),
             tessela::sql::Binary{tessela::report::saveTemplate(mine)}});
    }
    // One inscribed, non-processed row of 300 for entity 2 is written straight into FRESPA, so the
    // register has something to print without a computation.
    ex.db().execute(QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, TIPO, DATAE, EXTRA, INSC, APAGAR, PROCESSADO, "
        "NPROCESSADO, CODIF, VINGRUPO, VINCODIGO) VALUES "
        "(1, 1, 2, 'NV', '2024-03-05', 'N', 'S', 300, 0, 300, 1, '001', '110')"));
    QTemporaryDir out;
    // replaceInStrings swaps the placeholder inside each argument for the folder's path.
    args.replaceInStrings(QStringLiteral("@OUT@"), out.path());
    QString messages;
    const int rc = runBatch(ex, args, &messages);
    QVERIFY2(rc == exitCode, qPrintable(messages));
    // A refused run must leave the output folder empty, which shows that nothing is written before
    // the refusal.
    if (file.isEmpty()) {
        QVERIFY2(messages.contains(contains), qPrintable(messages));
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    const QString path = QDir(out.path()).filePath(file);
    QVERIFY2(QFile::exists(path), qPrintable(messages));
    const QString text = pdfText(path);
    // The file's existence is already checked, so only the text check is skipped.
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.contains(contains), qPrintable(text));
}

// insc is commitment 2's INSC after the run. It was set to N by hand, and only the answer
// descartar_ajustes=sim brings it back to S.
void tst_RestosBatch::apurarAfterAWithdrawalByHand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("insc"); // of the withdrawn commitment afterwards
    QTest::addColumn<QString>("contains");
    QTest::newRow("refused without the answer")
        << QStringList{"--apurar"} << 1 << "N"
        << "tessela-batch restos: não apurado: 1 empenho(s) retirado(s) à mão da inscrição "
           "voltaria(m) a ser inscrito(s); para descartar esses ajustes, repita com --answer "
           "descartar_ajustes=sim";
    // With no arguments at all the program still computes and is refused the same way.
    QTest::newRow("refused by the computation alone too") << QStringList{} << 1 << "N"
                                                          << "não apurado: 1 empenho(s)";
    QTest::newRow("answered: discarded")
        << QStringList{"--apurar", "--answer", "descartar_ajustes=sim"} << 0 << "S"
        << "Apurar Restos à Pagar: 1 empenho foi retirado à mão";
    // An answer value other than sim is rejected with exit 2, and INSC stays N.
    QTest::newRow("no such value")
        << QStringList{"--answer", "descartar_ajustes=talvez"} << 2 << "N"
        << "valor inválido para descartar_ajustes";
}

// A computation would inscribe again what was withdrawn by hand: headless it is refused unless
// the answer says to discard the withdrawals.
void tst_RestosBatch::apurarAfterAWithdrawalByHand()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, insc);
    QFETCH(QString, contains);

    // Commitment 2 is wholly non-processed, so the computation inscribes it; it is then withdrawn
    // by hand, which leaves INSC N.
    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment(
        {.pkemp = 2, .apagar = Money::fromCents(30000), .naoProcessado = Money::fromCents(30000)});
    {
        ScriptedInteraction ui;
        // One message titled Tessela is expected from apurar().
        ui.expectMessage(QStringLiteral("Tessela"));
        restos::RestosVinc restos(ex.dm(), ui);
        QVERIFY(restos.apurar());
        QVERIFY(restos.link().cdsRP_Insc().locate(QStringLiteral("PKEMP"), {2}));
        QCOMPARE(restos.link().withdrawCurrent(), restos::HandChange::Saved);
    }
    // INSC N before the run is the state from which every row starts.
    QCOMPARE(ex.insc(2), QStringLiteral("N"));
    QString messages;
    const int rc = runBatch(ex, args, &messages);
    QVERIFY2(rc == exitCode, qPrintable(messages));
    QVERIFY2(messages.contains(contains), qPrintable(messages));
    QCOMPARE(ex.insc(2), insc);
}

// The computation's summary in DIR/restos_resumo.csv is the program's CSV: byte-order mark, ';'
// between the fields, amounts with a decimal comma.
void tst_RestosBatch::summaryCsv()
{
    // Only --out is given: the default run computes and writes the summary CSV into the folder.
    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment(
        {.pkemp = 2, .apagar = Money::fromCents(30000), .naoProcessado = Money::fromCents(30000)});
    QTemporaryDir out;
    QString messages;
    QCOMPARE(runBatch(ex, {QStringLiteral("--out"), out.path()}, &messages), 0);
    QFile file(QDir(out.path()).filePath(QStringLiteral("restos_resumo.csv")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(messages));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the UTF-8 byte-order mark are cut off before decoding. Lines end in CRLF,
    // and empty ones are dropped.
    const QStringList rows
        = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(rows.size() >= 2, qPrintable(rows.join(u'|')));
    QCOMPARE(rows.front(), QStringLiteral("EMPRESA;VINGRUPO;VINCODIGO;CA;DISPONIVEL;RP_ANT_PROC;"
                                          "RP_ANT_NPROC;RP_INSC_PROC;RP_INSC_NPROC;SALDO_FINAL;"
                                          "APAGAR"));
    // An optional minus, digits, a comma and two to four decimals: "300,00" and "-5,1234" match,
    // while "300.00" and "300" do not.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]+,[0-9]{2,4}$"));
    bool inscribed = false;
    // Each data row has the header's 11 fields, and fields 4 to 10, DISPONIVEL to APAGAR, must all
    // be amounts.
    for (const QString &row : rows.mid(1)) {
        const QStringList fields = row.split(u';');
        QCOMPARE(fields.size(), qsizetype(11));
        for (qsizetype i = 4; i < fields.size(); ++i)
            QVERIFY2(amount.match(fields[i]).hasMatch(), qPrintable(row));
        // Field 8 is RP_INSC_NPROC. Commitment 2's 300.00 non-processed, printed as "300,00", must
        // appear in some row.
        inscribed = inscribed || fields[8] == QLatin1String("300,00");
    }
    QVERIFY2(inscribed, qPrintable(rows.join(u'|')));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, with no GUI, and runs the slots.
QTEST_GUILESS_MAIN(tst_RestosBatch)
#include "tst_restos_batch.moc"
