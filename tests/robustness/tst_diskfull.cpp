// SPDX-License-Identifier: GPL-3.0-or-later

// The disk fills while a file is rewritten: a PDF, the CSV and JSON twins, a working file of the
// debt statements and an ini file are each written once on a small filesystem of their own, the
// filesystem is then filled, and the rewrite fails. The previous file stays whole under its name,
// nothing else is left behind, and the failure says "disco cheio" with the file's path.
//
// The small filesystem is a tmpfs the test mounts, which needs root (as CI runs); elsewhere the
// test is skipped with the reason.

#include "dataset.h"
#include "datasetfile.h"
#include "inifile.h"
#include "opendata.h"
#include "page.h"
#include "pdfexport.h"
#include "report.h"
#include "samplereport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

#include <unistd.h>

using namespace tessela;

namespace {

// A tmpfs of a few hundred kilobytes mounted on a temporary folder for the life of the object.
class SmallDisk
{
public:
    SmallDisk()
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("mounting a small filesystem needs root");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=512k"), QStringLiteral("tmpfs"), m_dir.path()});
        if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
            m_why = QStringLiteral("mount -t tmpfs failed: ")
                    + QString::fromLocal8Bit(mount.readAllStandardError());
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Takes every byte left with a filler file.
    void fill() const
    {
        QFile filler(m_dir.filePath(QStringLiteral("enchimento")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

    QStringList files() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("enchimento"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A rewrite of one kind of file: writes the file (version 1 small, version 2 larger) and returns
// the failure's text, empty on success.
using Writer = std::function<QString(const QString &path, int version)>;

QString writePdf(const QString &path, int version)
{
    report::PdfDocument pdf(path);
    for (int number = 0; number < version * 20; ++number) {
        report::Page page;
        page.size = QSizeF(210, 297);
        for (int line = 0; line < 40; ++line) {
            report::TextPrimitive text;
            text.box = QRectF(10, 10 + line * 6, 190, 6);
            text.x = 10;
            text.baseline = 15 + line * 6;
            text.text = QStringLiteral("Versão %1, página %2, linha %3 %4")
                            .arg(version)
                            .arg(number)
                            .arg(line)
                            .arg(QString(line * 2, QLatin1Char('x')));
            page.primitives.emplace_back(text);
        }
        pdf.addPage(page, version * 20);
    }
    return pdf.finish() ? QString() : pdf.errorText();
}

QString writeTwin(const QString &path, int version)
{
    const std::unique_ptr<report::TablePipeline> rows = report::test::sampleRows(version * 400);
    report::Report report(report::test::sampleLayout());
    report.setPipeline(QStringLiteral("rows"), rows.get());
    runs::TwinHeader header;
    header.code = QStringLiteral("BAL_ANX01");
    QString error;
    const QString base = path.chopped(4); // the twin's name without ".csv"
    return runs::writeTwins(report, header, {false, true, false}, base, &error) ? QString() : error;
}

QString writeDataSet(const QString &path, int version)
{
    DataSet ds(QStringLiteral("cdsAnexo16"));
    ds.addField(QStringLiteral("LINHA"), FieldType::Integer);
    ds.addField(QStringLiteral("TITCO"), FieldType::Text, 60);
    for (int row = 0; row < version * 4000; ++row)
        ds.appendRecord({row, QStringLiteral("LEI %1/20%2").arg(row).arg(version)});
    try {
        saveDataSet(ds, path);
        return {};
    } catch (const DataSetError &e) {
        return e.message();
    }
}

QString writeIni(const QString &path, int version)
{
    IniFile ini(path);
    for (int key = 0; key < version * 4000; ++key)
        ini.writeInteger(QStringLiteral("TESSELA"), QStringLiteral("CHAVE%1").arg(key), version);
    try {
        ini.save();
        return {};
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

class tst_DiskFull : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rewriteKeepsThePreviousFile_data();
    void rewriteKeepsThePreviousFile();
};

Q_DECLARE_METATYPE(Writer)

void tst_DiskFull::rewriteKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Writer>("write");
    QTest::newRow("PDF") << QStringLiteral("BAL_ANX01.pdf") << Writer(writePdf);
    QTest::newRow("CSV twin") << QStringLiteral("BAL_ANX01.csv") << Writer(writeTwin);
    QTest::newRow("debt working file") << QStringLiteral("ANEXO16.XML") << Writer(writeDataSet);
    QTest::newRow("ini") << QStringLiteral("Tessela.ini") << Writer(writeIni);
}

void tst_DiskFull::rewriteKeepsThePreviousFile()
{
    QFETCH(QString, name);
    QFETCH(Writer, write);
    const SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString path = disk.path(name);
    QCOMPARE(write(path, 1), QString());
    const QByteArray previous = contents(path);
    QVERIFY(!previous.isEmpty());

    disk.fill();
    const QString failure = write(path, 2);
    QVERIFY2(failure.contains(QStringLiteral("disco cheio")), qPrintable(failure));
    QVERIFY2(failure.contains(path), qPrintable(failure));
    QCOMPARE(contents(path), previous);
    QCOMPARE(disk.files(), QStringList{name});
}

QTEST_MAIN(tst_DiskFull)
#include "tst_diskfull.moc"
