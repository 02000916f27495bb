// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tessela::site {

// One amount of a printed line as its JSON twin holds it.
struct TwinAmount
{
    QString column; // the pipeline field ("EXECUCAO")
    double value = 0;
    QString printed; // the text the PDF shows ("1.234,56")
};

struct TwinLine
{
    QString section; // the sub-report; empty for the report's own bands
    QString band;    // "titulo", "cabecalho", "detalhe", "rodape", "resumo"
    int level = 0;
    QString caption;
    std::vector<TwinAmount> amounts;
};

// A chart of a report that draws them: one value per label for each series (nullopt where a
// series has no value for that label).
struct TwinChart
{
    enum class Kind { Bars, Lines };
    QString title;
    Kind kind = Kind::Bars;
    std::vector<QString> labels;
    struct Series
    {
        QString name;
        std::vector<std::optional<double>> values;
    };
    std::vector<Series> series;
};

// A quotient with the amounts it divides; no value when the denominator is nil.
struct TwinQuotient
{
    QString name;
    QString formula;
    std::optional<double> numerator;
    std::optional<double> denominator;
    std::optional<double> value;
};

// The JSON twin of one printed statement (the package's <code>.json).
struct StatementTwin
{
    QString code;
    QString title;
    int exercise = 0;
    QString scopeKind;
    QString scopeCode;
    QString scopeCaption;
    QString periodStart; // ISO dates
    QString periodEnd;
    QString periodText;
    std::vector<TwinLine> lines;
    std::vector<TwinChart> charts;       // "graficos"
    std::vector<TwinQuotient> quotients; // "quocientes"
};

// Reads a twin; nullopt (with *error) when the file cannot be read or is not a twin (not an
// object with a "linhas" array). A series shorter than its chart's labels has no value for the
// labels it lacks; values past the last label are left out.
std::optional<StatementTwin> readTwin(const QString &fileName, QString *error);
std::optional<StatementTwin> parseTwin(const QByteArray &json, QString *error);

} // namespace tessela::site
