// SPDX-License-Identifier: GPL-3.0-or-later

// The Balanço Patrimonial in both models over small CONPLA/CONPLA_VELQ fixtures: the
// analytic/synthetic question and its command texts (accounts summed over the entities, those
// that cancel out left out, the synthetic sub-groups), the sections' running totals and
// captions, the lines left out at print time, the old model's blank first line, indentation and
// totals; and on a generated exercise the "TOTAL GERAL" of both sides in both modes.

#include "anexos.h"
#include "balancopatrimonialdata.h"
#include "batchanswers.h"
#include "consolidation.h"
#include "contasfixture.h"
#include "datamodule.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "niveisdata.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statementrun.h"
#include "textdump.h"
#include "uanexo14.h"
#include "ubalancopatrimonialbal.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::balance;
using namespace tessela::test::contasfixture;

namespace {

// Title of the mode question box; the scripted interaction expects a message with this title, and
// ClosedBox records it, so both tests match the question by this text.
const QString Modo = QStringLiteral("BALANÇO PATRIMONIAL");

// General chart rows: code, name and three amounts, of which the last is the printed balance.
// Ativo real is 1000 + 500 = 1500 and, with 80 compensated, 1580. Passivo real is 300 + 450 = 750;
// adding the saldo patrimonial of 750 gives 1500, and the 80 compensated gives 1580 again, so both
// sides balance.
const QStringList Chart = {
    "310000|ATIVO FINANCEIRO|1000|0|1000",
    "311000|DISPONÍVEL|1000|0|1000",
    "311100|DISPONÍVEL|1000|0|1000",
    "311101|Caixa|100|0|100",
    "311102|Bancos Conta Movimento|900|0|900",
    "330000|ATIVO PERMANENTE|500|0|500",
    "331000|BENS MÓVEIS|500|0|500",
    "331100|BENS MÓVEIS|500|0|500",
    "331101|Móveis e Equipamentos|500|0|500",
    "350000|SALDO PATRIMONIAL - ATIVO|0|0|0",
    "370000|ATIVO COMPENSADO|80|0|80",
    "371000|COMPENSAÇÕES ATIVAS|80|0|80",
    "371100|GARANTIAS E CONTRATOS|80|0|80",
    "371101|Garantias de Valores|80|0|80",
    "320000|PASSIVO FINANCEIRO|0|300|300",
    "321000|RESTOS A PAGAR|0|200|200",
    "321100|RESTOS A PAGAR|0|200|200",
    "321101|Restos a Pagar Processados|0|200|200",
    "323000|DEPÓSITOS|0|100|100",
    "323100|DEPÓSITOS DE DIVERSAS ORIGENS|0|100|100",
    "323101|Cauções e Garantias|0|100|100",
    "340000|PASSIVO PERMANENTE|0|450|450",
    "341000|DÍVIDA FUNDADA INTERNA|0|400|400",
    "341100|DÍVIDA FUNDADA POR CONTRATOS|0|400|400",
    "341101|Operações de Crédito|0|400|400",
    "342000|OUTRAS OBRIGAÇÕES|0|50|50",
    "342001|Precatórios|0|50|50", // directly under its group
    "360000|SALDO PATRIMONIAL - PASSIVO|0|750|750",
    "361000|ATIVO REAL LÍQUIDO|0|750|750",
    "361100|ATIVO REAL LÍQUIDO|0|750|750",
    "361101|Ativo Real Líquido|0|750|750",
    "380000|PASSIVO COMPENSADO|0|80|80",
    "381000|COMPENSAÇÕES PASSIVAS|0|80|80",
    "381100|GARANTIAS E CONTRATOS|0|80|80",
    "381101|Contrapartida de Garantias|0|80|80",
};
// Entity rows carry the entity number first. The analytic mode sums them by code: Caixa 60 + 40 =
// 100, Móveis 300 + 200 = 500, Ativo Real Líquido 450 + 300 = 750. The 331102 rows give 50 + (-50)
// = 0, so that code appears in no expected list.
const QStringList EntityChart = {
    "1|311101|Caixa|60|0|60",
    "2|311101|Caixa|40|0|40",
    "1|311102|Bancos Conta Movimento|900|0|900",
    "1|331101|Móveis e Equipamentos|300|0|300",
    "2|331101|Móveis e Equipamentos|200|0|200",
    "1|331102|Equipamentos Cedidos|50|0|50", // cancels out over the entities
    "2|331102|Equipamentos Cedidos|0|50|-50",
    "1|371101|Garantias de Valores|80|0|80",
    "1|321101|Restos a Pagar Processados|0|200|200",
    "1|323101|Cauções e Garantias|0|100|100",
    "1|341101|Operações de Crédito|0|400|400",
    "1|342001|Precatórios|0|50|50",
    "1|361101|Ativo Real Líquido|0|450|450",
    "2|361101|Ativo Real Líquido|0|300|300",
    "1|381101|Contrapartida de Garantias|0|80|80",
};

// Builds a fresh exercise for the year with the given general chart, the fixed entity chart and
// the closing flag set. A non-empty state updates EST on every CADCLI row; an empty one leaves
// CADCLI untouched.
std::unique_ptr<test::ExerciseFolder> newExercise(int year, const QStringList &chart = Chart,
                                                  const QString &est = {})
{
    return std::make_unique<test::ExerciseFolder>(year, [&](sql::Connection &c) {
        writeChart(c, chart);
        writeEntityChart(c, EntityChart);
        writeClosing(c, true);
        if (!est.isEmpty())
            c.execute(QStringLiteral("UPDATE CADCLI SET EST = ?"), {est});
    });
}

} // namespace

// QtTest runs these private slots in declaration order, feeding each test its _data rows; every
// test builds its own exercise, so no state is shared between them.
class tst_BalancoPatrimonial : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every later page text depends on the bundled fonts, so any entry in the returned list fails
    // the case before a report is dumped.
    void initTestCase() { QVERIFY(report::registerBundledFonts().isEmpty()); }
    void modeQuestion_data();
    void modeQuestion();
    void dismissedQuestion();
    void batchAnswers_data();
    void batchAnswers();
    void lines_data();
    void lines();
    void sectionCaptions_data();
    void sectionCaptions();
    void renderedSections_data();
    void renderedSections();
    void oldModel_data();
    void oldModel();
    void oldModelLeaders_data();
    void oldModelLeaders();
    void generatedExercise_data();
    void generatedExercise();
};

void tst_BalancoPatrimonial::modeQuestion_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<ModoContas>("modo");
    QTest::newRow("ANALÍTICO") << DialogButton::Yes << ModoContas::Analitico;
    QTest::newRow("SINTÉTICO") << DialogButton::No << ModoContas::Sintetico;
}

// The mode option's declared declaration by exercise (both models declare it).
const StatementOption &modeOption(int year)
{
    // Each call appends a fresh spec for statement 14 and that year to this function-level list
    // and returns a reference into it, so the reference does not point into a temporary; callers
    // use it at once.
    static QList<runs::EntrySpec> kept;
    kept.append(runs::entrySpec(14, year));
    for (const StatementOption &o : kept.last().options)
        if (o.key == QLatin1String("modo"))
            return o;
    // Reached only when no option of the spec has the key "modo".
    throw std::logic_error("o Balanço Patrimonial não declara o modo");
}

// Both models ask the same question, before the run, and print what it chose.
void tst_BalancoPatrimonial::modeQuestion()
{
    QFETCH(DialogButton, answer);
    QFETCH(ModoContas, modo);
    const auto ex(newExercise(2024));
    // One run is shared by both years; the option inserted under "modo" for 2024 is inserted again
    // for 2008 before the old-model form reads it.
    Run r(*ex, 14);
    // 2024 goes through the new form, 2008 through TFrmAnexo14; the question and its labels must
    // be the same for both.
    for (const int year : {2024, 2008}) {
        ScriptedInteraction ui;
        // Scripts exactly one message, answered with the row's button; verify() returning empty
        // means it was asked as scripted.
        ui.expectMessage(Modo, answer, PerguntaModo);
        r.run.options.insert(QStringLiteral("modo"),
                             runs::askOption(modeOption(year), ex->dm(), ui));
        QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
        const ShownDialog &shown = ui.shown().first();
        QCOMPARE(shown.icon, MessageIcon::Information);
        QCOMPARE(shown.labels.value(DialogButton::Yes), QStringLiteral("&ANALÍTICO"));
        QCOMPARE(shown.labels.value(DialogButton::No), QStringLiteral("&SINTÉTICO"));
        // Has nothing scripted, so the forms are built without any question of their own, reading
        // the mode only from the run options.
        ScriptedInteraction none; // the forms ask nothing
        if (year > 2008) {
            TFrmBalancoPatrimonialBal form(ex->dm(), r.run, none);
            QCOMPARE(form.modo(), modo);
        } else {
            // The exercise stays the 2024 one; only ANOATU is switched so the old model reads the
            // run as 2008.
            r.run.ANOATU = QStringLiteral("2008");
            TFrmAnexo14 anexo14(ex->dm(), r.run, none);
            QCOMPARE(anexo14.modo(), modo);
        }
    }
}

namespace {

// A screen whose mode box the user closes without pressing a button.
class ClosedBox : public Interaction
{
public:
    // Answers every message with DialogButton::None, as a box closed without a button, and records
    // its title so the test can check which boxes were shown.
    DialogButton message(const MessageRequest &request) override
    {
        titles << request.title;
        return DialogButton::None;
    }
    // The other prompts also come back empty: no input, no file name, and -1 for the chosen row.
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
    QStringList titles;
};

} // namespace

// A box closed without an answer prints the analytic mode, in both models.
void tst_BalancoPatrimonial::dismissedQuestion()
{
    const auto ex(newExercise(2024));
    Run r(*ex, 14);
    ClosedBox closed;
    r.run.options.insert(QStringLiteral("modo"),
                         runs::askOption(modeOption(2024), ex->dm(), closed));
    // Exactly one box was shown, and it was the mode question.
    QCOMPARE(closed.titles, QStringList{Modo});
    TFrmBalancoPatrimonialBal form(ex->dm(), r.run, closed);
    QCOMPARE(form.modo(), ModoContas::Analitico);
    // Closing the box fell back to the analytic mode, so the Ativo starts with Caixa summed over
    // the entities: 60 + 40 = 100,00.
    QCOMPARE(contas(form.CDSATIVO()).first(), QStringLiteral("1|311101|Caixa|100,00"));
    TFrmAnexo14 anexo14(ex->dm(), r.run, closed);
    QCOMPARE(anexo14.modo(), ModoContas::Analitico);
}

void tst_BalancoPatrimonial::batchAnswers_data()
{
    // Each entry is parsed by BatchInteraction::parseAnswer; an empty list leaves every option and
    // the title at its default.
    QTest::addColumn<QStringList>("answers"); // --answer KEY=VALUE of tessela-batch
    QTest::addColumn<ModoContas>("modo");
    QTest::addColumn<QString>("title");
    QTest::newRow("defaults") << QStringList() << ModoContas::Analitico
                              << "ANEXO 14 - BALANÇO PATRIMONIAL";
    QTest::newRow("synthetic, typed title")
        << QStringList{"modo=sintetico", "titulo=BALANÇO PATRIMONIAL DE 2024"}
        << ModoContas::Sintetico << "BALANÇO PATRIMONIAL DE 2024";
}

// The batch answers the mode and the title ("MA" at the year's end asks for it) by its keys.
void tst_BalancoPatrimonial::batchAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(ModoContas, modo);
    QFETCH(QString, title);
    // The state "MA" with the run at the year's end makes the title one of the answers read in
    // this test.
    const auto ex(newExercise(2024, Chart, QStringLiteral("MA")));
    Run r(*ex, 14);
    // The batch interaction writes its log to a temporary file, which fclose closes when the test
    // ends.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> log(std::tmpfile(), &std::fclose);
    runs::BatchInteraction ui(log.get());
    for (const QString &pair : answers)
        QVERIFY(ui.parseAnswer(pair));
    ConsolidationContext context;
    ConsolidationScope scope(ex->dm().Conexao(), context);
    StatementRegistry registry;
    // The runner is built on the exercise's data module, a fresh consolidation context and scope,
    // and an empty registry, only so that answerOptions can turn the parsed answers into run
    // options.
    runs::StatementRunner runner(
        runs::RunServices{ex->dm(), context, scope, ui, registry, ModuleIni(), {}, {}});
    // The answers are read by their keys against statement 14's 2024 spec; the form then reads the
    // mode and the title from these options.
    r.run.options = runner.answerOptions(runs::entrySpec(14, 2024), r.run, ui.answers());
    TFrmBalancoPatrimonialBal form(ex->dm(), r.run, ui);
    QCOMPARE(form.modo(), modo);
    QCOMPARE(form.Tit2(), title);
}

// The leading number of each expected line matches the section groups of legendaDaSecao: 1 real, 2
// saldo patrimonial, 3 compensated. The synthetic Ativo sums class 31 to 311100 = 100 + 900 =
// 1000. The Passivo keeps 321101 per account, and 342001 stays an account because it sits directly
// under 342000.
void tst_BalancoPatrimonial::lines_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QStringList>("ativo");
    QTest::addColumn<QStringList>("passivo");

    // Every account, summed over the entities; the equipment that cancels out is left out.
    QTest::newRow("analytic") << DialogButton::Yes
                              << QStringList{"1|311101|Caixa|100,00",
                                             "1|311102|Bancos Conta Movimento|900,00",
                                             "1|331101|Móveis e Equipamentos|500,00",
                                             "3|371101|Garantias de Valores|80,00"}
                              << QStringList{"1|321101|Restos a Pagar Processados|200,00",
                                             "1|323101|Cauções e Garantias|100,00",
                                             "1|341101|Operações de Crédito|400,00",
                                             "1|342001|Precatórios|50,00",
                                             "2|361101|Ativo Real Líquido|750,00",
                                             "3|381101|Contrapartida de Garantias|80,00"};
    // Class 31 down to its sub-groups; on the Passivo the restos per account and the rest by
    // sub-group, with the account placed directly under its group.
    QTest::newRow("synthetic") << DialogButton::No
                               << QStringList{"1|311100|DISPONÍVEL|1000,00",
                                              "1|331101|Móveis e Equipamentos|500,00",
                                              "3|371101|Garantias de Valores|80,00"}
                               << QStringList{"1|321101|Restos a Pagar Processados|200,00",
                                              "1|323100|DEPÓSITOS DE DIVERSAS ORIGENS|100,00",
                                              "1|341100|DÍVIDA FUNDADA POR CONTRATOS|400,00",
                                              "1|342001|Precatórios|50,00",
                                              "2|361100|ATIVO REAL LÍQUIDO|750,00",
                                              "3|381100|GARANTIAS E CONTRATOS|80,00"};
}

// The mode is written straight into the options, so no question is asked: No maps to "sintetico"
// and any other answer to "analitico".
void tst_BalancoPatrimonial::lines()
{
    QFETCH(DialogButton, answer);
    QFETCH(QStringList, ativo);
    QFETCH(QStringList, passivo);
    const auto ex(newExercise(2024));
    Run r(*ex, 14);
    ScriptedInteraction ui;
    r.run.options.insert(QStringLiteral("modo"), answer == DialogButton::No
                                                     ? QStringLiteral("sintetico")
                                                     : QStringLiteral("analitico"));
    TFrmBalancoPatrimonialBal form(ex->dm(), r.run, ui);
    QCOMPARE(contas(form.CDSATIVO()), ativo);
    QCOMPARE(contas(form.CDSPASSIVO()), passivo);
    // Only the number of entries in queries() is checked, two for both modes.
    QCOMPARE(form.queries().size(), 2);
}

// The group 0 and 4 rows show the fallback captions: SUBTOTAL on the Ativo side, TOTAL on the
// Passivo side.
void tst_BalancoPatrimonial::sectionCaptions_data()
{
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ativo 1") << true << 1 << "SOMA DO ATIVO REAL";
    QTest::newRow("ativo 2") << true << 2 << "SOMA DO ATIVO REAL + SALDO PATRIMONIAL";
    QTest::newRow("ativo 3") << true << 3 << "TOTAL GERAL";
    QTest::newRow("ativo other") << true << 0 << "SUBTOTAL";
    QTest::newRow("passivo 1") << false << 1 << "SOMA DO PASSIVO REAL";
    QTest::newRow("passivo 2") << false << 2 << "SOMA DO PASSIVO REAL + SALDO PATRIMONIAL";
    QTest::newRow("passivo 3") << false << 3 << "TOTAL GERAL";
    QTest::newRow("passivo other") << false << 4 << "TOTAL";
}

void tst_BalancoPatrimonial::sectionCaptions()
{
    QFETCH(bool, ativo);
    QFETCH(int, grupo);
    QFETCH(QString, caption);
    QCOMPARE(legendaDaSecao(ativo, grupo), caption);
}

// The running totals follow the chart: Ativo real 1500, and 1580 after the compensated class;
// Passivo real 750, then 750 + 750 = 1500. The Ativo has no class 35 line, so its saldo caption
// never prints. DISPONÍVEL at 1.000,00 appears twice, once for 311000 and once for 311100.
void tst_BalancoPatrimonial::renderedSections_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QStringList>("chart"); // rows replacing some of the chart
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("notPrinted");
    QTest::addColumn<int>("disponivel"); // lines "DISPONÍVEL | 1.000,00": N3 and N4 headings

    // The running total is not restarted by a section: after the saldo patrimonial it is the
    // real Passivo plus it, after the compensated accounts the whole side.
    QTest::newRow("analytic") << DialogButton::Yes << QStringList()
                              << QStringList{"A T I V O | P A S S I V O",
                                             "SOMA DO ATIVO REAL | 1.500,00",
                                             "TOTAL GERAL | 1.580,00",
                                             "SOMA DO PASSIVO REAL | 750,00",
                                             "SOMA DO PASSIVO REAL + SALDO PATRIMONIAL | 1.500,00",
                                             "Caixa | 100,00",
                                             "DISPONÍVEL | 1.000,00"}
                              << QStringList{"SOMA DO ATIVO REAL + SALDO PATRIMONIAL"}
                              // the Ativo has no class 35
                              << 2;
    // Class 31 prints its sub-group as the N4 heading, without a line of its own under it.
    QTest::newRow("synthetic") << DialogButton::No << QStringList()
                               << QStringList{"DISPONÍVEL | 1.000,00",
                                              "SOMA DO ATIVO REAL | 1.500,00",
                                              "TOTAL GERAL | 1.580,00"}
                               << QStringList{"Caixa", "Bancos Conta Movimento"} << 2;
    // Bancos becomes -2000, so the Ativo real is 100 - 2000 + 500 = -1400 and the total with the
    // compensated class is -1400 + 80 = -1320. Totals print in parentheses and account lines with
    // a minus sign. The DISPONÍVEL headings no longer read 1.000,00, so the count is zero.
    QTest::newRow("negative running total in parentheses")
        << DialogButton::Yes << QStringList{"311102|Bancos Conta Movimento|0|2000|-2000"}
        << QStringList{"SOMA DO ATIVO REAL | (1.400,00)", "TOTAL GERAL | (1.320,00)",
                       "Bancos Conta Movimento | -2.000,00"}
        << QStringList() << 0;
}

void tst_BalancoPatrimonial::renderedSections()
{
    QFETCH(DialogButton, answer);
    QFETCH(QStringList, chart);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, notPrinted);
    QFETCH(int, disponivel);
    const auto ex(newExercise(2024));
    // Only the negative row changes the chart. Its entity row is written first with the same
    // figures, because the analytic side reads the entity rows and the synthetic side reads the
    // general chart.
    if (!chart.isEmpty()) {
        // The same change in the entity rows, so that the analytic side reads it.
        writeEntityChart(ex->dm().Conexao(), {"1|311102|Bancos Conta Movimento|0|2000|-2000"});
        writeChart(ex->dm().Conexao(), chart);
    }
    Run r(*ex, 14);
    ScriptedInteraction ui;
    r.run.options.insert(QStringLiteral("modo"), answer == DialogButton::No
                                                     ? QStringLiteral("sintetico")
                                                     : QStringLiteral("analitico"));
    TFrmBalancoPatrimonialBal form(ex->dm(), r.run, ui);
    // The report is rendered to plain text, and each check searches it for a "caption | amount"
    // string; a failure prints the missing text followed by the whole page.
    const QString page = report::textDump(form.report());
    for (const QString &text : printed)
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral("\n") + page));
    for (const QString &text : notPrinted)
        QVERIFY2(!page.contains(text), qPrintable(text + QStringLiteral("\n") + page));
    QCOMPARE(page.count(QStringLiteral("DISPONÍVEL | 1.000,00")), disponivel);
}

// Each expected row is code, name indented by level (class one space, group three, sub-group four,
// account six) and four amounts, one column per level, from account to class. The 350000 row, kept
// with a zero balance, is absent from both lists.
void tst_BalancoPatrimonial::oldModel_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<QStringList>("ativo");
    const QStringList upper{"310000| ATIVO FINANCEIRO|0,00|0,00|0,00|1000,00",
                            "311000|   DISPONÍVEL|0,00|0,00|1000,00|0,00",
                            "311100|    DISPONÍVEL|0,00|1000,00|0,00|0,00"};
    const QStringList permanent{"330000| ATIVO PERMANENTE|0,00|0,00|0,00|500,00",
                                "331000|   BENS MÓVEIS|0,00|0,00|500,00|0,00",
                                "331100|    BENS MÓVEIS|0,00|500,00|0,00|0,00",
                                "331101|      Móveis e Equipamentos|500,00|0,00|0,00|0,00",
                                "370000| ATIVO COMPENSADO|0,00|0,00|0,00|80,00",
                                "371000|   COMPENSAÇÕES ATIVAS|0,00|0,00|80,00|0,00",
                                "371100|    GARANTIAS E CONTRATOS|0,00|80,00|0,00|0,00",
                                "371101|      Garantias de Valores|80,00|0,00|0,00|0,00"};
    // A blank line first; then every level in account order, indented by level.
    QTest::newRow("analytic") << DialogButton::Yes
                              << QStringList{"|      |0,00|0,00|0,00|0,00"} + upper
                                     + QStringList{"311101|      Caixa|100,00|0,00|0,00|0,00",
                                                   "311102|      Bancos Conta "
                                                   "Movimento|900,00|0,00|0,00|0,00"}
                                     + permanent;
    // Class 31 stops at its sub-groups.
    QTest::newRow("synthetic") << DialogButton::No
                               << QStringList{"|      |0,00|0,00|0,00|0,00"} + upper + permanent;
}

void tst_BalancoPatrimonial::oldModel()
{
    QFETCH(DialogButton, answer);
    QFETCH(QStringList, ativo);
    // No Passivo at all: its list is the blank line and its total zero.
    QStringList chart;
    // Keeps rows that do not start with 3 plus classes 31, 33, 35 and 37, so the Passivo classes
    // 32, 34, 36 and 38 leave the general chart.
    for (const QString &row : Chart)
        if (!row.startsWith(QLatin1String("3")) || QStringLiteral("1357").contains(row.at(1)))
            chart << row;
    const auto ex(newExercise(2008, chart));
    // The same four Passivo classes are deleted from CONPLA_VELQ, so no side of the statement
    // reads a Passivo row.
    ex->dm().Conexao().execute(
        QStringLiteral("DELETE FROM CONPLA_VELQ WHERE BALCO STARTING WITH '32' "
                       "OR BALCO STARTING WITH '34' OR BALCO STARTING WITH "
                       "'36' OR BALCO STARTING WITH '38'"));
    // The old model needs both the run ending 31/12/2008 and ANOATU set to 2008.
    Run r(*ex, 14, QStringLiteral("31/12/2008"));
    r.run.ANOATU = QStringLiteral("2008");
    ScriptedInteraction ui;
    r.run.options.insert(QStringLiteral("modo"), answer == DialogButton::No
                                                     ? QStringLiteral("sintetico")
                                                     : QStringLiteral("analitico"));
    TFrmAnexo14 form(ex->dm(), r.run, ui);
    QCOMPARE(niveis(form.QueryAnexo13REC()), ativo);
    // With no Passivo rows, the Passivo list is only the blank first line.
    QCOMPARE(niveis(form.QueryAnexo13DES()), QStringList{"|      |0,00|0,00|0,00|0,00"});
    const QString page = report::textDump(form.report());
    // The Ativo total is 1000 + 500 + 80 = 1.580,00, while the Passivo header still prints with a
    // TOTAL of 0,00.
    QVERIFY2(page.contains(QStringLiteral("T O T A L | 1.580,00")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("P A S S I V O")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("TOTAL | 0,00")), qPrintable(page));
}

void tst_BalancoPatrimonial::oldModelLeaders_data()
{
    QTest::addColumn<QString>("balco");
    QTest::addColumn<qint64>("valor2");
    QTest::addColumn<bool>("excetoGrupo311");
    QTest::addColumn<bool>("drawn");
    // A sub-group with a non-zero amount draws its leader line, while an account row with zero
    // does not. Passing excetoGrupo311 suppresses it only for group 311's sub-group; without the
    // flag, 311100 is drawn like any other sub-group.
    QTest::newRow("sub-group") << "331100" << qint64(5000000) << false << true;
    QTest::newRow("no sub-group amount") << "331101" << qint64(0) << false << false;
    QTest::newRow("synthetic Ativo, group 311") << "311100" << qint64(5000000) << true << false;
    QTest::newRow("synthetic Ativo, other group") << "331100" << qint64(5000000) << true << true;
    QTest::newRow("Passivo keeps group 311's rule") << "311100" << qint64(5000000) << false << true;
}

void tst_BalancoPatrimonial::oldModelLeaders()
{
    QFETCH(QString, balco);
    QFETCH(qint64, valor2);
    QFETCH(bool, excetoGrupo311);
    QFETCH(bool, drawn);
    QCOMPARE(pontilhadoSubgrupo(balco, Money::fromRaw(valor2), excetoGrupo311), drawn);
}

void tst_BalancoPatrimonial::generatedExercise_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::newRow("analytic") << DialogButton::Yes;
    QTest::newRow("synthetic") << DialogButton::No;
}

void tst_BalancoPatrimonial::generatedExercise()
{
    QFETCH(DialogButton, answer);
    // The generated exercise carries its own data module and run; the mode is again set directly
    // in its options.
    GeneratedExercise ex;
    ScriptedInteraction ui;
    ex.run.options.insert(QStringLiteral("modo"), answer == DialogButton::No
                                                      ? QStringLiteral("sintetico")
                                                      : QStringLiteral("analitico"));
    TFrmBalancoPatrimonialBal form(*ex.dm, ex.run, ui);
    // More than three Ativo lines ensures the balance check covers a real chart, not a trivial
    // one.
    QVERIFY(form.CDSATIVO().recordCount() > 3);
    // Assets equal liabilities and equity.
    const Money ativo = somasAcumuladas(form.CDSATIVO()).back();
    QCOMPARE(somasAcumuladas(form.CDSPASSIVO()).back(), ativo);
    QVERIFY(ativo > Money());
    // Formatted with the same pattern the totals use, which puts negatives in parentheses. The
    // TOTAL GERAL string must appear exactly twice, once for each side.
    const QString geral
        = QStringLiteral("TOTAL GERAL | ") + formatFloat(QStringLiteral("#,0.00;(#,0.00)"), ativo);
    const QString page = report::textDump(form.report());
    QCOMPARE(page.count(geral), 2);
}

QTEST_MAIN(tst_BalancoPatrimonial)
#include "tst_balancopatrimonial.moc"
