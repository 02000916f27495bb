// SPDX-License-Identifier: GPL-3.0-or-later

#include "inifile.h"

#include "win1252.h"
#include "writefailure.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace tessela {

namespace {

// The blanks the Windows profile functions trim: white space and the end-of-file mark 0x1A.
bool isIniBlank(QChar c)
{
    // Besides ASCII white space, the 0x1A end-of-file mark counts as a blank, so a trailing 0x1A
    // on the last line does not end up inside a value.
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f'
           || u == 0x1A;
}

// Narrows the view from both ends past blanks without copying; an empty or all-blank input gives
// an empty view, e.g. " \tPorta = 1 " becomes "Porta = 1".
QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isIniBlank(s[begin]))
        ++begin;
    while (end > begin && isIniBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

// Every section and key lookup goes through this case-insensitive comparison, so "Geral" and
// "GERAL" name the same section.
bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A CR or LF inside a written name or value would become a new line when saved and read back, so
// writeString refuses both.
bool hasLineBreak(QStringView s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Delphi's StrToIntDef as ReadInteger uses it: optional sign, decimal or "$"/"0x" hexadecimal.
bool parseInteger(QStringView text, int &out)
{
    // Blanks are trimmed and the sign is taken before the hexadecimal prefix, so "-$1F" reads as
    // -31 and "+0x10" as 16.
    text = trimBlanks(text);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // A bare sign or prefix such as "-", "$" or "0x" has no digits and is not a number.
    if (text.isEmpty())
        return false;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    // A second sign after the one already taken, as in "--5" or "$-1", is refused even though
    // toLongLong would accept it.
    if (!ok || text.front() == u'-' || text.front() == u'+')
        return false;
    // The range check runs on the 64-bit value after the sign, so "-2147483648" fits while
    // "2147483648" falls back to the default.
    const qlonglong signedValue = negative ? -value : value;
    if (signedValue < std::numeric_limits<int>::min()
        || signedValue > std::numeric_limits<int>::max())
        return false;
    out = int(signedValue);
    return true;
}

} // namespace

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
    QFile file(m_fileName);
    // A missing file leaves m_lines empty, so every read returns its default and the first save
    // creates the file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError(QStringLiteral("Não foi possível ler %1: %2")
                               .arg(m_fileName, writeFailureReason(file)));
    // CR LF must be replaced before lone CR; in the other order each CR LF would become two line
    // ends and add an empty line on every load.
    QString text = fromWin1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    m_lines.reserve(lines.size());
    for (const QString &line : std::as_const(lines))
        m_lines.append(parseLine(line));
}

// Each line keeps its original text for save; only section headers and key lines get a name, so
// comments, blank and malformed lines stay Kind::Other and are written back unchanged.
IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.startsWith(u'[')) {
        // The last ']' closes the name, so "[a]b]" names section "a]b"; a '[' with no ']' after it
        // stays an Other line.
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, close - 1).toString();
        }
        return line;
    }
    // Only a line whose first non-blank character is ';' is a comment; a ';' inside a value stays
    // part of the value.
    if (trimmed.startsWith(u';'))
        return line;
    // The first '=' splits name from value, so "a=b=c" is key "a" with value "b=c"; a line with
    // nothing before '=' stays Other.
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0)
        return line;
    const QStringView name = trimBlanks(trimmed.left(equals));
    if (name.isEmpty())
        return line;
    line.kind = Line::Kind::Key;
    line.name = name.toString();
    line.value = trimBlanks(trimmed.mid(equals + 1)).toString();
    return line;
}

// A linear scan from the top: when a section header appears twice, only the first one is ever
// read, written or erased.
qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return i;
    return -1;
}

// Stops at the next header whatever its name, so the keys under a repeated header lie outside the
// first one's range.
qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

// Searches only the first matching section; within it the first matching key wins and later
// duplicates are ignored.
qsizetype IniFile::findKey(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key && sameName(m_lines[i].name, key))
            return i;
    return -1;
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const qsizetype i = findKey(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const qsizetype i = findKey(section, key);
    int value = 0;
    // A present but unparsable value such as "abc" or an empty "key=" also gives defaultValue.
    if (i < 0 || !parseInteger(m_lines[i].value, value))
        return defaultValue;
    return value;
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    // The default is passed as 1 or 0, so a missing or bad value maps back to it; any other parsed
    // integer, such as -1 or "$FF", is true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(QStringView section, QStringView key, QStringView value)
{
    if (trimBlanks(section).isEmpty() || trimBlanks(key).isEmpty() || section.contains(u']')
        || key.contains(u'=') || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        throw std::invalid_argument(
            QStringLiteral("Não é possível gravar no arquivo de configuração a seção \"%1\", a "
                           "chave \"%2\" ou o valor (vazios, com ']', '=' ou quebra de linha).")
                .arg(section, key)
                .toStdString());
    const QString keyLine = key.toString() + u'=' + value.toString();
    const QString headerLine = u'[' + section.toString() + u']';
    toWin1252(keyLine); // refuses what the file cannot hold before anything changes
    toWin1252(headerLine);

    // Set before any change, because every path below alters m_lines.
    m_modified = true;
    const qsizetype existing = findKey(section, key);
    if (existing >= 0) {
        Line &line = m_lines[existing];
        // The stored name keeps its first spelling, so writing "PORTA" over "Porta=1" leaves
        // "Porta=..."; the line text is rebuilt without the old blanks around '='.
        line = parseLine(line.name + u'=' + value.toString());
        return;
    }
    qsizetype header = findSection(section);
    if (header < 0) {
        // A blank line separates the new section from earlier content, unless the file is empty or
        // already ends in a blank line.
        if (!m_lines.isEmpty() && !trimBlanks(m_lines.last().text).isEmpty())
            m_lines.append(parseLine(QString()));
        m_lines.append(parseLine(headerLine));
        m_lines.append(parseLine(keyLine));
        return;
    }
    // After the section's last key, or right after its header when it has none.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    // Comments and blank lines after the section's last key stay below the new key; e.g. "[A]",
    // "x=1", "" gets the key between "x=1" and the blank line.
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key)
            insertAt = i + 1;
    m_lines.insert(insertAt, parseLine(keyLine));
}

void IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    writeString(section, key, value ? u"1" : u"0");
}

bool IniFile::sectionExists(QStringView section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines)
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QStringList IniFile::keys(QStringView section) const
{
    // Lists only the first section of that name; a key written twice in it appears twice.
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key)
            names.append(m_lines[i].name);
    return names;
}

void IniFile::deleteKey(QStringView section, QStringView key)
{
    // Removes only the first matching key; when nothing matches, m_modified is left as it was.
    const qsizetype i = findKey(section, key);
    if (i < 0)
        return;
    m_lines.removeAt(i);
    m_modified = true;
}

void IniFile::eraseSection(QStringView section)
{
    // Removes the header and every line up to the next header, comments included; a later header
    // with the same name remains.
    const qsizetype header = findSection(section);
    if (header < 0)
        return;
    m_lines.remove(header, sectionEnd(header) - header);
    m_modified = true;
}

void IniFile::save()
{
    QByteArray bytes;
    // Every line is written from its stored text, so a file read with LF endings is saved with CR
    // LF.
    for (const Line &line : std::as_const(m_lines)) {
        bytes += toWin1252(line.text);
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file that commit() renames over the target, so a failed
    // write leaves the old file intact and m_modified stays set.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw IniFileError(QStringLiteral("Não foi possível gravar %1: %2")
                               .arg(m_fileName, writeFailureReason(file)));
    m_modified = false;
}

} // namespace tessela
