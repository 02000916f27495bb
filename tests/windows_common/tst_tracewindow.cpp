// SPDX-License-Identifier: GPL-3.0-or-later

// The trace window, headless, on a generated exercise: a double click on an amount of Anexo 01's
// preview opens the rows behind it, read on a thread and connection of their own, with the sum
// beside the printed amount; a difference is shown in red and in words; the rows are saved as
// CSV; a window closed while it reads leaves nothing behind.

#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "previewdialogs.h"
#include "previewwindow.h"
#include "scriptedinteraction.h"
#include "tracewindow.h"
#include "uanexo01.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::runs;

namespace {

class NoDialogs : public report::PreviewDialogs
{
public:
    QString saveFileName(QWidget *, const QString &) override { return {}; }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    void showError(QWidget *, const QString &) override {}
};

RunContext consolidatedAnexo01()
{
    RunContext run;
    run.entry = 0;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

bool waitTraced(TraceWindow &window)
{
    if (window.trace() || !window.failure().isEmpty())
        return true;
    QSignalSpy traced(&window, &TraceWindow::traced);
    return traced.wait(120000);
}

} // namespace

class tst_TraceWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickOpensTheRows();
    void differenceInRed();
    void closedWhileReading();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<TFrmAnexo01> m_anexo01;
    // An expenditure line's amount and the trace it opens.
    PrintedAmount m_amount;
    TraceSource m_source;
};

void tst_TraceWindow::initTestCase()
{
    QVERIFY(report::registerBundledFonts().isEmpty());
    database::DemoExercise({2024, database::DemoSize::S, 2}).createFolder(m_dir.path());
    m_dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(m_dir.path() + u'/'));
    m_ui = std::make_unique<ScriptedInteraction>();
    m_anexo01 = std::make_unique<TFrmAnexo01>(*m_dm, consolidatedAnexo01(), *m_ui);
    for (const PrintedAmount &a : printedAmounts(m_anexo01->report(), *m_anexo01))
        if (a.origin.pipeline == QLatin1String("DBPIPPASSIVO") && !a.origin.isSum()
            && a.line != QLatin1String("SUPERAVIT CORRENTE")) {
            m_amount = a;
            break;
        }
    QVERIFY(!m_amount.text.isEmpty());
    m_source = *m_anexo01->traceOf(m_amount.origin);
}

void tst_TraceWindow::cleanupTestCase()
{
    m_anexo01.reset();
    m_dm.reset();
}

void tst_TraceWindow::doubleClickOpensTheRows()
{
    NoDialogs dialogs;
    report::PreviewWindow preview(m_anexo01->report(), dialogs);
    openTracesFromPreview(preview, *m_anexo01, m_dm->Conexao().params(), *m_ui);
    preview.resize(1000, 800);
    preview.show();
    preview.completePages();
    preview.showPage(m_amount.page);
    // The printed text of the amount on its page.
    const report::TextPrimitive *printed = nullptr;
    for (const report::Primitive &p : preview.pages()[std::size_t(m_amount.page - 1)].primitives)
        if (const auto *t = std::get_if<report::TextPrimitive>(&p))
            if (t->origin.pipeline == m_amount.origin.pipeline
                && t->origin.row == m_amount.origin.row && t->origin.field == m_amount.origin.field
                && !t->origin.isSum())
                printed = t;
    QVERIFY(printed);
    QSignalSpy activated(&preview, &report::PreviewWindow::textActivated);
    QTest::mouseDClick(preview.pageView(), Qt::LeftButton, {},
                       preview.viewPoint(printed->box.center()));
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).value<report::TextPrimitive>().text, printed->text);
    auto *window = preview.findChild<TraceWindow *>(QStringLiteral("TraceWindow"));
    QVERIFY(window);
    QVERIFY(waitTraced(*window));
    QVERIFY2(window->failure().isEmpty(), qPrintable(window->failure()));
    QVERIFY(window->readOffTheWindowThread());
    QVERIFY(window->rowCount() > 0);
    QCOMPARE(window->rowCount(), int(window->trace()->rows.size()));
    QCOMPARE(window->sumText(), QStringLiteral("Soma: ") + m_amount.text);
    QCOMPARE(window->printedText(), QStringLiteral("Valor impresso: ") + m_amount.text);
    QCOMPARE(window->differenceText(), QStringLiteral("Diferença: 0,00"));
    QVERIFY(!window->differenceInRed());
    QVERIFY(window->verdictText().startsWith(QStringLiteral("Os registros somam exatamente")));
    // The heading names the column as printed, not the field behind it.
    QVERIFY2(!m_amount.caption.isEmpty() && m_amount.caption != m_amount.column,
             qPrintable(m_amount.caption + u'/' + m_amount.column));
    QVERIFY2(window->headingText().contains(m_amount.caption.toHtmlEscaped()),
             qPrintable(window->headingText()));
    QVERIFY(!window->headingText().contains(m_amount.column));

    // Saved as CSV where the user says; a cancelled choice writes nothing.
    const QString file = m_dir.filePath(QStringLiteral("registros.csv"));
    m_ui->expectSaveFile(QStringLiteral("Salvar registros"), file);
    QVERIFY(window->saveCsv());
    // It says where the rows went.
    QCOMPARE(window->savedText(),
             QStringLiteral("Registros salvos em ") + QDir::toNativeSeparators(file));
    m_ui->expectSaveFile(QStringLiteral("Salvar registros"), QString());
    QVERIFY(!window->saveCsv());
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), QByteArray("\xEF\xBB\xBF") + traceCsv(*window->trace()).toUtf8());
    QVERIFY2(m_ui->verify().isEmpty(), qPrintable(m_ui->verify()));
}

void tst_TraceWindow::differenceInRed()
{
    PrintedAmount wrong = m_amount;
    wrong.amount += Money::fromCents(1);
    TraceWindow window(m_dm->Conexao().params(), wrong, m_source, *m_ui);
    QVERIFY(waitTraced(window));
    QVERIFY(window.differenceInRed());
    QCOMPARE(window.differenceText(), QStringLiteral("Diferença: 0,01"));
    QVERIFY(window.verdictText().startsWith(QStringLiteral("Diferença de 0,01: o valor impresso")));
}

void tst_TraceWindow::closedWhileReading()
{
    QPointer<TraceWindow> window
        = new TraceWindow(m_dm->Conexao().params(), m_amount, m_source, *m_ui);
    window->show();
    window->close(); // deleted on close, its reading cancelled or done
    QTRY_VERIFY(window.isNull());
    // The main connection still answers.
    QVERIFY(m_dm->Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt() > 0);
}

QTEST_MAIN(tst_TraceWindow)
#include "tst_tracewindow.moc"
