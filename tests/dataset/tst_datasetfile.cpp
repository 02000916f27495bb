// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"
#include "datasetfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessela;

// Saving a dataset to our file format and loading it back; damaged files are refused.
class TestDataSetFile : public QObject
{
    Q_OBJECT

private:
    // Created once for the test object, so every test writes into the same temporary directory,
    // which is removed with the object; tests reuse file names and rely on each save replacing the
    // file.
    QTemporaryDir dir;
    // Lookup source for the NOME field of workingTable; init rebuilds it before each test, and
    // workingTable dereferences it, so it must exist before any working table is made.
    std::unique_ptr<DataSet> names;

    QString path(const QString &name) const { return dir.filePath(name); }

    // A working table like ANEXO16.XML, with a pending change of every kind.
    std::unique_ptr<DataSet> workingTable()
    {
        auto ds = std::make_unique<DataSet>(QStringLiteral("ANEXO16"));
        ds->addField(QStringLiteral("EMPRESA"), FieldType::Integer);
        ds->addField(QStringLiteral("BALCO"), FieldType::Text, 6);
        ds->addField(QStringLiteral("TITCO"), FieldType::Text, 30);
        ds->addField(QStringLiteral("VA1"), FieldType::Money, 4, true);
        ds->addField(QStringLiteral("VA2"), FieldType::Double);
        ds->addField(QStringLiteral("DATAE"), FieldType::Date);
        ds->addField(QStringLiteral("ATIVO"), FieldType::Boolean);
        ds->setDisplayFormat(QStringLiteral("VA1"), QStringLiteral("#,0.00;-#,0.00"));
        // GR3 is the first three characters of BALCO, so "341100" gives "341"; the index defined
        // below sorts on it.
        ds->addInternalCalcField(QStringLiteral("GR3"), FieldType::Text, 3, [](const Record &r) {
            return sql::Value(r.value(QStringLiteral("BALCO")).toString().left(3));
        });
        // NOME is looked up in names by EMPRESA, so only EMPRESA 1 and 4 get a name.
        ds->addLookupField(QStringLiteral("NOME"), FieldType::Text, 20, QStringLiteral("EMPRESA"),
                           *names, QStringLiteral("EMPRESA"), QStringLiteral("NOME"));
        // The three base rows go in with logging off, so they count as stored data rather than
        // pending insertions; only the edit, delete and append below are logged, which is why
        // loaded tables expect changeCount 3.
        ds->setLogChanges(false);
        ds->appendRecord({1, "341100", "Lei nº 1.234 – Emissão", Money::fromRaw(12345678), 0.1,
                          QDate(2024, 5, 6), true});
        ds->appendRecord({2, "342100", nullptr, Money(), -2.5, nullptr, false});
        ds->appendRecord(
            {3, "351100", "APAGAR", Money::fromCents(1), 3.0, QDate(2023, 1, 1), nullptr});
        ds->setLogChanges(true);
        ds->first();
        ds->edit();
        ds->setValue(QStringLiteral("BALCO"), "361100");
        ds->post();
        // Deletes EMPRESA 3, whose TITCO "APAGAR" roundTrip expects back after cancelUpdates.
        ds->locate(QStringLiteral("EMPRESA"), {3});
        ds->deleteRecord();
        ds->appendRecord({4, "341200", "NOVA", Money::fromCents(-7)});
        // Visible order once the index and filter are on: row 2 is filtered out and row 3 deleted,
        // leaving EMPRESA 1 with GR3 "361" after the BALCO edit and EMPRESA 4 with "341", so 4
        // comes first.
        ds->addIndex(QStringLiteral("INDICE"), QStringLiteral("GR3;EMPRESA"),
                     QStringLiteral("EMPRESA"));
        ds->setIndexName(QStringLiteral("INDICE"));
        ds->setFilter(QStringLiteral("EMPRESA <> 2"));
        ds->setFiltered(true);
        return ds;
    }

    // Renders the visible rows, as recordCount and recordAt give them under the current index and
    // filter, one line per row with every field position below fieldCount joined by '|', so two
    // datasets compare as text.
    static QString dump(const DataSet &ds)
    {
        QStringList rows;
        for (int p = 0; p < ds.recordCount(); ++p) {
            QStringList cells;
            for (int f = 0; f < ds.fieldCount(); ++f)
                cells << ds.recordAt(p).value(f).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void init()
    {
        names = std::make_unique<DataSet>();
        names->addField(QStringLiteral("EMPRESA"), FieldType::Integer);
        names->addField(QStringLiteral("NOME"), FieldType::Text, 20);
        names->appendRecord({1, "PREFEITURA"});
        names->appendRecord({4, "CÂMARA"});
    }

    void roundTrip()
    {
        auto saved = workingTable();
        saveDataSet(*saved, path(QStringLiteral("ANEXO16.XML")));

        auto loaded = workingTable(); // same code-defined fields, other contents
        // The target starts with no rows and no filter in force but the same field definitions, so
        // the rows, index selection and filter checked below can only have come from the file.
        loaded->setFiltered(false);
        loaded->clear();
        loadDataSet(*loaded, path(QStringLiteral("ANEXO16.XML")));
        // Both sides render under INDICE with the filter on, so matching dumps also show that the
        // saved order survived.
        QCOMPARE(dump(*loaded), dump(*saved));
        // Guards against a pass where both dumps are empty.
        QVERIFY(!dump(*loaded).isEmpty());
        // Position 0 is EMPRESA 4 under INDICE, as traced in workingTable, so its NOME "CÂMARA"
        // shows the lookup works on loaded rows.
        QCOMPARE(loaded->recordAt(0).value(QStringLiteral("NOME")).toString(),
                 QStringLiteral("CÂMARA"));
        QCOMPARE(loaded->indexName(), QStringLiteral("INDICE"));
        QCOMPARE(loaded->filter(), QStringLiteral("EMPRESA <> 2"));
        QVERIFY(loaded->filtered());
        const FieldDef &va1 = loaded->field(loaded->fieldIndex(QStringLiteral("VA1")));
        QCOMPARE(va1.type, FieldType::Money);
        QVERIFY(va1.required);
        QCOMPARE(va1.displayFormat, QStringLiteral("#,0.00;-#,0.00"));
        QCOMPARE(loaded->field(loaded->fieldIndex(QStringLiteral("TITCO"))).size, 30);

        // The change state travels with the rows: undoing brings back the originals.
        QCOMPARE(loaded->changeCount(), 3);
        // The filter and index are dropped so positions follow stored order: after cancelUpdates
        // the rows are EMPRESA 1, 2 and 3 again, the appended 4 gone and the deleted 3 back at
        // position 2.
        loaded->setFiltered(false);
        loaded->cancelUpdates();
        loaded->setIndexName(QString());
        QCOMPARE(loaded->recordCount(), 3);
        QCOMPARE(loaded->recordAt(0).value(QStringLiteral("BALCO")).toString(),
                 QStringLiteral("341100"));
        // GR3 "341" is recomputed from the restored BALCO, not from the edited "361100".
        QCOMPARE(loaded->recordAt(0).value(QStringLiteral("GR3")).toString(),
                 QStringLiteral("341"));
        QCOMPARE(loaded->recordAt(2).value(QStringLiteral("TITCO")).toString(),
                 QStringLiteral("APAGAR"));
    }

    void saveReplacesTheWholeFile()
    {
        const QString file = path(QStringLiteral("store.dat"));
        auto ds = workingTable();
        saveDataSet(*ds, file);
        ds->setFiltered(false);
        ds->clear();
        // A one-row dataset is saved over the first file; if the second save kept any old content,
        // the load below would not give exactly one row.
        ds->appendRecord({9, "111111", "SO", Money()});
        saveDataSet(*ds, file);
        auto back = workingTable();
        loadDataSet(*back, file);
        QCOMPARE(back->recordCount(), 1);
        // The pattern "store*" would also catch any temporary or backup file written beside
        // store.dat.
        QCOMPARE(QDir(dir.path()).entryList({"store*"}, QDir::Files),
                 QStringList({"store.dat"})); // no leftovers
    }

    void damagedFile_data()
    {
        // Each row names a way to damage a freshly saved file and a fragment the DataSetError
        // message must contain; a "truncate:" number keeps that many bytes when positive and drops
        // that many from the end when negative.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message"); // part of the error text
        QTest::newRow("empty") << "truncate:0"
                               << "não é uma tabela";
        QTest::newRow("truncated in the header") << "truncate:7"
                                                 << "corrompido";
        QTest::newRow("truncated in the rows") << "truncate:-40"
                                               << "corrompido";
        QTest::newRow("last byte missing") << "truncate:-1"
                                           << "corrompido";
        QTest::newRow("byte flipped") << "flip:60"
                                      << "corrompido";
        QTest::newRow("bytes appended") << "append"
                                        << "corrompido";
        QTest::newRow("another version") << "version"
                                         << "versão 7";
        QTest::newRow("not ours") << "text"
                                  << "não é uma tabela";
        QTest::newRow("missing") << "remove"
                                 << "Não foi possível abrir";
    }

    void damagedFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("damaged.dat"));
        {
            // Saved in its own scope so the source dataset is gone before the file is altered;
            // only the bytes connect it to the load below.
            auto source = workingTable();
            saveDataSet(*source, file);
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        if (damage.startsWith(QLatin1String("truncate:"))) {
            // For "truncate:-40", n is -40 and bytes.size() - 40 bytes remain; "truncate:0" is
            // named explicitly because 0 is not positive yet must keep nothing rather than fall
            // into the negative branch.
            const int n = damage.mid(9).toInt();
            bytes.truncate(n > 0 || damage == QLatin1String("truncate:0") ? n : bytes.size() + n);
        } else if (damage.startsWith(QLatin1String("flip:"))) {
            // Flips bits of the byte at the given offset by XOR, keeping the length, so only a
            // content check can notice the change.
            bytes[damage.mid(5).toInt()] = char(bytes[damage.mid(5).toInt()] ^ 0x5a);
        } else if (damage == QLatin1String("append")) {
            bytes += "xx";
        } else if (damage == QLatin1String("version")) {
            bytes[5] = 7; // the version follows the 4-byte magic, big endian
        } else if (damage == QLatin1String("text")) {
            // Replaces the whole file with a short XML text, expected to be refused as not a
            // table.
            bytes = "<?xml version=\"1.0\"?><DATAPACKET/>";
        }
        // "remove" deletes the file; every other case writes the altered bytes back over it.
        if (damage == QLatin1String("remove")) {
            QFile::remove(file);
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
        }

        // The target is a full working table with pending changes, so a load that failed partway
        // and altered rows or the change log would show in the two checks after the catch.
        auto target = workingTable();
        const QString before = dump(*target);
        try {
            loadDataSet(*target, file);
            // Reached only if loadDataSet returns normally.
            QFAIL("the damaged file was accepted");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(dump(*target), before); // the dataset is unchanged
        QCOMPARE(target->changeCount(), 3);
        // Comparing the file with the bytes written shows a failed load neither rewrites nor
        // repairs it.
        if (damage != QLatin1String("remove")) { // and the file untouched
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
        }
    }
};

QTEST_GUILESS_MAIN(TestDataSetFile)
#include "tst_datasetfile.moc"
