// SPDX-License-Identifier: GPL-3.0-or-later

// A generated demo exercise is coherent: the ledger balances, the closing balances follow from
// it, the statements' sources agree with each other (the balance analysis prints no warning),
// the procedures agree with the tables; and the same seed gives the same database. A history of
// consecutive exercises opens each year with the closing of the one before.

#include "connection.h"
#include "demoexercise.h"
#include "inifile.h"
#include "preparedstatement.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::sql;
using namespace tessela::database;
using tessela::test::TempDatabase;

// The test class: initTestCase generates one demo exercise into m_db, and every check up to
// restosOfEveryStatus queries that same database, while the seed, folder and history tests build
// their own.
class tst_DemoExercise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ledgerBalances_data();
    void ledgerBalances();
    void closingFollowsLedger_data();
    void closingFollowsLedger();
    void balanceSheetBalances_data();
    void balanceSheetBalances();
    void summaryAccountsExist_data();
    void summaryAccountsExist();
    void balanceAnalysisShowsNoWarning();
    void collectionsMatchReceitaNivel();
    void calculaApagarMatchesCommitments();
    void restosOfEveryStatus_data();
    void restosOfEveryStatus();
    void sameSeedSameDatabase();
    void folderLayoutAndNoOverwrite();
    void historyOpensWithPreviousClosing();

private:
    Money saldo(const QString &balco);
    static QString checksum(Connection &c);

    // Holds the shared demo database, created in initTestCase and released in cleanupTestCase, so
    // every data-driven row reads the same generated year.
    std::unique_ptr<TempDatabase> m_db;
};

void tst_DemoExercise::initTestCase()
{
    // A database with no script; the fill call below puts the generated exercise into it.
    m_db = std::make_unique<TempDatabase>();
    // Year 2024, size S, seed 7; the checks below require more than 1500 commitments and more than
    // ten ledger entries per commitment.
    const DemoStatistics stats = DemoExercise({2024, DemoSize::S, 7}).fill(m_db->connection());
    QVERIFY(stats.commitments > 1500);
    QVERIFY(stats.ledgerEntries > 10 * stats.commitments);
}

void tst_DemoExercise::cleanupTestCase()
{
    // Resetting destroys the TempDatabase, which drops the database and removes its folder.
    m_db.reset();
}

Money tst_DemoExercise::saldo(const QString &balco)
{
    // The balance of one account of the chart CONPLA, found by its code.
    return m_db->connection().scalar("SELECT SALDO FROM CONPLA WHERE BALCO = ?", {balco}).toMoney();
}

void tst_DemoExercise::ledgerBalances_data()
{
    QTest::addColumn<int>("empresa"); // 0 = all
    QTest::addColumn<QString>("system");
    // Rows cover the whole ledger, each entity 1 to 4, and each first digit "1" to "4" across all
    // entities; an empty system string matches every code, since any code starts with the empty
    // string.
    QTest::newRow("whole ledger") << 0 << "";
    for (int e = 1; e <= 4; ++e)
        QTest::addRow("entity %d", e) << e << "";
    for (const char *s : {"1", "2", "3", "4"})
        QTest::addRow("system %s", s) << 0 << s;
}

void tst_DemoExercise::ledgerBalances()
{
    QFETCH(int, empresa);
    QFETCH(QString, system);
    Connection &c = m_db->connection();
    // The entity is bound twice because "(EMPRESA = ? OR ? = 0)" both matches it and turns the
    // filter off at 0; e.g. empresa 0 with system "2" sums every entity's entries whose BALCO
    // starts with 2.
    const QList<Value> params{empresa, empresa, system};
    const QString where = " WHERE (EMPRESA = ? OR ? = 0) AND BALCO STARTING WITH ?";
    const Money debit = c.scalar("SELECT SUM(DEBIT) FROM CONDIA" + where, params).toMoney();
    const Money credit = c.scalar("SELECT SUM(CREDI) FROM CONDIA" + where, params).toMoney();
    // Requiring a positive debit stops an empty selection from passing with two equal empty sums.
    QVERIFY(debit > Money());
    QCOMPARE(debit, credit);
}

void tst_DemoExercise::closingFollowsLedger_data()
{
    QTest::addColumn<bool>("perEntity");
    QTest::newRow("CONPLA") << false;
    QTest::newRow("CONPLA_VELQ") << true;
}

void tst_DemoExercise::closingFollowsLedger()
{
    // Every account at every level: debit and credit are the sums of the ledger entries under
    // its code, and SALDO is the balance on its side.
    QFETCH(bool, perEntity);
    Connection &c = m_db->connection();
    Transaction tx(c, Transaction::Access::ReadOnly);
    // CONPLA has one row per account and CONPLA_VELQ one per entity and account, so only the
    // latter selects EMPRESA; the constant 0 switches the entity filter off in the sums query.
    const QString table = perEntity ? "CONPLA_VELQ" : "CONPLA";
    ResultSet rs = c.prepare(tx, "SELECT " + QString(perEntity ? "EMPRESA" : "0")
                                     + ", BALCO, NATUREZA, DEBIT, CREDIT, SALDO FROM " + table)
                       .open(tx);
    // Prepared once in the read-only transaction and reopened with new parameters for each
    // account.
    PreparedStatement &sums
        = c.prepare(tx, "SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA "
                        "WHERE (EMPRESA = ? OR ? = 0) AND BALCO STARTING WITH ?");
    int accounts = 0;
    while (rs.next()) {
        const int empresa = rs.value(0).toInt();
        const QString balco = rs.value(1).toString();
        // Trailing zeros of a summary code are dropped so the prefix covers every account beneath
        // it: 310000 gives "31", 321000 gives "321", 321100 gives "3211", and 321101 stays whole.
        const QString prefix = balco.mid(2) == u"0000"  ? balco.left(2)
                               : balco.mid(3) == u"000" ? balco.left(3)
                               : balco.mid(4) == u"00"  ? balco.left(4)
                                                        : balco;
        ResultSet s = sums.open(tx, {empresa, empresa, prefix});
        QVERIFY(s.next());
        const Money debit = s.value(0).toMoney(), credit = s.value(1).toMoney();
        // The sums cursor is closed before the statement is opened again for the next account.
        s.close();
        QCOMPARE(rs.value("DEBIT").toMoney(), debit);
        QCOMPARE(rs.value("CREDIT").toMoney(), credit);
        // An account of nature "D" holds debit minus credit, any other credit minus debit; e.g.
        // debit 500 and credit 200 give 300 on a D account and -300 otherwise.
        const Money expected
            = rs.value("NATUREZA").toString() == u"D" ? debit - credit : credit - debit;
        QCOMPARE(rs.value("SALDO").toMoney(), expected);
        ++accounts;
    }
    // More than 100 accounts must have been checked, so an empty or tiny chart cannot pass.
    QVERIFY(accounts > 100);
}

void tst_DemoExercise::balanceSheetBalances_data()
{
    QTest::addColumn<QStringList>("ativo");
    QTest::addColumn<QStringList>("passivo");
    // Each row lists the accounts summed on each side; their balances must agree and the left side
    // must be positive.
    QTest::newRow("ativo real + saldo patrimonial")
        << QStringList{"310000", "330000", "350000"} << QStringList{"320000", "340000", "360000"};
    QTest::newRow("compensado") << QStringList{"370000"} << QStringList{"380000"};
    QTest::newRow("total geral") << QStringList{"310000", "330000", "350000", "370000"}
                                 << QStringList{"320000", "340000", "360000", "380000"};
    QTest::newRow("receita orçamentária 220000 = 141000")
        << QStringList{"220000"} << QStringList{"141000"};
    QTest::newRow("despesa orçamentária 210000 = 131000")
        << QStringList{"210000"} << QStringList{"131000"};
    // The balances of 321000 and 323000 together must equal the summary 320000.
    QTest::newRow("restos a pagar = passivo financeiro sem depósitos")
        << QStringList{"321000", "323000"} << QStringList{"320000"};
    QTest::newRow("variações ativas = passivas")
        << QStringList{"410000", "430000", "450000", "470000"}
        << QStringList{"420000", "440000", "460000", "480000"};
}

void tst_DemoExercise::balanceSheetBalances()
{
    QFETCH(QStringList, ativo);
    QFETCH(QStringList, passivo);
    // Both sums start from a default Money, the zero the comparisons below also use.
    Money left, right;
    for (const QString &a : ativo)
        left += saldo(a);
    for (const QString &p : passivo)
        right += saldo(p);
    QVERIFY(left > Money());
    QCOMPARE(left, right);
}

void tst_DemoExercise::summaryAccountsExist_data()
{
    QTest::addColumn<QString>("balco");
    // Summary accounts read by the balance analysis; each code must be present in CONPLA exactly
    // once.
    for (const char *code : {"111000", "121000", "131000", "141000", "261000", "220000", "240000",
                             "210000", "230000", "250000", "411000", "412000", "470000", "430000",
                             "421000", "422000", "462000", "440000", "310000", "334500", "330000",
                             "320000", "362000", "340000", "461000", "451000", "361101", "351101"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void tst_DemoExercise::summaryAccountsExist()
{
    QFETCH(QString, balco);
    // A count of exactly 1 catches both a missing account and a duplicated code.
    QCOMPARE(
        m_db->connection().scalar("SELECT COUNT(*) FROM CONPLA WHERE BALCO = ?", {balco}).toInt(),
        1);
}

void tst_DemoExercise::balanceAnalysisShowsNoWarning()
{
    // erro1: the available cash for the next exercise computed from the financial statement
    // equals 250000; erro2: and the cash of the bank accounts.
    const Money w
        = saldo("261000") + saldo("220000") + saldo("240000") - saldo("210000") - saldo("230000");
    QCOMPARE(w, saldo("250000"));
    // The same figure from the cash books: credits minus debits of ORDCAI up to 31.12.2024, only
    // for accounts that have a DESCON row.
    const Money cash
        = m_db->connection()
              .scalar("SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O "
                      "JOIN DESCON D ON D.CONTA = O.CONTA WHERE O.DTLAN <= '31.12.2024'")
              .toMoney();
    QCOMPARE(w, cash);
    // ERRO10: the economic result stands in 461000 (or 451000 for a deficit).
    const Money va = saldo("411000") + saldo("412000") + saldo("470000") + saldo("430000");
    const Money vp = saldo("421000") + saldo("422000") + saldo("462000") + saldo("440000");
    // Equal sides would leave neither 461000 nor 451000 to hold the result, so a tie fails.
    QVERIFY(va != vp);
    // For a surplus, 470000 and 462000 come out of their sides first; e.g. va 1000 with 470000 at
    // 100 and vp 700 with 462000 at 50 give 900 − 650 = 250 in 461000.
    if (va > vp)
        QCOMPARE(saldo("461000"), (va - saldo("470000")) - (vp - saldo("462000")));
    else
        QCOMPARE(saldo("451000"), (vp - saldo("462000")) - (va - saldo("470000")));
    // erro20: the net worth of the balance sheet stands in 361101 (or 351101).
    const Money at = saldo("310000") + saldo("334500") + saldo("330000");
    const Money pt = saldo("320000") + saldo("362000") + saldo("340000");
    // With the active side larger, e.g. at 1000 and pt 800 with 362000 at 50, 361101 must hold
    // 1000 − 800 − 50 = 150; otherwise 351101 holds pt − at.
    if (at > pt)
        QCOMPARE(at - pt - saldo("362000"), saldo("361101"));
    else
        QCOMPARE(pt - at, saldo("351101"));
}

void tst_DemoExercise::collectionsMatchReceitaNivel()
{
    Connection &c = m_db->connection();
    // All receipts in RECLAN dated up to the end of the year.
    const Money collected
        = c.scalar("SELECT SUM(VALOR) FROM RECLAN WHERE DTLAN <= '31.12.2024'").toMoney();
    QVERIFY(collected > Money());
    // RECEITA_NIVEL over the whole year must report that same total in ATUAL.
    QCOMPARE(c.scalar("SELECT SUM(ATUAL) FROM RECEITA_NIVEL('01.01.2024', '31.12.2024')").toMoney(),
             collected);
    // Line by line too, deductions (negative) included.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM RECEITA_NIVEL('01.01.2024', '31.12.2024') A "
                      "WHERE A.ATUAL <> (SELECT COALESCE(SUM(L.VALOR), 0) FROM RECLAN L WHERE "
                      "L.FICHA = A.FICHA)")
                 .toInt(),
             0);
    // At least one negative line must exist, so the deduction case really occurs in the data.
    QVERIFY(
        c.scalar("SELECT COUNT(*) FROM RECEITA_NIVEL('01.01.2024', '31.12.2024') WHERE ATUAL < 0")
            .toInt()
        > 0);
}

void tst_DemoExercise::calculaApagarMatchesCommitments()
{
    // Independently of the procedure: per commitment, committed (net of annulments) − paid.
    Connection &c = m_db->connection();
    // Annulments are DESPES rows pointing at their commitment through PKEMPA, so only rows with
    // PKEMPA NULL are commitments; e.g. committed 100, annulled -10 and paid 30 give DEVIDO 60.
    const QString expected
        = "SELECT E.PKEMP, E.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = "
          "E.PKEMP), 0)"
          " - COALESCE((SELECT SUM(P.VAPAG) FROM DESPAG P WHERE P.PKEMP = E.PKEMP), 0) AS DEVIDO "
          "FROM DESPES E WHERE E.PKEMPA IS NULL";
    // Counts listed commitments whose APAGAR differs from DEVIDO or is not split exactly into
    // PROCESSADO plus NPROCESSADO; none may remain.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2024') C JOIN (" + expected
                      + ") X ON X.PKEMP = C.PKEMP WHERE C.APAGAR <> X.DEVIDO "
                        "OR C.APAGAR <> C.PROCESSADO + C.NPROCESSADO")
                 .toInt(),
             0);
    // Every commitment with something to pay is listed, and only those.
    QCOMPARE(
        c.scalar("SELECT COUNT(*) FROM (" + expected + ") X WHERE X.DEVIDO <> 0").toInt(),
        c.scalar("SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2024') WHERE APAGAR <> 0").toInt());
    // What is still to pay is what the ledger carries as restos a pagar.
    QCOMPARE(c.scalar("SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.2024')").toMoney(),
             saldo("321000"));
}

void tst_DemoExercise::restosOfEveryStatus_data()
{
    QTest::addColumn<QString>("condition");
    // Each row is a WHERE fragment over procedure row A, commitment B and allocation C;
    // restosOfEveryStatus requires at least one match, so the demo holds every kind of resto.
    QTest::newRow("R: resto of the year before") << "C.EXTRA = 'S' AND C.BALCO LIKE '3211%'";
    QTest::newRow("E: wholly processed") << "C.EXTRA = 'N' AND A.NPROCESSADO = 0";
    QTest::newRow("N: not processed") << "C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO = 0";
    QTest::newRow("F: partly processed")
        << "C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO > 0";
    QTest::newRow("reserve commitment RD") << "B.TPEM = 'RD'";
    QTest::newRow("grant on element 41-43") << "A.ELEMENTO IN ('41', '42', '43')";
}

void tst_DemoExercise::restosOfEveryStatus()
{
    QFETCH(QString, condition);
    // The condition is appended to the query text as it stands, which is why it may use the
    // aliases A, B and C.
    const int rows
        = m_db->connection()
              .scalar("SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2024') A "
                      "JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = A.FICHA WHERE "
                      + condition)
              .toInt();
    // On failure the message names the condition that matched nothing.
    QVERIFY2(rows > 0, qPrintable(condition));
}

QString tst_DemoExercise::checksum(Connection &c)
{
    // Fingerprints of the ledger, commitments, receipts, supplier names in code order and every
    // account balance in code order; the products with LOTE, PKEMP and PKRECLAN make a sum change
    // when amounts move between rows, not only when totals change.
    QStringList parts;
    for (const char *q :
         {"SELECT COUNT(*) || ':' || SUM(DEBIT) || ':' || SUM(CAST(LOTE AS BIGINT) * DEBIT) FROM "
          "CONDIA",
          "SELECT COUNT(*) || ':' || SUM(VADEM) || ':' || SUM(PKEMP * VADEM) FROM DESPES",
          "SELECT COUNT(*) || ':' || SUM(VALOR * PKRECLAN) FROM RECLAN",
          "SELECT LIST(NOME, '|') FROM (SELECT NOME FROM DESFOR ORDER BY CODIF)",
          "SELECT LIST(BALCO || '=' || SALDO) FROM (SELECT BALCO, SALDO FROM CONPLA ORDER BY "
          "BALCO)"})
        parts << c.scalar(QString::fromLatin1(q)).toString();
    // The five parts are joined by '#' into one string compared as a whole.
    return parts.join(u'#');
}

void tst_DemoExercise::sameSeedSameDatabase()
{
    // Three fresh databases: the two filled with seed 11 must match exactly and the one with seed
    // 12 must differ.
    TempDatabase a, b, other;
    DemoExercise({2024, DemoSize::Tiny, 11}).fill(a.connection());
    DemoExercise({2024, DemoSize::Tiny, 11}).fill(b.connection());
    DemoExercise({2024, DemoSize::Tiny, 12}).fill(other.connection());
    const QString sum = checksum(a.connection());
    // A long checksum shows the queries returned data rather than empty parts.
    QVERIFY(sum.size() > 100);
    QCOMPARE(checksum(b.connection()), sum);
    QVERIFY(checksum(other.connection()) != sum);
}

void tst_DemoExercise::folderLayoutAndNoOverwrite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Year 2023, size Tiny, seed 3; createFolder writes the database under ARQ2023, with RTM,
    // TABDEF and VELQ.INI at the folder root.
    const DemoExercise demo({2023, DemoSize::Tiny, 3});
    demo.createFolder(dir.path());
    const QString database = dir.filePath("ARQ2023/VELQ2023.FDB");
    QVERIFY(QFileInfo::exists(database));
    QVERIFY(QFileInfo(dir.filePath("RTM")).isDir());
    QVERIFY(QFileInfo::exists(dir.filePath("TABDEF/Relatorio.rtf")));
    const IniFile ini(dir.filePath("VELQ.INI"));
    QCOMPARE(ini.readString(u"VELQ", u"Ano"), QStringLiteral("2023"));
    // Read with the default "?", which comes back only if the key is missing, so the empty result
    // shows the key is written empty.
    QCOMPARE(ini.readString(u"VELQ", u"Servidor", QStringLiteral("?")), QString());
    // The base path ends with a separator and the year folder is appended to it; canonical paths
    // are compared so symlinks or different spellings of the temporary folder do not matter.
    const QString base = ini.readString(u"VELQ", u"Caminho_Base_Dados");
    QVERIFY(base.endsWith(QDir::separator()));
    QCOMPARE(QFileInfo(base + "ARQ2023/VELQ2023.FDB").canonicalFilePath(),
             QFileInfo(database).canonicalFilePath());

    // A second createFolder on the same folder must throw DemoError and leave the database file's
    // modification time unchanged.
    const QDateTime written = QFileInfo(database).lastModified();
    QVERIFY_THROWS_EXCEPTION(DemoError, demo.createFolder(dir.path()));
    QCOMPARE(QFileInfo(database).lastModified(), written);
}

void tst_DemoExercise::historyOpensWithPreviousClosing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DemoExercise demo({2024, DemoSize::Tiny, 3});
    // From 2023 up to the demo's own year 2024, so two exercises; VELQ.INI must then name the last
    // one.
    const std::vector<DemoStatistics> years = demo.createHistory(dir.path(), 2023);
    QCOMPARE(years.size(), std::size_t(2));
    QCOMPARE(IniFile(dir.filePath("VELQ.INI")).readString(u"VELQ", u"Ano"), QStringLiteral("2024"));
    // Both years are opened directly by path, with the other parameters left at their defaults.
    ConnectionParams p;
    p.database = DemoExercise::databasePath(dir.path(), 2023);
    Connection before(p);
    before.open();
    p.database = DemoExercise::databasePath(dir.path(), 2024);
    Connection after(p);
    after.open();

    // Each bank account opens with what its cash book held on 31 December.
    const auto cashBooks = [](Connection &c, const QString &where) {
        // Balance per bank account as credits minus debits; accounts netting to zero are left out,
        // so they need no opening row in the next year.
        std::map<int, Money> out;
        Transaction tx(c, Transaction::Access::ReadOnly);
        ResultSet rs = c.prepare(tx, "SELECT CONTA, SUM(CREDI - DEBIT) FROM ORDCAI " + where
                                         + " GROUP BY CONTA")
                           .open(tx);
        while (rs.next())
            if (!rs.value(1).toMoney().isZero())
                out[rs.value(0).toInt()] = rs.value(1).toMoney();
        return out;
    };
    // The whole 2023 cash book, unfiltered; it must cover more than three accounts.
    const std::map<int, Money> closingCash = cashBooks(before, QString());
    QVERIFY(closingCash.size() > 3);
    // In 2024 only the opening rows, marked by HISTO 'SALDO ANTERIOR', must give the same map.
    QCOMPARE(cashBooks(after, "WHERE HISTO = 'SALDO ANTERIOR'"), closingCash);

    // The opening entries of the ledger carry every closing balance of the cash, the restos a
    // pagar, the goods, the dívida ativa, the funded debt, the deposits and the guarantees.
    for (const char *balco : {"311101", "311102", "311103", "321101", "321102", "323101", "331101",
                              "332101", "333101", "341101", "371101"}) {
        // Closing side: DEBIT − CREDIT of the 2023 chart; opening side: DEBIT − CREDI of the 2024
        // ledger rows with IE = 1. COALESCE gives 0 where a code has no row.
        const Money closing = before
                                  .scalar("SELECT COALESCE(SUM(DEBIT - CREDIT), 0) FROM CONPLA "
                                          "WHERE BALCO = ?",
                                          {QString::fromLatin1(balco)})
                                  .toMoney();
        const Money opening = after
                                  .scalar("SELECT COALESCE(SUM(DEBIT - CREDI), 0) FROM CONDIA "
                                          "WHERE IE = 1 AND BALCO = ?",
                                          {QString::fromLatin1(balco)})
                                  .toMoney();
        // The account code is printed on failure.
        QVERIFY2(opening == closing, balco);
    }
    // 321102 must carry a balance, so the restos a pagar carried over are not just zero on both
    // sides.
    QVERIFY(!before.scalar("SELECT SALDO FROM CONPLA WHERE BALCO = '321102'").toMoney().isZero());
    // The years differ.
    QVERIFY(before.scalar("SELECT SUM(VALOR) FROM RECLAN").toMoney()
            != after.scalar("SELECT SUM(VALOR) FROM RECLAN").toMoney());
    // Nothing is replaced.
    QVERIFY_THROWS_EXCEPTION(DemoError, demo.createHistory(dir.path(), 2023));
}

QTEST_GUILESS_MAIN(tst_DemoExercise)
#include "tst_demoexercise.moc"
