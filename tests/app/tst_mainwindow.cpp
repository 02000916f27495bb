// SPDX-License-Identifier: GPL-3.0-or-later

// The main window against an exercise folder built from the real schema: start-up texts, the
// launch token, the closing message, the reserve-commitment switch and "Digitação".

#include "datamodule.h"
#include "editorwindow.h"
#include "inifile.h"
#include "mainwindow.h"
#include "schema.h"
#include "scriptedinteraction.h"
#include "tfrmanexosbal.h"
#include "tfrmrestosvinc.h"
#include "waitwindow.h"

#include <QCheckBox>
#include <QTextEdit>

#include <QtTest>

using namespace tessela;

namespace {

// A throw-away exercise: a VELQ.INI pointing at the temporary folder, a 2024 database built from
// the schema with a few seed rows, and a data module opened on it.
class Exercise
{
public:
    Exercise()
    {
        // ARQ2024 holds the year's database; TABDEF is the folder that "Digitação" copies its
        // models from.
        QDir().mkpath(dir.path() + QStringLiteral("/ARQ2024"));
        QDir().mkpath(dir.path() + QStringLiteral("/TABDEF"));
        QFile ini(dir.path() + QStringLiteral("/VELQ.INI"));
        ini.open(QIODevice::WriteOnly);
        // The lines end in CRLF, and the database path is given with a trailing slash.
        ini.write("[VELQ]\r\nAno=2024\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados="
                  + dir.path().toLocal8Bit() + "/\r\n");
        ini.close();
        sql::ConnectionParams p;
        p.database = dir.path() + QStringLiteral("/ARQ2024/VELQ2024.FDB");
        sql::Connection c(p);
        c.createDatabase();
        database::Schema::create(c);
        // The seed rows feed the other checks. The client row supplies the name in the status bar.
        // PARAMEDU's RD 'T' makes reserve commitments start switched on. Entity 2 is named for the
        // heading. The FINAL row of type 5 for entity 2 on 2024-12-31 produces the closing message
        // "Diário finalizado em 31/12/2024\nEntidade:2".
        c.execute(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, EST, CLNT1) VALUES ('2024', 'MG', 'PREFEITURA MUNICIPAL "
            "DE SÃO TOMÉ')"));
        c.execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES ('T')"));
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (2, 'CÂMARA MUNICIPAL', 'D')"));
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 2, '2024-12-31')"));
        // The set-up connection is closed before the data module opens the same file.
        c.close();
        dm = std::make_unique<Tdm>(
            DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    }
    ~Exercise()
    {
        // The data module goes first, so that its connection no longer holds the database when it
        // is dropped.
        dm.reset();
        sql::ConnectionParams p;
        p.database = dir.path() + QStringLiteral("/ARQ2024/VELQ2024.FDB");
        sql::Connection(p).dropDatabase();
    }
    // The module's own settings file sits in the folder beside VELQ.INI.
    ModuleIni moduleIni() const { return ModuleIni(dir.path() + QStringLiteral("/Tessela.ini")); }

    // Declared before dm, the folder is removed last, after the destructor has dropped the
    // database inside it.
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
};

// The arguments are the program name, the token and the user; "0042" reappears as "Usuário: 0042"
// in the status bar.
LaunchArguments launch(const QString &token)
{
    return LaunchArguments::parse({QStringLiteral("tessela"), token, QStringLiteral("0042")});
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUp();
    void wrongToken();
    void reserveCommitments();
    void digitacaoFallsBack();
    void launchArguments();
    void anexosArgumentOpensUserFilter();
    void restosWorkArea();
    void readOnlyInstallation();
};

// Construction checks the token and fills the status bar. Tipo stays "Consolidado" until show(),
// which raises the closing message and switches to the entity named in FINAL.
void tst_MainWindow::startUp()
{
    Exercise ex;
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral(" < INFORMAÇÃO > "), DialogButton::Ok,
                     QStringLiteral("Diário finalizado em 31/12/2024\nEntidade:2"));
    TFrmPrincipalTessela window(*ex.dm, ui, launch(expectedLaunchToken()), ex.moduleIni());
    QVERIFY(window.tokenAccepted());
    QCOMPARE(window.statusText(2), QStringLiteral("Usuário: 0042"));
    QCOMPARE(window.statusText(3), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ"));
    QCOMPARE(window.statusText(5), QStringLiteral("Vestrani S/C Ltda."));
    QCOMPARE(window.headerSubtitle(), QStringLiteral("Exercício de 2024"));
    QVERIFY(window.windowTitle().startsWith(
        QStringLiteral("VELQ 8.0 - MODULO TESSELA - Atualizado dia ")));
    QCOMPARE(window.Tipo(), QStringLiteral("Consolidado"));

    window.show();
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(window.Tipo(), QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL"));
    QVERIFY(window.context().diaryClosed);
    // Showing the window writes VER=N into both the PARAMIMP and PARAMIMPMAT sections of the
    // module INI.
    QCOMPARE(ex.moduleIni().readString(QStringLiteral("PARAMIMP"), QStringLiteral("VER")),
             QStringLiteral("N"));
    QCOMPARE(ex.moduleIni().readString(QStringLiteral("PARAMIMPMAT"), QStringLiteral("VER")),
             QStringLiteral("N"));
    // Showing the window also inserts the FUNDEB deduction heading into RECTAB.
    QCOMPARE(ex.dm->Conexao()
                 .scalar(QStringLiteral("SELECT NOMRE FROM RECTAB WHERE CODRE = '9700.00.00.00'"))
                 .toString(),
             QStringLiteral("Deduções p/ formação do FUNDEB"));
    // DATA_FINAL is month/day/year: 2024-12-31 becomes "12/31/2024".
    QCOMPARE(window.DATA_FINAL(), QStringLiteral("12/31/2024"));
    QVERIFY(window.calculando() != nullptr);
    QVERIFY(!window.calculando()->isVisible());

    // A second display adds no second heading.
    window.hide();
    // After a second show the count of '9700.00.%' rows must still be 1.
    window.show();
    QCOMPARE(ex.dm->Conexao()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE CODRE LIKE '9700.00.%'"))
                 .toInt(),
             1);
}

// Here the message is expected while the window is being constructed, since the token is refused
// there; show() then raises nothing more, and the user field stays empty.
void tst_MainWindow::wrongToken()
{
    Exercise ex;
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, wrongTokenMessage());
    TFrmPrincipalTessela window(*ex.dm, ui, launch(QStringLiteral("qualquer")), ex.moduleIni());
    QVERIFY(!window.tokenAccepted());
    window.show(); // nothing further happens: no closing message
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(window.statusText(2), QString());
}

// With RD 'T' seeded, reserve commitments enter and RD() adds no filter (a single space).
// Switching the option off writes 'F' to PARAMEDU, and RD("D") then builds a condition on alias D
// that leaves out TPEM 'RD'.
void tst_MainWindow::reserveCommitments()
{
    Exercise ex;
    ScriptedInteraction ui;
    TFrmPrincipalTessela window(*ex.dm, ui, launch(expectedLaunchToken()), ex.moduleIni());
    QVERIFY(window.reserveCommitmentsEnter());
    QCOMPARE(window.RD(), QStringLiteral(" "));
    window.setReserveCommitmentsEnter(false);
    QCOMPARE(ex.dm->Conexao().scalar(QStringLiteral("SELECT RD FROM PARAMEDU")).toString(),
             QStringLiteral("F"));
    QVERIFY(!window.reserveCommitmentsEnter());
    QVERIFY(window.RD(QStringLiteral("D"))
                .startsWith(QStringLiteral(" AND ((D.TPEM<>'RD' OR D.TPEM IS NULL)")));
    window.setReserveCommitmentsEnter(true);
    QCOMPARE(ex.dm->Conexao().scalar(QStringLiteral("SELECT RD FROM PARAMEDU")).toString(),
             QStringLiteral("T"));
}

void tst_MainWindow::digitacaoFallsBack()
{
    Exercise ex;
    QFile model(ex.dir.path() + QStringLiteral("/TABDEF/Relatorio.rtf"));
    QVERIFY(model.open(QIODevice::WriteOnly));
    model.write("{\\rtf1 Relatorio}");
    model.close();
    // No word processor handles RTF: the built-in editor opens without any message (the
    // scripted interaction fails on a dialog it does not expect).
    ScriptedInteraction ui;
    TFrmPrincipalTessela window(*ex.dm, ui, launch(expectedLaunchToken()), ex.moduleIni());
    QString opened;
    // The opener records the path and returns a non-empty text, which the window takes as the
    // document not having opened.
    window.setDocumentOpener([&](const QString &document) {
        opened = document;
        return QStringLiteral("sem processador");
    });
    window.Digitacao();
    QVERIFY(ui.shown().isEmpty());
    const QString copy = ex.dir.path() + QStringLiteral("/ARQ2024/Relatorio.rtf");
    QCOMPARE(opened, copy);
    QVERIFY(QFile::exists(copy)); // copied from the table-definition folder
    // The built-in editor opens the document instead.
    QVERIFY(window.editor());
    QCOMPARE(window.editor()->fileName(), copy);
    // The RTF control words are stripped, so "{\rtf1 Relatorio}" reads "Relatorio".
    QCOMPARE(window.editor()->editor()->toPlainText(), QStringLiteral("Relatorio"));
    // Leaving the program with unsaved changes in the editor asks first; Cancel keeps both open.
    window.editor()->editor()->textCursor().insertText(QStringLiteral("Novo "));
    // The question is expected only after the edit, because close() is where it is asked.
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Cancel,
                     QStringLiteral("Salvar alterações em %1?").arg(copy));
    // close() returns false because the answer was Cancel.
    QVERIFY(!window.close());
    QVERIFY(window.editor());
    QVERIFY(window.editor()->isVisible());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_MainWindow::launchArguments()
{
    // The arguments are positional: the token and the user come first. The two empty strings hold
    // their places, so "ANEXOS" lands in the position that sets openAnexos; with no arguments
    // after the program name the flag stays false.
    const LaunchArguments a = LaunchArguments::parse(
        {QStringLiteral("tessela"), QStringLiteral("T"), QStringLiteral("7"), QString(), QString(),
         QStringLiteral("ANEXOS")});
    QCOMPARE(a.token, QStringLiteral("T"));
    QCOMPARE(a.user, QStringLiteral("7"));
    QVERIFY(a.openAnexos);
    QVERIFY(!LaunchArguments::parse({QStringLiteral("tessela")}).openAnexos);
}

void tst_MainWindow::anexosArgumentOpensUserFilter()
{
    // Started with "ANEXOS": the selection opens with its filter ticked and the panel shown.
    Exercise ex;
    ScriptedInteraction ui;
    LaunchArguments arguments = launch(expectedLaunchToken());
    arguments.openAnexos = true;
    TFrmPrincipalTessela window(*ex.dm, ui, arguments, ex.moduleIni());
    // The selection opens as a child of the window, which is how findChild reaches it.
    window.Relatorios();
    auto *dialog = window.findChild<runs::TFrmAnexosBal *>();
    QVERIFY(dialog);
    QVERIFY(dialog->CheckFiltro()->isChecked());
    QVERIFY(!dialog->OutrosFiltros()->isHidden());
    QVERIFY(window.context().userFilter);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_MainWindow::restosWorkArea()
{
    // "Restos a Pagar" opens the restos window maximised as the one work area; "Relatórios"
    // closes it for the selection.
    Exercise ex;
    ScriptedInteraction ui;
    TFrmPrincipalTessela window(*ex.dm, ui, launch(expectedLaunchToken()), ex.moduleIni());
    window.RestosaPagar();
    auto *restos = window.findChild<restos::TFrmRestosVinc *>();
    QVERIFY(restos);
    QVERIFY(restos->parentWidget()->isMaximized());
    QCOMPARE(restos->tabs()->currentIndex(), 0);
    window.Relatorios();
    // The restos window is deleted through a deferred delete, so findChild still sees it until
    // these events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.findChild<restos::TFrmRestosVinc *>());
    QVERIFY(window.findChild<runs::TFrmAnexosBal *>());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_MainWindow::readOnlyInstallation()
{
    // The program's folder holds the installed defaults and is never written: the start-up
    // switches go to the user's own copy, and the closing check still runs.
    Exercise ex;
    const QString program = ex.dir.path() + QStringLiteral("/programa");
    QVERIFY(QDir().mkpath(program));
    QFile installed(program + QStringLiteral("/Tessela.ini"));
    QVERIFY(installed.open(QIODevice::WriteOnly));
    installed.write(
        "[TESSELA]\r\nDATA_DIARIO=1\r\nUSUARIO_RESERVADO=0042\r\n[PARAMIMP]\r\nVER=S\r\n");
    installed.close();
    // The installed file is made read-only, and its bytes are kept below so that any change can be
    // detected afterwards.
    QVERIFY(installed.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray shipped = [&] {
        installed.open(QIODevice::ReadOnly);
        const QByteArray bytes = installed.readAll();
        installed.close();
        return bytes;
    }();
    const QString user = ex.dir.path() + QStringLiteral("/usuario/VELQ_8/Tessela.ini");
    // The INI is given two paths: the installed defaults and the user's own copy, whose folder
    // does not exist yet.
    ModuleIni ini(installed.fileName(), user);

    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral(" < INFORMAÇÃO > "), DialogButton::Ok,
                     QStringLiteral("Diário finalizado em 31/12/2024\nEntidade:2"));
    TFrmPrincipalTessela window(*ex.dm, ui, launch(expectedLaunchToken()), ini);
    window.show();
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // VER reads "N" both through the module INI and in the user's file, while the installed file
    // keeps its shipped "VER=S".
    QCOMPARE(ini.readString(QStringLiteral("PARAMIMP"), QStringLiteral("VER")),
             QStringLiteral("N"));
    QCOMPARE(IniFile(user).readString(QStringLiteral("PARAMIMP"), QStringLiteral("VER")),
             QStringLiteral("N"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), shipped);
    installed.close();
    // Write permission is given back to the owner before the temporary folder is removed.
    QVERIFY(installed.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
}

// QTEST_MAIN starts a full application, which the widgets of these tests need.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
