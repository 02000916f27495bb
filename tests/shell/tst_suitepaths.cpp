// SPDX-License-Identifier: GPL-3.0-or-later

// The suite's folder rules: where the configuration lies and where each kind of folder is.

#include "inifile.h"
#include "suitepaths.h"

#include <QtTest>

using namespace tessela;

// Checks SuitePaths and PastaConfiguracao. SuitePaths turns the year, server, server OS, database
// path and server share into the folder for each kind and the database file. PastaConfiguracao
// decides whether a configuration file is read beside the executable or from a per-user copy.
// Settings are either filled by hand or read by SuitePaths::fromIni from a written INI file.
// CaminhoSistema also creates the folders it names, except the local table-definition folder.
class tst_SuitePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caminhoSistema_data();
    void caminhoSistema();
    void databasePath_data();
    void databasePath();
    void foldersCreatedWhereTheRulesSay();
    void terminalServicesCopy();
    void supportDomainSharesOneFolder();
};

void tst_SuitePaths::caminhoSistema_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("so");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("diretorio");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The base keeps its trailing backslash; the expected paths append a kind folder without a
    // doubled separator.
    const QString win = QStringLiteral("C:\\VELQ_8\\");
    // Kind B is the year's folder: ano 2024 gives ARQ2024.
    QTest::newRow("local B") << ""
                             << "" << win << ""
                             << "B"
                             << "C:\\VELQ_8\\ARQ2024\\";
    // BA steps one year back (2024 − 1 = 2023), and BA3 three years back (2024 − 3 = 2021).
    QTest::newRow("local BA") << ""
                              << "" << win << ""
                              << "BA"
                              << "C:\\VELQ_8\\ARQ2023\\";
    QTest::newRow("local BA3") << ""
                               << "" << win << ""
                               << "BA3"
                               << "C:\\VELQ_8\\ARQ2021\\";
    // Locally, D resolves exactly like B.
    QTest::newRow("local D is B") << ""
                                  << "" << win << ""
                                  << "D"
                                  << "C:\\VELQ_8\\ARQ2024\\";
    QTest::newRow("local TD") << ""
                              << "" << win << ""
                              << "TD"
                              << "C:\\VELQ_8\\TABDEF\\";
    // When the database path lies inside the suite folder, TABDEF is placed in the suite folder,
    // not inside DADOS.
    QTest::newRow("local TD cut at the suite folder") << ""
                                                      << ""
                                                      << "C:\\VELQ_8\\DADOS\\"
                                                      << ""
                                                      << "TD"
                                                      << "C:\\VELQ_8\\TABDEF\\";
    // Without the suite folder in the path, TABDEF goes under the given path, and the missing
    // trailing backslash is added.
    QTest::newRow("local TD without the suite folder") << ""
                                                       << ""
                                                       << "C:\\DADOS"
                                                       << ""
                                                       << "TD"
                                                       << "C:\\DADOS\\TABDEF\\";
    // On a server the path is prefixed with "srv:" and uses the forward slashes of a LINUX server.
    QTest::newRow("server B") << "srv"
                              << "LINUX"
                              << "/dados/"
                              << "\\\\srv\\velq\\"
                              << "B"
                              << "srv:/dados/ARQ2024/";
    QTest::newRow("server BA") << "srv"
                               << "LINUX"
                               << "/dados/"
                               << "\\\\srv\\velq\\"
                               << "BA"
                               << "srv:/dados/ARQ2023/";
    // Locally, D matches B, but on a server D is built on the share in diretorioServidor, with
    // backslashes and no "srv:" prefix.
    QTest::newRow("server D keeps the share and backslash") << "srv"
                                                            << "LINUX"
                                                            << "/dados/"
                                                            << "\\\\srv\\velq\\"
                                                            << "D"
                                                            << "\\\\srv\\velq\\ARQ2024\\";
    // A WINDOWS server keeps backslashes after the prefix; the lowercase "b" shows that the kind
    // is matched regardless of case.
    QTest::newRow("server windows B") << "srv"
                                      << "WINDOWS"
                                      << "D:\\dados\\"
                                      << ""
                                      << "b"
                                      << "srv:D:\\dados\\ARQ2024\\";
}

void tst_SuitePaths::caminhoSistema()
{
    QFETCH(QString, servidor);
    QFETCH(QString, so);
    QFETCH(QString, caminho);
    QFETCH(QString, diretorio);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    SuitePaths::Settings s;
    s.ano = QStringLiteral("2024");
    s.servidor = servidor;
    s.soServidor = so;
    s.caminhoBaseDados = caminho;
    s.diretorioServidor = diretorio;
    QCOMPARE(SuitePaths(s).CaminhoSistema(kind), expected);
}

void tst_SuitePaths::databasePath_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("expected");
    // The database file sits in the year's folder and takes its name from the year.
    QTest::newRow("local") << "[VELQ]\r\nAno=2024\r\nCaminho_Base_Dados=C:\\VELQ_8\\\r\n"
                           << "C:\\VELQ_8\\ARQ2024\\VELQ2024.FDB";
    // The lowercase section and key names are still read.
    QTest::newRow("server, linux") << "[velq]\r\nano=2024\r\nServidor=srv\r\nSO_Servidor=LINUX\r\n"
                                      "Caminho_Base_Dados=/dados/\r\n"
                                   << "srv:/dados/ARQ2024/VELQ2024.FDB";
    // The folder uses the whole Ano (2024A), but the file name takes only its first four
    // characters. With no Servidor there is no prefix, and LINUX gives forward slashes.
    QTest::newRow("Ano longer than four") << "[VELQ]\r\nAno=2024A\r\nSO_Servidor=LINUX\r\n"
                                             "Caminho_Base_Dados=/d/\r\n"
                                          << "/d/ARQ2024A/VELQ2024.FDB";
}

void tst_SuitePaths::databasePath()
{
    QFETCH(QString, ini);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("VELQ.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written as Latin-1 bytes; every row here is plain ASCII.
    f.write(ini.toLatin1());
    f.close();
    QCOMPARE(SuitePaths::fromIni(IniFile(f.fileName())).databasePath(), expected);
}

void tst_SuitePaths::foldersCreatedWhereTheRulesSay()
{
    QTemporaryDir dir;
    SuitePaths::Settings s;
    s.ano = QStringLiteral("2024");
    s.soServidor = QStringLiteral("LINUX");
    s.caminhoBaseDados = dir.path() + QLatin1Char('/');
    const SuitePaths paths(s);
    // Asking for RTM also creates the folder, which the next check proves.
    QCOMPARE(paths.CaminhoSistema(QStringLiteral("RTM")), dir.path() + QStringLiteral("/RTM/"));
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/RTM")).isDir());
    // The local table-definition folder is only named, never created.
    QCOMPARE(paths.CaminhoSistema(QStringLiteral("TD")), dir.path() + QStringLiteral("/TABDEF/"));
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/TABDEF")));

    // A folder that cannot be created is an error naming it.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file now sits where the database folder should be, so the RTM folder beneath it
    // cannot be made.
    s.caminhoBaseDados = dir.path() + QStringLiteral("/file/");
    try {
        SuitePaths(s).CaminhoSistema(QStringLiteral("RTM"));
        QFAIL("a folder inside a file was created");
    } catch (const FolderError &e) {
        // The error names the full folder it tried, trailing slash included.
        QCOMPARE(e.message(), QStringLiteral("Não é possível criar o diretório: ") + dir.path()
                                  + QStringLiteral("/file/RTM/"));
    }
}

void tst_SuitePaths::terminalServicesCopy()
{
    QTemporaryDir dir;
    // The folder holding bin has a blank in its name, which shows up as "_" in the copy's path.
    const QString exe = dir.path() + QStringLiteral("/Program Files/VELQ 8/bin/");
    QVERIFY(QDir().mkpath(exe));
    // Truncate makes each call replace the shared file; the file is closed when f leaves scope.
    auto writeIni = [&](const QByteArray &text) {
        QFile f(exe + QStringLiteral("VELQ.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    SuiteEnvironment env;
    env.executableFolder = exe;
    env.appData = dir.path() + QStringLiteral("/appdata");
    // An ordinary domain, so the per-program folder level is kept, unlike the support domain case.
    env.userDomain = QStringLiteral("PREFEITURA");

    // With TERMINAL_SERVICES=N the file is read beside the executable.
    writeIni("[VELQ]\r\nTERMINAL_SERVICES=N\r\nAno=2024\r\n");
    QCOMPARE(PastaConfiguracao(env, QStringLiteral("VELQ.INI")), exe);

    writeIni("[VELQ]\r\nTERMINAL_SERVICES=S\r\nAno=2024\r\n");
    // The folder that holds the executable's folder ("VELQ 8", blanks as "_") names the copy.
    const QString user = env.appData + QStringLiteral("/Vestrani/VELQ_8/VELQ_8/");
    // The first call with S copies the shared file into the user's folder and returns that folder.
    QCOMPARE(PastaConfiguracao(env, QStringLiteral("VELQ.INI")), user);
    QCOMPARE(IniFile(user + QStringLiteral("VELQ.INI")).readString(u"VELQ", u"Ano"),
             QStringLiteral("2024"));

    // Later edits of the shared file are not copied again.
    writeIni("[VELQ]\r\nTERMINAL_SERVICES=S\r\nAno=2025\r\n");
    // The copy already exists, so it is returned unchanged and still holds Ano=2024.
    QCOMPARE(PastaConfiguracao(env, QStringLiteral("VELQ.INI")), user);
    QCOMPARE(IniFile(user + QStringLiteral("VELQ.INI")).readString(u"VELQ", u"Ano"),
             QStringLiteral("2024"));

    // Without APPDATA there is no per-user copy.
    env.appData.clear();
    // Even with S, a missing APPDATA falls back to the executable's folder.
    QCOMPARE(PastaConfiguracao(env, QStringLiteral("VELQ.INI")), exe);
}

void tst_SuitePaths::supportDomainSharesOneFolder()
{
    QTemporaryDir dir;
    const QString exe = dir.path() + QStringLiteral("/x/VELQ/bin/");
    QVERIFY(QDir().mkpath(exe));
    QFile f(exe + QStringLiteral("VELQ.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only TERMINAL_SERVICES matters here; no Ano is needed.
    f.write("[VELQ]\r\nTERMINAL_SERVICES=S\r\n");
    f.close();
    SuiteEnvironment env;
    env.executableFolder = exe;
    env.appData = dir.path() + QStringLiteral("/appdata");
    // Blanks and lower case still match the support domain, whose result drops the per-program
    // folder level seen in terminalServicesCopy.
    env.userDomain = QStringLiteral(" vestrani ");
    QCOMPARE(PastaConfiguracao(env, QStringLiteral("VELQ.INI")),
             env.appData + QStringLiteral("/Vestrani/VELQ_8/"));
}

QTEST_GUILESS_MAIN(tst_SuitePaths)
#include "tst_suitepaths.moc"
