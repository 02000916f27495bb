// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo01data.h"

#include "anexo01queries.h"

#include "balancingline.h"
#include "dataset.h"
#include "provider.h"

namespace tessela::budget {

namespace {

// Fills and balances the two sides of Anexo 01. fillAnexo01 defines each side's fields, loads it
// from its query and sums its categories. appendBalancingRows then adds, for each category pair, a
// surplus row to the expenditure side or a deficit row to the revenue side, and orderAnexo01
// indexes both sides by CATEGORIA and GRUPO. A row is recognised as balancing only by its closing
// GRUPO and its NOME2 prefix, which lets traceAnexo01Line route such a row to the category lines
// instead of to a database query.
const QString CATEGORIA = QStringLiteral("CATEGORIA");
const QString NOME1 = QStringLiteral("NOME1");
const QString GRUPO = QStringLiteral("GRUPO");
const QString NOME2 = QStringLiteral("NOME2");
const QString EXECUCAO = QStringLiteral("EXECUCAO");

// The balancing group: after every real group of its category, as wide as the field allows.
QString grupoDeFechamento(const DataSet &ds)
{
    // The GRUPO field size sets the width: 80 on the revenue side keeps "99", 1 on the expenditure
    // side cuts it to "9", and a size of 0 keeps "99".
    const int size = ds.field(ds.fieldIndex(GRUPO)).size;
    const QString grupo = QStringLiteral("99");
    return size > 0 ? grupo.left(size) : grupo;
}

void appendRow(DataSet &ds, const sql::Value &categoria, const QString &nome1, const QString &nome2,
               Money execucao)
{
    // EXECUCAO is Double on the revenue side and Money on the expenditure side, so the amount is
    // converted to match the field it goes into.
    const bool isDouble = ds.field(ds.fieldIndex(EXECUCAO)).type == FieldType::Double;
    ds.append();
    ds.setValue(CATEGORIA, categoria);
    ds.setValue(GRUPO, grupoDeFechamento(ds));
    ds.setValue(NOME1, nome1);
    ds.setValue(NOME2, nome2);
    ds.setValue(EXECUCAO, isDouble ? sql::Value(execucao.toDouble()) : sql::Value(execucao));
    ds.post();
}

} // namespace

Money Anexo01Totals::totalGeral() const
{
    // Example: current revenue 100 against expenditure 80, and capital revenue 20 against
    // expenditure 50, give 100 + 50 = 150. The revenue side reaches 100 + 20 + a capital deficit
    // of 30, and the expenditure side reaches 80 + 50 + a current surplus of 20.
    return std::max(receitaCorrente, despesaCorrente) + std::max(receitaCapital, despesaCapital);
}

void defineAtivoFields(DataSet &ds)
{
    ds.clearFields();
    ds.addField(CATEGORIA, FieldType::Integer);
    ds.addField(NOME1, FieldType::Text, 19);
    ds.addField(GRUPO, FieldType::Text, 80);
    ds.addField(NOME2, FieldType::Text, 60);
    ds.addField(EXECUCAO, FieldType::Double);
}

void definePassivoFields(DataSet &ds)
{
    ds.clearFields();
    // CATEGORIA is one-character text here, not an integer as on the revenue side, which is why
    // the sums and traces compare trimmed text.
    ds.addField(CATEGORIA, FieldType::Text, 1);
    ds.addField(GRUPO, FieldType::Text, 1);
    ds.addField(EXECUCAO, FieldType::Money, 2);
    ds.addField(NOME1, FieldType::Text, 60);
    ds.addField(NOME2, FieldType::Text, 60);
}

Anexo01Totals fillAnexo01(sql::Connection &connection, const StatementQuery &ativo,
                          const StatementQuery &passivo, DataSet &CDSATIVO, DataSet &CDSPASSIVO)
{
    Provider provider(connection);
    defineAtivoFields(CDSATIVO);
    provider.fill(CDSATIVO, ativo.text, ativo.params);
    definePassivoFields(CDSPASSIVO);
    provider.fill(CDSPASSIVO, passivo.text, passivo.params);
    return sumAnexo01(CDSATIVO, CDSPASSIVO);
}

Anexo01Totals sumAnexo01(const DataSet &CDSATIVO, const DataSet &CDSPASSIVO)
{
    Anexo01Totals totals;
    const int ativoCategoria = CDSATIVO.fieldIndex(CATEGORIA);
    const int ativoExecucao = CDSATIVO.fieldIndex(EXECUCAO);
    for (int i = 0; i < CDSATIVO.recordCount(); ++i) {
        const Record r = CDSATIVO.recordAt(i);
        // The category is compared as trimmed text, so the integer revenue field and the text
        // expenditure field pass through the same comparison; rows of any other category are
        // ignored.
        const QString categoria = r.value(ativoCategoria).toString().trimmed();
        if (categoria == QLatin1String("1"))
            totals.receitaCorrente += r.value(ativoExecucao).toMoney();
        else if (categoria == QLatin1String("2"))
            totals.receitaCapital += r.value(ativoExecucao).toMoney();
    }
    const int passivoCategoria = CDSPASSIVO.fieldIndex(CATEGORIA);
    const int passivoExecucao = CDSPASSIVO.fieldIndex(EXECUCAO);
    for (int i = 0; i < CDSPASSIVO.recordCount(); ++i) {
        const Record r = CDSPASSIVO.recordAt(i);
        const QString categoria = r.value(passivoCategoria).toString().trimmed();
        if (categoria == QLatin1String("3"))
            totals.despesaCorrente += r.value(passivoExecucao).toMoney();
        else if (categoria == QLatin1String("4"))
            totals.despesaCapital += r.value(passivoExecucao).toMoney();
    }
    return totals;
}

int appendBalancingRows(const Anexo01Totals &totals, DataSet &CDSATIVO, DataSet &CDSPASSIVO)
{
    int added = 0;
    // Each category pair adds at most one row. The surplus is checked first and the deficit only
    // when the surplus is zero, so equal totals add none.
    const BalancingLine corrente = balancingLine(totals.receitaCorrente, totals.despesaCorrente);
    if (!corrente.surplus.isZero()) {
        appendRow(CDSPASSIVO, QStringLiteral("3"), QStringLiteral("DESPESAS CORRENTES"),
                  QStringLiteral("SUPERAVIT CORRENTE"), corrente.surplus);
        ++added;
    } else if (!corrente.deficit.isZero()) {
        // The revenue CATEGORIA is an integer field, so 1 and 2 are passed as numbers, while the
        // expenditure side takes "3" and "4" as text.
        appendRow(CDSATIVO, 1, QStringLiteral("RECEITAS CORRENTES"),
                  QStringLiteral("DEFICIT CORRENTE"), corrente.deficit);
        ++added;
    }
    const BalancingLine capital = balancingLine(totals.receitaCapital, totals.despesaCapital);
    if (!capital.surplus.isZero()) {
        appendRow(CDSPASSIVO, QStringLiteral("4"), QStringLiteral("DESPESAS DE CAPITAL"),
                  QStringLiteral("SUPERAVIT DE CAPITAL"), capital.surplus);
        ++added;
    } else if (!capital.deficit.isZero()) {
        appendRow(CDSATIVO, 2, QStringLiteral("RECEITAS DE CAPITAL"),
                  QStringLiteral("DEFICIT DE CAPITAL"), capital.deficit);
        ++added;
    }
    return added;
}

void orderAnexo01(DataSet &CDSATIVO, DataSet &CDSPASSIVO)
{
    CDSATIVO.setIndexFieldNames(QStringLiteral("CATEGORIA;GRUPO"));
    CDSPASSIVO.setIndexFieldNames(QStringLiteral("CATEGORIA;GRUPO"));
}

bool isBalancingRow(const DataSet &side, int row)
{
    // Both the closing GRUPO and a SUPERAVIT/DEFICIT prefix are required. A read row whose GRUPO
    // equals the closing value is not taken as balancing unless its name also starts with one of
    // those words.
    const Record r = side.recordAt(row);
    const QString nome = r.value(side.indexOf(NOME2)).toString();
    return r.value(side.indexOf(GRUPO)).toString() == grupoDeFechamento(side)
           && (nome.startsWith(QLatin1String("SUPERAVIT"))
               || nome.startsWith(QLatin1String("DEFICIT")));
}

namespace {

const QString Receita = QStringLiteral("R E C E I T A");
const QString Despesa = QStringLiteral("D E S P E S A");

// The lines read from the database of one category of a side, each with its sign.
void addCategoryLines(std::vector<TracePart> &parts, const DataSet &side, const QString &categoria,
                      int sign, const QString &where)
{
    const int field = side.indexOf(CATEGORIA);
    for (int row = 0; row < side.recordCount(); ++row)
        if (side.recordAt(row).value(field).toString().trimmed() == categoria
            && !isBalancingRow(side, row)) {
            // Each row is taken alone (row to row + 1) with its sign and side heading, and the
            // rows are appended in dataset order.
            std::vector<TracePart> line = partsOf(side, NOME2, EXECUCAO, row, row + 1, sign, where);
            parts.insert(parts.end(), line.begin(), line.end());
        }
}

} // namespace

TraceSource traceAnexo01Line(const Anexo01TraceRun &run, const DataSet &CDSATIVO,
                             const DataSet &CDSPASSIVO, bool ativo, int row)
{
    const DataSet &side = ativo ? CDSATIVO : CDSPASSIVO;
    // The row is not range-checked here.
    const Record r = side.recordAt(row);
    const QString categoria = r.value(side.indexOf(CATEGORIA)).toString().trimmed();
    const QString grupo = r.value(side.indexOf(GRUPO)).toString();
    const QString nome2 = r.value(side.indexOf(NOME2)).toString();
    TraceSource source;
    if (isBalancingRow(side, row)) {
        // Current: revenue 1 beside expenditure "3"; capital: 2 beside "4". The surplus (on the
        // expenditure side) is revenue less expenditure, the deficit the reverse.
        const bool corrente = categoria == QLatin1String(ativo ? "1" : "3");
        const QString receita = QLatin1String(corrente ? "1" : "2");
        const QString despesa = QLatin1String(corrente ? "3" : "4");
        source.description = nome2 + QStringLiteral(": as linhas da categoria que equilibra");
        addCategoryLines(source.parts, CDSATIVO, receita, ativo ? -1 : 1, Receita);
        addCategoryLines(source.parts, CDSPASSIVO, despesa, ativo ? 1 : -1, Despesa);
        return source;
    }
    if (ativo) {
        source.description = QStringLiteral("Arrecadações de ") + nome2.trimmed();
        // A NULL NOME2 is passed on as a NULL value rather than as the text it reads as.
        const sql::Value nome = r.value(side.indexOf(NOME2)).isNull() ? sql::Value() : nome2;
        source.queries.push_back({traceReceitaQuery(run.exercise, run.dataFim, run.VarFILTROR,
                                                    categoria.toInt(), grupo, nome),
                                  1});
    } else {
        source.description = QStringLiteral("Empenhos de ") + nome2.trimmed();
        // The expenditure trace takes the category as text and no exercise, only the period's end.
        source.queries.push_back(
            {traceDespesaQuery(run.dataFim, run.VarFILTROD, categoria, grupo), 1});
    }
    return source;
}

} // namespace tessela::budget
