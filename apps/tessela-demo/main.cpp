// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-demo --dir DIR [--year 2024 | --years 2020-2024] [--size S|M|L] [--seed N]
// Creates a demo exercise: DIR/VELQ.INI, DIR/ARQ<year>/VELQ<year>.FDB, DIR/RTM/ and
// DIR/TABDEF/Relatorio.rtf; with --years, one exercise per year in the same folder, each opening
// with the closing of the year before. An existing database is never replaced.

#include "demoexercise.h"

#include "error.h"
#include "unexpectederror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>

using namespace tessela::database;

namespace {

// The output is flushed after each line, so progress appears as it happens even when stdout is a
// pipe.
void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Every failure, including a bad option value, exits with 1.
int fail(const QString &text)
{
    std::fprintf(stderr, "tessela-demo: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessela-demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria um exercício de demonstração do Tessela."));
    parser.addHelpOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Pasta do exercício."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption yearOption(QStringLiteral("year"), QStringLiteral("Ano do exercício."),
                                        QStringLiteral("ANO"), QStringLiteral("2024"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Tamanho: S, M ou L."),
                                        QStringLiteral("S|M|L"), QStringLiteral("S"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Semente (o mesmo número gera a mesma base)."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption yearsOption(
        QStringLiteral("years"),
        QStringLiteral("Exercícios consecutivos, cada um aberto com o encerramento do anterior."),
        QStringLiteral("ANO-ANO"));
    parser.addOptions({dirOption, yearOption, yearsOption, sizeOption, seedOption});
    // process handles --help and unknown options itself and ends the program before the checks
    // below.
    parser.process(app);

    if (!parser.isSet(dirOption))
        return fail(QStringLiteral("informe a pasta com --dir DIR"));
    bool ok = false;
    DemoOptions options;
    options.year = parser.value(yearOption).toInt(&ok);
    // The year is checked even with --years. Its default of 2024 passes, and with a valid --years
    // the year is replaced by the last year of the range.
    if (!ok || options.year < 2000 || options.year > 2100)
        return fail(QStringLiteral("ano inválido: ") + parser.value(yearOption));
    const auto size = DemoExercise::parseSize(parser.value(sizeOption));
    if (!size)
        return fail(QStringLiteral("tamanho inválido (S, M ou L): ") + parser.value(sizeOption));
    options.size = *size;
    options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("semente inválida: ") + parser.value(seedOption));

    int firstYear = options.year;
    if (parser.isSet(yearsOption)) {
        // "2020-2024" gives firstYear 2020 and lastYear 2024, a difference of 4, so five exercises
        // are made. "2020-2030" (difference 10) and "2024-2020" are rejected.
        static const QRegularExpression range(QStringLiteral("^(\\d{4})-(\\d{4})$"));
        const auto m = range.match(parser.value(yearsOption).trimmed());
        // On no match both years are 0, but the condition below returns before they are used.
        firstYear = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int lastYear = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (!m.hasMatch() || firstYear < 2000 || lastYear > 2100 || firstYear > lastYear
            || lastYear - firstYear > 9)
            return fail(QStringLiteral("exercícios inválidos (ANO-ANO, até dez anos): ")
                        + parser.value(yearsOption));
        // options.year becomes the last year, the exercise that gets the statistics below.
        options.year = lastYear;
    }

    const QString dir = parser.value(dirOption);
    QElapsedTimer timer;
    timer.start();
    try {
        const DemoExercise::Progress progress = [&](const QString &step) {
            say(QStringLiteral("[%1 s] %2")
                    .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
                    .arg(step));
        };
        DemoStatistics stats;
        // "2024-2024" gives firstYear equal to options.year, so it takes the single-exercise path.
        if (firstYear < options.year) {
            const std::vector<DemoStatistics> years
                = DemoExercise(options).createHistory(dir, firstYear, progress);
            // The years before the last are listed here. The last is printed after the branch,
            // which both paths share.
            for (int year = firstYear; year < options.year; ++year)
                say(QStringLiteral("Base criada: ") + DemoExercise::databasePath(dir, year));
            // Only the statistics of the last year are printed.
            stats = years.back();
        } else {
            stats = DemoExercise(options).createFolder(dir, progress);
        }
        say(QStringLiteral("Base criada: ") + DemoExercise::databasePath(dir, options.year));
        QStringList tables = stats.rowsPerTable.keys();
        tables.sort();
        // The table names are sorted, so the listing has a fixed order. A field width of -16 pads
        // each name on the right.
        for (const QString &t : tables)
            say(QStringLiteral("  %1 %2").arg(t, -16).arg(stats.rowsPerTable[t]));
        say(QStringLiteral("empenhos: %1").arg(stats.commitments));
        say(QStringLiteral("lancamentos: %1").arg(stats.ledgerEntries));
        say(QStringLiteral("linhas: %1 em %2 s").arg(stats.rows).arg(stats.seconds, 0, 'f', 1));
        // The cast drops the fractional part of the rate.
        say(QStringLiteral("rows_per_s: %1").arg(qint64(stats.rowsPerSecond())));
    } catch (const DemoError &e) {
        return fail(e.message());
    } catch (const tessela::sql::Error &e) {
        return fail(e.message());
    } catch (const std::exception &e) {
        return fail(tessela::errorTextForUser(e));
    }
    return 0;
}
