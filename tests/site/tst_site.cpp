// SPDX-License-Identifier: GPL-3.0-or-later

// The year-end package as a static site: on a generated exercise, every link of every page
// resolves, the HTML5 validator finds nothing, the index shows each PDF's publication and SHA-256
// from the audit and every identity check of CHECKS.txt, and a headless browser shows in a
// statement's table the amounts of its JSON twin; names with markup characters are escaped; the
// charts and quotients of a twin are drawn with their numbers beside them.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "exercisefolder.h"
#include "fonts.h"
#include "numberformat.h"
#include "publicationaudit.h"
#include "sitehtml.h"
#include "sitetwin.h"
#include "sitewriter.h"
#include "statementspackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cstdio>

using namespace tessela;

namespace {

QString readText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of HTML markup: tags dropped, the references the pages and the browser write undone.
QString plainText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

QStringList htmlFiles(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(it.next());
    out.sort();
    return out;
}

// Every href and src of the site's pages that does not lead to an existing file (or, with a
// fragment, to an element of that id), and every one that leaves the folder for the network.
QStringList brokenLinks(const QString &siteDir)
{
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QStringList broken;
    for (const QString &page : htmlFiles(siteDir)) {
        const QString html = readText(page);
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = plainText(m.next().captured(1));
            if (target.contains(QLatin1String("//")) || target.contains(QLatin1Char(':'))) {
                broken.append(page + QStringLiteral(": externo: ") + target);
                continue;
            }
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString fragment = target.section(QLatin1Char('#'), 1);
            const QString path = file.isEmpty() ? page : QFileInfo(page).dir().filePath(file);
            if (!QFileInfo(path).isFile())
                broken.append(page + QStringLiteral(": ") + target);
            else if (!fragment.isEmpty()
                     && !readText(path).contains(QStringLiteral("id=\"%1\"").arg(fragment)))
                broken.append(page + QStringLiteral(": sem o id ") + target);
        }
    }
    return broken;
}

// What the validator says of a page: empty when it finds neither error nor warning.
QString tidyMessages(const QString &tidy, const QString &page)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tidy, {QStringLiteral("-errors"), QStringLiteral("-quiet"), page});
    if (!process.waitForFinished(60000))
        return QStringLiteral("tidy não terminou");
    const QString text = QString::fromUtf8(process.readAll()).trimmed();
    if (process.exitCode() == 0 && text.isEmpty())
        return {};
    qWarning().noquote() << page << text; // the whole of it: a comparison shows the start only
    return QStringLiteral("%1 (saída %2): %3").arg(page).arg(process.exitCode()).arg(text);
}

// Runs headless Chromium on a page with a fresh profile; its standard output.
QString chromium(const QString &program, const QStringList &arguments, bool *ok)
{
    QTemporaryDir profile;
    QProcess process;
    process.start(program,
                  QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                              QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--user-data-dir=") + profile.path()}
                      + arguments);
    *ok = process.waitForFinished(120000) && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of the statement tables of a page (browser DOM or file): the description and the
// amounts shown, in page order.
struct ShownRow
{
    QString caption;
    QStringList amounts;
};

std::vector<ShownRow> statementRows(const QString &html)
{
    static const QRegularExpression row(
        QStringLiteral("<tr class=\"banda-[^\"]*\">\\s*<th scope=\"row\">(.*?)</th>(.*?)</tr>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td class=\"valor\">(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    std::vector<ShownRow> rows;
    for (auto r = row.globalMatch(html); r.hasNext();) {
        const QRegularExpressionMatch m = r.next();
        ShownRow shown{plainText(m.captured(1)), {}};
        for (auto c = cell.globalMatch(m.captured(2)); c.hasNext();)
            if (const QString text = plainText(c.next().captured(1)).trimmed(); !text.isEmpty())
                shown.amounts.append(text);
        rows.push_back(shown);
    }
    return rows;
}

// The twin's lines in the order the page shows them: section by section, in print order.
std::vector<site::TwinLine> linesBySection(const site::StatementTwin &twin)
{
    QStringList sections;
    for (const site::TwinLine &l : twin.lines)
        if (!sections.contains(l.section))
            sections.append(l.section);
    std::vector<site::TwinLine> out = twin.lines;
    std::stable_sort(out.begin(), out.end(), [&](const auto &a, const auto &b) {
        return sections.indexOf(a.section) < sections.indexOf(b.section);
    });
    return out;
}

QList<qint64> cents(const QStringList &shown)
{
    QList<qint64> out;
    for (const QString &text : shown)
        out.append(parseFormattedAmount(text).roundedToCents().raw() / 100);
    std::sort(out.begin(), out.end());
    return out;
}

QList<qint64> cents(const std::vector<site::TwinAmount> &amounts)
{
    QList<qint64> out;
    for (const site::TwinAmount &a : amounts)
        out.append(Money::fromDouble(a.value).roundedToCents().raw() / 100);
    std::sort(out.begin(), out.end());
    return out;
}

QString skipReason(const char *program)
{
    return QStringLiteral("%1 não encontrado (pacote Debian %1; scripts/setup.sh o instala)")
        .arg(QLatin1String(program));
}

} // namespace

class tst_Site : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyLinkResolves();
    void validatorFindsNoError();
    void indexShowsPublicationsAndChecks();
    void browserShowsTheTwinsAmounts();
    void namesAreEscaped();
    void chartsAndQuotients();

private:
    QTemporaryDir m_dir;
    QString m_package;
    QString m_site;
    std::unique_ptr<Tdm> m_dm;
};

// The package of a generated exercise, consolidated, published, with its site.
void tst_Site::initTestCase()
{
    QVERIFY(report::registerBundledFonts().isEmpty());
    const QString exercise = m_dir.filePath(QStringLiteral("exercicio"));
    database::DemoExercise({2024, database::DemoSize::S, 3}).createFolder(exercise);
    m_dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(exercise + u'/'));
    Tdm second(DataModuleSettings::fromEnvironment(exercise + u'/'));
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    m_package = m_dir.filePath(QStringLiteral("pacote"));
    m_site = QDir(m_package).filePath(QStringLiteral("site"));
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *out = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    runs::BatchInteraction answers(out);
    QString error;
    std::optional<runs::PackageOptions> options = runs::parsePackageArguments(
        {"--out", m_package, "--scopes", "consolidado", "--formats", "pdf,csv,json,html",
         "--answer", "recalcular=sim", "--publish"},
        answers, &error);
    QVERIFY2(options, qPrintable(error));
    options->user = QStringLiteral("CONTADOR");
    const int code = runs::runPackage({m_dm.get(), &second}, registry, answers, *options, out);
    std::fclose(out);
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(code == 0, qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Site: ") + QFileInfo(m_site).absoluteFilePath()
                           + QStringLiteral("/index.html")),
             qPrintable(text));
}

// Every page's links lead to a file of the package (the stylesheet, the pages, each PDF, CSV and
// JSON) and to an element that exists; none leaves the folder.
void tst_Site::everyLinkResolves()
{
    const QStringList pages = htmlFiles(m_site);
    QVERIFY(pages.size() > 10);
    // A page for every twin the package wrote.
    QDirIterator twins(m_package, {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int count = 0;
    for (; twins.hasNext(); ++count) {
        const QString twin = QDir(m_package).relativeFilePath(twins.next());
        QVERIFY2(pages.contains(QDir(m_site).filePath(twin.chopped(5) + QStringLiteral(".html"))),
                 qPrintable(twin));
    }
    QCOMPARE(pages.size(), count + 1);
    QCOMPARE(brokenLinks(m_site), QStringList());
}

void tst_Site::validatorFindsNoError()
{
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        QSKIP(qPrintable(skipReason("tidy")));
    QStringList messages;
    for (const QString &page : htmlFiles(m_site))
        if (const QString said = tidyMessages(tidy, page); !said.isEmpty())
            messages.append(said);
    QCOMPARE(messages, QStringList());
}

// Each PDF's row: the SHA-256 of the file, published at the time the audit keeps; every line of
// CHECKS.txt as a row of the checks' table, with its result.
void tst_Site::indexShowsPublicationsAndChecks()
{
    const QString index = readText(QDir(m_site).filePath(QStringLiteral("index.html")));
    QVERIFY(index.contains(QStringLiteral("<p class=\"entidade\">")
                           + site::escaped(m_dm->cli().CLNT1().trimmed())
                           + QStringLiteral("</p>")));
    static const QRegularExpression pdfRow(QStringLiteral(
        "<a href=\"\\.\\./([a-z0-9-]+/[A-Za-z0-9_]+\\.pdf)\"[^>]*>PDF</a>.*?</td><td>(.*?)</td>"
        "<td><code class=\"sha\">([0-9a-f]{64})</code></td></tr>"));
    runs::PublicationAudit audit(m_dm->Conexao());
    int rows = 0;
    QStringList unpublished;
    for (auto m = pdfRow.globalMatch(index); m.hasNext(); ++rows) {
        const QRegularExpressionMatch row = m.next();
        const QString pdf = QDir(m_package).filePath(row.captured(1));
        QCOMPARE(row.captured(3), runs::PublicationAudit::sha256OfFile(pdf));
        const std::vector<runs::AuditRecord> published = audit.find(row.captured(3));
        if (published.empty()) {
            QCOMPARE(row.captured(2), QStringLiteral("não publicado"));
            unpublished.append(row.captured(1));
            continue;
        }
        QCOMPARE(row.captured(2),
                 QStringLiteral("publicado em %1 por CONTADOR")
                     .arg(published.front().at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    }
    QDirIterator pdfs(m_package, {QStringLiteral("*.pdf")}, QDir::Files,
                      QDirIterator::Subdirectories);
    int files = 0;
    for (; pdfs.hasNext(); pdfs.next())
        ++files;
    QVERIFY(files > 10);
    QCOMPARE(rows, files);
    // Anexo 16 has no publication code. Every other PDF of the package, Anexo 17's and the
    // analysis' (which publish their print themselves) included, is the very file published.
    QCOMPARE(unpublished, QStringList{QStringLiteral("finalizacao/BAL_ANX16.pdf")});

    // "subject: RESULT text" in CHECKS.txt, the pair labels holding no ": ".
    const QStringList checks = readText(QDir(m_package).filePath(QStringLiteral("CHECKS.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(checks.size() >= 5);
    static const QRegularExpression line(QStringLiteral("^(.*?): (OK|FALHA|NÃO CONFERIDO) (.*)$"));
    for (const QString &check : checks) {
        const QRegularExpressionMatch m = line.match(check);
        QVERIFY2(m.hasMatch(), qPrintable(check));
        const QString row = QStringLiteral("<tr><th scope=\"row\">%1</th><td class=\"[a-z-]+\">%2"
                                           "</td><td>%3</td></tr>")
                                .arg(QRegularExpression::escape(site::escaped(m.captured(1))),
                                     QRegularExpression::escape(m.captured(2)),
                                     QRegularExpression::escape(site::escaped(m.captured(3))));
        QVERIFY2(index.contains(QRegularExpression(row)), qPrintable(check));
    }
}

// Chromium opens the index and Anexo 01's page from the folder; the screenshots are drawn, the
// index links every statement's page, and the amounts of every row of Anexo 01's tables, as the
// browser holds them, are those of its JSON twin.
void tst_Site::browserShowsTheTwinsAmounts()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty())
        QSKIP(qPrintable(skipReason("chromium")));
    const QString index = QDir(m_site).filePath(QStringLiteral("index.html"));
    const QString page = QDir(m_site).filePath(QStringLiteral("consolidado/BAL_ANX01.html"));
    for (const QString &file : {index, page}) {
        const QString shot = m_dir.filePath(QFileInfo(file).baseName() + QStringLiteral(".png"));
        bool ok = false;
        chromium(program,
                 {QStringLiteral("--window-size=1280,1024"), QStringLiteral("--screenshot=") + shot,
                  QUrl::fromLocalFile(file).toString()},
                 &ok);
        QVERIFY2(ok, qPrintable(file));
        const QImage image(shot);
        QCOMPARE(image.size(), QSize(1280, 1024));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(shot)); // text drawn, not a blank page
    }

    bool ok = false;
    const QString indexDom = chromium(
        program, {QStringLiteral("--dump-dom"), QUrl::fromLocalFile(index).toString()}, &ok);
    QVERIFY(ok);
    QDirIterator twins(m_package, {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (twins.hasNext()) {
        const QString twin = QDir(m_package).relativeFilePath(twins.next());
        QVERIFY2(indexDom.contains(QStringLiteral("<a href=\"%1.html\"").arg(twin.chopped(5))),
                 qPrintable(twin));
    }

    const QString dom = chromium(
        program, {QStringLiteral("--dump-dom"), QUrl::fromLocalFile(page).toString()}, &ok);
    QVERIFY(ok);
    QString error;
    const std::optional<site::StatementTwin> twin = site::readTwin(
        QDir(m_package).filePath(QStringLiteral("consolidado/BAL_ANX01.json")), &error);
    QVERIFY2(twin, qPrintable(error));
    const std::vector<site::TwinLine> lines = linesBySection(*twin);
    const std::vector<ShownRow> rows = statementRows(dom);
    QCOMPARE(rows.size(), lines.size());
    int amounts = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].caption, lines[i].caption);
        QCOMPARE(cents(rows[i].amounts), cents(lines[i].amounts));
        amounts += int(lines[i].amounts.size());
    }
    QVERIFY(amounts > 10);
}

// A statement, an entity and the municipality whose names hold < > & and quotes: escaped in the
// index and the page, which stay valid.
void tst_Site::namesAreEscaped()
{
    const QString name = QStringLiteral("ESCOLA <B> & \"CIA\" 'X'");
    test::ExerciseFolder folder(2024, [&](sql::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (3, ?, 'D')"),
                  {name});
        c.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?"),
                  {QStringLiteral("MUNICÍPIO DE \"A\" & <B>")});
    });
    const QString title = QStringLiteral("ANEXO <01> \"RECEITA\" 'DESPESA'");
    test::RecordingFactory recording;
    StatementRegistry registry;
    const QString form = runs::entrySpec(0, 2024).form;
    registry.add(form, recording.factory(form, QStringLiteral("BAL_ANX01"), title));
    runs::PackageOptions options;
    options.outDir = QDir(folder.path()).filePath(QStringLiteral("pacote"));
    options.entities = false;
    options.formats = {true, false, true, true};
    options.user = QStringLiteral("0042");
    QTemporaryFile log;
    QVERIFY(log.open());
    std::FILE *out = std::fopen(log.fileName().toLocal8Bit().constData(), "w");
    runs::BatchInteraction answers(out);
    const int code = runs::runPackage({&folder.dm()}, registry, answers, options, out);
    std::fclose(out);
    QVERIFY2(code == 0, qPrintable(QString::fromUtf8(log.readAll())));

    const QString site = QDir(options.outDir).filePath(QStringLiteral("site"));
    const QString index = readText(QDir(site).filePath(QStringLiteral("index.html")));
    const QString page
        = readText(QDir(site).filePath(QStringLiteral("consolidado/BAL_ANX01.html")));
    const QString escapedTitle
        = QStringLiteral("ANEXO &lt;01&gt; &quot;RECEITA&quot; &#39;DESPESA&#39;");
    QVERIFY(index.contains(QStringLiteral(">") + escapedTitle + QStringLiteral("</a>")));
    QVERIFY(index.contains(QStringLiteral("MUNICÍPIO DE &quot;A&quot; &amp; &lt;B&gt;")));
    QVERIFY(page.contains(QStringLiteral("<h1>") + escapedTitle + QStringLiteral("</h1>")));
    QVERIFY(page.contains(QStringLiteral("<th scope=\"row\">ESCOLA &lt;B&gt; &amp; &quot;CIA&quot; "
                                         "&#39;X&#39;</th>")));
    for (const QString &html : {index, page})
        for (const QString &raw : {title, name, QStringLiteral("<B>"), QStringLiteral("\"A\"")})
            QVERIFY2(!html.contains(raw), qPrintable(raw));
    QCOMPARE(brokenLinks(site), QStringList());
    if (const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        !tidy.isEmpty())
        for (const QString &file : htmlFiles(site))
            QCOMPARE(tidyMessages(tidy, file), QString());
}

// A twin with charts and quotients (the economic-financial report's shape): each chart an SVG
// whose bars are as tall as their values and whose line points are the values given, beside a
// table with the same numbers; a missing value has no bar or point and shows "—". A page left by
// an earlier package is removed.
void tst_Site::chartsAndQuotients()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("consolidado")));
    QFile json(dir.filePath(QStringLiteral("consolidado/BAL_SITUACAO.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(R"({
  "codigo": "BAL_SITUACAO", "titulo": "RELATÓRIO <SITUAÇÃO> & \"QUOCIENTES\"", "exercicio": 2024,
  "escopo": {"tipo": "consolidado", "codigo": "", "legenda": "CONSOLIDADO"},
  "periodo": {"inicio": "2024-01-01", "fim": "2024-12-31", "texto": "JANEIRO A DEZEMBRO"},
  "linhas": [{"ordem": 1, "secao": "", "banda": "titulo", "nivel": 0,
              "descricao": "RESULTADO", "valores": [{"coluna": "VALOR", "valor": 150.5,
              "impresso": "150,50"}]}],
  "graficos": [
    {"titulo": "Receita prevista × arrecadada", "tipo": "barras",
     "rotulos": ["Correntes", "Capital", "Intra <orç>"],
     "series": [{"nome": "Prevista", "valores": [1000, 400, null]},
                {"nome": "Arrecadada", "valores": [800, 100, 50.25]}]},
    {"titulo": "Evolução", "tipo": "linhas", "rotulos": ["2021", "2022", "2023", "2024"],
     "series": [{"nome": "Receita", "valores": [10, 20, null, 40]},
                {"nome": "Despesa", "valores": [15, 25, 30, 35]}]}],
  "quocientes": [
    {"nome": "Execução da receita", "formula": "arrecadada / prevista",
     "numerador": 950.25, "denominador": 1400, "valor": 0.678750},
    {"nome": "Liquidez imediata", "formula": "disponível / passivo financeiro",
     "numerador": 10, "denominador": 0, "valor": null}]
})");
    json.close();
    site::SiteInput input;
    input.packageDir = dir.path();
    input.exercise = 2024;
    input.statements.push_back({QStringLiteral("consolidado"), QStringLiteral("BAL_SITUACAO")});
    // A page an earlier package wrote, of a statement this one has not: removed.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("site/consolidado")));
    QFile old(dir.filePath(QStringLiteral("site/consolidado/BAL_ANX01.html")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QString error;
    QVERIFY2(site::writeSite(input, &error), qPrintable(error));
    QVERIFY(!old.exists());
    const QString page
        = readText(dir.filePath(QStringLiteral("site/consolidado/BAL_SITUACAO.html")));
    QCOMPARE(page.count(QStringLiteral("<svg ")), 2);
    const QString bars = page.section(QStringLiteral("<svg "), 1, 1);
    const QString lines = page.section(QStringLiteral("<svg "), 2, 2);

    // Bars: one per value given, each as tall as its value.
    static const QRegularExpression bar(
        QStringLiteral("<rect x=\"[-\\d.]+\" y=\"[-\\d.]+\" width=\"[\\d.]+\" height=\"([\\d.]+)\" "
                       "[^>]*><title>(.*?)</title></rect>"));
    QHash<QString, double> heights;
    for (auto m = bar.globalMatch(bars); m.hasNext();) {
        const QRegularExpressionMatch b = m.next();
        heights.insert(plainText(b.captured(2)), b.captured(1).toDouble());
    }
    QCOMPARE(heights.size(), 5);
    const double unit = heights.value(QStringLiteral("Prevista — Correntes: 1.000,00")) / 1000;
    QVERIFY(unit > 0);
    for (const auto &[tip, value] : std::initializer_list<std::pair<const char *, double>>{
             {"Prevista — Capital: 400,00", 400},
             {"Arrecadada — Correntes: 800,00", 800},
             {"Arrecadada — Capital: 100,00", 100},
             {"Arrecadada — Intra <orç>: 50,25", 50.25}})
        QVERIFY2(std::abs(heights.value(QString::fromUtf8(tip)) - value * unit) <= 0.1, tip);

    // Lines: a point per value; a gap breaks the line (Receita: 2021-2022, then 2024 alone).
    QCOMPARE(lines.count(QStringLiteral("<polyline ")), 2);
    QCOMPARE(lines.count(QStringLiteral("<title>Receita — ")), 3);
    QCOMPARE(lines.count(QStringLiteral("<title>Despesa — ")), 4);
    QVERIFY(!lines.contains(QStringLiteral("Receita — 2023")));

    // The numbers beside each chart and the quotients.
    for (const char *row :
         {"<tr><th scope=\"row\">Intra &lt;orç&gt;</th><td class=\"valor\">—</td>"
          "<td class=\"valor\">50,25</td></tr>",
          "<tr><th scope=\"row\">2023</th><td class=\"valor\">—</td><td class=\"valor\">30,00</td>"
          "</tr>",
          "<tr><th scope=\"row\">Execução da receita</th><td>arrecadada / prevista</td>"
          "<td class=\"valor\">950,25</td><td class=\"valor\">1.400,00</td>"
          "<td class=\"valor\">0,6788</td></tr>",
          "<tr><th scope=\"row\">Liquidez imediata</th><td>disponível / passivo financeiro</td>"
          "<td class=\"valor\">10,00</td><td class=\"valor\">0,00</td>"
          "<td class=\"valor\">—</td></tr>"})
        QVERIFY2(page.contains(QString::fromUtf8(row)), row);
    QVERIFY(
        page.contains(QStringLiteral("<h1>RELATÓRIO &lt;SITUAÇÃO&gt; &amp; &quot;QUOCIENTES&quot;"
                                     "</h1>")));
    const QString index = readText(dir.filePath(QStringLiteral("site/index.html")));
    QVERIFY(index.contains(QStringLiteral(">RELATÓRIO &lt;SITUAÇÃO&gt; &amp; &quot;QUOCIENTES&quot;"
                                          "</a>")));
    QCOMPARE(brokenLinks(dir.filePath(QStringLiteral("site"))), QStringList());
    if (const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        !tidy.isEmpty())
        QCOMPARE(
            tidyMessages(tidy, dir.filePath(QStringLiteral("site/consolidado/BAL_SITUACAO.html"))),
            QString());
}

QTEST_MAIN(tst_Site)
#include "tst_site.moc"
