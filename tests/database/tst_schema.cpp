// SPDX-License-Identifier: GPL-3.0-or-later

// The procedures, keys and view of the exercise database on small hand-made rows.

#include "connection.h"
#include "preparedstatement.h"
#include "schema.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::sql;
using tessela::database::Schema;
using tessela::test::TempDatabase;

// Every test function and data row gets its own empty database with the schema from init, so rows
// inserted by one never reach another.
class tst_Schema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void calculaApagar_data();
    void calculaApagar();
    void receitaNivelLevelsAndAmounts();
    void deductionsProcedureTakesOnly95();
    void keysAssignedByTheDatabase();
    void setContextoAndPaymentsView();

private:
    std::unique_ptr<TempDatabase> m_db;
};

void tst_Schema::init()
{
    m_db = std::make_unique<TempDatabase>();
    // Schema::create builds the tables, procedures and view before each test.
    Schema::create(m_db->connection());
}

void tst_Schema::cleanup()
{
    m_db.reset();
}

void tst_Schema::calculaApagar_data()
{
    // Amounts are decimal strings turned into Money; "0" means no row of that kind is inserted,
    // and empty expected amounts go with rows that are not listed.
    QTest::addColumn<QString>("vadem");
    QTest::addColumn<QString>("annulled");
    QTest::addColumn<QString>("liquidated");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("apagar");
    QTest::addColumn<QString>("processado");
    QTest::addColumn<QString>("nprocessado");
    // Amounts as of 31.12; a movement dated 2025 never counts (added by the test).
    QTest::newRow("open, nothing liquidated") << "100.00"
                                              << "0"
                                              << "0"
                                              << "0" << true << "100.00"
                                              << "0.00"
                                              << "100.00";
    // Traced: 100 committed less 10 annulled leaves 90, less 30 paid leaves APAGAR 60; 50
    // liquidated less 30 paid is PROCESSADO 20, and 60 − 20 is NPROCESSADO 40.
    QTest::newRow("partly annulled and paid") << "100.00"
                                              << "10.00"
                                              << "50.00"
                                              << "30.00" << true << "60.00"
                                              << "20.00"
                                              << "40.00";
    QTest::newRow("liquidated, unpaid") << "80.50"
                                        << "0"
                                        << "80.50"
                                        << "0" << true << "80.50"
                                        << "80.50"
                                        << "0.00";
    // Fully paid or fully annulled commitments leave nothing to pay and give no row.
    QTest::newRow("paid in full") << "100.00"
                                  << "0"
                                  << "100.00"
                                  << "100.00" << false << ""
                                  << ""
                                  << "";
    QTest::newRow("wholly annulled") << "100.00"
                                     << "100.00"
                                     << "0"
                                     << "0" << false << ""
                                     << ""
                                     << "";
}

void tst_Schema::calculaApagar()
{
    QFETCH(QString, vadem);
    QFETCH(QString, annulled);
    QFETCH(QString, liquidated);
    QFETCH(QString, paid);
    QFETCH(bool, listed);
    Connection &c = m_db->connection();
    // The parsed optional is dereferenced at once, so every amount string in the table must be a
    // valid decimal.
    const auto money = [](const QString &s) {
        return Value(*Money::fromDecimalString(s));
    };
    c.execute(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 7, 3, '2024-03-01', ?)",
        {money(vadem)});
    if (annulled != u"0")
        c.execute("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM) VALUES (2, 1, 7, "
                  "'2024-04-01', ?)",
                  {money(QStringLiteral("-") + annulled)});
    if (liquidated != u"0")
        c.execute("INSERT INTO DESLIQ VALUES (1, 1, '2024-05-01', ?)", {money(liquidated)});
    if (paid != u"0")
        c.execute("INSERT INTO DESPAG VALUES (1, 1, '2024-06-01', ?, 1)", {money(paid)});
    // Movements after the date and a commitment of the next year stay out.
    c.execute("INSERT INTO DESPAG VALUES (2, 1, '2025-01-10', 1, 1)");
    c.execute("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (3, 1, '2025-01-02', 999)");

    Transaction tx(c, Transaction::Access::ReadOnly);
    ResultSet rs = c.prepare(tx, "SELECT PKEMP, NEMPG, APAGAR, PROCESSADO, NPROCESSADO FROM "
                                 "CALCULA_APAGAR('31.12.2024')")
                       .open(tx);
    // Whether a first row exists must match listed; the final !rs.next() then checks commitment 1
    // is the only row.
    QCOMPARE(rs.next(), listed);
    if (!listed)
        return;
    // Expected amounts are fetched only for listed rows, whose strings are not empty.
    QFETCH(QString, apagar);
    QFETCH(QString, processado);
    QFETCH(QString, nprocessado);
    QCOMPARE(rs.value("PKEMP").toInt(), 1);
    QCOMPARE(rs.value("NEMPG").toInt(), 7);
    QCOMPARE(rs.value("APAGAR").toMoney(), *Money::fromDecimalString(apagar));
    QCOMPARE(rs.value("PROCESSADO").toMoney(), *Money::fromDecimalString(processado));
    QCOMPARE(rs.value("NPROCESSADO").toMoney(), *Money::fromDecimalString(nprocessado));
    QVERIFY(!rs.next());
}

void tst_Schema::receitaNivelLevelsAndAmounts()
{
    Connection &c = m_db->connection();
    // IPTU - Principal sits at level 7 with parents at levels 1 to 5 and none at 6; allocation 5
    // has forecast 1000, an addition of 200 in 2024 and receipts of 300 (January), 400 (March) and
    // 50 (2025).
    c.executeScript(QStringLiteral(R"(
INSERT INTO RECTAB VALUES ('1000.00.00.00', 'Receitas Correntes', 1);
INSERT INTO RECTAB VALUES ('1100.00.00.00', 'Receita Tributária', 2);
INSERT INTO RECTAB VALUES ('1110.00.00.00', 'Impostos', 3);
INSERT INTO RECTAB VALUES ('1112.00.00.00', 'Impostos sobre o Patrimônio', 4);
INSERT INTO RECTAB VALUES ('1112.02.00.00', 'IPTU', 5);
INSERT INTO RECTAB VALUES ('1112.02.00.01', 'IPTU - Principal', 7);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, PREVISAO) VALUES (5, '1112.02.00.01', 'N', 1, 1000);
INSERT INTO RECALP VALUES (1, 5, 200, '2024-07-01');
INSERT INTO RECALP VALUES (2, 5, 999, '2025-01-01');
INSERT INTO RECLAN VALUES (1, 5, '2024-01-15', 300, 1);
INSERT INTO RECLAN VALUES (2, 5, '2024-03-10', 400, 1);
INSERT INTO RECLAN VALUES (3, 5, '2025-01-10', 50, 1);
)"));
    // The period runs from 01.03.2024 to 31.12.2024.
    Transaction tx(c, Transaction::Access::ReadOnly);
    ResultSet rs
        = c.prepare(tx, "SELECT * FROM RECEITA_NIVEL('01.03.2024', '31.12.2024')").open(tx);
    QVERIFY(rs.next());
    QCOMPARE(rs.value("FICHA").toInt(), 5);
    const QStringList codes
        = {"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.02.00.00", "",
           "1112.02.00.01"};
    for (int level = 1; level <= 7; ++level)
        QCOMPARE(rs.value(QStringLiteral("N%1").arg(level)).toString(), codes[level - 1]);
    // The missing level 6 comes back as NULL code and name, which toString turns into the empty
    // string listed in codes.
    QVERIFY(rs.value("N6").isNull());
    QVERIFY(rs.value("NOME6").isNull());
    QCOMPARE(rs.value("NOME5").toString(), QStringLiteral("IPTU"));
    QCOMPARE(rs.value("NOME7").toString(), QStringLiteral("IPTU - Principal"));
    // MES 400 is only the March receipt inside the period, while ATUAL 700 also counts January's
    // 300; the 2025 receipt stays out of both.
    QCOMPARE(rs.value("MES").toMoney(), Money::fromCents(40000));
    QCOMPARE(rs.value("ATUAL").toMoney(), Money::fromCents(70000));
    // ORCADA_ATUAL 1200 is the 1000 forecast plus the 200 added in 2024, leaving out the 2025
    // addition.
    QCOMPARE(rs.value("ORCADA_INICIAL").toMoney(), Money::fromCents(100000));
    QCOMPARE(rs.value("ORCADA_ATUAL").toMoney(), Money::fromCents(120000));
    // Receipts fall short, so DIF_MAIS is zero, DIF_MENOS is 1200 − 700 = 500 and
    // DIF_MENOS_INICIAL is 1000 − 700 = 300.
    QCOMPARE(rs.value("DIF_MAIS").toMoney(), Money());
    QCOMPARE(rs.value("DIF_MENOS").toMoney(), Money::fromCents(50000));
    QCOMPARE(rs.value("DIF_MENOS_INICIAL").toMoney(), Money::fromCents(30000));
    QVERIFY(!rs.next());
}

void tst_Schema::deductionsProcedureTakesOnly95()
{
    Connection &c = m_db->connection();
    // Three allocations: a plain revenue code, one starting with 95 and one with 97; only 2 comes
    // back from the deductions procedure, while RECEITA_NIVEL lists all three.
    c.executeScript(QStringLiteral(R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, PREVISAO) VALUES (1, '1113.05.01.01', 'N', 100);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, PREVISAO) VALUES (2, '9511.13.05.01', 'N', -1);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, PREVISAO) VALUES (3, '9717.21.01.02', 'N', -20);
)"));
    Transaction tx(c, Transaction::Access::ReadOnly);
    ResultSet rs
        = c.prepare(tx, "SELECT FICHA FROM RECEITA_NIVEL_DEDUCOES_TCE('01.01.2024', '31.12.2024')")
              .open(tx);
    QVERIFY(rs.next());
    QCOMPARE(rs.value("FICHA").toInt(), 2);
    QVERIFY(!rs.next());
    // This scalar runs inside the already open read-only transaction.
    QCOMPARE(c.scalar(tx, "SELECT COUNT(*) FROM RECEITA_NIVEL('01.01.2024', '31.12.2024')").toInt(),
             3);
}

void tst_Schema::keysAssignedByTheDatabase()
{
    Connection &c = m_db->connection();
    // The key -1 is given twice and both inserts succeed, stored as 1 and 2, so a negative key is
    // replaced by one the database assigns.
    c.execute("INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB) VALUES (-1, 0, -1)");
    c.execute("INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB) VALUES (-1, 0, -1)");
    QCOMPARE(c.scalar("SELECT LIST(PK_TAB_TRANSP_WEB) FROM (SELECT PK_TAB_TRANSP_WEB FROM "
                      "TAB_TRANSP_WEB ORDER BY 1)")
                 .toString(),
             QStringLiteral("1,2"));
    // Likewise -537 in an empty RB_RELATORIOS is stored as 1.
    c.execute("INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, PASTA, CODIGO, NOME, TIPO, MODIFICADO) "
              "VALUES (-537, 0, 0, 'Meu layout', 1, CURRENT_TIMESTAMP)");
    QCOMPARE(c.scalar("SELECT PK_RB_RELATORIOS FROM RB_RELATORIOS").toInt(), 1);
}

void tst_Schema::setContextoAndPaymentsView()
{
    Connection &c = m_db->connection();
    // SET_CONTEXTO stores the pair in the USER_SESSION context, read back with RDB$GET_CONTEXT on
    // the same connection.
    c.execute("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1')");
    QCOMPARE(c.scalar("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE").toString(),
             QStringLiteral("-1"));
    // A payment of 12.34 for PKEMP 42 must appear through VIEWVAPAG as exactly 1234 cents.
    c.execute("INSERT INTO DESPAG VALUES (1, 42, '2024-02-03', 12.34, 1)");
    QCOMPARE(
        c.scalar("SELECT VAPAG FROM VIEWVAPAG WHERE PKEMP = 42 AND DTPAG = '2024-02-03'").toMoney(),
        Money::fromCents(1234));
}

QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
