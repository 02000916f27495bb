// SPDX-License-Identifier: GPL-3.0-or-later

#include "demoexercise.h"

#include "demobuilder.h"
#include "schema.h"

#include "connection.h"
#include "error.h"
#include "inifile.h"
#include "transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace tessela::database {

// Each size maps to the number of commitments the builder aims at; a value outside the four
// enumerators falls through the switch and gets 2000, the same as S.
int DemoExercise::commitmentTarget(DemoSize size)
{
    switch (size) {
    case DemoSize::Tiny:
        return 300;
    case DemoSize::S:
        return 2000;
    case DemoSize::M:
        return 30000;
    case DemoSize::L:
        return 250000;
    }
    return 2000;
}

std::optional<DemoSize> DemoExercise::parseSize(QStringView text)
{
    // The text is trimmed and upper-cased before comparison, so " tiny " and "m" both parse; any
    // other text gives no size.
    const QString t = text.trimmed().toString().toUpper();
    if (t == u"S")
        return DemoSize::S;
    if (t == u"M")
        return DemoSize::M;
    if (t == u"L")
        return DemoSize::L;
    if (t == u"TINY")
        return DemoSize::Tiny;
    return std::nullopt;
}

QString DemoExercise::databasePath(const QString &dir, int year)
{
    // For dir "demo" and year 2024 this gives "demo/ARQ2024/VELQ2024.FDB", the file that createOne
    // and createHistory refuse to overwrite.
    return QDir(dir).filePath(QStringLiteral("ARQ%1/VELQ%1.FDB").arg(year));
}

DemoStatistics DemoExercise::fill(sql::Connection &connection, const Progress &progress) const
{
    return fillWith(connection, progress, nullptr, nullptr);
}

DemoStatistics DemoExercise::fillWith(sql::Connection &connection, const Progress &progress,
                                      const DemoCarryOver *opening, DemoCarryOver *closing) const
{
    // Indexes are left out while the rows are loaded and are created only after the commit below.
    Schema::createWithoutIndexes(connection);
    QElapsedTimer timer; // the load and its indexes, not the schema's DDL
    timer.start();
    DemoStatistics stats;
    {
        sql::Transaction tx(connection);
        // The closing carry-over is read from the builder right after run(), before the commit;
        // the statistics are read after the commit, while the builder is still in scope.
        DemoBuilder builder(connection, tx, m_options, progress, opening);
        builder.run();
        if (closing)
            *closing = builder.carryOver();
        if (progress)
            progress(QStringLiteral("gravando"));
        tx.commit();
        stats = builder.statistics();
    }
    // Cached statements from the load are dropped before the index DDL runs.
    connection.clearStatementCache();
    if (progress)
        progress(QStringLiteral("índices"));
    Schema::createIndexes(connection);
    // The elapsed time covers the load, the commit and the index creation, but not the schema
    // creation, because the timer started after it; nanoseconds are divided by 1e9 to give
    // seconds.
    stats.seconds = double(timer.nsecsElapsed()) / 1e9;
    return stats;
}

namespace {

// The free-text report that accompanies the statements, as a minimal RTF document.
QByteArray reportText(int year)
{
    // Accented letters are written as RTF hex escapes, matching the 1252 code page declared in the
    // header.
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ")
           + QByteArrayLiteral("Relat\\'f3rio do Exerc\\'edcio de ") + QByteArray::number(year)
           + QByteArrayLiteral("\\par\\par Munic\\'edpio de Serra das Tesselas.\\par}");
}

} // namespace

DemoStatistics DemoExercise::createFolder(const QString &dir, const Progress &progress) const
{
    return createOne(dir, progress, nullptr, nullptr);
}

std::vector<DemoStatistics> DemoExercise::createHistory(const QString &dir, int firstYear,
                                                        const Progress &progress) const
{
    // Every year from firstYear to options.year is checked before any is built, so an existing
    // database anywhere in the range stops the run before anything is created. If firstYear is
    // after that year, nothing is made and the result is empty.
    const int lastYear = m_options.year;
    for (int year = firstYear; year <= lastYear; ++year)
        if (QFileInfo::exists(databasePath(dir, year)))
            throw DemoError(QStringLiteral("A base de dados já existe e não será substituída: ")
                            + databasePath(dir, year));
    std::vector<DemoStatistics> out;
    DemoCarryOver carried;
    for (int year = firstYear; year <= lastYear; ++year) {
        DemoOptions options = m_options;
        options.year = year;
        // Each year gets a seed offset by its distance from firstYear; with firstYear 2022 and
        // seed 7, the years 2022, 2023 and 2024 use seeds 7, 8 and 9.
        options.seed = m_options.seed + std::uint64_t(year - firstYear);
        // Each step is prefixed with its year, for example "2023: índices".
        const Progress yearProgress = [&](const QString &step) {
            if (progress)
                progress(QString::number(year) + QStringLiteral(": ") + step);
        };
        DemoCarryOver closing;
        // The first year opens with no carry-over, so its opening balances are invented; each
        // later year opens with the previous year's closing, which then replaces carried.
        out.push_back(DemoExercise(options).createOne(
            dir, yearProgress, year == firstYear ? nullptr : &carried, &closing));
        carried = std::move(closing);
    }
    return out;
}

DemoStatistics DemoExercise::createOne(const QString &dir, const Progress &progress,
                                       const DemoCarryOver *opening, DemoCarryOver *closing) const
{
    const int year = m_options.year;
    const QString database = databasePath(dir, year);
    if (QFileInfo::exists(database))
        throw DemoError(QStringLiteral("A base de dados já existe e não será substituída: ")
                        + database);
    QDir root(dir);
    for (const QString &sub :
         {QStringLiteral("ARQ%1").arg(year), QStringLiteral("RTM"), QStringLiteral("TABDEF")}) {
        // The year's folder, RTM and TABDEF are created under dir.
        if (!root.mkpath(sub))
            throw DemoError(QStringLiteral("Não é possível criar o diretório: ")
                            + root.filePath(sub));
    }

    sql::ConnectionParams params;
    params.database = QDir::toNativeSeparators(QFileInfo(database).absoluteFilePath());
    DemoStatistics stats;
    {
        sql::Connection connection(params);
        connection.createDatabase();
        // If filling throws, the new database is dropped and the exception is passed on.
        try {
            stats = fillWith(connection, progress, opening, closing);
        } catch (...) {
            connection.dropDatabase();
            throw;
        }
        connection.close();
    }

    QFile rtf(root.filePath(QStringLiteral("TABDEF/Relatorio.rtf")));
    // Relatorio.rtf sits in the shared TABDEF folder and is written only when absent, so in a
    // history the first year's text stays.
    if (!rtf.exists()) {
        if (!rtf.open(QIODevice::WriteOnly))
            throw DemoError(QStringLiteral("Não é possível gravar: ") + rtf.fileName());
        rtf.write(reportText(year));
    }

    // The suite's configuration in local mode: the database folder is dir itself.
    QString base = QDir::toNativeSeparators(QFileInfo(dir).absoluteFilePath());
    // A trailing separator is appended, so "/srv/demo" becomes "/srv/demo/".
    if (!base.endsWith(QDir::separator()))
        base += QDir::separator();
    IniFile ini(root.filePath(QStringLiteral("VELQ.INI")));
    ini.writeString(u"VELQ", u"Ano", QString::number(year));
    ini.writeString(u"VELQ", u"Servidor", QString());
    // The server OS is chosen from the native separator: '/' gives LINUX, anything else WINDOWS.
    ini.writeString(u"VELQ", u"SO_Servidor",
                    QDir::separator() == u'/' ? QStringLiteral("LINUX")
                                              : QStringLiteral("WINDOWS"));
    ini.writeString(u"VELQ", u"Caminho_Base_Dados", base);
    ini.writeString(u"VELQ", u"Diretorio_Servidor", base);
    ini.writeString(u"VELQ", u"DLL", QString());
    ini.writeString(u"VELQ", u"TERMINAL_SERVICES", QStringLiteral("N"));
    ini.save();
    return stats;
}

} // namespace tessela::database
