// SPDX-License-Identifier: GPL-3.0-or-later

// "Relatórios" of the main window opens the statement selection as its maximised work area, and
// the caption Tipo follows the runs.

#include "exercisefolder.h"
#include "launch.h"
#include "mainwindow.h"
#include "scriptedinteraction.h"
#include "tfrmanexosbal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace tessela;

// Checks that the main window's Relatorios action opens the statement selection form as the only
// subwindow of the work area, maximised and titled Anexos, and that Tipo then reads the entity
// caption. The exercise gets one FINAL row before the window is built, and the window must accept
// the launch token before Relatorios is called.
class tst_Relatorios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensSelection();
};

void tst_Relatorios::opensSelection()
{
    // The only row added to the fresh exercise: entity 12, TIPO 5, at the year's last day. It is
    // written before the window exists, so it is there when the window reads the exercise.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        c.execute(
            QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (5, 12, '2024-12-31')"));
    });
    ScriptedInteraction ui;
    TFrmPrincipalTessela window(
        ex.dm(), ui,
        LaunchArguments::parse(
            {QStringLiteral("tessela"), expectedLaunchToken(), QStringLiteral("0042")}),
        ModuleIni(ex.moduleIni()));
    QVERIFY(window.tokenAccepted());
    window.Relatorios();
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("workArea"));
    QVERIFY(area);
    // Exactly one subwindow, so Relatorios opened the selection once and nothing else was open in
    // the work area.
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    auto *anexos = qobject_cast<runs::TFrmAnexosBal *>(sub->widget());
    QVERIFY(anexos);
    QVERIFY(sub->isMaximized());
    QCOMPARE(anexos->windowTitle(), QStringLiteral("Anexos"));
    QCOMPARE(window.Tipo(),
             QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL")); // the dialog's closing clause
    // verify() returns text describing any mismatch with the scripted messages, so the test
    // requires it empty and uses that text as the failure message.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_MAIN(tst_Relatorios)
#include "tst_relatorios.moc"
