// SPDX-License-Identifier: GPL-3.0-or-later

// Pagination: group breaks, keep together, reprinted headers, wrapped text over pages,
// side-by-side sub-reports, hidden regions, sums computed ahead, the page count and the origin
// every printed text keeps.
#include "datapipeline.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "samplereport.h"
#include "textdump.h"

#include <QtTest>

#include <functional>

using namespace tessela;
using namespace tessela::report;

namespace {

// A small page: 100 x 50 mm, 5 mm margins, a 5 mm page header with "page/pages": a body of 35 mm,
// seven 5 mm bands.
ReportLayout smallPage()
{
    ReportLayout layout;
    layout.page.paper = Paper::Custom;
    layout.page.customSize = QSizeF(100, 50);
    layout.page.leftMargin = layout.page.topMargin = 5;
    layout.page.rightMargin = layout.page.bottomMargin = 5;
    layout.pageHeader.height = 5;
    ReportItem number;
    number.kind = ItemKind::SystemValue;
    number.text = QStringLiteral("pag {page}/{pages}");
    number.geometry = QRectF(0, 0, 90, 4);
    number.alignment = Alignment::Right;
    layout.pageHeader.items.push_back(number);
    return layout;
}

// Builds a text item. A label keeps the string as its fixed text; every other kind keeps it as the
// field to read, chosen by the conditional on the assignment target.
ReportItem text(ItemKind kind, const QString &textOrField, QRectF geometry)
{
    ReportItem item;
    item.kind = kind;
    (kind == ItemKind::Label ? item.text : item.field) = textOrField;
    item.geometry = geometry;
    return item;
}

Band band(double height, std::vector<ReportItem> items)
{
    Band b;
    b.height = height;
    b.items = std::move(items);
    return b;
}

// Rows "G" (group), "NOME", "VALOR" with n rows per group letter.
std::unique_ptr<TablePipeline> groupedRows(const std::vector<std::pair<QString, int>> &groups)
{
    // Each group letter g gets n rows named g1 to gn in lower case, with VALOR worth i whole units
    // (100*i cents). A group of n rows therefore sums to n(n+1)/2; for example, 3 rows give 6,00.
    auto rows = std::make_unique<TablePipeline>(QStringList{"G", "NOME", "VALOR"});
    for (const auto &[g, n] : groups)
        for (int i = 1; i <= n; ++i)
            rows->addRow({g, g.toLower() + QString::number(i), Money::fromCents(100 * i)});
    return rows;
}

// One group breaks on G. Its header prints the letter and a Sum of VALOR tied to the group, so the
// header must show the total of rows that print only after it. The detail prints NOME.
ReportLayout groupedLayout(bool newPage, bool keepTogether, bool reprint)
{
    ReportLayout layout = smallPage();
    layout.pipeline = QStringLiteral("rows");
    Group g;
    g.name = QStringLiteral("grupo");
    g.breakField = QStringLiteral("G");
    g.newPage = newPage;
    g.keepTogether = keepTogether;
    g.reprintHeader = reprint;
    ReportItem sum = text(ItemKind::Sum, "VALOR", QRectF(60, 0, 30, 4));
    sum.sumGroup = QStringLiteral("grupo");
    sum.displayFormat = QStringLiteral("#,0.00;-#,0.00");
    sum.alignment = Alignment::Right;
    g.header = band(5, {text(ItemKind::DataText, "G", QRectF(0, 0, 30, 4)), sum});
    layout.groups.push_back(g);
    layout.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(5, 0, 30, 4))});
    return layout;
}

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the test functions; the check expects registerBundledFonts to return an
    // empty list, since measuring and wrapping below use these fonts.
    void initTestCase() { QVERIFY(registerBundledFonts().isEmpty()); }
    void groups_data();
    void groups();
    void wrappedTextLongerThanAPage();
    void sideBySideSubReports();
    void hiddenRegionsKeepTheirPlace();
    void hooksChangeTextWeightAndVisibility();
    void nestedNewPageGroupsShareTheirPage();
    void emptyPipelinePrintsTitleAndSummary();
    void bandPrintingNothingTakesNoPage_data();
    void bandPrintingNothingTakesNoPage();
    void reportSumAndBlankWhenZero();
    void printedTextsKeepTheirOrigin();
};

void TestPagination::groups_data()
{
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<bool>("reprint");
    // sizes is the number of rows in groups A, B, C in turn, and dump is the whole expected text
    // dump.
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("dump");

    // Each group opens its own page: A sums 1+2 = 3,00, B 1+2+3 = 6,00 and C 1,00.
    QTest::newRow("new page per group") << true << false << false << QList<int>{2, 3, 1}
                                        << "--- page 1/3 ---\npag 1/3\nA | 3,00\na1\na2\n"
                                           "--- page 2/3 ---\npag 2/3\nB | 6,00\nb1\nb2\nb3\n"
                                           "--- page 3/3 ---\npag 3/3\nC | 1,00\nc1\n";
    // With no page breaks, page 1 takes A's header, its four rows, B's header and b1: the seven
    // bands the 35 mm body fits. b2 and b3 go to page 2.
    QTest::newRow("groups run on")
        << false << false << false << QList<int>{4, 3}
        << "--- page 1/2 ---\npag 1/2\nA | 10,00\na1\na2\na3\na4\nB | 6,00\nb1\n"
           "--- page 2/2 ---\npag 2/2\nb2\nb3\n";
    // B's header and three rows need four bands, but only two remain after A, so the whole group
    // moves to page 2.
    QTest::newRow("keep together moves the group down")
        << false << true << false << QList<int>{4, 3}
        << "--- page 1/2 ---\npag 1/2\nA | 10,00\na1\na2\na3\na4\n"
           "--- page 2/2 ---\npag 2/2\nB | 6,00\nb1\nb2\nb3\n";
    // Nine 5 mm rows: the header and a1 to a6 fill page 1. Page 2 repeats the header with the full
    // sum 45,00, which is 1+2+...+9.
    QTest::newRow("header reprinted on the next page")
        << false << false << true << QList<int>{9}
        << "--- page 1/2 ---\npag 1/2\nA | 45,00\na1\na2\na3\na4\na5\na6\n"
           "--- page 2/2 ---\npag 2/2\nA | 45,00\na7\na8\na9\n";
    // The same rows without the reprint, so page 2 starts directly with a7.
    QTest::newRow("header not reprinted")
        << false << false << false << QList<int>{9}
        << "--- page 1/2 ---\npag 1/2\nA | 45,00\na1\na2\na3\na4\na5\na6\n"
           "--- page 2/2 ---\npag 2/2\na7\na8\na9\n";
}

void TestPagination::groups()
{
    QFETCH(bool, newPage);
    QFETCH(bool, keepTogether);
    QFETCH(bool, reprint);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, dump);

    std::vector<std::pair<QString, int>> groups;
    for (int i = 0; i < sizes.size(); ++i)
        groups.emplace_back(QString(QChar('A' + i)), sizes[i]);
    const auto rows = groupedRows(groups);
    Report report(groupedLayout(newPage, keepTogether, reprint));
    report.setPipeline("rows", rows.get());
    QCOMPARE(textDump(report), dump);
    // countPages must agree with the number of page markers in the dump.
    QCOMPARE(report.countPages(), int(dump.count("--- page")));
}

void TestPagination::wrappedTextLongerThanAPage()
{
    ReportLayout layout = smallPage();
    // The memo starts 1 mm into a 6 mm band and is 60 mm wide. Stretch lets it grow past the band,
    // and its text is far longer than one 35 mm body.
    ReportItem memo = text(ItemKind::Memo, QString(), QRectF(0, 1, 60, 4));
    memo.stretch = true;
    QStringList words;
    // The words palavra001 to palavra120 carry three zero-padded digits, so each is distinct and
    // their order can be checked.
    for (int i = 1; i <= 120; ++i)
        words << QStringLiteral("palavra%1").arg(i, 3, 10, QChar('0'));
    memo.text = words.join(' ');
    layout.detail = band(6, {memo});
    layout.summary = band(5, {text(ItemKind::Label, "FIM", QRectF(0, 0, 20, 4))});
    Report report(layout);
    const std::vector<Page> pages = report.pages();
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

    // Every word once, in order, no line wider than the memo, nothing below the body.
    TextMeasurer measurer;
    QStringList printed;
    for (const Page &page : pages)
        for (const auto &p : page.primitives)
            if (const auto *t = std::get_if<TextPrimitive>(&p); t && t->pagePattern.isEmpty()) {
                // 45 mm is the page height of 50 less the 5 mm bottom margin; the tolerance allows
                // for floating-point error.
                QVERIFY(t->box.bottom() <= 45 + 1e-6);
                if (t->text == "FIM")
                    continue;
                // Each printed line must fit the memo's 60 mm, measured in its own font.
                QVERIFY(measurer.width(t->font, t->text) <= 60 + 1e-6);
                printed += t->text.split(' ');
            }
    // Splitting every printed line on spaces, in page order, must give back the 120 words exactly,
    // so no word is lost, repeated or reordered at a page break.
    QCOMPARE(printed, words);
    QVERIFY(textDump(pages).endsWith("FIM\n"));
}

void TestPagination::sideBySideSubReports()
{
    // Ten rows on the left side and three on the right, so the sides end on different pages.
    TablePipeline left(QStringList{"NOME"});
    for (int i = 1; i <= 10; ++i)
        left.addRow({QStringLiteral("L%1").arg(i)});
    TablePipeline right(QStringList{"NOME"});
    for (int i = 1; i <= 3; ++i)
        right.addRow({QStringLiteral("R%1").arg(i)});

    ReportLayout layout = smallPage();
    for (const char *name : {"esquerda", "direita"}) {
        ReportLayout sub;
        sub.name = name;
        sub.pipeline = name;
        sub.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(0, 0, 40, 4))});
        layout.subReports.push_back(sub);
    }
    ReportItem l;
    l.kind = ItemKind::SubReport;
    l.subReport = "esquerda";
    // The left slot spans 0 to 45 mm and the right one 50 to 90 mm. Each slot is one 5 mm row high
    // in the band, yet prints as many rows as its pipeline has.
    l.geometry = QRectF(0, 0, 45, 5);
    ReportItem r = l;
    r.subReport = "direita";
    r.geometry = QRectF(50, 0, 40, 5);
    ReportItem rule;
    rule.kind = ItemKind::Line;
    // A vertical full-height rule at x 47, in the gap between the two slots.
    rule.vertical = rule.fullHeight = true;
    rule.geometry = QRectF(47, 0, 0, 5);
    layout.detail = band(5, {l, r, rule});
    layout.summary = band(5, {text(ItemKind::Label, "FIM", QRectF(0, 0, 20, 4))});

    Report report(layout);
    report.setPipeline("esquerda", &left);
    report.setPipeline("direita", &right);
    const auto pages = report.pages();
    // Rows share a line while both sides have one. The body holds seven 5 mm rows, so L8 to L10
    // move to page 2, followed by the summary.
    QCOMPARE(textDump(pages),
             QString("--- page 1/2 ---\npag 1/2\nL1 | R1\nL2 | R2\nL3 | R3\nL4\nL5\nL6\nL7\n"
                     "--- page 2/2 ---\npag 2/2\nL8\nL9\nL10\nFIM\n"));
    // The rule between them runs the height the longer side fills on each page.
    QList<double> ruleHeights;
    for (const Page &page : pages)
        for (const auto &p : page.primitives)
            if (const auto *line = std::get_if<LinePrimitive>(&p))
                ruleHeights << line->line.length();
    // 7 rows of 5 mm make 35 on page 1, and 3 rows make 15 on page 2.
    QCOMPARE(ruleHeights, (QList<double>{35, 15}));
}

void TestPagination::hiddenRegionsKeepTheirPlace()
{
    ReportLayout layout = smallPage();
    std::vector<ReportItem> regions;
    // Three regions side by side at x 0, 30 and 60, each holding a label with its own name.
    for (auto [name, x] : {std::pair{"ESQ", 0.0}, {"CEN", 30.0}, {"DIR", 60.0}}) {
        ReportItem region;
        region.kind = ItemKind::Region;
        region.name = QStringLiteral("ppRegion") + name;
        region.geometry = QRectF(x, 2, 28, 10);
        region.children.push_back(text(ItemKind::Label, name, QRectF(1, 1, 20, 4)));
        regions.push_back(region);
    }
    layout.summary = band(12, regions);
    // findItem reaches the region by name inside the summary band; the middle region is hidden.
    layout.findItem("ppRegionCEN")->visible = false;
    Report report(layout);
    const auto pages = report.pages();
    QCOMPARE(textDump(pages), QString("--- page 1/1 ---\npag 1/1\nESQ | DIR\n"));
    for (const auto &p : pages[0].primitives)
        if (const auto *t = std::get_if<TextPrimitive>(&p); t && t->text == "DIR")
            QCOMPARE(t->box.topLeft(), QPointF(5 + 60 + 1, 5 + 5 + 2 + 1));
}

void TestPagination::hooksChangeTextWeightAndVisibility()
{
    TablePipeline rows(QStringList{"NOME2"});
    for (const char *name : {"RECEITA", "SUPERAVIT CORRENTE", "OCULTA", "DEFICIT DE CAPITAL"})
        rows.addRow({name});
    ReportLayout layout = smallPage();
    layout.pipeline = "rows";
    ReportItem nome = text(ItemKind::DataText, "NOME2", QRectF(0, 0, 60, 4));
    nome.name = "ppNOME2";
    layout.detail = band(5, {nome});
    Report report(layout);
    report.setPipeline("rows", &rows);
    // The hook is found by the item's name and runs for each record before the item prints. It
    // reads the record through item.value and sets bold and visible for that one print.
    report.setHook("ppNOME2", [](PrintingItem &item) {
        const QString name = item.value("NOME2").toText();
        item.bold = name.startsWith("SUP") || name.startsWith("DEF");
        item.visible = name != "OCULTA";
    });
    QStringList bold;
    QStringList printed;
    const auto pages = report.pages();
    for (const auto &p : pages.front().primitives)
        if (const auto *t = std::get_if<TextPrimitive>(&p); t && t->pagePattern.isEmpty()) {
            printed << t->text;
            if (t->font.bold)
                bold << t->text;
        }
    // The hidden record leaves no text at all.
    QCOMPARE(printed, (QStringList{"RECEITA", "SUPERAVIT CORRENTE", "DEFICIT DE CAPITAL"}));
    QCOMPARE(bold, (QStringList{"SUPERAVIT CORRENTE", "DEFICIT DE CAPITAL"}));
}

// An inner group that starts a new page begins on the page its outer group has just started.
void TestPagination::nestedNewPageGroupsShareTheirPage()
{
    // Rows a1 and a2 share G but differ in H; b1 changes G.
    TablePipeline rows(QStringList{"G", "H", "NOME"});
    rows.addRow({"A", "x", "a1"});
    rows.addRow({"A", "y", "a2"});
    rows.addRow({"B", "z", "b1"});
    ReportLayout layout = smallPage();
    layout.pipeline = "rows";
    for (const char *field : {"G", "H"}) {
        Group g;
        g.name = QString::fromLatin1(field);
        g.breakField = g.name;
        g.newPage = true;
        g.header = band(5, {text(ItemKind::DataText, g.name, QRectF(0, 0, 30, 4))});
        layout.groups.push_back(g);
    }
    layout.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(5, 0, 30, 4))});
    Report report(layout);
    report.setPipeline("rows", &rows);
    // a1 opens page 1 with both headers. a2 breaks only H, so H starts page 2. b1 breaks G, which
    // starts page 3, and H's own new page shares it instead of adding a fourth.
    QCOMPARE(textDump(report), QString("--- page 1/3 ---\npag 1/3\nA\nx\na1\n"
                                       "--- page 2/3 ---\npag 2/3\ny\na2\n"
                                       "--- page 3/3 ---\npag 3/3\nB\nz\nb1\n"));
}

void TestPagination::emptyPipelinePrintsTitleAndSummary()
{
    // A pipeline with a field but no rows.
    TablePipeline rows(QStringList{"NOME"});
    ReportLayout layout = smallPage();
    layout.pipeline = "rows";
    layout.title = band(5, {text(ItemKind::Label, "TITULO", QRectF(0, 0, 40, 4))});
    layout.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(0, 0, 40, 4))});
    layout.summary = band(5, {text(ItemKind::Label, "TOTAL", QRectF(0, 0, 40, 4))});
    Report report(layout);
    report.setPipeline("rows", &rows);
    // The detail prints nothing and no blank page appears, but the title and summary still come
    // out on one page.
    QCOMPARE(textDump(report), QString("--- page 1/1 ---\npag 1/1\nTITULO\nTOTAL\n"));
}

void TestPagination::bandPrintingNothingTakesNoPage_data()
{
    QTest::addColumn<bool>("signature"); // the signature region shown
    QTest::addColumn<QString>("date");   // the place-and-date line; empty prints nothing
    QTest::addColumn<QString>("dump");
    // %1 is the total page count, filled in by each row.
    const QString rows = QStringLiteral("--- page 1/%1 ---\npag 1/%1\nr1\nr2\nr3\nr4\nr5\nr6\n");
    QTest::newRow("nothing shown") << false << QString() << rows.arg(1);
    QTest::newRow("signature shown")
        << true << QString() << rows.arg(2) + "--- page 2/2 ---\npag 2/2\nMARIA\n";
    QTest::newRow("date shown") << false << "31 de dezembro de 2024."
                                << rows.arg(2)
                                       + "--- page 2/2 ---\npag 2/2\n31 de dezembro de 2024.\n";
}

// Six 5 mm rows leave 5 mm of the page: a 12 mm closing whose date and signature are not shown
// prints nothing and starts no page of its own; shown, it goes to the next page.
void TestPagination::bandPrintingNothingTakesNoPage()
{
    QFETCH(bool, signature);
    QFETCH(QString, date);
    TablePipeline rows(QStringList{"NOME"});
    for (int i = 1; i <= 6; ++i)
        rows.addRow({QStringLiteral("r%1").arg(i)});
    ReportLayout layout = smallPage();
    layout.pipeline = "rows";
    layout.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(0, 0, 40, 4))});
    ReportItem region;
    region.kind = ItemKind::Region;
    // The region sits 6 mm into the 12 mm summary, and the row decides whether it is shown.
    region.geometry = QRectF(0, 6, 40, 5);
    region.visible = signature;
    region.children.push_back(text(ItemKind::Label, "MARIA", QRectF(0, 0, 40, 4)));
    // A date label with empty text prints nothing; with text it forces the summary to print.
    layout.summary = band(12, {text(ItemKind::Label, date, QRectF(0, 0, 90, 4)), region});
    Report report(layout);
    report.setPipeline("rows", &rows);
    QTEST(textDump(report), "dump");
}

void TestPagination::reportSumAndBlankWhenZero()
{
    TablePipeline rows(QStringList{"NOME", "VALOR"});
    // A Money of 1234.56, a zero Money and a plain double of -1.5 share the VALOR column.
    rows.addRow({"a", Money::fromCents(123456)});
    rows.addRow({"b", Money()});
    rows.addRow({"c", -1.5});
    ReportLayout layout = smallPage();
    layout.pipeline = "rows";
    ReportItem value = text(ItemKind::DataText, "VALOR", QRectF(30, 0, 30, 4));
    value.displayFormat = "#,0.00;-#,0.00";
    // blankWhenZero leaves out b's zero, so its line shows only the name.
    value.blankWhenZero = true;
    layout.detail = band(5, {text(ItemKind::DataText, "NOME", QRectF(0, 0, 20, 4)), value});
    ReportItem total = text(ItemKind::Sum, "VALOR", QRectF(30, 0, 30, 4));
    // The total 1234.56 + 0 - 1.5 = 1233.06 is positive, so the first section of the format
    // applies and the parentheses are not used.
    total.displayFormat = "#,0.00;(#,0.00)";
    layout.summary = band(5, {total});
    Report report(layout);
    report.setPipeline("rows", &rows);
    QCOMPARE(textDump(report),
             QString("--- page 1/1 ---\npag 1/1\na | 1.234,56\nb\nc | -1,50\n1.233,06\n"));
}

void TestPagination::printedTextsKeepTheirOrigin()
{
    // Every printed amount says which record (or records, for a sum) it came from: reading the
    // pipeline there gives back the printed text, across page breaks and reprinted headers.
    const std::unique_ptr<TablePipeline> rows = test::sampleRows(40);
    ReportLayout layout = test::sampleLayout();
    layout.summary.items[1].name = QStringLiteral("TOTALGERAL");
    Report report(layout);
    report.setPipeline("rows", rows.get());
    // This format must match the one the sample layout prints amounts with, or the text rebuilt
    // below would differ.
    const NumberFormat format(QStringLiteral("#,0.00;-#,0.00"));
    const int valor = rows->fieldIndex(QStringLiteral("VALOR"));
    QSet<int> detailRows;
    int sums = 0;
    for (const Page &page : report.pages()) {
        for (const Primitive &primitive : page.primitives) {
            const auto *t = std::get_if<TextPrimitive>(&primitive);
            // Texts with no data origin, such as fixed labels, are skipped.
            if (!t || !t->origin.isData())
                continue;
            QCOMPARE(t->origin.pipeline, QStringLiteral("rows"));
            // A sum's origin covers rows from firstRow up to but not including lastRow; adding
            // those rows again must give the printed total.
            if (t->origin.isSum()) {
                Money sum;
                for (int r = t->origin.firstRow; r < t->origin.lastRow; ++r)
                    sum += rows->value(r, valor).toMoney();
                QCOMPARE(t->text, format.format(sum));
                ++sums;
            } else if (t->origin.field == QLatin1String("VALOR")) {
                QCOMPARE(t->text, rows->value(t->origin.row, valor).format(&format));
                detailRows.insert(t->origin.row);
            }
        }
    }
    // Each row of the pipeline has to appear as a printed amount at least once.
    QCOMPARE(detailRows.size(), rows->rowCount());
    QVERIFY(sums >= 3); // the two group headers (and their reprints) and the total
    // The total covers every row and keeps its item's name; a fixed label has no pipeline.
    const std::vector<Page> pages = report.pages();
    bool total = false;
    bool label = false;
    for (const Primitive &primitive : pages.back().primitives) {
        const auto *t = std::get_if<TextPrimitive>(&primitive);
        if (t && t->origin.item == QLatin1String("TOTALGERAL")) {
            // The grand total spans rows 0 up to rowCount, which is every row.
            QCOMPARE(t->origin.firstRow, 0);
            QCOMPARE(t->origin.lastRow, rows->rowCount());
            total = true;
        }
        if (t && t->text == QLatin1String("TOTAL")) {
            QVERIFY(!t->origin.isData());
            label = true;
        }
    }
    QVERIFY(total && label);
}

QTEST_MAIN(TestPagination)
#include "tst_pagination.moc"
