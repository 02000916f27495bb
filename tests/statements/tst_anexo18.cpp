// SPDX-License-Identifier: GPL-3.0-or-later

// Anexo 18 (TFrmAnexo18): the payments of grants over small fixtures (no payment, current grants
// only, both kinds, instalments, the final date, other elements, the entity clause, a beneficiary
// without address) with the capital declaration, the rendered page, and the registration.

#include "budgetstatements.h"
#include "connection.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "textdump.h"
#include "uanexo18.h"

#include <QtTest>

using namespace tessela;

namespace {

// Budget lines (FICHA, category, element, entity) with one commitment each (PKEMP = 10 × FICHA)
// to a beneficiary: current grants of elements 41 and 43, a capital grant of element 42, a
// service of element 39, and a current grant of entity 12. Beneficiary 2 has no address.
void writeCommitments(sql::Connection &c)
{
    // Beneficiary 1 has name, address, postal code and city.
    c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, ENDER, CEP, CEPCI) VALUES "
                             "(1, 'ASSOCIAÇÃO DE MORADORES', 'RUA DAS FLORES, 10', '35000-000', "
                             "'SÃO TOMÉ')"));
    // Beneficiary 2 has only a name; its rows show an empty address.
    c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'APAE')"));
    // Per budget line: FICHA, category, element, entity, beneficiary code.
    const char *const lines[][5] = {
        {"1", "3", "41", "1", "1"}, {"2", "3", "43", "1", "2"},  {"3", "4", "42", "1", "1"},
        {"4", "3", "39", "1", "1"}, {"5", "3", "41", "12", "2"},
    };
    for (const auto &l : lines) {
        const int ficha = QString::fromLatin1(l[0]).toInt();
        const QString categoria = QString::fromLatin1(l[1]);
        const QString elemento = QString::fromLatin1(l[2]);
        // Category 3 gives "3.3.50.<element>.00" and category 4 gives "4.4.50.<element>.00", e.g.
        // element 42 gives 4.4.50.42.00.
        const QString catec
            = categoria + (categoria == u"3" ? QStringLiteral(".3.50.") : QStringLiteral(".4.50."))
              + elemento + QStringLiteral(".00");
        const int empresa = QString::fromLatin1(l[3]).toInt();
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, CATEGORIA, ELEMENTO, CATEC, "
                                 "EMPRESA) VALUES (?, 'N', ?, ?, ?, ?)"),
                  {ficha, categoria, elemento, catec, empresa});
        // Each commitment is keyed 10 × FICHA, so payments refer to 10, 20, 30, 40 or 50, all
        // committed on 2024-01-10.
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, "
                                 "CATEGORIA, ELEMENTO, CATEC, EMPRESA) "
                                 "VALUES (?, ?, ?, '2024-01-10', 100000, ?, ?, ?, ?)"),
                  {10 * ficha, ficha, QString::fromLatin1(l[4]).toInt(), categoria, elemento, catec,
                   empresa});
    }
}

// "PKEMP|yyyy-mm-dd|value": payments, in the order given.
void writePayments(sql::Connection &c, const QStringList &payments)
{
    int key = 0;
    for (const QString &p : payments) {
        const QStringList f = p.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral("INSERT INTO DESPAG (PKPAG, PKEMP, DTPAG, VAPAG) VALUES (?, ?, ?, ?)"),
            {++key, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate),
             sql::Value(f[2].toDouble())});
    }
}

// "GRUPO|CATEC|DTPAG|NOME|ENDER|VAPAG" per row, in print order.
QStringList rows(const DataSet &ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        out << QStringList{r.value(QStringLiteral("GRUPO")).toString(),
                           r.value(QStringLiteral("CATEC")).toString(),
                           r.value(QStringLiteral("DTPAG")).toDate().toString(Qt::ISODate),
                           r.value(QStringLiteral("NOME")).toString(),
                           r.value(QStringLiteral("ENDER")).toString(),
                           formatFloat(QStringLiteral("0.00"),
                                       r.value(QStringLiteral("VAPAG")).toMoney())}
                   .join(QLatin1Char('|'));
    }
    return out;
}

RunContext anexo18Run(const QString &VarFILTROD = {})
{
    // Minimal consolidated 2024 run for entry 18 ending on 31/12; VarFILTROD is the only filter
    // the tests vary.
    RunContext run;
    run.entry = 18;
    run.setDates(2024, QDate(2024, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    run.VarFILTROR = QStringLiteral(" WHERE A.EMPRESA=1"); // set by the run, never read here
    run.VarFILTROD = VarFILTROD;
    return run;
}

// Name and address of beneficiary 1 with a trailing separator, so each expected row only appends
// its amount.
const QString Associacao = QStringLiteral("ASSOCIAÇÃO DE MORADORES|RUA DAS FLORES, 10|");

} // namespace

class tst_Anexo18 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void payments_data();
    void payments();
    void renderedPage();
    void noPaymentPage();
    void registered();
};

void tst_Anexo18::payments_data()
{
    QTest::addColumn<QStringList>("payments"); // PKEMP|date|value
    QTest::addColumn<QString>("filtroD");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("declaracao");

    // With no payment at all nothing is listed, and the capital declaration is due.
    QTest::newRow("no payment") << QStringList() << QString() << QStringList() << true;
    // Listed by CATEC first, so element 41 precedes 43 although its payment was written second. No
    // element 42 payment means capital is declared as none.
    QTest::newRow("only current grants: capital declared as none")
        << QStringList{"20|2024-05-02|300", "10|2024-04-01|1000.5"} << QString()
        << QStringList{"3|3.3.50.41.00|2024-04-01|" + Associacao + "1000,50",
                       "3|3.3.50.43.00|2024-05-02|APAE||300,00"}
        << true;
    // Current grants (group 3) come before capital grants (group 4), whatever the dates. A capital
    // payment means no declaration.
    QTest::newRow("both kinds: no declaration")
        << QStringList{"30|2024-02-01|5000", "10|2024-04-01|1000"} << QString()
        << QStringList{"3|3.3.50.41.00|2024-04-01|" + Associacao + "1000,00",
                       "4|4.4.50.42.00|2024-02-01|" + Associacao + "5000,00"}
        << false;
    QTest::newRow("three instalments by payment date")
        << QStringList{"10|2024-09-01|30", "10|2024-03-01|10", "10|2024-06-01|20"} << QString()
        << QStringList{"3|3.3.50.41.00|2024-03-01|" + Associacao + "10,00",
                       "3|3.3.50.41.00|2024-06-01|" + Associacao + "20,00",
                       "3|3.3.50.41.00|2024-09-01|" + Associacao + "30,00"}
        << true;
    // The date clause keeps only the 30/06 payment, dropping both the July instalment and the
    // December capital one. With no capital row left, the declaration is due.
    QTest::newRow("payments after the final date left out")
        << QStringList{"10|2024-06-30|10", "10|2024-07-01|20", "30|2024-12-01|50"}
        << QStringLiteral(" AND A.DTPAG<='06/30/2024'")
        << QStringList{"3|3.3.50.41.00|2024-06-30|" + Associacao + "10,00"} << true;
    // PKEMP 40 is element 39, a service and not a grant, so it is never listed.
    QTest::newRow("other elements never listed")
        << QStringList{"40|2024-03-01|700"} << QString() << QStringList() << true;
    QTest::newRow("consolidated: every entity")
        << QStringList{"10|2024-03-01|10", "50|2024-03-02|20"} << QString()
        << QStringList{"3|3.3.50.41.00|2024-03-01|" + Associacao + "10,00",
                       "3|3.3.50.41.00|2024-03-02|APAE||20,00"}
        << true;
    // Limiting DESDIS to entity 12 keeps only FICHA 5's payment to APAE.
    QTest::newRow("the entity clause over DESDIS")
        << QStringList{"10|2024-03-01|10", "50|2024-03-02|20"}
        << QStringLiteral(" AND DESDIS.EMPRESA=12")
        << QStringList{"3|3.3.50.41.00|2024-03-02|APAE||20,00"} << true;
}

void tst_Anexo18::payments()
{
    QFETCH(QStringList, payments);
    QFETCH(QString, filtroD);
    QFETCH(QStringList, expected);
    QFETCH(bool, declaracao);

    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeCommitments(c);
        writePayments(c, payments);
    });
    ScriptedInteraction ui;
    TFrmAnexo18 form(ex.dm(), anexo18Run(filtroD), ui);
    // The form queries as it is built, so no dialog must come up before Query1 is read.
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(rows(form.Query1()), expected);
    QCOMPARE(form.declaracaoSemCapital(), declaracao);
    // The form runs a single query, and its text ends with VarFILTROD exactly as given, so an
    // empty filter leaves the text unchanged.
    QCOMPARE(form.queries().size(), 1);
    QVERIFY(form.queries().first().text.endsWith(filtroD));
}

void tst_Anexo18::renderedPage()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeCommitments(c);
        // Current grants: 1000 and 250,25 to the association plus 300 to APAE, total 1.550,25. The
        // 5000 via PKEMP 30 is the only capital grant; together they make 6.550,25.
        writePayments(c, {"10|2024-04-01|1000", "20|2024-05-02|300", "10|2024-02-01|250.25",
                          "30|2024-08-15|5000"});
    });
    RunContext run = anexo18Run();
    run.DataFinalDiario = QStringLiteral("SÃO TOMÉ/MG, 31 de dezembro de 2024.");
    // RegiaoDIR with the right-hand signature makes the place and date line, the name and the post
    // print below the totals.
    run.RegiaoDIR = true;
    run.assinatura.NOME_DIREITA = QStringLiteral("MARIA SOUZA");
    run.assinatura.CARGO_DIREITA = QStringLiteral("CONTADORA");
    ScriptedInteraction ui;
    TFrmAnexo18 form(ex.dm(), run, ui);
    // Current grants then capital grants, each closed by its total; instalments by date; the
    // beneficiary without address prints only its name, and no declaration follows.
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   18\n"
                            "RELACAO DE AUXILIOS, SUBVENCOES E CONTRIBUICOES CONCEDIDAS\n"
                            "CONSOLIDADO | 1\n"
                            "Nome | Endereco\n"
                            "Cep/Cidade | Data | VALOR R$\n"
                            "Auxilios, Subvencoes e Contribuicoes Correntes:\n"
                            "ASSOCIAÇÃO DE MORADORES | RUA DAS FLORES, 10\n"
                            "35000-000 | SÃO TOMÉ | 01/02/2024 | 250,25\n"
                            "ASSOCIAÇÃO DE MORADORES | RUA DAS FLORES, 10\n"
                            "35000-000 | SÃO TOMÉ | 01/04/2024 | 1.000,00\n"
                            "APAE\n"
                            "02/05/2024 | 300,00\n"
                            "TOTAL | 1.550,25\n"
                            "Auxilios e Contribuicoes para Despesas de Capital:\n"
                            "ASSOCIAÇÃO DE MORADORES | RUA DAS FLORES, 10\n"
                            "35000-000 | SÃO TOMÉ | 15/08/2024 | 5.000,00\n"
                            "TOTAL | 5.000,00\n"
                            "TOTAL | 6.550,25\n"
                            "SÃO TOMÉ/MG, 31 de dezembro de 2024.\n"
                            "MARIA SOUZA\n"
                            "CONTADORA\n"));
    // The amounts keep their column whether the address is there or not.
    QHash<QString, QRectF> boxes;
    // Maps each printed text to its box; QHash::insert replaces repeated texts, so only unique
    // strings such as these amounts and dates are compared.
    for (const report::Page &page : form.report().pages())
        for (const report::Primitive &p : page.primitives)
            if (const auto *text = std::get_if<report::TextPrimitive>(&p))
                boxes.insert(text->text, text->box);
    QVERIFY(boxes.contains(QStringLiteral("300,00")) && boxes.contains(QStringLiteral("250,25")));
    // APAE's amount, printed without an address, ends at the same right edge as the association's.
    QCOMPARE(boxes.value(QStringLiteral("300,00")).right(),
             boxes.value(QStringLiteral("250,25")).right());
    // The dates of both kinds of row start at the same left edge as well.
    QCOMPARE(boxes.value(QStringLiteral("02/05/2024")).left(),
             boxes.value(QStringLiteral("01/02/2024")).left());
}

void tst_Anexo18::noPaymentPage()
{
    // The commitments are written but no payment, so the listing is empty.
    test::ExerciseFolder ex(2024, writeCommitments);
    ScriptedInteraction ui;
    TFrmAnexo18 form(ex.dm(), anexo18Run(), ui);
    // One page: the header, the capital heading with the declaration and a zero total.
    QCOMPARE(report::textDump(form.report()),
             QStringLiteral("--- page 1/1 ---\n"
                            "PREFEITURA MUNICIPAL DE SÃO TOMÉ\n"
                            "Exercício: | 2024\n"
                            "A N E X O   18\n"
                            "RELACAO DE AUXILIOS, SUBVENCOES E CONTRIBUICOES CONCEDIDAS\n"
                            "CONSOLIDADO | 1\n"
                            "Nome | Endereco\n"
                            "Cep/Cidade | Data | VALOR R$\n"
                            "Auxilios e Contribuicoes para Despesas de Capital:\n"
                            "Declaramos que no corrente exercicio, nao foram\n"
                            "concedidos auxilios, subvencoes ou contrib. de\n"
                            "capital por esta entidade\n"
                            "TOTAL | 0,00\n"));
}

void tst_Anexo18::registered()
{
    StatementRegistry registry;
    budget::registerBudgetStatements(registry);
    QVERIFY(registry.contains(QStringLiteral("TFrmAnexo18")));
    test::ExerciseFolder ex(2024, writeCommitments);
    ScriptedInteraction ui;
    // The registry builds the form from its class name with the same run, as a batch or screen
    // would.
    const std::unique_ptr<Statement> form
        = registry.create(QStringLiteral("TFrmAnexo18"), ex.dm(), anexo18Run(), ui);
    QCOMPARE(form->code(), QStringLiteral("BAL_ANX18"));
    QCOMPARE(form->title(),
             QStringLiteral("ANEXO 18 - Auxilio, Subvenções e Contribuições Concedidas"));
    // Besides code and title, the form asks for an 80 % preview zoom and a Letter portrait page.
    QCOMPARE(form->previewZoomPercent(), 80);
    QCOMPARE(form->report().layout().page.paper, report::Paper::Letter);
    QCOMPARE(form->report().layout().page.orientation, report::Orientation::Portrait);
}

QTEST_MAIN(tst_Anexo18)
#include "tst_anexo18.moc"
