// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "debtqueries.h"
#include "money.h"
#include "value.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace tessela {

class DataSet;
class Record;

namespace sql {
class Connection;
}

namespace debt {

// One group of the ledger reading (queryLedger), in the order read.
struct LedgerRow
{
    sql::Value EMPRESA; // null: entries without entity
    QString VINGRUPO, VINCODIGO, BALCO, TITCO;
    Money CREDI, DEBIT;    // over all dates
    bool abertura = false; // the group has entries dated 1 January (the opening)
    Money crediAbertura, debitAbertura;
    bool exercicio = false; // the group has entries after 1 January up to the closing date
    Money crediExercicio, debitExercicio;
};

// The rows of a ledger reading filled from queryLedger.
std::vector<LedgerRow> ledgerRows(const DataSet &reading);

// One row of a working table. The amounts VA1 … VA7 of Anexo 16 (authorised quantity and value,
// opening balance, issues, redemptions, quantity and balance for the next exercise) and VA1 … VA4
// of Anexo 17 (opening balance, entries, write-offs, balance for the next exercise) are VA[0] ….
struct WorkingRow
{
    sql::Value EMPRESA;
    QString VINGRUPO, VINCODIGO, BALCO, TITCO;
    std::array<Money, 7> VA{};
    Money CREDI, DEBIT;
};

// Called after each pass (1, 2, 3) of a computation.
using PassHook = std::function<void(int pass)>;

// The computation of a working table from the ledger reading, in three passes:
// - base: one row per group ever moved, every amount zero (typed values are gone);
// - pass 1, the opening: a row with a group in the opening takes its balance (credits − debits:
//   the debt accounts are of credit nature), the movement of the exercise of that group and the
//   balance for the next exercise;
// - pass 2, the movement: a row with a group in the movement takes its credits (issues,
//   entries) and debits (redemptions, write-offs);
// - pass 3: the balance for the next exercise is opening + credits − debits; Anexo 16 drops a row
//   whose balance, opening and redemptions are all zero, Anexo 17 (both models) one whose four
//   amounts are (a row that moved stays).
// Each row takes the amounts of its own group of the reading: a row without entity those booked
// without entity, never another entity's.
std::vector<WorkingRow> computeWorkingRows(Modelo modelo, const std::vector<LedgerRow> &ledger,
                                           const PassHook &afterPass = {});

// Empties the dataset and gives it the working table's fields, in order. Anexo 16: EMPRESA,
// VINGRUPO, VINCODIGO, BALCO, TITCO, VA1 … VA3, CREDI, DEBIT, VA4 … VA7; Anexo 17: EMPRESA,
// VINGRUPO, VINCODIGO, BALCO, TITCO, VA1 … VA3, CREDI, DEBIT, VA4. The amounts are exact money
// fields; VA1 … are required.
void defineWorkingTable(Modelo modelo, DataSet &table);
// The number of VA fields of the model (7 or 4).
int amountCount(Modelo modelo);
// The working table holding the rows (defined afresh).
void fillWorkingTable(Modelo modelo, const std::vector<WorkingRow> &rows, DataSet &table);

// The file that keeps a working table in the data folder of the exercise: "ANEXO16.XML" or
// "ANEXO17.XML" (both Anexo 17 models share it). It holds our dataset file format.
QString workingFileName(Modelo modelo);
QString workingFilePath(const QString &dataFolder, Modelo modelo);

// The whole computation: reads the ledger (the query run is returned), computes the rows in
// memory and only then replaces the working file, atomically, with the new table (also left in
// `table`). Any failure throws and leaves the previous file whole.
StatementQuery computeWorkingFile(sql::Connection &connection, Modelo modelo, int exercise,
                                  QDate encerramento, const QString &path, DataSet &table,
                                  const PassHook &afterPass = {});

// The balance for the next exercise that the entry grid recomputes on request: Anexo 16
// VA4 + VA3 − VA5 (into VA7); Anexo 17 VA2 + VA1 − VA3 (into VA4).
QString saldoField(Modelo modelo);
Money saldoSeguinte(Modelo modelo, const Record &row);

// The report's view of a loaded working table: the heading fields (Anexo 16: GR3, GR4 and their
// titles TIT3, TIT4; Anexo 17: GR2, GR3, GR4, TIT2, TIT3, TIT4, the first two, three and four
// characters of the account and the titles of those headings, BALCO + "0000", "000", "00", empty
// when the chart has none) and the print order (Anexo 16 GR3;GR4;EMPRESA;TITCO, Anexo 17
// GR2;GR3;GR4;EMPRESA;TITCO, up to 2006 TITCO;BALCO, which adds no field).
void prepareForReport(Modelo modelo, DataSet &table, const QHash<QString, QString> &titulos);

// The titles by account from queryTitulos: the first row of each account.
QHash<QString, QString> titlesByAccount(const DataSet &reading);

} // namespace debt
} // namespace tessela
