// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 11 (TFrmAnexo11): the lines with their authorised and committed amounts over small
// fixtures (no lines, a line without commitments, supplementary credits and reductions, a line
// created during the exercise, reallocations, changes and commitments after the end, reserve
// commitments, more committed than authorised, the two groupings and the closed question, an
// entity's scope), the filters it builds, the grouping question's text, and the rendered page.

#include "budgetstatements.h"
#include "connection.h"
#include "consolidation.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo11.h"

#include <QtTest>

using namespace tessela;

namespace {

// Budget lines: FICHA, PODER, ORGAO, the economic classification, the line's own CATEC, EXTRA,
// entity, DOTAC, ESPECIAL. 2 and 3 share an element; 4 was opened by a special credit; 5 is
// extra-budgetary; 6 belongs to entity 12.
const char *const Linhas[][12] = {
    {"1", "02", "01", "3", "1", "90", "11", "3.1.90.11.01", "N", "1", "1000", "N"},
    {"2", "02", "02", "3", "3", "90", "39", "3.3.90.39.05", "N", "1", "500", "N"},
    {"3", "02", "02", "3", "3", "90", "39", "3.3.90.39.07", "N", "1", "200", "N"},
    {"4", "02", "02", "4", "4", "90", "52", "4.4.90.52.00", "N", "1", "0", "S"},
    {"5", "02", "01", "3", "1", "90", "11", "3.1.90.11.01", "S", "1", "0", "N"},
    {"6", "01", "01", "3", "1", "90", "11", "3.1.90.11.01", "N", "12", "800", "N"},
};

void writeBudget(sql::Connection &c, const QList<int> &fichas)
{
    for (const char *sql :
         {"INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER LEGISLATIVO')",
          "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')",
          "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'CÂMARA MUNICIPAL')",
          "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO')",
          "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '02', 'SECRETARIA DE SAÚDE')",
          "INSERT INTO DESORC (PODER, ORGAO, UNIDADE, EMPRESA) VALUES ('02', '01', '001', 1)",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.00', 'VENCIMENTOS')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.01', 'VENCIMENTOS - ATIVOS')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.00', 'SERVIÇOS DE TERCEIROS')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.52.00', 'EQUIPAMENTOS')"})
        c.execute(QString::fromUtf8(sql));
    // Each listed line is inserted from its 12 strings, in the column order of the INSERT below.
    for (const auto &l : Linhas) {
        if (!fichas.contains(QString::fromLatin1(l[0]).toInt()))
            continue;
        QList<sql::Value> values;
        for (int i = 0; i < 12; ++i)
            values << QString::fromLatin1(l[i]);
        // FICHA, EMPRESA and DOTAC are retyped to int, int and double. The other nine stay
        // strings, so codes such as "02" keep their leading zero.
        values[0] = QString::fromLatin1(l[0]).toInt();
        values[9] = QString::fromLatin1(l[9]).toInt();
        values[10] = QString::fromLatin1(l[10]).toDouble();
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, PODER, ORGAO, CATEGORIA, GRUPO, "
                                 "MODALIDADE, ELEMENTO, CATEC, EXTRA, EMPRESA, DOTAC, ESPECIAL) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    }
}

// "FICHA|IE|yyyy-mm-dd|value": budget changes.
void writeChanges(sql::Connection &c, const QStringList &rows)
{
    // The key starts at 1 on each call, and each case calls this once.
    int key = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        // IE is the kind of change. As the rows use it, 1 adds to the authorised column (FICHA 1:
        // 1000 + 300 − 100 = 1200), 2 and 3 add to the special credit column (700 − 50 = 650), and
        // 6 and 7 add to reallocation (+100, −100).
        c.execute(
            QStringLiteral(
                "INSERT INTO DESALD (PKDESALD, FICHA, IE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)"),
            {++key, f[0].toInt(), f[1].toInt(), QDate::fromString(f[2], Qt::ISODate),
             sql::Value(f[3].toDouble())});
    }
}

// "FICHA|yyyy-mm-dd|value|TPEM": commitments, with the line's entity.
void writeCommitments(sql::Connection &c, const QStringList &rows)
{
    int key = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        // INSERT … SELECT copies EMPRESA from the line's DESDIS row. A commitment for a FICHA not
        // written to DESDIS therefore inserts nothing, and one on FICHA 6 carries entity 12.
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, EMPRESA) "
                                 "SELECT ?, FICHA, ?, ?, ?, EMPRESA FROM DESDIS WHERE FICHA = ?"),
                  {++key, QDate::fromString(f[1], Qt::ISODate), sql::Value(f[2].toDouble()), f[3],
                   f[0].toInt()});
    }
}

QString money(const sql::Value &v)
{
    return formatFloat(QStringLiteral("0.00"), v.toMoney());
}

// "org|noorg|catec|nocat|ficha|orcada|especial|remanejamento|total|Empenhada|dif" per line.
QStringList rows(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QStringList f;
        // Five text fields come first, then six money fields, 11 in all. Field 9 (counting from 0)
        // is Empenhada, which lines() reads back to sum the totals.
        for (const char *name : {"org", "noorg", "catec", "nocat", "ficha"})
            f << r.value(QString::fromLatin1(name)).toString();
        for (const char *name :
             {"orcada", "especial", "remanejamento", "total", "Empenhada", "dif"})
            f << money(r.value(QString::fromLatin1(name)));
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// The 2024 exercise ends on 30 June, the date that splits the "after the end" row.
RunContext anexo11Run()
{
    RunContext run;
    run.entry = 11;
    run.setDates(2024, QDate(2024, 6, 30));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

// The text is built from two labels. renderedPage checks that the overload reading the budget
// gives exactly this text.
const QString Pergunta = TFrmAnexo11::perguntaAgrupamento(
    QStringLiteral("02-PODER EXECUTIVO"), QStringLiteral("0201-GABINETE DO PREFEITO"));

// The run with the grouping option as the question's buttons answer it: Yes "&1", No "&2", None
// a run that did not answer it.
RunContext withOrgaos(RunContext run, DialogButton answer)
{
    // None inserts nothing and leaves "orgaos" unset. The "not answered" row shows the form then
    // groups by PODER.
    if (answer == DialogButton::Yes)
        run.options.insert(QStringLiteral("orgaos"), QStringLiteral("1"));
    else if (answer == DialogButton::No)
        run.options.insert(QStringLiteral("orgaos"), QStringLiteral("2"));
    return run;
}

// These are prefixes of the expected rows: group code and name, then element code and name. Each
// ends in "|" so a FICHA and its amounts can follow.
const QString Executivo = QStringLiteral("02|PODER EXECUTIVO|");
const QString Vencimentos = QStringLiteral("3.1.90.11.00|VENCIMENTOS|");
const QString Servicos = QStringLiteral("3.3.90.39.00|SERVIÇOS DE TERCEIROS|");

} // namespace

class tst_Anexo11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void lines_data();
    void lines();
    void renderedPage();
    void registered();
};

// Each row gives the lines in the budget, their changes and commitments, the grouping answer, the
// user's entity scope, and whether PARAMEDU.RD is 'F'. It also gives the exact rows the query must
// return.
void tst_Anexo11::lines_data()
{
    QTest::addColumn<QList<int>>("fichas");
    QTest::addColumn<QStringList>("changes");     // FICHA|IE|date|value
    QTest::addColumn<QStringList>("commitments"); // FICHA|date|value|TPEM
    QTest::addColumn<int>("answer");              // Yes "&1", No "&2", None closed
    QTest::addColumn<QString>("entity");          // the user's scope: entity code or empty
    QTest::addColumn<bool>("semReserva");         // PARAMEDU.RD = 'F'
    QTest::addColumn<QStringList>("expected");

    const int um = int(DialogButton::Yes);
    const int dois = int(DialogButton::No);
    const int fechada = int(DialogButton::None);

    QTest::newRow("no budget lines") << QList<int>() << QStringList() << QStringList() << um
                                     << QString() << false << QStringList();
    // With no changes or commitments the total is the DOTAC of 1000, and all of it is the
    // difference.
    QTest::newRow("a line without commitments: the difference is its authorised total")
        << QList<int>{1} << QStringList() << QStringList() << um << QString() << false
        << QStringList{Executivo + Vencimentos + "1|1000,00|0,00|0,00|1000,00|0,00|1000,00"};
    // FICHA 5 is extra-budgetary, so its line and its 999 commitment drop out. FICHA 1 shows 1200
    // authorised, 400 committed and 800 left.
    QTest::newRow("supplementary credits and reductions; extra-budgetary lines left out")
        << QList<int>{1, 5} << QStringList{"1|1|2024-02-01|300", "1|1|2024-03-01|-100"}
        << QStringList{"1|2024-02-10|400|OR", "5|2024-02-10|999|OR"} << um << QString() << false
        << QStringList{Executivo + Vencimentos + "1|1200,00|0,00|0,00|1200,00|400,00|800,00"};
    // FICHA 4 has DOTAC 0 and ESPECIAL 'S'. Its 650 lands in the special column, the total is 650,
    // and 600 committed leaves 50.
    QTest::newRow("a line created during the exercise: special credits")
        << QList<int>{4} << QStringList{"4|2|2024-02-01|700", "4|3|2024-03-01|-50"}
        << QStringList{"4|2024-04-10|600|OR"} << um << QString() << false
        << QStringList{Executivo
                       + "4.4.90.52.00|EQUIPAMENTOS|4|0,00|650,00|0,00|650,00|600,00|50,00"};
    // The two reallocations move 100 from FICHA 3 to FICHA 2. Both lines share one element but
    // print as separate rows, with totals of 600 and 100.
    QTest::newRow("reallocations")
        << QList<int>{2, 3} << QStringList{"2|6|2024-02-01|100", "3|7|2024-02-01|-100"}
        << QStringList() << um << QString() << false
        << QStringList{Executivo + Servicos + "2|500,00|0,00|100,00|600,00|0,00|600,00",
                       Executivo + Servicos + "3|200,00|0,00|-100,00|100,00|0,00|100,00"};
    // On 30 June both the change of 10 and the commitment of 100 count; on 1 July neither does.
    // 1010 − 100 = 910.
    QTest::newRow("changes and commitments after the end left out")
        << QList<int>{1} << QStringList{"1|1|2024-06-30|10", "1|1|2024-07-01|20000"}
        << QStringList{"1|2024-06-30|100|OR", "1|2024-07-01|50000|OR"} << um << QString() << false
        << QStringList{Executivo + Vencimentos + "1|1010,00|0,00|0,00|1010,00|100,00|910,00"};
    // With RD 'F' the RD commitment of 50 is left out, so 100 is committed and 900 is left.
    QTest::newRow("reserve commitments left out when RD is F")
        << QList<int>{1} << QStringList()
        << QStringList{"1|2024-02-10|100|OR", "1|2024-02-11|50|RD"} << um << QString() << true
        << QStringList{Executivo + Vencimentos + "1|1000,00|0,00|0,00|1000,00|100,00|900,00"};
    // Without RD 'F' the RD commitment counts, so 150 is committed and 850 is left.
    QTest::newRow("reserve commitments count otherwise")
        << QList<int>{1} << QStringList()
        << QStringList{"1|2024-02-10|100|OR", "1|2024-02-11|50|RD"} << um << QString() << false
        << QStringList{Executivo + Vencimentos + "1|1000,00|0,00|0,00|1000,00|150,00|850,00"};
    // 1250.5 committed against 1000 gives −250,50; the difference is not floored at zero.
    QTest::newRow("more committed than authorised: a negative difference")
        << QList<int>{1} << QStringList() << QStringList{"1|2024-02-10|1250.5|OR"} << um
        << QString() << false
        << QStringList{Executivo + Vencimentos + "1|1000,00|0,00|0,00|1000,00|1250,50|-250,50"};
    QTest::newRow("option 2: PODER and ORGAO")
        << QList<int>{1, 2} << QStringList() << QStringList() << dois << QString() << false
        << QStringList{"0201|GABINETE DO PREFEITO|" + Vencimentos
                           + "1|1000,00|0,00|0,00|1000,00|0,00|1000,00",
                       "0202|SECRETARIA DE SAÚDE|" + Servicos
                           + "2|500,00|0,00|0,00|500,00|0,00|500,00"};
    // A closed question gives the option's default, by PODER within the run's scope.
    QTest::newRow("not answered: option 1, within the entity's scope")
        << QList<int>{1, 5, 6} << QStringList() << QStringList() << fechada << QStringLiteral("1")
        << false
        << QStringList{Executivo + Vencimentos + "1|1000,00|0,00|0,00|1000,00|0,00|1000,00"};
    // Entity 12 keeps only FICHA 6, of PODER 01: 800 + 50 = 850, with 30 committed and 820 left.
    // FICHA 1's commitment of 100 does not count.
    QTest::newRow("an entity's scope") << QList<int>{1, 6} << QStringList{"6|1|2024-02-01|50"}
                                       << QStringList{"1|2024-02-10|100|OR", "6|2024-02-10|30|OR"}
                                       << um << QStringLiteral("12") << false
                                       << QStringList{"01|PODER LEGISLATIVO|" + Vencimentos
                                                      + "6|850,00|0,00|0,00|850,00|30,00|820,00"};
}

void tst_Anexo11::lines()
{
    QFETCH(QList<int>, fichas);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, commitments);
    QFETCH(int, answer);
    QFETCH(QString, entity);
    QFETCH(bool, semReserva);
    QFETCH(QStringList, expected);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeBudget(c, fichas);
        writeChanges(c, changes);
        writeCommitments(c, commitments);
        // The UPDATE changes PARAMEDU rows already in the exercise and inserts none.
        if (semReserva)
            c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = 'F'"));
    });
    // The user filter takes the row's entity code and the first half of 2024 as dates.
    ConsolidationContext context;
    context.userFilter = true;
    context.entityCode = entity;
    context.startDate = QStringLiteral("01.01.2024");
    context.endDate = QStringLiteral("30.06.2024");
    // scope is declared before run and form, so it outlives the form that gets its address through
    // run.scope.
    ConsolidationScope scope(ex.dm().Conexao(), context);
    RunContext run = withOrgaos(anexo11Run(), DialogButton(answer));
    run.scope = &scope;
    ScriptedInteraction ui;
    TFrmAnexo11 form(ex.dm(), run, ui);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(rows(form.QueryAnexo11()), expected);
    // The totals are the sums of the lines.
    Money committed;
    // This sums field 9, Empenhada, of the expected rows. "1250,50" becomes 1250.50, and qRound64
    // turns 125050.0 into whole cents rather than truncating a product that lands a shade below.
    for (const QString &row : expected)
        committed += Money::fromCents(
            qRound64(row.section(QLatin1Char('|'), 9, 9).replace(',', '.').toDouble() * 100));
    QCOMPARE(form.totals().empenhada, committed);
    // The form's difference total must equal its authorised total minus its committed total.
    QCOMPARE(form.totals().dif, form.totals().total - form.totals().empenhada);
}

void tst_Anexo11::renderedPage()
{
    // FICHA 1 rises to 1300 (IE 1), FICHA 4 gets 700 of special credit, and FICHA 3 gets 50 of
    // reallocation. Commitments of 900, 450 and 600 go to FICHAs 1, 2 and 4.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c, {1, 2, 3, 4});
        writeChanges(c, {"1|1|2024-02-01|300", "4|2|2024-02-01|700", "3|6|2024-03-01|50"});
        writeCommitments(c, {"1|2024-02-10|900|OR", "2|2024-02-10|450|OR", "4|2024-03-10|600|OR"});
    });
    ConsolidationContext context;
    context.userFilter = true;
    // The scope is entity 1 through 31 December 2024, so the 30 June end of anexo11Run does not
    // cut these rows.
    context.entityCode = QStringLiteral("1");
    context.endDate = QStringLiteral("31.12.2024");
    ConsolidationScope scope(ex.dm().Conexao(), context);
    // The grouping question the run asks shows the first PODER and ORGAO of the budget.
    QCOMPARE(TFrmAnexo11::perguntaAgrupamento(ex.dm()), Pergunta);
    RunContext run = withOrgaos(anexo11Run(), DialogButton::Yes);
    run.scope = &scope;
    run.Tipo = QStringLiteral("CONSOLIDADO"); // an earlier run's caption
    // This string is printed as the page's last line, exactly as given.
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    ScriptedInteraction ui;
    TFrmAnexo11 form(ex.dm(), run, ui);
    // The caption is the scope the filters were built for; each element closes with its sums on
    // the line below its name, the órgão and the statement with theirs; no budget line prints.
    QCOMPARE(
        report::textDump(form.report()),
        QStringLiteral("--- page 1/1 ---\n"
                       "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                       "Exercício: | 2024\n"
                       "A N E X O   11\n"
                       "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA\n"
                       "ENTIDADE: PREFEITURA MUNICIPAL | 1\n"
                       "CREDITO ORC | CREDITO ESP\n"
                       "COD | ESPECIFICACAO | E SUPLEMENT | E EXTRA  | REMANEJAMENTO | TOTAL | "
                       "REALIZADA | DIFERENCAS\n"
                       "02 | PODER EXECUTIVO\n"
                       "3.1.90.11.00 | VENCIMENTOS\n"
                       "1.300,00 | 0,00 | 0,00 | 1.300,00 | 900,00 | 400,00\n"
                       "3.3.90.39.00 | SERVIÇOS DE TERCEIROS\n"
                       "700,00 | 0,00 | 50,00 | 750,00 | 450,00 | 300,00\n"
                       "4.4.90.52.00 | EQUIPAMENTOS\n"
                       "0,00 | 700,00 | 0,00 | 700,00 | 600,00 | 100,00\n"
                       "T O T A L  D O  ORGAO | 2.000,00 | 700,00 | 50,00 | 2.750,00 | "
                       "1.950,00 | 800,00\n"
                       "T O T A L \n"
                       "O R C A M E N T A R I O | 2.000,00 | 700,00 | 50,00 | 2.750,00 | "
                       "1.950,00 | 800,00\n"
                       "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"));
}

// The registered name must build a form over an empty exercise with a default ConsolidationContext
// and option 2.
void tst_Anexo11::registered()
{
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    QVERIFY(registry.contains(QStringLiteral("TFrmAnexo11")));
    test::ExerciseFolder ex(2024);
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context);
    RunContext run = withOrgaos(anexo11Run(), DialogButton::No);
    run.scope = &scope;
    ScriptedInteraction ui;
    const std::unique_ptr<Statement> form
        = registry.create(QStringLiteral("TFrmAnexo11"), ex.dm(), run, ui);
    QCOMPARE(form->code(), QStringLiteral("BAL_ANX11"));
    QCOMPARE(form->title(),
             QStringLiteral("ANEXO 11 - Comparativo da Despesa Autorizada / Realizada"));
    QCOMPARE(form->previewZoomPercent(), 80);
    // Unlike the checks in tst_anexo10, this one also requires a landscape page.
    QCOMPARE(form->report().layout().page.orientation, report::Orientation::Landscape);
    // The names, six kinds of change, the commitments and the lines (the grouping question's
    // examples are read by the run that asks it, not by the form).
    QCOMPARE(form->queries().size(), 10);
    const QString dump = report::textDump(form->report());
    // Even with no lines and no data, the report has exactly one page.
    QVERIFY2(dump.startsWith(QStringLiteral("--- page 1/1 ---\n")), qPrintable(dump));
}

QTEST_MAIN(tst_Anexo11)
#include "tst_anexo11.moc"
