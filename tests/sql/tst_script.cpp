// SPDX-License-Identifier: GPL-3.0-or-later

// Splitting scripts into statements, as the schema scripts of new databases are written.

#include "connection.h"

#include <QtTest>

using tessela::sql::Connection;

class tst_Script : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
};

void tst_Script::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain") << "A;B;\n  C  " << QStringList{"A", "B", "C"};
    // Empty statements between terminators yield nothing, so ";;\n;A;" gives only "A"; the "plain"
    // row shows that surrounding whitespace is trimmed and a final statement needs no terminator.
    QTest::newRow("empty statements") << ";;\n;A;" << QStringList{"A"};
    QTest::newRow("line comment") << "A; -- x; y\nB;" << QStringList{"A", "B"};
    QTest::newRow("block comment") << "A /* ; */ ;B" << QStringList{"A", "B"};
    // A doubled quote inside a literal does not close it, so both semicolons stay inside the first
    // statement.
    QTest::newRow("quoted terminator") << "INSERT 'a;''b';X" << QStringList{"INSERT 'a;''b'", "X"};
    QTest::newRow("quoted identifier")
        << "SELECT \"A;B\" FROM T;" << QStringList{"SELECT \"A;B\" FROM T"};
    // While the terminator is "^", semicolons inside BEGIN…END stay in the statement, and the SET
    // TERM lines themselves yield no statement.
    QTest::newRow("set term") << "SET TERM ^ ;\nCREATE P AS BEGIN X; Y; END^\nSET TERM ; ^\nZ;"
                              << QStringList{"CREATE P AS BEGIN X; Y; END", "Z"};
    QTest::newRow("set term lower case, two chars")
        << "set term !! ;\nA;B!!\nset term ; !!\nC;" << QStringList{"A;B", "C"};
}

void tst_Script::split()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    // The comparison checks both the order and the count of the statements.
    QCOMPARE(Connection::splitScript(script), statements);
}

QTEST_GUILESS_MAIN(tst_Script)
#include "tst_script.moc"
