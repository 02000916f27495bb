// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fonts.h"
#include "page.h"

#include <QFont>
#include <QHash>

class QPainter;

namespace tessela::report {

// Paints pages with a QPainter: the screen (an image at the zoom's resolution), a printer or a PDF
// file. The painter's origin is the top left of the paper and its device's logical resolution is
// `dpi`, so point sizes come out right. Text is drawn line by line where the layout put it;
// nothing is measured here except page values, against the same reference as the layout.
class PagePainter
{
public:
    void paint(QPainter &painter, const Page &page, int pageCount, double dpi);

private:
    const QFont &font(const FontSpec &fontSpec);

    TextMeasurer m_measurer;
    QHash<QString, QFont> m_fonts;
    FontSpec m_lastSpec;
    const QFont *m_last = nullptr;
};

} // namespace tessela::report
