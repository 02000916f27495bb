// SPDX-License-Identifier: GPL-3.0-or-later

// The module's settings: the user's copy read before the installed defaults, writes into the
// user's copy only, the reserved publisher from the installation alone, and where both files lie.

#include "inifile.h"
#include "moduleini.h"
#include "suitepaths.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;

// Checks how ModuleIni layers two settings files. Reads look in the user's file first, then the
// installed one, then the caller's fallback. readInstalledString looks only at the installed file,
// and writes go only to the user's file, whose missing folders get created. forProgram derives
// both paths from a SuiteEnvironment. Each test builds its files inside a QTemporaryDir, so
// nothing outside it is touched.
class tst_ModuleIni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void writesOnlyTheUsersCopy();
    void files_data();
    void files();
};

void tst_ModuleIni::reads_data()
{
    QTest::addColumn<QString>("installed"); // value of [TESSELA] KEY in each file; "-": none
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("value");
    // What readInstalledString returns; it never sees the user's file, so it can differ from the
    // merged value.
    QTest::addColumn<QString>("installedValue");
    QTest::newRow("the user's value first") << "A"
                                            << "B"
                                            << "B"
                                            << "A";
    QTest::newRow("the installed default") << "A"
                                           << "-"
                                           << "A"
                                           << "A";
    // A present key holding an empty string counts as a value, so it wins over the installed A
    // instead of falling through to it.
    QTest::newRow("an empty value of the user's is a value") << "A"
                                                             << ""
                                                             << ""
                                                             << "A";
    // With the key in neither file, both reads return the fallback passed in reads().
    QTest::newRow("neither: the default") << "-"
                                          << "-"
                                          << "padrão"
                                          << "padrão";
    // A key only in the user's file reaches readString, but readInstalledString still falls back,
    // because it reads the installation alone.
    QTest::newRow("granted by the installation alone") << "-"
                                                       << "B"
                                                       << "B"
                                                       << "padrão";
}

void tst_ModuleIni::reads()
{
    QFETCH(QString, installed);
    QFETCH(QString, user);
    QTemporaryDir dir;
    // Construction only records the two paths; the folders do not exist yet at this point.
    ModuleIni ini(dir.filePath(QStringLiteral("programa/Tessela.ini")),
                  dir.filePath(QStringLiteral("usuario/Tessela.ini")));
    // IniFile::save does not make missing folders (see the configuration-file refusal), so both
    // folders are made before the files are written directly through IniFile.
    QDir().mkpath(dir.filePath(QStringLiteral("programa")));
    QDir().mkpath(dir.filePath(QStringLiteral("usuario")));
    // Writes each row's value straight into its file, bypassing ModuleIni; "-" skips the file so
    // it has no key at all.
    for (const auto &[file, value] :
         {std::pair{ini.installedFile(), installed}, std::pair{ini.userFile(), user}}) {
        if (value == QLatin1String("-"))
            continue;
        IniFile f(file);
        f.writeString(u"TESSELA", u"KEY", value);
        f.save();
    }
    // A non-ASCII fallback checks that it comes back unchanged.
    const QString fallback = QStringLiteral("padrão");
    QTEST(ini.readString(QStringLiteral("TESSELA"), QStringLiteral("KEY"), fallback), "value");
    QTEST(ini.readInstalledString(QStringLiteral("TESSELA"), QStringLiteral("KEY"), fallback),
          "installedValue");
}

void tst_ModuleIni::writesOnlyTheUsersCopy()
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("Tessela.ini"));
    IniFile shipped(installed);
    shipped.writeBool(u"TESSELA", u"DATA_DIARIO", true);
    shipped.save();
    // The user's path lies two folders deep in folders that do not exist; writeBool must create
    // them for the later reads to see false.
    ModuleIni ini(installed, dir.filePath(QStringLiteral("novo/pasta/Tessela.ini")));
    QVERIFY(ini.readBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), false));
    ini.writeBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), false);
    // The merged read now sees the user's false even though the installed file still says true.
    QVERIFY(!ini.readBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), true));
    // Reading each file on its own shows that the write landed only in the user's copy.
    QVERIFY(IniFile(installed).readBool(u"TESSELA", u"DATA_DIARIO", false));
    QVERIFY(!IniFile(ini.userFile()).readBool(u"TESSELA", u"DATA_DIARIO", true));
    // Without files nothing is kept and nothing is read.
    ModuleIni none;
    // A default-constructed ModuleIni has no paths: the write is dropped without throwing, and the
    // read returns an empty string, the default fallback.
    none.writeString(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), QStringLiteral("1"));
    QCOMPARE(none.readString(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO")), QString());
}

void tst_ModuleIni::files_data()
{
    QTest::addColumn<QString>("appData");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("user");
    // With a configuration folder, the user's file sits under the fixed top folder, then the name
    // of the folder holding the program's folder, then a fixed suite folder.
    QTest::newRow("the user's configuration folder")
        << "/home/ana/.config"
        << "PREFEITURA"
        << "/home/ana/.config/Vestrani/velq/VELQ_8/Tessela.ini";
    // For the support domain, the level named after the folder holding the program's folder is
    // left out, so every program shares one folder.
    QTest::newRow("the support domain shares one folder")
        << "/home/ana/.config"
        << "VESTRANI"
        << "/home/ana/.config/Vestrani/VELQ_8/Tessela.ini";
    // With no configuration folder, the user's file is the installed file beside the executable.
    QTest::newRow("no such folder: beside the program") << ""
                                                        << ""
                                                        << "/opt/velq/tessela/Tessela.ini";
}

void tst_ModuleIni::files()
{
    QFETCH(QString, appData);
    QFETCH(QString, domain);
    SuiteEnvironment env;
    // The trailing slash is kept; the expected paths show no doubled separator.
    env.executableFolder = QStringLiteral("/opt/velq/tessela/");
    env.appData = appData;
    env.userDomain = domain;
    const ModuleIni ini = ModuleIni::forProgram(env);
    // The installed file is always beside the executable, whatever appData and the domain are.
    QCOMPARE(ini.installedFile(), QStringLiteral("/opt/velq/tessela/Tessela.ini"));
    QTEST(ini.userFile(), "user");
}

QTEST_GUILESS_MAIN(tst_ModuleIni)
#include "tst_moduleini.moc"
