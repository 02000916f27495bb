// SPDX-License-Identifier: GPL-3.0-or-later

// A 1,000-page report of about 90 lines a page exported to PDF by the report engine, against the
// same lines drawn straight into QPdfWriter by a hand-written loop, in the same run. Prints the
// medians and, last, `vs_raw_pdfwriter: R` (engine throughput / raw throughput) and
// `peak_rss_mb: M` (the process's peak resident memory).
//
//   tessela-bench-report [pages [rounds]]   the measurement (1000 pages, 3 rounds)
//   tessela-bench-report --preview [pages]  opens the same report in the preview window
#include "datapipeline.h"
#include "fonts.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "previewdialogs.h"
#include "previewwindow.h"
#include "report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessela;
using namespace tessela::report;

namespace {

// Page geometry in millimetres on A4; the body between the margins, header and footer is split
// evenly into 90 lines, (297 - 12.7 - 10 - 5) / 90, about 2.992 mm a line.
constexpr int linesPerPage = 90;
constexpr double pageWidth = 210, pageHeight = 297, margin = 6.35;
constexpr double headerHeight = 10, footerHeight = 5;
constexpr double lineHeight
    = (pageHeight - 2 * margin - headerHeight - footerHeight) / linesPerPage;
// A positive section and a negative section; the engine's items and the hand-written loop's
// NumberFormat both use this text, so both outputs print the same digits.
const QString amountFormat = QStringLiteral("#,0.00;-#,0.00");

QString lineName(int row)
{
    return QStringLiteral("Dotação orçamentária número %1 — manutenção das atividades").arg(row);
}
// Deterministic amounts in cents, with 250000 subtracted so that some come out negative: row 1,
// column 0 gives 7919 - 250000 = -242081 cents; column 1 doubles the first term before the
// subtraction.
Money amount(int row, int column)
{
    return Money::fromCents(std::int64_t(row) * 7919 % 10000000 * (column + 1) - 250000);
}

// pages × 90 rows, 90000 for the default 1000 pages, so the data fills exactly the pages asked
// for; the column names are the fields that makeLayout's detail items read.
std::unique_ptr<TablePipeline> makeRows(int pages)
{
    auto rows
        = std::make_unique<TablePipeline>(QStringList{"CODIGO", "NOME", "PREVISTO", "EXECUTADO"});
    for (int r = 0; r < pages * linesPerPage; ++r)
        rows->addRow({std::int64_t(100000 + r), lineName(r), amount(r, 0), amount(r, 1)});
    return rows;
}

// DataText items read a field of the row, every other kind shows fixed text; the amount format
// goes to every DataText except NOME and CODIGO, that is PREVISTO and EXECUTADO.
ReportItem textItem(ItemKind kind, const QString &fieldOrText, QRectF geometry, Alignment align,
                    const FontSpec &font)
{
    ReportItem item;
    item.kind = kind;
    (kind == ItemKind::DataText ? item.field : item.text) = fieldOrText;
    item.geometry = geometry;
    item.alignment = align;
    item.font = font;
    if (kind == ItemKind::DataText && fieldOrText != "NOME" && fieldOrText != "CODIGO")
        item.displayFormat = amountFormat;
    return item;
}

const FontSpec dataFont{"Roman 20cpi", 7, false, false, false};
const FontSpec titleFont{"Draft 10cpi", 10, true, false, false};
const FontSpec pageFont{"Arial", 8, false, false, false};

// Item geometry is in millimetres relative to its band, inside a printable width w of 210 - 12.7 =
// 197.3 mm.
ReportLayout makeLayout()
{
    ReportLayout layout;
    layout.page.paper = Paper::A4;
    layout.pipeline = "rows";
    const double w = pageWidth - 2 * margin;
    layout.pageHeader.height = headerHeight;
    layout.pageHeader.items = {
        textItem(ItemKind::Label, "DEMONSTRATIVO DA DESPESA POR DOTAÇÃO", QRectF(0, 0, 150, 5),
                 Alignment::Left, titleFont),
        textItem(ItemKind::SystemValue, "Pag. {page} de {pages}", QRectF(150, 0, w - 150, 5),
                 Alignment::Right, pageFont),
    };
    // One line item serves both bands: the header keeps its copy at 8 mm down, then the geometry
    // is moved to 1 mm down for the footer's copy.
    ReportItem rule;
    rule.kind = ItemKind::Line;
    rule.geometry = QRectF(0, 8, w, 0);
    layout.pageHeader.items.push_back(rule);
    layout.pageFooter.height = footerHeight;
    rule.geometry = QRectF(0, 1, w, 0);
    layout.pageFooter.items = {rule};
    layout.detail.height = lineHeight;
    layout.detail.items = {
        textItem(ItemKind::DataText, "CODIGO", QRectF(0, 0, 15, lineHeight), Alignment::Left,
                 dataFont),
        textItem(ItemKind::DataText, "NOME", QRectF(16, 0, 110, lineHeight), Alignment::Left,
                 dataFont),
        textItem(ItemKind::DataText, "PREVISTO", QRectF(127, 0, 30, lineHeight), Alignment::Right,
                 dataFont),
        textItem(ItemKind::DataText, "EXECUTADO", QRectF(158, 0, w - 158, lineHeight),
                 Alignment::Right, dataFont),
    };
    return layout;
}

// The hand-written equivalent: the same texts and rules at the same places, straight to the
// writer, with the same fonts and the same number formatting.
void rawPdf(const QString &path, int pages)
{
    // At 7200 dpi, k = 7200 / 25.4, about 283.46 device units per millimetre, so positions given
    // in millimetres land with fine rounding.
    constexpr int dpi = 7200;
    const double k = dpi / 25.4;
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setTitle("VELQ");
    writer.setCreator("Vestrani");
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Fonts built from the same FontSpecs as the report, so both sides measure and draw the same
    // glyphs.
    const QFont data = makeFont(dataFont), title = makeFont(titleFont), pageNo = makeFont(pageFont);
    const QFontMetricsF dataMetrics(data, &writer), pageMetrics(pageNo, &writer);
    const QFontMetricsF titleMetrics(title, &writer);
    const NumberFormat money(amountFormat);
    const double right = (pageWidth - margin) * k;
    QPen pen(Qt::black, 0.2 * k);
    pen.setCapStyle(Qt::FlatCap);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(title);
        // Text is drawn at its baseline, so the top of a box plus the font's ascent puts it where
        // the engine places an item by its top edge.
        painter.drawText(QPointF(margin * k, margin * k + titleMetrics.ascent()),
                         "DEMONSTRATIVO DA DESPESA POR DOTAÇÃO");
        painter.setFont(pageNo);
        const QString number = QStringLiteral("Pag. %1 de %2").arg(p + 1).arg(pages);
        painter.drawText(QPointF(right - pageMetrics.horizontalAdvance(number),
                                 margin * k + pageMetrics.ascent()),
                         number);
        painter.setPen(pen);
        // The header rule at margin + 8 mm, matching the rule item at 8 mm inside the header band.
        painter.drawLine(QPointF(margin * k, (margin + 8) * k), QPointF(right, (margin + 8) * k));
        painter.setPen(Qt::black);
        painter.setFont(data);
        for (int i = 0; i < linesPerPage; ++i) {
            const int r = p * linesPerPage + i;
            const double baseline
                = (margin + headerHeight + i * lineHeight) * k + dataMetrics.ascent();
            painter.drawText(QPointF(margin * k, baseline), QString::number(100000 + r));
            painter.drawText(QPointF((margin + 16) * k, baseline), lineName(r));
            const QString a = money.format(amount(r, 0));
            // PREVISTO is right-aligned in its 127–157 mm box, so its right edge is margin + 157
            // mm; EXECUTADO ends at the right margin.
            painter.drawText(
                QPointF((margin + 157) * k - dataMetrics.horizontalAdvance(a), baseline), a);
            const QString b = money.format(amount(r, 1));
            painter.drawText(QPointF(right - dataMetrics.horizontalAdvance(b), baseline), b);
        }
        painter.setPen(pen);
        // The footer band starts at 297 - 6.35 - 5 = 285.65 mm and its rule sits 1 mm below that,
        // at 286.65 mm.
        const double footer = (pageHeight - margin - footerHeight + 1) * k;
        painter.drawLine(QPointF(margin * k, footer), QPointF(right, footer));
    }
    painter.end();
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The peak resident size from Linux's process status, whose VmHWM line is in kB: "VmHWM: 123456
// kB" gives about 120.6 MB; -1 when the file cannot be read or has no such line.
double peakRssMb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace

// argv[1] is the flag, so the page count is the next argument, 50 when absent.
int preview(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int pages = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    const auto rows = makeRows(pages);
    Report report(makeLayout());
    report.setPipeline("rows", rows.get());
    QtPreviewDialogs dialogs;
    PreviewWindow window(report, dialogs);
    window.show();
    return app.exec();
}

int main(int argc, char **argv)
{
    // Dispatched before the offscreen platform is forced, so the preview window can open on a real
    // display.
    if (argc > 1 && QByteArray(argv[1]) == "--preview")
        return preview(argc, argv);
    // Headless: no window is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    registerBundledFonts();
    QTemporaryDir dir;
    const QString ours = dir.filePath("engine.pdf"), raw = dir.filePath("raw.pdf");

    const auto rows = makeRows(pages);
    Report report(makeLayout());
    report.setPipeline("rows", rows.get());

    // Warm-up: fonts, caches, the allocator.
    exportPdf(report, ours);
    // The warm-up runs the raw writer on at most 50 pages, enough to load fonts without costing a
    // full run.
    rawPdf(raw, std::min(pages, 50));

    std::vector<double> engineTimes, rawTimes;
    int enginePages = 0;
    // Both paths run once in each round, raw first, so each sees a similar warm state.
    for (int round = 0; round < rounds; ++round) {
        rawTimes.push_back(seconds([&] { rawPdf(raw, pages); }));
        engineTimes.push_back(seconds([&] {
            QString error;
            if (!exportPdf(report, ours, &error))
                std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
        }));
    }
    // The engine's own page count, timed apart from the exports, is the page figure for its
    // throughput.
    const double countingPass = seconds([&] { enginePages = report.countPages(); });
    std::printf("counting_pass_s: %.3f\n", countingPass);
    const double e = median(engineTimes), r = median(rawTimes);
    std::printf("pages: %d (engine) %d (raw), %d lines a page\n", enginePages, pages, linesPerPage);
    std::printf("engine_pdf_s: %.3f (%.0f pages/s), file %.1f MB\n", e, enginePages / e,
                QFileInfo(ours).size() / 1e6);
    std::printf("raw_pdfwriter_s: %.3f (%.0f pages/s), file %.1f MB\n", r, pages / r,
                QFileInfo(raw).size() / 1e6);
    // Engine pages per second over raw pages per second: above 1 the engine is the faster.
    std::printf("vs_raw_pdfwriter: %.2f\n", (enginePages / e) / (pages / r));
    std::printf("peak_rss_mb: %.0f\n", peakRssMb());
    return 0;
}
