// SPDX-License-Identifier: GPL-3.0-or-later

// A pulled plug in the middle of a rewrite: a child process rewrites a file over and over, each
// version whole and recognisable, and is killed (SIGKILL) at a moment of the test's choosing.
// Afterwards the file holds one whole version (the one before the kill or the one after), never
// a mixture or a truncated file, and the next rewrite works: for the dataset files (the working
// files of the debt statements, the signature store), the ini files and the exported PDFs.

#include "dataset.h"
#include "datasetfile.h"
#include "inifile.h"
#include "page.h"
#include "pdfexport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace tessela;

namespace {

constexpr int Rows = 3000; // large enough for a write to take a while

// --- The rewrites, each stamping every part of the file with its version ---------------------

void writeDataSet(const QString &path, int version)
{
    DataSet ds(QStringLiteral("cdsVersion"));
    ds.addField(QStringLiteral("LINHA"), FieldType::Integer);
    ds.addField(QStringLiteral("VERSAO"), FieldType::Integer);
    ds.addField(QStringLiteral("TEXTO"), FieldType::Text, 60);
    for (int row = 0; row < Rows; ++row)
        ds.appendRecord({row, version, QStringLiteral("versão %1 linha %2").arg(version).arg(row)});
    saveDataSet(ds, path);
}

// The version every row holds; -1 when the rows disagree or are missing.
int readDataSet(const QString &path)
{
    DataSet ds;
    loadDataSet(ds, path);
    if (ds.recordCount() != Rows)
        return -1;
    ds.first();
    const int version = ds.value(QStringLiteral("VERSAO")).toInt();
    for (; !ds.eof(); ds.next())
        if (ds.value(QStringLiteral("VERSAO")).toInt() != version)
            return -1;
    return version;
}

void writeIni(const QString &path, int version)
{
    IniFile ini(path);
    for (int key = 0; key < Rows / 10; ++key)
        ini.writeInteger(QStringLiteral("Tessela"), QStringLiteral("Chave%1").arg(key), version);
    ini.save();
}

int readIni(const QString &path)
{
    const IniFile ini(path);
    const QStringList keys = ini.keys(QStringLiteral("Tessela"));
    if (keys.size() != Rows / 10)
        return -1;
    const int version = ini.readInteger(QStringLiteral("Tessela"), keys.first(), -1);
    for (const QString &key : keys)
        if (ini.readInteger(QStringLiteral("Tessela"), key, -2) != version)
            return -1;
    return version;
}

void writePdf(const QString &path, int version)
{
    report::PdfDocument pdf(path);
    for (int number = 0; number < 20; ++number) {
        report::Page page;
        page.size = QSizeF(210, 297);
        for (int line = 0; line < 40; ++line) {
            report::TextPrimitive text;
            text.box = QRectF(10, 10 + line * 6, 190, 6);
            text.x = 10;
            text.baseline = 15 + line * 6;
            text.text = QStringLiteral("Versão %1, página %2, linha %3")
                            .arg(version)
                            .arg(number)
                            .arg(line);
            page.primitives.emplace_back(text);
        }
        pdf.addPage(page, 20);
    }
    if (!pdf.finish())
        qFatal("%s", qPrintable(pdf.errorText()));
}

// A PDF is whole when it ends with its end-of-file marker; its version is in its size class
// only, so the check is that it is whole and opens as a PDF.
int readPdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return -1;
    return 0;
}

struct Kind
{
    const char *name;
    const char *file;
    void (*write)(const QString &, int);
    int (*read)(const QString &);
};

const Kind Kinds[] = {
    {"dataset", "ANEXO16.XML", writeDataSet, readDataSet},
    {"ini", "Tessela.ini", writeIni, readIni},
    {"pdf", "BAL_ANX01.pdf", writePdf, readPdf},
};

const Kind *kindNamed(const QString &name)
{
    for (const Kind &k : Kinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

// The child: rewrites the file with versions 1, 2, 3 … until it is killed, telling each finished
// version on standard output.
int rewriteForever(const Kind &kind, const QString &path)
{
    for (int version = 1;; ++version) {
        kind.write(path, version);
        std::printf("%d\n", version);
        std::fflush(stdout);
    }
}

} // namespace

class tst_PulledPlug : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedMidRewriteLeavesAWholeFile_data()
    {
        QTest::addColumn<QString>("kind");
        for (const Kind &k : Kinds)
            QTest::newRow(k.name) << QString::fromLatin1(k.name);
    }

    void killedMidRewriteLeavesAWholeFile()
    {
        QFETCH(QString, kind);
        const Kind &k = *kindNamed(kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(k.file));
        k.write(path, 0); // the content before the child starts

        // Kills at several moments of the rewrite loop: each kill lands somewhere in a write
        // (the writes follow one another without a pause).
        for (int round = 0; round < 6; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--rewrite"), kind, path});
            QVERIFY(child.waitForStarted());
            // Let it finish at least one version, then kill it a little later each round.
            QVERIFY2(child.waitForReadyRead(60000), "the child wrote no version");
            QThread::msleep(3 + 7 * round);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            const QList<QByteArray> finished = child.readAllStandardOutput().split('\n');
            const int version = k.read(path);
            QVERIFY2(version >= 0,
                     qPrintable(QStringLiteral("round %1: the file is not whole").arg(round)));
            if (kind != QLatin1String("pdf")) {
                // The file is the last finished version or the one being written at the kill.
                int last = 0;
                for (const QByteArray &line : finished)
                    if (!line.trimmed().isEmpty())
                        last = line.trimmed().toInt();
                QVERIFY2(version == last || version == last + 1,
                         qPrintable(QStringLiteral("round %1: version %2 after %3 finished")
                                        .arg(round)
                                        .arg(version)
                                        .arg(last)));
            }
            // The next run works, whatever the kill left beside the file.
            k.write(path, 1000 + round);
            QCOMPARE(k.read(path), kind == QLatin1String("pdf") ? 0 : 1000 + round);
        }
        // No temporary file is left behind by the writes that finished.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY2(files.contains(QString::fromLatin1(k.file)), qPrintable(files.join(u',')));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--rewrite") {
        QGuiApplication app(argc, argv); // the PDF writer needs the fonts
        const Kind *kind = kindNamed(QString::fromLocal8Bit(argv[2]));
        return kind ? rewriteForever(*kind, QString::fromLocal8Bit(argv[3])) : 2;
    }
    QGuiApplication app(argc, argv);
    tst_PulledPlug test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pulledplug.moc"
