// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sitetwin.h"

#include <QString>

namespace tessela::site {

// Where a statement's page links to, relative to the page; an empty file link is left out.
struct PageLinks
{
    QString index;
    QString styleSheet;
    QString pdf;
    QString csv;
    QString json;
};

// The page of one printed statement, built from its twin alone: for each section of the report a
// table of the lines it printed in print order (the description as a row heading indented by its
// level, headings and totals in bold, one column per printed field with the amounts as printed,
// right-aligned), then the charts and the quotients the twin carries.
QString statementPage(const StatementTwin &twin, const PageLinks &links);

// "consolidado" → "Consolidado", "entidade-2" → "Entidade 2", "grupo-1" → "Grupo 1",
// "finalizacao" → "Finalização do diário".
QString folderTitle(const QString &folder);

// "Consolidado — CONSOLIDADO" or the folder's title alone when the twin's caption says nothing
// more.
QString scopeTitle(const QString &folder, const QString &caption);

} // namespace tessela::site
