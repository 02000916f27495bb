// SPDX-License-Identifier: GPL-3.0-or-later

#include "dataset.h"
#include "filterexpression.h"

#include <QTest>

using namespace tessela;

// Filters in the grammar the statements use, over a small store of entity rows.
class TestFilterExpression : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init before each test with five rows in stored EMPRESA order 1,2,3,12,5; row 5
    // has null COD_EMPRESA, VINGRUPO and VALOR, and row 12 an empty QDate.
    std::unique_ptr<DataSet> ds;

    // The EMPRESA values of the visible rows, in order.
    QString visibleEmpresas() const
    {
        QStringList out;
        for (int p = 0; p < ds->recordCount(); ++p)
            out << ds->recordAt(p).value(QStringLiteral("EMPRESA")).toString();
        return out.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void init()
    {
        ds = std::make_unique<DataSet>(QStringLiteral("CDSTESTE"));
        ds->addField(QStringLiteral("EMPRESA"), FieldType::Integer);
        ds->addField(QStringLiteral("COD_EMPRESA"), FieldType::Text, 6);
        ds->addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
        ds->addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
        ds->addField(QStringLiteral("VALOR"), FieldType::Money);
        ds->addField(QStringLiteral("DATAE"), FieldType::Date);
        ds->addField(QStringLiteral("SALDO"), FieldType::Double);
        const QDate d(2024, 12, 31);
        ds->appendRecord({1, "1", "001", "002", Money::fromCents(1000), d, 10.0});
        ds->appendRecord({2, "2", "001", "001", Money::fromCents(-250), d.addDays(-1), 10.0});
        ds->appendRecord({3, "12", "002", "002", Money::fromCents(0), d.addDays(1), 3.0});
        ds->appendRecord({12, "12", "001", "002", Money::fromCents(99), QDate(), -1.5});
        ds->appendRecord({5, nullptr, nullptr, "002", nullptr, d, 0.0});
    }

    void matches_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("empresas");
        QTest::newRow("text field against quoted") << " COD_EMPRESA = '12'"
                                                   << "3,12";
        QTest::newRow("integer field against number, OR") << " (EMPRESA =1) OR (EMPRESA =2)"
                                                          << "1,2";
        QTest::newRow("no blanks") << "EMPRESA=5"
                                   << "5";
        // Rows 1 and 12 hold exactly '001' and '002' and drop out; row 5 passes because its null
        // VINGRUPO counts as different from '001'.
        QTest::newRow("resource link exclusion") << "(VINGRUPO <>'001' OR VINCODIGO<>'002')"
                                                 << "2,3,5";
        // The second group also drops row 3 ('002' and '002'); row 5 again passes through its
        // null.
        QTest::newRow("exclusions joined by AND")
            << " (VINGRUPO <>'001' OR VINCODIGO<>'002') AND (VINGRUPO <>'002' OR VINCODIGO<>'002')"
            << "2,5";
        QTest::newRow("quoted number against integer field") << "EMPRESA = '12'"
                                                             << "12";
        QTest::newRow("number against text field") << "COD_EMPRESA = 12"
                                                   << "3,12";
        QTest::newRow("keywords in lower case") << "empresa >= 3 and not (vingrupo = '002')"
                                                << "12,5";
        // Read as (NOT EMPRESA = 1) AND EMPRESA < 3, giving 2; NOT over the whole conjunction
        // would give 2,3,12,5.
        QTest::newRow("NOT binds tighter than AND") << "NOT EMPRESA = 1 AND EMPRESA < 3"
                                                    << "2";
        // Read as EMPRESA = 1 OR (EMPRESA = 2 AND VINCODIGO = '002'); row 2 has VINCODIGO '001',
        // so only 1 remains.
        QTest::newRow("AND binds tighter than OR")
            << "EMPRESA = 1 OR EMPRESA = 2 AND VINCODIGO = '002'"
            << "1";
        // Amounts compare in decimal units: 10.00 and 0.99 exceed 0.5, while 0.00, -2.50 and the
        // null do not.
        QTest::newRow("money field, decimals") << "VALOR > 0.5"
                                               << "1,12";
        QTest::newRow("negative amount") << "VALOR < -2"
                                         << "2";
        QTest::newRow("double field") << "SALDO <= -1.5"
                                      << "12";
        // '31.12.2024' is read as day.month.year; only row 3, a day later, passes, and row 12's
        // empty date fails.
        QTest::newRow("date field against DD.MM.YYYY") << "DATAE > '31.12.2024'"
                                                       << "3";
        QTest::newRow("two fields") << "VINGRUPO = VINCODIGO"
                                    << "2,3";
        // Row 5's null VINGRUPO fails both comparisons, while every other row passes at least one.
        QTest::newRow("null only matches IS NULL and <>") << "VINGRUPO = '001' OR VINGRUPO < 'zzz'"
                                                          << "1,2,3,12";
        QTest::newRow("IS NULL") << "VINGRUPO IS NULL"
                                 << "5";
        QTest::newRow("IS NOT NULL") << "VALOR IS NOT NULL AND EMPRESA > 3"
                                     << "12";
        // <> is true against a null, so row 5 shows alongside 1 and 2.
        QTest::newRow("<> with a null field") << "COD_EMPRESA <> '12'"
                                              << "1,2,5";
        // A doubled quote stands for one quote inside the text; no row matches.
        QTest::newRow("quote inside text") << "COD_EMPRESA = 'O''Neil'"
                                           << "";
        QTest::newRow("!= synonym") << "EMPRESA != 1 AND EMPRESA != 2"
                                    << "3,12,5";
        // Fifty "NOT (" make 100 levels of nesting, the limit, and the even count of NOTs leaves
        // EMPRESA = 1.
        QTest::newRow("nested 100 deep")
            << QString("NOT (").repeated(50) + "EMPRESA = 1" + QString(")").repeated(50) << "1";
    }

    void matches()
    {
        QFETCH(QString, expression);
        QFETCH(QString, empresas);
        ds->setFilter(expression);
        ds->setFiltered(true);
        QCOMPARE(visibleEmpresas(), empresas);
        ds->setFiltered(false);
        // Turning the filter off brings all five rows back.
        QCOMPARE(ds->recordCount(), 5);
    }

    void badExpression_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("position"); // 1-based, as the message says
        // Positions point at the offending token or at the end of input: FOO starts at index 15
        // and "EMPRESA = " ends at 10, reported as 16 and 11.
        QTest::newRow("unknown field") << "EMPRESA = 1 OR FOO = 2" << 16;
        QTest::newRow("missing operand") << "EMPRESA = " << 11;
        QTest::newRow("unclosed parenthesis") << "(EMPRESA = 1" << 13;
        // For an unclosed quote the position is that of the opening quote, index 14.
        QTest::newRow("unclosed quote") << "COD_EMPRESA = '12" << 15;
        QTest::newRow("missing operator") << "EMPRESA 1" << 9;
        QTest::newRow("dangling AND") << "EMPRESA = 1 AND" << 16;
        QTest::newRow("stray character") << "EMPRESA = 1 ; " << 13;
        QTest::newRow("text for an integer field") << "EMPRESA = 'abc'" << 11;
        QTest::newRow("trailing parenthesis") << "EMPRESA = 1)" << 12;
        // Parentheses and NOT nest at most 100 deep; the parser must not exhaust the stack first.
        const int deep = 200000;
        // The 101st '(' is the first past the limit, so the error lands at position 101.
        QTest::newRow("parentheses too deep")
            << QString(deep, QLatin1Char('(')) + "EMPRESA = 1" + QString(deep, QLatin1Char(')'))
            << 101;
        // "NOT " is four characters, so the 101st NOT starts at index 400, position 401.
        QTest::newRow("NOT too deep") << QString("NOT ").repeated(deep) + "EMPRESA = 1" << 401;
        // Fifty "NOT (" use 250 characters and 100 levels; the next '(' at index 250 opens level
        // 101, position 251.
        QTest::newRow("mixed too deep")
            << QString("NOT (").repeated(50) + "(EMPRESA = 1)" + QString(")").repeated(50) << 251;
    }

    void badExpression()
    {
        QFETCH(QString, expression);
        QFETCH(int, position);
        // A valid filter is in force first, so the checks after the catch show a rejected
        // expression leaves both the filter text and the visible rows as they were.
        ds->setFilter(QStringLiteral("EMPRESA = 1"));
        ds->setFiltered(true);
        try {
            ds->setFilter(expression);
            QFAIL("the expression was accepted");
        } catch (const FilterError &e) {
            // position() is 0-based, and the message cites the 1-based position after "posição".
            QCOMPARE(e.position() + 1, position);
            QVERIFY2(e.message().contains(QStringLiteral("posição %1").arg(position)),
                     qPrintable(e.message()));
        }
        // The dataset keeps its previous filter.
        QCOMPARE(ds->filter(), QStringLiteral("EMPRESA = 1"));
        QCOMPARE(visibleEmpresas(), QStringLiteral("1"));
    }

    void filterFollowsEdits()
    {
        ds->setFilter(QStringLiteral("VINGRUPO = '001'"));
        ds->setFiltered(true);
        QCOMPARE(visibleEmpresas(), QStringLiteral("1,2,12"));
        ds->first();
        ds->edit();
        // Moving the current row out of the filter hides it; EMPRESA 2, next in order, becomes
        // current.
        ds->setValue(QStringLiteral("VINGRUPO"), "009");
        ds->post();
        QCOMPARE(visibleEmpresas(), QStringLiteral("2,12"));
        QCOMPARE(ds->value(QStringLiteral("EMPRESA")).toInt(), 2); // the cursor stays in place
        // The appended row matches the filter and appears last, since with no index the view
        // follows stored order.
        ds->append();
        ds->setValue(QStringLiteral("EMPRESA"), 7);
        ds->setValue(QStringLiteral("VINGRUPO"), "001");
        ds->post();
        QCOMPARE(visibleEmpresas(), QStringLiteral("2,12,7"));
    }
};

QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
