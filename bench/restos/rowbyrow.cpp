// SPDX-License-Identifier: GPL-3.0-or-later

#include "rowbyrow.h"

#include "connection.h"
#include "dataset.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

#include <QDate>

namespace tessela::bench {

namespace {

// CODAUDESP of the first row of a look-up, as an integer; null when absent or blank.
sql::Value codAudesp(sql::Connection &c, sql::Transaction &tx, const QString &sqlText,
                     const QList<sql::Value> &keys)
{
    // scalar yields the first column of the first row; its text is trimmed so a padded code still
    // parses, so " 12 " gives 12, while a blank or non-numeric text gives a null Value.
    const QString code = c.scalar(tx, sqlText, keys).toString().trimmed();
    bool ok = false;
    const int value = code.toInt(&ok);
    return ok ? sql::Value(value) : sql::Value();
}

} // namespace

std::int64_t generateRowByRow(sql::Connection &connection, restos::PassOptions options, int year)
{
    // Runs without a transaction argument, before the fill, so the dataset filled below starts
    // empty but carries FRESPA's columns, and applyUpdates writes only the rows appended here.
    connection.execute(QStringLiteral("DELETE FROM FRESPA"));
    DataSet cdsRespa(QStringLiteral("cdsRespa"));
    Provider provider(connection);
    provider.setTableName(QStringLiteral("FRESPA"));
    provider.setKeyFields(QStringLiteral("PKEMP;NEMPG"));
    provider.fill(cdsRespa, QStringLiteral("SELECT * FROM FRESPA"));

    // The passes' rows without the look-ups, plus the codes the commitment already has.
    const restos::FrespaPasses passes({options.ruleR, false});
    // When ruleA is off, the three code fields are never set on the appended rows.
    const bool audit = options.ruleA;
    // One read-only transaction serves every pass's read and every per-row look-up; it is
    // committed before applyUpdates writes the dataset.
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    for (restos::Pass pass : restos::AllPasses) {
        QString text = passes.select(pass);
        // Adds the commitment's three codes as the last three columns; this relies on the pass
        // text containing " FROM CALCULA_APAGAR".
        text.replace(QStringLiteral(" FROM CALCULA_APAGAR"),
                     QStringLiteral(", B.UG_AUDESP AS B_UG, B.UO_AUDESP AS B_UO, B.UE_AUDESP AS "
                                    "B_UE FROM CALCULA_APAGAR"));
        // Every pass takes 31 December of the given year as its parameter.
        sql::ResultSet rs = connection.prepare(tx, text).open(tx, {QDate(year, 12, 31)});
        // The three added columns are left out of the copy and are read by position at
        // sourceColumns, +1 and +2.
        const int sourceColumns = rs.columnCount() - 3;
        std::vector<int> targets;
        // Maps each source column to a dataset field by its alias once per pass, so the row loop
        // only copies by index.
        for (int i = 0; i < sourceColumns; ++i)
            targets.push_back(cdsRespa.fieldIndex(rs.columns()[std::size_t(i)].alias));
        const int ug = cdsRespa.fieldIndex(QStringLiteral("UG_AUDESP"));
        const int uo = cdsRespa.fieldIndex(QStringLiteral("UO_AUDESP"));
        const int ue = cdsRespa.fieldIndex(QStringLiteral("UE_AUDESP"));
        const int empresa = rs.indexOf(QStringLiteral("EMPRESA"));
        const int codloAnt = rs.indexOf(QStringLiteral("CODLO_ANT"));
        while (rs.next()) {
            cdsRespa.append();
            for (int i = 0; i < sourceColumns; ++i)
                cdsRespa.setValue(targets[std::size_t(i)], rs.value(i));
            if (audit) {
                // Only the Anteriores pass starts from the codes the commitment already has; the
                // other passes start from null and always fall back to the look-up.
                const bool anteriores = pass == restos::Pass::Anteriores;
                const QString codlo = rs.value(codloAnt).toString();
                sql::Value v = anteriores ? rs.value(sourceColumns) : sql::Value();
                // The company's code is looked up only while no code is known and EMPRESA is not
                // null.
                if (v.isNull() && !rs.isNull(empresa))
                    v = codAudesp(
                        connection, tx,
                        QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"),
                        {rs.value(empresa)});
                cdsRespa.setValue(ug, v);
                v = anteriores ? rs.value(sourceColumns + 1) : sql::Value();
                // CODLO_ANT gives PODER from its first two characters and ORGAO from the next two,
                // so "0102" looks up PODER "01" and ORGAO "02"; a blank CODLO_ANT leaves both
                // codes null.
                if (v.isNull() && !codlo.trimmed().isEmpty())
                    v = codAudesp(
                        connection, tx,
                        QStringLiteral(
                            "SELECT CODAUDESP FROM TABORGAO WHERE PODER = ? AND ORGAO = ?"),
                        {codlo.mid(0, 2), codlo.mid(2, 2)});
                cdsRespa.setValue(uo, v);
                v = anteriores ? rs.value(sourceColumns + 2) : sql::Value();
                if (v.isNull() && !codlo.trimmed().isEmpty())
                    v = codAudesp(
                        connection, tx,
                        QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?"),
                        {codlo});
                cdsRespa.setValue(ue, v);
            }
            cdsRespa.post();
        }
    }
    tx.commit();
    // The count of applied rows is what the benchmark compares with the rows the computation
    // wrote.
    const ApplyResult result = provider.applyUpdates(cdsRespa);
    return result.applied;
}

} // namespace tessela::bench
