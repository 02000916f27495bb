// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "publication.h"

#include <QString>

#include <vector>

namespace tessela {

class Interaction;
class Tdm;

namespace desk {

class YearEndDesk;

// What became of one cell asked to be published.
struct CellPublication
{
    int job = -1;
    bool published = false;
    QString why; // why it was not published
};

// Publishes the PDFs the desk produced for these jobs, each as the file in the output folder
// (the one stored and audited), under the title, scope and period its JSON twin names. A cell
// whose identities do not all hold is published only when the user answers "Sim" to the
// question (its default is "Não"); a cell without a PDF, or a statement without a publication
// code, is skipped with the reason. The desk's states are read again afterwards.
std::vector<CellPublication> publishCells(YearEndDesk &desk, Tdm &dm, Interaction &interaction,
                                          const runs::PublicationSettings &settings,
                                          const std::vector<int> &jobs);

// What the audit says of a PDF: "publicado em … por …" for each publication of these bytes, or
// "NÃO publicado pelo módulo nesta base"; empty with *error when the file cannot be read.
QString verifyPdf(Tdm &dm, const QString &fileName, bool *published = nullptr,
                  QString *error = nullptr);

} // namespace desk
} // namespace tessela
