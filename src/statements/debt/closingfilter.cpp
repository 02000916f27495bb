// SPDX-License-Identifier: GPL-3.0-or-later

#include "closingfilter.h"

#include "debtqueries.h"
#include "provider.h"

#include <functional>

namespace tessela::debt {

namespace {

// A text literal of the filter language: quoted, quotes doubled.
QString literal(const QString &text)
{
    // Doubling each single quote keeps a value such as O'Neil inside one literal, 'O''Neil',
    // instead of closing it early.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Matches no row: the scope holds no entity.
const QString Nenhum = QStringLiteral("EMPRESA IS NULL AND EMPRESA IS NOT NULL");

// Each entity becomes "(EMPRESA =e)" and they are joined by " OR ", so {3, 7} gives "(EMPRESA =3)
// OR (EMPRESA =7)". An empty list gives Nenhum, which excludes every row rather than adding no
// restriction.
QString entityList(const QList<int> &entidades)
{
    QStringList conditions;
    for (int e : entidades)
        conditions << QStringLiteral("(EMPRESA =%1)").arg(e);
    return conditions.isEmpty() ? Nenhum : conditions.join(QStringLiteral(" OR "));
}

// Each part of the closing's link is added only when it is set. With neither part set the result
// is empty, which closingFilterExpression then returns as no restriction.
QString linkOfClosing(const Finalizacao &closing)
{
    QStringList conditions;
    if (!closing.VINGRUPO.isEmpty())
        conditions << QStringLiteral("VINGRUPO=") + literal(closing.VINGRUPO);
    if (!closing.VINCODIGO.isEmpty())
        conditions << QStringLiteral("VINCODIGO=") + literal(closing.VINCODIGO);
    return conditions.join(QStringLiteral(" AND "));
}

// Reads the field from the dataset's current row. An empty dataset gives a null value, so an empty
// FINAL still yields a Finalizacao, with exists false.
sql::Value first(DataSet &ds, const QString &field)
{
    return ds.isEmpty() ? sql::Value() : ds.value(field);
}

} // namespace

// Runs queryFinal and reads each field only through first(), so only the dataset's current row
// counts and an empty table never fails here.
Finalizacao readFinalizacao(sql::Connection &connection)
{
    const StatementQuery q = queryFinal();
    DataSet final(QStringLiteral("FINAL"));
    Provider(connection).fill(final, q.text, q.params);
    Finalizacao f;
    f.exists = !final.isEmpty();
    f.TIPO = first(final, QStringLiteral("TIPO")).toInt();
    const sql::Value empresa = first(final, QStringLiteral("EMPRESA"));
    // A null EMPRESA stays an empty string rather than becoming "0". Types 5 and 6 test that
    // emptiness to decide whether the closing names an entity or group.
    f.EMPRESA = empresa.isNull() ? QString() : QString::number(empresa.toInt64());
    f.VINGRUPO = first(final, QStringLiteral("VINGRUPO")).toString().trimmed();
    f.VINCODIGO = first(final, QStringLiteral("VINCODIGO")).toString().trimmed();
    f.DATA = first(final, QStringLiteral("DATA")).toDate();
    return f;
}

QString closingFilterExpression(const Finalizacao &closing, int exercise, const ClosingLists &lists)
{
    // Up to 2006, types 2 and 3 filter by links; from 2007 they filter by entity lists read from
    // the database.
    const bool after2006 = exercise > 2006;
    QString conditions;
    switch (closing.TIPO) {
    case 2:
        if (after2006) {
            conditions = entityList(lists.entidades);
        } else {
            QStringList links;
            // Each class 'A' link is excluded. A row passes only when its group or its code
            // differs from every listed link, since the per-link tests are joined by " AND ".
            for (const auto &[grupo, codigo] : lists.vinculosA)
                links << QStringLiteral("(VINGRUPO <>") + literal(grupo)
                             + QStringLiteral(" OR VINCODIGO<>") + literal(codigo)
                             + QLatin1Char(')');
            conditions = links.join(QStringLiteral(" AND "));
        }
        break;
    case 3:
        conditions = after2006 ? entityList(lists.entidades) : linkOfClosing(closing);
        break;
    case 4:
        conditions = linkOfClosing(closing);
        break;
    case 5:
        // Type 5 with no entity adds no condition, so every row passes.
        if (!closing.EMPRESA.isEmpty())
            conditions = QStringLiteral("EMPRESA=") + closing.EMPRESA;
        break;
    case 6:
        conditions = entityList(lists.entidades);
        break;
    default:
        break;
    }
    // The leading blank lets a caller append the result directly to its own text. An empty result
    // means no restriction at all.
    return conditions.isEmpty() ? QString() : QLatin1Char(' ') + conditions;
}

QString FiltroFinal(sql::Connection &connection, const Finalizacao &closing, int exercise,
                    QList<StatementQuery> *ran)
{
    ClosingLists lists;
    // Runs a query of the filter and hands each of its rows over.
    auto read = [&](const StatementQuery &q, const std::function<void(const Record &)> &take) {
        if (ran)
            ran->append(q);
        DataSet rows(QStringLiteral("SQLFILTRO"));
        Provider(connection).fill(rows, q.text, q.params);
        for (int i = 0; i < rows.recordCount(); ++i)
            take(rows.recordAt(i));
    };
    auto entity = [&](const Record &r) {
        lists.entidades << r.value(QStringLiteral("EMPRESA")).toInt();
    };
    const bool after2006 = exercise > 2006;
    // These branches read only what closingFilterExpression uses. Type 3 up to 2006, types 4 and
    // 5, and any other type run no query. Type 6 without a group number reads nothing, so its
    // empty list yields Nenhum.
    if (closing.TIPO == 2 && after2006) {
        read(queryEntidadesAdm(QStringLiteral("D")), entity);
    } else if (closing.TIPO == 3 && after2006) {
        read(queryEntidadesAdm(QStringLiteral("I")), entity);
    } else if (closing.TIPO == 6 && !closing.EMPRESA.isEmpty()) {
        read(queryMembrosGrupo(closing.EMPRESA.toInt()), entity);
    } else if (closing.TIPO == 2) {
        read(queryVinculosClasseA(), [&](const Record &r) {
            lists.vinculosA.append({r.value(QStringLiteral("VINGRUPO")).toString().trimmed(),
                                    r.value(QStringLiteral("VINCODIGO")).toString().trimmed()});
        });
    }
    return closingFilterExpression(closing, exercise, lists);
}

} // namespace tessela::debt
