// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportframe.h"

#include "items.h"

namespace tessela::frame {

using namespace tessela::report;
using items::font;
using items::label;
using items::rule;

namespace {

// A field of one of the frame's own sources (entity, signatures), named "pp" + field.
ReportItem sourceField(const QString &pipeline, const QString &fieldName, QRectF geometry,
                       const FontSpec &f, Alignment alignment = Alignment::Left)
{
    // The item's name is "pp" plus the field, so the field MEXER becomes "ppMEXER", the name
    // applyPeriod looks up.
    return items::fromPipeline(
        items::field(fieldName, geometry, f, alignment, QStringLiteral("pp") + fieldName),
        pipeline);
}

// Every family but Portrait counts as landscape here, while pageSetup picks A4 only for Landscape
// itself.
bool landscape(FrameFamily family)
{
    return family != FrameFamily::Portrait;
}

struct SignatureGeometry
{
    double blockWidth;
    double ruleWidth;
    double left[3];
};

SignatureGeometry signatureGeometry(FrameFamily family)
{
    // The left edges of the three signature blocks, in mm from the printable left edge.
    if (landscape(family))
        return {80.4, 73.6, {15.6, 102.1, 188.1}};
    return {58, 54, {20.9, 79.4, 138.1}};
}

// addEntityBlock returns this fixed height. Its items reach only top + 14, and the logo ends at
// top + 20.
constexpr double entityBlockHeight = 22;
constexpr double signatureSpace = 12; // room to sign between DtFinal and the rules
constexpr double nameBelowRule = 1.6; // mm from the signing rule to the name
constexpr double lineStep = 3.7;      // mm between name, role and CPF
constexpr double signatureLine = 3.5; // height of each of those lines

} // namespace

PageSetup pageSetup(FrameFamily family, double leftMargin)
{
    PageSetup page;
    page.paper = family == FrameFamily::Landscape ? Paper::A4 : Paper::Letter;
    page.orientation
        = family == FrameFamily::Portrait ? Orientation::Portrait : Orientation::Landscape;
    page.leftMargin = leftMargin;
    page.topMargin = page.rightMargin = page.bottomMargin = 6.35;
    return page;
}

double addEntityBlock(Band &band, FrameFamily family, double top)
{
    // The width comes from the family's default page setup, not from any left margin the caller
    // passed to pageSetup elsewhere.
    const double width = pageSetup(family).printableWidth();
    ReportItem logo;
    logo.kind = ItemKind::Image;
    logo.name = QStringLiteral("ppLogo");
    logo.pipeline = PipelineLogotipo;
    logo.field = QStringLiteral("LOGO");
    // The logo takes 22 mm from the left, and the texts start at x = 24, two millimetres after it.
    logo.geometry = QRectF(0, top, 22, 20);
    band.items.push_back(logo);

    const double x = 24;
    band.items.push_back(sourceField(PipelineCliente, QStringLiteral("CLNT1"),
                                     QRectF(x, top, width - x, 5.5), font(FonteDraft, 12, true)));
    band.items.push_back(sourceField(PipelineCliente, QStringLiteral("ENDERE"),
                                     QRectF(x, top + 6, width - x, 4), font(FonteRoman, 8)));
    band.items.push_back(sourceField(PipelineCliente, QStringLiteral("CGC"),
                                     QRectF(x, top + 10, 60, 4), font(FonteRoman, 8)));
    // The exercise value sits at captionX + 41 and is 15 wide, so it ends 4 mm before the right
    // edge in landscape and 14 mm before it in portrait.
    const double captionX = landscape(family) ? width - 60 : width - 70;
    band.items.push_back(label(QStringLiteral("Exercício:"), QRectF(captionX, top + 10, 40, 4),
                               font(FonteRoman, 8), Alignment::Right,
                               QStringLiteral("ppExercicio")));
    band.items.push_back(sourceField(PipelineCliente, QStringLiteral("MEXER"),
                                     QRectF(captionX + 41, top + 10, 15, 4), font(FonteRoman, 8)));
    return entityBlockHeight;
}

ReportItem consolidationCaption(FrameFamily family, double width, double top, const QString &name)
{
    // In landscape the caption is centred across the whole width. In portrait it is left-aligned
    // and 40 mm shorter, sharing its line with the page number.
    if (landscape(family))
        return label(QStringLiteral("CONSOLIDADO"), QRectF(0, top, width, 5),
                     font(FonteTahoma, 10, false, true), Alignment::Center, name);
    return label(QStringLiteral("CONSOLIDADO"), QRectF(0, top, width - 40, 5),
                 font(FonteDraft, 10, true), Alignment::Left, name);
}

ReportItem pageNumber(PageNumberStyle style, double width, double top)
{
    ReportItem item;
    item.kind = ItemKind::SystemValue;
    item.name = QStringLiteral("ppPagina");
    item.alignment = Alignment::Right;
    // "00" pads the page number to two digits. The Plain style clears it below.
    item.displayFormat = QStringLiteral("00");
    switch (style) {
    case PageNumberStyle::PageOfCount:
        item.text = QStringLiteral("Pag. {page} de {pages}");
        item.font = font(FonteArial, 10);
        item.geometry = QRectF(width - 50, top, 50, 5);
        break;
    case PageNumberStyle::Short:
        item.text = QStringLiteral("pag {page}");
        item.font = font(FonteRoman, 8);
        item.geometry = QRectF(width - 30, top, 30, 4);
        break;
    case PageNumberStyle::Plain:
        item.text = QStringLiteral("{page}");
        item.displayFormat.clear();
        item.font = font(FonteRoman, 8);
        item.geometry = QRectF(width - 30, top, 30, 4);
        break;
    }
    return item;
}

double addTitle(Band &band, FrameFamily family, const QString &title, double width, double top)
{
    if (landscape(family)) {
        band.items.push_back(rule(0, top, width));
        band.items.push_back(label(title, QRectF(0, top + 1.5, width, 6),
                                   font(FonteDraft, 12, true), Alignment::Center,
                                   QStringLiteral("ppTitulo")));
        band.items.push_back(rule(0, top + 8.5, width));
        // The height used: in landscape a rule, a 6 mm title and a rule at 8.5 give 9; in portrait
        // the title alone gives 5.5.
        return 9;
    }
    band.items.push_back(label(title, QRectF(0, top, width, 5), font(FonteDraft, 10, true),
                               Alignment::Left, QStringLiteral("ppTitulo")));
    return 5.5;
}

void setFooter(Band &pageFooter, double width, bool withRodape)
{
    // The rule sits 1 mm below the band's top. The RODAPE line below it ends at 5.8, inside the
    // 6.5 minimum.
    pageFooter.items.push_back(rule(0, 1, width));
    if (withRodape)
        pageFooter.items.push_back(sourceField(PipelineCliente, QStringLiteral("RODAPE"),
                                               QRectF(0, 1.8, width, 4), font(FonteRoman, 8)));
    // max keeps a taller height the band already had.
    pageFooter.height = std::max(pageFooter.height, withRodape ? 6.5 : 3.0);
}

double addClosing(Band &summary, FrameFamily family, double width, double top)
{
    // This label starts empty; applyRun fills it with the run's final date.
    summary.items.push_back(label(QString(), QRectF(0, top, width, 4), font(FonteRoman, 8),
                                  Alignment::Center, QStringLiteral("DtFinal")));
    const SignatureGeometry g = signatureGeometry(family);
    const char *regions[] = {"ppRegionESQ", "ppRegionCEN", "ppRegionDIR"};
    const char *sides[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    // 4 mm for the DtFinal line plus the signing room: with top 2 the regions start at 18.
    const double regionTop = top + 4 + signatureSpace;
    // 1.6 + 2 × 3.7 + 3.5 = 12.5 mm, exactly enough for the third line to end at the region's
    // bottom.
    const double regionHeight = nameBelowRule + 2 * lineStep + signatureLine;
    for (int i = 0; i < 3; ++i) {
        ReportItem region;
        region.kind = ItemKind::Region;
        region.name = QString::fromLatin1(regions[i]);
        region.visible = false; // shown per run
        region.geometry = QRectF(g.left[i], regionTop, g.blockWidth, regionHeight);
        // The rule is centred in its block: (80.4 − 73.6) / 2 = 3.4 mm in landscape, (58 − 54) / 2
        // = 2 in portrait.
        region.children.push_back(rule((g.blockWidth - g.ruleWidth) / 2, 0, g.ruleWidth));
        const QString side = QString::fromLatin1(sides[i]);
        int line = 0;
        // For the left side this makes NOME_ESQUERDA at 1.6, CARGO_ESQUERDA at 5.3 and
        // CPF_ESQUERDA at 9.0, each 3.5 tall.
        for (const char *prefix : {"NOME_", "CARGO_", "CPF_"}) {
            region.children.push_back(
                sourceField(PipelineAssinatura, QString::fromLatin1(prefix) + side,
                            QRectF(0, nameBelowRule + line * lineStep, g.blockWidth, signatureLine),
                            font(FonteDraft, 8), Alignment::Center));
            ++line;
        }
        summary.items.push_back(region);
    }
    // The height is 4 + 12 + 12.5 = 28.5 mm. With top 2 the summary grows to at least 30.5.
    const double height = regionTop + regionHeight - top;
    summary.height = std::max(summary.height, top + height);
    return height;
}

ReportLayout frameLayout(FrameFamily family, const QString &title, PageNumberStyle numbers,
                         bool withRodape)
{
    ReportLayout layout;
    layout.page = pageSetup(family);
    const double width = layout.page.printableWidth();
    Band &header = layout.pageHeader;
    // The entity block plus 1 mm puts the next line at y = 23.
    double y = addEntityBlock(header, family, 0) + 1;
    // Landscape prints the caption and page number line before the title, giving 23 + 6 + 9 = 38.
    // Portrait prints the title first, giving 23 + 5.5 + 6 = 34.5.
    if (landscape(family)) {
        header.items.push_back(consolidationCaption(family, width, y));
        header.items.push_back(pageNumber(numbers, width, y));
        y += 6;
        y += addTitle(header, family, title, width, y);
    } else {
        y += addTitle(header, family, title, width, y);
        header.items.push_back(consolidationCaption(family, width, y));
        header.items.push_back(pageNumber(numbers, width, y));
        y += 6;
    }
    header.height = y;
    setFooter(layout.pageFooter, width, withRodape);
    // The closing starts 2 mm into the summary band.
    addClosing(layout.summary, family, width, 2);
    return layout;
}

namespace {

// The period box is 90 mm wide and right-aligned to the end of its anchor.
constexpr double periodWidth = 90;

const ReportItem *headerItem(const Band &header, const QString &name)
{
    for (const ReportItem &item : header.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The period of a run that is not the closing's, on the page header: under the exercise of the
// entity block, or at the right end of the consolidation caption's line.
void applyPeriod(Band &header, const QString &periodo)
{
    const QString name = QStringLiteral("ppPeriodo");
    // Dropping an earlier period first lets applyRun run again on the same layout without stacking
    // labels; an empty period leaves none at all.
    std::erase_if(header.items, [&name](const ReportItem &item) { return item.name == name; });
    if (periodo.isEmpty())
        return;
    QRectF box;
    // With frameLayout's block, MEXER spans top + 10 to top + 14, so the period goes at top +
    // 14.5, still inside the 22 mm entity block.
    if (const ReportItem *exercise = headerItem(header, QStringLiteral("ppMEXER"))) {
        const QRectF mexer = exercise->geometry;
        box = QRectF(mexer.right() - periodWidth, mexer.bottom() + 0.5, periodWidth, 4);
    } else {
        // Otherwise the first of these captions found in the header is the anchor, and the period
        // sits at the right end of its line.
        for (const char *caption : {"PPTIPO", "PPTIP1", "PPTIP2", "PPTIP3", "PPTIP4", "PPTIPO5"})
            if (const ReportItem *item = headerItem(header, QString::fromLatin1(caption))) {
                const QRectF line = item->geometry;
                box = QRectF(line.right() - periodWidth, line.top(), periodWidth, 4);
                break;
            }
    }
    // No anchor leaves the box default-constructed and null, so no period prints.
    if (box.isNull())
        return;
    header.items.push_back(label(periodo, box, font(FonteRoman, 8), Alignment::Right, name));
}

} // namespace

void applyRun(ReportLayout &layout, const FrameRun &run)
{
    // Each signature region's visibility comes from its run flag, overriding the hidden default
    // addClosing gives it.
    const std::pair<const char *, bool> regions[] = {{"ppRegionESQ", run.RegiaoESQ},
                                                     {"ppRegionCEN", run.RegiaoCEN},
                                                     {"ppRegionDIR", run.RegiaoDIR}};
    for (const auto &[name, shown] : regions)
        if (ReportItem *region = layout.findItem(QString::fromLatin1(name)))
            region->visible = shown;
    if (ReportItem *date = layout.findItem(QStringLiteral("DtFinal")))
        date->text = run.DataFinalDiario;
    // The same Tipo text goes to every one of these captions the layout has.
    for (const char *name : {"PPTIPO", "PPTIP1", "PPTIP2", "PPTIP3", "PPTIP4", "PPTIPO5"})
        if (ReportItem *caption = layout.findItem(QString::fromLatin1(name)))
            caption->text = run.Tipo;
    // The period only ever goes on the page header.
    applyPeriod(layout.pageHeader, run.Periodo);
}

bool logoShown(const DataPipeline *logo, bool byMostra)
{
    // Without the MOSTRA rule the logo always shows.
    if (!byMostra)
        return true;
    // With the rule, a missing or empty logo pipeline hides it.
    if (!logo || logo->rowCount() == 0)
        return false;
    // Only the first row decides, and only the exact trimmed text "S" shows the logo. With
    // DataSetPipeline, a missing MOSTRA field reads as null, prints empty and hides it.
    return logo->value(0, logo->fieldIndex(QStringLiteral("MOSTRA"))).toText().trimmed()
           == QLatin1String("S");
}

void applyLogoRule(ReportLayout &layout, const DataPipeline *logo, bool byMostra)
{
    const bool shown = logoShown(logo, byMostra);
    // The choice is made once and applied to every image reading LOGO, in any letter case,
    // wherever it sits in the layout, not only to ppLogo.
    layout.forEachItem([shown](ReportItem &item) {
        if (item.kind == ItemKind::Image
            && item.field.compare(QLatin1String("LOGO"), Qt::CaseInsensitive) == 0)
            item.visible = shown;
    });
}

} // namespace tessela::frame
