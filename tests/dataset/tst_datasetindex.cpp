// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"

#include <QTest>

using namespace tessela;

// Named local indexes: order on a field list, stability, switching and clearing.
class TestDataSetIndex : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init before each test, so every test starts with six rows in ID order 1 to 6 and
    // no indexes.
    std::unique_ptr<DataSet> ds;

    // Lists the ID values of the visible rows in the order recordAt gives them, which follows the
    // selected index.
    QString idOrder() const
    {
        QStringList out;
        for (int p = 0; p < ds->recordCount(); ++p)
            out << ds->recordAt(p).value(QStringLiteral("ID")).toString();
        return out.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void init()
    {
        // Receita lines: the id gives the stored order.
        ds = std::make_unique<DataSet>(QStringLiteral("QueryAnexo2"));
        ds->addField(QStringLiteral("ID"), FieldType::Integer);
        ds->addField(QStringLiteral("CODRE"), FieldType::Text, 20);
        ds->addField(QStringLiteral("V5"), FieldType::Money);
        ds->addField(QStringLiteral("V4"), FieldType::Double);
        ds->addField(QStringLiteral("DATAE"), FieldType::Date);
        ds->appendRecord({1, "1100.00.00", Money::fromCents(5), 1.0, QDate(2024, 3, 1)});
        ds->appendRecord({2, "1000.00.00", nullptr, 2.0, QDate(2024, 1, 1)});
        ds->appendRecord({3, "1100.00.00", Money::fromCents(5), 0.5, QDate(2024, 2, 1)});
        ds->appendRecord({4, "1100.00.00", Money::fromCents(-7), 1.0, nullptr});
        ds->appendRecord({5, "1000.00.00", Money::fromCents(3), 2.0, QDate(2024, 1, 1)});
        ds->appendRecord({6, "Ábaco", Money::fromCents(0), 0.0, QDate(2023, 1, 1)});
    }

    void order_data()
    {
        // Under "CODRE" keys sort "1000.00.00" (2,5), "1100.00.00" (1,3,4), then "Ábaco" (6),
        // equal keys keeping stored order. Adding V5 puts 2's null amount before 5's 3 cents and 4
        // (-7) before 1 and 3 (5 each); V4 then puts 3 (0.5) before 1 (1.0). With V5 descending
        // the null of 2 moves after 5, and 4 after 1 and 3.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("descending");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one text field, ties in stored order") << "CODRE"
                                                              << ""
                                                              << "2,5,1,3,4,6";
        QTest::newRow("null first, then by amount") << "CODRE;V5"
                                                    << ""
                                                    << "2,5,4,1,3,6";
        QTest::newRow("three fields") << "CODRE;V5;V4"
                                      << ""
                                      << "2,5,4,3,1,6";
        QTest::newRow("descending amount") << "CODRE;V5"
                                           << "V5"
                                           << "5,2,1,3,4,6";
        // Row 4's null date sorts first, 6 (2023) next, then 2 and 5, tied on 2024-01-01, in
        // stored order.
        QTest::newRow("date, null first") << "DATAE"
                                          << ""
                                          << "4,6,2,5,3,1";
        // Field names in the list match whatever their case; by V4 within each CODRE group, 3
        // (0.5) precedes 1 and 4 (1.0 each).
        QTest::newRow("case of names ignored") << "codre;v4"
                                               << ""
                                               << "2,5,3,1,4,6";
    }

    void order()
    {
        QFETCH(QString, fields);
        QFETCH(QString, descending);
        QFETCH(QString, expected);
        ds->addIndex(QStringLiteral("INDICE"), fields, descending);
        QCOMPARE(idOrder(), QStringLiteral("1,2,3,4,5,6")); // defined, not yet selected
        ds->setIndexName(QStringLiteral("INDICE"));
        QCOMPARE(idOrder(), expected);
        // first() goes to position 0 of the index order, so the current ID is the first entry of
        // expected.
        ds->first();
        QCOMPARE(ds->value(QStringLiteral("ID")).toString(),
                 expected.section(QLatin1Char(','), 0, 0));
    }

    void switchAndClear()
    {
        ds->addIndex(QStringLiteral("INDICE"), QStringLiteral("CODRE;V5"));
        // The third argument lists the fields sorted descending: within the DATAE tie IDs run high
        // to low, so 5 precedes 2 in "4,6,5,2,3,1".
        ds->addIndex(QStringLiteral("PORDATA"), QStringLiteral("DATAE;ID"), QStringLiteral("ID"));
        QCOMPARE(ds->indexNames(), QStringList({"INDICE", "PORDATA"}));
        ds->setIndexName(QStringLiteral("PORDATA"));
        QCOMPARE(idOrder(), QStringLiteral("4,6,5,2,3,1"));
        // Index names are matched without regard to case.
        ds->setIndexName(QStringLiteral("indice"));
        QCOMPARE(idOrder(), QStringLiteral("2,5,4,1,3,6"));
        QCOMPARE(ds->indexFieldNames(), QStringLiteral("CODRE;V5"));
        // Setting field names directly sorts by V4 (6 at 0.0, 3 at 0.5, 1 and 4 at 1.0, 2 and 5 at
        // 2.0) and drops the named selection, so indexName becomes empty.
        ds->setIndexFieldNames(QStringLiteral("V4"));
        QCOMPARE(idOrder(), QStringLiteral("6,3,1,4,2,5"));
        QCOMPARE(ds->indexName(), QString());
        ds->setIndexName(QString());
        QCOMPARE(idOrder(), QStringLiteral("1,2,3,4,5,6"));
        ds->setIndexName(QStringLiteral("INDICE"));
        // Clearing while INDICE is selected forgets the definitions and returns to stored order;
        // selecting the removed name afterwards throws.
        ds->clearIndexes();
        QCOMPARE(ds->indexNames(), QStringList());
        QCOMPARE(idOrder(), QStringLiteral("1,2,3,4,5,6"));
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds->setIndexName(QStringLiteral("INDICE")));
        // An index on a field that does not exist is refused when it is defined.
        QVERIFY_THROWS_EXCEPTION(DataSetError,
                                 ds->addIndex(QStringLiteral("X"), QStringLiteral("NOPE")));
    }

    void postedRowsTakeTheirPlace()
    {
        ds->addIndex(QStringLiteral("INDICE"), QStringLiteral("CODRE;V5"));
        ds->setIndexName(QStringLiteral("INDICE"));
        ds->append();
        ds->setValue(QStringLiteral("ID"), 7);
        ds->setValue(QStringLiteral("CODRE"), "1000.00.00");
        ds->setValue(QStringLiteral("V5"), Money::fromCents(3)); // equal key to row 5: after it
        ds->post();
        QCOMPARE(idOrder(), QStringLiteral("2,5,7,4,1,3,6"));
        // recNo is the 0-based position in index order, and the posted row is current: row 7 sits
        // third.
        QCOMPARE(ds->recNo(), 2);
        ds->edit();
        // "1200.00.00" sorts after the "1100.00.00" group but before "Ábaco", so row 7 moves to
        // second last.
        ds->setValue(QStringLiteral("CODRE"), "1200.00.00");
        ds->post();
        QCOMPARE(idOrder(), QStringLiteral("2,5,4,1,3,7,6"));
        QCOMPARE(ds->value(QStringLiteral("ID")).toInt(), 7); // the cursor follows the row
        // Deleting at position 0 removes ID 2; the cursor stays at position 0, which now holds ID
        // 5.
        ds->moveTo(0);
        ds->deleteRecord();
        QCOMPARE(idOrder(), QStringLiteral("5,4,1,3,7,6"));
        QCOMPARE(ds->value(QStringLiteral("ID")).toInt(), 5);
    }

    void indexOnInternalCalculatedField()
    {
        // GR3 gives "100", "110" or "Ába" from CODRE; with ID descending this yields 5,2 then
        // 4,3,1 then 6.
        ds->addInternalCalcField(QStringLiteral("GR3"), FieldType::Text, 3, [](const Record &r) {
            return sql::Value(r.value(QStringLiteral("CODRE")).toString().left(3));
        });
        ds->addIndex(QStringLiteral("INDICE"), QStringLiteral("GR3;ID"), QStringLiteral("ID"));
        ds->setIndexName(QStringLiteral("INDICE"));
        QCOMPARE(idOrder(), QStringLiteral("5,2,4,3,1,6"));
        // The macro takes both calls as one comma expression; indexing a plain calculated field,
        // unlike the internal one above, is expected to end in DataSetError.
        QVERIFY_THROWS_EXCEPTION(
            DataSetError,
            ds->addCalculatedField(QStringLiteral("C"), FieldType::Integer, 0,
                                   [](const Record &) { return sql::Value(1); }),
            ds->addIndex(QStringLiteral("BAD"), QStringLiteral("C")));
    }
};

QTEST_GUILESS_MAIN(TestDataSetIndex)
#include "tst_datasetindex.moc"
