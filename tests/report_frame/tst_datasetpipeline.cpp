// SPDX-License-Identifier: GPL-3.0-or-later

// The report pipeline over an in-memory dataset: visible rows in index order, exact amounts,
// the fields' display formats.
#include "dataset.h"
#include "datasetpipeline.h"
#include "report.h"
#include "textdump.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::report;

class TestDataSetPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void values_data();
    void values();
    void reportOverADataSet();
};

void TestDataSetPipeline::values_data()
{
    // Each row stores one value in a dataset with a single field and gives the text the pipeline
    // produces for it when no display format is given.
    QTest::addColumn<sql::Value>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // A Numeric of 123456789 with scale 2 is 1234567.89, carried through exactly rather than
    // through a double.
    QTest::newRow("numeric stays exact")
        << sql::Value(sql::Numeric{123456789, 2}) << int(FieldType::Money) << "1234567.89";
    QTest::newRow("double") << sql::Value(0.1) << int(FieldType::Double) << "0.1";
    QTest::newRow("integer") << sql::Value(42) << int(FieldType::Integer) << "42";
    QTest::newRow("text") << sql::Value("RECEITAS") << int(FieldType::Text) << "RECEITAS";
    QTest::newRow("date") << sql::Value(QDate(2024, 12, 31)) << int(FieldType::Date)
                          << "31/12/2024";
    // A null value formats as an empty string.
    QTest::newRow("null") << sql::Value() << int(FieldType::Money) << "";
}

void TestDataSetPipeline::values()
{
    QFETCH(sql::Value, stored);
    QFETCH(int, type);
    QFETCH(QString, text);
    DataSet ds("CDS");
    // Only text fields get a size, here 20 characters; the other types take 0.
    ds.addField("V", FieldType(type), type == int(FieldType::Text) ? 20 : 0);
    ds.appendRecord({stored});
    frame::DataSetPipeline pipeline(ds);
    QCOMPARE(pipeline.rowCount(), 1);
    // Field lookup ignores case, so "v" finds V; an unknown name gives -1.
    QCOMPARE(pipeline.fieldIndex("v"), 0);
    QCOMPARE(pipeline.fieldIndex("W"), -1);
    const ReportValue v = pipeline.value(0, 0);
    // Commas become points before comparing, so the expected texts are written with a point
    // whatever decimal separator the formatting uses.
    QCOMPARE(v.format(QString()).replace(',', '.'), text);
    // For a stored amount, the exact cents are checked as well as the text.
    if (type == int(FieldType::Money) && !stored.isNull())
        QCOMPARE(v.toMoney(), Money::fromCents(123456789));
}

void TestDataSetPipeline::reportOverADataSet()
{
    DataSet ds("CDSATIVO");
    ds.addField("CATEGORIA", FieldType::Integer);
    ds.addField("NOME2", FieldType::Text, 60);
    ds.addField("EXECUCAO", FieldType::Money);
    ds.setDisplayFormat("EXECUCAO", "#,0.00;-#,0.00");
    ds.appendRecord({2, "Operações de Crédito", Money::fromCents(50000)});
    ds.appendRecord({1, "Receita Tributária", Money::fromCents(123456)});
    ds.appendRecord({1, "DEFICIT CORRENTE", Money::fromCents(1)});
    // The index sorts by CATEGORIA, then NOME2, regardless of insertion order: the two category 1
    // rows come first, DEFICIT before Receita, and then the category 2 row.
    ds.setIndexFieldNames("CATEGORIA;NOME2");
    frame::DataSetPipeline pipeline(ds);

    ReportLayout layout;
    layout.page.paper = Paper::Custom;
    layout.page.customSize = QSizeF(120, 60);
    // The layout names its pipeline by the name it is registered under in the report, not by the
    // dataset's own name.
    layout.pipeline = "DBPIPATIVO";
    ReportItem name;
    name.kind = ItemKind::DataText;
    name.field = "NOME2";
    name.geometry = QRectF(0, 0, 60, 4);
    ReportItem value = name;
    value.field = "EXECUCAO"; // no format of its own: the field's
    value.geometry = QRectF(70, 0, 30, 4);
    layout.detail.height = 5;
    layout.detail.items = {name, value};
    // The total copies the value item, so it sums EXECUCAO at the same place and with the field's
    // display format.
    ReportItem total = value;
    total.kind = ItemKind::Sum;
    layout.summary.height = 5;
    layout.summary.items = {total};
    Report report(layout);
    report.setPipeline("DBPIPATIVO", &pipeline);
    // 0,01 + 1.234,56 + 500,00 = 1.734,57, printed with the field's format: points group the
    // thousands and a comma separates the cents.
    QCOMPARE(textDump(report), QString("--- page 1/1 ---\n"
                                       "DEFICIT CORRENTE | 0,01\n"
                                       "Receita Tributária | 1.234,56\n"
                                       "Operações de Crédito | 500,00\n"
                                       "1.734,57\n"));
}

QTEST_MAIN(TestDataSetPipeline)
#include "tst_datasetpipeline.moc"
