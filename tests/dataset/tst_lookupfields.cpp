// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"

#include <QTest>

using namespace tessela;

// Lookup and calculated fields, and sums over all rows or a group.
class TestLookupFields : public QObject
{
    Q_OBJECT

private:
    // Lookup source for NOrg, keyed by COD; the code "02" appears twice, so the test can check
    // that the first matching row wins.
    std::unique_ptr<DataSet> orgaos;   // name table keyed by a text code
    // Lookup source for NUnid; a row matches only when both PODER and COD agree, and COD "0101"
    // alone occurs under two different PODER values.
    std::unique_ptr<DataSet> unidades; // keyed by two fields
    // FICHA is text here while main's FICHA is Integer, so the lookup must match 7 against "7" for
    // row 0 to find 0.1.
    std::unique_ptr<DataSet> totais;   // amounts keyed by an integer
    std::unique_ptr<DataSet> main;

private Q_SLOTS:
    // QtTest calls init before every test function, so each test starts from these rows; changes
    // made to orgaos or to the filter in one test do not carry into the next.
    void init()
    {
        orgaos = std::make_unique<DataSet>(QStringLiteral("qrOrgao"));
        orgaos->addField(QStringLiteral("COD"), FieldType::Text, 2);
        orgaos->addField(QStringLiteral("NOME"), FieldType::Text, 60);
        orgaos->appendRecord({"01", "CÂMARA"});
        orgaos->appendRecord({"02", "PREFEITURA"});
        orgaos->appendRecord({"02", "DUPLICADA"}); // the first match wins

        unidades = std::make_unique<DataSet>(QStringLiteral("qrUnidade"));
        unidades->addField(QStringLiteral("PODER"), FieldType::Text, 2);
        unidades->addField(QStringLiteral("COD"), FieldType::Text, 4);
        unidades->addField(QStringLiteral("NOME"), FieldType::Text, 60);
        unidades->appendRecord({"01", "0101", "SECRETARIA"});
        unidades->appendRecord({"02", "0101", "GABINETE"});

        totais = std::make_unique<DataSet>(QStringLiteral("qrTotProjeto"));
        totais->addField(QStringLiteral("FICHA"), FieldType::Text, 6);
        totais->addField(QStringLiteral("TPROJETO"), FieldType::Double);
        totais->appendRecord({"7", 0.1});
        totais->appendRecord({"8", 1234.56});

        main = std::make_unique<DataSet>(QStringLiteral("QueryAnexo6"));
        main->addField(QStringLiteral("ORG"), FieldType::Text, 2);
        main->addField(QStringLiteral("UNID"), FieldType::Text, 4);
        main->addField(QStringLiteral("FICHA"), FieldType::Integer);
        main->addField(QStringLiteral("VALOR"), FieldType::Money);
        // NOrg takes main's ORG, finds the first orgaos row whose COD equals it, and reads that
        // row's NOME.
        main->addLookupField(QStringLiteral("NOrg"), FieldType::Text, 60, QStringLiteral("ORG"),
                             *orgaos, QStringLiteral("COD"), QStringLiteral("NOME"));
        // With two key fields separated by ';', ORG pairs with PODER and UNID pairs with COD, by
        // position.
        main->addLookupField(QStringLiteral("NUnid"), FieldType::Text, 60,
                             QStringLiteral("ORG;UNID"), *unidades, QStringLiteral("PODER;COD"),
                             QStringLiteral("NOME"));
        // Declared Money while the source TPROJETO is Double, so 0.1 reads back as the amount
        // 0.1000.
        main->addLookupField(QStringLiteral("TotalProjeto"), FieldType::Money, 0,
                             QStringLiteral("FICHA"), *totais, QStringLiteral("FICHA"),
                             QStringLiteral("TPROJETO"));
        // Computed from the record each time it is read, after the lookup has been resolved, so it
        // sees TotalProjeto's current value.
        main->addCalculatedField(
            QStringLiteral("TotalProjAtiv"), FieldType::Money, 0, [](const Record &r) {
                // A missing lookup counts as 0.
                return sql::Value(r.value(QStringLiteral("TotalProjeto")).toMoney()
                                  + r.value(QStringLiteral("VALOR")).toMoney());
            });
        // Row 0: 7 finds 0.1, and 0.1000 + 10.00 = 10.1000.
        main->appendRecord({"01", "0101", 7, Money::fromCents(1000)});
        main->appendRecord({"02", "0101", 8, Money::fromCents(1)});
        // ORG "03" and FICHA 9 have no match in their lookup tables, which the nothing-found row
        // and lookupFollowsChangesOfTheLookupTable rely on.
        main->appendRecord({"03", "0101", 9, Money::fromCents(-500)});
        // UNID "0202" matches no unit, while FICHA and VALOR are null; this exercises the null-key
        // case.
        main->appendRecord({"02", "0202", nullptr, nullptr});
    }

    void lookups_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("norg");
        QTest::addColumn<QString>("nunid");
        QTest::addColumn<QString>("total");    // TotalProjeto as decimal text, "" when null
        QTest::addColumn<QString>("projativ"); // TotalProjAtiv
        QTest::newRow("all found") << 0 << "CÂMARA"
                                   << "SECRETARIA"
                                   << "0.1000"
                                   << "10.1000";
        // Row 1: ORG "02" gives PREFEITURA, not the later DUPLICADA; ("02","0101") gives GABINETE;
        // 1234.56 + 0.01 = 1234.57.
        QTest::newRow("first match, two keys") << 1 << "PREFEITURA"
                                               << "GABINETE"
                                               << "1234.5600"
                                               << "1234.5700";
        // Row 2: no match leaves NOrg, NUnid and TotalProjeto null, yet TotalProjAtiv still reads
        // 0 + (-5.00) = -5.0000.
        QTest::newRow("nothing found reads null/0") << 2 << ""
                                                    << ""
                                                    << ""
                                                    << "-5.0000";
        // Row 3: a null FICHA finds no total, and a null VALOR counts as 0 in the calculation, so
        // the result is 0.0000 rather than null.
        QTest::newRow("null key") << 3 << "PREFEITURA"
                                  << ""
                                  << ""
                                  << "0.0000";
    }

    void lookups()
    {
        QFETCH(int, position);
        QFETCH(QString, norg);
        QFETCH(QString, nunid);
        QFETCH(QString, total);
        QFETCH(QString, projativ);
        const Record r = main->recordAt(position);
        // Spelled NORG although the field is declared NOrg, so this check also expects field names
        // to match regardless of case.
        QCOMPARE(r.value(QStringLiteral("NORG")).toString(), norg);
        QCOMPARE(r.value(QStringLiteral("NUnid")).toString(), nunid);
        const sql::Value t = r.value(QStringLiteral("TotalProjeto"));
        // A null TotalProjeto maps to the empty string, which keeps it distinct from a found total
        // of zero.
        QCOMPARE(t.isNull() ? QString() : t.toMoney().toDecimalString(), total);
        QCOMPARE(r.value(QStringLiteral("TotalProjAtiv")).toMoney().toDecimalString(), projativ);
    }

    // The lookup is resolved on read, not copied when a row is appended, so rows added to or
    // edited in orgaos show up at once.
    void lookupFollowsChangesOfTheLookupTable()
    {
        QCOMPARE(main->recordAt(2).value(QStringLiteral("NOrg")).toString(), QString());
        orgaos->appendRecord({"03", "AUTARQUIA"});
        QCOMPARE(main->recordAt(2).value(QStringLiteral("NOrg")).toString(),
                 QStringLiteral("AUTARQUIA"));
        // locate moves orgaos to the "01" row, so the edit, setValue and post that follow change
        // CÂMARA.
        QVERIFY(orgaos->locate(QStringLiteral("COD"), {"01"}));
        orgaos->edit();
        orgaos->setValue(QStringLiteral("NOME"), "LEGISLATIVO");
        orgaos->post();
        QCOMPARE(main->recordAt(0).value(QStringLiteral("NOrg")).toString(),
                 QStringLiteral("LEGISLATIVO"));
        // The expression runs edit and then setValue on NOrg; the test expects this write to a
        // lookup field to throw DataSetError.
        QVERIFY_THROWS_EXCEPTION(DataSetError, main->edit(),
                                 main->setValue(QStringLiteral("NOrg"), "X"));
    }

    void sums()
    {
        // 1000 + 1 − 500 cents, with the null VALOR adding nothing, gives 501.
        QCOMPARE(main->sum(QStringLiteral("VALOR")), Money::fromCents(501));
        // 10.10 + 1234.57 − 5.00 + 0 = 1239.67, which is 12396700 in the four-decimal raw units
        // that toDecimalString shows.
        QCOMPARE(main->sum(QStringLiteral("TotalProjAtiv")), Money::fromRaw(12396700));
        // Rows 1 and 3 have ORG "02"; 1 cent plus a null gives 1 cent.
        QCOMPARE(main->sum(QStringLiteral("VALOR"), QStringLiteral("ORG"), {"02"}),
                 Money::fromCents(1));
        QCOMPARE(main->sum(QStringLiteral("VALOR"), QStringLiteral("ORG;UNID"), {"01", "0101"}),
                 Money::fromCents(1000));
        // When no row is in the group, the sum is a default-constructed Money.
        QCOMPARE(main->sum(QStringLiteral("VALOR"), QStringLiteral("ORG"), {"99"}), Money());
        // Many doubles add up exactly once taken as money.
        DataSet d;
        d.addField(QStringLiteral("V"), FieldType::Double);
        for (int i = 0; i < 1000; ++i)
            d.appendRecord({0.1});
        // Added as doubles, 1000 × 0.1 would drift; taken as money, each value is exactly 0.10, so
        // the total is 100.00.
        QCOMPARE(d.sum(QStringLiteral("V")), Money::fromCents(10000));
        // The filter hides row 0, leaving 1 − 500 + 0 = −499 cents.
        main->setFilter(QStringLiteral("ORG <> '01'"));
        main->setFiltered(true);
        QCOMPARE(main->sum(QStringLiteral("VALOR")), Money::fromCents(-499)); // visible rows only
    }
};

QTEST_GUILESS_MAIN(TestLookupFields)
#include "tst_lookupfields.moc"
