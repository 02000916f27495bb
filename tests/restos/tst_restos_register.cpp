// SPDX-License-Identifier: GPL-3.0-or-later

// The register of restos a pagar: the rows and amounts of its eight selections, the user's
// filters and their refusals, the classes of creditor and of fiche type, the printed groups; and
// the summary report over the summary per entity and link.

#include "dataset.h"
#include "interaction.h"
#include "layoutjson.h"
#include "report.h"
#include "restosfixture.h"
#include "restoslayout.h"
#include "restosprinting.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"
#include "tdmrelatorios.h"
#include "templatemanager.h"
#include "textdump.h"
#include "tfrelatorio.h"
#include "tfrmrestosvinc.h"

#include <QDateTime>
#include <QtTest>

using namespace tessela;
using namespace tessela::restos;
using tessela::test::RestosExercise;

namespace {

// One FRESPA row as the register reads it.
struct Row
{
    // Checks RestosPrinting's register and summary prints, and the creditorClass and
    // ficheTypeClass functions, over rows seeded by insertRows. A register case builds a
    // RegisterRequest (entry, order, scope, codes, dates, link) and calls printRegister. It then
    // compares cdsPrint's NEMPG order and sums, layout item texts, or the text dump captured by
    // the preview callback. Refusals script one message and require that no preview ran. The last
    // cases store layouts in RB_RELATORIOS and print through registerLayouts of a TdmRelatorios: a
    // stored default, the manager's preview and a cancelled chooser.
    int nempg;
    int empresa;
    // TIPO, the fiche type that ficheTypeClass groups and the register orders by; CS sorts before
    // NV, PR and SD.
    const char *tipo;
    QDateTime datae;
    // CFPRO, the function code; functions 10 and 12 are the ones the health and education
    // selections pick up.
    const char *cfpro;
    const char *extra;
    // A null pointer is bound as SQL NULL rather than an empty string.
    const char *balco;
    const char *insc;
    int apagar, processado, naoProcessado; // in reais
    // The creditor key in DESFOR: 2 is ZULU LTDA and 3 is ALFA LTDA. insertRows adds no DESFOR row
    // for the default 1.
    int codif = 1;
    const char *vingrupo = "001";
    const char *vincodigo = "110";
    // The default element 3.3.90.30.00 is the one creditorClass maps to Fornecedores.
    const char *catec = "3.3.90.30.00";
};

// The hour exists for row 4's 15:00 stamp, which tests that the period's last day counts whole.
QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Exercise 2024: the exercise's rows 1 to 5, 8 and 9, restos of earlier exercises 6 (carried,
// BALCO 3211…) and 7 (BALCO 3212…).
const Row Rows[] = {
    {1, 1, "NV", at(2024, 2, 10), "04.122", "N", nullptr, "E", 100, 100, 0, 2},
    {2, 1, "NV", at(2024, 3, 5), "04.122", "N", nullptr, "S", 300, 0, 300, 3},
    {3, 2, "EI", at(2024, 4, 1), "12.361", "N", nullptr, "F", 120, 50, 70, 1, "002", "220"},
    {4, 1, "CS", at(2024, 5, 1, 15), "10.301", "N", nullptr, "N", 80, 0, 80},
    {5, 1, "SD", at(2024, 6, 1), "10.302", "N", nullptr, "S", 90, 40, 50},
    {6, 1, "NV", at(2022, 7, 1), "04.122", "S", "321101", "R", 60, 60, 0},
    {7, 1, "NV", at(2023, 8, 1), "04.122", "S", "321201", "R", 25, 0, 25},
    {9, 1, "PR", at(2024, 9, 1), "10.122", "N", nullptr, "N", 10, 0, 10},
};

// Besides the creditors and rows, creates group 5 CÂMARA with entity 2 as its member, and group 6
// VAZIO with no member. The filters cases use both groups.
void insertRows(RestosExercise &ex)
{
    sql::Connection &db = ex.db();
    db.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'ZULU LTDA')"));
    db.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'ALFA LTDA')"));
    // NEMPG doubles as PKEMP, and every row gets TPEM 'OR'.
    for (const Row &r : Rows)
        db.execute(
            QStringLiteral(
                "INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, TIPO, DATAE, CFPRO, EXTRA, BALCO, "
                "INSC, APAGAR, PROCESSADO, NPROCESSADO, CODIF, VINGRUPO, VINCODIGO, CATEC, TPEM) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'OR')"),
            {r.nempg, r.nempg, r.empresa, r.tipo, r.datae, r.cfpro, r.extra,
             r.balco ? sql::Value(r.balco) : sql::Value(), r.insc, r.apagar, r.processado,
             r.naoProcessado, r.codif, r.vingrupo, r.vincodigo, r.catec});
    db.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'CÂMARA')"));
    db.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 2)"));
    db.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (6, 'VAZIO')"));
}

// The commitment numbers of cdsPrint in its order, and its three sums "np/p/total" in reais.
QString numbers(const DataSet &ds)
{
    QStringList list;
    for (int i = 0; i < ds.recordCount(); ++i)
        list << ds.recordAt(i).value(QStringLiteral("NEMPG")).toString();
    return list.join(QLatin1Char(','));
}

QString sums(const DataSet &ds)
{
    // QString::arg(double) prints whole amounts without decimals, so 510 reais reads "510".
    return QStringLiteral("%1/%2/%3")
        .arg(ds.sum(QStringLiteral("NAOPROCESSADO")).toDouble())
        .arg(ds.sum(QStringLiteral("PROCESSADO")).toDouble())
        .arg(ds.sum(QStringLiteral("APAGAR")).toDouble());
}

// Only entry and order are set; scope, codes, dates and link keep RegisterRequest's defaults.
RegisterRequest entry(int n, RegisterOrder order = RegisterOrder::Numero)
{
    RegisterRequest r;
    r.entry = n;
    r.order = order;
    return r;
}

} // namespace

class tst_RestosRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The register only reads: its cases share one exercise.
    void initTestCase();
    void selections_data();
    void selections();
    void filters_data();
    void filters();
    void refusals_data();
    void refusals();
    void creditorClass_data();
    void creditorClass();
    void ficheTypeClass_data();
    void ficheTypeClass();
    void printedRegister();
    void summaryReport();
    void storedDefaultLayout();
    void managerPreviewIsThePrint();
    void cancelledChoicePrintsNothing();

private:
    // Built once in initTestCase and read by every case that does not build its own exercise.
    std::unique_ptr<RestosExercise> m_ex;
};

void tst_RestosRegister::initTestCase()
{
    m_ex = std::make_unique<RestosExercise>();
    insertRows(*m_ex);
}

void tst_RestosRegister::selections_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("rows"); // NEMPG in year, group, code, type, number order
    QTest::addColumn<QString>("sums"); // non-processed / processed / total
    // Row 7 is left out, rows 6 and 4 to 3 stay in. Rows come ordered by year, then type CS, NV,
    // PR and SD within link 001/110, then link 002/220 for row 3. Non-processed sum: 0 + 80 + 0 +
    // 300 + 10 + 50 + 70 = 510.
    QTest::newRow("1 every year, carried restos but not 3212") << 1 << ""
                                                               << ""
                                                               << "6,4,1,2,9,5,3"
                                                               << "510/250/760";
    // Drops row 6 of 2022, taking its 60 processed off: 250 - 60 = 190.
    QTest::newRow("2 the exercise's") << 2 << ""
                                      << ""
                                      << "4,1,2,9,5,3"
                                      << "510/190/700";
    // F and E print their processed part; S and R whole.
    QTest::newRow("3 will be inscribed") << 3 << ""
                                         << ""
                                         << "6,7,1,2,5,3"
                                         << "375/250/625";
    // F and E print their non-processed part where positive; N whole.
    QTest::newRow("4 will not be inscribed") << 4 << ""
                                             << ""
                                             << "4,9,3"
                                             << "160/0/160";
    // Row 4 is CS, row 5 is SD and row 9 is PR with function 10.122: 80 + 10 + 50 not processed,
    // 40 processed.
    QTest::newRow("5 health: CS, SD or function 10") << 5 << ""
                                                     << ""
                                                     << "4,9,5"
                                                     << "140/40/180";
    // Only row 3 (EI, function 12.361).
    QTest::newRow("6 education") << 6 << ""
                                 << ""
                                 << "3"
                                 << "70/50/120";
    // Only the exercise's rows 1 and 2. Rows 6 and 7 of earlier years stay out even though they
    // share type NV and function 04.122.
    QTest::newRow("7 neither") << 7 << ""
                               << ""
                               << "1,2"
                               << "300/100/400";
    // The last day counts whole: row 4 is stamped 15:00 on 01/05.
    QTest::newRow("8 period") << 8 << "05/03/2024"
                              << "01/05/2024"
                              << "4,2,3"
                              << "450/50/500";
    // Entry 0 prints the same rows and sums as entry 1.
    QTest::newRow("nothing chosen takes the first") << 0 << ""
                                                    << ""
                                                    << "6,4,1,2,9,5,3"
                                                    << "510/250/760";
}

void tst_RestosRegister::selections()
{
    QFETCH(int, entry);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, rows);
    QFETCH(QString, sums);

    RestosExercise &ex = *m_ex;
    ScriptedInteraction ui;
    RestosPrinting printing(ex.dm(), ui);
    // The qualified name reaches the helper, which the fetched entry variable hides.
    RegisterRequest request = ::entry(entry);
    request.de = de;
    request.ate = ate;
    QVERIFY(printing.printRegister(request));
    QCOMPARE(numbers(printing.cdsPrint()), rows);
    QCOMPARE(::sums(printing.cdsPrint()), sums);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosRegister::filters_data()
{
    // The cases use 0 for no scope, 1 for entity and 2 for group.
    QTest::addColumn<int>("scope"); // RegisterRequest::Scope
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("link"); // "group/code", empty with "Nenhuma"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tipo"); // PPTIPO
    QTest::addColumn<QString>("rows");
    // PPTIPO carries the entity's group description, here CÂMARA for entity 2.
    QTest::newRow("entity") << 1 << "2"
                            << ""
                            << ""
                            << "CÂMARA"
                            << "3";
    QTest::newRow("group with a member") << 2 << "5"
                                         << ""
                                         << ""
                                         << "CÂMARA"
                                         << "3";
    // Group 6 has no members, so after the warning the print falls back to consolidated with entry
    // 2's rows.
    QTest::newRow("group without members prints consolidated")
        << 2 << "6"
        << ""
        << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"
        << "CONSOLIDADO"
        << "4,1,2,9,5,3";
    // An empty group code prints consolidated without a warning.
    QTest::newRow("empty group edit") << 2 << ""
                                      << ""
                                      << ""
                                      << "CONSOLIDADO"
                                      << "4,1,2,9,5,3";
    QTest::newRow("link") << 0 << ""
                          << "002/220"
                          << ""
                          << "CONSOLIDADO"
                          << "3";
    // Entity 1 has no rows on 002/220, so the print comes out empty and raises a warning.
    QTest::newRow("entity and link") << 1 << "1"
                                     << "002/220"
                                     << ""
                                     << "PREFEITURA"
                                     << "";
}

void tst_RestosRegister::filters()
{
    QFETCH(int, scope);
    QFETCH(QString, code);
    QFETCH(QString, link);
    QFETCH(QString, message);
    QFETCH(QString, tipo);
    QFETCH(QString, rows);

    RestosExercise &ex = *m_ex;
    ScriptedInteraction ui;
    if (!message.isEmpty())
        ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok, message);
    // With no rows expected, an "Atenção" message is scripted without fixing its button or text.
    if (rows.isEmpty())
        ui.expectMessage(QStringLiteral("Atenção"));
    RestosPrinting printing(ex.dm(), ui);
    RegisterRequest request = entry(2);
    request.scope = RegisterRequest::Scope(scope);
    request.entityCode = code;
    // Both codes get the same text; the scope decides which one the request reads.
    request.groupCode = code;
    if (!link.isEmpty()) {
        request.vingrupo = link.section(QLatin1Char('/'), 0, 0);
        request.vincodigo = link.section(QLatin1Char('/'), 1, 1);
        // lblVinculo is expected to show this text after "Codigo de Aplicação: ".
        request.linkText = QStringLiteral("002  220  Salário-Educação");
    }
    QVERIFY(printing.printRegister(request));
    QCOMPARE(numbers(printing.cdsPrint()), rows);
    QCOMPARE(printing.relatorio().layout().findItem(QStringLiteral("PPTIPO"))->text, tipo);
    QCOMPARE(printing.relatorio().layout().findItem(QStringLiteral("lblVinculo"))->text,
             link.isEmpty() ? QString()
                            : QStringLiteral("Codigo de Aplicação: 002  220  Salário-Educação"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosRegister::refusals_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // A code of blanks counts as no code.
    QTest::newRow("entity without code") << 2 << 1 << "  "
                                         << ""
                                         << ""
                                         << "Atenção"
                                         << "Empresa deve ser informada!";
    // Codes must be all digits, so input such as this is refused before any query.
    QTest::newRow("entity code with SQL") << 2 << 1 << "1 OR 1=1"
                                          << ""
                                          << ""
                                          << "Atenção"
                                          << "O código da entidade deve ter somente números!";
    QTest::newRow("group code not digits") << 2 << 2 << "5'--"
                                           << ""
                                           << ""
                                           << "Atenção"
                                           << "O código do grupo deve ter somente números!";
    QTest::newRow("entity the exercise does not hold")
        << 2 << 1 << "9"
        << ""
        << ""
        << "Atenção"
        << "A entidade 9 não existe neste exercício.";
    QTest::newRow("group the exercise does not hold") << 2 << 2 << "7"
                                                      << ""
                                                      << ""
                                                      << "Atenção"
                                                      << "O grupo 7 não existe neste exercício.";
    // Blanks and slashes in a masked date edit count as an empty date.
    QTest::newRow("empty initial date") << 8 << 0 << ""
                                        << "  /  /    "
                                        << "31/12/2024"
                                        << "ATENÇÃO"
                                        << "ENTRE COM A DATA INICIAL!";
    QTest::newRow("empty final date") << 8 << 0 << ""
                                      << "01/01/2024"
                                      << "  /  /    "
                                      << "ATENÇÃO"
                                      << "ENTRE COM A DATA FINAL!";
    // A date must exist on the calendar: 31/02 is refused even though its format matches.
    QTest::newRow("initial date that does not exist")
        << 8 << 0 << ""
        << "31/02/2024"
        << "31/12/2024"
        << "ATENÇÃO"
        << "DATA INICIAL INVÁLIDA! Informe uma data existente no formato DD/MM/AAAA.";
    QTest::newRow("final date incomplete")
        << 8 << 0 << ""
        << "01/01/2024"
        << "31/12/20  "
        << "ATENÇÃO"
        << "DATA FINAL INVÁLIDA! Informe uma data existente no formato DD/MM/AAAA.";
}

void tst_RestosRegister::refusals()
{
    QFETCH(int, entry);
    QFETCH(int, scope);
    QFETCH(QString, code);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, title);
    QFETCH(QString, message);

    RestosExercise &ex = *m_ex;
    ScriptedInteraction ui;
    ui.expectMessage(title, DialogButton::Ok, message);
    RestosPrinting printing(ex.dm(), ui);
    // Counts preview calls, to prove that a refusal never reaches the preview.
    int previews = 0;
    printing.setPreview([&](report::Report &) { ++previews; });
    RegisterRequest request = ::entry(entry);
    request.scope = RegisterRequest::Scope(scope);
    request.entityCode = code;
    request.groupCode = code;
    request.de = de;
    request.ate = ate;
    // printRegister returns false once the scripted message is shown.
    QVERIFY(!printing.printRegister(request));
    QCOMPARE(previews, 0);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosRegister::creditorClass_data()
{
    QTest::addColumn<QString>("catec");
    QTest::addColumn<QString>("credor");
    QTest::newRow("pessoal civil") << "3.1.90.11.01"
                                   << "Pessoal Civil";
    QTest::newRow("previdência") << "3.1.90.13.02"
                                 << "Previdencia Social";
    QTest::newRow("312") << "31201"
                         << "Fornecedores";
    QTest::newRow("313") << "3130"
                         << "Fornecedores";
    QTest::newRow("41") << "4110"
                        << "Fornecedores";
    // 4350 maps to Servico da Dívida even though 4310 maps to Transferencias through prefix 43, so
    // prefix 435 must be tested before 43.
    QTest::newRow("435 before 43") << "4350"
                                   << "Servico da Dívida";
    QTest::newRow("436") << "4360"
                         << "Servico da Dívida";
    QTest::newRow("32") << "3210"
                        << "Transferencias";
    QTest::newRow("43") << "4310"
                        << "Transferencias";
    QTest::newRow("42") << "4210"
                        << "Inversoes Finaceiras";
    // 3110 falls to Outros, unlike the dotted 3.1.90.11.01 personnel element.
    QTest::newRow("old 3110 personnel is not a class of its own") << "3110"
                                                                  << "Outros";
    QTest::newRow("empty") << ""
                           << "Outros";

    // The current classification, by group, modality and element.
    const QList<std::pair<const char *, const char *>> current{
        {"3.1.90.04", "Pessoal Civil"},
        {"3.1.90.16.01", "Pessoal Civil"},
        {"3.1.91.13", "Previdencia Social"},
        {"3.1.90.01", "Pessoal Civil"},
        {"3.3.90.30", "Fornecedores"},
        {"3.3.90.39", "Fornecedores"},
        {"3.3.90.39.05", "Fornecedores"},
        {"3.3.90.36", "Fornecedores"},
        {"3.3.91.39", "Fornecedores"},
        {"4.4.90.51", "Fornecedores"},
        {"4.4.90.52", "Fornecedores"},
        {"3.2.90.21", "Servico da Dívida"},
        {"3.2.90.22", "Servico da Dívida"},
        {"4.6.90.71", "Servico da Dívida"},
        {"3.3.50.41", "Transferencias"},
        {"3.3.50.43", "Transferencias"},
        {"3.3.71.70", "Transferencias"},
        {"4.4.40.42", "Transferencias"},
        {"3.3.20.41", "Transferencias"},
        {"3.3.80.41", "Transferencias"},
        {"4.5.90.65", "Inversoes Finaceiras"},
        {"4.5.90.66", "Inversoes Finaceiras"},
        {"4.5.50.66", "Transferencias"},
        {"3.3.90.14", "Outros"},
        {"3.3.90.93", "Outros"},
        {"3.3.90.47", "Outros"},
        {"3.3.90.92", "Outros"},
        {"9.9.99.99", "Outros"},
        {"3.3.9.39", "Outros"},
    };
    // Each row is named by its element; class names are read as UTF-8 for their accents.
    for (const auto &[catec, credor] : current)
        QTest::addRow("%s", catec) << QString::fromLatin1(catec) << QString::fromUtf8(credor);
}

void tst_RestosRegister::creditorClass()
{
    QFETCH(QString, catec);
    QFETCH(QString, credor);
    QCOMPARE(restos::creditorClass(catec), credor);
}

void tst_RestosRegister::ficheTypeClass_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("grTipo");
    QTest::newRow("EI") << "EI"
                        << "Ensino";
    QTest::newRow("EF") << "EF"
                        << "Ensino";
    QTest::newRow("FM") << "FM"
                        << "FUNDEB";
    QTest::newRow("FO") << "FO"
                        << "FUNDEB";
    QTest::newRow("NV") << "NV"
                        << "Não Vinculada";
    // Blank types count as Não Vinculada, like NV.
    QTest::newRow("blank") << "  "
                           << "Não Vinculada";
    QTest::newRow("RD") << "RD"
                        << "Amortização Ref. Divida Mobiliaria";
    QTest::newRow("PR") << "PR"
                        << "Regime de Previdência";
    QTest::newRow("SD") << "SD"
                        << "Saúde";
    QTest::newRow("CS") << "CS"
                        << "Saúde";
    // An unknown type yields an empty class, not a default.
    QTest::newRow("another") << "XX"
                             << "";
}

void tst_RestosRegister::ficheTypeClass()
{
    QFETCH(QString, tipo);
    QFETCH(QString, grTipo);
    QCOMPARE(restos::ficheTypeClass(tipo), grTipo);
}

// Entry 3 printed by name: the year groups with their titles, the classes computed per row, the
// health types sorted apart forming two groups, the totals.
void tst_RestosRegister::printedRegister()
{
    RestosExercise &ex = *m_ex;
    ScriptedInteraction ui;
    RestosPrinting printing(ex.dm(), ui);
    QString text;
    printing.setPreview([&](report::Report &r) { text = report::textDump(r); });
    // Entry 2 ordered by name, as the built-in layout prints it.
    RegisterRequest request = entry(2, RegisterOrder::Nome);
    QVERIFY(printing.printRegister(request));
    // By name within the type: ALFA (2) before ZULU (1).
    QCOMPARE(numbers(printing.cdsPrint()), QStringLiteral("4,2,1,9,5,3"));
    QCOMPARE(printing.cdsPrint().recordAt(0).value(QStringLiteral("GrTipo")).toString(),
             QStringLiteral("Saúde"));
    // Material de consumo (3.3.90.30) bought directly: a supplier.
    QCOMPARE(printing.cdsPrint().recordAt(2).value(QStringLiteral("CREDOR")).toString(),
             QStringLiteral("Fornecedores"));

    QVERIFY(text.contains(QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)")));
    QVERIFY(text.contains(QStringLiteral("EXERCÍCIO DE 2024")));
    // CS sorts first and SD after NV and PR, so the health class opens two separate groups in the
    // print.
    QCOMPARE(text.count(QStringLiteral("Saúde")), 2); // CS, then NV and PR between, then SD
    QVERIFY(text.contains(QStringLiteral("Regime de Previdência")));
    QVERIFY(!text.contains(QStringLiteral("Orçamento Programa"))); // ANO hidden
    QVERIFY2(text.contains(QStringLiteral("TOTAL GERAL | 510,00 | 190,00 | 700,00")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("TOTAL DO TIPO")));

    // Entry 3: year titles of inscribed restos, no legal reference.
    QVERIFY(printing.printRegister(entry(3)));
    QVERIFY(text.contains(QStringLiteral("RESTOS A PAGAR INSCRITOS DO EXERCÍCIO 2022")));
    QVERIFY(text.contains(QStringLiteral("RESTOS A PAGAR INSCRITOS DO EXERCÍCIO 2024")));
    QVERIFY(!text.contains(QStringLiteral("Lei 4.320")));
}

void tst_RestosRegister::summaryReport()
{
    // A fresh exercise, because this case adds cash that the shared one must not hold.
    RestosExercise ex;
    insertRows(ex);
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), Money::fromCents(100000));
    ScriptedInteraction ui;
    RestosVinc computation(ex.dm(), ui);
    // Only the summary is recomputed; no message is scripted, so none may be shown.
    computation.recomputeSummary();
    RestosPrinting printing(ex.dm(), ui);
    QString text;
    printing.setPreview([&](report::Report &r) { text = report::textDump(r); });
    QVERIFY(printing.printSummary(computation.CDSVINCULOS()));
    QVERIFY(text.contains(QStringLiteral("EXERCÍCIO DE 2024")));
    QVERIFY(text.contains(QStringLiteral("Orçamento Programa")));
    // Group 001: cash 1.000,00, to pay 665,00 (rows 1, 2, 4 to 7, 9), sufficiency 335,00, in the
    // group's header (its total, computed ahead) and on its line.
    QCOMPARE(text.count(QStringLiteral("1.000,00")), 3); // group header, line, grand total
    QVERIFY2(text.contains(QStringLiteral("TOTAL GERAL")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("335,00")));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// A layout the user marked as default prints in place of the built-in one; "&Layout " opens the
// manager on the register.
void tst_RestosRegister::storedDefaultLayout()
{
    RestosExercise ex;
    insertRows(ex);
    report::ReportLayout mine = restos::relatorio();
    // The changed page text tells the stored layout apart from the built-in one in the dump.
    mine.findItem(QStringLiteral("ppPagina"))->text = QStringLiteral("Folha {page}");
    ex.db().execute(
        QStringLiteral("INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, PASTA, CODIGO, NOME, TIPO, "
                       "MODIFICADO, LAYOUT, FORMULARIO, COMPONENTE, PADRAO) "
                       "VALUES (1, 0, 0, 'MEU REGISTRO', 1, ?, ?, 'FRMTESSELARP', 'RELATORIO', "
                       "'S')"),
        {QDateTime(QDate(2024, 3, 1), QTime(9, 30)), sql::Binary{report::saveTemplate(mine)}});

    ScriptedInteraction ui;
    templates::TdmRelatorios relatorios(ex.dm(), ui, {});
    int managers = 0;
    // Replaces the manager window with a callback that only counts openings.
    templates::useManagerWindow(relatorios, [&](templates::TFRelatorio &) { ++managers; });
    RestosPrinting printing(ex.dm(), ui);
    // Without registered layouts, printing would keep the built-in register.
    printing.setLayouts(registerLayouts(relatorios));
    QString text;
    printing.setPreview([&](report::Report &r) { text = report::textDump(r); });
    QVERIFY(printing.printRegister(entry(2)));
    // "Folha 1" proves that the stored default printed instead of the built-in layout.
    QVERIFY2(text.contains(QStringLiteral("Folha 1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("TOTAL GERAL | 510,00 | 190,00 | 700,00")));
    QVERIFY(printing.openLayoutManager());
    // openLayoutManager opens the manager exactly once.
    QCOMPARE(managers, 1);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

namespace {

// Stores a copy of the built-in register marked as default, told apart by its page number.
void storeDefault(RestosExercise &ex, int key, const QString &name)
{
    // Same layout change as storedDefaultLayout, with key and name given by the caller so that two
    // defaults can coexist.
    report::ReportLayout mine = restos::relatorio();
    mine.findItem(QStringLiteral("ppPagina"))->text = QStringLiteral("Folha {page}");
    ex.db().execute(
        QStringLiteral("INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, PASTA, CODIGO, NOME, TIPO, "
                       "MODIFICADO, LAYOUT, FORMULARIO, COMPONENTE, PADRAO) "
                       "VALUES (?, 0, 0, ?, 1, ?, ?, 'FRMTESSELARP', 'RELATORIO', 'S')"),
        {key, name, QDateTime(QDate(2024, 3, 1), QTime(9, 30)),
         sql::Binary{report::saveTemplate(mine)}});
}

} // namespace

// The manager previews a stored layout with the print's own header: the exercise, the scope, the
// legal reference, no exercise line of the entity block.
void tst_RestosRegister::managerPreviewIsThePrint()
{
    RestosExercise ex;
    insertRows(ex);
    storeDefault(ex, 1, QStringLiteral("MEU REGISTRO"));
    ScriptedInteraction ui;
    templates::TdmRelatorios relatorios(ex.dm(), ui, {});
    RestosPrinting printing(ex.dm(), ui);
    printing.setLayouts(registerLayouts(relatorios));
    // The manager previews the register's own report with the selected layout.
    QString previewed;
    // The callback runs only when openLayoutManager is called, which is after the print below, so
    // the manager sees the print's header.
    templates::useManagerWindow(relatorios, [&](templates::TFRelatorio &manager) {
        QVERIFY(manager.selectNamed(QStringLiteral("MEU REGISTRO")));
        previewed = report::textDump(printing.relatorio());
    });
    QString text;
    printing.setPreview([&](report::Report &r) { text = report::textDump(r); });
    QVERIFY(printing.printRegister(entry(2)));
    QVERIFY2(text.contains(QStringLiteral("EXERCÍCIO DE 2024")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Orçamento Programa")));
    QVERIFY(printing.openLayoutManager());
    // The manager's preview must match the print exactly.
    QCOMPARE(previewed, text);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// Two layouts marked as default: the chooser cancelled, nothing prints.
void tst_RestosRegister::cancelledChoicePrintsNothing()
{
    RestosExercise ex;
    insertRows(ex);
    storeDefault(ex, 1, QStringLiteral("MEU A"));
    storeDefault(ex, 2, QStringLiteral("MEU B"));
    ScriptedInteraction ui;
    // With two defaults a chooser appears. Row -1 answers it as cancelled.
    ui.expectChooseRow(QStringLiteral("Gerênciador de Relatórios"), -1);
    templates::TdmRelatorios relatorios(ex.dm(), ui, {});
    RestosPrinting printing(ex.dm(), ui);
    printing.setLayouts(registerLayouts(relatorios));
    int previews = 0;
    printing.setPreview([&](report::Report &) { ++previews; });
    // Cancelling the choice makes printRegister return false before any preview.
    QVERIFY(!printing.printRegister(entry(2)));
    QCOMPARE(previews, 0);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_MAIN(tst_RestosRegister)
#include "tst_restos_register.moc"
