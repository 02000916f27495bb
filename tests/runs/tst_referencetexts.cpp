// SPDX-License-Identifier: GPL-3.0-or-later

// Reference page texts: every statement of the selection list printed on the demo exercise S
// (seed 7, consolidated, the ledger's closing) by the batch's statements function, compared with
// the text kept under tests/reference/statements/, one file per list entry. A change of output
// shows in review as a diff of those files: run with TESSELA_REGENERATE_REFERENCES=1 to rewrite
// them, then look at `git diff tests/reference`.
//
// What could vary between runs is fixed by the run's request: the print time (every report prints
// as of 31/01/2025 09:00), the user (0042), the answers to the statements' questions (the batch's
// defaults). A statement the batch did not print keeps its batch line instead of a page
// ("recusado: …", "não disponível nesta versão"). Nothing else is masked: referenceText() is the
// one place where a variable part would be masked, and it has none to mask.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "pagetexts.h"
#include "statementsbatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace tessela;

namespace {

QString referenceFolder()
{
    return QStringLiteral(TESSELA_REFERENCE_DIR "/statements");
}

// "01_BAL_ANX02a.txt": the list position, then the statement's file code.
QString referenceName(int entry)
{
    return QStringLiteral("%1_%2.txt")
        .arg(entry, 2, 10, QLatin1Char('0'))
        .arg(runs::fileCode(entry));
}

bool regenerating()
{
    return qEnvironmentVariable("TESSELA_REGENERATE_REFERENCES") == QLatin1String("1");
}

// The text kept for an entry: its page text when the batch printed it, else what the batch said
// of it. The one place where a part that varies from run to run would be masked.
QString referenceText(const QString &batchLine, const std::map<int, QString> &pages, int entry)
{
    const bool printed = batchLine.contains(QStringLiteral(" -> "));
    if (printed && pages.count(entry))
        return pages.at(entry);
    return QStringLiteral("(não impresso) ") + batchLine.section(QStringLiteral(": "), 1) + u'\n';
}

} // namespace

class tst_ReferenceTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statement_data();
    void statement();
    void noOtherReferenceFiles();

private:
    QTemporaryDir m_dir;
    std::map<int, QString> m_texts; // by list entry, as referenceText() gives them
};

void tst_ReferenceTexts::initTestCase()
{
    QElapsedTimer timer;
    timer.start();
    database::DemoExercise({2024, database::DemoSize::S, 7}).createFolder(m_dir.path());
    const qint64 generated = timer.restart();

    Tdm dm(DataModuleSettings::fromEnvironment(m_dir.path() + u'/'));
    StatementRegistry forms;
    runs::registerAvailableStatements(forms);
    test::PageTextRecorder recorder(forms, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    runs::BatchInteraction ui(lines);
    QString error;
    std::optional<runs::StatementsBatchOptions> options = runs::parseStatementsArguments(
        {QStringLiteral("--all"), QStringLiteral("--out"), m_dir.path() + QStringLiteral("/out")},
        ui, &error);
    QVERIFY2(options, qPrintable(error));
    options->user = QStringLiteral("0042");
    options->formats.pdf = false; // the pages are the same; no PDF is needed to read them
    runs::runStatementsBatch(dm, recorder.registry(), ui, *options, lines);
    std::fclose(lines);
    const qint64 printed = timer.elapsed();

    const QStringList batchLines = QString::fromUtf8(log.readAll()).split(u'\n');
    for (int entry = 0; entry < runs::entryCount(); ++entry) {
        const QString name
            = QStringLiteral("%1 %2").arg(entry, 2).arg(runs::entryText(entry).simplified());
        const auto line = std::find_if(batchLines.cbegin(), batchLines.cend(),
                                       [&](const QString &l) { return l.startsWith(name); });
        QVERIFY2(line != batchLines.cend(), qPrintable(name));
        m_texts[entry] = referenceText(*line, recorder.texts(), entry);
    }
    qInfo("demo S generated in %.1f s; %d statements printed in %.1f s", generated / 1000.0,
          int(recorder.texts().size()), printed / 1000.0);

    if (regenerating()) {
        QDir folder(referenceFolder());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        for (const QString &old : folder.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QVERIFY(folder.remove(old));
        for (const auto &[entry, text] : m_texts) {
            QFile file(folder.filePath(referenceName(entry)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        qInfo("reference page texts rewritten in %s", qPrintable(referenceFolder()));
    }
}

void tst_ReferenceTexts::statement_data()
{
    QTest::addColumn<int>("entry");
    for (int entry = 0; entry < runs::entryCount(); ++entry)
        QTest::addRow("%s", qPrintable(referenceName(entry))) << entry;
}

void tst_ReferenceTexts::statement()
{
    QFETCH(int, entry);
    QFile file(QDir(referenceFolder()).filePath(referenceName(entry)));
    QVERIFY2(
        file.open(QIODevice::ReadOnly),
        qPrintable(file.fileName()
                   + QStringLiteral(" is missing (TESSELA_REGENERATE_REFERENCES=1 writes it)")));
    const QString expected = QString::fromUtf8(file.readAll());
    const QString &printed = m_texts.at(entry);
    if (printed != expected)
        QFAIL(qPrintable(runs::entryText(entry).simplified()
                         + QStringLiteral(" prints differently from ") + file.fileName() + u'\n'
                         + test::firstDifference(expected, printed)));
}

void tst_ReferenceTexts::noOtherReferenceFiles()
{
    QStringList expected;
    for (int entry = 0; entry < runs::entryCount(); ++entry)
        expected << referenceName(entry);
    expected.sort();
    QCOMPARE(QDir(referenceFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name),
             expected);
}

QTEST_MAIN(tst_ReferenceTexts)
#include "tst_referencetexts.moc"
