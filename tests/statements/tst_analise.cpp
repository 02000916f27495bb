// SPDX-License-Identifier: GPL-3.0-or-later

// The balance analysis (TFrmAnalise) over a coherent miniature exercise: no warning, then one
// inconsistency per check with exactly its warning and amount; the budget result; an entity with
// no opening entries; the missing-account message; the scope of the ledger and cash sums; the two
// rendered pages; publication through the run; and a generated exercise, where nothing warns and
// the budget figures agree with the budget balance.

#include "analisedata.h"
#include "anexos.h"
#include "balancestatements.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "identitychecks.h"
#include "preparedstatement.h"
#include "printedvalues.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "textdump.h"
#include "transaction.h"
#include "uanalise.h"
#include "ubalancoorcamentario.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using namespace tessela::balance;

namespace {

// The closing balances of a coherent exercise: budget surplus 100; available cash 620 for the
// next exercise (= 250000 and the bank accounts); economic surplus 100 (= 461000); ativo real
// líquido 2.120 (= 361101).
const QStringList Saldos = {
    "111000|1000", "121000|1000", "141000|900",  "131000|800", "261000|500",  "220000|900",
    "240000|50",   "210000|800",  "230000|30",   "250000|620", "411000|900",  "412000|50",
    "470000|0",    "430000|20",   "421000|800",  "422000|30",  "462000|0",    "440000|40",
    "461000|100",  "451000|0",    "310000|620",  "334500|0",   "330000|2000", "320000|100",
    "362000|0",    "340000|400",  "361101|2120", "351101|0",
};

// Ledger entries "EMPRESA|BALCO|DATAE|DEBIT|CREDI|IE|DISCRI". Entity 1 holds most of the
// previous exercise's position, entity 12 part of its financial assets. Left out of every sum:
// an entry after the closing date, an opening entry of class 35, a payment of restos.
const QStringList Razao = {
    "1|311101|2024-01-01|450|0|1|SALDO DE ABERTURA",
    "12|311101|2024-01-01|50|0|1|SALDO DE ABERTURA",
    "1|331101|2024-01-01|1900|0|1|SALDO DE ABERTURA",
    "1|321101|2024-01-01|0|60|1|SALDO DE ABERTURA",
    "1|341101|2024-01-01|0|400|1|SALDO DE ABERTURA",
    "1|351101|2024-01-01|0|777|1|SALDO DE ABERTURA",
    "1|311101|2025-01-01|999|0|1|SALDO DE ABERTURA",
    "1|321101|2024-12-31|0|100|0|INSCRIÇÃO DE RESTOS A PAGAR",
    "1|321102|2024-08-01|80|0|0|cancelamento de restos a pagar",
    "1|321101|2024-05-01|70|0|0|PAGAMENTO DE RESTOS A PAGAR",
};

// Seeds an exercise folder with the coherent closing: the Saldos balances in CONPLA, the Razao
// entries in CONDIA, two bank accounts in DESCON with four ORDCAI movements, group 7 with entity
// 12 as its member, and one FINAL row dated at the closing. An invalid empresa writes a NULL
// EMPRESA; the default TIPO 1 with NULL is the consolidated case in scope_data.
void writeExercise(sql::Connection &c, int tipo = 1, const QVariant &empresa = {})
{
    // Each Saldos row is "account|balance"; TITCO is set to the account code itself, and toInt is
    // enough because every seeded balance is whole (fractional balances come only from the later
    // changes).
    for (const QString &row : Saldos) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES (?, ?, ?)"),
                  {f[0], f[0], f[1].toInt()});
    }
    // Pre-incremented, so the ten Razao rows get LOTE 1 to 10; the extra entry in the
    // "confirmation below zero" row uses LOTE 99 to stay clear of them.
    int lote = 0;
    for (const QString &row : Razao) {
        const QStringList f = row.split(QLatin1Char('|'));
        // IE 1 marks the opening entries that noOpeningEntries deletes; the dates decide which
        // rows fall inside the closing of 2024-12-31.
        c.execute(QStringLiteral("INSERT INTO CONDIA (LOTE, EMPRESA, BALCO, DATAE, DEBIT, CREDI, "
                                 "IE, DISCRI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {++lote, f[0].toInt(), f[1], QDate::fromString(f[2], Qt::ISODate), f[3].toInt(),
                   f[4].toInt(), f[5].toInt(), f[6]});
    }
    // Bank cash: 580 at entity 1 (and a deposit after the closing), 40 at entity 12.
    c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES (1, 1)"));
    // Account 2 belongs to entity 12, the member of group 7, so the group scope sees only its 40.
    c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES (2, 12)"));
    // The sums count CREDI as money in: account 1 gives 660 − 80 = 580, the 999 of 2025-01-05 is
    // past the closing, and account 2 adds 40, so the consolidated cash is 620, the same as
    // 250000.
    c.execute(QStringLiteral("INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES "
                             "(1, 1, '2024-03-01', 660, 0)"));
    c.execute(QStringLiteral("INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES "
                             "(2, 1, '2024-06-01', 0, 80)"));
    c.execute(QStringLiteral("INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES "
                             "(3, 1, '2025-01-05', 999, 0)"));
    c.execute(QStringLiteral("INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES "
                             "(4, 2, '2024-04-01', 40, 0)"));
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'CÂMARA')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 12)"));
    // The scope reads this row: scope_data pairs TIPO 1 with the consolidated filter, 5 with
    // entity 1 and 6 with group 7.
    c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, EMPRESA, DATA) VALUES (?, ?, '2024-12-31')"),
              {tipo, empresa.isValid() ? sql::Value(empresa.toInt()) : sql::Value()});
}

// A run of entry 19 under the closing scope, as the selection dialog prepares it.
struct Run
{
    // run.scope keeps the address of this object's own scope member, so a Run must stay where it
    // is, uncopied, while a form uses its run.
    explicit Run(Tdm &dm)
        : scope(dm.Conexao(), context)
    {
        // The filter is built here, and only after that is run.Tipo taken from the scope.
        scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QString(),
                          QStringLiteral("WHERE"));
        // Entry 19 is the same entry that publishedOnceByTheRun requests, published there under
        // BAL_ANX19.
        run.entry = 19;
        // The closing date 2024-12-31 is what leaves out the 2025 opening entry and the 2025
        // deposit.
        run.setDates(2024, QDate(2024, 12, 31));
        run.Periodo = QStringLiteral("Finalizado em 31/12/2024");
        run.Tipo = scope.Tipo();
        run.scope = &scope;
    }
    // Declared before scope because scope is built with a reference to it, and members are
    // constructed in declaration order.
    ConsolidationContext context;
    ConsolidationScope scope;
    RunContext run;
};

// A missing item gives "<no item>", so a comparison fails with a readable value rather than
// dereferencing null.
QString text(const TFrmAnalise &form, const QString &name)
{
    const report::ReportItem *item = form.item(name);
    return item ? item->text : QStringLiteral("<no item>");
}

// False both for an item the form does not have and for one it hides.
bool shown(const TFrmAnalise &form, const QString &name)
{
    const report::ReportItem *item = form.item(name);
    return item && item->visible;
}

// The amount items that print underlined.
QStringList underlinedAmounts(const TFrmAnalise &form)
{
    // The result follows the iteration order of items, which is why checks sorts both lists before
    // comparing.
    QStringList out;
    for (const auto &[name, state] : form.resultado().items)
        if (state.underline && state.visible)
            out << name;
    return out;
}

} // namespace

class tst_Analise : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots and requires registerBundledFonts to return an empty list.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void checks_data();
    void checks();
    void budgetResult_data();
    void budgetResult();
    void noOpeningEntries();
    void missingAccounts();
    void scope_data();
    void scope();
    void renderedPages();
    void publishedOnceByTheRun();
    void twinLinesAndRefusal();
    void generatedExercise_data();
    void generatedExercise();
};

// Each row applies its SQL after the coherent exercise is written, then fixes the exact warning
// list in order, the texts of the amounts that must print, and the set of underlined amounts.
void tst_Analise::checks_data()
{
    QTest::addColumn<QStringList>("changes"); // SQL applied to the coherent exercise
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("amounts"); // "item=text" of the amounts beside them
    // Compared as sorted lists, so the order of this column does not matter.
    QTest::addColumn<QStringList>("underlined");

    // The untouched exercise: no warning, no check amount shown, nothing underlined.
    QTest::newRow("coherent") << QStringList() << QStringList() << QStringList() << QStringList();
    // The balance of 250000 (620,01) prints in V13b against the computed 620,00 in V13a, and only
    // the balance is underlined.
    QTest::newRow("250000 off by a cent")
        << QStringList{"UPDATE CONPLA SET SALDO = 620.01 WHERE BALCO = '250000'"}
        << QStringList{"erro1"} << QStringList{"V13b=620,01", "V13a=620,00"} << QStringList{"V13b"};
    // A movement dated 2024-12-30 is inside the closing, so the bank cash becomes 620 + 1.234,50 =
    // 1.854,50 against 620; erro2 carries that amount in its own text.
    QTest::newRow("bank cash different")
        << QStringList{"INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI, DEBIT) "
                       "VALUES (9, 2, '2024-12-30', 1234.5, 0)"}
        << QStringList{"erro2", "erro2b"}
        << QStringList{"V13c=1.854,50",
                       "erro2=!!! Disponibilidade do balanço diferente do disponível do "
                       "contas(1.854,50). . . "}
        << QStringList{"V13c"};
    // Revenue of the budget balance one cent above the financial statement's.
    QTest::newRow("220000 and 141000 differ in the last printed digit")
        << QStringList{"UPDATE CONPLA SET SALDO = 900.01 WHERE BALCO = '141000'"}
        << QStringList{"erro3", "erro51"} << QStringList{"V7=900,00", "V3=900,01"}
        << QStringList{"V3", "V7"};
    // Each of these two rows also trips erro51 through the confirmation: with DO 810 − 800 = 10,
    // V51 = 80 + 440 + 0 − (100 + 0 + 10) = 510 against the financial surplus 520. With 141000 at
    // 900,01, SO becomes 100,01 and V51 becomes 520,01.
    QTest::newRow("210000 and 131000 differ")
        << QStringList{"UPDATE CONPLA SET SALDO = 810 WHERE BALCO = '131000'"}
        << QStringList{"erro4", "erro51"} << QStringList{"V11=800,00", "V4=810,00"}
        << QStringList{"V11", "V4"};
    // Variations give 970 − 870 = 100 as the economic surplus, so a 461000 of 99 warns with both
    // figures, and neither is underlined.
    QTest::newRow("461000 wrong") << QStringList{"UPDATE CONPLA SET SALDO = 99 WHERE BALCO = "
                                                 "'461000'"}
                                  << QStringList{"ERRO10"}
                                  << QStringList{"V24B=99,00", "V24=100,00"} << QStringList();
    // The computed ativo real líquido is 2.620 − 500 = 2.120, so 2.119,99 in 361101 raises erro20.
    QTest::newRow("361101 wrong") << QStringList{"UPDATE CONPLA SET SALDO = 2119.99 WHERE BALCO = "
                                                 "'361101'"}
                                  << QStringList{"erro20"}
                                  << QStringList{"v33b=2.119,99", "V33=2.120,00"} << QStringList();
    // The other side of the two result checks: an economic deficit of 100 in 451000 and a
    // passivo descoberto of 480 in 351101, coherent.
    const QStringList deficits{
        "UPDATE CONPLA SET SALDO = 700 WHERE BALCO = '411000'",
        "UPDATE CONPLA SET SALDO = 0 WHERE BALCO = '461000'",
        "UPDATE CONPLA SET SALDO = 100 WHERE BALCO = '451000'",
        "UPDATE CONPLA SET SALDO = 3000 WHERE BALCO = '340000'",
        "UPDATE CONPLA SET SALDO = 480 WHERE BALCO = '351101'",
    };
    // 411000 at 700 makes the active variations 770 against 870, a deficit of 100 that 451000
    // matches; 340000 at 3000 makes the liabilities 100 + 3.000 = 3.100 against 2.620, the 480
    // that 351101 matches, so no warning.
    QTest::newRow("deficits, coherent") << deficits << QStringList()
                                        << QStringList{"super2=DEFICIT Econômico do Exercício",
                                                       "V24=100,00",
                                                       "super41=DEFICIT Econômico do Exercício",
                                                       "V41=100,00",
                                                       "ATIVO=PASSIVO DESCOBERTO",
                                                       "V33=480,00"}
                                        << QStringList();
    // Inscriptions with no liability behind them: the confirmation (80 + 440 + 100 − 1.100) is a
    // deficit of 480 against the situation's surplus of 520; it prints as a deficit, and warns.
    QTest::newRow("confirmation below zero")
        << QStringList{"INSERT INTO CONDIA (LOTE, EMPRESA, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI) "
                       "VALUES (99, 1, '321101', '2024-12-31', 0, 1000, 0, 'INSCRICAO DE RESTOS')"}
        << QStringList{"erro51"}
        << QStringList{"SUPER51=DEFICIT FINANCEIRO DO EXERCÍCIO", "V51=480,00",
                       "super44=SUPERAVIT FINANCEIRO DO EXERCÍCIO", "V44=520,00"}
        << QStringList();
    // Applied after deficits, so these later UPDATEs win: 131 against 100 and 479 against 480 each
    // raise their own check.
    QTest::newRow("451000 and 351101 wrong")
        << deficits
               + QStringList{"UPDATE CONPLA SET SALDO = 131 WHERE BALCO = '451000'",
                             "UPDATE CONPLA SET SALDO = 479 WHERE BALCO = '351101'"}
        << QStringList{"ERRO10", "erro20"} << QStringList{"V24B=131,00", "v33b=479,00"}
        << QStringList();
}

// The form reads and computes everything while it is being constructed, so the setup SQL must
// already be in place and every assertion only inspects its results.
void tst_Analise::checks()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, underlined);

    // changes run after writeExercise inside the same setup, so their UPDATEs override the
    // coherent balances.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeExercise(c);
        for (const QString &change : changes)
            c.execute(change);
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    // No message was scripted, so an empty verify means the form raised no dialog for this
    // exercise.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));

    QCOMPARE(form.resultado().avisos(), warnings);
    // Each warning item the form knows is visible exactly when the row lists it, so a stray
    // warning fails even if avisos() agrees.
    for (const QString &warning : itensDeAviso())
        QCOMPARE(shown(form, warning), warnings.contains(warning));
    // Each "item=text" pair is split at the first "=", so the warning text of erro2 may itself
    // contain punctuation.
    for (const QString &pair : amounts) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(text(form, name), pair.section(QLatin1Char('='), 1));
        QVERIFY2(shown(form, name), qPrintable(name));
    }
    // Sorting both sides turns the comparison into one of sets.
    QStringList underlinedShown = underlinedAmounts(form);
    underlinedShown.sort();
    underlined.sort();
    QCOMPARE(underlinedShown, underlined);
    // The amounts of the checks print only beside their warning.
    for (const auto &[warning, amount] : {std::pair{"erro1", "V13b"}, std::pair{"erro2", "V13c"},
                                          std::pair{"ERRO10", "V24B"}, std::pair{"erro20", "v33b"}})
        QCOMPARE(shown(form, QLatin1String(amount)), warnings.contains(QLatin1String(warning)));
}

// Varies the executed revenue in 141000 against the fixed 800 of 131000; the hidden V5 is written
// as an empty string.
void tst_Analise::budgetResult_data()
{
    QTest::addColumn<QString>("ro"); // SALDO of 141000; 131000 is 800
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("v5"); // empty: hidden
    QTest::addColumn<QString>("super50");
    QTest::addColumn<QString>("v50");
    QTest::addColumn<QString>("v51");

    // V51 = (VAF + SA + SO) − (VPF + DA + DO): VAF 80, SA 440, VPF 100.
    QTest::newRow("surplus") << "900"
                             << "SUPERAVIT da Execução Orçamentaria"
                             << "100,00"
                             << "SUPERAVIT da Execução Orçamentaria"
                             << "100,00"
                             << "520,00";
    // 750,50 − 800 is a deficit of 49,50, and V51 = 80 + 440 + 0 − (100 + 0 + 49,50) = 370,50.
    QTest::newRow("deficit") << "750.5"
                             << "DEFICIT da Execução Orçamentaria"
                             << "49,50"
                             << "DEFICIT da Execução Orçamentaria"
                             << "49,50"
                             << "370,50";
    // Equal figures hide PPDESU1 and V5, while SUPER50 keeps a combined caption and V50 prints
    // 0,00; V51 = 80 + 440 − 100 = 420.
    QTest::newRow("RO = DOR") << "800"
                              << ""
                              << ""
                              << "DEFICIT/SUPERAFIT DA EXECUÇÃO ORÇAMENTÁRIA"
                              << "0,00"
                              << "420,00";
}

// The ro strings are all valid decimals, so dereferencing fromDecimalString's result is
// well-defined here.
void tst_Analise::budgetResult()
{
    QFETCH(QString, ro);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeExercise(c);
        c.execute(QStringLiteral("UPDATE CONPLA SET SALDO = ? WHERE BALCO = '141000'"),
                  {*Money::fromDecimalString(ro)});
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    QTEST(text(form, QStringLiteral("PPDESU1")), "caption");
    QFETCH(QString, v5);
    QCOMPARE(shown(form, QStringLiteral("V5")), !v5.isEmpty());
    QCOMPARE(text(form, QStringLiteral("V5")), v5);
    QTEST(text(form, QStringLiteral("SUPER50")), "super50");
    QTEST(text(form, QStringLiteral("V50")), "v50");
    QTEST(text(form, QStringLiteral("V51")), "v51");
    // V51 stays positive in all three rows (520, 370,50, 420), so the caption is always the
    // surplus.
    QCOMPARE(text(form, QStringLiteral("SUPER51")),
             QStringLiteral("SUPERAVIT FINANCEIRO DO EXERCÍCIO"));
    // At most one of SO and DO is non-zero: SO is RO − 800 above the fixed expenditure, DO is 800
    // − RO below it, and both are zero when they are equal.
    const Money executed = *Money::fromDecimalString(ro);
    const Money dor = Money::fromCents(80000);
    QCOMPARE(form.resultado().SO, executed > dor ? executed - dor : Money());
    QCOMPARE(form.resultado().DO, executed < dor ? dor - executed : Money());
}

// Deleting IE = 1 removes all six opening entries, including the class 35 one and the 2025 one, so
// every previous-exercise figure must fall to zero without a message.
void tst_Analise::noOpeningEntries()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExercise(c);
        c.execute(QStringLiteral("DELETE FROM CONDIA WHERE IE = 1"));
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    for (const char *name : {"V34", "V35", "V36", "V37", "V38", "V39", "V45", "V46", "V47"})
        QCOMPARE(text(form, QLatin1String(name)), QStringLiteral("0,00"));
    QCOMPARE(text(form, QStringLiteral("SUPER47")),
             QStringLiteral("DEFICIT/SUPERAVIT DO EXERCICIO ANTERIOR"));
    // With neither surplus nor deficit in the previous exercise, the line of super40 and V40 is
    // hidden altogether.
    QVERIFY(!shown(form, QStringLiteral("super40")));
    QVERIFY(!shown(form, QStringLiteral("V40")));
    QCOMPARE(form.resultado().SA, Money());
    QCOMPARE(form.resultado().DA, Money());
    // The variations of the exercise still count.
    QCOMPARE(text(form, QStringLiteral("V48")), QStringLiteral("100,00"));
    // 100 is the credit of the restos inscription and 80 the debit of the cancellation, both IE 0;
    // the payment of restos is not counted.
    QCOMPARE(text(form, QStringLiteral("V49")), QStringLiteral("80,00"));
}

// Three accounts are expected to raise a message, and 361101 none.
void tst_Analise::missingAccounts()
{
    // 310000 is read by the balance sheet and again by the financial situation; 361101 is a check
    // account, read silently.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExercise(c);
        c.execute(QStringLiteral(
            "DELETE FROM CONPLA WHERE BALCO IN ('131000', '210000', '310000', '361101')"));
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    // Each message is the prefix, then "code - caption", then the suffix.
    const QString prefix = QStringLiteral("<ERRO>\nCODIGO PATRIMONIAL \"");
    const QString suffix = QStringLiteral("\" NÃO FOI ENCONTRADO DENTRO DO PLANO DE CONTAS!");
    for (const char *account :
         {"131000 - DESPESA ORÇAMENTÁRIA", "210000 - 210000", "310000 - Ativo Financeiro"})
        ui.expectMessage(QStringLiteral("Tessela"), DialogButton::Ok,
                         prefix + QString::fromUtf8(account) + suffix);
    TFrmAnalise form(ex.dm(), r.run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // 310000 is read twice yet only three messages appear, so each missing account is reported
    // once.
    QCOMPARE(ui.shown().size(), 3);
    // Each counts as 0.
    QCOMPARE(text(form, QStringLiteral("V4")), QStringLiteral("0,00"));
    QCOMPARE(text(form, QStringLiteral("V11")), QStringLiteral("0,00"));
    QCOMPARE(text(form, QStringLiteral("V25")), QStringLiteral("0,00"));
    QCOMPARE(text(form, QStringLiteral("V42")), QStringLiteral("0,00"));
    // AT 2.000 > PT 500: the net worth 1.500 is checked against 361101, read as 0.
    QCOMPARE(text(form, QStringLiteral("v33b")), QStringLiteral("0,00"));
    QVERIFY(shown(form, QStringLiteral("erro20")));
}

// filtroDescon is empty for the consolidated case, which has no entity restriction on the bank
// accounts.
void tst_Analise::scope_data()
{
    QTest::addColumn<int>("tipo"); // FINAL.TIPO
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("filtroCondia"); // for a group: a part of it
    QTest::addColumn<QString>("filtroDescon");
    QTest::addColumn<QStringList>("sums"); // F, AFA, APA, PFA, PPA, VPF, VAF

    // AFA is 450 + 50 = 500 from 311101 (the 2025 entry is past the closing), APA 1.900, PFA 60,
    // PPA 400; the 777 of class 35 is not counted.
    QTest::newRow("consolidated") << 1 << 0 << " AND CONDIA.DATAE<='12/31/2024'"
                                  << "" << QStringList{"620,00", "500,00", "1.900,00", "60,00",
                                                       "400,00", "100,00", "80,00"};
    // Only entity 1: cash 580 from account 1, AFA 450 without entity 12's 50, the other sums
    // unchanged.
    QTest::newRow("entity 1") << 5 << 1 << " AND CONDIA.EMPRESA=1 AND CONDIA.DATAE<='12/31/2024'"
                              << " AND DESCON.EMPRESA=1"
                              << QStringList{"580,00", "450,00", "1.900,00", "60,00",
                                             "400,00", "100,00", "80,00"};
    // The members of a group: the cash query must take EMPRESA from DESCON, not ORDCAI.
    QTest::newRow("group 7 (entity 12)")
        << 6 << 7 << "EMPRESA=12"
        << "EMPRESA=12" << QStringList{"40,00", "50,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
}

// An empresa of 0 becomes NULL in FINAL, which is the consolidated row.
void tst_Analise::scope()
{
    QFETCH(int, tipo);
    QFETCH(int, empresa);
    QFETCH(QStringList, sums);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeExercise(c, tipo, empresa ? QVariant(empresa) : QVariant());
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    QFETCH(QString, filtroCondia);
    QFETCH(QString, filtroDescon);
    // For a group only containment is checked, because the member list is written by the filter
    // builder.
    if (tipo == 6) { // the members' exact form belongs to the filter builder
        QVERIFY2(form.filtroCondia().contains(filtroCondia), qPrintable(form.filtroCondia()));
        QVERIFY2(form.filtroDescon().contains(filtroDescon), qPrintable(form.filtroDescon()));
    } else {
        QCOMPARE(form.filtroCondia(), filtroCondia);
        QCOMPARE(form.filtroDescon(), filtroDescon);
    }
    const AnaliseFontes &f = form.fontes();
    QStringList got;
    // Formatted with formatoAnalise, so the sums compare in the same "1.900,00" form the report
    // prints.
    for (Money m : {f.disponivelContas, f.AFA, f.APA, f.PFA, f.PPA, f.VPF, f.VAF})
        got << formatoAnalise(m);
    QCOMPARE(got, sums);
    // The statement's own queries, run bare, give the same figures.
    const QList<StatementQuery> queries = form.queries();
    // Queries 1 and 2, run bare with their own parameters, must give the cash and the AFA, so the
    // printed figures and the statement's own queries cannot drift apart.
    QCOMPARE(queries.size(), 3);
    QCOMPARE(ex.dm().Conexao().scalar(queries[1].text, queries[1].params).toMoney(),
             f.disponivelContas);
    QCOMPARE(ex.dm().Conexao().scalar(queries[2].text, queries[2].params).toMoney(), f.AFA);
}

// Uses the 250000 mismatch so page 1 carries one visible "!!!" line; the run fields set before the
// form is built are what print the closing date and the centre signature at the end of page 2.
void tst_Analise::renderedPages()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExercise(c);
        c.execute(QStringLiteral("UPDATE CONPLA SET SALDO = 620.01 WHERE BALCO = '250000'"));
    });
    Run r(ex.dm());
    r.run.RegiaoCEN = true;
    r.run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    r.run.assinatura.NOME_CENTRO = QStringLiteral("MARIA SOUZA");
    r.run.assinatura.CARGO_CENTRO = QStringLiteral("CONTADORA");
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    // Page 1: budget, financial (with the warning of 250000 and its amount) and variations;
    // page 2: balance sheet, situations and confirmation, then the closing date and the centre
    // signature. Hidden warning lines print nothing.
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral("--- page 1/2 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ | Pag 01\n"
                            "ANALISE DE BALANÇO - EXERCÍCIO DE 2024\n"
                            "CONSOLIDADO\n"
                            "BALANÇO ORÇAMENTÁRIO\n"
                            "Receita Prevista . . . . . . . . . . . . . . . . . | 1.000,00\n"
                            "Despesa Fixada . . . . . . . . . . . . . . . . . . | 1.000,00\n"
                            "RECEITA ORÇAMENTÁRIA . . . . . . . . . . . . . . . | 900,00\n"
                            "DESPESA ORÇAMENTÁRIA . . . . . . . . . . . . . . . | 800,00\n"
                            "SUPERAVIT da Execução Orçamentaria | 100,00\n"
                            "BALANÇO FINANCEIRO\n"
                            "Disponível do Exercício Anterior . . . . . . . . . . | 500,00\n"
                            "( + ) Receitas: | Orçamentária . . . . . . . . . . | 900,00\n"
                            "Extra-Orçamentária . . . . . . . | 50,00 | 950,00\n"
                            "Sub Total. . . . . . . . . . . . . . . . . . . . | 1.450,00\n"
                            "( - ) Despesas: | Orçamentária . . . . . . . . . . | 800,00\n"
                            "Extra-Orçamentária . . . . . . . | 30,00 | 830,00\n"
                            "( = ) Disponível para o Exercício Seguinte . . . . . . | 620,00\n"
                            "!!! Corrigir erro, consta no Balanço . . . . . . . . . | 620,01\n"
                            "DEMONSTRATIVO DAS VARIAÇÕES PATRIMONIAIS . . . . . . .\n"
                            "( + ) Variações Ativas:\n"
                            "Resultado Exec Orçamentária. . . | 900,00\n"
                            "Mutac Patrim (Exec Orcament) . . | 50,00\n"
                            "Incorp Result Autarquia. . . . . | 0,00\n"
                            "Indep Exec Orçamentária. . . . . | 20,00 | 970,00\n"
                            "( - ) Variações Passivas:\n"
                            "Resultado Exec Orçamentária. . . | 800,00\n"
                            "Mutac Patrim (Exec Orcament) . . | 30,00\n"
                            "Incorp Result Autarquia. . . . . | 0,00\n"
                            "Indep Exec Orçamentária. . . . . | 40,00 | 870,00\n"
                            "SUPERAVIT Econômico do Exercício | 100,00\n"
                            "--- page 2/2 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ | Pag 02\n"
                            "ANALISE DE BALANÇO - EXERCÍCIO DE 2024\n"
                            "CONSOLIDADO\n"
                            "BALANÇO PATRIMÔNIAL\n"
                            "Ativo Financeiro . . . . . . . . | 620,00\n"
                            "( + ) Autarquias . . . . . . . . | 0,00\n"
                            "( + ) Ativo Permanente . . . . . | 2.000,00 | 2.620,00\n"
                            "Menos: | Passivo Financeiro . . . . . . . | 100,00\n"
                            "( + ) Ativo Real Líquido . . . . | 0,00\n"
                            "( + ) Passivo Permanente . . . . | 400,00 | 500,00\n"
                            "ATIVO REAL LIQUIDO | 2.120,00\n"
                            "DEMONSTRAÇÃO DAS SITUAÇÕES PATRIMONIAL E FINANCEIRA\n"
                            "Situação Patrimonial :\n"
                            "Ativo Financ Exerc Anterior. . . | 500,00\n"
                            "( + )Ativo Perman Exerc Anter . | 1.900,00 | 2.400,00\n"
                            "Menos: | Passivo Financeiro Exerc Anter . | 60,00\n"
                            "( + )Passivo Perman Exerc Anter. | 400,00 | 460,00\n"
                            "Ativo Real Liquido Exerc Anter | 1.940,00\n"
                            "SUPERAVIT Econômico do Exercício | 100,00\n"
                            "Situação Financeira:\n"
                            "Ativo Financ do Exercício. . . . . . . . . . . . . . . | 620,00\n"
                            "Passivo Financ do Exercício. . . . . . . . . . . . . . | 100,00\n"
                            "SUPERAVIT FINANCEIRO DO EXERCÍCIO | 520,00\n"
                            "C O N F I R M A Ç Ã O :\n"
                            "( + )Ativo Financ Exercício Anterior. . . . . .  . . . | 500,00\n"
                            "( - )Passivo Financ do Exercício Anterior. . . . . . . | 60,00\n"
                            "SUPERAVIT DO EXERCICIO ANTERIOR | 440,00\n"
                            "( - )Variações Passivas. . . . . . . . . . . . . . . . | 100,00\n"
                            "( + )Variações Ativas .. . . . . . . . . . . . . . . . | 80,00\n"
                            "SUPERAVIT da Execução Orçamentaria | 100,00\n"
                            "SUPERAVIT FINANCEIRO DO EXERCÍCIO | 520,00\n"
                            "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                            "MARIA SOUZA\n"
                            "CONTADORA\n"));
}

// Drives entry 19 through the runner, not the form directly, to see that the run both presents the
// statement and publishes it, once.
void tst_Analise::publishedOnceByTheRun()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) { writeExercise(c); });
    ScriptedInteraction ui;
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context);
    StatementRegistry registry;
    registerBalanceStatements(registry);
    const QString user = QStringLiteral("0042");
    // Both publication user fields are "0042"; the runner gets the same context and scope objects,
    // so they must outlive it.
    runs::StatementRunner runner({ex.dm(),
                                  context,
                                  scope,
                                  ui,
                                  registry,
                                  ModuleIni(ex.moduleIni()),
                                  runs::PublicationSettings{user, user, {}},
                                  {}});
    // Expectations are answered in the order given: no signatures, then yes to web publication.
    ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
    ui.expectMessage(QStringLiteral("PUBLICAR WEB ?"), DialogButton::Yes);
    runs::RunRequest request;
    request.entry = 19;
    int presented = 0;
    // The presenter callback counts each presentation; exactly one is expected, with the outcome
    // Printed.
    QCOMPARE(runner.run(request, [&](Statement &, const RunContext &) { ++presented; }),
             runs::RunOutcome::Printed);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(presented, 1);

    // A read-only transaction is enough to inspect what the run published.
    sql::Transaction tx(ex.dm().Conexao(), sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = ex.dm()
                            .Conexao()
                            .prepare(tx, QStringLiteral("SELECT CODIGOREL, RELATORIO, PERIODO, "
                                                        "OCTET_LENGTH(PDF) FROM TAB_TRANSP_WEB"))
                            .open(tx);
    // One row with the report code, title and period, a PDF longer than 1000 bytes, and no second
    // row.
    QVERIFY(rs.next());
    QCOMPARE(rs.value(0).toString(), QStringLiteral("BAL_ANX19"));
    QCOMPARE(rs.value(1).toString(), QStringLiteral("ANEXO 19 - Balanço e Análise"));
    QCOMPARE(rs.value(2).toString(), QStringLiteral("Finalizado em 31/12/2024"));
    QVERIFY(rs.value(3).toInt() > 1000);
    QVERIFY(!rs.next());
}

// The twins give each figure its own line, with its caption; a "!!!" line refuses the
// publication with its caption and the two figures that disagree.
void tst_Analise::twinLinesAndRefusal()
{
    // The same 250000 mismatch as renderedPages, so exactly one "!!!" twin pair disagrees.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExercise(c);
        c.execute(QStringLiteral("UPDATE CONPLA SET SALDO = 620.01 WHERE BALCO = '250000'"));
    });
    Run r(ex.dm());
    ScriptedInteraction ui;
    TFrmAnalise form(ex.dm(), r.run, ui);
    // printedLines turns the report into lines, each with its caption and its amounts tagged by
    // column.
    const std::vector<report::PrintedLine> lines = report::printedLines(form.report());

    // column, caption, printed amounts of its line
    const QStringList expected{
        "V3|RECEITA ORÇAMENTÁRIA . . . . . . . . . . . . . . .|900,00",
        "V7|( + ) Receitas: Orçamentária . . . . . . . . . .|900,00",
        "V8|Extra-Orçamentária . . . . . . .|50,00 950,00",
        "V13a|( = ) Disponível para o Exercício Seguinte . . . . . .|620,00",
        "V13b|!!! Corrigir erro, consta no Balanço . . . . . . . . .|620,01",
        "V44|SUPERAVIT FINANCEIRO DO EXERCÍCIO|520,00",
        "V48|( - )Variações Passivas. . . . . . . . . . . . . . . .|100,00",
        "V51|SUPERAVIT FINANCEIRO DO EXERCÍCIO|520,00",
    };
    // Each expected row finds its line by the column of its first amount, then compares the
    // caption and all amounts joined by one space, such as "50,00 950,00" for V8.
    for (const QString &row : expected) {
        const QStringList f = row.split(QLatin1Char('|'));
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const auto &l) {
            return !l.amounts.empty() && l.amounts.front().column == f[0];
        });
        QVERIFY2(line != lines.cend(), qPrintable(f[0]));
        QCOMPARE(line->caption, f[1]);
        QStringList printed;
        for (const report::PrintedAmount &a : line->amounts)
            printed << a.printed;
        QCOMPARE(printed.join(QLatin1Char(' ')), f[2]);
    }
    // Every section heading is a line of its own.
    for (const char *heading : {"BALANÇO ORÇAMENTÁRIO", "BALANÇO FINANCEIRO", "BALANÇO PATRIMÔNIAL",
                                "C O N F I R M A Ç Ã O :"})
        QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                               [&](const auto &l) {
                                   // A heading counts only when it is a line with no amounts, so a
                                   // heading merged into a figure line fails the count of 1.
                                   return l.caption == QString::fromUtf8(heading)
                                          && l.amounts.empty();
                               }),
                 1);

    // Only the "!!!" line of 250000 fails, and its text names the statement title, the warning
    // caption, its twin caption and the two figures 620,00 and 620,01.
    const std::vector<runs::IdentityCheck> checks
        = runs::identityChecks(QStringLiteral("BAL_ANX19"), lines);
    QCOMPARE(checks.size(), std::size_t(1));
    QCOMPARE(runs::failedChecksText(checks),
             QStringLiteral("Balanço e Análise: !!! Corrigir erro, consta no Balanço: ( = ) "
                            "Disponível para o Exercício Seguinte 620,00; 620,01"));
}

// Three seeds of the small size give three different generated exercises.
void tst_Analise::generatedExercise_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {5, 7, 12})
        QTest::addRow("S, seed %d", seed) << seed;
}

// The folder comes from DemoExercise, and Tdm is opened on it with a trailing "/".
void tst_Analise::generatedExercise()
{
    QFETCH(int, seed);
    QTemporaryDir dir;
    database::DemoExercise({2024, database::DemoSize::S, std::uint64_t(seed)})
        .createFolder(dir.path());
    // A separate data module over the generated folder, so nothing is seeded by writeExercise
    // here.
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    Run r(dm);
    QCOMPARE(r.run.Tipo, QStringLiteral("CONSOLIDADO"));
    ScriptedInteraction ui; // no missing account: no message at all
    TFrmAnalise form(dm, r.run, ui);
    // Nothing warns or underlines, and AFA and VPF are positive, so the agreement is not between
    // all-zero figures.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(form.resultado().avisos(), QStringList());
    QCOMPARE(underlinedAmounts(form), QStringList());
    QVERIFY(form.fontes().AFA > Money());
    QVERIFY(form.fontes().VPF > Money());

    // The budget figures are those of the budget balance: executed revenue and expenditure, and
    // the execution's surplus or deficit.
    ScriptedInteraction budgetUi;
    // The budget balance is built on the same run with its own interaction, so the two forms read
    // the same scope.
    TFrmBalancoOrcamentario anexo12(dm, r.run, budgetUi);
    QCOMPARE(text(form, QStringLiteral("V3")), formatoAnalise(anexo12.totals().RE));
    QCOMPARE(text(form, QStringLiteral("V4")), formatoAnalise(anexo12.totals().DE));
    // Strictly greater: equal revenue and expenditure expect the EDEFICIT label.
    const bool superavit = anexo12.totals().RE > anexo12.totals().DE;
    QCOMPARE(text(form, QStringLiteral("V5")),
             superavit ? anexo12.labels().ESUPERAVIT : anexo12.labels().EDEFICIT);
    QCOMPARE(text(form, QStringLiteral("V50")), text(form, QStringLiteral("V5")));

    // The confirmation reaches the financial situation: the year's inscriptions of restos move
    // the unpaid commitments into the restos within the passivo financeiro, so they count once,
    // in the budget result.
    QCOMPARE(text(form, QStringLiteral("SUPER51")), text(form, QStringLiteral("super44")));
    // The confirmation result must equal the financial surplus in both caption and amount.
    QCOMPARE(text(form, QStringLiteral("V51")), text(form, QStringLiteral("V44")));
}

// Generates main for the test class; the moc include is needed because the Q_OBJECT class lives in
// this .cpp.
QTEST_MAIN(tst_Analise)
#include "tst_analise.moc"
