// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfwriter.h"

#include "win1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <cmath>

namespace tessela {

namespace {

// Document units are pixels at 96 dpi and a twip is 1/1440 inch, so one unit is 15 twips.
constexpr double TwipsPerUnit = 15.0;

// The Windows-1252 byte of a UTF-16 unit from 0x80 up, or 0 when the code page has none.
unsigned char windowsByte(char16_t unit)
{
    // The table is built once, on first use, by decoding each byte from 0x80 to 0xFF. A byte that
    // decodes to more than one unit, or to a C1 control (0x80–0x9F), has no character and is left
    // out. A unit missing from the table gets 0, which callers read as "no byte".
    static const QHash<char16_t, unsigned char> table = [] {
        QHash<char16_t, unsigned char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString s = fromWin1252(QByteArrayView(&byte, 1));
            if (s.size() == 1 && !(s.at(0).unicode() >= 0x80 && s.at(0).unicode() < 0xA0))
                t.insert(s.at(0).unicode(), static_cast<unsigned char>(b));
        }
        return t;
    }();
    return table.value(unit, 0);
}

// Escapes a UTF-16 string as RTF text. The three RTF delimiters are escaped with a backslash. Tab,
// line separator, no-break space, soft hyphen and non-breaking hyphen become control words. Other
// control characters are dropped.
void appendText(QByteArray &out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out += '\\';
            out += char(u);
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        case QChar::ObjectReplacementCharacter:
            continue; // an embedded object: not kept
        default:
            break;
        }
        // Each control character except tab, including any stray CR or LF, is left out; paragraph
        // breaks come from \par in paragraph().
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            out += char(u);
        } else if (const unsigned char b = windowsByte(u)) {
            out += "\\'";
            out += QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u";
            out += QByteArray::number(int(static_cast<qint16>(u)));
            out += '?';
        }
    }
}

// Only the first family of the format counts. With no family set, the document's default family is
// used, which is font 0.
QString familyOf(const QTextCharFormat &format, const QString &fallback)
{
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? fallback : family;
}

// These are the RTF \levelnfc codes. Every style not named here, discs and circles included, is
// written as a bullet (23), and listTables() and paragraph() test for 23 to pick bullet text.
int listNumberFormat(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23; // bullet
    }
}

// Rounds to whole twips. For example, 24 units gives 360 and 0.5 units gives 8.
QByteArray twips(double units)
{
    return QByteArray::number(qRound(units * TwipsPerUnit));
}

// Writes the document in one pass. Paragraphs are rendered first, and that pass fills the font,
// colour and list tables, so the header can then list exactly what the body refers to.
class Writer
{
public:
    // Font 0 is the document's default family, which matches \deff0 in the header. Colour 0 is a
    // placeholder for the reader's automatic colour.
    explicit Writer(const QTextDocument &document)
        : m_doc(document)
        , m_defaultFamily(document.defaultFont().family())
    {
        m_fonts.append(m_defaultFamily);
        m_colors.append(QColor()); // index 0: automatic
    }

    QByteArray write()
    {
        // The body must be built before the header: until then the tables hold only their fixed
        // first entries.
        QByteArray body;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
            paragraph(body, block);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            appendText(out, m_fonts.at(i));
            out += ";}";
        }
        // The leading ';' is the empty entry 0 (automatic), so the loop starts at 1 and \cfN
        // indexes stay aligned with m_colors.
        out += "}\n{\\colortbl;";
        for (int i = 1; i < m_colors.size(); ++i) {
            const QColor &c = m_colors.at(i);
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                   + "\\blue" + QByteArray::number(c.blue()) + ';';
        }
        out += "}\n";
        // With no list in the document, both list tables are omitted.
        if (!m_lists.isEmpty())
            out += listTables();
        out += "{\\*\\generator Tessela;}\\viewkind4\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // Linear search keeps indexes stable in order of first use. A family already present reuses
    // its index.
    int fontIndex(const QString &family)
    {
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            m_fonts.append(family);
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }

    // With no foreground brush, or a NoBrush one, the result is 0, and run() then writes no \cf.
    // Colours are compared after conversion to RGB, so the same colour given in another colour
    // spec shares one entry.
    int colorIndex(const QTextCharFormat &format)
    {
        if (!format.hasProperty(QTextFormat::ForegroundBrush)
            || format.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor c = format.foreground().color().toRgb();
        int i = int(m_colors.indexOf(c));
        if (i < 0) {
            m_colors.append(c);
            i = int(m_colors.size()) - 1;
        }
        return i;
    }

    // List i becomes \listid and \ls i+1, the same number paragraph() writes. Each list has a
    // single level: a bullet, or its number followed by a period. The level has a hanging indent
    // of 360 twips at 720 twips.
    QByteArray listTables() const
    {
        QByteArray out = "{\\*\\listtable";
        for (int i = 0; i < m_lists.size(); ++i) {
            const int nfc = listNumberFormat(m_lists.at(i)->format().style());
            const QByteArray id = QByteArray::number(i + 1);
            out += "{\\list\\listtemplateid" + id + "\\listhybrid{\\listlevel\\levelnfc"
                   + QByteArray::number(nfc) + "\\levelnfcn" + QByteArray::number(nfc)
                   + "\\leveljc0\\levelstartat1"
                   + (nfc == 23 ? "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}"
                                : "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}")
                   + "\\fi-360\\li720}\\listid" + id + "}";
        }
        out += "}\n{\\*\\listoverridetable";
        for (int i = 0; i < m_lists.size(); ++i) {
            const QByteArray id = QByteArray::number(i + 1);
            out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        out += "}\n";
        return out;
    }

    // A paragraph starts from \pard, so no paragraph property carries over from the one before.
    void paragraph(QByteArray &out, const QTextBlock &block)
    {
        const QTextBlockFormat f = block.blockFormat();
        QTextList *list = block.textList();
        out += "\\pard";
        if (list) {
            // A QTextList is registered on its first block. Later blocks of the same list reuse
            // its \ls number.
            int ls = int(m_lists.indexOf(list));
            if (ls < 0) {
                m_lists.append(list);
                ls = int(m_lists.size()) - 1;
            }
            out += "\\ls" + QByteArray::number(ls + 1) + "\\ilvl0";
        }
        const Qt::Alignment a = f.alignment();
        // Horizontal centre is tested first, then right, then justify. Anything else, including no
        // alignment flag, is written as left.
        out += a & Qt::AlignHCenter   ? "\\qc"
               : a & Qt::AlignRight   ? "\\qr"
               : a & Qt::AlignJustify ? "\\qj"
                                      : "\\ql";
        // Qt adds indent steps from both the block and its list, each step indentWidth units wide.
        // For example, a left margin of 10, block indent 0, list indent 1 and an indent width of
        // 40 give 50 units, which is \li750.
        const int indentSteps = f.indent() + (list ? list->format().indent() : 0);
        out += "\\li" + twips(f.leftMargin() + indentSteps * m_doc.indentWidth());
        out += "\\ri" + twips(f.rightMargin());
        out += "\\fi" + twips(f.textIndent());
        out += "\\sb" + twips(f.topMargin());
        out += "\\sa" + twips(f.bottomMargin());
        // \listtext repeats the marker as plain text for readers that ignore the list table: a
        // bullet, or the item's number as Qt renders it (for example "2.").
        if (list) {
            out += "{\\listtext ";
            if (listNumberFormat(list->format().style()) == 23)
                out += "\\'95";
            else
                appendText(out, list->itemText(block));
            out += "\\tab}";
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                run(out, fragment.charFormat(), fragment.text());
        }
        out += "\\par\n";
    }

    // Each run is a group of its own, so its attributes end at the closing brace. Size is in
    // half-points: 11 pt gives \fs22. With no point size set, the run uses the default font's
    // size.
    void run(QByteArray &out, const QTextCharFormat &c, const QString &text)
    {
        const double size
            = c.fontPointSize() > 0 ? c.fontPointSize() : m_doc.defaultFont().pointSizeF();
        out += "{\\f" + QByteArray::number(fontIndex(familyOf(c, m_defaultFamily))) + "\\fs"
               + QByteArray::number(qRound(size * 2));
        // Any weight from DemiBold up counts as bold, because RTF has only on and off.
        if (c.fontWeight() >= QFont::DemiBold)
            out += "\\b";
        if (c.fontItalic())
            out += "\\i";
        if (c.fontUnderline())
            out += "\\ul";
        if (c.fontStrikeOut())
            out += "\\strike";
        if (const int color = colorIndex(c))
            out += "\\cf" + QByteArray::number(color);
        // The space ends the last control word, so text starting with a letter or digit is not
        // read as part of it.
        out += ' ';
        appendText(out, text);
        out += '}';
    }

    const QTextDocument &m_doc;
    QString m_defaultFamily;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QList<QTextList *> m_lists;
};

} // namespace

QByteArray writeRtf(const QTextDocument &document)
{
    return Writer(document).write();
}

} // namespace tessela
