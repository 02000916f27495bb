// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"
#include "datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tessela;

// The item model over a dataset, as the entry grids use it.
class TestDataSetModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<DataSetModel> model;
    // Checks the model's structure and signals throughout each test and reports any breach as a
    // QtTest failure.
    std::unique_ptr<QAbstractItemModelTester> tester;

    // Model columns are field positions, so a field name maps to its column through fieldIndex,
    // SALDO_FINAL included.
    int column(const char *name) const { return ds->fieldIndex(QString::fromLatin1(name)); }

private Q_SLOTS:
    void init()
    {
        ds = std::make_unique<DataSet>(QStringLiteral("CDSVINCULOS"));
        ds->addField(QStringLiteral("EMPRESA"), FieldType::Integer);
        ds->addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
        ds->addField(QStringLiteral("DISPONIVEL"), FieldType::Money);
        ds->addField(QStringLiteral("APAGAR"), FieldType::Money);
        ds->addField(QStringLiteral("VA1"), FieldType::Double);
        ds->addField(QStringLiteral("DATAE"), FieldType::Date);
        ds->addField(QStringLiteral("TRAVADO"), FieldType::Text, 3);
        ds->setDisplayFormat(QStringLiteral("DISPONIVEL"), QStringLiteral("#,0.00;-#,0.00"));
        ds->setDisplayFormat(QStringLiteral("APAGAR"), QStringLiteral("#,0.00;(#,0.00)"));
        ds->setDisplayLabel(QStringLiteral("VINGRUPO"), QStringLiteral("GRUPO"));
        // SALDO_FINAL is DISPONIVEL minus APAGAR, computed from each row's current values.
        ds->addInternalCalcField(
            QStringLiteral("SALDO_FINAL"), FieldType::Money, 0, [](const Record &r) {
                return sql::Value(r.value(QStringLiteral("DISPONIVEL")).toMoney()
                                  - r.value(QStringLiteral("APAGAR")).toMoney());
            });
        ds->setDisplayFormat(QStringLiteral("SALDO_FINAL"), QStringLiteral("#,0.00"));
        ds->appendRecord({1, "001", Money::fromCents(123456789), Money::fromCents(-50), 0.125,
                          QDate(2024, 2, 29)});
        ds->appendRecord(
            {2, "002", Money::fromCents(-700), Money::fromCents(0), nullptr, nullptr, "X"});
        ds->appendRecord({3, "001", nullptr, Money::fromCents(1), 1e6, QDate(2024, 12, 31)});
        ds->setReadOnly(QStringLiteral("TRAVADO"), true); // set by code, never typed
        // The model is built after the rows and flags are set, yet followsTheDataSet shows later
        // dataset changes reach it too.
        model = std::make_unique<DataSetModel>(*ds);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The tester is given the model and the model is built over ds, so each is released before
    // what it was built on.
    void cleanup()
    {
        tester.reset();
        model.reset();
        ds.reset();
    }

    void displayText_data()
    {
        // Texts use '.' for thousands and ',' for decimals, so 123456789 cents shows as
        // "1.234.567,89". The second section of "#,0.00;(#,0.00)" formats negatives, so -50 cents
        // reads "(0,50)". SALDO_FINAL on row 0 is 123456789 - (-50) = 123456839 cents; on row 2 a
        // null DISPONIVEL counts as 0, giving -1 cent, and the one-section "#,0.00" prints a minus
        // sign.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("amount, thousands") << 0 << "DISPONIVEL"
                                           << "1.234.567,89";
        QTest::newRow("negative amount") << 1 << "DISPONIVEL"
                                         << "-7,00";
        QTest::newRow("null amount") << 2 << "DISPONIVEL"
                                     << "";
        QTest::newRow("negative in parentheses") << 0 << "APAGAR"
                                                 << "(0,50)";
        QTest::newRow("internal calculated") << 0 << "SALDO_FINAL"
                                             << "1.234.568,39";
        QTest::newRow("null counts 0 in the calc") << 2 << "SALDO_FINAL"
                                                   << "-0,01";
        // With no display format 0.125 is shown unrounded, with a decimal comma.
        QTest::newRow("double without format") << 0 << "VA1"
                                               << "0,125";
        QTest::newRow("integer") << 1 << "EMPRESA"
                                 << "2";
        QTest::newRow("date") << 0 << "DATAE"
                              << "29/02/2024";
        QTest::newRow("text") << 1 << "VINGRUPO"
                              << "002";
    }

    void displayText()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(model->data(model->index(row, ds->fieldIndex(field))).toString(), text);
    }

    void headersAndFlags()
    {
        // A display label replaces the header; APAGAR has none, so its header is the field name.
        QCOMPARE(model->headerData(column("VINGRUPO"), Qt::Horizontal).toString(),
                 QStringLiteral("GRUPO"));
        QCOMPARE(model->headerData(column("APAGAR"), Qt::Horizontal).toString(),
                 QStringLiteral("APAGAR"));
        QVERIFY(model->flags(model->index(0, column("APAGAR"))) & Qt::ItemIsEditable);
        // Read-only and calculated columns are not editable, while ordinary ones are.
        QVERIFY(!(model->flags(model->index(0, column("TRAVADO"))) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, column("SALDO_FINAL"))) & Qt::ItemIsEditable));
        QCOMPARE(model->data(model->index(0, column("APAGAR")), Qt::TextAlignmentRole)
                     .value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    void editing()
    {
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        // Text is parsed with '.' for thousands and ',' for decimals: "1.234,5" becomes 123450
        // cents.
        QVERIFY(model->setData(model->index(1, column("APAGAR")), QStringLiteral("1.234,5")));
        QCOMPARE(ds->recordAt(1).value(QStringLiteral("APAGAR")).toMoney(),
                 Money::fromCents(123450));
        // Row 1's saldo recalculates at once: -700 - 123450 = -124150 cents, shown as "-1.241,50".
        QCOMPARE(model->data(model->index(1, column("SALDO_FINAL"))).toString(),
                 QStringLiteral("-1.241,50"));
        // One edit emits a single dataChanged, even though SALDO_FINAL changed as well.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(ds->changeCount(), 3); // an edited new row is still one insertion
        QVERIFY(model->setData(model->index(0, column("DATAE")), QDate(2025, 1, 1)));
        QCOMPARE(model->data(model->index(0, column("DATAE"))).toString(),
                 QStringLiteral("01/01/2025"));
        // A read-only field and non-numeric text for an integer field are both refused; afterwards
        // the dataset is back in Browse and the old value stands.
        QVERIFY(!model->setData(model->index(0, column("TRAVADO")), QStringLiteral("Y")));
        QVERIFY(!model->setData(model->index(0, column("EMPRESA")), QStringLiteral("abc")));
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(model->data(model->index(0, column("EMPRESA"))).toString(), QStringLiteral("1"));
    }

    void followsTheDataSet()
    {
        ds->addIndex(QStringLiteral("INDICE"), QStringLiteral("VINGRUPO;EMPRESA"));
        ds->setIndexName(QStringLiteral("INDICE"));
        // Under VINGRUPO;EMPRESA the rows run EMPRESA 1 and 3 (group "001") then 2 ("002"), so row
        // 1 is EMPRESA 3.
        QCOMPARE(model->data(model->index(1, column("EMPRESA"))).toString(), QStringLiteral("3"));
        // An edit that moves the row under the index.
        QVERIFY(model->setData(model->index(0, column("VINGRUPO")), QStringLiteral("009")));
        // Group "009" sorts after "002", so EMPRESA 1 moves to row 2.
        QCOMPARE(model->data(model->index(2, column("EMPRESA"))).toString(), QStringLiteral("1"));
        // A record appended straight to the dataset, group "000", shows at row 0 of the model.
        ds->appendRecord({4, "000"});
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->data(model->index(0, column("EMPRESA"))).toString(), QStringLiteral("4"));
        // Only EMPRESA 2 has group "002".
        ds->setFilter(QStringLiteral("VINGRUPO = '002'"));
        ds->setFiltered(true);
        QCOMPARE(model->rowCount(), 1);
        ds->clear();
        QCOMPARE(model->rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_datasetmodel.moc"
