// SPDX-License-Identifier: GPL-3.0-or-later

#include "footerstamp.h"

#include "items.h"
#include "layout.h"

#include <algorithm>

namespace tessela::templates {

using namespace report;

QString stampSoftwareText(const FooterStamp &stamp)
{
    // The program, version and script number are joined with " - " inside parentheses, e.g. "x",
    // "1.2", "45" ends in "(x - 1.2 - 45)".
    return QStringLiteral("Vestrani S/C Ltda. Software - (") + stamp.programName
           + QStringLiteral(" - ") + stamp.version + QStringLiteral(" - ") + stamp.scriptNumber
           + QStringLiteral(")");
}

void stampFooter(ReportLayout &layout, const FooterStamp &stamp)
{
    Band &footer = layout.pageFooter;
    // Earlier stamp labels are removed first, so stamping the same layout again replaces them and
    // does not stack duplicates.
    std::erase_if(footer.items, [](const ReportItem &item) {
        return item.name == QLatin1String(StampSoftwareItem)
               || item.name == QLatin1String(StampDateItem)
               || item.name == QLatin1String(StampUserItem);
    });
    // The height is raised to 10 mm only when it is lower; a taller band keeps its height.
    footer.height = std::max(footer.height, 10.0);
    // Read after the raise, so every label is placed against the final height. With h = 10, the
    // software line spans 7 to 10.5 and the other two labels start at 10.
    const double h = footer.height;
    const QString roman = QStringLiteral("Roman 20cpi");
    footer.items.push_back(items::label(stampSoftwareText(stamp), QRectF(20, h - 3, 170, 3.5),
                                        items::font(roman, 8), Alignment::Left,
                                        QLatin1String(StampSoftwareItem)));
    footer.items.push_back(items::label(
        stamp.printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm")), QRectF(20, h, 40, 3),
        items::font(roman, 7), Alignment::Left, QLatin1String(StampDateItem)));
    footer.items.push_back(items::label(QStringLiteral("Usuário: ") + stamp.userCode,
                                        QRectF(140, h, 55, 2.6), items::font(roman, 6),
                                        Alignment::Left, QLatin1String(StampUserItem)));
}

} // namespace tessela::templates
