// SPDX-License-Identifier: GPL-3.0-or-later

// The period a page prints is the period its figures cover. On the demo exercise S (seed 7) the
// batch prints a statement of each family under a typed period ending 30/09/2024, once starting
// on 1 January and once on 1 July: a statement whose figures add up from 1 January prints the
// same figures and the same period both times ("Período: 01/01/2024 a 30/09/2024") and the run
// says once that the typed start does not apply to it; a statement whose figures cover the typed
// period alone (Anexo 02A) prints other figures and the typed period.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "pagetexts.h"
#include "statementsbatch.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace tessela;

namespace {

// The entries printed: Anexo 01, 02A and 10 (budget), Anexo 09 (programme).
const QList<int> Entries{0, 1, 9, 10};

// What one batch run printed: the page text by entry and the batch's own lines.
struct Printed
{
    std::map<int, QString> pages;
    QString log;
};

// The page text without its period line: the figures and every other line.
QString withoutPeriod(const QString &page)
{
    QStringList lines = page.split(u'\n');
    for (QString &line : lines)
        line.remove(QRegularExpression(QStringLiteral("Período: \\S+ a \\S+")));
    return lines.join(u'\n');
}

} // namespace

class tst_PrintedPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void period_data();
    void period();

private:
    Printed print(const QString &from);

    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    Printed m_january; // typed period 01/01/2024 to 30/09/2024
    Printed m_july;    // typed period 01/07/2024 to 30/09/2024
};

Printed tst_PrintedPeriod::print(const QString &from)
{
    StatementRegistry forms;
    runs::registerAvailableStatements(forms);
    test::PageTextRecorder recorder(forms, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
    QTemporaryFile log;
    if (!log.open())
        return {};
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    runs::BatchInteraction ui(lines);
    QStringList entries;
    for (int entry : Entries)
        entries << QString::number(entry);
    QString error;
    std::optional<runs::StatementsBatchOptions> options = runs::parseStatementsArguments(
        {QStringLiteral("--statement"), entries.join(u','), QStringLiteral("--from"), from,
         QStringLiteral("--to"), QStringLiteral("30/09/2024"), QStringLiteral("--out"),
         m_dir.path() + QStringLiteral("/out")},
        ui, &error);
    if (!options) {
        std::fclose(lines);
        qWarning("%s", qPrintable(error));
        return {};
    }
    options->user = QStringLiteral("0042");
    options->formats.pdf = false;
    runs::runStatementsBatch(*m_dm, recorder.registry(), ui, *options, lines);
    std::fclose(lines);
    return {recorder.texts(), QString::fromUtf8(log.readAll())};
}

void tst_PrintedPeriod::initTestCase()
{
    database::DemoExercise({2024, database::DemoSize::S, 7}).createFolder(m_dir.path());
    m_dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(m_dir.path() + u'/'));
    m_january = print(QStringLiteral("01/01/2024"));
    m_july = print(QStringLiteral("01/07/2024"));
    QCOMPARE(int(m_january.pages.size()), int(Entries.size()));
    QCOMPARE(int(m_july.pages.size()), int(Entries.size()));
}

void tst_PrintedPeriod::period_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromJanuary");
    QTest::newRow("Anexo 01") << 0 << "Anexo 01" << true;
    QTest::newRow("Anexo 02A") << 1 << "Anexo 02A" << false;
    QTest::newRow("Anexo 09") << 9 << "Anexo 09" << true;
    QTest::newRow("Anexo 10") << 10 << "Anexo 10" << true;
}

void tst_PrintedPeriod::period()
{
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(bool, fromJanuary);
    const QString january = m_january.pages.at(entry);
    const QString july = m_july.pages.at(entry);
    const QString wholePeriod = QStringLiteral("Período: 01/01/2024 a 30/09/2024");
    const QString typedPeriod = QStringLiteral("Período: 01/07/2024 a 30/09/2024");
    const QString notApplied = QStringLiteral("O %1 acumula desde 01/01/2024: a data inicial "
                                              "01/07/2024 não se aplica a ele.")
                                   .arg(name);
    QVERIFY2(january.contains(wholePeriod), qPrintable(january.left(600)));
    QVERIFY(!m_january.log.contains(QStringLiteral("acumula desde")));
    if (fromJanuary) {
        // The same figures under the same period, and the run says why, once.
        QVERIFY2(july.contains(wholePeriod), qPrintable(july.left(600)));
        QVERIFY(!july.contains(typedPeriod));
        QCOMPARE(july, january);
        QCOMPARE(m_july.log.count(notApplied), 1);
    } else {
        // Other figures under the typed period, and nothing to say.
        QVERIFY2(july.contains(typedPeriod), qPrintable(july.left(600)));
        QVERIFY(withoutPeriod(july) != withoutPeriod(january));
        QVERIFY(!m_july.log.contains(QStringLiteral("O %1 acumula").arg(name)));
    }
}

QTEST_MAIN(tst_PrintedPeriod)
#include "tst_printedperiod.moc"
