// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>

#include <array>

namespace tessela::report {

namespace {

// Pairs a font name as written in a layout with the family that actually draws it.
struct FontMapping
{
    const char *layoutName;
    const char *family;
};

// The one table of layout fonts. Dot-matrix device fonts take the metric-compatible free font
// of the face a Windows printer driver substitutes for them.
constexpr std::array fontTable{
    FontMapping{"Draft 10cpi", "Liberation Mono"},
    FontMapping{"Roman 20cpi", "Liberation Serif"},
    FontMapping{"Tahoma", "DejaVu Sans Condensed"},
    FontMapping{"Arial", "Liberation Sans"},
    FontMapping{"Courier New", "Liberation Mono"},
    FontMapping{"Times New Roman", "Liberation Serif"},
};

// Family used for any layout font name that the table does not list.
constexpr const char *defaultFamily = "Liberation Sans";

// The files registered at start-up (four faces of each family the table uses).
constexpr std::array fontFiles{
    "LiberationMono-Regular.ttf",      "LiberationMono-Bold.ttf",
    "LiberationMono-Italic.ttf",       "LiberationMono-BoldItalic.ttf",
    "LiberationSerif-Regular.ttf",     "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",      "LiberationSerif-BoldItalic.ttf",
    "LiberationSans-Regular.ttf",      "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",       "LiberationSans-BoldItalic.ttf",
    "DejaVuSansCondensed.ttf",         "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSansCondensed-Oblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf",
};

// Text is measured against an image at this resolution and converted to millimetres as px × 25.4 /
// 7200. For example, 7200 px is 25.4 mm.
constexpr double referenceDpi = 7200.0; // high enough that whole-pixel font sizes do not matter
constexpr double mmPerInch = 25.4;

// Folders are searched in this order: the TESSELA_FONT_DIR environment variable, the application's
// fonts folder (only once a QCoreApplication exists), then the usual system folders for Liberation
// and DejaVu.
QStringList fontFolders()
{
    QStringList folders;
    const QString fromEnv = qEnvironmentVariable("TESSELA_FONT_DIR");
    if (!fromEnv.isEmpty())
        folders << fromEnv;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    folders << QStringLiteral("/usr/share/fonts/truetype/liberation")
            << QStringLiteral("/usr/share/fonts/truetype/dejavu");
    return folders;
}

QString fontKey(const FontSpec &f)
{
    // The metrics cache key holds the name, the size and three style flags. For example, Arial at
    // 10 pt in bold gives "Arial|10|b--".
    return f.name + QLatin1Char('|') + QString::number(f.pointSize) + QLatin1Char('|')
           + QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-')
           + QLatin1Char(f.underline ? 'u' : '-');
}

} // namespace

QString bundledFamily(const QString &layoutFontName)
{
    // Names are compared without regard to case; a name that is not in the table falls to the
    // default family.
    for (const auto &m : fontTable)
        if (layoutFontName.compare(QLatin1String(m.layoutName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.family);
    return QString::fromLatin1(defaultFamily);
}

QStringList registerBundledFonts()
{
    // Registration runs once per process under the mutex. Later calls, from any thread, return the
    // same list of files that were not found.
    static QMutex mutex;
    static bool done = false;
    static QStringList missing;
    QMutexLocker lock(&mutex);
    if (done)
        return missing;
    done = true;
    const QStringList folders = fontFolders();
    for (const char *file : fontFiles) {
        bool found = false;
        for (const auto &folder : folders) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(file));
            // A file counts as found in the first folder where it exists and Qt accepts it; later
            // folders are not tried for it.
            if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
                found = true;
                break;
            }
        }
        if (!found)
            missing << QString::fromLatin1(file);
    }
    return missing;
}

QFont makeFont(const FontSpec &fontSpec)
{
    QFont font(bundledFamily(fontSpec.name));
    font.setPointSizeF(fontSpec.pointSize);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    // No hinting, no kerning and no font merging keep glyph advances free of device hinting and of
    // substitute fonts, so measured widths match the bundled faces.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return font;
}

TextMeasurer::TextMeasurer()
    : m_reference(1, 1, QImage::Format_ARGB32)
{
    registerBundledFonts();
    // 7200 / 25.4 × 1000 gives about 283465 dots per metre in each direction.
    const int dotsPerMeter = qRound(referenceDpi / mmPerInch * 1000.0);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

TextMeasurer::~TextMeasurer() = default;

const QFontMetricsF &TextMeasurer::metrics(const FontSpec &font)
{
    // A repeat of the previous font skips building the key; otherwise the metrics are looked up by
    // key and built on first use.
    if (m_last && font == m_lastSpecValue)
        return *m_last;
    const QString key = fontKey(font);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(makeFont(font), &m_reference));
    m_last = it.value().get();
    m_lastSpecValue = font;
    return *m_last;
}

double TextMeasurer::width(const FontSpec &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text) * mmPerInch / referenceDpi;
}

double TextMeasurer::ascent(const FontSpec &font)
{
    return metrics(font).ascent() * mmPerInch / referenceDpi;
}

double TextMeasurer::lineHeight(const FontSpec &font)
{
    return metrics(font).lineSpacing() * mmPerInch / referenceDpi;
}

QStringList TextMeasurer::wrap(const FontSpec &font, const QString &text, double maxWidth)
{
    QStringList lines;
    // Windows line ends are normalised first, so each paragraph is split on '\n' alone.
    const QStringList paragraphs = QString(text)
                                       .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // Empty parts are skipped, so runs of spaces count as one and leading or trailing spaces
        // vanish.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString line;
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (width(font, candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word wider than the line is cut where it overflows.
            while (width(font, word) > maxWidth && word.size() > 1) {
                int n = 1;
                while (n < word.size() && width(font, word.left(n + 1)) <= maxWidth)
                    ++n;
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        // Each paragraph ends with its last line, even an empty one, so blank lines in the text
        // stay as empty lines.
        lines << line;
    }
    return lines;
}

} // namespace tessela::report
