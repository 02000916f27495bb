// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtdata.h"

#include "dataset.h"
#include "datasetfile.h"
#include "provider.h"
#include "reportframe.h"

#include <QDir>

namespace tessela::debt {

namespace {

// The positions in WorkingRow::VA of the amounts the passes write.
struct Columns
{
    int abertura; // opening balance
    int credito;  // issues, entries
    int debito;   // redemptions, write-offs
    int seguinte; // balance for the next exercise
};

// Anexo 16 keeps the authorised quantity and value in VA1 and VA2 and the quantity in VA6, so the
// computed amounts go to indexes 2, 3, 4 and 6 (VA3, VA4, VA5, VA7). Anexo 17 uses VA1 to VA4 in
// order.
Columns columnsOf(Modelo modelo)
{
    if (modelo == Modelo::Anexo16)
        return {2, 3, 4, 6};
    return {0, 1, 2, 3};
}

// Turns a zero-based index into a field name: 0 gives "VA1", 6 gives "VA7".
QString vaName(int i)
{
    return QStringLiteral("VA%1").arg(i + 1);
}

} // namespace

std::vector<LedgerRow> ledgerRows(const DataSet &reading)
{
    std::vector<LedgerRow> rows;
    rows.reserve(std::size_t(reading.recordCount()));
    // Field positions are looked up once, so each record below is read by index rather than by
    // name.
    const int empresa = reading.fieldIndex(QStringLiteral("EMPRESA"));
    const int vingrupo = reading.fieldIndex(QStringLiteral("VINGRUPO"));
    const int vincodigo = reading.fieldIndex(QStringLiteral("VINCODIGO"));
    const int balco = reading.fieldIndex(QStringLiteral("BALCO"));
    const int titco = reading.fieldIndex(QStringLiteral("TITCO"));
    const int credi = reading.fieldIndex(QStringLiteral("CREDI"));
    const int debit = reading.fieldIndex(QStringLiteral("DEBIT"));
    const int ca = reading.fieldIndex(QStringLiteral("CREDI_ABERTURA"));
    const int da = reading.fieldIndex(QStringLiteral("DEBIT_ABERTURA"));
    const int la = reading.fieldIndex(QStringLiteral("LANC_ABERTURA"));
    const int ce = reading.fieldIndex(QStringLiteral("CREDI_EXERCICIO"));
    const int de = reading.fieldIndex(QStringLiteral("DEBIT_EXERCICIO"));
    const int le = reading.fieldIndex(QStringLiteral("LANC_EXERCICIO"));
    for (int i = 0; i < reading.recordCount(); ++i) {
        const Record r = reading.recordAt(i);
        LedgerRow row;
        row.EMPRESA = r.value(empresa);
        row.VINGRUPO = r.value(vingrupo).toString();
        row.VINCODIGO = r.value(vincodigo).toString();
        row.BALCO = r.value(balco).toString();
        row.TITCO = r.value(titco).toString();
        row.CREDI = r.value(credi).toMoney();
        row.DEBIT = r.value(debit).toMoney();
        // The LANC_ counts decide presence: any positive count marks the group as part of the
        // opening or of the exercise. A zero or null count leaves the flag false.
        row.abertura = r.value(la).toInt64() > 0;
        row.crediAbertura = r.value(ca).toMoney();
        row.debitAbertura = r.value(da).toMoney();
        row.exercicio = r.value(le).toInt64() > 0;
        row.crediExercicio = r.value(ce).toMoney();
        row.debitExercicio = r.value(de).toMoney();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<WorkingRow> computeWorkingRows(Modelo modelo, const std::vector<LedgerRow> &ledger,
                                           const PassHook &afterPass)
{
    const Columns c = columnsOf(modelo);

    // Base: every group ever moved, every amount zero.
    std::vector<WorkingRow> rows;
    // Rows are built in ledger order, so index i of rows and ledger refer to the same group in
    // both passes below. CREDI and DEBIT are copied unchanged.
    rows.reserve(ledger.size());
    for (const LedgerRow &l : ledger)
        rows.push_back(
            {l.EMPRESA, l.VINGRUPO, l.VINCODIGO, l.BALCO, l.TITCO, {}, l.CREDI, l.DEBIT});

    // Each row stands on its own group of the reading (one per entity, link and account, up to
    // 2006 also per title): a row without entity holds the amounts booked without entity, never
    // another entity's, so no balance is counted twice.
    // Pass 1: the opening balance, the movement of that group and the balance it leaves.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LedgerRow &l = ledger[i];
        if (!l.abertura)
            continue;
        WorkingRow &row = rows[i];
        // Credit nature: opening credits 1000 and debits 200 give saldo 800. With exercise credits
        // 300 and debits 100, the next balance is 800 + 300 − 100 = 1000.
        const Money saldo = l.crediAbertura - l.debitAbertura;
        // A group without movement in the exercise contributes zero credits and debits here.
        const Money crediexe = l.exercicio ? l.crediExercicio : Money();
        const Money debitexe = l.exercicio ? l.debitExercicio : Money();
        row.VA[std::size_t(c.abertura)] = saldo;
        row.VA[std::size_t(c.credito)] = crediexe;
        row.VA[std::size_t(c.debito)] = debitexe;
        row.VA[std::size_t(c.seguinte)] = saldo + crediexe - debitexe;
    }
    if (afterPass)
        afterPass(1);

    // Pass 2: the movement up to the closing date.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LedgerRow &l = ledger[i];
        if (!l.exercicio)
            continue;
        // For rows that also had an opening, this writes the same values pass 1 already wrote.
        // Rows without an opening get their movement only here.
        rows[i].VA[std::size_t(c.credito)] = l.crediExercicio;
        rows[i].VA[std::size_t(c.debito)] = l.debitExercicio;
    }
    if (afterPass)
        afterPass(2);

    // Pass 3: the balance for the next exercise; rows left without anything go.
    std::vector<WorkingRow> kept;
    kept.reserve(rows.size());
    for (WorkingRow &row : rows) {
        auto va = [&](int i) {
            return row.VA[std::size_t(i)];
        };
        // The balance is recomputed for every row, including rows pass 1 skipped. With no opening,
        // credits 500 and debits 50, the balance becomes 450.
        row.VA[std::size_t(c.seguinte)] = va(c.abertura) + va(c.credito) - va(c.debito);
        bool empty = false;
        switch (modelo) {
        case Modelo::Anexo16:
            // Since the balance is opening + issues − redemptions, a zero balance with zero
            // opening and zero redemptions also means zero issues.
            empty = va(c.seguinte).isZero() && va(c.abertura).isZero() && va(c.debito).isZero();
            break;
        case Modelo::Anexo17:
        case Modelo::Anexo17Ate2006:
            // A row that moved stays, even when it opened and closed at zero.
            empty = va(c.seguinte).isZero() && va(c.abertura).isZero() && va(c.credito).isZero()
                    && va(c.debito).isZero();
            break;
        }
        // Dropped rows are simply not moved into kept. The order of the kept rows follows the
        // ledger.
        if (!empty)
            kept.push_back(std::move(row));
    }
    if (afterPass)
        afterPass(3);
    return kept;
}

int amountCount(Modelo modelo)
{
    return modelo == Modelo::Anexo16 ? 7 : 4;
}

void defineWorkingTable(Modelo modelo, DataSet &table)
{
    // Any previous fields go first, so calling this again redefines the table rather than adding
    // duplicate fields.
    table.clearFields();
    table.setLogChanges(false);
    table.addField(QStringLiteral("EMPRESA"), FieldType::Integer);
    table.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    table.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    table.addField(QStringLiteral("BALCO"), FieldType::Text, 6);
    table.addField(QStringLiteral("TITCO"), FieldType::Text, 30);
    auto amount = [&](const QString &name, bool required) {
        table.addField(name, FieldType::Money, 4, required);
        table.setDisplayFormat(name, frame::FormatoValor);
    };
    // VA1 to VA3 come before CREDI and DEBIT, and the rest of the VA fields after them.
    // fillWorkingTable appends values in exactly this order, so the two must change together.
    for (int i = 0; i < 3; ++i)
        amount(vaName(i), true);
    amount(QStringLiteral("CREDI"), false);
    amount(QStringLiteral("DEBIT"), false);
    for (int i = 3; i < amountCount(modelo); ++i)
        amount(vaName(i), true);
}

void fillWorkingTable(Modelo modelo, const std::vector<WorkingRow> &rows, DataSet &table)
{
    defineWorkingTable(modelo, table);
    // Controls are disabled for the bulk append and enabled again afterwards. first() then leaves
    // the cursor on the first row.
    table.disableControls();
    for (const WorkingRow &r : rows) {
        // The values follow defineWorkingTable's field order: the key fields, VA1 to VA3, CREDI,
        // DEBIT, then the model's remaining VA fields.
        QList<sql::Value> values{r.EMPRESA, r.VINGRUPO, r.VINCODIGO, r.BALCO, r.TITCO};
        for (int i = 0; i < 3; ++i)
            values.append(r.VA[std::size_t(i)]);
        values.append(r.CREDI);
        values.append(r.DEBIT);
        for (int i = 3; i < amountCount(modelo); ++i)
            values.append(r.VA[std::size_t(i)]);
        table.appendRecord(values);
    }
    table.enableControls();
    table.first();
}

QString workingFileName(Modelo modelo)
{
    return modelo == Modelo::Anexo16 ? QStringLiteral("ANEXO16.XML")
                                     : QStringLiteral("ANEXO17.XML");
}

QString workingFilePath(const QString &dataFolder, Modelo modelo)
{
    QString folder = dataFolder;
    // Backslashes become slashes and a missing trailing slash is added. "C:\dados\exerc" gives
    // "C:/dados/exerc/ANEXO17.XML"; an empty folder leaves just the file name.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + workingFileName(modelo);
}

StatementQuery computeWorkingFile(sql::Connection &connection, Modelo modelo, int exercise,
                                  QDate encerramento, const QString &path, DataSet &table,
                                  const PassHook &afterPass)
{
    // The reading covers 1 January of the exercise up to the closing date. Every row is computed
    // in memory before any file is touched.
    const StatementQuery q = queryLedger(modelo, QDate(exercise, 1, 1), encerramento);
    DataSet reading(QStringLiteral("SQLDIVIDA"));
    Provider(connection).fill(reading, q.text, q.params);
    const std::vector<WorkingRow> rows = computeWorkingRows(modelo, ledgerRows(reading), afterPass);
    // The rows go first into a separate dataset that is saved. If saving throws, `table` has not
    // been refilled, and it is filled only after the write succeeds.
    DataSet computed(table.name());
    fillWorkingTable(modelo, rows, computed);
    saveDataSet(computed, path); // the one write: a new file renamed over the old one
    fillWorkingTable(modelo, rows, table);
    return q;
}

QString saldoField(Modelo modelo)
{
    return modelo == Modelo::Anexo16 ? QStringLiteral("VA7") : QStringLiteral("VA4");
}

// Anexo 16 adds issues (VA4) to the opening (VA3) and subtracts redemptions (VA5): 300 + 800 − 100
// = 1000. Anexo 17 does the same with VA2, VA1 and VA3.
Money saldoSeguinte(Modelo modelo, const Record &row)
{
    auto va = [&](int n) {
        return row.value(QStringLiteral("VA%1").arg(n)).toMoney();
    };
    if (modelo == Modelo::Anexo16)
        return va(4) + va(3) - va(5);
    return va(2) + va(1) - va(3);
}

void prepareForReport(Modelo modelo, DataSet &table, const QHash<QString, QString> &titulos)
{
    // The 2006 model orders by title, then account, and needs no heading fields.
    if (modelo == Modelo::Anexo17Ate2006) {
        table.setIndexFieldNames(QStringLiteral("TITCO;BALCO"));
        return;
    }
    // Anexo 16 adds heading levels 3 and 4; Anexo 17 adds levels 2, 3 and 4. Level n groups
    // accounts by their first n characters.
    const int first = modelo == Modelo::Anexo16 ? 3 : 2;
    QStringList order;
    for (int n = first; n <= 4; ++n) {
        auto head = [n](const Record &r) {
            return r.value(QStringLiteral("BALCO")).toString().left(n);
        };
        table.addInternalCalcField(QStringLiteral("GR%1").arg(n), FieldType::Text, n,
                                   [head](const Record &r) { return sql::Value(head(r)); });
        table.addInternalCalcField(QStringLiteral("TIT%1").arg(n), FieldType::Text, 100,
                                   [head, n, titulos](const Record &r) {
                                       // The heading's account is its prefix padded with zeros to
                                       // six characters: a BALCO of "212345" at level 3 gives
                                       // "212" and looks up "212000". A missing title prints
                                       // empty.
                                       const QString account
                                           = head(r) + QString(6 - n, QLatin1Char('0'));
                                       return sql::Value(titulos.value(account));
                                   });
        order << QStringLiteral("GR%1").arg(n);
    }
    // Within the headings, rows sort by entity and then by title, so the report's group breaks
    // meet each value in one run.
    order << QStringLiteral("EMPRESA") << QStringLiteral("TITCO");
    table.setIndexFieldNames(order.join(QLatin1Char(';')));
}

QHash<QString, QString> titlesByAccount(const DataSet &reading)
{
    QHash<QString, QString> titles;
    for (int i = 0; i < reading.recordCount(); ++i) {
        const Record r = reading.recordAt(i);
        const QString balco = r.value(QStringLiteral("BALCO")).toString().trimmed();
        // Keys are trimmed, and only the first row of an account sets its title; later rows of the
        // same account are ignored.
        if (!titles.contains(balco))
            titles.insert(balco, r.value(QStringLiteral("TITCO")).toString().trimmed());
    }
    return titles;
}

} // namespace tessela::debt
