// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "printedvalues.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessela {

class Statement;
struct RunContext;

namespace report {
class Report;
}

namespace runs {

// The files a run writes for one statement: the PDF and its machine-readable twins.
struct OutputFormats
{
    bool pdf = true;
    bool csv = false;
    bool json = false;
    bool html = false; // the package's site, read from the JSON twins (written for it)
    bool twins() const { return csv || json || html; }
};

// "pdf,csv,json,html" in any order and combination; nullopt (with *error) for an unknown or empty
// list.
std::optional<OutputFormats> parseOutputFormats(const QString &text, QString *error);

// What identifies a twin: the statement, its scope and its period.
struct TwinHeader
{
    QString code;  // "BAL_ANX01"
    QString title; // "ANEXO 01 - …", without its "&"
    int exercise = 0;
    QString scopeKind;    // "consolidado", "entidade", "grupo"
    QString scopeCode;    // the entity or group (digits); empty when consolidated
    QString scopeCaption; // the run's Tipo caption
    bool userFilter = false;
    QDate periodStart;
    QDate periodEnd;
    QString periodText; // the run's Periodo
    // Keys the statement adds to the top level of its JSON twin (TwinExtras): chart series,
    // quotients; empty for most statements.
    QJsonObject extras;
};

TwinHeader twinHeader(const QString &code, const QString &title, const RunContext &run);
// The header of a statement's twin: its code (`fallbackCode` when it has none), title and
// extras.
TwinHeader twinHeader(const Statement &statement, const QString &fallbackCode,
                      const RunContext &run);

// The twins of the printed lines. CSV: UTF-8 with a byte-order mark, ";" between fields, one row
// per printed amount (a line without amounts gives one row with the last two fields empty),
// amounts with a decimal comma and no thousands separator. JSON: the header and the lines in
// print order, each with its band, level, caption and typed amounts (numbers, with the printed
// text beside them).
QByteArray twinCsv(const std::vector<report::PrintedLine> &lines);
QByteArray twinJson(const TwinHeader &header, const std::vector<report::PrintedLine> &lines);

// Writes the twins the formats ask for beside `basePath` (basePath + ".csv", ".json"), each
// replaced whole or left as it was. False with *error when one could not be written.
bool writeTwins(const report::Report &report, const TwinHeader &header,
                const OutputFormats &formats, const QString &basePath, QString *error);

} // namespace runs
} // namespace tessela
