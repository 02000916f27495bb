// SPDX-License-Identifier: GPL-3.0-or-later

#include "cellstate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessela::desk {

namespace {

// Dates are written day/month/year, hours:minutes.
QString when(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

std::optional<report::PrintedLine::Band> bandOf(const QString &name)
{
    using Band = report::PrintedLine::Band;
    // The name is compared with report::bandName of each of the five bands. An unknown name gives
    // nullopt, and linesOfTwin then rejects the whole twin.
    for (Band band :
         {Band::Title, Band::GroupHeader, Band::Detail, Band::GroupFooter, Band::Summary})
        if (report::bandName(band) == name)
            return band;
    return std::nullopt;
}

} // namespace

QString kindCaption(CellKind kind)
{
    switch (kind) {
    case CellKind::NotProduced:
        return QStringLiteral("Não gerado");
    case CellKind::Produced:
        return QStringLiteral("Gerado");
    case CellKind::ChecksFailed:
        return QStringLiteral("Conferência falhou");
    case CellKind::Published:
        return QStringLiteral("Publicado");
    case CellKind::Failed:
        // Failed, and any value outside the enum, falls through to "Falhou".
        break;
    }
    return QStringLiteral("Falhou");
}

QString stateText(const CellState &state)
{
    switch (state.kind) {
    case CellKind::NotProduced:
        return kindCaption(state.kind);
    case CellKind::Produced:
        return QStringLiteral("Gerado em ") + when(state.producedAt);
    case CellKind::ChecksFailed:
        // One failed check gives the singular form "1 conferência falhou". Three give "3
        // conferências falharam".
        return (state.failedChecks == 1
                    ? QStringLiteral("1 conferência falhou")
                    : QStringLiteral("%1 conferências falharam").arg(state.failedChecks))
               + QStringLiteral(" (gerado em ") + when(state.producedAt) + QLatin1Char(')');
    case CellKind::Published:
        // The replaced text is appended right after the publisher with no separator, so it must
        // carry its own leading space.
        return QStringLiteral("Publicado em %1 por %2%3 (gerado em %4)")
            .arg(when(state.publishedAt), state.publishedBy, state.replaced,
                 when(state.producedAt));
    case CellKind::Failed:
        break;
    }
    // The failure's reason follows "Falhou: " as stored, and may be empty.
    return QStringLiteral("Falhou: ") + state.why;
}

QString cellText(const CellState &state)
{
    switch (state.kind) {
    case CellKind::NotProduced:
        return QStringLiteral("—");
    case CellKind::Produced:
        // The cell drops the year and shows day/month hours:minutes.
        return state.producedAt.toString(QStringLiteral("dd/MM hh:mm"));
    case CellKind::ChecksFailed:
        return QStringLiteral("✗ %1").arg(state.failedChecks);
    case CellKind::Published:
        return QStringLiteral("✓ ") + state.publishedAt.toString(QStringLiteral("dd/MM hh:mm"));
    case CellKind::Failed:
        break;
    }
    return QStringLiteral("falhou");
}

std::optional<std::vector<report::PrintedLine>> linesOfTwin(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error, a root that is not an object, a "linhas" that is not an array, or any line
    // with an unknown "banda" rejects the twin.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue lines = document.object().value(QStringLiteral("linhas"));
    if (!lines.isArray())
        return std::nullopt;
    std::vector<report::PrintedLine> out;
    for (const QJsonValue &value : lines.toArray()) {
        const QJsonObject object = value.toObject();
        const std::optional<report::PrintedLine::Band> band
            = bandOf(object.value(QStringLiteral("banda")).toString());
        if (!band)
            return std::nullopt;
        report::PrintedLine line;
        line.band = *band;
        // An absent level reads as 0 and absent texts as empty. A line without "valores" gets no
        // amounts.
        line.level = object.value(QStringLiteral("nivel")).toInt();
        line.section = object.value(QStringLiteral("secao")).toString();
        line.caption = object.value(QStringLiteral("descricao")).toString();
        for (const QJsonValue &amount : object.value(QStringLiteral("valores")).toArray()) {
            const QJsonObject a = amount.toObject();
            line.amounts.push_back(
                {a.value(QStringLiteral("coluna")).toString(),
                 a.value(QStringLiteral("impresso")).toString(),
                 Money::fromDouble(a.value(QStringLiteral("valor")).toDouble())});
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::optional<TwinIdentity> identityOfTwin(const QByteArray &json)
{
    // Unlike linesOfTwin, no parse error is checked. A bad document is simply not an object.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    TwinIdentity out;
    out.code = root.value(QStringLiteral("codigo")).toString();
    out.title = root.value(QStringLiteral("titulo")).toString();
    out.scopeCaption = root.value(QStringLiteral("escopo"))
                           .toObject()
                           .value(QStringLiteral("legenda"))
                           .toString();
    out.period = root.value(QStringLiteral("periodo"))
                     .toObject()
                     .value(QStringLiteral("texto"))
                     .toString();
    // Only the code is required. Title, scope caption and period may come back empty.
    if (out.code.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace tessela::desk
