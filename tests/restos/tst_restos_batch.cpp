// tessela-batch restos: the register and the summary written as PDFs from FRESPA as it stands,
// the stored layout it prints when several are marked as default, and the arguments and refusals
// that stop it.

#include "layoutjson.h"
#include "report.h"
#include "restosfixture.h"
#include "restoslayout.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using tessela::test::RestosExercise;

namespace {

// The text of a PDF; empty when pdftotext is missing.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_RestosBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void program_data();
    void program();
};

void tst_RestosBatch::program_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("file");         // written in the output folder, empty for none
    QTest::addColumn<QString>("contains");     // in the file's text, or in the messages
    QTest::addColumn<QStringList>("defaults"); // stored layouts of the register marked as default
    const QString out = QStringLiteral("@OUT@");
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
    QTest::newRow("entity code that is not digits")
        << QStringList{"--register", "2", "--scope", "entidade:1 OR 1=1", "--out", out} << 2 << ""
        << "--scope espera" << QStringList();
    QTest::newRow("health with a link")
        << QStringList{"--register", "5", "--vinculo", "001/110", "--out", out} << 2 << ""
        << "as seleções 5 e 6 não aceitam --vinculo" << QStringList();
    QTest::newRow("register without a folder")
        << QStringList{"--register", "2"} << 2 << ""
        << "--register e --summary pedem --out DIR" << QStringList();
    // Two layouts marked as default, no one at the screen: the run names one, or is refused
    // with their names before anything is computed or written.
    const QStringList two{"MEU A", "MEU B"};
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
    ex.db().execute(QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, TIPO, DATAE, EXTRA, INSC, APAGAR, PROCESSADO, "
        "NPROCESSADO, CODIF, VINGRUPO, VINCODIGO) VALUES "
        "(1, 1, 2, 'NV', '2024-03-05', 'N', 'S', 300, 0, 300, 1, '001', '110')"));
    ex.release(); // the program opens the embedded database itself
    QTemporaryDir out;
    args.replaceInStrings(QStringLiteral("@OUT@"), out.path());
    QProcess batch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    batch.setProcessEnvironment(environment);
    batch.start(QStringLiteral(TESSELA_BATCH),
                QStringList{QStringLiteral("--ini"), ex.path(), QStringLiteral("--user"),
                            QStringLiteral("0042"), QStringLiteral("restos")}
                    + args);
    QVERIFY(batch.waitForFinished(120000));
    const QString messages = QString::fromUtf8(batch.readAllStandardOutput())
                             + QString::fromUtf8(batch.readAllStandardError());
    QVERIFY2(batch.exitCode() == exitCode, qPrintable(messages));
    if (file.isEmpty()) {
        QVERIFY2(messages.contains(contains), qPrintable(messages));
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    const QString path = QDir(out.path()).filePath(file);
    QVERIFY2(QFile::exists(path), qPrintable(messages));
    const QString text = pdfText(path);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.contains(contains), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_RestosBatch)
#include "tst_restos_batch.moc"
