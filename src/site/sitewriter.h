// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace tessela::site {

// One statement of the package: the files it wrote in <packageDir>/<folder>/<code>.* and what
// the publication audit says of its PDF.
struct SiteStatement
{
    QString folder;        // "consolidado", "entidade-2", "grupo-1", "finalizacao"
    QString code;          // the file code: "BAL_ANX01"
    bool written = true;   // this run wrote its files (others of an earlier run are ignored)
    QString title;         // the statement's legal name, for a statement that wrote no twin
    QString failure;       // why its run or its publication failed; empty when neither did
    QString sha256;        // of the PDF as written (as the audit keeps it when published)
    QDateTime publishedAt; // from the audit; invalid when the PDF was not published
    QString publishedBy;
    QString replaced; // " e substituído em … pelo escopo …" when the portal serves another PDF
};

// One identity check of the package, as CHECKS.txt lists it.
struct SiteCheck
{
    enum class Result { Passed, Failed, NotMade };
    QString subject; // "consolidado/BAL_ANX01" or a pair's label
    Result result = Result::NotMade;
    QString text; // the check with its figures ("Anexo 01: receita 1.234,56 = despesa …")
};

struct SiteInput
{
    QString packageDir;
    QString entity; // the municipality's name
    int exercise = 0;
    QDateTime generatedAt;
    std::vector<SiteStatement> statements; // in package order: scope by scope
    std::vector<SiteCheck> checks;
};

// Writes <packageDir>/site: index.html (the entity and exercise, every scope with its
// statements, each with its legal name, its page and its PDF, CSV and JSON, the date and SHA-256
// of its publication, then every identity check with its result), estilo.css (screen and print)
// and <folder>/<code>.html for each statement whose JSON twin was written, built from that twin
// (the pages of an earlier package that this one does not write are removed).
// Folder and code names other than letters, digits, '_' and '-' are refused. Each file is
// replaced whole or left as it was; false with *error at the first that cannot be written.
bool writeSite(const SiteInput &input, QString *error);

// The path of the site's index in a package folder.
QString siteIndexPath(const QString &packageDir);

} // namespace tessela::site
