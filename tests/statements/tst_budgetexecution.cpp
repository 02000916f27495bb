// SPDX-License-Identifier: GPL-3.0-or-later

// Anexos 10, 11 and 18 on a generated exercise, against Anexo 01 and the database: the grand
// totals of Anexo 10 are the sums of its level-7 lines and its collected total is Anexo 01's
// revenue; Anexo 11's realised total is the exercise's commitments up to the end, which is Anexo
// 01's expenditure but for what their rules put in or leave out; Anexo 18's total is the payments
// of elements 41 to 43 up to the end. Each also runs for a group of entities.

#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "demoexercise.h"
#include "exerciseyear.h"
#include "provider.h"
#include "scriptedinteraction.h"
#include "uanexo01.h"
#include "uanexo10.h"
#include "uanexo11.h"
#include "uanexo18.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tessela;

namespace {

Money scalarMoney(sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toMoney();
}

} // namespace

class tst_BudgetExecution : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void anexo10AgainstAnexo01();
    void anexo11AgainstAnexo01();
    void anexo18AgainstPayments();
    void groupScope();

private:
    // A consolidated run of the whole exercise, the scope typed by the user (31 December).
    RunContext run(int entry, const QString &group = {});

    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    ConsolidationContext m_context;
    std::unique_ptr<ConsolidationScope> m_scope;
};

void tst_BudgetExecution::initTestCase()
{
    database::DemoExercise({2024, database::DemoSize::S, 3}).createFolder(m_dir.path());
    m_dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(m_dir.path() + u'/'));
    m_scope = std::make_unique<ConsolidationScope>(m_dm->Conexao(), m_context,
                                                   exerciseYear(m_dm->cli()));
}

RunContext tst_BudgetExecution::run(int entry, const QString &group)
{
    m_context.userFilter = true;
    m_context.entityCode.clear();
    m_context.groupCode = group;
    m_context.startDate = QStringLiteral("01.01.2024");
    m_context.endDate = QStringLiteral("31.12.2024");
    RunContext r;
    r.entry = entry;
    r.setDates(2024, QDate(2024, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31));
    r.scope = m_scope.get();
    if (entry == 10)
        r.VarFILTROR = m_scope->MontaFiltro(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
                                            QStringLiteral("RECDIS"), {}, QStringLiteral("AND"));
    if (entry == 18)
        r.VarFILTROD = m_scope->MontaFiltro(QStringLiteral("DESPES"), QStringLiteral("DESPES"),
                                            QStringLiteral("DESDIS"), QStringLiteral("A.DTPAG"),
                                            QStringLiteral("AND"));
    r.Tipo = m_scope->Tipo();
    return r;
}

void tst_BudgetExecution::anexo10AgainstAnexo01()
{
    ScriptedInteraction ui;
    RunContext updated = run(10);
    updated.options.insert(QStringLiteral("previsao"), QStringLiteral("atualizada"));
    TFrmAnexo10 anexo10(*m_dm, updated, ui);
    TFrmAnexo01 anexo01(*m_dm, run(0), ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    // The level-7 lines are the budget lines' own codes.
    sql::Connection &c = m_dm->Conexao();
    QStringList lineCodes;
    {
        DataSet codes;
        Provider(c).fill(codes, QStringLiteral("SELECT DISTINCT CODRE FROM RECDIS"));
        for (int i = 0; i < codes.recordCount(); ++i)
            lineCodes << codes.recordAt(i).value(0).toString();
    }
    Money orcada, atual, saldo;
    int lines = 0;
    const DataSet &q = anexo10.QueryAnexo10();
    for (int i = 0; i < q.recordCount(); ++i) {
        const Record r = q.recordAt(i);
        if (!lineCodes.contains(r.value(QStringLiteral("N1")).toString()))
            continue;
        ++lines;
        orcada += r.value(QStringLiteral("ORCADA_ATUAL")).toMoney();
        atual += r.value(QStringLiteral("ATUAL")).toMoney();
        saldo += r.value(QStringLiteral("ORCADA_ATUAL")).toMoney()
                 - r.value(QStringLiteral("ATUAL")).toMoney();
    }
    QVERIFY(lines > 10);
    QVERIFY(q.recordCount() > lines); // headings above them
    QCOMPARE(anexo10.totals().orcada, orcada);
    QCOMPARE(anexo10.totals().arrecadada, atual);
    QCOMPARE(anexo10.totals().saldo, saldo);

    // Anexo 01 reads every line with a FICHA above 0, Anexo 10 the budgetary ones (EXTRA 'N'),
    // FICHA 0 included: the collected totals differ by exactly those lines.
    const budget::Anexo01Totals &t = anexo01.totals();
    const QString collected = QStringLiteral(
        "SELECT COALESCE(SUM(L.VALOR), 0) FROM RECLAN L JOIN RECDIS R ON R.FICHA = L.FICHA "
        "WHERE L.DTLAN <= '2024-12-31' AND R.CODRE IS NOT NULL AND ");
    const Money extraOnly = scalarMoney(
        c, collected + QStringLiteral("R.FICHA > 0 AND R.EXTRA IS DISTINCT FROM 'N'"));
    const Money fichaZero
        = scalarMoney(c, collected + QStringLiteral("R.FICHA <= 0 AND R.EXTRA = 'N'"));
    QVERIFY(atual > Money());
    QCOMPARE(anexo10.totals().arrecadada,
             t.receitaCorrente + t.receitaCapital - extraOnly + fichaZero);
}

void tst_BudgetExecution::anexo11AgainstAnexo01()
{
    ScriptedInteraction ui;
    RunContext byPoder = run(11);
    byPoder.options.insert(QStringLiteral("orgaos"), QStringLiteral("1"));
    TFrmAnexo11 anexo11(*m_dm, byPoder, ui);
    TFrmAnexo01 anexo01(*m_dm, run(0), ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    sql::Connection &c = m_dm->Conexao();
    const QString commitments = QStringLiteral(
        "SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
        "WHERE E.DATAE <= '2024-12-31' AND ");
    // The realised total: every commitment on the exercise's budget lines up to the end
    // (PARAMEDU.RD is not 'F' on the demo, so reserve commitments count).
    const Money budgetary = scalarMoney(c, commitments + QStringLiteral("D.EXTRA = 'N'"));
    QVERIFY(budgetary > Money());
    QCOMPARE(anexo11.totals().empenhada, budgetary);
    // Anexo 01's expenditure reads the same budget lines but leaves out the contingency reserve
    // (category 9), which Anexo 11 lists with its budget line.
    const Money reserva
        = scalarMoney(c, commitments + QStringLiteral("D.EXTRA = 'N' AND E.CATEGORIA = '9'"));
    const budget::Anexo01Totals &t = anexo01.totals();
    QCOMPARE(anexo11.totals().empenhada, t.despesaCorrente + t.despesaCapital + reserva);
    // The authorised total is the appropriations with every budget change up to the end.
    const Money autorizado
        = scalarMoney(
              c, QStringLiteral("SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS WHERE EXTRA = 'N'"))
          + scalarMoney(
              c,
              QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON "
                             "D.FICHA = A.FICHA WHERE D.EXTRA = 'N' AND A.DTLAN <= '2024-12-31'"));
    QCOMPARE(anexo11.totals().total, autorizado);
}

void tst_BudgetExecution::anexo18AgainstPayments()
{
    ScriptedInteraction ui;
    TFrmAnexo18 anexo18(*m_dm, run(18), ui);
    const Money paid = scalarMoney(
        m_dm->Conexao(),
        QStringLiteral("SELECT COALESCE(SUM(P.VAPAG), 0) FROM DESPAG P JOIN DESPES E ON "
                       "E.PKEMP = P.PKEMP WHERE E.ELEMENTO IN ('41', '42', '43') "
                       "AND P.DTPAG <= '2024-12-31'"));
    QVERIFY(paid > Money());
    QCOMPARE(anexo18.Query1().sum(QStringLiteral("VAPAG")), paid);
}

void tst_BudgetExecution::groupScope()
{
    // A group of entities: the member list is appended to queries that join tables sharing
    // EMPRESA; each statement runs and reads only the members' lines.
    const QString group
        = m_dm->Conexao().scalar(QStringLiteral("SELECT FIRST 1 GRUPO FROM TABEMPREL")).toString();
    QVERIFY(!group.isEmpty());
    ScriptedInteraction ui;
    RunContext byOrgao = run(11, group);
    byOrgao.options.insert(QStringLiteral("orgaos"), QStringLiteral("2"));
    TFrmAnexo10 anexo10(*m_dm, run(10, group), ui);
    TFrmAnexo11 anexo11(*m_dm, byOrgao, ui);
    TFrmAnexo18 anexo18(*m_dm, run(18, group), ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QVERIFY(anexo11.filtros().VarFILTROF.contains(QStringLiteral("DESDIS.EMPRESA=")));
    const Money members = scalarMoney(
        m_dm->Conexao(),
        QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON "
                       "D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND E.DATAE <= '2024-12-31' AND "
                       "D.EMPRESA IN (SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = ")
            + group + QLatin1Char(')'));
    QCOMPARE(anexo11.totals().empenhada, members);
    QVERIFY(anexo10.QueryAnexo10().recordCount() > 0);
    QVERIFY(anexo18.Query1().recordCount() >= 0);
}

QTEST_MAIN(tst_BudgetExecution)
#include "tst_budgetexecution.moc"
