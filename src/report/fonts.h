// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessela::report {

// The layouts name printer fonts; each maps to one bundled free font (the mapping table is in
// fonts.cpp): "Draft 10cpi" -> Liberation Mono, "Roman 20cpi" -> Liberation Serif,
// "Tahoma" -> DejaVu Sans Condensed, "Arial" -> Liberation Sans. An unknown name takes
// Liberation Sans.
QString bundledFamily(const QString &layoutFontName);

// Registers the bundled font files with the application's font database, once per process.
// Looks in $TESSELA_FONT_DIR, in "fonts" beside the executable and in the system folders of the
// Debian packages fonts-liberation and fonts-dejavu-core. Returns the files it could not find.
QStringList registerBundledFonts();

// The QFont that paints a layout font on a device whose logical resolution is the device's own
// (point sizes scale with it). Hinting is off so that glyph advances are the design ones.
QFont makeFont(const FontSpec &fontSpec);

// Measures text against one fixed reference (a 7200 dpi image, no hinting) and returns
// millimetres, so that line breaks and alignment are the same on screen, printer and PDF.
class TextMeasurer
{
public:
    TextMeasurer();
    ~TextMeasurer();

    double width(const FontSpec &font, const QString &text);
    double ascent(const FontSpec &font);
    double lineHeight(const FontSpec &font); // distance between two wrapped lines
    // Splits text into lines no wider than width mm: at blanks, at line breaks, and inside a word
    // only when the word alone is wider than the line.
    QStringList wrap(const FontSpec &font, const QString &text, double width);

private:
    const QFontMetricsF &metrics(const FontSpec &font);

    QImage m_reference;
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
    const QFontMetricsF *m_last = nullptr; // the metrics asked for last, and their font
    FontSpec m_lastSpecValue;
};

} // namespace tessela::report
