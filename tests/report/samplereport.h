// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small statement-like report shared by the report tests: an entity line, a title with the page
// number, grouped amounts with group sums in the headers, a total, a logo picture and a region.
#include "datapipeline.h"
#include "layout.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace tessela::report::test {

// A 40 by 20 solid-colour image encoded as PNG in memory, used as the logo's image data.
inline QByteArray samplePicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two categories with perGroup rows each. The value is 100000 + 137·i cents, so i = 1 gives
// 1,001.37. With the default 30 rows, a group sums to 3,000,000 + 137·465 = 3,063,705 cents, which
// is 30,637.05, and both groups together give 61,274.10.
inline std::unique_ptr<TablePipeline> sampleRows(int perGroup = 30)
{
    auto rows = std::make_unique<TablePipeline>(QStringList{"CATEGORIA", "NOME", "VALOR"});
    // Separate formats for positive and negative values, both with thousands grouping and two
    // decimals.
    rows->setDisplayFormat("VALOR", "#,0.00;-#,0.00");
    // The categories come in this order and each one's rows are contiguous, so the break on
    // CATEGORIA yields exactly two groups.
    for (const char *category : {"RECEITAS CORRENTES", "RECEITAS DE CAPITAL"})
        for (int i = 1; i <= perGroup; ++i)
            rows->addRow({category, QStringLiteral("Receita número %1").arg(i),
                          Money::fromCents(100000 + 137 * i)});
    return rows;
}

inline ReportLayout sampleLayout()
{
    ReportLayout layout;
    layout.name = "Amostra";
    layout.page.paper = Paper::A4;
    layout.pipeline = "rows";

    ReportItem logo;
    logo.kind = ItemKind::Image;
    logo.name = "ppLogo";
    logo.geometry = QRectF(0, 0, 20, 10);
    logo.imageData = samplePicture();
    ReportItem entity;
    entity.kind = ItemKind::Label;
    entity.text = "PREFEITURA MUNICIPAL DE EXEMPLO";
    entity.font = FontSpec{"Draft 10cpi", 12, true, false, false};
    entity.geometry = QRectF(22, 0, 150, 6);
    ReportItem number;
    number.kind = ItemKind::SystemValue;
    number.text = "Pag. {page} de {pages}";
    number.displayFormat = "00";
    number.font = FontSpec{"Arial", 10, false, false, false};
    number.alignment = Alignment::Right;
    number.geometry = QRectF(150, 0, 47, 5);
    ReportItem rule;
    rule.kind = ItemKind::Line;
    rule.geometry = QRectF(0, 12, 197, 0);
    // The header height of 14 leaves room for the logo (0 to 10) and the rule at 12.
    layout.pageHeader.height = 14;
    layout.pageHeader.items = {logo, entity, number, rule};

    Group group;
    group.name = "categoria";
    group.breakField = "CATEGORIA";
    group.reprintHeader = true;
    ReportItem heading;
    heading.kind = ItemKind::DataText;
    heading.field = "CATEGORIA";
    heading.font.bold = true;
    heading.geometry = QRectF(0, 0, 100, 4);
    ReportItem groupSum;
    groupSum.kind = ItemKind::Sum;
    groupSum.field = "VALOR";
    // Refers to the group named "categoria" declared above, tying this sum to that group.
    groupSum.sumGroup = "categoria";
    groupSum.alignment = Alignment::Right;
    groupSum.font.bold = true;
    groupSum.geometry = QRectF(150, 0, 47, 4);
    group.header.height = 5;
    group.header.items = {heading, groupSum};
    ReportItem shade;
    shade.kind = ItemKind::Rectangle;
    shade.fillColor = QColor(220, 240, 220);
    shade.outline = false;
    shade.geometry = QRectF(0, 0, 197, 5);
    // Inserted at the front, so the shade comes before the heading and the sum in the item list.
    group.header.items.insert(group.header.items.begin(), shade);
    layout.groups.push_back(group);

    ReportItem name;
    name.kind = ItemKind::DataText;
    name.field = "NOME";
    name.geometry = QRectF(3, 0, 120, 3.5);
    ReportItem value;
    value.kind = ItemKind::DataText;
    value.field = "VALOR";
    value.alignment = Alignment::Right;
    value.geometry = QRectF(150, 0, 47, 3.5);
    layout.detail.height = 3.8;
    layout.detail.items = {name, value};

    // Copies the group sum's field, alignment and bold font, then clears sumGroup so the sum is no
    // longer tied to the group.
    ReportItem total = groupSum;
    total.sumGroup.clear();
    ReportItem totalLabel;
    totalLabel.kind = ItemKind::Label;
    totalLabel.text = "TOTAL";
    totalLabel.font.bold = true;
    totalLabel.geometry = QRectF(0, 1, 40, 4);
    total.geometry = QRectF(150, 1, 47, 4);
    ReportItem region;
    region.kind = ItemKind::Region;
    region.name = "ppRegionDIR";
    region.geometry = QRectF(120, 8, 70, 12);
    ReportItem sign;
    sign.kind = ItemKind::Line;
    sign.lineStyle = LineStyle::Dotted;
    sign.geometry = QRectF(0, 0, 60, 0);
    ReportItem who;
    who.kind = ItemKind::Label;
    who.text = "Contador";
    who.alignment = Alignment::Center;
    who.geometry = QRectF(0, 1.6, 60, 4);
    // The dotted line and the label are children of the region, not items of the summary band.
    region.children = {sign, who};
    layout.summary.height = 22;
    layout.summary.items = {totalLabel, total, region};

    // Reuses the header rule with only its vertical position changed.
    ReportItem footerRule = rule;
    footerRule.geometry = QRectF(0, 1, 197, 0);
    layout.pageFooter.height = 5;
    layout.pageFooter.items = {footerRule};
    return layout;
}

} // namespace tessela::report::test
