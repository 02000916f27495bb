// SPDX-License-Identifier: GPL-3.0-or-later

#include "opendata.h"

#include "csvwriter.h"
#include "report.h"
#include "runcontext.h"
#include "statementform.h"
#include "twinextras.h"
#include "writefailure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tessela::runs {

namespace {

// QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed save
// leaves any earlier file intact. A short write also counts as failure. The error text is set only
// when a pointer is given.
bool save(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("não foi possível gravar %1: %2")
                     .arg(fileName, writeFailureReason(file));
    return false;
}

} // namespace

// Names are comma-separated, trimmed and case-insensitive, and empty parts are skipped. "PDF,
// json" sets pdf and json; "pdf,xml" stops at xml and reports that part as written, before
// trimming. Repeated names are accepted.
std::optional<OutputFormats> parseOutputFormats(const QString &text, QString *error)
{
    OutputFormats formats{false, false, false, false};
    const QStringList names = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("pdf"))
            formats.pdf = true;
        else if (name == QLatin1String("csv"))
            formats.csv = true;
        else if (name == QLatin1String("json"))
            formats.json = true;
        else if (name == QLatin1String("html"))
            formats.html = true;
        else {
            if (error)
                *error = QStringLiteral("formato desconhecido: %1 (pdf, csv, json, html)").arg(raw);
            return std::nullopt;
        }
    }
    // This is checked after the loop, so an empty text or one made only of commas ends here.
    if (names.isEmpty()) {
        if (error)
            *error = QStringLiteral("informe ao menos um formato: pdf, csv, json, html");
        return std::nullopt;
    }
    return formats;
}

TwinHeader twinHeader(const QString &code, const QString &title, const RunContext &run)
{
    TwinHeader h;
    h.code = code;
    h.title = title;
    // Only the first ampersand is removed: "&Balanço" becomes "Balanço".
    if (const qsizetype at = h.title.indexOf(QLatin1Char('&')); at >= 0)
        h.title.remove(at, 1);
    h.exercise = run.exercise();
    // An entity code takes precedence over a group code. With neither, the scope is "consolidado"
    // and scopeCode is empty.
    h.scopeKind = !run.entityCode.isEmpty()  ? QStringLiteral("entidade")
                  : !run.groupCode.isEmpty() ? QStringLiteral("grupo")
                                             : QStringLiteral("consolidado");
    h.scopeCode = !run.entityCode.isEmpty() ? run.entityCode : run.groupCode;
    h.scopeCaption = run.Tipo;
    h.userFilter = run.userFilter;
    // A run without dates leaves both dates invalid, and twinJson then writes them as empty
    // strings.
    h.periodStart = run.hasDates() ? run.startDate() : QDate();
    h.periodEnd = run.hasDates() ? run.endDate() : QDate();
    h.periodText = run.Periodo;
    return h;
}

TwinHeader twinHeader(const Statement &statement, const QString &fallbackCode,
                      const RunContext &run)
{
    // The statement's own code wins unless it is empty. Extras are added only when the statement
    // also derives from TwinExtras.
    TwinHeader h = twinHeader(statement.code().isEmpty() ? fallbackCode : statement.code(),
                              statement.title(), run);
    if (const auto *extras = dynamic_cast<const TwinExtras *>(&statement))
        h.extras = extras->twinExtras();
    return h;
}

// Long format, one row per printed amount, with the line's fields repeated. "ordem" numbers lines,
// not rows, so a line with three amounts gives three rows with the same ordem. A line without
// amounts still gets one row, with empty coluna and valor.
QByteArray twinCsv(const std::vector<report::PrintedLine> &lines)
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("ordem"), QStringLiteral("secao"), QStringLiteral("banda"),
                QStringLiteral("nivel"), QStringLiteral("descricao"), QStringLiteral("coluna"),
                QStringLiteral("valor")});
    int order = 0;
    for (const report::PrintedLine &line : lines) {
        const QStringList head{QString::number(++order), line.section, report::bandName(line.band),
                               QString::number(line.level), line.caption};
        if (line.amounts.empty())
            csv.addRow(head + QStringList{QString(), QString()});
        for (const report::PrintedAmount &amount : line.amounts)
            csv.addRow(head + QStringList{amount.column, CsvWriter::amount(amount.value)});
    }
    return csv.bytes();
}

QByteArray twinJson(const TwinHeader &header, const std::vector<report::PrintedLine> &lines)
{
    QJsonArray jsonLines;
    int order = 0;
    for (const report::PrintedLine &line : lines) {
        QJsonArray amounts;
        // Each amount carries both its numeric value as a double and the text as printed.
        for (const report::PrintedAmount &amount : line.amounts)
            amounts.append(QJsonObject{{QStringLiteral("coluna"), amount.column},
                                       {QStringLiteral("valor"), amount.value.toDouble()},
                                       {QStringLiteral("impresso"), amount.printed}});
        jsonLines.append(QJsonObject{{QStringLiteral("ordem"), ++order},
                                     {QStringLiteral("secao"), line.section},
                                     {QStringLiteral("banda"), report::bandName(line.band)},
                                     {QStringLiteral("nivel"), line.level},
                                     {QStringLiteral("descricao"), line.caption},
                                     {QStringLiteral("valores"), amounts}});
    }
    const auto isoDate = [](QDate d) {
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    };
    QJsonObject root{{QStringLiteral("codigo"), header.code},
                     {QStringLiteral("titulo"), header.title},
                     {QStringLiteral("exercicio"), header.exercise},
                     {QStringLiteral("escopo"),
                      QJsonObject{{QStringLiteral("tipo"), header.scopeKind},
                                  {QStringLiteral("codigo"), header.scopeCode},
                                  {QStringLiteral("legenda"), header.scopeCaption},
                                  {QStringLiteral("filtro_usuario"), header.userFilter}}},
                     {QStringLiteral("periodo"),
                      QJsonObject{{QStringLiteral("inicio"), isoDate(header.periodStart)},
                                  {QStringLiteral("fim"), isoDate(header.periodEnd)},
                                  {QStringLiteral("texto"), header.periodText}}},
                     {QStringLiteral("linhas"), jsonLines}};
    // Extras only add new keys: one named like a fixed key such as "codigo" is dropped.
    for (auto it = header.extras.begin(); it != header.extras.end(); ++it)
        if (!root.contains(it.key()))
            root.insert(it.key(), it.value());
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool writeTwins(const report::Report &report, const TwinHeader &header,
                const OutputFormats &formats, const QString &basePath, QString *error)
{
    // When formats.twins() is false, nothing is written and the call succeeds.
    if (!formats.twins())
        return true;
    const std::vector<report::PrintedLine> lines = report::printedLines(report);
    // Writing stops at the first failure, so a CSV already saved stays when the JSON save then
    // fails.
    if (formats.csv && !save(basePath + QStringLiteral(".csv"), twinCsv(lines), error))
        return false;
    // Choosing html also writes the JSON file, and no .html file is written here. basePath gets
    // each extension appended.
    if ((formats.json || formats.html)
        && !save(basePath + QStringLiteral(".json"), twinJson(header, lines), error))
        return false;
    return true;
}

} // namespace tessela::runs
