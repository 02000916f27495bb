// SPDX-License-Identifier: GPL-3.0-or-later

#include "page.h"

#include "numberformat.h"

#include <cmath>

namespace tessela::report {

// Text moves its box, start x and baseline together, so the drawn line stays inside the box that
// textAt and page-value alignment use. Rectangles and images share the last branch because both
// keep their extent in a field named rect.
void translate(Primitive &primitive, double dx, double dy)
{
    std::visit(
        [&](auto &p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, TextPrimitive>) {
                p.box.translate(dx, dy);
                p.x += dx;
                p.baseline += dy;
            } else if constexpr (std::is_same_v<T, LinePrimitive>) {
                p.line.translate(dx, dy);
            } else {
                p.rect.translate(dx, dy);
            }
        },
        primitive);
}

// A line may run upward, so its top is the smaller of its two y values; for example, (0, 30)–(10,
// 12) gives 12. primitiveBottom takes the larger one in the same way.
double primitiveTop(const Primitive &primitive)
{
    return std::visit(
        [](const auto &p) -> double {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, TextPrimitive>)
                return p.box.top();
            else if constexpr (std::is_same_v<T, LinePrimitive>)
                return std::min(p.line.y1(), p.line.y2());
            else
                return p.rect.top();
        },
        primitive);
}

double primitiveBottom(const Primitive &primitive)
{
    return std::visit(
        [](const auto &p) -> double {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, TextPrimitive>)
                return p.box.bottom();
            else if constexpr (std::is_same_v<T, LinePrimitive>)
                return std::max(p.line.y1(), p.line.y2());
            else
                return p.rect.bottom();
        },
        primitive);
}

// A negative value prints as "?". For example, pattern "Página {page} de {pages}" with number 3
// and count -1 gives "Página 3 de ?". An empty pageNumberFormat prints plain decimal digits.
QString resolvedText(const TextPrimitive &text, int number, int count)
{
    if (text.pagePattern.isEmpty())
        return text.text;
    const auto show = [&](int n) {
        if (n < 0)
            return QStringLiteral("?");
        return text.pageNumberFormat.isEmpty() ? QString::number(n)
                                               : NumberFormat(text.pageNumberFormat).format(n);
    };
    QString out = text.pagePattern;
    out.replace(QLatin1String("{pages}"), show(count));
    out.replace(QLatin1String("{page}"), show(number));
    return out;
}

const TextPrimitive *textAt(const Page &page, QPointF point)
{
    const TextPrimitive *found = nullptr;
    // nearest is only compared once found is set, so its starting value is never used.
    double nearest = 0;
    for (const Primitive &primitive : page.primitives) {
        const auto *text = std::get_if<TextPrimitive>(&primitive);
        if (!text || !text->box.contains(point))
            continue;
        // Among lines whose box holds the point, the one whose box centre is vertically closest
        // wins. Centres at 10.0 and 12.0 with the point at y 11.5 pick the second (0.5 < 1.5). A
        // tie keeps the earlier primitive because the comparison is strict.
        const double distance = std::abs(text->box.center().y() - point.y());
        if (!found || distance < nearest) {
            found = text;
            nearest = distance;
        }
    }
    return found;
}

} // namespace tessela::report
