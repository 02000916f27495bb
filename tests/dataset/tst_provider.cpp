// SPDX-License-Identifier: GPL-3.0-or-later

#include "provider.h"

#include "connection.h"
#include "tempdatabase.h"

#include <QTest>

using namespace tessela;
using tessela::test::TempDatabase;

// QTest::addColumn needs a registered metatype, so the applySucceeds and rowChangedMeanwhile data
// tables can carry UpdateMode values.
Q_DECLARE_METATYPE(tessela::UpdateMode)

namespace {

// The NULLs sit in different rows and columns, and CAIO's group '002' has no VINCODIGO row, so the
// LEFT JOIN gives him a null name.
const char Schema[] = R"(
CREATE TABLE VINCODIGO (VINGRUPO VARCHAR(3) NOT NULL, VINCODIGONOME VARCHAR(40));
CREATE TABLE FRESPA (
  NEMPG INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(40),
  APAGAR NUMERIC(15,2),
  VADEM DOUBLE PRECISION,
  DATAE DATE,
  VINGRUPO VARCHAR(3));
INSERT INTO VINCODIGO VALUES ('001', 'GERAL');
INSERT INTO FRESPA VALUES (1, 'ANA', 10.25, 1.5, '2024-12-31', '001');
INSERT INTO FRESPA VALUES (2, 'BIA', -3.10, NULL, NULL, '001');
INSERT INTO FRESPA VALUES (3, 'CAIO', NULL, 0, '2024-01-02', '002');
)";

// Mixes FRESPA columns, a column joined from VINCODIGO and the expression DOBRO, so the fill must
// record each field's origin and whether it can be written.
const char Query[]
    = "SELECT A.NEMPG, A.NOME, A.APAGAR, A.VADEM, A.DATAE, A.VINGRUPO, V.VINCODIGONOME, "
      "A.NEMPG * 2 AS DOBRO FROM FRESPA A LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
      "ORDER BY A.NEMPG";

// The table as the server holds it, one "NEMPG:NOME:APAGAR" per row.
QString tableText(sql::Connection &c)
{
    // Reads through a fresh dataset and Provider, so the result shows what the server holds rather
    // than the state of the dataset under test.
    QStringList rows;
    DataSet check;
    Provider(c).fill(check,
                     QStringLiteral("SELECT NEMPG, NOME, APAGAR FROM FRESPA ORDER BY NEMPG"));
    for (check.first(); !check.eof(); check.next())
        rows << check.value(0).toString() + QLatin1Char(':') + check.value(1).toString()
                    + QLatin1Char(':') + check.value(2).toMoney().toDecimalString();
    return rows.join(QLatin1Char(' '));
}

} // namespace

// Filling from a query and applying the change log back by key, on a real embedded database.
class TestProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillTakesTypesFromTheResult()
    {
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds(QStringLiteral("cdsRespa"));
        DataSet names;
        names.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
        names.addField(QStringLiteral("NOMEG"), FieldType::Text, 10);
        names.appendRecord({"002", "OUTRO"});
        // Defined before the fill; the fill reuses it for the query's VINGRUPO, which gives the
        // lookup CAG a persistent key field to read.
        ds.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3); // persistent before the fill
        ds.addLookupField(QStringLiteral("CAG"), FieldType::Text, 10, QStringLiteral("VINGRUPO"),
                          names, QStringLiteral("VINGRUPO"), QStringLiteral("NOMEG"));
        Provider(db.connection()).fill(ds, QString::fromUtf8(Query));

        QCOMPARE(ds.recordCount(), 3);
        // 8 query columns plus CAG make 9, so the preset VINGRUPO was reused rather than added a
        // second time.
        QCOMPARE(ds.fieldCount(), 9);
        const FieldDef &nempg = ds.field(ds.fieldIndex(QStringLiteral("NEMPG")));
        QCOMPARE(nempg.type, FieldType::Integer);
        // NOT NULL in the schema makes the field required; NOME, which is nullable, is not.
        QVERIFY(nempg.required);
        QCOMPARE(nempg.originRelation, QStringLiteral("FRESPA"));
        const FieldDef &nome = ds.field(ds.fieldIndex(QStringLiteral("NOME")));
        QCOMPARE(nome.type, FieldType::Text);
        QCOMPARE(nome.size, 40);
        QVERIFY(!nome.required);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("APAGAR"))).type, FieldType::Money);
        // NUMERIC(15,2) becomes Money, with the scale 2 kept as the size.
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("APAGAR"))).size, 2);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("VADEM"))).type, FieldType::Double);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("DATAE"))).type, FieldType::Date);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("VINCODIGONOME"))).originRelation,
                 QStringLiteral("VINCODIGO"));
        QVERIFY(!ds.field(ds.fieldIndex(QStringLiteral("DOBRO"))).writable); // an expression

        ds.first();
        QCOMPARE(ds.value(QStringLiteral("APAGAR")).toMoney(), Money::fromCents(1025));
        QCOMPARE(ds.value(QStringLiteral("VADEM")).toDouble(), 1.5);
        QCOMPARE(ds.value(QStringLiteral("DATAE")).toDate(), QDate(2024, 12, 31));
        QCOMPARE(ds.value(QStringLiteral("VINCODIGONOME")).toString(), QStringLiteral("GERAL"));
        // DOBRO is NEMPG * 2, which is 2 for NEMPG 1.
        QCOMPARE(ds.value(QStringLiteral("DOBRO")).toInt(), 2);
        ds.next();
        QVERIFY(ds.value(QStringLiteral("DATAE")).isNull());
        QVERIFY(ds.value(QStringLiteral("VADEM")).isNull());
        ds.next();
        QVERIFY(ds.value(QStringLiteral("APAGAR")).isNull());
        // CAIO's VINGRUPO '002' finds OUTRO in names, so a lookup keyed on a filled field works
        // straight after the fill.
        QCOMPARE(ds.value(QStringLiteral("CAG")).toString(), QStringLiteral("OUTRO"));
        // Rows loaded by a fill are not logged as changes.
        QCOMPARE(ds.changeCount(), 0);

        // A second fill replaces the rows and keeps the fields.
        Provider(db.connection())
            .fill(ds,
                  QString::fromUtf8(Query).replace(QStringLiteral("ORDER BY"),
                                                   QStringLiteral("WHERE A.NEMPG > ? ORDER BY")),
                  {2});
        // The bound 2 replaces the placeholder, so only NEMPG 3 passes the filter; the field count
        // stays 9.
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.fieldCount(), 9);
    }

    // Every kind of column the fill reads without building a value: what lands in the dataset is
    // what the server sent (text in WIN1252 with its padding, exact numbers at any scale, dates).
    void fillReadsEveryColumnKind_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("presetType"); // -1: the type the result gives
        QTest::addColumn<QString>("expected");
        // A preset type of −1 leaves the dataset empty, so the fill takes the type from the
        // result.
        const int none = -1;
        // The literal has 11 characters; CHAR(14) pads it with 3 trailing spaces, and the expected
        // value keeps them.
        QTest::newRow("char padded, accents")
            << "CAST('Ação € “nº”' AS CHAR(14))" << none << "Ação € “nº”   ";
        QTest::newRow("varchar, every high byte kind")
            << "CAST('çÇãõ–—‰Œœ' AS VARCHAR(20))" << none << "çÇãõ–—‰Œœ";
        QTest::newRow("empty varchar") << "CAST('' AS VARCHAR(5))" << none << "";
        // Money prints four decimals, so a scale-2 value reads as −1234567.8900.
        QTest::newRow("numeric 15,2 negative")
            << "CAST(-1234567.89 AS NUMERIC(15,2))" << none << "-1234567.8900";
        QTest::newRow("numeric 18,4")
            << "CAST(98765432109.1234 AS NUMERIC(18,4))" << none << "98765432109.1234";
        // −2.000050 cut to four decimals lies exactly halfway and rounds away from zero to
        // −2.0001.
        QTest::newRow("numeric 18,6 into an amount rounds half away")
            << "CAST(-2.000050 AS NUMERIC(18,6))" << int(FieldType::Money) << "-2.0001";
        QTest::newRow("smallint into an amount")
            << "CAST(-7 AS SMALLINT)" << int(FieldType::Money) << "-7.0000";
        QTest::newRow("numeric 9,3") << "CAST(12.345 AS NUMERIC(9,3))" << none << "12.3450";
        QTest::newRow("date") << "CAST('2024-02-29' AS DATE)" << none << "2024-02-29";
        QTest::newRow("null date") << "CAST(NULL AS DATE)" << none << "null";
        QTest::newRow("null amount") << "CAST(NULL AS NUMERIC(15,2))" << none << "null";
        QTest::newRow("null text") << "CAST(NULL AS VARCHAR(3))" << none << "null";
    }
    void fillReadsEveryColumnKind()
    {
        QFETCH(QString, expression);
        QFETCH(int, presetType);
        QFETCH(QString, expected);
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds;
        if (presetType >= 0)
            ds.addField(QStringLiteral("V"), FieldType(presetType));
        // Two rows, so a value that spills into the next row's storage shows.
        Provider(db.connection())
            .fill(ds, QStringLiteral("SELECT %1 AS V FROM FRESPA WHERE NEMPG < 3").arg(expression));
        // WHERE NEMPG < 3 yields rows 1 and 2, each carrying the same value.
        QCOMPARE(ds.recordCount(), 2);
        for (ds.first(); !ds.eof(); ds.next()) {
            const sql::Value v = ds.value(QStringLiteral("V"));
            QString got = QStringLiteral("null");
            if (!v.isNull()) {
                // Money and Date values are formatted explicitly; every other type is compared
                // through toString.
                switch (ds.field(0).type) {
                case FieldType::Money:
                    got = v.toMoney().toDecimalString();
                    break;
                case FieldType::Date:
                    got = v.toDate().toString(Qt::ISODate);
                    break;
                default:
                    got = v.toString();
                }
            }
            QCOMPARE(got, expected);
        }
    }

    void applySucceeds_data()
    {
        QTest::addColumn<UpdateMode>("mode");
        QTest::newRow("where changed") << UpdateMode::WhereChanged;
        QTest::newRow("by key only") << UpdateMode::KeyOnly;
    }

    void applySucceeds()
    {
        QFETCH(UpdateMode, mode);
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds;
        Provider provider(db.connection());
        provider.fill(ds, QString::fromUtf8(Query));
        // No table name or key fields are set here, unlike in rowChangedMeanwhile; the apply is
        // expected to work from the fill's field information alone.
        provider.setUpdateMode(mode);

        QVERIFY(ds.locate(QStringLiteral("NEMPG"), {1}));
        ds.edit();
        ds.setValue(QStringLiteral("NOME"), "ANA MARIA");
        ds.setValue(QStringLiteral("APAGAR"), Money::fromCents(99));
        // VINCODIGONOME comes from VINCODIGO, so the check after the apply expects the joined
        // table to still read GERAL.
        ds.setValue(QStringLiteral("VINCODIGONOME"), "JOINED"); // never written: not FRESPA's
        ds.post();
        QVERIFY(ds.locate(QStringLiteral("NEMPG"), {2}));
        ds.deleteRecord();
        ds.append();
        ds.setValue(QStringLiteral("NEMPG"), 4);
        ds.setValue(QStringLiteral("NOME"), "DÉBORA"); // WIN1252 text
        ds.setValue(QStringLiteral("APAGAR"), Money::fromCents(-1));
        ds.post();

        const ApplyResult result
            = provider.applyUpdates(ds, [](const DataSet &, const ApplyError &e) {
                  qWarning() << e.message;
                  return ReconcileAction::Abort;
              });
        QVERIFY(!result.aborted);
        // One update of row 1, one delete of row 2 and one insert of row 4 make 3.
        QCOMPARE(result.applied, 3);
        QCOMPARE(ds.changeCount(), 0);
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(tableText(db.connection()),
                 QStringLiteral("1:ANA MARIA:0.9900 3:CAIO:0.0000 4:DÉBORA:-0.0100"));
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO"))
                     .toString(),
                 QStringLiteral("GERAL"));
    }

    void failedRecordIsSkipped()
    {
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds;
        Provider provider(db.connection());
        provider.fill(ds, QStringLiteral("SELECT NEMPG, NOME, APAGAR FROM FRESPA ORDER BY NEMPG"));
        // This insert fails because key 3 already exists; APAGAR, which gets no value, stays null.
        ds.appendRecord({3, "DUPLICADA"}); // the key exists
        ds.appendRecord({5, "EVA"});
        QList<ApplyError> seen;
        QString refusedName;
        const ApplyResult result
            = provider.applyUpdates(ds, [&](const DataSet &d, const ApplyError &e) {
                  seen << e;
                  refusedName = d.rowRecord(e.row).value(QStringLiteral("NOME")).toString();
                  // Skip makes the apply go on to the next change, so EVA is still inserted.
                  return ReconcileAction::Skip;
              });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(refusedName, QStringLiteral("DUPLICADA"));
        QCOMPARE(seen[0].kind, UpdateKind::Insert);
        QVERIFY2(seen[0].message.contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive),
                 qPrintable(seen[0].message));
        QCOMPARE(result.applied, 1);
        QCOMPARE(result.skipped, 1);
        QCOMPARE(tableText(db.connection()),
                 QStringLiteral("1:ANA:10.2500 2:BIA:-3.1000 3:CAIO:0.0000 5:EVA:0.0000"));
        // Only the refused insert stays logged, and it keeps its Inserted status so a later apply
        // can retry it.
        QCOMPARE(ds.changeCount(), 1); // the refused record stays in the log
        QCOMPARE(ds.rowStatus(ds.changedRows()[0]), DataSet::RowStatus::Inserted);
    }

    void abortRollsBackAndKeepsTheLog()
    {
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds;
        Provider provider(db.connection());
        provider.fill(ds, QStringLiteral("SELECT NEMPG, NOME, APAGAR FROM FRESPA ORDER BY NEMPG"));
        ds.first();
        ds.edit();
        ds.setValue(QStringLiteral("NOME"), "MUDOU");
        ds.post();
        // Key 1 is duplicated, so this insert fails after the NOME update has already run in the
        // same apply.
        ds.appendRecord({1, "DUPLICADA"});
        int calls = 0;
        const ApplyResult result
            = provider.applyUpdates(ds, [&calls](const DataSet &, const ApplyError &) {
                  ++calls;
                  return ReconcileAction::Abort;
              });
        // Abort stops at the first failure, so the handler is asked once.
        QCOMPARE(calls, 1);
        QVERIFY(result.aborted);
        // The table still shows ANA, so the update made before the failure was rolled back.
        QCOMPARE(tableText(db.connection()),
                 QStringLiteral("1:ANA:10.2500 2:BIA:-3.1000 3:CAIO:0.0000")); // rolled back
        // After the abort, both the update and the insert remain in the log.
        QCOMPARE(ds.changeCount(), 2);

        // Without a handler the failure is thrown, also after a rollback.
        QVERIFY_THROWS_EXCEPTION(sql::Error, provider.applyUpdates(ds));
        // After the exception the table is unchanged again and both changes remain logged.
        QCOMPARE(tableText(db.connection()),
                 QStringLiteral("1:ANA:10.2500 2:BIA:-3.1000 3:CAIO:0.0000"));
        QCOMPARE(ds.changeCount(), 2);
    }

    void rowChangedMeanwhile_data()
    {
        QTest::addColumn<UpdateMode>("mode");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("table");
        QTest::newRow("where changed refuses")
            << UpdateMode::WhereChanged << true << "1:OUTRO:10.2500 2:BIA:-3.1000 3:CAIO:0.0000";
        QTest::newRow("by key only overwrites")
            << UpdateMode::KeyOnly << false << "1:NOSSO:10.2500 2:BIA:-3.1000 3:CAIO:0.0000";
    }

    void rowChangedMeanwhile()
    {
        QFETCH(UpdateMode, mode);
        QFETCH(bool, refused);
        QFETCH(QString, table);
        TempDatabase db(QString::fromUtf8(Schema));
        DataSet ds;
        Provider provider(db.connection());
        // Table and key are set explicitly, so each update is aimed at FRESPA by NEMPG.
        provider.setTableName(QStringLiteral("FRESPA"));
        provider.setKeyFields(QStringLiteral("NEMPG"));
        provider.setUpdateMode(mode);
        provider.fill(ds, QStringLiteral("SELECT NEMPG, NOME, APAGAR FROM FRESPA ORDER BY NEMPG"));
        // Another writer changes row 1 after the fill, so the NOME the dataset read (ANA) no
        // longer matches the server's row.
        db.connection().execute(QStringLiteral("UPDATE FRESPA SET NOME = ? WHERE NEMPG = 1"),
                                {"OUTRO"});
        ds.first();
        ds.edit();
        ds.setValue(QStringLiteral("NOME"), "NOSSO");
        ds.post();
        QString message;
        const ApplyResult result
            = provider.applyUpdates(ds, [&message](const DataSet &, const ApplyError &e) {
                  message = e.message;
                  return ReconcileAction::Skip;
              });
        // WhereChanged refuses the update because the row changed since the fill, and the handler
        // skips it, leaving OUTRO; KeyOnly matches on NEMPG alone and writes NOSSO over OUTRO
        // without calling the handler.
        QCOMPARE(result.skipped, refused ? 1 : 0);
        QCOMPARE(message.isEmpty(), !refused);
        QCOMPARE(tableText(db.connection()), table);
    }
};

QTEST_GUILESS_MAIN(TestProvider)
#include "tst_provider.moc"
