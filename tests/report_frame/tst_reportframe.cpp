// SPDX-License-Identifier: GPL-3.0-or-later

// The common report frame: page set-ups, entity block, caption, page numbers, title, footer,
// DtFinal, the signature regions with their geometry, the logo rule and the number formats.
#include "numberformat.h"
#include "report.h"
#include "reportframe.h"
#include "textdump.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace tessela;
using namespace tessela::report;
using namespace tessela::frame;

namespace {

// A solid 30×30 picture encoded as PNG in memory; it fills the logo source's LOGO field.
QByteArray picture()
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The three data sources of the frame, as the data module fills them.
struct FrameSources
{
    // One row in each source; the entity fields appear in the header lines of the dumps, and
    // RODAPE prints only when the layout asks for the footer text.
    TablePipeline cliente{{"CLNT1", "ENDERE", "CGC", "MEXER", "RODAPE"}};
    // Under the logo rule, MOSTRA decides whether the picture prints.
    TablePipeline logo{{"LOGO", "MOSTRA"}};
    // Three signature blocks, left, centre and right, each with a name, a role and a CPF, in that
    // order.
    TablePipeline assinatura{{"NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA", "NOME_CENTRO",
                              "CARGO_CENTRO", "CPF_CENTRO", "NOME_DIREITA", "CARGO_DIREITA",
                              "CPF_DIREITA"}};
    // The statement's own detail rows: one large positive amount and one negative amount.
    TablePipeline rows{{"NOME", "VALOR"}};

    // mostra is written into the logo row, so the logo test can vary it; the other tests keep "S".
    explicit FrameSources(const QString &mostra = "S")
    {
        cliente.addRow({"PREFEITURA MUNICIPAL DE SANTA LUZIA", "RUA DAS FLORES, 100 - CENTRO",
                        "12.345.678/0001-90", "2024", "Rodapé da entidade"});
        logo.addRow({picture(), mostra});
        assinatura.addRow({"ANA PREFEITA", "Prefeita", "CPF 111.111.111-11", "BRUNO CONTADOR",
                           "Contador", "CPF 222.222.222-22", "CARLA TESOUREIRA", "Tesoureira",
                           "CPF 333.333.333-33"});
        rows.addRow({"Receita Tributária", Money::fromCents(123456789)});
        rows.addRow({"Transferências Correntes", Money::fromCents(-5050)});
    }

    // Binds each source under the pipeline name the frame layout uses, plus "rows" for the detail
    // band; the report is given their addresses, so each test keeps FrameSources alive while the
    // report is used.
    void attach(Report &report) const
    {
        report.setPipeline(PipelineCliente, &cliente);
        report.setPipeline(PipelineLogotipo, &logo);
        report.setPipeline(PipelineAssinatura, &assinatura);
        report.setPipeline("rows", &rows);
    }
};

// Builds the frame layout with the sample title and adds a 4-unit detail band: the name at the
// left, and the value right-aligned from 120 to 180 with the amount format.
ReportLayout statement(FrameFamily family, PageNumberStyle numbers, bool rodape = false)
{
    ReportLayout layout
        = frameLayout(family, "ANEXO 99 - DEMONSTRATIVO DE EXEMPLO", numbers, rodape);
    layout.pipeline = "rows";
    ReportItem name;
    name.kind = ItemKind::DataText;
    name.field = "NOME";
    name.geometry = QRectF(0, 0, 100, 3.5);
    ReportItem value = name;
    value.field = "VALOR";
    value.displayFormat = FormatoValor;
    value.alignment = Alignment::Right;
    value.geometry = QRectF(120, 0, 60, 3.5);
    layout.detail.height = 4;
    layout.detail.items = {name, value};
    return layout;
}

// Collects the page's texts in primitive order; the signature test relies on that order to find
// the role and CPF right after a name.
std::vector<const TextPrimitive *> texts(const Page &page)
{
    std::vector<const TextPrimitive *> out;
    for (const auto &p : page.primitives)
        if (const auto *t = std::get_if<TextPrimitive>(&p))
            out.push_back(t);
    return out;
}

// Returns the first text that matches exactly, or nullptr when none does.
const TextPrimitive *findText(const Page &page, const QString &text)
{
    for (const auto *t : texts(page))
        if (t->text == text)
            return t;
    return nullptr;
}

} // namespace

class TestReportFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageSetups_data();
    void pageSetups();
    void sampleStatementDump_data();
    void sampleStatementDump();
    void signatureRegions_data();
    void signatureRegions();
    void logoRule_data();
    void logoRule();
    void numberFormats_data();
    void numberFormats();
};

void TestReportFrame::pageSetups_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<double>("left");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("printableWidth");
    // The printable width is the paper width less both side margins: 297 − 6.35 − 6.35 = 284.3,
    // and with the wide left margin 215.9 − 11.35 − 6.35 = 198.2.
    QTest::newRow("landscape") << int(FrameFamily::Landscape) << 6.35 << QSizeF(297, 210) << 284.3;
    QTest::newRow("portrait") << int(FrameFamily::Portrait) << 6.35 << QSizeF(215.9, 279.4)
                              << 203.2;
    QTest::newRow("portrait, wide left")
        << int(FrameFamily::Portrait) << 11.35 << QSizeF(215.9, 279.4) << 198.2;
    QTest::newRow("letter landscape")
        << int(FrameFamily::LetterLandscape) << 11.35 << QSizeF(279.4, 215.9) << 261.7;
}

void TestReportFrame::pageSetups()
{
    QFETCH(int, family);
    QFETCH(double, left);
    QFETCH(QSizeF, size);
    QFETCH(double, printableWidth);
    const PageSetup page = pageSetup(FrameFamily(family), left);
    QCOMPARE(page.pageSize(), size);
    QCOMPARE(page.leftMargin, left);
    // Only the left margin follows the argument; top, bottom and right stay at 6.35.
    QCOMPARE(page.topMargin, 6.35);
    QCOMPARE(page.bottomMargin, 6.35);
    QCOMPARE(page.rightMargin, 6.35);
    QCOMPARE(page.printableWidth(), printableWidth);
}

void TestReportFrame::sampleStatementDump_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<bool>("rodape");
    QTest::addColumn<QString>("dataFinal");
    QTest::addColumn<QString>("dump");

    // FrameRun's first three flags switch the left, centre and right signatures; only the right
    // one is on, so only that block prints, after the date line.
    QTest::newRow("landscape") << int(FrameFamily::Landscape) << int(PageNumberStyle::PageOfCount)
                               << false << "Santa Luzia, 31 de dezembro de 2024"
                               << "--- page 1/1 ---\n"
                                  "PREFEITURA MUNICIPAL DE SANTA LUZIA\n"
                                  "RUA DAS FLORES, 100 - CENTRO\n"
                                  "12.345.678/0001-90 | Exercício: | 2024\n"
                                  "CONSOLIDADO DA PREFEITURA | Pag. 01 de 01\n"
                                  "ANEXO 99 - DEMONSTRATIVO DE EXEMPLO\n"
                                  "Receita Tributária | 1.234.567,89\n"
                                  "Transferências Correntes | -50,50\n"
                                  "Santa Luzia, 31 de dezembro de 2024\n"
                                  "CARLA TESOUREIRA\nTesoureira\nCPF 333.333.333-33\n";
    // Portrait with the short page style: the title comes before the caption line, which carries
    // "pag 01"; the empty date prints no date line, and the footer text ends the page.
    QTest::newRow("portrait with RODAPE, no date")
        << int(FrameFamily::Portrait) << int(PageNumberStyle::Short) << true << ""
        << "--- page 1/1 ---\n"
           "PREFEITURA MUNICIPAL DE SANTA LUZIA\n"
           "RUA DAS FLORES, 100 - CENTRO\n"
           "12.345.678/0001-90 | Exercício: | 2024\n"
           "ANEXO 99 - DEMONSTRATIVO DE EXEMPLO\n"
           "CONSOLIDADO DA PREFEITURA | pag 01\n"
           "Receita Tributária | 1.234.567,89\n"
           "Transferências Correntes | -50,50\n"
           "CARLA TESOUREIRA\nTesoureira\nCPF 333.333.333-33\n"
           "Rodapé da entidade\n";
}

void TestReportFrame::sampleStatementDump()
{
    QFETCH(int, family);
    QFETCH(int, numbers);
    QFETCH(bool, rodape);
    QFETCH(QString, dataFinal);
    QFETCH(QString, dump);
    FrameSources sources;
    ReportLayout layout = statement(FrameFamily(family), PageNumberStyle(numbers), rodape);
    // The date, the caption and the signature switches are applied to the layout before the Report
    // is constructed from it.
    applyRun(layout, FrameRun{false, false, true, dataFinal, "CONSOLIDADO DA PREFEITURA"});
    Report report(layout);
    sources.attach(report);
    // The pages are laid out once and reused for both the dump and the rule search.
    const auto pages = report.pages();
    QCOMPARE(textDump(pages), dump);
    // The footer rule sits at the bottom of the page, full width.
    const double width = layout.page.printableWidth();
    const double bottom = layout.page.pageSize().height() - layout.page.bottomMargin;
    bool footerRule = false;
    // Looks for a line exactly as long as the printable width, lying 1 unit below the top of the
    // page footer band, that is at bottom − footer height + 1.
    for (const auto &p : pages[0].primitives)
        if (const auto *l = std::get_if<LinePrimitive>(&p))
            footerRule
                = footerRule
                  || (qFuzzyCompare(l->line.length(), width)
                      && qAbs(l->line.y1() - (bottom - layout.pageFooter.height + 1)) < 1e-6);
    QVERIFY(footerRule);
}

void TestReportFrame::signatureRegions_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<bool>>("switches");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("ruleStarts"); // mm from the left edge of the printable area
    QTest::addColumn<double>("ruleWidth");
    // Rule starts are measured from the left edge of the printable area; a portrait rule is 54
    // wide and a landscape rule 73.6.
    QTest::newRow("portrait, all")
        << int(FrameFamily::Portrait) << QList<bool>{true, true, true}
        << QStringList{"ANA PREFEITA", "BRUNO CONTADOR", "CARLA TESOUREIRA"}
        << QList<double>{20.9 + 2, 79.4 + 2, 138.1 + 2} << 54.0;
    QTest::newRow("portrait, right only")
        << int(FrameFamily::Portrait) << QList<bool>{false, false, true}
        << QStringList{"CARLA TESOUREIRA"} << QList<double>{138.1 + 2} << 54.0;
    QTest::newRow("landscape, left and centre")
        << int(FrameFamily::Landscape) << QList<bool>{true, true, false}
        << QStringList{"ANA PREFEITA", "BRUNO CONTADOR"} << QList<double>{15.6 + 3.4, 102.1 + 3.4}
        << 73.6;
    // With every block off, the date still prints, and no name or rule does.
    QTest::newRow("none") << int(FrameFamily::Landscape) << QList<bool>{false, false, false}
                          << QStringList{} << QList<double>{} << 73.6;
}

void TestReportFrame::signatureRegions()
{
    QFETCH(int, family);
    QFETCH(QList<bool>, switches);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, ruleStarts);
    QFETCH(double, ruleWidth);
    FrameSources sources;
    ReportLayout layout = statement(FrameFamily(family), PageNumberStyle::Plain);
    applyRun(layout, FrameRun{switches[0], switches[1], switches[2], "31/12/2024", "X"});
    Report report(layout);
    sources.attach(report);
    // Only the first page is examined; the two detail rows fit on it.
    const Page page = report.pages().front();
    const double left = layout.page.leftMargin;

    const TextPrimitive *date = findText(page, "31/12/2024");
    QVERIFY(date);
    QStringList printed;
    QList<double> starts;
    for (const QString &name : names) {
        const TextPrimitive *t = findText(page, name);
        QVERIFY2(t, qPrintable(name));
        printed << name;
        // Name 1.6 mm under the rule, role 3.7 mm lower, CPF another 3.7 mm lower.
        const auto all = texts(page);
        // Texts come in primitive order, so the role and the CPF must be the two texts right after
        // the name.
        const auto at = std::find(all.begin(), all.end(), t);
        QVERIFY(at + 2 < all.end());
        QVERIFY(qAbs((*(at + 1))->box.top() - t->box.top() - 3.7) < 1e-6);
        QVERIFY(qAbs((*(at + 2))->box.top() - t->box.top() - 7.4) < 1e-6);
        QVERIFY((*(at + 2))->text.startsWith("CPF"));
        // A block's rule is the line lying 1.6 above the name's top and spanning the name's
        // horizontal centre; its width is checked and its start recorded.
        for (const auto &p : page.primitives)
            if (const auto *l = std::get_if<LinePrimitive>(&p);
                l && qAbs(t->box.top() - 1.6 - l->line.y1()) < 1e-6
                && l->line.x1() < t->box.center().x() && l->line.x2() > t->box.center().x()) {
                QVERIFY(qAbs(l->line.length() - ruleWidth) < 1e-6);
                starts << l->line.x1() - left;
            }
    }
    // Equal counts, together with the starts matching in order below, tie one rule to each printed
    // name.
    QCOMPARE(starts.size(), ruleStarts.size());
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY2(qAbs(starts[i] - ruleStarts[i]) < 1e-6, qPrintable(QString::number(starts[i])));
    // Nothing of a hidden block prints.
    for (const char *other : {"ANA PREFEITA", "BRUNO CONTADOR", "CARLA TESOUREIRA"})
        if (!names.contains(other))
            QVERIFY(!findText(page, other));
}

void TestReportFrame::logoRule_data()
{
    QTest::addColumn<QString>("mostra");
    QTest::addColumn<bool>("byMostra");
    QTest::addColumn<bool>("printed");
    QTest::newRow("MOSTRA S") << "S" << true << true;
    QTest::newRow("MOSTRA N") << "N" << true << false;
    QTest::newRow("MOSTRA empty") << "" << true << false;
    // With byMostra false the picture prints whatever MOSTRA holds.
    QTest::newRow("always printed (Anexo 01)") << "N" << false << true;
}

void TestReportFrame::logoRule()
{
    QFETCH(QString, mostra);
    QFETCH(bool, byMostra);
    QFETCH(bool, printed);
    FrameSources sources(mostra);
    ReportLayout layout = statement(FrameFamily::Portrait, PageNumberStyle::Plain);
    // logoShown evaluates the rule on its own; applyLogoRule then changes the layout, and the
    // laid-out page must agree with it.
    QCOMPARE(logoShown(&sources.logo, byMostra), printed);
    applyLogoRule(layout, &sources.logo, byMostra);
    Report report(layout);
    sources.attach(report);
    const Page page = report.pages().front();
    int pictures = 0;
    // Counts image primitives; when the logo is shown the page carries exactly one picture.
    for (const auto &p : page.primitives)
        pictures += std::holds_alternative<ImagePrimitive>(p);
    QCOMPARE(pictures, printed ? 1 : 0);
    // The entity text keeps its place with or without the picture.
    const TextPrimitive *name = findText(page, "PREFEITURA MUNICIPAL DE SANTA LUZIA");
    QVERIFY(name);
    // The entity name starts 24 past the left margin whether the picture is there or not, so
    // hiding the logo does not shift the header.
    QCOMPARE(name->box.left(), layout.page.leftMargin + 24);
}

void TestReportFrame::numberFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // FormatoValor groups thousands with points, uses a comma for the cents and rounds to two
    // places: 1234567.891 becomes 1.234.567,89.
    QTest::newRow("amount") << FormatoValor << 1234567.891 << "1.234.567,89";
    QTest::newRow("negative amount") << FormatoValor << -0.5 << "-0,50";
    QTest::newRow("group total in parentheses")
        << FormatoValorParenteses << -1234.5 << "(1.234,50)";
    // FormatoDigito prints the integer followed by a point; FormatoDoisDigitos first pads it to
    // two digits, so 7 becomes 07.
    QTest::newRow("digit with point") << FormatoDigito << 3.0 << "3.";
    QTest::newRow("two digits with point") << FormatoDoisDigitos << 7.0 << "07.";
    QTest::newRow("integer") << FormatoInteiro << 42.0 << "42";
}

void TestReportFrame::numberFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The value is wrapped from a double and formatted directly with the format string, without
    // any report or pipeline.
    QCOMPARE(ReportValue(value).format(format), text);
}

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
