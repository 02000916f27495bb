// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfreader.h"

#include "rtfcodepage.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace tessela {

namespace {

// Reads RTF into a QTextDocument in one pass: run() splits the bytes into braces, control words,
// control symbols and text bytes, and a stack of Group states lets each closing brace restore the
// destination and the character and paragraph formatting of the enclosing group. Text bytes wait
// in m_bytes until something other than a text byte arrives, then go through the current code page
// into m_run, which enters the document as one run per character state. Font, colour, list and
// override tables fill lookup maps as they are read, and each \par formats the current block and
// attaches it to a list.
constexpr int MaxDepth = 256; // deeper groups are read but their properties not kept apart
// A longer word is still consumed whole; only its first 32 letters are compared.
constexpr int MaxWord = 32;   // longest control word
// Further digits are still consumed but no longer added, so the value cannot overflow qint64
// before it is clamped.
constexpr int MaxDigits = 10; // longest parameter
// Dividing twips by this gives document units: \li720 becomes a 48-unit left margin.
constexpr double TwipsPerUnit = 15.0;
constexpr int MaxTwips = 31680;   // 22 inches: wider indents are clamped
constexpr int MaxListItems = 256; // items in one list before the next goes on

// Where the current group's text and control words go: Body text enters the document, the table
// destinations fill the reader's lookup maps, and Skip drops everything, control words included,
// until the group closes.
enum class Dest {
    Body,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    OverrideTable,
    Override,
    OldBullet, // {\*\pn …}: the bullet or numbering of WordPad-style paragraphs
    Skip
};

// Character formatting of a group, compared with == to decide when a new text run starts. font -1
// means no \f yet, which charFormat resolves to \deff; halfPoints 24 is 12 pt; color indexes the
// colour table, 0 keeping the default colour.
struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    bool operator==(const CharState &) const = default;
};

// Paragraph formatting of a group, kept in raw twips until endParagraph converts it. list is an
// \ls number (0 for none); oldBullet holds the style of a {\pn} group for paragraphs written
// without \ls.
struct ParaState
{
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    int list = 0;                                              // \ls
    int level = 0;                                             // \ilvl
    QTextListFormat::Style oldBullet = QTextListFormat::ListStyleUndefined;
};

struct Group
{
    Dest dest = Dest::Body;
    CharState chr;
    ParaState para;
    int skipAfterUnicode = 1; // \uc
};

// A font-table entry; codePage 0 means text in that font uses the document's code page.
struct Font
{
    QString name;
    int codePage = 0;
};

int clampTwips(int v)
{
    return std::clamp(v, -MaxTwips, MaxTwips);
}

// Only the paragraph separator, the object replacement character and the two noncharacters are
// replaced; the U+2028 of \line passes through as a line break inside the block.
QChar safeChar(char16_t u)
{
    // Characters that would change the document's structure become plain ones.
    if (u == 0x2029 || u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1)
        return QLatin1Char(' ');
    return QChar(u);
}

// A font name from the font table, without the blanks around it and without control characters:
// no font has them in its name, and the writer could not write them back.
QString fontName(const QString &text)
{
    QString name;
    for (const QChar c : text)
        if (c.unicode() >= 0x20)
            name.append(c);
    return name.trimmed();
}

// Holds all parsing state of one readRtf call; it is created, run once and discarded.
class Reader
{
public:
    Reader(QByteArrayView bytes, QTextDocument &document)
        : m_in(bytes)
        , m_doc(document)
        , m_cursor(&document)
    {}

    RtfReadResult run();

private:
    void openGroup();
    void closeGroup();
    void controlWord(QByteArrayView word, bool hasParam, int param);
    bool destination(std::string_view word, bool optional);
    void property(std::string_view word, bool hasParam, int param);
    bool character(std::string_view word, int param);
    void controlSymbol(char c);
    void textByte(char c);
    void textUnits(const QString &units);
    void flushBytes();
    void flushRun();
    void endParagraph(const ParaState &para);
    void openPendingBlock();
    QTextCharFormat charFormat(const CharState &c) const;
    QTextList *listFor(const ParaState &para);
    // Keeps at most 20 messages but marks the result incomplete on every problem, so a badly
    // broken file still yields a short list.
    void problem(const QString &text)
    {
        if (m_result.problems.size() < 20)
            m_result.problems.append(text);
        m_result.complete = false;
    }
    // The code page of text bytes: the current font's own page when the font table gave it one,
    // otherwise the document's \ansicpg, \mac, \pc or \pca page, 1252 by default.
    int codePage() const
    {
        const auto f = m_fonts.constFind(m_g.chr.font);
        return f != m_fonts.cend() && f->codePage ? f->codePage : m_codePage;
    }
    bool skipping() const { return m_g.dest == Dest::Skip; }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    RtfReadResult m_result;

    // The current group's state; m_stack holds the states of the enclosing groups, outermost
    // first, so an empty stack after a pop means the document's group has closed.
    Group m_g;
    std::vector<Group> m_stack;
    int m_overflow = 0; // groups opened beyond MaxDepth
    bool m_ended = false;
    // Set by \* and consumed by the next control word, which may then open a destination that is
    // skipped when unknown.
    bool m_nextIsOptional = false;
    // True right after {, so only the first control word of a group can name a destination.
    bool m_atGroupStart = false;
    int m_pendingSkip = 0; // bytes still to drop after a \u

    int m_codePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontId = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    // -1 until any of \red, \green, \blue appears in the current colour entry.
    int m_red = -1, m_green = -1, m_blue = -1;

    QHash<int, QList<int>> m_listLevels; // \listid → \levelnfc of each level
    // The levels of the \list being read, one number format per \listlevel, 23 until \levelnfc
    // sets it.
    QList<int> m_levels;
    int m_listId = 0;
    QHash<int, int> m_overrides; // \ls → \listid
    int m_overrideList = 0, m_overrideLs = 0;
    QTextListFormat::Style m_pnStyle = QTextListFormat::ListStyleUndefined;
    // \ls lists use the key (\ls << 8) | level, always 256 or more; {\pn} bullets use -1 - style,
    // which stays below that range, so the two never share a list. The int counts the items added
    // to it.
    QHash<qint64, std::pair<QTextList *, int>> m_lists; // the list of a key and its items

    QByteArray m_bytes; // text bytes waiting for their code page
    // Text not yet inserted, all in the format of m_runState.
    QString m_run;
    CharState m_runState;
    // Paragraph state of the latest text, used for a last paragraph that no \par ended.
    ParaState m_lastPara;
    bool m_paragraphHasContent = false;
    bool m_needBlock = false; // a paragraph ended: the next text opens a new block
};

RtfReadResult Reader::run()
{
    // Starts from an empty document with the cursor at its start.
    m_doc.clear();
    m_cursor = QTextCursor(&m_doc);
    // One edit, outside the undo history: reading is not something to undo step by step.
    const bool undo = m_doc.isUndoRedoEnabled();
    m_doc.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    // A missing {\rtf header is reported but reading goes on, so plain text still loads as body
    // text.
    if (!looksLikeRtf(m_in))
        problem(QStringLiteral("o arquivo não começa como um arquivo RTF"));
    const qsizetype n = m_in.size();
    // m_ended is set by the brace that closes the outermost group; any bytes after it are ignored.
    while (m_pos < n && !m_ended) {
        const char c = m_in[m_pos++];
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\\') {
            if (m_pos >= n) {
                problem(QStringLiteral("o arquivo termina no meio de um comando"));
                break;
            }
            const char d = m_in[m_pos];
            // A letter starts a control word: letters, an optional minus sign, digits, then one
            // space that belongs to the word. Example: \fs28 gives word fs and parameter 28; \b0
            // gives parameter 0, which turns bold off.
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype start = m_pos;
                while (m_pos < n
                       && ((m_in[m_pos] >= 'a' && m_in[m_pos] <= 'z')
                           || (m_in[m_pos] >= 'A' && m_in[m_pos] <= 'Z')))
                    ++m_pos;
                const QByteArrayView word
                    = m_in.sliced(start, std::min<qsizetype>(m_pos - start, MaxWord));
                bool negative = false;
                if (m_pos < n && m_in[m_pos] == '-') {
                    negative = true;
                    ++m_pos;
                }
                qint64 value = 0;
                int digits = 0;
                while (m_pos < n && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
                    if (digits++ < MaxDigits)
                        value = value * 10 + (m_in[m_pos] - '0');
                    ++m_pos;
                }
                // Only one space is the delimiter; a second space is text.
                if (m_pos < n && m_in[m_pos] == ' ')
                    ++m_pos;
                // Clamped to int range: \li99999999999 keeps its first ten digits, 9999999999, and
                // becomes 2147483647.
                value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
                // hasParam is false when no digit followed, so a bare \b turns bold on.
                controlWord(word, digits > 0, int(value));
            } else {
                ++m_pos;
                controlSymbol(d);
            }
        } else if (c == '\r' || c == '\n' || c == '\0') {
            // line ends and NULs carry nothing in RTF
        } else {
            // Text ends the group's start, so a later control word in the group cannot name a
            // destination.
            m_atGroupStart = false;
            textByte(c);
        }
    }
    // An empty stack here means no group was ever opened, as in a plain-text file.
    if (!m_ended)
        problem(m_stack.empty() && m_overflow == 0
                    ? QStringLiteral("o arquivo não tem o grupo principal fechado")
                    : QStringLiteral("faltam %1 chaves de fechamento no fim do arquivo")
                          .arg(qsizetype(m_stack.size()) + m_overflow + 1));
    // Decodes bytes still waiting, so text at the end of a truncated file is kept.
    flushBytes();
    // A last \par closed the last paragraph; text after it makes one more.
    if (m_paragraphHasContent)
        endParagraph(m_lastPara);
    m_cursor.endEditBlock();
    // Restores the caller's undo setting.
    m_doc.setUndoRedoEnabled(undo);
    return m_result;
}

void Reader::openGroup()
{
    // Pending bytes belong to the outer group and are decoded with its code page and destination.
    flushBytes();
    m_pendingSkip = 0;
    m_atGroupStart = true;
    m_nextIsOptional = false;
    // Past MaxDepth the brace is only counted: no state is saved, so the matching close restores
    // nothing.
    if (m_stack.size() >= MaxDepth) {
        ++m_overflow;
        return;
    }
    // The new group starts as a copy of the outer state; only m_g changes from here on.
    m_stack.push_back(m_g);
}

void Reader::closeGroup()
{
    // Bytes read inside the group are decoded while its font and destination still apply.
    flushBytes();
    m_pendingSkip = 0;
    m_nextIsOptional = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty()) {
        problem(QStringLiteral("uma chave de fechamento sem a de abertura"));
        return;
    }
    // Table entries are completed when their groups close, before the outer state returns.
    const Dest leaving = m_g.dest;
    switch (leaving) {
    case Dest::FontTable:
        // A name with no closing ; is stored when an entry group directly inside the font table
        // closes; closing the table itself stores nothing.
        if (!m_fontName.isEmpty() && m_stack.back().dest == Dest::FontTable) {
            m_fonts[m_fontId].name = fontName(m_fontName);
            m_fontName.clear();
        }
        break;
    case Dest::List:
        // Only the outermost List group stores its levels, under its \listid, 0 when none was
        // given.
        if (m_stack.back().dest != Dest::List) {
            m_listLevels.insert(m_listId, m_levels);
            m_levels.clear();
            m_listId = 0;
        }
        break;
    case Dest::Override:
        if (m_stack.back().dest != Dest::Override) {
            m_overrides.insert(m_overrideLs, m_overrideList);
            m_overrideLs = m_overrideList = 0;
        }
        break;
    default:
        break;
    }
    m_g = m_stack.back();
    m_stack.pop_back();
    // The closing brace of the document: what follows it is not part of it.
    m_ended = m_stack.empty();
    // The {\pn} style passes to the paragraph state of the group that contained it, so it lasts
    // until \pard or that group's end.
    if (leaving == Dest::OldBullet && m_g.dest != Dest::OldBullet
        && m_pnStyle != QTextListFormat::ListStyleUndefined) {
        m_g.para.oldBullet = m_pnStyle;
        m_pnStyle = QTextListFormat::ListStyleUndefined;
    }
}

void Reader::controlSymbol(char c)
{
    // \* keeps m_atGroupStart so that {\*\name} can still open a destination.
    if (c != '*')
        m_atGroupStart = false;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes are literal text bytes.
        textByte(c);
        break;
    case '\'': {
        int value = -1;
        // Reads exactly two hex digits after \': \'e9 gives 233, decoded later with the code page
        // like any text byte.
        if (m_pos + 2 <= m_in.size()) {
            bool ok = false;
            value = QByteArray(m_in.sliced(m_pos, 2).data(), 2).toInt(&ok, 16);
            if (!ok)
                value = -1;
        }
        // Without two digits nothing more is consumed; what follows reads as ordinary text.
        if (value < 0) {
            problem(QStringLiteral("um caractere \\' sem os dois dígitos hexadecimais"));
            return;
        }
        m_pos += 2;
        if (m_g.dest == Dest::Body || m_g.dest == Dest::FontTable)
            textByte(char(value));
        break;
    }
    case '*':
        m_nextIsOptional = true;
        break;
    case '~':
        textUnits(QString(QChar(0x00A0)));
        break;
    case '-':
        textUnits(QString(QChar(0x00AD)));
        break;
    case '_':
        textUnits(QString(QChar(0x2011)));
        break;
    case '\n':
    case '\r':
        // A backslash before a line end is a paragraph break.
        controlWord("par", false, 0);
        break;
    default:
        break; // \| \: and the rest: formula and index marks without text
    }
}

void Reader::textByte(char c)
{
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (m_g.dest) {
    case Dest::Body:
        // A tab is inserted as it is, after the bytes before it, rather than decoded.
        if (c == '\t') {
            flushBytes();
            textUnits(QStringLiteral("\t"));
        } else {
            m_bytes.append(c);
        }
        break;
    case Dest::FontTable:
        // ; ends a font entry: its name is stored under the current \f number.
        if (c == ';') {
            flushBytes();
            m_fonts[m_fontId].name = fontName(m_fontName);
            m_fontName.clear();
        } else {
            m_bytes.append(c);
        }
        break;
    case Dest::ColorTable:
        if (c == ';') {
            // An entry with no component stays invalid, which charFormat treats as the default
            // colour: {\colortbl;\red255\green0\blue0;} gives an invalid colour and red.
            m_colors.append(m_red < 0 ? QColor() : QColor(m_red, m_green, m_blue));
            m_red = m_green = m_blue = -1;
        }
        break;
    default:
        break;
    }
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // Decoded as one piece, so a two-byte character written as two \' escapes stays whole.
    const QString text = decodeCodePage(codePage(), m_bytes);
    m_bytes.clear();
    if (m_g.dest == Dest::FontTable)
        m_fontName += text;
    else
        textUnits(text);
}

void Reader::textUnits(const QString &units)
{
    // Queued bytes came first, so they enter first.
    flushBytes();
    if (m_g.dest == Dest::FontTable) {
        m_fontName += units;
        return;
    }
    if (m_g.dest != Dest::Body)
        return;
    // A new run starts when the character state differs from the queued run's; an empty run just
    // takes the current state.
    if (m_run.isEmpty() || !(m_g.chr == m_runState)) {
        flushRun();
        m_runState = m_g.chr;
    }
    for (const QChar c : units) {
        const char16_t u = c.unicode();
        // Control characters other than tab carry no text and are dropped.
        if (u < 0x20 && u != '\t')
            continue;
        m_run.append(safeChar(u));
    }
    // Remembers the paragraph state of the text for a last paragraph without \par.
    m_lastPara = m_g.para;
    m_paragraphHasContent = true;
}

void Reader::flushRun()
{
    if (m_run.isEmpty())
        return;
    // Lone surrogates left by broken \u pairs become the replacement character.
    for (qsizetype i = 0; i < m_run.size(); ++i) {
        const QChar c = m_run.at(i);
        if (c.isHighSurrogate() && i + 1 < m_run.size() && m_run.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_run[i] = QChar::ReplacementCharacter;
    }
    // The block left by the previous \par is opened only now, so a document ending in \par gets no
    // empty last block.
    openPendingBlock();
    m_cursor.insertText(m_run, charFormat(m_runState));
    m_run.clear();
}

QTextCharFormat Reader::charFormat(const CharState &c) const
{
    QTextCharFormat f;
    // font -1, no \f in effect, uses the \deff font.
    const auto font = m_fonts.constFind(c.font < 0 ? m_defaultFont : c.font);
    if (font != m_fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies(QStringList{font->name});
    // \fs counts half-points: fs28 gives 14 pt.
    f.setFontPointSize(c.halfPoints / 2.0);
    // Every property is set, so a run never takes on the formatting of the text before it.
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    // Colour 0 and indexes beyond the table keep the default foreground.
    if (c.color > 0 && c.color < m_colors.size() && m_colors.at(c.color).isValid())
        f.setForeground(m_colors.at(c.color));
    return f;
}

QTextList *Reader::listFor(const ParaState &para)
{
    // The style comes either from \ls through the override and list tables or, without \ls, from a
    // {\pn} group.
    QTextListFormat::Style style = para.oldBullet;
    qint64 key = -1 - qint64(style);
    if (para.list > 0) {
        // \ls maps to a \listid whose levels give the number format; an unknown \ls or level
        // yields 23, which like any value outside 0–4 gives a disc.
        const QList<int> levels = m_listLevels.value(m_overrides.value(para.list, -1));
        const int nfc = levels.value(para.level, 23);
        // Example: \ls2\ilvl1 gives key (2 << 8) | 1 = 513.
        key = (qint64(para.list) << 8) | (para.level & 0xff);
        switch (nfc) {
        case 0:
            style = QTextListFormat::ListDecimal;
            break;
        case 1:
            style = QTextListFormat::ListUpperRoman;
            break;
        case 2:
            style = QTextListFormat::ListLowerRoman;
            break;
        case 3:
            style = QTextListFormat::ListUpperAlpha;
            break;
        case 4:
            style = QTextListFormat::ListLowerAlpha;
            break;
        default:
            style = QTextListFormat::ListDisc;
            break;
        }
    } else if (style == QTextListFormat::ListStyleUndefined) {
        return nullptr;
    }
    // Qt revisits every item of a list when one is added: past MaxListItems a new list of the same
    // style goes on, so that a file of many thousand items still reads in linear time.
    auto &[list, items] = m_lists[key];
    // The first paragraph of a key creates its list, and so does each item after MaxListItems:
    // items 1–256 share a list and the 257th starts a new one.
    if (!list || items >= MaxListItems) {
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(0); // the paragraph's own margins place it
        // createList also makes the cursor's block the first item of the new list.
        list = m_cursor.createList(format);
        items = 1;
    } else {
        list->add(m_cursor.block());
        ++items;
    }
    return list;
}

// Blocks open lazily: \par only sets m_needBlock, and the next text or paragraph end inserts the
// block with empty formats, so the earlier paragraph's formatting is not carried over.
void Reader::openPendingBlock()
{
    if (m_needBlock) {
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_needBlock = false;
    }
}

void Reader::endParagraph(const ParaState &para)
{
    // The order matters: pending bytes, then the run, then the block, so the format below lands on
    // the block that holds this paragraph's text.
    flushBytes();
    flushRun();
    openPendingBlock();
    QTextBlockFormat format;
    format.setAlignment(para.align);
    format.setLeftMargin(clampTwips(para.left) / TwipsPerUnit);
    format.setRightMargin(clampTwips(para.right) / TwipsPerUnit);
    // A negative first-line indent hangs: \fi-360 gives -24.
    format.setTextIndent(clampTwips(para.first) / TwipsPerUnit);
    // Space before and after cannot be negative: \sb-200 gives 0.
    format.setTopMargin(std::max(0, clampTwips(para.before)) / TwipsPerUnit);
    format.setBottomMargin(std::max(0, clampTwips(para.after)) / TwipsPerUnit);
    m_cursor.setBlockFormat(format);
    listFor(para);
    // Each \par makes a block even with no text, so \par\par leaves an empty paragraph between.
    m_needBlock = true;
    m_paragraphHasContent = false;
}

// Destinations whose contents never reach the document even without \*, such as headers, footers,
// pictures and field instructions; control words inside them are dropped too.
bool skippedDestination(std::string_view w)
{
    static constexpr std::string_view Skipped[] = {
        "aftncn",
        "aftnsep",
        "aftnsepc",
        "annotation",
        "atnauthor",
        "atndate",
        "atnid",
        "atnref",
        "author",
        "bkmkend",
        "bkmkstart",
        "blipuid",
        "colorschememapping",
        "comment",
        "company",
        "datafield",
        "datastore",
        "docvar",
        "doccomm",
        "falt",
        "filetbl",
        "fldinst",
        "fontemb",
        "fontfile",
        "footer",
        "footerf",
        "footerl",
        "footerr",
        "footnote",
        "ftncn",
        "ftnsep",
        "ftnsepc",
        "generator",
        "header",
        "headerf",
        "headerl",
        "headerr",
        "info",
        "keywords",
        "latentstyles",
        "leveltext",
        "levelnumbers",
        "listname",
        "listpicture",
        "listtext",
        "mmathPr",
        "nonshppict",
        "object",
        "objdata",
        "operator",
        "panose",
        "pgdsctbl",
        "pict",
        "pntext",
        "pntxta",
        "pntxtb",
        "revtbl",
        "rsidtbl",
        "rxe",
        "shpinst",
        "stylesheet",
        "subject",
        "tc",
        "template",
        "themedata",
        "title",
        "txe",
        "userprops",
        "wgrffmtfilter",
        "xe",
        "xmlnstbl",
    };
    return std::find(std::begin(Skipped), std::end(Skipped), w) != std::end(Skipped);
}

bool isUnderline(std::string_view w)
{
    return w == "ul" || w == "uld" || w == "uldash" || w == "uldashd" || w == "uldashdd"
           || w == "uldb" || w == "ulhwave" || w == "ulldash" || w == "ulth" || w == "ulthd"
           || w == "ulthdash" || w == "ulthdashd" || w == "ulthdashdd" || w == "ulthldash"
           || w == "ululdbwave" || w == "ulw" || w == "ulwave";
}

// The number formats of a {\pn} group; other words in it, such as the text before or after the
// number, give no style.
QTextListFormat::Style oldBulletStyle(std::string_view w)
{
    if (w == "pnlvlblt")
        return QTextListFormat::ListDisc;
    if (w == "pndec")
        return QTextListFormat::ListDecimal;
    if (w == "pnucrm")
        return QTextListFormat::ListUpperRoman;
    if (w == "pnlcrm")
        return QTextListFormat::ListLowerRoman;
    if (w == "pnucltr")
        return QTextListFormat::ListUpperAlpha;
    if (w == "pnlcltr")
        return QTextListFormat::ListLowerAlpha;
    return QTextListFormat::ListStyleUndefined;
}

// Characters written as control words.
char16_t namedCharacter(std::string_view w)
{
    // \cell and \nestcell become tabs, so a table row reads as tab-separated text in one
    // paragraph, which \row ends.
    static constexpr std::pair<std::string_view, char16_t> Named[] = {
        {"tab", u'\t'},      {"cell", u'\t'},       {"nestcell", u'\t'},   {"line", 0x2028},
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    for (const auto &[name, unit] : Named)
        if (name == w)
            return unit;
    // 0 means the word names no character; callers test it as false.
    return 0;
}

void Reader::controlWord(QByteArrayView word, bool hasParam, int param)
{
    const std::string_view w(word.data(), size_t(word.size()));
    // Both flags are consumed here: \* and the group start apply only to this word.
    const bool optional = std::exchange(m_nextIsOptional, false);
    const bool atGroupStart = std::exchange(m_atGroupStart, false);
    // \bin comes before the Skip check because its bytes must be stepped over in every
    // destination; otherwise they would be read as RTF.
    if (w == "bin") {
        // Binary data: skipped whole, whatever the destination.
        const qsizetype length = std::clamp<qsizetype>(param, 0, m_in.size() - m_pos);
        if (length < param)
            problem(QStringLiteral("dados binários cortados no fim do arquivo"));
        m_pos += length;
        return;
    }
    if (m_g.dest == Dest::Skip)
        return;
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    // Text gathered so far is decoded before the word can change the font or code page.
    flushBytes();
    // Only the first word of a group can name a destination; elsewhere the same word is just a
    // property.
    if (atGroupStart && destination(w, optional))
        return;
    property(w, hasParam, param);
}

bool Reader::destination(std::string_view w, bool optional)
{
    Dest next = Dest::Skip;
    if (w == "fonttbl")
        next = Dest::FontTable;
    else if (w == "colortbl")
        next = Dest::ColorTable;
    else if (w == "listtable")
        next = Dest::ListTable;
    else if (w == "list" && m_g.dest == Dest::ListTable)
        next = Dest::List;
    else if (w == "listlevel" && m_g.dest == Dest::List)
        next = Dest::ListLevel;
    else if (w == "listoverridetable")
        next = Dest::OverrideTable;
    else if (w == "listoverride" && m_g.dest == Dest::OverrideTable)
        next = Dest::Override;
    else if (w == "pn" && m_g.dest == Dest::Body)
        next = Dest::OldBullet;
    else if (!optional && !skippedDestination(w))
        return false;
    // The document's own group is never skipped as a whole.
    if (next == Dest::Skip && m_stack.size() <= 1)
        return false;
    // Each \listlevel adds a slot for its number format.
    if (next == Dest::ListLevel)
        m_levels.append(23);
    // Set on m_g, so the destination lasts until this group closes and nested groups inherit it.
    m_g.dest = next;
    return true;
}

void Reader::property(std::string_view w, bool hasParam, int param)
{
    // A flag word without a parameter or with a nonzero one turns on; \b0 turns off.
    const bool on = !hasParam || param != 0;
    switch (m_g.dest) {
    case Dest::FontTable:
        if (w == "f")
            m_fontId = param;
        else if (w == "fcharset")
            m_fonts[m_fontId].codePage = codePageOfCharset(param);
        else if (w == "cpg" && param > 0)
            m_fonts[m_fontId].codePage = param;
        else
            character(w, param); // a name written with \u or a named character
        return;
    case Dest::ColorTable:
        // Components clamp to 0–255: \red300 gives 255.
        if (w == "red")
            m_red = std::clamp(param, 0, 255);
        else if (w == "green")
            m_green = std::clamp(param, 0, 255);
        else if (w == "blue")
            m_blue = std::clamp(param, 0, 255);
        // Once any component is given the missing ones become 0: \red255; gives pure red.
        if (m_red >= 0 || m_green >= 0 || m_blue >= 0) {
            m_red = std::max(m_red, 0);
            m_green = std::max(m_green, 0);
            m_blue = std::max(m_blue, 0);
        }
        return;
    case Dest::List:
        if (w == "listid")
            m_listId = param;
        return;
    case Dest::ListLevel:
        if ((w == "levelnfc" || w == "levelnfcn") && !m_levels.isEmpty())
            m_levels.last() = param;
        return;
    case Dest::Override:
        if (w == "listid")
            m_overrideList = param;
        else if (w == "ls")
            m_overrideLs = param;
        return;
    case Dest::OldBullet:
        if (const auto style = oldBulletStyle(w); style != QTextListFormat::ListStyleUndefined)
            m_pnStyle = style;
        return;
    case Dest::Body:
        break;
    default:
        return;
    }

    if (character(w, param))
        return;
    CharState &c = m_g.chr;
    ParaState &p = m_g.para;
    // Table rows end like paragraphs, so each row becomes one block.
    if (w == "par" || w == "row" || w == "nestrow") {
        m_lastPara = p;
        endParagraph(p);
    } else if (w == "uc") {
        m_g.skipAfterUnicode = std::clamp(param, 0, 10);
    } else if (w == "ansicpg") {
        // \ansicpg0 or a negative page keeps the current code page.
        if (param > 0)
            m_codePage = param;
    } else if (w == "mac") {
        m_codePage = 10000;
    } else if (w == "pc") {
        m_codePage = 437;
    } else if (w == "pca") {
        m_codePage = 850;
    } else if (w == "deff") {
        m_defaultFont = param;
    } else if (w == "plain") {
        // \plain resets character formatting, font included, to CharState's defaults.
        c = CharState{};
    } else if (w == "b") {
        c.bold = on;
    } else if (w == "i") {
        c.italic = on;
    } else if (isUnderline(w)) {
        c.underline = on;
    } else if (w == "ulnone") {
        c.underline = false;
    } else if (w == "strike" || w == "striked") {
        c.strike = on;
    } else if (w == "f") {
        c.font = param;
    } else if (w == "fs") {
        // \fs without a number returns to 12 pt; sizes clamp to 1–1638 pt.
        c.halfPoints = std::clamp(hasParam ? param : 24, 2, 3276);
    } else if (w == "cf") {
        c.color = param;
    } else if (w == "pard") {
        // \pard resets the paragraph, including its list and {\pn} bullet.
        p = ParaState{};
    } else if (w == "ql") {
        p.align = Qt::AlignLeft;
    } else if (w == "qc") {
        p.align = Qt::AlignHCenter;
    } else if (w == "qr") {
        p.align = Qt::AlignRight;
    } else if (w == "qj") {
        p.align = Qt::AlignJustify;
    } else if (w == "li" || w == "lin") {
        p.left = param;
    } else if (w == "ri" || w == "rin") {
        p.right = param;
    } else if (w == "fi") {
        p.first = param;
    } else if (w == "sb") {
        p.before = param;
    } else if (w == "sa") {
        p.after = param;
    } else if (w == "ls") {
        p.list = param;
    } else if (w == "ilvl") {
        // Levels clamp to 0–8, which also keeps the level within the low byte of the list key.
        p.level = std::clamp(param, 0, 8);
    }
}

// A character written as a control word: \u and its fallback, or a named one.
bool Reader::character(std::string_view w, int param)
{
    if (const char16_t named = namedCharacter(w)) {
        textUnits(QString(QChar(named)));
        return true;
    }
    if (w == "u") {
        textUnits(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
        m_pendingSkip = m_g.skipAfterUnicode;
        return true;
    }
    return false;
}

} // namespace

bool looksLikeRtf(QByteArrayView bytes)
{
    // Only spaces, tabs and line ends may come before {\rtf; any other byte there fails the test.
    qsizetype i = 0;
    while (i < bytes.size()
           && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReadResult readRtf(QByteArrayView bytes, QTextDocument &document)
{
    // A new Reader each call, so no state is shared between reads.
    return Reader(bytes, document).run();
}

} // namespace tessela
