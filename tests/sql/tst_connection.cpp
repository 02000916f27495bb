// SPDX-License-Identifier: GPL-3.0-or-later

// Connections, transactions, statements and values against a real Firebird database, embedded and,
// when a server is configured, over the network.

#include "connection.h"
#include "error.h"
#include "fbapi.h"
#include "preparedstatement.h"
#include "tempdatabase.h"
#include "transaction.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::sql;
using tessela::test::TempDatabase;

namespace {

const char *const Schema = R"(
CREATE TABLE T (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(40),
  COD CHAR(3),
  VALOR NUMERIC(15,2),
  TAXA DOUBLE PRECISION,
  GRANDE BIGINT,
  DATA DATE,
  MOMENTO TIMESTAMP,
  TEXTO BLOB SUB_TYPE 1,
  FOTO BLOB SUB_TYPE 0
);
SET TERM ^ ;
CREATE PROCEDURE DOBRO (N INTEGER) RETURNS (I INTEGER, D NUMERIC(15,2))
AS
BEGIN
  I = 1;
  WHILE (I <= N) DO
  BEGIN
    D = I * 2.5;  -- a comment with a ; inside
    SUSPEND;
    I = I + 1;
  END
END^
SET TERM ; ^
/* the literal below holds the terminator */
INSERT INTO T (ID, NOME) VALUES (0, 'a;b');
)";

} // namespace

// Every test builds its own TempDatabase from Schema, so no test depends on another's rows. Each
// test runs once per global data row.
class tst_Connection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two global rows make every test run against the embedded engine first and then against a
    // server.
    void initTestCase_data();
    void init();
    void valuesRoundTrip();
    void numericIsExact();
    void accentsAndRefusedCharacters();
    void cursorsAndProcedures();
    void statementCacheReusesAndNests();
    void statementCacheKeepsTheRecentlyUsed();
    void transactionRollsBackUnlessCommitted();
    void catalogueQuestions();
    void affectedRows();
    void errorsCarryServerText();
    void trialOpen();
    void secondConnectionWithoutCharset();

private:
    // Set by init from the current global row and passed to each TempDatabase, so a test reads
    // which mode it is in here.
    bool m_server = false;
};

void tst_Connection::initTestCase_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("embedded") << false;
    QTest::newRow("server") << true;
}

// Runs before each test function. Only the server row can be skipped, and only when no server host
// is configured; why holds the reason that is printed.
void tst_Connection::init()
{
    QFETCH_GLOBAL(bool, server);
    m_server = server;
    QString why;
    if (server && TempDatabase::serverHost(&why).isEmpty())
        QSKIP(qPrintable(why));
}

// Each value sits at an edge of its type. The date is a leap day, the timestamp carries
// milliseconds, and 9007199254740993 (2^53 + 1) has no exact double, so it survives only if BIGINT
// never passes through a double. The text and blob are tens of kilobytes long. Row 2 sets only ID,
// so every other column reads back as null.
void tst_Connection::valuesRoundTrip()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    const QDate date(2024, 2, 29);
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 58, 123));
    // Bytes i * 7 wrap around and include zeros, so a blob that stops at the first NUL or changes
    // bytes would fail.
    QByteArray picture(70000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    const QString longText = QString::fromUtf8("Relatório ").repeated(5000);
    c.execute(QStringLiteral(
                  "INSERT INTO T (ID, NOME, COD, VALOR, TAXA, GRANDE, DATA, MOMENTO, TEXTO, FOTO) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {1, QStringLiteral("Câmara"), QStringLiteral("R"), Money::fromCents(123456789), 0.1,
               std::int64_t(9007199254740993), date, moment, longText, Binary{picture}});
    c.execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2});

    Transaction tx(c, Transaction::Access::ReadOnly);
    ResultSet rs
        = c.prepare(tx, QStringLiteral("SELECT ID, NOME, COD, VALOR, TAXA, GRANDE, DATA, MOMENTO, "
                                       "TEXTO, FOTO FROM T WHERE ID > 0 ORDER BY ID"))
              .open(tx);
    QVERIFY(rs.next());
    QCOMPARE(rs.value("NOME").toString(), QStringLiteral("Câmara"));
    QCOMPARE(rs.value("cod").toString(), QStringLiteral("R  ")); // CHAR keeps its padding
    QCOMPARE(rs.value("VALOR").toMoney(), Money::fromCents(123456789));
    QCOMPARE(rs.value("TAXA").toDouble(), 0.1);
    QCOMPARE(rs.value("GRANDE").toInt64(), std::int64_t(9007199254740993));
    QCOMPARE(rs.value("DATA").toDate(), date);
    QCOMPARE(rs.value("MOMENTO").toDateTime(), moment);
    QCOMPARE(rs.value("TEXTO").toString(), longText);
    QCOMPARE(rs.value("FOTO").toBytes(), picture);
    QCOMPARE(rs.value("FOTO").kind(), Value::Kind::Binary);
    QVERIFY(rs.next());
    // Starts at 1 to skip ID, the only column row 2 sets.
    for (int i = 1; i < rs.columnCount(); ++i)
        QVERIFY2(rs.value(i).isNull(), qPrintable(rs.columns()[size_t(i)].alias));
    // A null NUMERIC reads as a default, zero Money rather than throwing.
    QCOMPARE(rs.value("VALOR").toMoney(), Money());
    QVERIFY(!rs.next());
    // Asked again after the end, the cursor keeps answering false.
    QVERIFY(!rs.next());
}

// Numeric{10, 2} is 10 at scale 2, that is 0.10. A thousand of them must sum to exactly 100.00,
// which is 10000 cents.
void tst_Connection::numericIsExact()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    // Sums of many cents that a double would drift on stay exact.
    Transaction tx(c);
    // Prepared once and executed 1000 times inside one transaction, which is committed before the
    // sum is read.
    PreparedStatement &ins
        = c.prepare(tx, QStringLiteral("INSERT INTO T (ID, VALOR) VALUES (?, ?)"));
    for (int i = 1; i <= 1000; ++i)
        ins.execute(tx, {i, Numeric{10, 2}}); // 0.10
    tx.commit();
    const Value sum = c.scalar(QStringLiteral("SELECT SUM(VALOR) FROM T"));
    QCOMPARE(sum.kind(), Value::Kind::Numeric);
    QCOMPARE(sum.toMoney(), Money::fromCents(10000));
    // The NUMERIC text form uses a dot and exactly the column's scale.
    QCOMPARE(sum.toString(), QStringLiteral("100.00"));
    // A NUMERIC parameter with more decimals than the column is rounded by the server.
    c.execute(QStringLiteral("UPDATE T SET VALOR = ? WHERE ID = 1"), {Money::fromRaw(-12345)});
    QCOMPARE(c.scalar(QStringLiteral("SELECT VALOR FROM T WHERE ID = 1")).toMoney(),
             Money::fromCents(-123));
    // A value between -1 and 0 keeps its sign in the text form, even though the integer part is
    // zero.
    QCOMPARE(c.scalar(QStringLiteral("SELECT CAST(-0.05 AS NUMERIC(15,2)) FROM RDB$DATABASE"))
                 .toString(),
             QStringLiteral("-0.05"));
}

// The text mixes Portuguese accents with the en dash, curly quotes and the euro sign, so the
// string is held in Windows-1252, not just Latin-1.
void tst_Connection::accentsAndRefusedCharacters()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    const QString text = QString::fromUtf8("Previsão – “Orçamentária” €ÇÃÕ");
    c.execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, ?)"), {text});
    QCOMPARE(c.scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 1")).toString(), text);
    // CHAR_LENGTH counts characters, not bytes. It equals the QString size because every character
    // here is a single UTF-16 unit.
    QCOMPARE(c.scalar(QStringLiteral("SELECT CHAR_LENGTH(NOME) FROM T WHERE ID = 1")).toInt(),
             int(text.size()));
    // Accents in the statement text itself.
    QCOMPARE(c.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM T WHERE NOME = 'Previsão – “Orçamentária” €ÇÃÕ'"))
                 .toInt(),
             1);
    // A character Windows-1252 cannot hold is refused, never written as '?'.
    QVERIFY_THROWS_EXCEPTION(Error,
                             c.execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, ?)"),
                                       {QString::fromUtf8("ação ✓")}));
    // The refused insert left no row behind.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = 2")).toInt(), 0);
}

void tst_Connection::cursorsAndProcedures()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    // Only a script split that kept the literal intact would store 'a;b' whole.
    QCOMPARE(c.scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 0")).toString(),
             QStringLiteral("a;b"));
    Transaction tx(c, Transaction::Access::ReadOnly);
    // A selectable procedure is prepared like a query: it reports columns, and the second column
    // carries NUMERIC's scale.
    PreparedStatement &proc = c.prepare(tx, QStringLiteral("SELECT I, D FROM DOBRO(?)"));
    QVERIFY(proc.isSelect());
    QCOMPARE(proc.columns().size(), size_t(2));
    QCOMPARE(proc.columns()[1].kind, Value::Kind::Numeric);
    QCOMPARE(proc.columns()[1].scale, 2);
    // With N = 4 the procedure yields I = 1..4 and D = 2.5, 5, 7.5, 10. D sums to 25.00, which is
    // 2500 cents.
    ResultSet rs = proc.open(tx, {4});
    Money total;
    int rows = 0;
    while (rs.next()) {
        ++rows;
        QCOMPARE(rs.int64At(0), std::int64_t(rows));
        total += rs.value(1).toMoney();
    }
    QCOMPARE(rows, 4);
    QCOMPARE(total, Money::fromCents(2500));
    // A parameter count that does not match is an error, not a crash.
    QVERIFY_THROWS_EXCEPTION(Error, proc.open(tx, {}));
}

// On one connection and transaction, the same text returns the same PreparedStatement object.
void tst_Connection::statementCacheReusesAndNests()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    Transaction tx(c);
    const QString text = QStringLiteral("SELECT I FROM DOBRO(?)");
    PreparedStatement &a = c.prepare(tx, text);
    PreparedStatement &b = c.prepare(tx, text);
    QCOMPARE(&a, &b);
    // The same cached statement opened again while its first cursor is still open.
    ResultSet outer = a.open(tx, {3});
    // The outer cursor gives 3 rows and each inner open gives 2, for 6 pairs. The inner open must
    // not disturb the outer cursor on the same cached statement.
    int pairs = 0;
    while (outer.next()) {
        ResultSet inner = c.prepare(tx, text).open(tx, {2});
        while (inner.next())
            ++pairs;
    }
    QCOMPARE(pairs, 6);
    // Kinds of bound values may change from one execution to the next.
    PreparedStatement &ins
        = c.prepare(tx, QStringLiteral("INSERT INTO T (ID, NOME, VALOR) VALUES (?, ?, ?)"));
    ins.execute(tx, {10, QStringLiteral("x"), 1.5});
    ins.execute(tx, {11, Value(), Numeric{-250, 2}});
    // Strings are accepted for INTEGER and NUMERIC parameters. The 40-character name just fits
    // VARCHAR(40).
    ins.execute(tx, {QStringLiteral("12"), QString(300, QLatin1Char('y')).left(40),
                     QStringLiteral("7.25")});
    tx.commit();
    // The sum is 1.50 - 2.50 + 7.25 = 6.25, which is 625 cents.
    QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(VALOR) FROM T WHERE ID >= 10")).toMoney(),
             Money::fromCents(625));
    QVERIFY(c.scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 11")).isNull());
}

// Texts that carry a scope's codes and dates differ from run to run: the cache keeps the most
// recently used once the connection's last transaction ends, and never a statement being read.
void tst_Connection::statementCacheKeepsTheRecentlyUsed()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    // Counts the statements the server holds prepared for this attachment. The counting query is
    // one of them.
    const auto preparedOnConnection = [&c] {
        return c
            .scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS "
                                   "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
            .toInt64();
    };
    const QString hotText = QStringLiteral("SELECT NOME FROM T WHERE ID = ?");
    const QString readText = QStringLiteral("SELECT I FROM DOBRO(?)");
    Transaction reading(c, Transaction::Access::ReadOnly);
    PreparedStatement &read = c.prepare(reading, readText);
    ResultSet rows = read.open(reading, {3});
    QVERIFY(rows.next());
    PreparedStatement *hot = nullptr;
    // Each pass prepares hotText again and one SELECT whose text is new, so 20 more distinct
    // statements pile up than the limit allows.
    for (int i = 0; i < detail::StatementCacheLimit + 20; ++i) {
        Transaction tx(c, Transaction::Access::ReadOnly);
        PreparedStatement &h = c.prepare(tx, hotText);
        // hotText must keep returning the object from the first pass.
        QVERIFY(!hot || &h == hot);
        hot = &h;
        c.scalar(tx, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
        tx.commit();
    }
    // Until the reading transaction ends every statement stays (with the count's own); then as
    // many as the limit: the statement whose cursor is open and the most recently used.
    QCOMPARE(preparedOnConnection(), detail::StatementCacheLimit + 20 + 3);
    // Committing the last active transaction is what lets the cache trim itself.
    reading.commit();
    QCOMPARE(preparedOnConnection(), detail::StatementCacheLimit);
    Transaction tx(c, Transaction::Access::ReadOnly);
    // The statement whose cursor is still open survives the trim, and so does the most recently
    // used one.
    QCOMPARE(&c.prepare(tx, readText), &read);
    QCOMPARE(&c.prepare(tx, hotText), hot);
    for (int i = 0; i < 10; ++i)
        c.scalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i + 1000));
    // While a transaction of the connection is active, nothing goes.
    QCOMPARE(preparedOnConnection(), detail::StatementCacheLimit + 10);
    // Even after this commit, rows is still open on the committed reading transaction. The count
    // is checked only after it is closed.
    tx.commit();
    rows.close();
    QCOMPARE(preparedOnConnection(), detail::StatementCacheLimit);
}

// A Transaction left without commit rolls back when it goes out of scope.
void tst_Connection::transactionRollsBackUnlessCommitted()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    {
        Transaction tx(c);
        c.execute(tx, QStringLiteral("INSERT INTO T (ID) VALUES (5)"));
        QCOMPARE(c.scalar(tx, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = 5")).toInt(), 1);
    } // no commit
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = 5")).toInt(), 0);
    {
        Transaction tx(c);
        c.execute(tx, QStringLiteral("INSERT INTO T (ID) VALUES (6)"));
        tx.commit();
        QVERIFY(!tx.isActive());
        // A finished transaction refuses a second commit with an Error.
        QVERIFY_THROWS_EXCEPTION(Error, tx.commit());
    }
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = 6")).toInt(), 1);
    // A key violation leaves the transaction usable and nothing half-written.
    Transaction tx(c);
    // ID 6 is already committed, so this insert is a key violation.
    QVERIFY_THROWS_EXCEPTION(Error, c.execute(tx, QStringLiteral("INSERT INTO T (ID) VALUES (6)")));
    c.execute(tx, QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
    tx.rollback();
    // The rows left are ID 0 from the schema and the committed ID 6. ID 5 was never committed and
    // ID 7 was rolled back.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
}

void tst_Connection::catalogueQuestions()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    // Table and column names are matched case-insensitively, while FINAL is simply absent.
    QVERIFY(c.relationExists(QStringLiteral("t")));
    QVERIFY(!c.relationExists(QStringLiteral("FINAL")));
    QVERIFY(c.columnExists(QStringLiteral("T"), QStringLiteral("valor")));
    QVERIFY(!c.columnExists(QStringLiteral("T"), QStringLiteral("PCASP")));
    QVERIFY(c.procedureExists(QStringLiteral("DOBRO")));
    // The script's UPDATE uses the column its own ALTER just added, so statements run in order
    // with the DDL already applied.
    c.executeScript(QStringLiteral("ALTER TABLE T ADD PCASP CHAR(1);\nUPDATE T SET PCASP = 'S';"));
    QVERIFY(c.columnExists(QStringLiteral("T"), QStringLiteral("PCASP")));
    QCOMPARE(c.scalar(QStringLiteral("SELECT PCASP FROM T WHERE ID = 0")).toString(),
             QStringLiteral("S"));
}

// The running count of T's rows drives the numbers below.
void tst_Connection::affectedRows()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    Transaction tx(c);
    QCOMPARE(c.execute(tx, QStringLiteral("INSERT INTO T (ID, VALOR) VALUES (?, 1)"), {1}),
             std::int64_t(1));
    QCOMPARE(c.execute(tx, QStringLiteral("INSERT INTO T (ID, VALOR) VALUES (?, 1)"), {2}),
             std::int64_t(1));
    // T holds IDs 0, 1 and 2, so the copy adds IDs 10, 11 and 12: 3 rows.
    QCOMPARE(
        c.execute(tx, QStringLiteral("INSERT INTO T (ID, VALOR) SELECT ID + 10, VALOR FROM T")),
        std::int64_t(3));
    // IDs 10, 11 and 12 are above 5, so 3 rows change.
    QCOMPARE(c.execute(tx, QStringLiteral("UPDATE T SET VALOR = 2 WHERE ID > ?"), {5}),
             std::int64_t(3));
    QCOMPARE(c.execute(tx, QStringLiteral("DELETE FROM T WHERE ID = ?"), {99}), std::int64_t(0));
    // EXECUTE PROCEDURE reports no affected rows.
    QCOMPARE(c.execute(tx, QStringLiteral("EXECUTE PROCEDURE DOBRO(1)")), std::int64_t(0));
    tx.commit();
}

// Each Error carries the server's own message. For an unknown column it also carries SQLCODE -206.
void tst_Connection::errorsCarryServerText()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    Connection &c = db.connection();
    Transaction tx(c);
    try {
        c.prepare(tx, QStringLiteral("SELECT NADA FROM T"));
        QFAIL("an unknown column prepared");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QLatin1String("Column unknown")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("NADA")), qPrintable(e.message()));
        QCOMPARE(e.sqlCode(), -206);
    }
    try {
        // ID 0 already exists from the schema script.
        c.execute(tx, QStringLiteral("INSERT INTO T (ID) VALUES (0)"));
        QFAIL("a duplicate key was accepted");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY")),
                 qPrintable(e.message()));
    }
    try {
        // A failing script's message names the statement that failed.
        c.executeScript(QStringLiteral("CREATE TABLE X (A INTEGER);\nCREATE TABLE X (A INTEGER);"));
        QFAIL("a repeated table was created");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QLatin1String("CREATE TABLE X")), qPrintable(e.message()));
    }
}

// tryOpen returns false and fills error with the reason instead of throwing. The success case
// leaves error empty.
void tst_Connection::trialOpen()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    QString error;
    QVERIFY(Connection::tryOpen(db.params(), &error));
    QVERIFY(error.isEmpty());

    ConnectionParams missing = db.params();
    // Only the file name changes, and the reason must name it.
    missing.database.replace(QLatin1String("TEST.FDB"), QLatin1String("NADA.FDB"));
    QVERIFY(!Connection::tryOpen(missing, &error));
    QVERIFY2(error.contains(QLatin1String("NADA.FDB")), qPrintable(error));

    ConnectionParams badLibrary = db.params();
    badLibrary.clientLibrary = QStringLiteral("/nonexistent/libfbclient.so");
    QVERIFY(!Connection::tryOpen(badLibrary, &error));
    QVERIFY2(error.contains(QLatin1String("biblioteca cliente")), qPrintable(error));

    if (m_server) {
        ConnectionParams wrongPassword = db.params();
        wrongPassword.password = QStringLiteral("errada");
        QVERIFY(!Connection::tryOpen(wrongPassword, &error));
        QVERIFY2(error.contains(QLatin1String("password")), qPrintable(error));

        // Nothing is assumed to listen on port 3999, so the test requires only that some reason is
        // given.
        ConnectionParams unreachable = db.params();
        unreachable.database
            = QStringLiteral("127.0.0.1/3999:") + db.folder() + QStringLiteral("/TEST.FDB");
        QVERIFY(!Connection::tryOpen(unreachable, &error));
        QVERIFY2(!error.isEmpty(), "no reason given");
    }
}

void tst_Connection::secondConnectionWithoutCharset()
{
    TempDatabase db(QString::fromUtf8(Schema), m_server);
    db.connection().execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, ?)"),
                            {QString::fromUtf8("Exercício")});
    ConnectionParams p = db.params();
    // An empty charset opens the connection with NONE. Text written through the first connection
    // must still read back, and the second connection's writes must be readable by the first.
    p.charset.clear(); // NONE, as on the second connection
    Connection second(p);
    second.open();
    QCOMPARE(second.scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 1")).toString(),
             QString::fromUtf8("Exercício"));
    second.execute(QStringLiteral("UPDATE T SET NOME = ? WHERE ID = 1"),
                   {QString::fromUtf8("Ação")});
    QCOMPARE(db.connection().scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 1")).toString(),
             QString::fromUtf8("Ação"));
}

QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_connection.moc"
