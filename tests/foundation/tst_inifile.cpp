// SPDX-License-Identifier: GPL-3.0-or-later

#include "inifile.h"
#include "win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tessela::IniFile;

namespace {

// A shared configuration file as the suite writes it: WIN1252 bytes, CR LF, comments, a key
// before any section, blanks around values, a repeated section, a line that is not a key.
const QStringList FixtureLines = {
    QStringLiteral("Solto=antes"),
    QStringLiteral("; configuração da suíte"),
    QStringLiteral("[VELQ]"),
    QStringLiteral("Caminho =  C:\\VELQ\\Dados  "),
    QStringLiteral("Servidor=\"localhost\""),
    QStringLiteral("Vazio="),
    QStringLiteral("Usuario=JOÃO"),
    QStringLiteral("[velq]"),
    QStringLiteral("Caminho=segunda"),
    QStringLiteral("[Tessela]"),
    QStringLiteral("; data do diário"),
    QStringLiteral("DATA_DIARIO=1"),
    QStringLiteral("Sem igual"),
    QStringLiteral("Numero=$1F"),
    QStringLiteral("Texto=abc"),
    QStringLiteral("Negativo=-12"),
    QStringLiteral(""),
    QStringLiteral("[Outra]"),
    QStringLiteral("K=v"),
};

// Encodes each line as WIN1252 and ends every line with CR LF, the last one included. The write
// tests compare saved files against this, so a saved file is expected to end with a line break as
// well.
QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += tessela::toWin1252(line) + "\r\n";
    return bytes;
}

// Gives an empty array when the file cannot be opened, so a missing file fails the byte comparison
// rather than the test stopping early.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// Each test works on its own copy of the fixture file, which init writes again before every test
// function.
class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void sectionsAndKeys();
    void lineFeedsAlone();
    void writeKeepsEveryOtherLine_data();
    void writeKeepsEveryOtherLine();
    void writtenFileReadsBack();
    void missingFile();
    void refusedWrites_data();
    void refusedWrites();
    void saveIntoMissingFolderFails();

private:
    // Replacing the pointer in init destroys the previous directory together with the file written
    // for the previous test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// QtTest calls this before each test function, including once per data row, so writes made by one
// row never reach the next.
void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file name is in upper case while lookups use other cases; this checks that section and
    // key names match without regard to case, not file names.
    m_path = m_dir->filePath(QStringLiteral("VELQ.INI"));
    QFile f(m_path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(fileBytes(FixtureLines));
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("value");
    QTest::newRow("trimmed") << "VELQ"
                             << "Caminho"
                             << ""
                             << "C:\\VELQ\\Dados";
    // The fixture repeats the section as [velq] with Caminho=segunda; getting the first value
    // shows that the first occurrence of a repeated section wins.
    QTest::newRow("any case, first section") << "velq"
                                             << "CAMINHO"
                                             << ""
                                             << "C:\\VELQ\\Dados";
    QTest::newRow("quotes kept") << "VELQ"
                                 << "Servidor"
                                 << ""
                                 << "\"localhost\"";
    // A key that is present with nothing after '=' reads as an empty string, not as the default,
    // and valueExists reports it as present.
    QTest::newRow("empty value is not the default") << "VELQ"
                                                    << "Vazio"
                                                    << "x"
                                                    << "";
    QTest::newRow("missing key") << "VELQ"
                                 << "Falta"
                                 << "x"
                                 << "x";
    QTest::newRow("missing section") << "Nada"
                                     << "Caminho"
                                     << "d"
                                     << "d";
    QTest::newRow("WIN1252 text") << "VELQ"
                                  << "Usuario"
                                  << ""
                                  << "JOÃO";
    // A line with no '=' is not a key, so the lookup falls back to the default even when it uses
    // the whole line as the key.
    QTest::newRow("line without '='") << "Tessela"
                                      << "Sem igual"
                                      << "d"
                                      << "d";
    QTest::newRow("comment") << "Tessela"
                             << "; data do diário"
                             << "d"
                             << "d";
    // An empty section name does not reach the "Solto" key that comes before the first header.
    QTest::newRow("before any section") << ""
                                        << "Solto"
                                        << "d"
                                        << "d";
    // The last section ends at the end of the file, and "OUTRA" matches the header [Outra].
    QTest::newRow("last section") << "OUTRA"
                                  << "k"
                                  << ""
                                  << "v";
}

void TestIniFile::readString()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, value);
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(section, key, defaultValue), value);
    // Every row with a non-empty default expects the default only when the key is absent, so this
    // derives the expected valueExists from the row, e.g. "missing key": "x" equals the default
    // "x", giving false.
    QCOMPARE(ini.valueExists(section, key), value != defaultValue || defaultValue.isEmpty());
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("flag"); // readBool with the default true
    QTest::newRow("one") << "DATA_DIARIO" << 7 << 1 << true;
    // A '$' prefix reads as hexadecimal: $1F is 1×16 + 15 = 31.
    QTest::newRow("hexadecimal") << "Numero" << 7 << 31 << true;
    QTest::newRow("negative") << "Negativo" << 7 << -12 << true;
    // Text that is not a number gives the integer default, yet readBool with default true still
    // reads it as true, so readBool does not need a number.
    QTest::newRow("not a number") << "Texto" << 7 << 7 << true;
    QTest::newRow("missing") << "Falta" << 7 << 7 << true;
}

void TestIniFile::readInteger()
{
    QFETCH(QString, key);
    QFETCH(int, defaultValue);
    QFETCH(int, value);
    QFETCH(bool, flag);
    IniFile ini(m_path);
    QCOMPARE(ini.readInteger(u"Tessela", key, defaultValue), value);
    QCOMPARE(ini.readBool(u"Tessela", key, true), flag);
    // "0" is false whatever the default; a missing key gives the default.
    ini.writeBool(u"Tessela", key, false);
    QCOMPARE(ini.readString(u"Tessela", key), QStringLiteral("0"));
    QCOMPARE(ini.readBool(u"Tessela", key, true), false);
    QCOMPARE(ini.readBool(u"Tessela", u"Falta", false), false);
}

void TestIniFile::sectionsAndKeys()
{
    const IniFile ini(m_path);
    // The header repeated as [velq] is listed only once, in the spelling of its first occurrence,
    // and no entry is made for the key before the first header.
    QCOMPARE(ini.sections(), QStringList({"VELQ", "Tessela", "Outra"}));
    // The comment and the "Sem igual" line are not keys, so only lines with '=' are listed, in
    // file order.
    QCOMPARE(ini.keys(u"tessela"), QStringList({"DATA_DIARIO", "Numero", "Texto", "Negativo"}));
    // Caminho appears once even though the repeated [velq] section has its own Caminho line.
    QCOMPARE(ini.keys(u"VELQ"), QStringList({"Caminho", "Servidor", "Vazio", "Usuario"}));
    QCOMPARE(ini.keys(u"Nada"), QStringList());
    QVERIFY(ini.sectionExists(u"outra"));
    QVERIFY(!ini.sectionExists(u"Nada"));
}

void TestIniFile::lineFeedsAlone()
{
    QFile f(m_path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines end with a lone LF and a lone CR, and the last line has no line break at all; both are
    // read as line ends, and blanks around '=' are trimmed.
    f.write("[A]\nx=1\rY = 2");
    f.close();
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(u"a", u"X"), QStringLiteral("1"));
    QCOMPARE(ini.readString(u"a", u"y"), QStringLiteral("2"));
}

void TestIniFile::writeKeepsEveryOtherLine_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");

    QStringList replaced = FixtureLines;
    // Only the first [VELQ] Caminho line changes. It keeps the file's spelling "Caminho" rather
    // than the written "CAMINHO", and it loses the blanks around '='.
    replaced[3] = QStringLiteral("Caminho=D:\\Novo");
    QTest::newRow("replace, key spelling kept") << "replace" << replaced;

    QStringList added = FixtureLines;
    // Index 16 is the blank line after Negativo=-12, so a new key goes directly after the
    // section's last key line and before the blank line that separates it from [Outra].
    added.insert(16, QStringLiteral("NOVA=ação"));
    QTest::newRow("new key after the section's last key") << "add" << added;

    QStringList section = FixtureLines;
    // A new section is appended after one blank line, with the header spelled as written.
    section << QString() << QStringLiteral("[Nova]") << QStringLiteral("A=1");
    QTest::newRow("new section at the end") << "section" << section;

    QStringList deleted = FixtureLines;
    // Index 5 is "Vazio=", the key that is removed; the similar key in the repeated section is
    // left alone.
    deleted.removeAt(5);
    QTest::newRow("delete key") << "delete" << deleted;

    QStringList erased = FixtureLines;
    // Indices 9 to 16 remove the header, its comment, the "Sem igual" line, every key and the
    // blank line before [Outra].
    erased.remove(9, 8);
    QTest::newRow("erase section") << "erase" << erased;
}

void TestIniFile::writeKeepsEveryOtherLine()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    IniFile ini(m_path);
    // A freshly loaded file is not modified. Each operation below sets the flag, and save clears
    // it.
    QVERIFY(!ini.isModified());
    if (operation == u"replace")
        ini.writeString(u"velq", u"CAMINHO", u"D:\\Novo");
    else if (operation == u"add")
        ini.writeString(u"TESSELA", u"NOVA", u"ação");
    else if (operation == u"section")
        ini.writeString(u"Nova", u"A", u"1");
    else if (operation == u"delete")
        ini.deleteKey(u"VELQ", u"vazio");
    else if (operation == u"erase")
        ini.eraseSection(u"tessela");
    QVERIFY(ini.isModified());
    ini.save();
    QVERIFY(!ini.isModified());
    // Comparing whole files checks that every line the operation did not touch, comments and
    // non-key lines included, keeps its WIN1252 bytes and CR LF endings.
    QCOMPARE(readAll(m_path), fileBytes(expected));
}

void TestIniFile::writtenFileReadsBack()
{
    {
        // The inner scope ends this object before the file is read again, so the second IniFile
        // reads what save put on disk rather than a copy in memory.
        IniFile ini(m_path);
        ini.writeString(u"Tessela", u"Caminho", u"  C:\\Relatórios  ");
        ini.writeInteger(u"Tessela", u"Numero", -5);
        ini.save();
    }
    const IniFile ini(m_path);
    // Blanks around a value do not survive, as with the Windows functions.
    QCOMPARE(ini.readString(u"tessela", u"caminho"), QStringLiteral("C:\\Relatórios"));
    QCOMPARE(ini.readInteger(u"Tessela", u"Numero", 0), -5);
    // ó is written as the single WIN1252 byte 0xF3, not as UTF-8.
    QVERIFY(readAll(m_path).contains("Relat\xF3rios"));
}

void TestIniFile::missingFile()
{
    const QString path = m_dir->filePath(QStringLiteral("Tessela.ini"));
    IniFile ini(path);
    // A file that does not exist reads as empty: every lookup gives the default and there are no
    // sections.
    QCOMPARE(ini.readString(u"TESSELA", u"DATA_DIARIO", QStringLiteral("0")), QStringLiteral("0"));
    QCOMPARE(ini.sections(), QStringList());
    ini.writeBool(u"TESSELA", u"DATA_DIARIO", true);
    ini.save();
    // In an empty file the new section gets no blank line before it, and writeBool(true) stores
    // "1".
    QCOMPARE(readAll(path), QByteArray("[TESSELA]\r\nDATA_DIARIO=1\r\n"));
}

void TestIniFile::refusedWrites_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encoding"); // refused as Win1252Error, else std::invalid_argument
    // Each refused write must leave the loaded data untouched, which refusedWrites checks after
    // the exception.
    QTest::newRow("line break in value") << "VELQ"
                                         << "Caminho"
                                         << "a\r\nb=c" << false;
    QTest::newRow("'=' in key") << "VELQ"
                                << "a=b"
                                << "c" << false;
    QTest::newRow("']' in section") << "VE]LQ"
                                    << "a"
                                    << "c" << false;
    // A key made only of blanks counts as empty.
    QTest::newRow("empty key") << "VELQ"
                               << " "
                               << "c" << false;
    QTest::newRow("empty section") << ""
                                   << "a"
                                   << "c" << false;
    // The character U+4E2D has no WIN1252 byte, so the write is refused with the encoding error
    // instead of invalid_argument.
    QTest::newRow("not WIN1252") << "VELQ"
                                 << "Caminho" << QString(QChar(0x4E2D)) << true;
}

void TestIniFile::refusedWrites()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, encoding);
    IniFile ini(m_path);
    if (encoding)
        QVERIFY_THROWS_EXCEPTION(tessela::Win1252Error, ini.writeString(section, key, value));
    else
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ini.writeString(section, key, value));
    // Nothing was changed before the exception, so the flag stays clear and saving gives back the
    // fixture's bytes exactly.
    QVERIFY(!ini.isModified());
    ini.save();
    QCOMPARE(readAll(m_path), fileBytes(FixtureLines));
}

void TestIniFile::saveIntoMissingFolderFails()
{
    // The folder "falta" is never created, so save cannot make the file and must throw instead of
    // failing silently.
    IniFile ini(m_dir->filePath(QStringLiteral("falta/Tessela.ini")));
    ini.writeString(u"A", u"b", u"c");
    QVERIFY_THROWS_EXCEPTION(tessela::IniFileError, ini.save());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
