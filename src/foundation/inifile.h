// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "usererror.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tessela {

// A file that cannot be read or written (a refusal: its text names the file and the reason).
class IniFileError : public UserError
{
public:
    using UserError::UserError;
};

// A Windows ini file ("VELQ.INI", "Tessela.ini") read and written with the rules of the Windows
// profile functions, so that the files stay shared with the suite's other modules:
// - the bytes are WIN1252; lines end in CR LF (LF or CR alone also read);
// - sections and keys match without regard to case; the first occurrence wins;
// - blanks around a key and around a value are trimmed; quotes are kept as written;
// - a key line is "key=value"; lines starting with ';' are comments; comments, blank lines and
//   any other line are kept as they are and in their place when the file is saved.
// The file is read once by the constructor (a missing file reads as empty); writes change the
// copy in memory and save() replaces the file atomically, keeping every other line and the key
// order. A save overwrites changes made by another program since the file was read.
class IniFile
{
public:
    // Throws IniFileError when the file exists but cannot be read.
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }

    // The value as written (trimmed), defaultValue when the section or key is missing;
    // "key=" gives the empty text, not the default.
    QString readString(QStringView section, QStringView key,
                       const QString &defaultValue = QString()) const;
    // A decimal or hexadecimal ("$1F", "0x1F") integer; defaultValue when missing or not a number.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // "1" is true and "0" false (any non-zero integer is true); defaultValue when missing or
    // not a number.
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    // Sets the value, adding the key at the end of its section and the section at the end of the
    // file when missing. Throws std::invalid_argument for an empty section or key, a key with
    // '=', a section with ']' or any line break; Win1252Error for a character the file cannot
    // hold. Leading and trailing blanks of a value do not survive a read, as on Windows.
    void writeString(QStringView section, QStringView key, QStringView value);
    void writeInteger(QStringView section, QStringView key, int value);
    void writeBool(QStringView section, QStringView key, bool value); // "1" or "0"

    bool sectionExists(QStringView section) const;
    bool valueExists(QStringView section, QStringView key) const;
    // Section names in file order, each once, as first written.
    QStringList sections() const;
    // Key names of the section in file order, as written.
    QStringList keys(QStringView section) const;

    void deleteKey(QStringView section, QStringView key);
    // Removes the section's header and every line up to the next section.
    void eraseSection(QStringView section);

    bool isModified() const { return m_modified; }
    // Writes the file through a temporary file renamed over it. Throws IniFileError.
    void save();

private:
    struct Line
    {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString text;  // the line as read or written
        QString name;  // section or key name
        QString value; // key value, trimmed
    };

    static Line parseLine(const QString &text);
    // Index of the section's header line, or -1.
    qsizetype findSection(QStringView section) const;
    // One past the section's last line (the next header or the end).
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(QStringView section, QStringView key) const;

    QString m_fileName;
    QList<Line> m_lines;
    bool m_modified = false;
};

} // namespace tessela
