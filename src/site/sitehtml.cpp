// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitehtml.h"

#include "money.h"
#include "numberformat.h"

namespace tessela::site {

// Shared HTML building blocks for the site pages: an escaper, pt-BR number formatting, the opening
// and closing markup of a page, and the stylesheet served with the pages. The skip link written by
// pageStart targets #conteudo, so each page's main element must carry that id. The classes styled
// here (valor, banda-*, nivel-*, grafico-corpo, pular) are the ones the page and chart builders
// emit, so renaming one means changing both sides.
QString escaped(QStringView text)
{
    QString out;
    // Escaping never shortens the text, so the input length is a lower bound for the output.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString amountText(double value)
{
    static const NumberFormat format(u"#,0.00;-#,0.00");
    // Amounts go through Money before formatting, while quotients format the raw double.
    return format.format(Money::fromDouble(value));
}

QString quotientText(double value)
{
    // The two optional digits let quotients show up to four decimals, while amounts always show
    // exactly two.
    static const NumberFormat format(u"#,0.00##;-#,0.00##");
    return format.format(value);
}

QString pageStart(const QString &title, const QString &cssHref)
{
    // Both values are escaped because the title lands in element text and the stylesheet path in a
    // double-quoted attribute.
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html lang=\"pt-BR\">\n"
               "<head>\n"
               "<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<title>%1</title>\n"
               "<link rel=\"stylesheet\" href=\"%2\">\n"
               "</head>\n"
               "<body>\n"
               "<p class=\"pular\"><a href=\"#conteudo\">Ir para o conteúdo</a></p>\n")
        .arg(escaped(title), escaped(cssHref));
}

QString pageEnd()
{
    // Closes the body opened by pageStart; the page builder must close its own main element first.
    return QStringLiteral("</body>\n</html>\n");
}

QByteArray styleSheet()
{
    QByteArray css = QByteArrayLiteral(
        "body { font-family: \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif;\n"
        "  color: #1a1a1a; background: #fff; line-height: 1.4;\n"
        "  max-width: 78rem; margin: 1.5rem auto; padding: 0 1rem; }\n"
        "h1 { font-size: 1.6rem; margin: .2rem 0; }\n"
        "h2 { font-size: 1.25rem; margin-top: 2rem; border-bottom: 2px solid #1f4e79; }\n"
        "a { color: #1f4e79; }\n"
        "a:focus { outline: 3px solid #f4b183; }\n"
        ".pular a { position: absolute; left: -9999px; }\n"
        ".pular a:focus { position: static; }\n"
        "table { border-collapse: collapse; width: 100%; margin: .75rem 0 1.5rem; font-size: "
        ".9rem; }\n"
        "caption { text-align: left; font-weight: bold; padding: .3rem 0; }\n"
        "th, td { border-bottom: 1px solid #d0d7de; padding: .2rem .5rem; vertical-align: top;\n"
        "  text-align: left; }\n"
        "thead th { background: #e8eef5; border-bottom: 2px solid #1f4e79; }\n"
        "tbody th { font-weight: normal; }\n"
        "th.valor, td.valor { text-align: right; white-space: nowrap;\n"
        "  font-variant-numeric: tabular-nums; }\n"
        "tr.banda-titulo, tr.banda-cabecalho { background: #f3f6fa; }\n"
        "tr.banda-rodape, tr.banda-resumo { border-top: 1px solid #8c959f; }\n"
        "code.sha { font-size: .72rem; word-break: break-all; }\n"
        ".resultado-ok { color: #0a6b0a; font-weight: bold; }\n"
        ".resultado-falha { color: #a00000; font-weight: bold; }\n"
        ".resultado-nao { color: #6e5400; }\n"
        ".grafico-corpo { display: flex; flex-wrap: wrap; gap: 1.5rem; align-items: flex-start; }\n"
        ".grafico-corpo figure { flex: 1 1 32rem; margin: 0; }\n"
        ".grafico-corpo svg { width: 100%; height: auto; }\n"
        ".grafico-corpo table { flex: 1 1 18rem; width: auto; }\n"
        "footer { margin-top: 2rem; font-size: .8rem; color: #57606a; }\n");
    // Levels of the printed lines as indentation of their descriptions.
    for (int level = 1; level <= 9; ++level)
        css += QStringLiteral("tr.nivel-%1 > th { padding-left: %2rem; }\n")
                   .arg(level)
                   .arg(0.5 + 1.25 * level)
                   .toUtf8();
    // The print block follows every screen rule, including the level indents (nivel-1 at 1.75rem
    // up to nivel-9 at 11.75rem), so at equal specificity its overrides win when printing.
    css += QByteArrayLiteral(
        "@media print {\n"
        "  body { max-width: none; margin: 0; padding: 0; font-size: 9pt; }\n"
        "  nav, .pular { display: none; }\n"
        "  a { color: inherit; text-decoration: none; }\n"
        "  h2 { break-after: avoid; }\n"
        "  table { font-size: 8pt; }\n"
        "  thead { display: table-header-group; }\n"
        "  tr, figure { break-inside: avoid; }\n"
        "  thead th, tr.banda-titulo, tr.banda-cabecalho { background: none; }\n"
        "  .grafico-corpo { display: block; }\n"
        "}\n");
    return css;
}

} // namespace tessela::site
