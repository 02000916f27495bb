// SPDX-License-Identifier: GPL-3.0-or-later

// The economic-financial report (TFrmSituacao) over small fixtures: the budget result with a
// surplus and a deficit and its quotient (a zero denominator printed "—"), revenue by category
// and origin against both forecasts, expenditure by group and by function against the authorised
// credit with what was paid, personnel against current revenue, the restos a pagar (computed or
// not) and cash by link against its restos, the previous exercises beside this one (missing ones
// named, a present one read as the report reads its own database), and the JSON twin carrying
// the charts' series and the quotients with their terms.

#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "identitychecks.h"
#include "numberformat.h"
#include "opendata.h"
#include "printedvalues.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "situacaolayout.h"
#include "situacaostatements.h"
#include "statementdescriptor.h"
#include "textdump.h"
#include "usituacao.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace tessela;
using namespace tessela::situacao;

namespace {

// What one fixture holds besides the classification and the budget lines, each row as text
// separated by "|".
struct Movimento
{
    QStringList arrecadacoes; // FICHA|date|value (RECLAN)
    QStringList alteracoes;   // FICHA|value: revenue forecast alterations (RECALP)
    // PKEMP is the row's 1-based position in this list, so a payment's "commitment number" is that
    // position. In completo(), payment 4 pays the 40 of interest, and row 3 (-50) annuls row 2.
    QStringList empenhos;     // FICHA|date|value (DESPES; negative: an annulment of the last)
    QStringList pagamentos;   // commitment number|date|value (DESPAG)
    QStringList caixa;        // entity|link code|value: cash of a bank account (ORDCAI)
    QStringList restos;       // entity|link code|PROCESSADO|NPROCESSADO|APAGAR|INSC|EXTRA
};

// Revenue: IPTU (current, origin "RECEITA TRIBUTÁRIA") and a loan (capital), both of entity 1 on
// link 01.001. Expenditure lines of entity 1: 10 personnel (function 04), 11 investments
// (function 10), 12 interest on the debt (function 28); 15 the extra-budgetary line of processed
// restos of earlier years (link 01.001).
void writeBudget(sql::Connection &c)
{
    const char *const rectab[][3] = {
        {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
        {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "2"},
        {"1112.02.00.01", "IPTU", "7"},
        {"2000.00.00.00", "RECEITAS DE CAPITAL", "1"},
        {"2100.00.00.00", "OPERAÇÕES DE CRÉDITO", "2"},
        {"2114.00.00.01", "FINANCIAMENTOS", "7"},
    };
    for (const auto &t : rectab)
        c.execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES (?, ?, ?)"),
            {QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]).toInt()});
    c.execute(
        QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, VINGRUPO, VINCODIGO, "
                       "PREVISAO) VALUES (1, '1112.02.00.01', 'N', 1, '01', '001', 1000)"));
    c.execute(
        QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, VINGRUPO, VINCODIGO, "
                       "PREVISAO) VALUES (2, '2114.00.00.01', 'N', 1, '01', '001', 500)"));
    // These group names come back in section 3 as the indented rows under their category.
    for (const char *g :
         {"1|Pessoal e Encargos Sociais", "2|Juros e Encargos da Dívida", "4|Investimentos"}) {
        const QStringList f = QString::fromUtf8(g).split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES (?, ?)"), {f[0], f[1]});
    }
    for (const char *t : {"3|Despesas Correntes", "4|Despesas de Capital"}) {
        const QStringList f = QString::fromUtf8(t).split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES (?, ?)"),
                  {f[0], f[1]});
    }
    // Section 4 prints each function as "code - name", for example "04 - Administração".
    for (const char *t : {"04|Administração", "10|Saúde", "28|Encargos Especiais"}) {
        const QStringList f = QString::fromUtf8(t).split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (?, ?)"),
                  {f[0], f[1]});
    }
    // The single link 01.001, which every line uses and which section 7 prints as "01.001 -
    // RECURSOS ORDINÁRIOS".
    c.execute(
        QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('01', 'TESOURO')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
                             "('01', '001', 'RECURSOS ORDINÁRIOS')"));
    const char *const desdis[][7] = {
        // FICHA, EXTRA, CATEGORIA, GRUPO, FUNCAO, DOTAC, RPROC
        {"10", "N", "3", "1", "04", "800", ""},
        {"11", "N", "4", "4", "10", "400", ""},
        {"12", "N", "3", "2", "28", "100", ""},
        {"15", "S", "3", "1", "04", "0", "S"},
    };
    // Modality, element, power, entity and link are the same for every line. An empty RPROC is
    // passed as an empty string, not a null.
    for (const auto &d : desdis)
        c.execute(QStringLiteral(
                      "INSERT INTO DESDIS (FICHA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                      "FUNCAO, DOTAC, RPROC, PODER, EMPRESA, VINGRUPO, VINCODIGO) "
                      "VALUES (?, ?, ?, ?, '90', '11', ?, ?, ?, '01', 1, '01', '001')"),
                  {QString::fromLatin1(d[0]).toInt(), QString::fromLatin1(d[1]),
                   QString::fromLatin1(d[2]), QString::fromLatin1(d[3]), QString::fromLatin1(d[4]),
                   QString::fromLatin1(d[5]).toDouble(), QString::fromLatin1(d[6])});
}

// key numbers the rows of every table except DESPES, so no two inserted rows share a key.
// Commitments have their own counter so that their PKEMP stays equal to their position in the
// list.
void writeMovimento(sql::Connection &c, const Movimento &m)
{
    int key = 0;
    for (const QString &row : m.arrecadacoes) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(QStringLiteral(
                      "INSERT INTO RECLAN (PKRECLAN, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)"),
                  {++key, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate), f[2].toDouble()});
    }
    for (const QString &row : m.alteracoes) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(QStringLiteral("INSERT INTO RECALP (PKRECALP, FICHA, VALOR, DTLAN) "
                                 "VALUES (?, ?, ?, '2024-03-01')"),
                  {++key, f[0].toInt(), f[1].toDouble()});
    }
    int empenho = 0;
    for (const QString &row : m.empenhos) {
        const QStringList f = row.split(QLatin1Char('|'));
        // A value starting with '-' marks an annulment. PKEMPA is set to the current counter,
        // which is the PKEMP of the row just before: in completo(), row 3 gets PKEMP 3 and PKEMPA
        // 2. The category, group, entity and link are copied from the DESDIS line by an INSERT …
        // SELECT, so a FICHA that has no line inserts nothing.
        const bool anulacao = f[2].startsWith(QLatin1Char('-'));
        c.execute(QStringLiteral(
                      "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, TPEM, "
                      "CATEGORIA, GRUPO, EMPRESA, VINGRUPO, VINCODIGO) SELECT ?, ?, ?, FICHA, ?, "
                      "?, 'OR', CATEGORIA, GRUPO, EMPRESA, VINGRUPO, VINCODIGO FROM DESDIS "
                      "WHERE FICHA = ?"),
                  {empenho + 1, anulacao ? sql::Value(empenho) : sql::Value(), empenho + 1,
                   QDate::fromString(f[1], Qt::ISODate), f[2].toDouble(), f[0].toInt()});
        ++empenho;
    }
    for (const QString &row : m.pagamentos) {
        const QStringList f = row.split(QLatin1Char('|'));
        c.execute(
            QStringLiteral("INSERT INTO DESPAG (PKPAG, PKEMP, DTPAG, VAPAG) VALUES (?, ?, ?, ?)"),
            {++key, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate), f[2].toDouble()});
    }
    // Each cash row opens its own account (CONTA = key) on link group 01 with the row's code. It
    // then credits that account once on 2 January.
    for (const QString &row : m.caixa) {
        const QStringList f = row.split(QLatin1Char('|'));
        ++key;
        c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, NOME, EMPRESA, VINGRUPO, VINCODIGO) "
                                 "VALUES (?, 'CONTA', ?, '01', ?)"),
                  {key, f[0].toInt(), f[1]});
        c.execute(QStringLiteral("INSERT INTO ORDCAI (PKORDCAI, CONTA, DTLAN, CREDI) "
                                 "VALUES (?, ?, '2024-01-02', ?)"),
                  {key, key, f[2].toDouble()});
    }
    // PKEMP and NEMPG both take the shared key. The INSC and EXTRA flags are written as the row's
    // text, for example "S" and "N".
    for (const QString &row : m.restos) {
        const QStringList f = row.split(QLatin1Char('|'));
        ++key;
        c.execute(QStringLiteral(
                      "INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, VINGRUPO, VINCODIGO, PROCESSADO, "
                      "NPROCESSADO, APAGAR, INSC, EXTRA) VALUES (?, ?, ?, '01', ?, ?, ?, ?, ?, ?)"),
                  {key, key, f[0].toInt(), f[1], f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                   f[5], f[6]});
    }
}

// Entry 20 is the number the catalog uses for this report in twinCarriesSeriesAndQuotients. With
// no closing given, the run goes to 31 December of the year, consolidated.
RunContext situacaoRun(int year = 2024, QDate fim = {})
{
    RunContext run;
    run.entry = 20;
    run.setDates(year, fim.isValid() ? fim : QDate(year, 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    return run;
}

// The printed rows of one section: "DESCRICAO|A1|A2|…" with the amounts at two decimals (four
// for a quotient), decimal comma, "—" where the row prints one and a cell's text in place of its
// amount ("não apurado"); caption and note rows as their text.
QStringList secao(const DataSet &linhas, int numero)
{
    // Rows of TIPO "C" are left out altogether. A null amount with no text adds no cell, so a row
    // can have fewer cells than Colunas: "Resultado financeiro (4)|—" is a description and a dash.
    QStringList out;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const Record r = linhas.recordAt(i);
        if (r.value(QStringLiteral("SECAO")).toInt() != numero
            || r.value(QStringLiteral("TIPO")).toString() == QLatin1String("C"))
            continue;
        QStringList f{r.value(QStringLiteral("DESCRICAO")).toString()};
        const bool quociente = r.value(QStringLiteral("TIPO")).toString() == QLatin1String("Q");
        for (int c = 1; c <= Colunas; ++c) {
            const sql::Value v = r.value(QStringLiteral("A%1").arg(c));
            const QString texto = r.value(QStringLiteral("X%1").arg(c)).toString();
            // TRACO names the one column that prints "—". It wins over both a text cell and an
            // amount in that column.
            if (r.value(QStringLiteral("TRACO")).toInt() == c)
                f << QStringLiteral("—");
            else if (!texto.isEmpty())
                f << texto;
            else if (!v.isNull())
                f << formatFloat(quociente && c == 3 ? QStringLiteral("0.0000")
                                                     : QStringLiteral("0.00"),
                                 v.toMoney());
        }
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// A fixture whose every section has figures: revenue 900 + 300 against forecasts 1000 (+200)
// and 500, commitments 600 personnel, 250 investments (50 annulled: 200), 40 interest, with
// payments; FRESPA computed; cash on the link.
Movimento completo()
{
    return {.arrecadacoes = {"1|2024-02-10|900", "2|2024-05-10|300"},
            .alteracoes = {"1|200"},
            .empenhos
            = {"10|2024-01-15|600", "11|2024-03-01|250", "11|2024-04-01|-50", "12|2024-06-01|40"},
            .pagamentos = {"1|2024-01-31|550", "2|2024-03-20|100", "4|2024-06-05|40"},
            .caixa = {"1|001|700"},
            .restos = {"1|001|30|20|50|S|N"}};
}

} // namespace

// Required for QTest::addColumn<Movimento> and QFETCH in sections().
Q_DECLARE_METATYPE(Movimento)

class tst_Situacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Font registration must report no failure before any report is laid out.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void budgetResult_data();
    void budgetResult();
    void sections_data();
    void sections();
    void previousExercises();
    void previousExercisesSamePeriod();
    void reserveInAuthorisedTotals();
    void twinCarriesSeriesAndQuotients();
};

void tst_Situacao::budgetResult_data()
{
    QTest::addColumn<QStringList>("arrecadacoes");
    QTest::addColumn<QStringList>("empenhos");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("printed"); // what the result's line prints

    QTest::newRow("surplus") << QStringList{"1|2024-02-10|1000", "2|2024-05-10|400"}
                             << QStringList{"10|2024-01-15|700", "11|2024-03-01|300"}
                             << QStringList{"Receita arrecadada|1000,00|400,00|1400,00",
                                            "Despesa empenhada|700,00|300,00|1000,00",
                                            "SUPERÁVIT ORÇAMENTÁRIO|300,00|100,00|400,00",
                                            "Quociente do resultado orçamentário (3)|1,4000"}
                             << "SUPERÁVIT ORÇAMENTÁRIO | 300,00 | 100,00 | 400,00";
    // 250 − 700 = −450 and 0 − 50 = −50, making −500 in all. The caption turns to DÉFICIT, and the
    // quotient is 250 / 750 = 0,3333.
    QTest::newRow("deficit, negative on its line")
        << QStringList{"1|2024-02-10|250"} << QStringList{"10|2024-01-15|700", "11|2024-03-01|50"}
        << QStringList{"Receita arrecadada|250,00|0,00|250,00",
                       "Despesa empenhada|700,00|50,00|750,00",
                       "DÉFICIT ORÇAMENTÁRIO|-450,00|-50,00|-500,00",
                       "Quociente do resultado orçamentário (3)|0,3333"}
        << "DÉFICIT ORÇAMENTÁRIO | -450,00 | -50,00 | -500,00";
    // With 80 collected and nothing committed, the quotient's denominator is zero, and the row
    // prints a dash in place of a value.
    QTest::newRow("nothing committed: the quotient has no value")
        << QStringList{"1|2024-02-10|80"} << QStringList()
        << QStringList{"Receita arrecadada|80,00|0,00|80,00", "Despesa empenhada|0,00|0,00|0,00",
                       "SUPERÁVIT ORÇAMENTÁRIO|80,00|0,00|80,00",
                       "Quociente do resultado orçamentário (3)|—"}
        << "Quociente do resultado orçamentário (3) | —";
}

void tst_Situacao::budgetResult()
{
    QFETCH(QStringList, arrecadacoes);
    QFETCH(QStringList, empenhos);
    QFETCH(QString, printed);
    // The callback fills the new exercise's database. The Movimento lists left out of the
    // designated initializer stay empty.
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeBudget(c);
        writeMovimento(c, {.arrecadacoes = arrecadacoes, .empenhos = empenhos});
    });
    ScriptedInteraction ui;
    TFrmSituacao form(ex.dm(), situacaoRun(), ui);
    QTEST(secao(form.LINHAS(), 1), "rows");
    const QString dump = report::textDump(form.report());
    // The page text joins a line's cells with " | ", which is why "printed" is spelled that way.
    QVERIFY2(dump.contains(printed), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("1. RESULTADO ORÇAMENTÁRIO")));
    // No message may be shown to the user while the report runs.
    QVERIFY(ui.shown().isEmpty());
}

void tst_Situacao::sections_data()
{
    QTest::addColumn<Movimento>("movimento");
    QTest::addColumn<int>("secao");
    QTest::addColumn<QStringList>("rows");

    const Movimento m = completo();
    // The columns are initial forecast, updated forecast (1000 + 200 = 1200), collected, collected
    // minus updated (900 − 1200 = −300), and collected over updated in percent (75,00). The total
    // is 1200 / 1700 = 70,59.
    QTest::newRow("revenue by category and origin, both forecasts")
        << m << 2
        << QStringList{"RECEITAS CORRENTES|1000,00|1200,00|900,00|-300,00|75,00",
                       "   RECEITA TRIBUTÁRIA|1000,00|1200,00|900,00|-300,00|75,00",
                       "RECEITAS DE CAPITAL|500,00|500,00|300,00|-200,00|60,00",
                       "   OPERAÇÕES DE CRÉDITO|500,00|500,00|300,00|-200,00|60,00",
                       "TOTAL|1500,00|1700,00|1200,00|-500,00|70,59"};
    // The columns are authorised, committed, paid, committed over authorised, and the share of all
    // committed. Investments commit 250 − 50 = 200 with 100 paid: 200 / 400 = 50,00 and 200 / 840
    // = 23,81. In total, 840 / 1300 = 64,62.
    QTest::newRow("expenditure by group: authorised, committed, paid, shares")
        << m << 3
        << QStringList{"DESPESAS CORRENTES|900,00|640,00|590,00|71,11|76,19",
                       "   Pessoal e Encargos Sociais|800,00|600,00|550,00|75,00|71,43",
                       "   Juros e Encargos da Dívida|100,00|40,00|40,00|40,00|4,76",
                       "DESPESAS DE CAPITAL|400,00|200,00|100,00|50,00|23,81",
                       "   Investimentos|400,00|200,00|100,00|50,00|23,81",
                       "TOTAL|1300,00|840,00|690,00|64,62|100,00"};
    QTest::newRow("expenditure by function")
        << m << 4
        << QStringList{"04 - Administração|800,00|600,00|550,00|75,00|71,43",
                       "10 - Saúde|400,00|200,00|100,00|50,00|23,81",
                       "28 - Encargos Especiais|100,00|40,00|40,00|40,00|4,76",
                       "TOTAL|1300,00|840,00|690,00|64,62|100,00"};
    // Each figure is taken over current revenue collected, 900: 600 / 900 = 66,67, 200 / 900 =
    // 22,22 and 40 / 900 = 4,44. The debt service here is the 40 of interest alone, as no
    // amortisation line exists.
    QTest::newRow("personnel against current revenue")
        << m << 5
        << QStringList{"Pessoal e encargos sociais|600,00|900,00|66,67",
                       "Investimentos|200,00|900,00|22,22",
                       "Serviço da dívida (juros e amortização)|40,00|900,00|4,44"};
    QTest::newRow("restos computed, earlier ones paid and cancelled")
        << Movimento{.empenhos = {"15|2023-06-01|300", "15|2024-02-01|-100"},
                     .pagamentos = {"1|2024-03-01|120"},
                     .restos = {"1|001|30|20|50|S|N"}}
        << 6
        << QStringList{"Inscritos no encerramento do exercício|30,00|20,00|50,00",
                       "De exercícios anteriores pagos no exercício|120,00|0,00|120,00",
                       "De exercícios anteriores cancelados no exercício|100,00|0,00|100,00",
                       "De exercícios anteriores a pagar no encerramento|0,00|0,00|0,00"};
    // With no FRESPA row, a note takes the place of the inscribed row, and the row of earlier
    // restos still to pay is not printed.
    QTest::newRow("restos not computed: said so")
        << Movimento{} << 6
        << QStringList{"Os restos a pagar do exercício não foram apurados (Apurar Restos à Pagar).",
                       "De exercícios anteriores pagos no exercício|0,00|0,00|0,00",
                       "De exercícios anteriores cancelados no exercício|0,00|0,00|0,00"};
    // Cash of 40 against restos of 30 + 20 = 50 leaves −10.
    QTest::newRow("cash by link against its restos, an insufficiency negative")
        << Movimento{.caixa = {"1|001|40"}, .restos = {"1|001|30|20|50|S|N"}} << 7
        << QStringList{"01.001 - RECURSOS ORDINÁRIOS|40,00|50,00|-10,00",
                       "TOTAL|40,00|50,00|-10,00",
                       "Restos a pagar: os inscritos no encerramento e os de exercícios anteriores "
                       "a pagar (seção 6).",
                       "Suficiência: o disponível do vínculo menos os restos a pagar dele "
                       "(negativa: insuficiência)."};
    // A commitment withdrawn from the inscription by hand (INSC "N") is in neither section; the
    // restos of earlier exercises still to pay are in both.
    const Movimento retirado{.caixa = {"1|001|100"},
                             .restos
                             = {"1|001|30|20|50|S|N", "1|001|0|7|7|N|N", "1|001|5|0|5|R|S"}};
    // Of the three FRESPA rows, the one with INSC "N" is left out. The INSC "S" row gives the
    // inscribed 30, 20 and 50, and the EXTRA "S" row gives the 5 of earlier exercises still to
    // pay.
    QTest::newRow("restos withdrawn by hand: section 6")
        << retirado << 6
        << QStringList{"Inscritos no encerramento do exercício|30,00|20,00|50,00",
                       "De exercícios anteriores pagos no exercício|0,00|0,00|0,00",
                       "De exercícios anteriores cancelados no exercício|0,00|0,00|0,00",
                       "De exercícios anteriores a pagar no encerramento|5,00|0,00|5,00"};
    // The restos are the same two rows as in section 6: 50 + 5 = 55 against cash of 100, which
    // leaves 45.
    QTest::newRow("restos withdrawn by hand: section 7 reads the same rows")
        << retirado << 7
        << QStringList{"01.001 - RECURSOS ORDINÁRIOS|100,00|55,00|45,00",
                       "TOTAL|100,00|55,00|45,00",
                       "Restos a pagar: os inscritos no encerramento e os de exercícios anteriores "
                       "a pagar (seção 6).",
                       "Suficiência: o disponível do vínculo menos os restos a pagar dele "
                       "(negativa: insuficiência)."};
    // With restos not computed, the restos column holds a text cell, and no sufficiency column is
    // printed.
    QTest::newRow("restos not computed: not known, no sufficiency")
        << Movimento{.caixa = {"1|001|40"}} << 7
        << QStringList{"01.001 - RECURSOS ORDINÁRIOS|40,00|não apurado", "TOTAL|40,00|não apurado",
                       "Restos a pagar não apurados neste exercício (Apurar Restos à Pagar): a "
                       "suficiência não é calculada."};
    // There is no forecast alteration here, so the updated forecast is 1000 + 500 = 1500: 900 /
    // 1500 = 0,6000. Then 600 / 1300 = 0,4615 and 900 / 600 = 1,5000. Quotients 4 to 6 have no
    // terms in this scope and print "—".
    QTest::newRow("quotients: terms, values, and none where the denominator is zero")
        << Movimento{.arrecadacoes = {"1|2024-02-10|900"}, .empenhos = {"10|2024-01-15|600"}} << 8
        << QStringList{
               "Execução da receita (1)|900,00|1500,00|0,6000",
               "Execução da despesa (2)|600,00|1300,00|0,4615",
               "Resultado orçamentário (3)|900,00|600,00|1,5000",
               "Resultado financeiro (4)|—",
               "Liquidez imediata (5)|—",
               "Resultado patrimonial (6)|—",
               "(1) Execução da receita = Receita arrecadada / Previsão atualizada da receita",
               "(2) Execução da despesa = Despesa empenhada / Dotação autorizada",
               "(3) Resultado orçamentário = Receita arrecadada / Despesa empenhada",
               "(4) Resultado financeiro = Ativo financeiro / Passivo financeiro",
               "(5) Liquidez imediata = Disponível de caixa / Passivo financeiro",
               "(6) Resultado patrimonial = Variações patrimoniais ativas / Variações "
               "patrimoniais passivas",
               "Quocientes (4) a (6): apurados só no escopo da finalização do diário.",
               "— : denominador zero ou valores não disponíveis."};
}

void tst_Situacao::sections()
{
    QFETCH(Movimento, movimento);
    QFETCH(int, secao);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) {
        writeBudget(c);
        writeMovimento(c, movimento);
    });
    ScriptedInteraction ui;
    TFrmSituacao form(ex.dm(), situacaoRun(), ui);
    // The global qualifier is needed because the local int secao fetched above hides the function
    // of the same name.
    QTEST(::secao(form.LINHAS(), secao), "rows");
}

void tst_Situacao::previousExercises()
{
    // The exercise before, on its own: its report's key figures.
    Indicadores esperado;
    // The 2023 database is copied into this directory, which lives for the whole test, and from
    // there into the 2024 exercise's folder later on.
    QTemporaryDir copia;
    {
        test::ExerciseFolder ex2023(2023, [](sql::Connection &c) {
            writeBudget(c);
            writeMovimento(c, {.arrecadacoes = {"1|2023-02-10|800"},
                               .empenhos = {"10|2023-01-15|650"},
                               .caixa = {"1|001|90"},
                               .restos = {"1|001|10|0|10|S|N"}});
        });
        ScriptedInteraction ui;
        RunContext run = situacaoRun(2023);
        TFrmSituacao form(ex2023.dm(), run, ui);
        // The figures that the 2023 report gives for its own exercise are what the 2024 report
        // must read back from the copied database.
        esperado = form.fontes().indicadores();
        // The data module is closed before its database file is copied.
        ex2023.closeDataModule();
        QVERIFY(QFile::copy(ex2023.databasePath(), copia.filePath(QStringLiteral("VELQ2023.FDB"))));
    }
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c);
        writeMovimento(c, completo());
    });
    ScriptedInteraction ui;
    {
        // Nothing sits beside the 2024 database yet, so all five earlier years, 2019 to 2023, are
        // named as missing. The evolution rows carry only this year's figures, such as 1200
        // collected.
        TFrmSituacao alone(ex.dm(), situacaoRun(), ui);
        QStringList evolucao = secao(alone.LINHAS(), 9);
        QCOMPARE(evolucao.last(),
                 QStringLiteral("Exercícios sem base de dados ao lado desta: 2019, 2020, "
                                "2021, 2022, 2023 (não constam da evolução)."));
        QCOMPARE(evolucao.first(), QStringLiteral("Receita arrecadada|1200,00"));
    }
    // The exercise before, beside this one as the suite keeps it.
    QVERIFY(QDir(ex.path()).mkpath(QStringLiteral("ARQ2023")));
    QVERIFY(QFile::copy(copia.filePath(QStringLiteral("VELQ2023.FDB")),
                        ex.path() + QStringLiteral("/ARQ2023/VELQ2023.FDB")));
    TFrmSituacao form(ex.dm(), situacaoRun(), ui);
    const std::vector<Indicadores> &anteriores = form.fontes().anteriores;
    // There are five earlier years, the nearest first: index 0 is 2023, which was found, and index
    // 1 is 2022, which was not.
    QCOMPARE(anteriores.size(), std::size_t(5));
    QVERIFY2(anteriores[0].encontrado, qPrintable(anteriores[0].falha));
    QCOMPARE(anteriores[0].receita, esperado.receita);
    QCOMPARE(anteriores[0].despesa, esperado.despesa);
    QCOMPARE(anteriores[0].disponivel, esperado.disponivel);
    QCOMPARE(anteriores[0].restos, esperado.restos);
    QVERIFY(!anteriores[1].encontrado);
    // 800 to 1200 is +50,00%, and 650 to 840 is +29,23%. The budget results are 800 − 650 = 150
    // and 1200 − 840 = 360. 2023 drops out of the missing list.
    QCOMPARE(secao(form.LINHAS(), 9),
             (QStringList{
                 "Receita arrecadada|800,00|1200,00", "   variação sobre o ano anterior (%)|50,00",
                 "Despesa empenhada|650,00|840,00", "   variação sobre o ano anterior (%)|29,23",
                 "Resultado orçamentário|150,00|360,00", "Disponível de caixa|90,00|700,00",
                 "Restos a pagar|10,00|50,00",
                 "Exercícios sem base de dados ao lado desta: 2019, 2020, 2021, 2022 "
                 "(não constam da evolução)."}));
}

void tst_Situacao::previousExercisesSamePeriod()
{
    // 2023 collected 100 and committed 50 more after June; a report of January to June 2024
    // compares January to June 2023. That database gives only its closing's cash and restos.
    QTemporaryDir copia;
    {
        test::ExerciseFolder ex2023(2023, [](sql::Connection &c) {
            writeBudget(c);
            writeMovimento(c, {.arrecadacoes = {"1|2023-02-10|800", "1|2023-09-10|100"},
                               .empenhos = {"10|2023-01-15|650", "10|2023-08-01|50"},
                               .caixa = {"1|001|90"},
                               .restos = {"1|001|10|0|10|S|N"}});
        });
        ex2023.closeDataModule();
        QVERIFY(QFile::copy(ex2023.databasePath(), copia.filePath(QStringLiteral("VELQ2023.FDB"))));
    }
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c);
        writeMovimento(c, completo());
    });
    QVERIFY(QDir(ex.path()).mkpath(QStringLiteral("ARQ2023")));
    QVERIFY(QFile::copy(copia.filePath(QStringLiteral("VELQ2023.FDB")),
                        ex.path() + QStringLiteral("/ARQ2023/VELQ2023.FDB")));
    ScriptedInteraction ui;
    // Closing at 30 June, 2023 counts only 800 and 650; the September collection of 100 and the
    // August commitment of 50 are left out. Its cash and restos exist only at its closing, so they
    // print "—".
    TFrmSituacao form(ex.dm(), situacaoRun(2024, QDate(2024, 6, 30)), ui);
    QCOMPARE(secao(form.LINHAS(), 9),
             (QStringList{
                 "Receita arrecadada|800,00|1200,00", "   variação sobre o ano anterior (%)|50,00",
                 "Despesa empenhada|650,00|840,00", "   variação sobre o ano anterior (%)|29,23",
                 "Resultado orçamentário|150,00|360,00", "Disponível de caixa|—|700,00",
                 "Restos a pagar|—|50,00",
                 "Receita e despesa de cada exercício de 01/01 a 30/06, o mesmo período do "
                 "exercício atual.",
                 "— : disponível e restos a pagar de exercícios anteriores em 30/06 não constam "
                 "das bases deles, que dão só o encerramento.",
                 "Exercícios sem base de dados ao lado desta: 2019, 2020, 2021, 2022 "
                 "(não constam da evolução)."}));
}

void tst_Situacao::reserveInAuthorisedTotals()
{
    // A contingency reserve of 50 (category 9, function 99): authorised, never committed. Section
    // 3 prints it, so its total authorised is section 4's (and Anexo 11's), and the report's own
    // check of the two holds.
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c);
        // The reserve's function must be registered before its line is written.
        c.execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) "
                                 "VALUES ('99', 'Reserva de Contingência')"));
        c.execute(QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FUNCAO, "
            "DOTAC, PODER, EMPRESA, VINGRUPO, VINCODIGO) "
            "VALUES (13, 'N', '9', '9', '99', '99', '99', 50, '01', 1, '01', '001')"));
        writeMovimento(c, completo());
    });
    ScriptedInteraction ui;
    TFrmSituacao form(ex.dm(), situacaoRun(), ui);
    QCOMPARE(secao(form.LINHAS(), 3),
             (QStringList{"DESPESAS CORRENTES|900,00|640,00|590,00|71,11|76,19",
                          "   Pessoal e Encargos Sociais|800,00|600,00|550,00|75,00|71,43",
                          "   Juros e Encargos da Dívida|100,00|40,00|40,00|40,00|4,76",
                          "DESPESAS DE CAPITAL|400,00|200,00|100,00|50,00|23,81",
                          "   Investimentos|400,00|200,00|100,00|50,00|23,81",
                          "RESERVA DE CONTINGÊNCIA|50,00|0,00|0,00|0,00|0,00",
                          "TOTAL|1350,00|840,00|690,00|62,22|100,00"}));
    QCOMPARE(secao(form.LINHAS(), 4).last(),
             QStringLiteral("TOTAL|1350,00|840,00|690,00|62,22|100,00"));
    // The report yields a single check. Its left side is the authorised total of 1350,00, read
    // from the printed lines.
    const std::vector<runs::IdentityCheck> checks
        = runs::identityChecks(QStringLiteral("BAL_SITUACAO"), report::printedLines(form.report()));
    QCOMPARE(checks.size(), std::size_t(1));
    QVERIFY2(checks[0].passed(), qPrintable(checks[0].text()));
    QCOMPARE(checks[0].left, Money::fromCents(135000));
}

void tst_Situacao::twinCarriesSeriesAndQuotients()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        writeBudget(c);
        writeMovimento(c, completo());
    });
    ScriptedInteraction ui;
    const RunContext run = situacaoRun();
    TFrmSituacao form(ex.dm(), run, ui);
    // The catalog supplies the publication registered for entry 20. That publication gives the
    // twin its code, BAL_SITUACAO.
    StatementCatalog catalog; // the report's publication, as the registry names the forms
    situacao::describeSituacaoStatements(catalog);
    form.setPublication(catalog.at(20).publication);
    const runs::TwinHeader header = runs::twinHeader(form, QString(), run);
    QCOMPARE(header.code, QStringLiteral("BAL_SITUACAO"));
    const QJsonObject twin
        = QJsonDocument::fromJson(runs::twinJson(header, report::printedLines(form.report())))
              .object();
    const QJsonArray graficos = twin.value(QStringLiteral("graficos")).toArray();
    // There are four charts. The revenue one lists only the category rows of section 2, not the
    // origin rows.
    QCOMPARE(graficos.size(), 4);
    // Revenue forecast against collected: the categories' lines of section 2.
    const QJsonObject receita = graficos[0].toObject();
    QCOMPARE(receita.value(QStringLiteral("tipo")).toString(), QStringLiteral("barras"));
    QCOMPARE(
        receita.value(QStringLiteral("rotulos")).toArray(),
        QJsonArray({QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("RECEITAS DE CAPITAL")}));
    const QJsonArray series = receita.value(QStringLiteral("series")).toArray();
    // The first series is the updated forecast (1000 + 200 and 500), and the second is what was
    // collected (900 and 300).
    QCOMPARE(series[0].toObject().value(QStringLiteral("valores")).toArray(),
             QJsonArray({1200.0, 500.0}));
    QCOMPARE(series[1].toObject().value(QStringLiteral("valores")).toArray(),
             QJsonArray({900.0, 300.0}));
    // Functions sorted by what was committed, as section 4 prints them.
    const QJsonObject funcoes = graficos[1].toObject();
    QCOMPARE(funcoes.value(QStringLiteral("rotulos")).toArray(),
             QJsonArray({QStringLiteral("Administração"), QStringLiteral("Saúde"),
                         QStringLiteral("Encargos Especiais")}));
    // The functions are ordered by committed amount, highest first: 600, then 200 (250 less the
    // annulled 50), then 40.
    QCOMPARE(funcoes.value(QStringLiteral("series"))
                 .toArray()[0]
                 .toObject()
                 .value(QStringLiteral("valores"))
                 .toArray(),
             QJsonArray({600.0, 200.0, 40.0}));
    QCOMPARE(graficos[3].toObject().value(QStringLiteral("tipo")).toString(),
             QStringLiteral("linhas"));
    // Quotients with their terms; none where the balance is not of this scope.
    const QJsonArray quocientes = twin.value(QStringLiteral("quocientes")).toArray();
    // All six quotients are present. Execution of revenue is 1200 collected over a 1700 updated
    // forecast. Quotient 4, which has no terms in this scope, carries a null value, as the page
    // prints "—" for it.
    QCOMPARE(quocientes.size(), 6);
    const QJsonObject execucao = quocientes[0].toObject();
    QCOMPARE(execucao.value(QStringLiteral("numerador")).toDouble(), 1200.0);
    QCOMPARE(execucao.value(QStringLiteral("denominador")).toDouble(), 1700.0);
    QCOMPARE(execucao.value(QStringLiteral("valor")).toDouble(), 1200.0 / 1700.0);
    QVERIFY(quocientes[3].toObject().value(QStringLiteral("valor")).isNull());
    // The printed lines are in the twin as for any statement.
    QVERIFY(!twin.value(QStringLiteral("linhas")).toArray().isEmpty());
    // The page shows each chart's title.
    const QString dump = report::textDump(form.report());
    // Each chart's title taken from the twin must also appear in the page text.
    for (const QJsonValue &g : graficos)
        QVERIFY2(dump.contains(g.toObject().value(QStringLiteral("titulo")).toString()),
                 qPrintable(g.toObject().value(QStringLiteral("titulo")).toString()));
}

QTEST_MAIN(tst_Situacao)
#include "tst_situacao.moc"
