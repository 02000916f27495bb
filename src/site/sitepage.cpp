// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitepage.h"

#include "sitecharts.h"
#include "sitehtml.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace tessela::site {

namespace {

// A column of a section's table: a printed field and which of its amounts on one line (a line
// may print the same field more than once).
struct Column
{
    // Builds the HTML page of one statement from its StatementTwin: a link back to the index, a
    // heading with code, exercise, scope and period, links to whichever of the PDF, CSV and JSON
    // files are given, one table per section, then the charts and the quotients. Lines are grouped
    // by section in order of first appearance. For each group, columnsOf derives the columns from
    // the amounts, keyed by field name and by how many times that field has already appeared on
    // the same line, and table places each amount in its column by the same key. folderTitle and
    // scopeTitle turn output folder names into readable scope titles.
    QString field;
    int occurrence = 0;
    // Both field and occurrence must match, which std::find relies on.
    bool operator==(const Column &) const = default;
};

std::vector<Column> columnsOf(const std::vector<const TwinLine *> &lines)
{
    std::vector<Column> columns;
    for (const TwinLine *line : lines) {
        // The count restarts on every line, so a field printed twice on one line gives the columns
        // (F, 0) and (F, 1); columns keep their order of first appearance across the section.
        QHash<QString, int> seen;
        for (const TwinAmount &a : line->amounts) {
            const Column c{a.column, seen[a.column]++};
            if (std::find(columns.begin(), columns.end(), c) == columns.end())
                columns.push_back(c);
        }
    }
    return columns;
}

QString columnHeading(const Column &c)
{
    // An amount with no field is headed "Valor"; the second occurrence of "Saldo" is headed "Saldo
    // (2)".
    const QString name = c.field.isEmpty() ? QStringLiteral("Valor") : c.field;
    return c.occurrence == 0
               ? name
               : QStringLiteral("%1 (%2)").arg(name, QString::number(c.occurrence + 1));
}

bool emphasised(const QString &band)
{
    // Every band other than "detalhe" shows its caption in bold.
    return band != QLatin1String("detalhe");
}

QString table(const StatementTwin &twin, const QString &section,
              const std::vector<const TwinLine *> &lines)
{
    const std::vector<Column> columns = columnsOf(lines);
    QString caption = twin.title;
    if (!section.isEmpty())
        caption += QStringLiteral(" — ") + section;
    caption += QStringLiteral(" (") + twin.scopeCaption;
    if (!twin.periodText.isEmpty())
        caption += QStringLiteral("; ") + twin.periodText;
    caption += QLatin1Char(')');
    QString out = QStringLiteral("<table class=\"demonstrativo\">\n<caption>%1</caption>\n"
                                 "<thead><tr><th scope=\"col\">Descrição</th>")
                      .arg(escaped(caption));
    for (const Column &c : columns)
        out += QStringLiteral("<th scope=\"col\" class=\"valor\">%1</th>")
                   .arg(escaped(columnHeading(c)));
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const TwinLine *line : lines) {
        const QString caption = escaped(line->caption);
        // The level is clamped to 0..9 to match the stylesheet's nivel-1 to nivel-9 rules, so
        // level 0 gets no extra indent.
        out += QStringLiteral("<tr class=\"banda-%1 nivel-%2\"><th scope=\"row\">%3</th>")
                   .arg(escaped(line->band), QString::number(std::clamp(line->level, 0, 9)),
                        emphasised(line->band) && !caption.isEmpty()
                            ? QStringLiteral("<strong>") + caption + QStringLiteral("</strong>")
                            : caption);
        // Columns this line does not print stay as empty cells.
        std::vector<QString> cells(columns.size());
        QHash<QString, int> seen;
        for (const TwinAmount &a : line->amounts) {
            const Column c{a.column, seen[a.column]++};
            // The search always succeeds because the columns were derived from these same lines
            // with the same counting.
            const auto at = std::find(columns.begin(), columns.end(), c) - columns.begin();
            // The text as printed wins; the formatted value is used only when no printed text
            // exists.
            cells[std::size_t(at)] = a.printed.isEmpty() ? amountText(a.value) : a.printed;
        }
        for (const QString &cell : cells)
            out += QStringLiteral("<td class=\"valor\">%1</td>").arg(escaped(cell));
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</tbody>\n</table>\n");
}

QString fileLink(const QString &href, const QString &format, const QString &what)
{
    // A missing file gives no list item; with all three missing, statementPage writes no file
    // list.
    if (href.isEmpty())
        return {};
    return QStringLiteral("<li><a href=\"%1\" aria-label=\"%2 de %3\">%2</a></li>")
        .arg(escaped(href), format, escaped(what));
}

} // namespace

QString folderTitle(const QString &folder)
{
    if (folder == QLatin1String("consolidado"))
        return QStringLiteral("Consolidado");
    if (folder == QLatin1String("finalizacao"))
        return QStringLiteral("Finalização do diário");
    if (folder.startsWith(QLatin1String("entidade-")))
        return QStringLiteral("Entidade ") + folder.mid(9);
    if (folder.startsWith(QLatin1String("grupo-")))
        return QStringLiteral("Grupo ") + folder.mid(6);
    return folder;
}

QString scopeTitle(const QString &folder, const QString &caption)
{
    const QString title = folderTitle(folder);
    const QString text = caption.simplified();
    // Spacing in the caption is normalised first; a caption equal to the title, ignoring case, is
    // not repeated.
    if (text.isEmpty() || text.compare(title, Qt::CaseInsensitive) == 0)
        return title;
    return title + QStringLiteral(" — ") + text;
}

QString statementPage(const StatementTwin &twin, const PageLinks &links)
{
    // Used in the link labels, e.g. "PDF de " followed by title and scope.
    const QString what = twin.title + QStringLiteral(" (") + twin.scopeCaption + QLatin1Char(')');
    QString out = pageStart(QStringLiteral("%1 — %2 — exercício %3")
                                .arg(twin.title, twin.scopeCaption, QString::number(twin.exercise)),
                            links.styleSheet);
    out += QStringLiteral("<nav aria-label=\"Navegação\"><p><a href=\"%1\">Voltar ao índice da "
                          "prestação de contas %2</a></p></nav>\n")
               .arg(escaped(links.index), QString::number(twin.exercise));
    out += QStringLiteral("<main id=\"conteudo\">\n<h1>%1</h1>\n"
                          "<p>Código <code>%2</code> · exercício %3 · escopo: %4")
               .arg(escaped(twin.title), escaped(twin.code), QString::number(twin.exercise),
                    escaped(twin.scopeCaption));
    if (!twin.periodText.isEmpty())
        out += QStringLiteral(" · período: ") + escaped(twin.periodText);
    out += QStringLiteral("</p>\n");
    const QString files = fileLink(links.pdf, QStringLiteral("PDF"), what)
                          + fileLink(links.csv, QStringLiteral("CSV"), what)
                          + fileLink(links.json, QStringLiteral("JSON"), what);
    if (!files.isEmpty())
        out += QStringLiteral("<p>Arquivos do demonstrativo:</p>\n<ul class=\"arquivos\">") + files
               + QStringLiteral("</ul>\n");

    // One table per section, in print order (a section that comes back continues its table).
    QStringList sections;
    // QHash has no order, so the list keeps the order of first appearance; the pointers refer into
    // twin.lines and are used only within this call.
    QHash<QString, std::vector<const TwinLine *>> bySection;
    for (const TwinLine &line : twin.lines) {
        if (!bySection.contains(line.section))
            sections.append(line.section);
        bySection[line.section].push_back(&line);
    }
    for (const QString &section : sections)
        out += table(twin, section, bySection[section]);

    for (std::size_t i = 0; i < twin.charts.size(); ++i)
        out += chartSection(twin.charts[i], QStringLiteral("grafico-%1").arg(i + 1));
    out += quotientsSection(twin.quotients);
    // twin.code is escaped here as in the heading, because it comes from the data.
    out += QStringLiteral("</main>\n<footer><p>Página gerada pelo Tessela a partir de %1.json, o "
                          "arquivo de dados abertos do demonstrativo; os valores são os impressos "
                          "no PDF.</p></footer>\n")
               .arg(escaped(twin.code));
    return out + pageEnd();
}

} // namespace tessela::site
