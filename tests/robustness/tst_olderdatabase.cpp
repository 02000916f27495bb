// SPDX-License-Identifier: GPL-3.0-or-later

// An exercise database of an older structure: a column or a table that Anexo 01 reads is missing
// from a fresh database. Anexo 01 fails with the structure message of the error translation,
// naming what is missing, and the statement asked with it still runs and is written.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "exercisefolder.h"
#include "statementsbatch.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

using namespace tessela;
using namespace tessela::runs;

class tst_OlderDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingStructureFailsOneStatement_data();
    void missingStructureFailsOneStatement();
};

void tst_OlderDatabase::missingStructureFailsOneStatement_data()
{
    QTest::addColumn<QString>("older"); // what makes the database older
    // As the batch prints them: each line break of a message as " / ".
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("names");
    QTest::newRow("a column") << "ALTER TABLE TABGRUPO DROP NOME"
                              << "Campo não encontrado na Tabela do Banco de Dados... / "
                                 "Efetuar Atualização do TABDEF..."
                              << "COLUMN UNKNOWN / -G.NOME";
    QTest::newRow("a table") << "DROP TABLE TABGRUPO"
                             << "Tabela não encontrada no Banco de Dados... / "
                                "Efetuar Atualização do TABDEF..."
                             << "TABLE UNKNOWN / -TABGRUPO";
}

void tst_OlderDatabase::missingStructureFailsOneStatement()
{
    QFETCH(QString, older);
    QFETCH(QString, message);
    QFETCH(QString, names);
    test::ExerciseFolder ex(2024, [&](sql::Connection &c) { c.execute(older); });
    StatementRegistry registry;
    registerAvailableStatements(registry);
    QTemporaryDir out;
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *lines = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    BatchInteraction ui(lines);
    QString error;
    // Anexo 01 reads the group names; Anexo 10 does not.
    const std::optional<StatementsBatchOptions> options
        = parseStatementsArguments({QStringLiteral("--statement"), QStringLiteral("0,10"),
                                    QStringLiteral("--out"), out.path()},
                                   ui, &error);
    QVERIFY2(options, qPrintable(error));
    QCOMPARE(runStatementsBatch(ex.dm(), registry, ui, *options, lines), 1);
    std::fclose(lines);
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(message), qPrintable(text));
    QVERIFY2(text.contains(names), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("^ 0 .*: falhou$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(text));
    const QDir dir(out.path());
    QVERIFY(!dir.exists(QStringLiteral("BAL_ANX01.pdf")));
    QVERIFY2(dir.exists(QStringLiteral("BAL_ANX10.pdf")), qPrintable(text));
}

QTEST_MAIN(tst_OlderDatabase)
#include "tst_olderdatabase.moc"
