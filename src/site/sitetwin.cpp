// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitetwin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessela::site {

namespace {

// Only a JSON number gives a value; a string such as "12", null, a missing key or any other type
// gives nullopt rather than 0, so a chart point or quotient part with no number stays empty.
std::optional<double> number(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

// Any kind other than "linhas", including a missing one, gives bars. Labels go through QVariant so
// a numeric label such as 12 becomes the text "12".
TwinChart chart(const QJsonObject &o)
{
    TwinChart c;
    c.title = o.value(QStringLiteral("titulo")).toString();
    c.kind = o.value(QStringLiteral("tipo")).toString() == QLatin1String("linhas")
                 ? TwinChart::Kind::Lines
                 : TwinChart::Kind::Bars;
    for (const QJsonValue label : o.value(QStringLiteral("rotulos")).toArray())
        c.labels.push_back(label.toVariant().toString());
    for (const QJsonValue s : o.value(QStringLiteral("series")).toArray()) {
        TwinChart::Series series;
        series.name = s.toObject().value(QStringLiteral("nome")).toString();
        const QJsonArray values = s.toObject().value(QStringLiteral("valores")).toArray();
        // Each series is cut or padded to the label count: with 3 labels, values [5, 7] give [5,
        // 7, nullopt] and [5, 7, 9, 11] give [5, 7, 9]; a non-number inside the range also gives
        // nullopt.
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            series.values.push_back(qsizetype(i) < values.size() ? number(values[qsizetype(i)])
                                                                 : std::nullopt);
        c.series.push_back(series);
    }
    return c;
}

} // namespace

// On any failure the result is nullopt. *error is set only when error is non-null.
std::optional<StatementTwin> parseTwin(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject root = document.object();
    // A document that is not an object yields an empty root, so the one test covers invalid JSON,
    // a top-level array and an object without "linhas". The parser's own message is used only when
    // the text failed to parse; valid JSON of the wrong shape gets the fixed message.
    if (!document.isObject() || !root.value(QStringLiteral("linhas")).isArray()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                         ? parseError.errorString()
                         : QStringLiteral("não é um demonstrativo em JSON (sem \"linhas\")");
        return std::nullopt;
    }
    StatementTwin t;
    // Missing text fields become empty strings and a missing "exercicio" becomes 0; only "linhas"
    // is required.
    t.code = root.value(QStringLiteral("codigo")).toString();
    t.title = root.value(QStringLiteral("titulo")).toString();
    t.exercise = root.value(QStringLiteral("exercicio")).toInt();
    const QJsonObject scope = root.value(QStringLiteral("escopo")).toObject();
    t.scopeKind = scope.value(QStringLiteral("tipo")).toString();
    t.scopeCode = scope.value(QStringLiteral("codigo")).toString();
    t.scopeCaption = scope.value(QStringLiteral("legenda")).toString();
    const QJsonObject period = root.value(QStringLiteral("periodo")).toObject();
    t.periodStart = period.value(QStringLiteral("inicio")).toString();
    t.periodEnd = period.value(QStringLiteral("fim")).toString();
    t.periodText = period.value(QStringLiteral("texto")).toString();
    for (const QJsonValue l : root.value(QStringLiteral("linhas")).toArray()) {
        const QJsonObject o = l.toObject();
        TwinLine line;
        line.section = o.value(QStringLiteral("secao")).toString();
        line.band = o.value(QStringLiteral("banda")).toString();
        line.level = o.value(QStringLiteral("nivel")).toInt();
        line.caption = o.value(QStringLiteral("descricao")).toString();
        for (const QJsonValue a : o.value(QStringLiteral("valores")).toArray()) {
            const QJsonObject amount = a.toObject();
            line.amounts.push_back({amount.value(QStringLiteral("coluna")).toString(),
                                    amount.value(QStringLiteral("valor")).toDouble(),
                                    amount.value(QStringLiteral("impresso")).toString()});
        }
        t.lines.push_back(line);
    }
    // "graficos" and "quocientes" are optional: a missing key gives an empty array and so no
    // charts or quotients.
    for (const QJsonValue c : root.value(QStringLiteral("graficos")).toArray())
        t.charts.push_back(chart(c.toObject()));
    for (const QJsonValue q : root.value(QStringLiteral("quocientes")).toArray()) {
        const QJsonObject o = q.toObject();
        t.quotients.push_back({o.value(QStringLiteral("nome")).toString(),
                               o.value(QStringLiteral("formula")).toString(),
                               number(o.value(QStringLiteral("numerador"))),
                               number(o.value(QStringLiteral("denominador"))),
                               number(o.value(QStringLiteral("valor")))});
    }
    return t;
}

std::optional<StatementTwin> readTwin(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error
                = QStringLiteral("não foi possível ler %1: %2").arg(fileName, file.errorString());
        return std::nullopt;
    }
    // The parse reason is collected even when the caller passes no error pointer, and it is
    // prefixed with the file name.
    QString why;
    std::optional<StatementTwin> twin = parseTwin(file.readAll(), &why);
    if (!twin && error)
        *error = fileName + QStringLiteral(": ") + why;
    return twin;
}

} // namespace tessela::site
