// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "identitychecks.h"
#include "printedvalues.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tessela::desk {

// What became of one statement of one scope, read from the files in the output folder and from
// the audit of publications.
enum class CellKind {
    NotProduced,  // no PDF in the folder
    Produced,     // the PDF is there and every identity it prints holds
    ChecksFailed, // the PDF is there and some identity does not hold
    Published,    // the PDF in the folder is one the audit records as published
    Failed,       // the last run failed (its reason is kept beside the files)
};

struct CellState
{
    CellKind kind = CellKind::NotProduced;
    QDateTime producedAt; // the PDF's time
    int failedChecks = 0; // identities of the statement and of its pairs that do not hold
    QDateTime publishedAt;
    QString publishedBy;
    QString replaced; // " e substituído em … pelo escopo …" when the portal serves another PDF
    QString why;      // a failure's reason
};

// The legend's caption of a kind: "Não gerado", "Gerado", "Conferência falhou", "Publicado",
// "Falhou".
QString kindCaption(CellKind kind);

// The state in words, for the tooltip and screen readers: "Gerado em 13/12/2026 10:31",
// "Publicado em 13/12/2026 10:40 por 0001", "2 conferências falharam (gerado em …)",
// "Falhou: <why>", "Não gerado".
QString stateText(const CellState &state);

// The short text a cell shows: its kind and time, or how many checks failed.
QString cellText(const CellState &state);

// The printed lines of a JSON twin (opendata.h), as the run that wrote it printed them; nullopt
// when the bytes are not such a twin.
std::optional<std::vector<report::PrintedLine>> linesOfTwin(const QByteArray &json);

// What a JSON twin names besides its lines: the publication's title, scope caption and period.
struct TwinIdentity
{
    QString code;
    QString title;
    QString scopeCaption;
    QString period;
};
std::optional<TwinIdentity> identityOfTwin(const QByteArray &json);

} // namespace tessela::desk
