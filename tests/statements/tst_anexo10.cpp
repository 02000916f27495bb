// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 10 (TFrmAnexo10): the headings of levels 1 to 7 over small fixtures (no lines, collected
// equal to the forecast, a heading's net difference, initial and updated forecast and the closed
// question, extra-budgetary lines, a classification that skips levels, the run's clause, the
// period's end), the grand totals from the level-7 lines, and the rendered page with the
// grand-total difference in its column.

#include "budgetstatements.h"
#include "connection.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo10.h"

#include <QtTest>

#include <algorithm>

using namespace tessela;

namespace {

// The classification: the property tax down to two lines at level 7 (every level present), and
// the hospital services under Receita de Serviços, which has no levels 3 to 6.
const char *const Classificacao[][3] = {
    {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
    {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "2"},
    {"1110.00.00.00", "IMPOSTOS", "3"},
    {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA", "4"},
    {"1112.02.00.00", "IPTU", "5"},
    {"1112.02.01.00", "IPTU PRINCIPAL", "6"},
    {"1112.02.01.01", "IPTU DO EXERCÍCIO", "7"},
    {"1112.02.01.02", "IPTU DE EXERCÍCIOS ANTERIORES", "7"},
    {"1600.00.00.00", "RECEITA DE SERVIÇOS", "2"},
    {"1600.05.00.01", "SERVIÇOS HOSPITALARES", "7"},
};

// Revenue lines: FICHA, code, EXTRA, entity, initial forecast. 4 is extra-budgetary; 5 belongs
// to entity 12.
const char *const Fichas[][5] = {
    {"1", "1112.02.01.01", "N", "1", "1000"}, {"2", "1112.02.01.02", "N", "1", "500"},
    {"3", "1600.05.00.01", "N", "1", "200"},  {"4", "1112.02.01.01", "S", "1", "999"},
    {"5", "1112.02.01.02", "N", "12", "300"},
};

// The budget: the classification and the lines whose FICHA is listed.
void writeBudget(sql::Connection &c, const QList<int> &fichas)
{
    // The whole classification is inserted on every call, whatever FICHAs are asked, so each
    // heading's code and name exist even with no lines; NIVEL is stored as the integer read from
    // the third column.
    for (const auto &t : Classificacao)
        c.execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
            {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]).toInt()});
    // Only the FICHAs listed in `fichas` reach RECDIS. An empty list leaves headings with no
    // lines, which is what the "no budget lines" row needs.
    for (const auto &f : Fichas) {
        const int ficha = QString::fromLatin1(f[0]).toInt();
        if (fichas.contains(ficha))
            c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, PREVISAO) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {ficha, QString::fromLatin1(f[1]), QString::fromLatin1(f[2]),
                       QString::fromLatin1(f[3]).toInt(), QString::fromLatin1(f[4]).toDouble()});
    }
}

// "FICHA|yyyy-mm-dd|value" rows into a table of (key, FICHA, DTLAN, VALOR).
void writeMovements(sql::Connection &c, const QString &table, const QString &key,
                    const QStringList &rows)
{
    // n is the key column's value. It restarts at 1 on each call, and each call writes to its own
    // table.
    int n = 0;
    for (const QString &row : rows) {
        // Each row must have three fields. The date is parsed as ISO and the value goes in as a
        // double.
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral("INSERT INTO %1 (%2, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)")
                .arg(table, key),
            {++n, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate), sql::Value(f[2].toDouble())});
    }
}

// The value passes through toMoney and is printed with "0.00". The expected strings show this
// gives a comma decimal mark and no thousands grouping, e.g. 1700 as "1700,00".
QString money(const sql::Value &v)
{
    return formatFloat(QStringLiteral("0.00"), v.toMoney());
}

// "N1|ORCADA_ATUAL|ATUAL|DIF_MAIS|DIF_MENOS" of the rows whose code is asked, in print order;
// every code in `codes`.
QStringList rowsOf(const DataSet &ds, const QStringList &asked, QStringList *codes)
{
    QStringList out;
    // Every record is walked in print order. Each N1 is appended to *codes, so that list holds
    // every printed heading and line, while out keeps only the asked codes. In the "net" row,
    // codes is Iptu plus 1112.02.01.02, and out holds three rows.
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        const QString code = r.value(QStringLiteral("N1")).toString();
        *codes << code;
        if (asked.contains(code))
            out << QStringList{code, money(r.value(QStringLiteral("ORCADA_ATUAL"))),
                               money(r.value(QStringLiteral("ATUAL"))),
                               money(r.value(QStringLiteral("DIF_MAIS"))),
                               money(r.value(QStringLiteral("DIF_MENOS")))}
                       .join(QLatin1Char('|'));
    }
    return out;
}

// The 2024 exercise ends on 30 June. The "period's end" row relies on this date: a collection on
// 2024-06-30 is kept and one on 2024-07-01 is dropped. VarFILTROR defaults to empty, so no clause
// applies unless a row gives one.
RunContext anexo10Run(const QString &VarFILTROR = {})
{
    RunContext run;
    run.entry = 10;
    run.setDates(2024, QDate(2024, 6, 30));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.VarFILTROR = VarFILTROR;
    return run;
}

// The run with the forecast option as the question's buttons answer it: Yes "&Inicial", No
// "&Atualizada", None a run that did not answer it.
RunContext withPrevisao(RunContext run, DialogButton answer)
{
    // None matches neither branch, so the "previsao" option stays absent. The closed-question row
    // shows the form then compares the initial forecast.
    if (answer == DialogButton::Yes)
        run.options.insert(QStringLiteral("previsao"), QStringLiteral("inicial"));
    else if (answer == DialogButton::No)
        run.options.insert(QStringLiteral("previsao"), QStringLiteral("atualizada"));
    return run;
}

// These are the level-1 to level-7 codes down to 1112.02.01.01, which print when only FICHA 1 is
// in the budget. Rows that also hold FICHA 2 append 1112.02.01.02 after them.
const QStringList Iptu{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00",
                       "1112.02.00.00", "1112.02.01.00", "1112.02.01.01"};

} // namespace

// QtTest runs these private slots in declaration order, with initTestCase first.
class tst_Anexo10 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every test here renders a report, and the case stops at once unless registerBundledFonts
    // returns an empty result.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void headings_data();
    void headings();
    void renderedPage_data();
    void renderedPage();
    void registered();
};

// Each row builds a fresh budget and checks three things: the printed codes in order, the money
// columns of some of them, and the grand totals. The rows' numbers show saldo is forecast minus
// collected.
void tst_Anexo10::headings_data()
{
    QTest::addColumn<QList<int>>("fichas");
    QTest::addColumn<QStringList>("collected");   // FICHA|date|value (RECLAN)
    QTest::addColumn<QStringList>("alterations"); // FICHA|date|value (RECALP)
    QTest::addColumn<int>("answer");              // DialogButton of the forecast question
    QTest::addColumn<QString>("filtroR");
    QTest::addColumn<QStringList>("codes"); // every heading, in order
    QTest::addColumn<QStringList>("rows");  // N1|ORCADA|ATUAL|DIF_MAIS|DIF_MENOS of some
    QTest::addColumn<QString>("totals");    // orcada|arrecadada|saldo

    // The answer travels as an int because the column is declared int. headings() turns it back
    // into a DialogButton.
    const int inicial = int(DialogButton::Yes);
    const int atualizada = int(DialogButton::No);
    const int fechada = int(DialogButton::None);
    const QString linha = QStringLiteral("1112.02.01.01");
    const QString irmao = QStringLiteral("1112.02.01.02");
    const QString nivel6 = QStringLiteral("1112.02.01.00");

    // With no lines there are no records, so codes and rows are empty and all three totals are
    // zero.
    QTest::newRow("no budget lines")
        << QList<int>() << QStringList() << QStringList() << inicial << QString() << QStringList()
        << QStringList() << "0,00|0,00|0,00";
    // 600 + 400 collected equals FICHA 1's forecast of 1000, so both difference columns stay zero
    // at level 1 and at level 7.
    QTest::newRow("collected equal to the forecast: no difference")
        << QList<int>{1} << QStringList{"1|2024-02-10|600", "1|2024-05-10|400"} << QStringList()
        << inicial << QString() << Iptu
        << QStringList{"1000.00.00.00|1000,00|1000,00|0,00|0,00",
                       linha + "|1000,00|1000,00|0,00|0,00"}
        << "1000,00|1000,00|0,00";
    // FICHA 1 collects 1300 against 1000 (300 above) and FICHA 2 collects 400 against 500 (100
    // below). Their level-6 heading shows 1500 against 1700: 200 in DIF_MAIS and 0 in DIF_MENOS,
    // not 300 and 100. Saldo is 1500 − 1700 = −200.
    QTest::newRow("a heading shows the net of its lines' differences")
        << QList<int>{1, 2} << QStringList{"1|2024-03-01|1300", "2|2024-03-01|400"} << QStringList()
        << inicial << QString() << Iptu + QStringList{irmao}
        << QStringList{nivel6 + "|1500,00|1700,00|200,00|0,00",
                       linha + "|1000,00|1300,00|300,00|0,00", irmao + "|500,00|400,00|0,00|100,00"}
        << "1500,00|1700,00|-200,00";
    // 1000 plus the April alteration of 500 gives an updated forecast of 1500. The August
    // alteration of 7000 falls after 30 June and is left out. 1000 collected leaves 500 in
    // DIF_MENOS.
    QTest::newRow("updated forecast")
        << QList<int>{1} << QStringList{"1|2024-03-01|1000"}
        << QStringList{"1|2024-04-01|500", "1|2024-08-01|7000"} << atualizada << QString() << Iptu
        << QStringList{linha + "|1500,00|1000,00|0,00|500,00"} << "1500,00|1000,00|500,00";
    // The same data under the initial forecast ignores the 500 alteration. The forecast stays
    // 1000, equal to what was collected.
    QTest::newRow("initial forecast")
        << QList<int>{1} << QStringList{"1|2024-03-01|1000"} << QStringList{"1|2024-04-01|500"}
        << inicial << QString() << Iptu << QStringList{linha + "|1000,00|1000,00|0,00|0,00"}
        << "1000,00|1000,00|0,00";
    // With no answer the 500 alteration is ignored, so 1200 collected against 1000 puts 200 in
    // DIF_MAIS and gives a saldo of −200.
    QTest::newRow("a closed question compares the initial forecast")
        << QList<int>{1} << QStringList{"1|2024-03-01|1200"} << QStringList{"1|2024-04-01|500"}
        << fechada << QString() << Iptu << QStringList{linha + "|1000,00|1200,00|200,00|0,00"}
        << "1000,00|1200,00|-200,00";
    // FICHA 4 has EXTRA 'S', so neither its 999 forecast nor its 5000 collected appear. Level 1
    // shows 1000 against 100.
    QTest::newRow("extra-budgetary lines never counted")
        << QList<int>{1, 4} << QStringList{"1|2024-03-01|100", "4|2024-03-01|5000"} << QStringList()
        << inicial << QString() << Iptu << QStringList{"1000.00.00.00|1000,00|100,00|0,00|900,00"}
        << "1000,00|100,00|900,00";
    // 1600.05.00.01 sits at level 7 right under a level-2 heading. Only headings present in RECTAB
    // print, so the codes go from level 1 to level 2 to the line. 250 against 200 gives 50 above.
    QTest::newRow("a heading above a level the classification skips")
        << QList<int>{3} << QStringList{"3|2024-03-01|250"} << QStringList() << inicial << QString()
        << QStringList{"1000.00.00.00", "1600.00.00.00", "1600.05.00.01"}
        << QStringList{"1600.00.00.00|200,00|250,00|50,00|0,00"} << "200,00|250,00|-50,00";
    // The clause restricts RECDIS to entity 12, so only FICHA 5 counts. 1112.02.01.01 and FICHA
    // 1's 100 vanish, and level 7 shows 1112.02.01.02 with 300 forecast and 350 collected.
    QTest::newRow("the run's clause over RECDIS")
        << QList<int>{1, 5} << QStringList{"1|2024-03-01|100", "5|2024-03-01|350"} << QStringList()
        << inicial << QStringLiteral(" AND RECDIS.EMPRESA=12") << QStringList{"1000.00.00.00",
                                                                              "1100.00.00.00",
                                                                              "1110.00.00.00",
                                                                              "1112.00.00.00",
                                                                              "1112.02.00.00",
                                                                              nivel6,
                                                                              irmao}
        << QStringList{irmao + "|300,00|350,00|50,00|0,00"} << "300,00|350,00|-50,00";
    // A collection on the end date counts and one the day after does not, so 100 against 1000
    // leaves 900 below.
    QTest::newRow("collections after the period's end left out")
        << QList<int>{1} << QStringList{"1|2024-06-30|100", "1|2024-07-01|5000"} << QStringList()
        << inicial << QString() << Iptu << QStringList{linha + "|1000,00|100,00|0,00|900,00"}
        << "1000,00|100,00|900,00";
}

void tst_Anexo10::headings()
{
    QFETCH(QList<int>, fichas);
    QFETCH(QStringList, collected);
    QFETCH(QStringList, alterations);
    QFETCH(int, answer);
    QFETCH(QString, filtroR);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);

    // ExerciseFolder runs the lambda on the 2024 exercise's connection before the form reads it.
    // Both movement tables are written even when their lists are empty; an empty list inserts
    // nothing.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeBudget(c, fichas);
        writeMovements(c, QStringLiteral("RECLAN"), QStringLiteral("PKRECLAN"), collected);
        writeMovements(c, QStringLiteral("RECALP"), QStringLiteral("PKRECALP"), alterations);
    });
    ScriptedInteraction ui;
    // Everything the checks below read is taken right after construction, with no other call on
    // the form first.
    TFrmAnexo10 form(ex.dm(), withPrevisao(anexo10Run(filtroR), DialogButton(answer)), ui);
    // ui has no script, so verify() must come back empty once the form is built. Any text it
    // returns is printed as the failure message.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QStringList shownCodes;
    QStringList asked;
    // The first field of each expected row is its code. Only those codes are formatted and
    // compared, while shownCodes gathers them all.
    for (const QString &row : rows)
        asked << row.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(rowsOf(form.QueryAnexo10(), asked, &shownCodes), rows);
    QCOMPARE(shownCodes, codes);
    // The page says under its title which forecast it printed (an unanswered question: initial).
    const QStringList page = report::textDump(form.report()).split(u'\n');
    // The dump line after the title must name the forecast. Only No prints "Previsão atualizada";
    // Yes and None both print "Previsão inicial".
    const auto title = std::find(page.cbegin(), page.cend(),
                                 QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"));
    // This guards the dereference of title + 1 when the title is missing or is the last line.
    QVERIFY(title != page.cend() && title + 1 != page.cend());
    QCOMPARE(*(title + 1), DialogButton(answer) == DialogButton::No
                               ? QStringLiteral("Previsão atualizada")
                               : QStringLiteral("Previsão inicial"));
    // The grand totals are those of the level-7 lines.
    const budget::Anexo10Totals &t = form.totals();
    // The totals are formatted with the same "0.00" pattern as the rows and joined in the data's
    // "orcada|arrecadada|saldo" order.
    QCOMPARE(QStringList({formatFloat(QStringLiteral("0.00"), t.orcada),
                          formatFloat(QStringLiteral("0.00"), t.arrecadada),
                          formatFloat(QStringLiteral("0.00"), t.saldo)})
                 .join(QLatin1Char('|')),
             totals);
}

// FICHAs 1 and 2 give a grand forecast of 1500. Each row's collected amount decides which side of
// that forecast the difference falls on.
void tst_Anexo10::renderedPage_data()
{
    QTest::addColumn<QStringList>("collected");
    QTest::addColumn<QString>("difference"); // the grand-total difference as printed
    QTest::addColumn<QString>("column");     // the heading it prints under

    // 1300 + 400 = 1700, so 1500 − 1700 prints −200,00, keeping its sign, under PARA MAIS.
    QTest::newRow("collected above the forecast: PARA MAIS, signed")
        << QStringList{"1|2024-03-01|1300", "2|2024-03-01|400"} << "-200,00"
        << "PARA MAIS";
    // 900 + 400 = 1300, so 200,00 prints under PARA MENOS.
    QTest::newRow("below: PARA MENOS")
        << QStringList{"1|2024-03-01|900", "2|2024-03-01|400"} << "200,00"
        << "PARA MENOS";
    // Equal totals print 0,00 under PARA MENOS, not under PARA MAIS.
    QTest::newRow("equal: PARA MENOS")
        << QStringList{"1|2024-03-01|1000", "2|2024-03-01|500"} << "0,00"
        << "PARA MENOS";
}

void tst_Anexo10::renderedPage()
{
    QFETCH(QStringList, collected);
    QFETCH(QString, difference);
    QFETCH(QString, column);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeBudget(c, {1, 2});
        writeMovements(c, QStringLiteral("RECLAN"), QStringLiteral("PKRECLAN"), collected);
    });
    ScriptedInteraction ui;
    // The left region and its signature name are set on top of the initial-forecast answer. The
    // checks below read only the total line and the box edges.
    RunContext run = withPrevisao(anexo10Run(), DialogButton::Yes);
    run.RegiaoESQ = true;
    run.assinatura.NOME_ESQUERDA = QStringLiteral("JOÃO DA SILVA");
    TFrmAnexo10 form(ex.dm(), run, ui);
    const QString dump = report::textDump(form.report());
    // The total line: forecast, collected, and the difference in one column only.
    QVERIFY2(dump.contains(QStringLiteral("T O T A L  G E R A L | 1.500,00 | ")
                           + formatFloat(QStringLiteral("#,0.00"), form.totals().arrecadada)
                           + QStringLiteral(" | ") + difference + QLatin1Char('\n')),
             qPrintable(dump));
    // Boxes are keyed by text, so a text printed more than once keeps the last box inserted.
    QHash<QString, QRectF> boxes;
    for (const report::Page &page : form.report().pages())
        for (const report::Primitive &p : page.primitives)
            if (const auto *text = std::get_if<report::TextPrimitive>(&p))
                boxes.insert(text->text, text->box);
    // The difference must share its right edge with the heading of its column. A value placed
    // under the other heading fails this check.
    QCOMPARE(boxes.value(difference).right(), boxes.value(column).right());
}

// The registered name must build a working form over an empty exercise with the updated-forecast
// answer.
void tst_Anexo10::registered()
{
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    QVERIFY(registry.contains(QStringLiteral("TFrmAnexo10")));
    test::ExerciseFolder ex(2024);
    ScriptedInteraction ui;
    const std::unique_ptr<Statement> form = registry.create(
        QStringLiteral("TFrmAnexo10"), ex.dm(), withPrevisao(anexo10Run(), DialogButton::No), ui);
    // The code, title, zoom and single query are fixed values the registered form must report.
    QCOMPARE(form->code(), QStringLiteral("BAL_ANX10"));
    QCOMPARE(form->title(),
             QStringLiteral("ANEXO 10 - Comparativo da Receita Orçada / Arrecadada"));
    QCOMPARE(form->previewZoomPercent(), 80);
    QCOMPARE(form->queries().size(), 1);
    // No rows: one page with the header, the zero totals, the date line and the signatures.
    const QString dump = report::textDump(form->report());
    QVERIFY2(dump.startsWith(QStringLiteral("--- page 1/1 ---\n")), qPrintable(dump));
    QVERIFY2(dump.contains(QStringLiteral("T O T A L  G E R A L | 0,00 | 0,00 | 0,00\n")),
             qPrintable(dump));
}

QTEST_MAIN(tst_Anexo10)
#include "tst_anexo10.moc"
