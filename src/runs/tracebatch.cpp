// SPDX-License-Identifier: GPL-3.0-or-later

#include "tracebatch.h"

#include "anexos.h"
#include "batchanswers.h"
#include "batcharguments.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "error.h"
#include "linetrace.h"
#include "numberformat.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"
#include "unexpectederror.h"
#include "usererror.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace tessela::runs {

namespace {

// Writes the UTF-8 text and a newline to out without flushing; runTraceBatch flushes once, when it
// returns normally.
void line(std::FILE *out, const QString &text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
}

// Pads or cuts the text to exactly width characters so the table columns line up: "Data" at width
// 10 gets six trailing spaces, and a 50-character account keeps only its first 40.
QString cell(const QString &text, int width)
{
    const QString cut = text.left(width);
    return cut + QString(width - cut.size(), QLatin1Char(' '));
}

// The CSV file of the n-th amount traced (1-based): the name given, then name-2.csv …
QString csvFileName(const QString &given, int n)
{
    if (n == 1)
        return given;
    // completeBaseName keeps everything up to the last dot, so "out/a.b.csv" with n = 3 gives
    // "out/a.b-3.csv"; a name with no suffix gets no dot, so "rows" with n = 2 gives "rows-2".
    const QFileInfo info(given);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1").arg(n) + suffix);
}

// Prints one traced amount as a block: a header with line, column, page and source description, a
// fixed-width table of the rows (10, 10, 40 and 40 characters, then the value right-aligned in
// 18), then the row count, sum, printed amount, difference, verdict and a blank separator line.
void printTrace(std::FILE *out, const PrintedAmount &amount, const TraceSource &source,
                const LineTrace &trace)
{
    const NumberFormat format(QStringLiteral("#,0.00;-#,0.00"));
    line(out, QStringLiteral("Linha \"%1\", coluna %2, página %3: %4")
                  .arg(amount.line, amount.column)
                  .arg(amount.page)
                  .arg(source.description));
    line(out, cell(QStringLiteral("Número"), 10) + u' ' + cell(QStringLiteral("Data"), 10) + u' '
                  + cell(QStringLiteral("Credor/Conta"), 40) + u' '
                  + cell(QStringLiteral("Histórico"), 40) + u' '
                  + QStringLiteral("Valor").rightJustified(18));
    for (const TraceRow &row : trace.rows)
        line(out, cell(row.numero, 10) + u' '
                      + cell(row.data.isValid() ? row.data.toString(u"dd/MM/yyyy") : QString(), 10)
                      + u' ' + cell(row.conta, 40) + u' ' + cell(row.historico, 40) + u' '
                      + format.format(row.valor).rightJustified(18));
    line(out, QStringLiteral("%1 registro(s)").arg(trace.rows.size()));
    line(out,
         QStringLiteral("Soma:           %1").arg(format.format(trace.sum).rightJustified(18)));
    line(out,
         QStringLiteral("Valor impresso: %1").arg(format.format(trace.printed).rightJustified(18)));
    line(out, QStringLiteral("Diferença:      %1")
                  .arg(format.format(trace.difference()).rightJustified(18)));
    line(out, trace.verdict());
    line(out, QString());
}

} // namespace

namespace {

// Builds the trace command's options: the shared scope, dates, answers and --out, plus statement,
// line and column, each taking a value; parseTraceArguments and traceUsage both build it, so the
// parsed options and the help text come from one list.
BatchArguments traceArguments()
{
    using S = SharedOption;
    return BatchArguments(
        {{S::Scope},
         {S::From},
         {S::To},
         {S::Answer},
         {S::Out, QStringLiteral("os registros em CSV (o segundo valor em ARQUIVO-2.csv, …)"),
          QStringLiteral("ARQUIVO")}},
        {{QStringLiteral("statement"), QStringLiteral("N"),
          QStringLiteral("o item N da lista de seleção (0 = Anexo 01, 12 = Anexo 12)")},
         {QStringLiteral("line"), QStringLiteral("TEXTO"),
          QStringLiteral("o texto impresso da linha (\"SUB TOTAL\", \"Receita Tributária\" …);\n"
                         "todas as linhas com esse texto são abertas")},
         {QStringLiteral("column"), QStringLiteral("CAMPO"),
          QStringLiteral("só o valor dessa coluna (EXECUCAO, PREVISAO, DIFERENCA …)")}});
}

} // namespace

QString traceUsage()
{
    // The fixed synopsis and description come first, then the help generated from traceArguments,
    // then the exit codes.
    return QStringLiteral(
               "tessela-batch [--ini PATH] --user CODIGO trace --statement N --line TEXTO\n"
               "              [--column CAMPO] [--scope consolidado|entidade:E|grupo:G]\n"
               "              [--from DD/MM/AAAA --to DD/MM/AAAA] [--answer CHAVE=VALOR …] "
               "[--out ARQUIVO.csv]\n"
               "\n"
               "Abre os valores impressos numa linha de um demonstrativo nos registros que os "
               "compõem\n"
               "(empenhos, arrecadações, lançamentos do diário, ou as linhas que um total soma) e "
               "compara\n"
               "a soma deles com o valor impresso.\n"
               "\n")
           + traceArguments().optionsHelp()
           + QStringLiteral("\nSaída 0: os registros somam cada valor impresso; 1: alguma "
                            "diferença, linha não\n"
                            "encontrada ou falha; 2: argumentos.\n");
}

std::optional<TraceBatchOptions> parseTraceArguments(const QStringList &arguments,
                                                     BatchInteraction &interaction, QString *error)
{
    // entry starts at -1, so a missing --statement is caught by the check after every value has
    // been read.
    TraceBatchOptions o;
    // Sets *error only when a pointer was given and always yields nullopt, so each failing path is
    // one return.
    auto bad = [&](const QString &text) -> std::optional<TraceBatchOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    BatchArguments parsed = traceArguments();
    QString why;
    if (!parsed.parse(arguments, &why, &interaction))
        return bad(why);
    if (parsed.isSet(QStringLiteral("statement"))) {
        const QString value = parsed.value(QStringLiteral("statement"));
        bool ok = false;
        // The value is trimmed first, so " 12 " is accepted; text that is not an integer, or an
        // integer outside 0 to entryCount() - 1, is refused with the valid range in the message.
        o.entry = value.trimmed().toInt(&ok);
        if (!ok || o.entry < 0 || o.entry >= entryCount())
            return bad(QStringLiteral("demonstrativo inválido: %1 (de 0 a %2)")
                           .arg(value)
                           .arg(entryCount() - 1));
    }
    // simplified trims the ends and turns each inner run of whitespace into one space, so "SUB
    // TOTAL" as typed becomes "SUB TOTAL".
    o.line = parsed.value(QStringLiteral("line")).simplified();
    o.column = parsed.value(QStringLiteral("column")).trimmed();
    o.scope = parsed.scope().kind;
    o.scopeCode = parsed.scope().code;
    o.from = parsed.from();
    o.to = parsed.to();
    o.outFile = parsed.out();
    // The required options are checked only here, so with both missing the error names
    // --statement.
    if (o.entry < 0)
        return bad(QStringLiteral("informe --statement N"));
    if (o.line.isEmpty())
        return bad(QStringLiteral("informe --line TEXTO"));
    o.userFilter = parsed.userFilter();
    return o;
}

int runTraceBatch(Tdm &dm, const StatementRegistry &registry, BatchInteraction &interaction,
                  const TraceBatchOptions &options, std::FILE *out)
{
    ConsolidationContext context;
    // Messages from the consolidation scope reach the interaction as message boxes: Warning stays
    // a warning, and every other kind is shown as information.
    ConsolidationScope scope(dm.Conexao(), context, [&](const UserMessage &m) {
        interaction.message(messageBox(
            m.kind == UserMessage::Kind::Warning ? MessageIcon::Warning : MessageIcon::Information,
            m.title, m.text));
    });
    scope.checkClosingAtStartUp();
    StatementRunner runner(RunServices{
        dm, context, scope, interaction, registry, ModuleIni(), PublicationSettings{}, {}});
    const QString name = entryText(options.entry).simplified();
    // Both refusals return 1 before a request is built or any statement data is read.
    if (!runner.available(options.entry)) {
        line(out, name + QStringLiteral(": não disponível nesta versão"));
        return 1;
    }
    if (const QString why = batchRefusal(options.entry, options.userFilter, dm); !why.isEmpty()) {
        line(out, name + QStringLiteral(": recusado: ") + why);
        return 1;
    }

    // The exercise year fills in missing dates: an empty from becomes "01/01/" plus the year, and
    // an empty to becomes "31/12/" plus the year.
    const QString year = dm.cli().Exercicio().trimmed();
    RunRequest request;
    request.entry = options.entry;
    request.userFilter = options.userFilter;
    request.tipo = options.scope;
    // An entity or group code is passed only with its own scope kind; the consolidated scope sends
    // both texts empty.
    request.entityText = options.scope == ScopeKind::Entidade ? options.scopeCode : QString();
    request.groupText = options.scope == ScopeKind::Grupo ? options.scopeCode : QString();
    request.startText = options.from.isEmpty() ? QStringLiteral("01/01/") + year : options.from;
    request.endText = options.to.isEmpty() ? QStringLiteral("31/12/") + year : options.to;
    // The answers given with --answer during parsing go to the run as its options.
    request.options = interaction.answers();

    // status becomes 1 on a missing line, an amount that disagrees, a run that did not print, or
    // an error; a signal replaces it with 128 + the signal at the end.
    int status = 0;
    try {
        const RunOutcome outcome = runner.run(
            request,
            [&](Statement &statement, const RunContext &run) {
                // Only statements that also implement TracedStatement can be opened; for any other
                // the throw ends the run inside the try below.
                const auto *traced = dynamic_cast<const TracedStatement *>(&statement);
                if (!traced)
                    throw UserError(QStringLiteral("este demonstrativo ainda não abre os seus "
                                                   "valores"));
                line(out, name + QStringLiteral(" — ") + run.Tipo);
                const std::vector<PrintedAmount> all = printedAmounts(statement.report(), *traced);
                // The column filter runs after the line match and ignores case, so "execucao"
                // keeps the EXECUCAO amounts.
                std::vector<PrintedAmount> found = amountsOfLine(all, options.line);
                if (!options.column.isEmpty())
                    std::erase_if(found, [&](const PrintedAmount &a) {
                        return a.column.compare(options.column, Qt::CaseInsensitive) != 0;
                    });
                if (found.empty()) {
                    // std::set keeps each printed line title once and in sorted order, for the
                    // list of titles that do have values.
                    std::set<QString> lines;
                    for (const PrintedAmount &a : all)
                        lines.insert(a.line);
                    line(out, QStringLiteral("Nenhum valor impresso na linha \"%1\"%2. Linhas "
                                             "com valores:")
                                  .arg(options.line,
                                       options.column.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" na coluna ") + options.column));
                    for (const QString &l : lines)
                        line(out, QStringLiteral("  ") + l);
                    status = 1;
                    // This return leaves only the callback; status stays 1 and no amount is
                    // traced.
                    return;
                }
                int n = 0;
                for (const PrintedAmount &amount : found) {
                    // A signal stops tracing between amounts; the blocks already printed stay, and
                    // the exit code is set after the run.
                    if (termination::signalReceived())
                        return;
                    const TraceSource source = *traced->traceOf(amount.origin);
                    // runTrace reads the rows behind the amount's source on the data module's
                    // connection and compares their sum with the printed amount.
                    const LineTrace trace = runTrace(dm.Conexao(), source, amount.amount);
                    printTrace(out, amount, source, trace);
                    // An amount that disagrees sets the exit code to 1, but the remaining amounts
                    // are still traced.
                    if (!trace.agrees())
                        status = 1;
                    if (!options.outFile.isEmpty()) {
                        // n counts the amounts written to CSV, so the first goes to the given
                        // name, the second to name-2.csv, and so on.
                        const QString file = csvFileName(options.outFile, ++n);
                        QString error;
                        // A file that cannot be written throws, so the amounts after it are not
                        // traced.
                        if (!writeTraceCsv(trace, file, &error))
                            throw UserError(QStringLiteral("Não foi possível gravar ") + file
                                            + QStringLiteral(": ") + error);
                        line(out, QStringLiteral("Registros gravados em ") + file);
                        line(out, QString());
                    }
                }
            },
            false);
        // Any outcome other than Printed gives 1, even when every traced amount agreed.
        if (outcome != RunOutcome::Printed)
            status = 1;
    } catch (const sql::Error &e) {
        // A database error that arrives after a signal is not shown, so the interruption is
        // reported by the check below instead.
        if (!termination::signalReceived()) {
            interaction.error(QStringLiteral("Erro na Base de Dados"), e.message());
            status = 1;
        }
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro"), errorTextForUser(e));
        status = 1;
    }
    // The signal check comes last and overrides status: signal 2 gives exit 130. This path returns
    // without flushing out.
    if (const int signal = termination::signalReceived()) {
        line(out, QStringLiteral("Interrompido (%1)")
                      .arg(QLatin1String(termination::signalName(signal))));
        return 128 + signal;
    }
    std::fflush(out);
    return status;
}

} // namespace tessela::runs
