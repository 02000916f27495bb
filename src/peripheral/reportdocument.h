// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

// The free-text report that accompanies the statements: "Relatorio.rtf" in the documents folder.
// When it is missing it is first copied from "Relatorio.rtf" of the template folder. Returns the
// document's path, whether or not it exists (no template to copy leaves it missing).
QString prepareReportDocument(const QString &documentsFolder, const QString &templateFolder);

} // namespace tessela
