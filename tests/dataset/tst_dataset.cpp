// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"

#include <QTest>

using namespace tessela;

// Declared as a meta-type so RowStatus values can be held in a QVariant.
Q_DECLARE_METATYPE(DataSet::RowStatus)

// Fields, the cursor, editing and the change log of an in-memory dataset.
class TestDataSet : public QObject
{
    Q_OBJECT

private:
    // A fresh dataset for each test function, rebuilt in init.
    std::unique_ptr<DataSet> ds;

    // Joins one field of every record, in record order, with commas; a null value gives an empty
    // item, as in "ANNA,CAIO,".
    QString column(const QString &field) const
    {
        QStringList out;
        for (int p = 0; p < ds->recordCount(); ++p)
            out << ds->recordAt(p).value(field).toString();
        return out.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void init()
    {
        ds = std::make_unique<DataSet>(QStringLiteral("CDSRESPA"));
        // The last argument true makes NEMPG required, so post fails without it; NOME keeps at
        // most 10 characters.
        ds->addField(QStringLiteral("NEMPG"), FieldType::Integer, 0, true);
        ds->addField(QStringLiteral("NOME"), FieldType::Text, 10);
        ds->addField(QStringLiteral("APAGAR"), FieldType::Money);
        // Logging is off while the three seed rows go in, so changeCount counts only what a test
        // does.
        ds->setLogChanges(false);
        ds->appendRecord({10, "ANA", Money::fromCents(100)});
        ds->appendRecord({20, "BIA", Money::fromCents(200)});
        ds->appendRecord({30, "CAIO", Money::fromCents(300)});
        ds->setLogChanges(true);
    }

    void fieldNamesIgnoreCase()
    {
        QCOMPARE(ds->indexOf(QStringLiteral("apagar")), 2);
        // Lookups trim spaces and ignore case; indexOf gives -1 where fieldIndex throws, and a
        // name differing only in case cannot be added again.
        QCOMPARE(ds->indexOf(QStringLiteral(" Nome ")), 1);
        QCOMPARE(ds->indexOf(QStringLiteral("XYZ")), -1);
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds->fieldIndex(QStringLiteral("XYZ")));
        QVERIFY_THROWS_EXCEPTION(DataSetError,
                                 ds->addField(QStringLiteral("nome"), FieldType::Text));
    }

    void cursorWalk()
    {
        QStringList seen;
        // The loop ends when next() is called on the last record, with eof set.
        for (ds->first(); !ds->eof(); ds->next())
            seen << ds->value(QStringLiteral("NOME")).toString();
        QCOMPARE(seen, QStringList({"ANA", "BIA", "CAIO"}));
        QCOMPARE(ds->recNo(), 2); // stays on the last record
        ds->prior();
        QCOMPARE(ds->value(QStringLiteral("NEMPG")).toInt(), 20);
        // Field names match in any case, and a failed locate leaves the cursor where it was.
        QVERIFY(ds->locate(QStringLiteral("nome"), {"CAIO"}));
        QCOMPARE(ds->recNo(), 2);
        QVERIFY(!ds->locate(QStringLiteral("NOME"), {"ZECA"}));
        QCOMPARE(ds->recNo(), 2);
        // Several fields are separated by ';' with one value each; "10" matches the integer 10 and
        // the double 1.0 the amount of 100 cents.
        QVERIFY(ds->locate(QStringLiteral("NEMPG;APAGAR"), {"10", 1.0}));
        QCOMPARE(ds->recNo(), 0);

        // With no records, first() sets both eof and bof and reading a value throws.
        DataSet empty;
        empty.addField(QStringLiteral("A"), FieldType::Integer);
        empty.first();
        QVERIFY(empty.eof());
        QVERIFY(empty.bof());
        QVERIFY_THROWS_EXCEPTION(DataSetError, empty.value(0));
    }

    void editPostCancel()
    {
        ds->moveTo(1);
        ds->edit();
        ds->setValue(QStringLiteral("NOME"), "BEATRIZ DA SILVA"); // cut to the field's size
        QCOMPARE(ds->value(QStringLiteral("NOME")).toString(), QStringLiteral("BEATRIZ DA"));
        // cancel restores the value from before edit and logs no change.
        ds->cancel();
        QCOMPARE(ds->value(QStringLiteral("NOME")).toString(), QStringLiteral("BIA"));
        QCOMPARE(ds->changeCount(), 0);

        ds->edit();
        ds->setValue(QStringLiteral("APAGAR"), 2.5); // a double becomes an exact amount
        ds->post();
        QCOMPARE(ds->value(QStringLiteral("APAGAR")).toMoney(), Money::fromCents(250));
        QCOMPARE(ds->changeCount(), 1);

        // append enters the insert state; a failed post keeps it, so the missing field can still
        // be filled.
        ds->append();
        ds->setValue(QStringLiteral("NOME"), "DUDA");
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds->post()); // NEMPG is required
        QCOMPARE(ds->state(), DataSet::State::Insert);
        // The string "40" is accepted for the integer field.
        ds->setValue(QStringLiteral("NEMPG"), "40");
        ds->post();
        QCOMPARE(ds->recordCount(), 4);
        QCOMPARE(ds->recNo(), 3);
        QCOMPARE(ds->value(QStringLiteral("NEMPG")).toInt(), 40);
        QVERIFY_THROWS_EXCEPTION(DataSetError,
                                 ds->setValue(QStringLiteral("NOME"), "X")); // not editing
        // edit succeeds, but "abc" cannot become the integer of field 0, so setValue throws.
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds->edit(), ds->setValue(0, "abc"));
    }

    void changeLog_data()
    {
        QTest::addColumn<bool>("merge"); // merge the log, or cancel the updates
        QTest::newRow("merge") << true;
        QTest::newRow("cancel updates") << false;
    }

    void changeLog()
    {
        QFETCH(bool, merge);
        // Sequence: two edits of row 0, deletion of BIA, insertion of 50, and 60 inserted then
        // deleted.
        ds->moveTo(0);
        ds->edit();
        ds->setValue(QStringLiteral("NOME"), "ANITA");
        ds->post();
        ds->edit(); // a second edit keeps the first originals
        ds->setValue(QStringLiteral("NOME"), "ANNA");
        ds->post();
        ds->moveTo(1);
        ds->deleteRecord();
        ds->append();
        ds->setValue(QStringLiteral("NEMPG"), 50);
        ds->post();
        ds->append();
        ds->setValue(QStringLiteral("NEMPG"), 60);
        ds->post();
        ds->deleteRecord(); // an inserted row deleted again leaves no trace

        QCOMPARE(column(QStringLiteral("NEMPG")), QStringLiteral("10,30,50"));
        QCOMPARE(ds->changeCount(), 3);
        // The three changed rows come modified, deleted, inserted; the deleted row's original
        // values stay readable by its row index.
        const std::vector<std::uint32_t> rows = ds->changedRows();
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(ds->rowStatus(rows[0]), DataSet::RowStatus::Modified);
        QCOMPARE(ds->originalValue(rows[0], 1).toString(), QStringLiteral("ANA"));
        QCOMPARE(ds->rowRecord(rows[0]).value(1).toString(), QStringLiteral("ANNA"));
        QCOMPARE(ds->rowStatus(rows[1]), DataSet::RowStatus::Deleted);
        QCOMPARE(ds->originalValue(rows[1], 0).toInt(), 20);
        QCOMPARE(ds->rowStatus(rows[2]), DataSet::RowStatus::Inserted);

        if (merge) {
            // Merging keeps the current data and clears the log; the inserted row 50 has no NOME,
            // hence the trailing empty item.
            ds->mergeChangeLog();
            QCOMPARE(column(QStringLiteral("NOME")), QStringLiteral("ANNA,CAIO,"));
        } else {
            // Cancelling restores ANA and BIA and drops the inserted row, so three rows remain
            // either way.
            ds->cancelUpdates();
            QCOMPARE(column(QStringLiteral("NOME")), QStringLiteral("ANA,BIA,CAIO"));
        }
        QCOMPARE(ds->changeCount(), 0);
        QCOMPARE(ds->rowCount(), std::uint32_t(merge ? 3 : 3));
    }

    void internalCalculatedIsStoredOnPost()
    {
        int calls = 0;
        // The callback counts its calls, showing below that values are stored in the row rather
        // than recomputed on each read.
        ds->addInternalCalcField(
            QStringLiteral("GR"), FieldType::Integer, 0, [&calls](const Record &r) {
                ++calls;
                return sql::Value(
                    r.value(QStringLiteral("APAGAR")).toMoney() > Money::fromCents(150) ? 1 : 2);
            });
        // ANA's 100 cents is not above 150 and gets 2; BIA's 200 and CAIO's 300 get 1.
        QCOMPARE(column(QStringLiteral("GR")),
                 QStringLiteral("2,1,1")); // computed for rows present
        const int before = calls;
        QCOMPARE(column(QStringLiteral("GR")), QStringLiteral("2,1,1"));
        QCOMPARE(calls, before); // read from the row, not recomputed
        ds->first();
        ds->edit();
        ds->setValue(QStringLiteral("APAGAR"), Money::fromCents(1000));
        ds->post();
        // post recomputes the edited row: 1000 cents gives 1.
        QCOMPARE(column(QStringLiteral("GR")), QStringLiteral("1,1,1"));
        // The calculated field cannot be written while editing.
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds->edit(), ds->setValue(QStringLiteral("GR"), 5));
    }

    void listenersHearChangesOnceWhenDisabled()
    {
        int notices = 0;
        // The listener is notified once per post.
        const int id = ds->addListener([&notices] { ++notices; });
        ds->first();
        ds->edit();
        ds->setValue(QStringLiteral("NOME"), "X");
        ds->post();
        QCOMPARE(notices, 1);
        // While controls are disabled notices are held back; enabling sends a single notice for
        // all five appends.
        ds->disableControls();
        for (int i = 0; i < 5; ++i)
            ds->appendRecord({100 + i});
        QCOMPARE(notices, 1);
        ds->enableControls();
        QCOMPARE(notices, 2);
        // After removal the callback hears nothing more.
        ds->removeListener(id);
        ds->appendRecord({200});
        QCOMPARE(notices, 2);
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
