// SPDX-License-Identifier: GPL-3.0-or-later

// Anexos 02B to 02E (TFrmAnexo02B … TFrmAnexo02E): the rows of each member with the reserve
// clause and the run's scope and end date, extra-budgetary lines in 02B only, the elements that
// show their classification lines (02C always, 02E by the whole órgão), the names through the
// cache equal to one look-up per row and a missing name empty, the rendered pages with a new page
// per branch, órgão and unit, and on a generated exercise 02B's total equal to Anexo 01's
// expenditure.

#include "anexo02despesadata.h"
#include "budgetstatements.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "textdump.h"
#include "uanexo02a.h"
#include "uanexo02despesa.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessela;
using budget::Anexo02Despesa;

namespace {

// Runs one parameterised INSERT per row, binding the row's strings in column order. Every row must
// have as many values as there are comma-separated names in columns.
void insertAll(sql::Connection &c, const QString &table, const QString &columns,
               const QList<QStringList> &rows)
{
    // One "?" per column name, so "CATEGORIA,NOME" gives "?,?". The column list must have no
    // spaces, since the count comes from splitting on commas alone.
    const QString marks = QStringList(columns.split(QLatin1Char(',')).size(), QStringLiteral("?"))
                              .join(QLatin1Char(','));
    for (const QStringList &row : rows) {
        QList<sql::Value> values;
        for (const QString &v : row)
            values << (v == QLatin1String("-") ? sql::Value() : sql::Value(v));
        // Only the table and column names are spliced into the statement text; the values always
        // go through the bound list.
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks),
                  values);
    }
}

// The classification names (element 39 and the code 3.3.90.30.00 have none), the branches,
// órgãos and units, the budget lines (50 is extra-budgetary; 10 belongs to the câmara, entity 12)
// and the commitments: a reserve (5) and one that refers to it (6), one of the year before (7),
// one after the end (8); sub-elements only under element 30.
void writeExpenditure(sql::Connection &c)
{
    // The name tables hold exactly the codes listed. A code missing here, like element 39 or
    // 3.3.90.30.00, gets an empty name in the statements.
    insertAll(c, "TABCATEGORIA", "CATEGORIA,NOME",
              {{"3", "DESPESAS CORRENTES"}, {"4", "DESPESAS DE CAPITAL"}});
    insertAll(c, "TABGRUPO", "GRUPO,NOME",
              {{"1", "PESSOAL E ENCARGOS SOCIAIS"},
               {"3", "OUTRAS DESPESAS CORRENTES"},
               {"4", "INVESTIMENTOS"}});
    insertAll(c, "TABMODALIDADE", "MODALIDADE,NOME", {{"90", "APLICAÇÕES DIRETAS"}});
    insertAll(c, "TABELEMENTO", "ELEMENTO,NOME",
              {{"11", "VENCIMENTOS"}, {"30", "MATERIAL DE CONSUMO"}, {"52", "EQUIPAMENTOS"}});
    insertAll(c, "TABCATEC", "CATEC,NOME",
              {{"3.1.90.11.00", "VENCIMENTOS E VANTAGENS"},
               {"3.3.90.30.01", "COMBUSTÍVEIS"},
               {"3.3.90.30.02", "GÊNEROS ALIMENTÍCIOS"},
               {"3.3.90.39.00", "SERVIÇOS DE TERCEIROS"},
               {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"}});
    insertAll(c, "TABPODER", "PODER,NOME",
              {{"01", "PODER LEGISLATIVO"}, {"02", "PODER EXECUTIVO"}});
    insertAll(c, "TABORGAO", "PODER,ORGAO,NOME",
              {{"01", "01", "CÂMARA MUNICIPAL"}, {"02", "01", "GABINETE"}, {"02", "02", "SAÚDE"}});
    insertAll(c, "TABUNIDADE", "PODER,ORGAO,UNIDADE,NOME",
              {{"01", "01", "001", "SECRETARIA DA CÂMARA"},
               {"02", "01", "001", "GABINETE DO PREFEITO"},
               {"02", "02", "001", "FUNDO DE SAÚDE"},
               {"02", "02", "002", "HOSPITAL MUNICIPAL"}});
    // Every budget line sits under one branch, órgão and unit. Ficha 50 (EXTRA 'S') is the one the
    // members other than 02B leave out, and ficha 10 is the only line whose EMPRESA is not 1.
    insertAll(c, "DESDIS", "FICHA,EXTRA,CATEGORIA,PODER,ORGAO,UNIDADE,EMPRESA",
              {{"10", "N", "3", "01", "01", "001", "12"},
               {"20", "N", "3", "02", "01", "001", "1"},
               {"30", "N", "3", "02", "02", "001", "1"},
               {"31", "N", "3", "02", "02", "002", "1"},
               {"40", "N", "4", "02", "02", "002", "1"},
               {"50", "S", "3", "02", "01", "001", "1"}});
    // Summed per code up to 2024-12-31, these give: 3.1.90.11.00 = 100 + 200 + 70 = 370, with 8
    // past the end; 4.4.90.52.00 = 1000 + 50 = 1050; all lines = 2740. Without ficha 50's 600 the
    // total is 2140.
    insertAll(c, "DESPES",
              "PKEMP,FICHA,DATAE,VADEM,TPEM,PKEMPA,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,"
              "CATEC,EMPRESA",
              {{"1", "10", "2024-02-01", "100", "OR", "-", "3", "1", "90", "11", "00",
                "3.1.90.11.00", "12"},
               {"2", "20", "2024-03-01", "200", "OR", "-", "3", "1", "90", "11", "00",
                "3.1.90.11.00", "1"},
               {"3", "30", "2024-03-01", "300", "OR", "-", "3", "3", "90", "30", "01",
                "3.3.90.30.01", "1"},
               {"4", "31", "2024-03-01", "400", "OR", "-", "3", "3", "90", "30", "00",
                "3.3.90.30.00", "1"},
               {"5", "40", "2024-04-01", "1000", "RD", "-", "4", "4", "90", "52", "00",
                "4.4.90.52.00", "1"},
               {"6", "40", "2024-05-01", "50", "OR", "5", "4", "4", "90", "52", "00",
                "4.4.90.52.00", "1"},
               {"7", "20", "2023-12-20", "70", "OR", "-", "3", "1", "90", "11", "00",
                "3.1.90.11.00", "1"},
               {"8", "20", "2025-01-10", "9999", "OR", "-", "3", "1", "90", "11", "00",
                "3.1.90.11.00", "1"},
               {"9", "50", "2024-03-01", "600", "OR", "-", "3", "3", "90", "39", "00",
                "3.3.90.39.00", "1"},
               {"10", "20", "2024-03-01", "20", "OR", "-", "3", "3", "90", "30", "02",
                "3.3.90.30.02", "1"}});
}

// A raw SQL fragment appended to the row query. It bounds DATAE from above only, so earlier years
// still count.
const QString AteDezembro = QStringLiteral(" AND DESPES.DATAE<='31.12.2024'");

// Builds the run of one statement entry for the 2024 exercise ending 31 December, with the
// consolidated caption and the given filter clause. The tests pass 2 + int(member) as the entry,
// so each member runs as its own entry.
RunContext despesaRun(int entry, const QString &filtroD = AteDezembro)
{
    RunContext run;
    run.entry = entry;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.VarFILTROD = filtroD;
    return run;
}

// Builds the form of the given member on the data module and run, with a scripted interaction. E,
// and any value the switch does not return for, reaches the final return.
std::unique_ptr<TFrmAnexo02Despesa> create(Anexo02Despesa member, Tdm &dm, const RunContext &run)
{
    ScriptedInteraction ui;
    switch (member) {
    case Anexo02Despesa::B:
        return std::make_unique<TFrmAnexo02B>(dm, run, ui);
    case Anexo02Despesa::C:
        return std::make_unique<TFrmAnexo02C>(dm, run, ui);
    case Anexo02Despesa::D:
        return std::make_unique<TFrmAnexo02D>(dm, run, ui);
    case Anexo02Despesa::E:
        break;
    }
    return std::make_unique<TFrmAnexo02E>(dm, run, ui);
}

// "administrative codes|CATEC|VADEM|DETALHE" per row in print order.
QStringList rows(const DataSet &ds)
{
    // One "|"-joined string per record, in the data set's own order, so a comparison also checks
    // the sort.
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QStringList f;
        // Only the administrative columns the data set has are taken. A 02B row starts at CATEC,
        // 02C at PODER, 02D at PODER|ORGAO and 02E at PODER|ORGAO|UNIDADE.
        for (const char *c : {"PODER", "ORGAO", "UNIDADE"})
            if (ds.indexOf(QString::fromLatin1(c)) >= 0)
                f << r.value(QString::fromLatin1(c)).toString();
        // The amount is formatted with "0.00" and its decimal comma turned into a dot, so 370
        // becomes "370.00". Expected strings then carry no thousands separator.
        f << r.value(QStringLiteral("CATEC")).toString()
          << formatFloat(QStringLiteral("0.00"), r.value(QStringLiteral("VADEM")).toMoney())
                 .replace(QLatin1Char(','), QLatin1Char('.'))
          << r.value(QStringLiteral("DETALHE")).toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Lets Anexo02Despesa serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Anexo02Despesa)

class tst_Anexo02Despesa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fonts are registered once, before any report is rendered or dumped. The test stops unless
    // the call returns an empty list.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void members_data();
    void members();
    void namesThroughTheCache();
    void renderedElementWithAndWithoutLines();
    void newPagePerAdministrativeGroup_data();
    void newPagePerAdministrativeGroup();
    void noRows();
    void registered();
    void entriesOneToFiveInEveryScope_data();
    void entriesOneToFiveInEveryScope();
    void generatedExerciseMatchesAnexo01();
};

// Each row gives the member, the value written to PARAMEDU.RD, the filter clause of the run and
// the expected rows as built by rows().
void tst_Anexo02Despesa::members_data()
{
    QTest::addColumn<Anexo02Despesa>("member");
    QTest::addColumn<QString>("rd"); // PARAMEDU.RD
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QStringList>("expected");

    const QString keepAll = QStringLiteral("T");
    const QString leaveReserveOut = QStringLiteral("F");
    // The commitment of 2023 counts (no lower bound), the one of 2025 not (the end date).
    QTest::newRow("02B: extra-budgetary lines count, lines only under element 30")
        << Anexo02Despesa::B << keepAll << AteDezembro
        << QStringList{"3.1.90.11.00|370.00|N", "3.3.90.30.00|400.00|S", "3.3.90.30.01|300.00|S",
                       "3.3.90.30.02|20.00|S",  "3.3.90.39.00|600.00|N", "4.4.90.52.00|1050.00|N"};
    // With RD "F", reserve 5 (TPEM 'RD') and commitment 6 (PKEMPA 5) both drop out. This removes
    // the whole 4.4.90.52.00 row and lowers the total from 2740 to 1690.
    QTest::newRow("02B: reserve commitments and those referring to them left out")
        << Anexo02Despesa::B << leaveReserveOut << AteDezembro
        << QStringList{"3.1.90.11.00|370.00|N", "3.3.90.30.00|400.00|S", "3.3.90.30.01|300.00|S",
                       "3.3.90.30.02|20.00|S", "3.3.90.39.00|600.00|N"};
    // 02C has no row for ficha 50's 3.3.90.39.00. Branch 02's element 11 sums 200 + 70 = 270.
    // DETALHE is "S" on every row, even for element 11, which has only sub-element 00.
    QTest::newRow("02C: by branch, every element with its lines")
        << Anexo02Despesa::C << keepAll << AteDezembro
        << QStringList{"01|3.1.90.11.00|100.00|S", "02|3.1.90.11.00|270.00|S",
                       "02|3.3.90.30.00|400.00|S", "02|3.3.90.30.01|300.00|S",
                       "02|3.3.90.30.02|20.00|S",  "02|4.4.90.52.00|1050.00|S"};
    // In 02D, DETALHE is "S" only on element 30's codes. Órgão 02/01 has just 3.3.90.30.02 (20),
    // while 02/02 holds 00 and 01 and the capital line.
    QTest::newRow("02D: by órgão")
        << Anexo02Despesa::D << keepAll << AteDezembro
        << QStringList{"01|01|3.1.90.11.00|100.00|N", "02|01|3.1.90.11.00|270.00|N",
                       "02|01|3.3.90.30.02|20.00|S",  "02|02|3.3.90.30.00|400.00|S",
                       "02|02|3.3.90.30.01|300.00|S", "02|02|4.4.90.52.00|1050.00|N"};
    // Unit 002 has no sub-element under element 30, unit 001 of the same órgão has: both show
    // their lines.
    QTest::newRow("02E: by unit, lines decided for the whole órgão")
        << Anexo02Despesa::E << keepAll << AteDezembro
        << QStringList{"01|01|001|3.1.90.11.00|100.00|N", "02|01|001|3.1.90.11.00|270.00|N",
                       "02|01|001|3.3.90.30.02|20.00|S",  "02|02|001|3.3.90.30.01|300.00|S",
                       "02|02|002|3.3.90.30.00|400.00|S", "02|02|002|4.4.90.52.00|1050.00|N"};
    // As with 02B, leaving the reserve out removes only the 1050 capital row of unit 02/02/002.
    QTest::newRow("02E: reserve left out")
        << Anexo02Despesa::E << leaveReserveOut << AteDezembro
        << QStringList{"01|01|001|3.1.90.11.00|100.00|N", "02|01|001|3.1.90.11.00|270.00|N",
                       "02|01|001|3.3.90.30.02|20.00|S", "02|02|001|3.3.90.30.01|300.00|S",
                       "02|02|002|3.3.90.30.00|400.00|S"};
    // The entity's scope and an earlier end; the lines of element 30 still show, decided over
    // the whole database.
    QTest::newRow("02E: one entity up to March")
        << Anexo02Despesa::E << keepAll
        << QStringLiteral(" AND DESDIS.EMPRESA=1 AND DESPES.DATAE<='31.03.2024'")
        << QStringList{"02|01|001|3.1.90.11.00|270.00|N", "02|01|001|3.3.90.30.02|20.00|S",
                       "02|02|001|3.3.90.30.01|300.00|S", "02|02|002|3.3.90.30.00|400.00|S"};
}

// For each member and scope, this checks the rows, the total, the printed grand total and the
// queries the form ran.
void tst_Anexo02Despesa::members()
{
    QFETCH(Anexo02Despesa, member);
    QFETCH(QString, rd);
    QFETCH(QString, filtroD);
    QFETCH(QStringList, expected);

    // A fresh 2024 exercise is built per data row. The test data is written and PARAMEDU.RD is set
    // before the form queries anything.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeExpenditure(c);
        c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), {rd});
    });
    const auto form = create(member, ex.dm(), despesaRun(2 + int(member), filtroD));
    QCOMPARE(rows(form->dataSet()), expected);
    // The expected total is the sum of each row's amount field. For
    // "02|01|001|3.3.90.30.02|20.00|S" the second-to-last section is "20.00", read back as
    // "20,00".
    Money sum;
    for (const QString &row : expected)
        sum += parseFormattedAmount(row.section(QLatin1Char('|'), -2, -2).replace('.', ','));
    QCOMPARE(form->total(), sum);
    // The grand total is what the report prints under its caption.
    const QString caption = member == Anexo02Despesa::B ? QStringLiteral("T O T A L")
                                                        : QStringLiteral("T O T A L    G E R A L");
    // The caption and the amount must sit on one dump line ended by a newline. For 02B, 2740
    // prints as "T O T A L | 2.740,00".
    QVERIFY(report::textDump(form->report())
                .contains(caption + QStringLiteral(" | ")
                          + formatFloat(QStringLiteral("#,0.00;-#,0.00"), sum)
                          + QLatin1Char('\n')));
    // The queries it ran: the sub-element keys (not 02C) and the rows, with RD and the clause.
    const QList<StatementQuery> queries = form->queries();
    // 02C runs only the row query. The other members first query the sub-element keys, so the row
    // query is always the last one.
    QCOMPARE(queries.size(), member == Anexo02Despesa::C ? 1 : 2);
    // The run's filter clause must appear verbatim in the row query.
    QVERIFY(queries.back().text.contains(filtroD));
    // The reserve condition appears in the row query exactly when RD is "F" and is absent for "T".
    QCOMPARE(queries.back().text.contains(QStringLiteral("TPEM<>'RD'")), rd == QLatin1String("F"));
}

void tst_Anexo02Despesa::namesThroughTheCache()
{
    test::ExerciseFolder ex(2024, writeExpenditure);
    // The form fills its 02E rows through its own cached name look-up.
    const auto form = create(Anexo02Despesa::E, ex.dm(), despesaRun(5));
    const DataSet &cached = form->dataSet();
    // The same rows filled with one look-up per name and row.
    auto perRow = std::make_shared<budget::ClassificationNames>(
        ex.dm().Conexao(), budget::ClassificationNames::Mode::PerRow);
    DataSet plain(QStringLiteral("QUERY10"));
    // The same 02E fill, done directly into a separate data set with the per-row source, so both
    // sets must match field by field.
    budget::fillAnexo02Despesa(ex.dm().Conexao(), Anexo02Despesa::E, QStringLiteral(" "),
                               AteDezembro, perRow, plain);
    QCOMPARE(plain.recordCount(), cached.recordCount());
    const QStringList names = budget::nameFields(Anexo02Despesa::E);
    QCOMPARE(names, (QStringList{"NGRUPO", "NCATEGORIA", "NMODALIDADE", "NELEMENTO", "NCATEC",
                                 "NPODER", "NORGAO", "NUNIDADE"}));
    for (int i = 0; i < cached.recordCount(); ++i)
        for (const QString &name : names)
            QCOMPARE(cached.recordAt(i).value(name).toString(),
                     plain.recordAt(i).value(name).toString());
    // Eight look-ups per row without the cache; with it one per code: 2 categories, 3 groups,
    // 1 modality, 3 elements, 5 codes, 2 branches, 3 órgãos, 4 units.
    QCOMPARE(perRow->lookups(), 8 * cached.recordCount());
    // The 23 matches the distinct codes in the six 02E rows. Five CATEC codes are counted,
    // including 3.3.90.30.00, whose look-up finds no name. Element 39 is not counted because only
    // the extra-budgetary line uses it. The per-row source made 8 × 6 = 48 look-ups.
    QCOMPARE(form->nameLookups(), 23);
    // A code without a name prints empty; a row shows the names of its own codes.
    const int unit002 = cached.find(QStringLiteral("UNIDADE;CATEC"),
                                    {QStringLiteral("002"), QStringLiteral("3.3.90.30.00")});
    QVERIFY(unit002 >= 0);
    const Record r = cached.recordAt(unit002);
    // A code with no row in TABCATEC yields an empty name, not the code and not an error.
    QCOMPARE(r.value(QStringLiteral("NCATEC")).toString(), QString());
    QCOMPARE(r.value(QStringLiteral("NELEMENTO")).toString(),
             QStringLiteral("MATERIAL DE CONSUMO"));
    QCOMPARE(r.value(QStringLiteral("NORGAO")).toString(), QStringLiteral("SAÚDE"));
    QCOMPARE(r.value(QStringLiteral("NUNIDADE")).toString(), QStringLiteral("HOSPITAL MUNICIPAL"));
}

void tst_Anexo02Despesa::renderedElementWithAndWithoutLines()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExpenditure(c);
        // The footer text set here is what the dump prints as its last line.
        c.execute(QStringLiteral("UPDATE CADCLI SET RODAPE = 'Rua da Matriz, 1'"));
    });
    // The closing date text and the centre's signature name are set on the run. Both print after
    // the total, in that order.
    RunContext run = despesaRun(2);
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    run.RegiaoCEN = true;
    run.assinatura.NOME_CENTRO = QStringLiteral("JOÃO DA SILVA");
    const auto form = create(Anexo02Despesa::B, ex.dm(), run);
    // Element 11 (all sub-element 00) shows its heading alone; element 30 its lines; element 39
    // has no name.
    QCOMPARE(report::textDump(form->report()),
             QStringLiteral(
                 "--- page 1/1 ---\n"
                 "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                 "Exercício: | 2024\n"
                 "ANEXO 02 - DESPESA SEGUNDO AS CATEGORIAS ECONOMICAS\n"
                 "CONSOLIDADO | pag 01\n"
                 "CATEGORIA\n"
                 "CODIGO | ESPECIFICACAO | DESDOBRO | ELEMENTO | MODALIDADE | GRUPO | ECONOMICA\n"
                 "3 | DESPESAS CORRENTES | 1.690,00\n"
                 "3.1 | PESSOAL E ENCARGOS SOCIAIS | 370,00\n"
                 "3.1.90 | APLICAÇÕES DIRETAS | 370,00\n"
                 "3.1.90.11 | VENCIMENTOS | 370,00\n"
                 "3.3 | OUTRAS DESPESAS CORRENTES | 1.320,00\n"
                 "3.3.90 | APLICAÇÕES DIRETAS | 1.320,00\n"
                 "3.3.90.30 | MATERIAL DE CONSUMO | 720,00\n"
                 "3.3.90.30.00 | 400,00\n"
                 "3.3.90.30.01 | COMBUSTÍVEIS | 300,00\n"
                 "3.3.90.30.02 | GÊNEROS ALIMENTÍCIOS | 20,00\n"
                 "3.3.90.39 | 600,00\n"
                 "4 | DESPESAS DE CAPITAL | 1.050,00\n"
                 "4.4 | INVESTIMENTOS | 1.050,00\n"
                 "4.4.90 | APLICAÇÕES DIRETAS | 1.050,00\n"
                 "4.4.90.52 | EQUIPAMENTOS | 1.050,00\n"
                 "T O T A L | 2.740,00\n"
                 "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                 "JOÃO DA SILVA\n"
                 "Rua da Matriz, 1\n"));
}

void tst_Anexo02Despesa::newPagePerAdministrativeGroup_data()
{
    QTest::addColumn<Anexo02Despesa>("member");
    QTest::addColumn<QStringList>("pages"); // the administrative headings of each page

    // Branch 02 = 270 + 400 + 300 + 20 + 1050 = 2040. With branch 01's 100 the pages add up to
    // 2140, so 02C has no extra-budgetary amount.
    QTest::newRow("02C: each branch")
        << Anexo02Despesa::C
        << QStringList{"01 | PODER LEGISLATIVO | 100,00", "02 | PODER EXECUTIVO | 2.040,00"};
    // The branch's heading is printed again on a page it continues on.
    QTest::newRow("02D: each órgão")
        << Anexo02Despesa::D
        << QStringList{"01 | PODER LEGISLATIVO; 01 | 01 | CÂMARA MUNICIPAL | 100,00",
                       "02 | PODER EXECUTIVO; 02 | 01 | GABINETE | 290,00",
                       "02 | PODER EXECUTIVO; 02 | 02 | SAÚDE | 1.750,00"};
    // Órgão 02/02 splits into unit 001 with 300 and unit 002 with 400 + 1050 = 1450. Each unit's
    // page repeats its branch and órgão headings.
    QTest::newRow("02E: each unit")
        << Anexo02Despesa::E
        << QStringList{
               "01 | PODER LEGISLATIVO; 01 | 01 | CÂMARA MUNICIPAL; "
               "01 | 01 | 001 | SECRETARIA DA CÂMARA | 100,00",
               "02 | PODER EXECUTIVO; 02 | 01 | GABINETE; "
               "02 | 01 | 001 | GABINETE DO PREFEITO | 290,00",
               "02 | PODER EXECUTIVO; 02 | 02 | SAÚDE; 02 | 02 | 001 | FUNDO DE SAÚDE | 300,00",
               "02 | PODER EXECUTIVO; 02 | 02 | SAÚDE; "
               "02 | 02 | 002 | HOSPITAL MUNICIPAL | 1.450,00"};
}

// Rebuilds, page by page, the list of administrative headings and compares it with the expected
// one page per group.
void tst_Anexo02Despesa::newPagePerAdministrativeGroup()
{
    QFETCH(Anexo02Despesa, member);
    QFETCH(QStringList, pages);
    test::ExerciseFolder ex(2024, writeExpenditure);
    const auto form = create(member, ex.dm(), despesaRun(2 + int(member)));
    const std::vector<report::Page> printed = form->report().pages();
    QStringList headings;
    for (const report::Page &page : printed) {
        QStringList onPage;
        // A heading line starts with a two-digit code and " | ". Classification lines such as "3 |
        // …" or "3.1 | …" never match.
        for (const QString &line :
             report::pageText(page, int(printed.size())).split(QLatin1Char('\n')))
            if (line.contains(QRegularExpression(QStringLiteral("^\\d\\d \\| "))))
                onPage << line;
        // The headings of one page are joined with "; ", so each page gives one entry even when it
        // repeats a parent heading.
        headings << onPage.join(QStringLiteral("; "));
    }
    QCOMPARE(headings, pages);
}

void tst_Anexo02Despesa::noRows()
{
    // Nothing committed: one page with the headings and the zero total, date and signatures.
    test::ExerciseFolder ex(2024);
    RunContext run = despesaRun(5);
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    const auto form = create(Anexo02Despesa::E, ex.dm(), run);
    QCOMPARE(form->dataSet().recordCount(), 0);
    const QString dump = report::textDump(form->report());
    QVERIFY2(dump.startsWith(QStringLiteral("--- page 1/1 ---\n")), qPrintable(dump));
    // Right after the column headings comes the zero grand total, then the date line. No
    // classification line lies between them.
    QVERIFY2(dump.contains(QStringLiteral("GRUPO | ECONOMICA\nT O T A L    G E R A L | 0,00\n"
                                          "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n")),
             qPrintable(dump));
}

void tst_Anexo02Despesa::registered()
{
    // Registers the budget statements so each form can be created by its class name.
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    test::ExerciseFolder ex(2024, writeExpenditure);
    ScriptedInteraction ui;
    const struct
    {
        const char *form, *code, *title, *report;
    } expected[] = {
        {"TFrmAnexo02B", "BAL_ANX02b", "ANEXO 02 - Despesa Segundo as Categorias Economicas",
         "relatorio2"},
        {"TFrmAnexo02C", "BAL_ANX02c", "ANEXO 02 - Natureza da Despesa por Orgão", "relatorio3"},
        {"TFrmAnexo02D", "BAL_ANX02d", "ANEXO 02 - Natureza da Despesa por Unidade", "relatorio4"},
        {"TFrmAnexo02E", "BAL_ANX02e", "ANEXO 02 - Natureza da Despesa por SubUnidade",
         "RELATORIO5"},
    };
    // Each registered form must report its code and title and use the named layout, compared
    // exactly, case included.
    for (const auto &e : expected) {
        const std::unique_ptr<Statement> form
            = registry.create(QString::fromLatin1(e.form), ex.dm(), despesaRun(2), ui);
        QCOMPARE(form->code(), QString::fromLatin1(e.code));
        // The title is read as UTF-8 because it contains "ã".
        QCOMPARE(form->title(), QString::fromUtf8(e.title));
        QCOMPARE(form->report().layout().name, QString::fromLatin1(e.report));
    }
}

void tst_Anexo02Despesa::entriesOneToFiveInEveryScope_data()
{
    QTest::addColumn<bool>("userFilter");
    QTest::addColumn<int>("tipo"); // runs::ScopeKind
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("tipoCaption");
    QTest::addColumn<QStringList>("totals"); // entries 1 to 5

    // Totals follow the entries: 1 is Anexo 02A's revenue (1000); 2 is 02B; 3 to 5 are 02C to 02E,
    // which leave out ficha 50's 600.
    const int consolidado = int(runs::ScopeKind::Consolidado);
    // The ledger closed consolidated on 31 December: 2025's commitment is left out.
    QTest::newRow("closing, consolidated")
        << false << consolidado << QString() << QString() << QStringLiteral("CONSOLIDADO")
        << QStringList{"1.000,00", "2.740,00", "2.140,00", "2.140,00", "2.140,00"};
    // Entity 1 loses ficha 10's 100, giving 2740 − 100 = 2640 and 2140 − 100 = 2040.
    QTest::newRow("one entity") << true << int(runs::ScopeKind::Entidade) << QStringLiteral("1")
                                << QStringLiteral("31/12/2024")
                                << QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL")
                                << QStringList{"1.000,00", "2.640,00", "2.040,00", "2.040,00",
                                               "2.040,00"};
    // The user's period ends in March: April's reserve and May's commitment are left out.
    QTest::newRow("user period") << true << consolidado << QString() << QStringLiteral("31/03/2024")
                                 << QStringLiteral("CONSOLIDADO")
                                 << QStringList{"1.000,00", "1.690,00", "1.090,00", "1.090,00",
                                                "1.090,00"};
}

void tst_Anexo02Despesa::entriesOneToFiveInEveryScope()
{
    QFETCH(bool, userFilter);
    QFETCH(int, tipo);
    QFETCH(QString, code);
    QFETCH(QString, end);
    QFETCH(QString, tipoCaption);
    QFETCH(QStringList, totals);

    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeExpenditure(c);
        // A row in FINAL dated 31 December. In the scope without a user filter, the consolidated
        // run takes its end date from it.
        c.execute(QStringLiteral("INSERT INTO FINAL (TIPO, DATA) VALUES (1, '2024-12-31')"));
        // A revenue line of the prefeitura with one collection, for entry 1.
        c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES "
                                 "('1000.00.00.00', 'RECEITAS CORRENTES', 1)"));
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA) VALUES "
                                 "(1, '1000.00.00.00', 'N', 1)"));
        c.execute(QStringLiteral("INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES "
                                 "(1, 1, '2024-02-01', 1000)"));
    });
    ScriptedInteraction ui;
    ConsolidationContext context;
    ConsolidationScope scope(ex.dm().Conexao(), context);
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    // The runner ties the data module, consolidation scope, interaction and registry together. Its
    // last callback ignores the text it is given.
    runs::StatementRunner runner({ex.dm(),
                                  context,
                                  scope,
                                  ui,
                                  registry,
                                  ModuleIni(ex.moduleIni()),
                                  {QStringLiteral("0042"), {}, {}},
                                  [](const QString &) {
                                  }});
    QStringList printed;
    // Each entry runs as its own request with the same scope and period. Every statement presented
    // adds its total to printed.
    for (int entry = 1; entry <= 5; ++entry) {
        runs::RunRequest request;
        request.entry = entry;
        request.userFilter = userFilter;
        request.tipo = runs::ScopeKind(tipo);
        request.entityText = code;
        request.startText = QStringLiteral("01/01/2024");
        request.endText = end;
        // The runner asks about the signatures once per entity.
        if (entry == 1)
            ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::No);
        // Checks each run's caption and keeps the total of Anexo 02A or of a despesa member. A
        // statement of any other type adds nothing, so the comparison also proves exactly five
        // were presented.
        const auto present = [&](Statement &statement, const RunContext &run) {
            QCOMPARE(run.Tipo, tipoCaption);
            if (auto *a = dynamic_cast<TFrmAnexo02A *>(&statement))
                printed << formatFloat(QStringLiteral("#,0.00;-#,0.00"), a->total());
            else if (auto *d = dynamic_cast<TFrmAnexo02Despesa *>(&statement))
                printed << formatFloat(QStringLiteral("#,0.00;-#,0.00"), d->total());
            QVERIFY(statement.report().countPages() >= 1);
        };
        // Every entry must end as printed, with no cancellation or empty outcome.
        QCOMPARE(runner.run(request, present, false), runs::RunOutcome::Printed);
    }
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(printed, totals);
}

void tst_Anexo02Despesa::generatedExerciseMatchesAnexo01()
{
    QTemporaryDir dir;
    // A generated exercise on disk, opened through a data module built from environment settings
    // on that folder.
    database::DemoExercise({2024, database::DemoSize::S, 3}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    const auto anexo02b = create(Anexo02Despesa::B, dm, despesaRun(2));
    // More than ten rows, so the totals below compare a real spread of codes rather than a few
    // lines.
    QVERIFY(anexo02b->dataSet().recordCount() > 10);
    // Anexo 01's expenditure: the commitments of categories 3 and 4 on the exercise's budget
    // lines (the restos of earlier exercises lie on extra-budgetary lines without a category) up
    // to the period's end.
    const Money anexo01
        = dm.Conexao()
              .scalar(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS D ON "
                                     "D.FICHA = A.FICHA WHERE D.EXTRA = 'N' AND A.CATEGORIA IN "
                                     "('3', '4') AND A.DATAE <= '2024-12-31'"))
              .toMoney();
    // 02B's total must equal this sum to the cent.
    QCOMPARE(anexo02b->total(), anexo01);
    // The budget's commitments up to the end, whatever the grouping.
    for (Anexo02Despesa member : {Anexo02Despesa::C, Anexo02Despesa::D, Anexo02Despesa::E})
        QCOMPARE(create(member, dm, despesaRun(2 + int(member)))->total(), anexo02b->total());
}

// Expands to the main function that runs every private slot in declaration order.
QTEST_MAIN(tst_Anexo02Despesa)
#include "tst_anexo02despesa.moc"
