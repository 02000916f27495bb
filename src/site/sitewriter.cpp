// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitewriter.h"

#include "sitehtml.h"
#include "sitepage.h"
#include "sitetwin.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <map>

namespace tessela::site {

namespace {

// Creates the parent folders first, e.g. site/consolidado. QSaveFile writes to a temporary file
// and replaces the target only on commit, so a failed open, a short write or a failed commit
// leaves any earlier file untouched.
bool save(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (QDir().mkpath(QFileInfo(fileName).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("não foi possível gravar %1: %2").arg(fileName, file.errorString());
    return false;
}

// One or more letters, digits, '_' or '-': an empty name, "..", or anything with '/' or '.' is
// refused. This keeps every written or removed path inside the site folder and lets folders and
// codes go into HTML attributes unescaped.
bool safeName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

// A statement with what the site shows of it.
struct Entry
{
    // Points into SiteInput::statements, so an Entry is valid only while that input lives.
    const SiteStatement *statement = nullptr;
    // Present only when the statement's JSON file exists and parsed; only then does the statement
    // get its own page.
    std::optional<StatementTwin> twin;
    QString title;
    QStringList formats; // "pdf", "csv", "json" that exist
};

// NotMade and any value outside the switch both fall through to the "not checked" class;
// resultText follows the same pattern.
QString resultClass(SiteCheck::Result r)
{
    switch (r) {
    case SiteCheck::Result::Passed:
        return QStringLiteral("resultado-ok");
    case SiteCheck::Result::Failed:
        return QStringLiteral("resultado-falha");
    case SiteCheck::Result::NotMade:
        break;
    }
    return QStringLiteral("resultado-nao");
}

QString resultText(SiteCheck::Result r)
{
    switch (r) {
    case SiteCheck::Result::Passed:
        return QStringLiteral("OK");
    case SiteCheck::Result::Failed:
        return QStringLiteral("FALHA");
    case SiteCheck::Result::NotMade:
        break;
    }
    return QStringLiteral("NÃO CONFERIDO");
}

// Links are relative to site/index.html: the page is "<folder>/<code>.html" inside the site and
// the files are "../<folder>/<code>.<format>" in the package. Folder and code go in unescaped
// because writeSite has already passed them through safeName.
QString statementRow(const Entry &e, const QString &scope)
{
    const SiteStatement &s = *e.statement;
    const QString what = e.title + QStringLiteral(" (") + scope + QLatin1Char(')');
    QString out = QStringLiteral("<tr><th scope=\"row\">");
    if (e.twin)
        out += QStringLiteral("<a href=\"%1/%2.html\" aria-label=\"Página de %3\">%4</a>")
                   .arg(s.folder, s.code, escaped(what), escaped(e.title));
    else
        out += escaped(e.title);
    out += QStringLiteral("</th><td><code>%1</code></td>").arg(s.code);
    // A statement with no files gets one cell spanning the Files, Publication and SHA-256 columns,
    // with its failure reason when there is one.
    if (e.formats.isEmpty())
        return out
               + QStringLiteral("<td colspan=\"3\">não emitido%1</td></tr>\n")
                     .arg(s.failure.isEmpty() ? QString()
                                              : QStringLiteral(": ") + escaped(s.failure));
    QStringList links;
    // Formats keep writeSite's pdf, csv, json order, so pdf and json give "PDF · JSON".
    for (const QString &format : e.formats)
        links.append(QStringLiteral("<a href=\"../%1/%2.%3\" aria-label=\"%4 de %5\">%4</a>")
                         .arg(s.folder, s.code, format, format.toUpper(), escaped(what)));
    out += QStringLiteral("<td>%1</td>").arg(links.join(QStringLiteral(" · ")));
    // A valid publication time shows the publisher followed directly by the replacement text;
    // otherwise the failure reason, if any, explains why the PDF was not published.
    out += s.publishedAt.isValid()
               ? QStringLiteral("<td>publicado em %1 por %2%3</td>")
                     .arg(s.publishedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                          escaped(s.publishedBy), escaped(s.replaced))
           : s.failure.isEmpty()
               ? QStringLiteral("<td>não publicado</td>")
               : QStringLiteral("<td>não publicado: %1</td>").arg(escaped(s.failure));
    out += s.sha256.isEmpty()
               ? QStringLiteral("<td></td>")
               : QStringLiteral("<td><code class=\"sha\">%1</code></td>").arg(escaped(s.sha256));
    return out + QStringLiteral("</tr>\n");
}

QString indexPage(const SiteInput &input, const std::vector<Entry> &entries)
{
    const QString title = QStringLiteral("Prestação de contas do exercício %1 — %2")
                              .arg(QString::number(input.exercise), input.entity);
    QString out = pageStart(title, QStringLiteral("estilo.css"));
    out += QStringLiteral("<header>\n<h1>Prestação de contas do exercício %1</h1>\n"
                          "<p class=\"entidade\">%2</p>\n")
               .arg(QString::number(input.exercise), escaped(input.entity));
    if (input.generatedAt.isValid())
        out += QStringLiteral("<p>Gerado em %1. Os demonstrativos estão em PDF, com os mesmos "
                              "valores em CSV e JSON (dados abertos).</p>\n")
                   .arg(input.generatedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    out += QStringLiteral("</header>\n");

    // The scopes, in package order, each with the caption its twins give.
    QStringList folders;
    // Folders keep their first-seen order. A folder's caption comes from the first twin with a
    // non-empty caption, so a twin with an empty caption does not block a later one. operator[]
    // inserts empty captions for folders without twins.
    std::map<QString, QString> captions;
    for (const Entry &e : entries) {
        if (!folders.contains(e.statement->folder))
            folders.append(e.statement->folder);
        if (e.twin && captions[e.statement->folder].isEmpty())
            captions[e.statement->folder] = e.twin->scopeCaption;
    }
    out += QStringLiteral("<nav aria-label=\"Escopos\">\n<h2>Escopos</h2>\n<ul>\n");
    for (const QString &folder : folders)
        out += QStringLiteral("<li><a href=\"#escopo-%1\">%2</a></li>\n")
                   .arg(folder, escaped(scopeTitle(folder, captions[folder])));
    out += QStringLiteral("<li><a href=\"#conferencias\">Conferências de identidade</a></li>\n"
                          "</ul>\n</nav>\n<main id=\"conteudo\">\n");

    for (const QString &folder : folders) {
        const QString scope = scopeTitle(folder, captions[folder]);
        out += QStringLiteral("<section id=\"escopo-%1\" aria-labelledby=\"titulo-%1\">\n"
                              "<h2 id=\"titulo-%1\">%2</h2>\n<table>\n<caption>Demonstrativos: "
                              "%2</caption>\n<thead><tr><th scope=\"col\">Demonstrativo</th>"
                              "<th scope=\"col\">Código</th><th scope=\"col\">Arquivos</th>"
                              "<th scope=\"col\">Publicação</th>"
                              "<th scope=\"col\">SHA-256 do PDF</th></tr></thead>\n<tbody>\n")
                   .arg(folder, escaped(scope));
        // Every entry is scanned once per folder, so a folder whose statements are not contiguous
        // is still gathered into one table. Within a row the aria-labels use the twin's caption
        // when there is one and the scope title otherwise.
        for (const Entry &e : entries)
            if (e.statement->folder == folder)
                out += statementRow(e, captions[folder].isEmpty() ? scope : captions[folder]);
        out += QStringLiteral("</tbody>\n</table>\n</section>\n");
    }

    out += QStringLiteral("<section id=\"conferencias\" aria-labelledby=\"titulo-conferencias\">\n"
                          "<h2 id=\"titulo-conferencias\">Conferências de identidade</h2>\n");
    // With no checks a sentence replaces the table, so no empty table is emitted.
    if (input.checks.empty()) {
        out += QStringLiteral(
            "<p>Nenhum demonstrativo do pacote tem identidades a conferir.</p>\n");
    } else {
        out += QStringLiteral("<table>\n<caption>Identidades de cada demonstrativo e entre "
                              "demonstrativos do mesmo escopo, com o resultado</caption>\n"
                              "<thead><tr><th scope=\"col\">Demonstrativo ou par</th>"
                              "<th scope=\"col\">Resultado</th><th scope=\"col\">Conferência</th>"
                              "</tr></thead>\n<tbody>\n");
        for (const SiteCheck &c : input.checks)
            out += QStringLiteral("<tr><th scope=\"row\">%1</th><td class=\"%2\">%3</td>"
                                  "<td>%4</td></tr>\n")
                       .arg(escaped(c.subject), resultClass(c.result), resultText(c.result),
                            escaped(c.text));
        out += QStringLiteral("</tbody>\n</table>\n");
    }
    out += QStringLiteral("</section>\n</main>\n<footer><p>Site gerado pelo Tessela: abre sem "
                          "servidor e sem programas, direto da pasta.</p></footer>\n");
    return out + pageEnd();
}

// The pages an earlier package left in the site's scope folders that this one does not write.
void removeOldPages(const QDir &site, const std::vector<Entry> &entries)
{
    // Only statements with a twin get a page, so only their paths count as written. Any other page
    // left in a scope folder is removed, even if its statement is still listed.
    QStringList written;
    for (const Entry &e : entries)
        if (e.twin)
            written.append(e.statement->folder + QLatin1Char('/') + e.statement->code
                           + QStringLiteral(".html"));
    // Only the site's immediate subfolders whose names pass safeName are scanned, so index.html
    // and estilo.css in the site root are never touched. Failed removals are ignored.
    for (const QString &folder : site.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!safeName(folder))
            continue;
        const QDir scope(site.filePath(folder));
        for (const QString &page : scope.entryList({QStringLiteral("*.html")}, QDir::Files))
            if (!written.contains(folder + QLatin1Char('/') + page))
                QFile::remove(scope.filePath(page));
    }
}

} // namespace

QString siteIndexPath(const QString &packageDir)
{
    return QDir(packageDir).filePath(QStringLiteral("site/index.html"));
}

// All names are checked and every twin is read before anything is written, so a bad name or an
// unreadable twin returns false with the site left as it was.
bool writeSite(const SiteInput &input, QString *error)
{
    const QDir package(input.packageDir);
    const QDir site(package.filePath(QStringLiteral("site")));
    std::vector<Entry> entries;
    for (const SiteStatement &s : input.statements) {
        if (!safeName(s.folder) || !safeName(s.code)) {
            if (error)
                *error = QStringLiteral("nome de pasta ou de demonstrativo inválido: %1/%2")
                             .arg(s.folder, s.code);
            return false;
        }
        Entry e;
        e.statement = &s;
        // The title falls back from the statement's title to its code. A non-empty twin title then
        // overrides both.
        e.title = s.title.isEmpty() ? s.code : s.title;
        const QString base = package.filePath(s.folder + QLatin1Char('/') + s.code);
        // A statement not written by this run gets no formats and no twin, and its row shows it as
        // not issued.
        if (s.written) {
            for (const char *format : {"pdf", "csv", "json"})
                if (QFile::exists(base + QLatin1Char('.') + QLatin1String(format)))
                    e.formats.append(QLatin1String(format));
            if (e.formats.contains(QLatin1String("json"))) {
                e.twin = readTwin(base + QStringLiteral(".json"), error);
                if (!e.twin)
                    return false;
                if (!e.twin->title.isEmpty())
                    e.title = e.twin->title;
            }
        }
        entries.push_back(std::move(e));
    }

    // The index is written last, after the style sheet and every page, so it only links to pages
    // that were saved.
    if (!save(site.filePath(QStringLiteral("estilo.css")), styleSheet(), error))
        return false;
    removeOldPages(site, entries);
    for (const Entry &e : entries) {
        if (!e.twin)
            continue;
        const SiteStatement &s = *e.statement;
        PageLinks links{
            QStringLiteral("../index.html"), QStringLiteral("../estilo.css"), {}, {}, {}};
        // Pages sit in site/<folder>/, two levels below the package, so
        // "../../consolidado/BAL_ANX01." plus "pdf" reaches the package's own PDF.
        const QString file = QStringLiteral("../../%1/%2.").arg(s.folder, s.code);
        // The ternary picks the field to assign: "pdf" and "csv" map to their own fields and any
        // other format lands in json. The formats list holds only these three.
        for (const QString &format : e.formats)
            (format == QLatin1String("pdf")   ? links.pdf
             : format == QLatin1String("csv") ? links.csv
                                              : links.json)
                = file + format;
        if (!save(site.filePath(s.folder + QLatin1Char('/') + s.code + QStringLiteral(".html")),
                  statementPage(*e.twin, links).toUtf8(), error))
            return false;
    }
    return save(site.filePath(QStringLiteral("index.html")), indexPage(input, entries).toUtf8(),
                error);
}

} // namespace tessela::site
