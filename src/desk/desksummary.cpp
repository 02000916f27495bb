// SPDX-License-Identifier: GPL-3.0-or-later

#include "desksummary.h"

#include "datamodule.h"
#include "items.h"
#include "opendata.h"
#include "publication.h"
#include "reportframe.h"
#include "yearenddesk.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace tessela::desk {

namespace {

using namespace report::items;

// These strings are the SECAO values the rows carry. The section group breaks when that value
// changes, and the constructor adds every state row before any check row, so each heading is
// printed once.
const QString StatesSection = QStringLiteral("1 - Situação dos demonstrativos");
const QString ChecksSection = QStringLiteral("2 - Conferências");

// The item field names here must match the pipeline's column names set in the constructor, and
// layout.pipeline must match the name given to setPipeline, or the detail items read nothing.
report::ReportLayout summaryLayout(const QString &title, const QString &entity)
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("ResumoFechamento");
    layout.page = frame::pageSetup(frame::FrameFamily::Landscape);
    layout.pipeline = QStringLiteral("Resumo");
    const double width = layout.page.printableWidth();
    const report::FontSpec heading = frame::roman(10, true);
    const report::FontSpec text = frame::roman(8);

    layout.pageHeader.height = 16;
    layout.pageHeader.items.push_back(label(entity, {0, 0, width, 6}, frame::roman(11, true)));
    layout.pageHeader.items.push_back(label(title, {0, 6, width - 40, 6}, heading));
    layout.pageHeader.items.push_back(systemValue(QStringLiteral("Pag. {page} de {pages}"),
                                                  {width - 40, 6, 40, 6}, text,
                                                  report::Alignment::Right, QStringLiteral("00")));
    layout.pageHeader.items.push_back(rule(0, 13, width));

    report::Group section;
    section.name = QStringLiteral("SECAO");
    section.breakField = QStringLiteral("SECAO");
    section.header.height = 12;
    section.header.items.push_back(field(QStringLiteral("SECAO"), {0, 2, width, 5}, heading));
    // These are the x offsets shared by the section's heading labels and the detail items, so
    // headings sit over their values. With widths of 150, 45, 30, 30 and 30, each column starts
    // where the one before ends, and the last ends at 285.
    const double columns[] = {0, 150, 195, 225, 255};
    section.header.items.push_back(
        label(QStringLiteral("Demonstrativo / conferência"), {columns[0], 7, 150, 4}, text));
    section.header.items.push_back(label(QStringLiteral("Situação"), {columns[1], 7, 45, 4}, text));
    section.header.items.push_back(
        label(QStringLiteral("Valor"), {columns[2], 7, 30, 4}, text, report::Alignment::Right));
    section.header.items.push_back(
        label(QStringLiteral("Confronto"), {columns[3], 7, 30, 4}, text, report::Alignment::Right));
    section.header.items.push_back(
        label(QStringLiteral("Diferença"), {columns[4], 7, 30, 4}, text, report::Alignment::Right));
    section.header.items.push_back(rule(0, 11.5, width, 0.1));
    report::Group scope;
    scope.name = QStringLiteral("ESCOPO");
    scope.breakField = QStringLiteral("ESCOPO");
    scope.header.height = 6;
    scope.header.items.push_back(
        field(QStringLiteral("ESCOPO"), {0, 1, width, 5}, frame::roman(9, true)));
    // Section is the outer group and scope the inner one, so the scope heading is repeated inside
    // each section.
    layout.groups = {section, scope};

    layout.detail.height = 4.5;
    // The description is indented 3 with width 145, so it ends at 148, just before the Situação
    // column at 150.
    layout.detail.items.push_back(
        memo(QStringLiteral("DESCRICAO"), {columns[0] + 3, 0, 145, 4.5}, text));
    layout.detail.items.push_back(memo(QStringLiteral("SITUACAO"), {columns[1], 0, 45, 4.5}, text));
    layout.detail.items.push_back(
        amount(QStringLiteral("VALOR"), {columns[2], 0, 30, 4.5}, text, frame::FormatoValor));
    layout.detail.items.push_back(
        amount(QStringLiteral("CONFRONTO"), {columns[3], 0, 30, 4.5}, text, frame::FormatoValor));
    layout.detail.items.push_back(
        amount(QStringLiteral("DIFERENCA"), {columns[4], 0, 30, 4.5}, text, frame::FormatoValor));
    layout.summary.height = 8;
    layout.summary.items.push_back(rule(0, 1, width));
    layout.summary.items.push_back(
        systemValue(QStringLiteral("Impresso em {date} {time}"), {0, 2, width, 5}, text));
    return layout;
}

// A missing check, or one with a reason for not being made, reads "Não conferido" before pass or
// fail is looked at, so an unmade check never shows "Confere".
QString situation(const runs::IdentityCheck &c)
{
    if (!c.found || !c.notMadeReason.isEmpty())
        return QStringLiteral("Não conferido");
    return c.passed() ? QStringLiteral("Confere") : QStringLiteral("Não confere");
}

} // namespace

// addRow fills the pipeline's columns by position: SECAO, ESCOPO, DESCRICAO, SITUACAO, VALOR,
// CONFRONTO, DIFERENCA. State rows give only the first four.
DeskSummary::DeskSummary(const YearEndDesk &desk, Tdm &dm)
    : m_rows(std::make_unique<report::TablePipeline>(
        QStringList{"SECAO", "ESCOPO", "DESCRICAO", "SITUACAO", "VALOR", "CONFRONTO", "DIFERENCA"}))
    , m_exercise(dm.cli().Exercicio().trimmed().toInt())
{
    // Walks column by column, then row by row, so state rows come grouped by scope in column order
    // and the scope group breaks once per column. Grid positions without a job (jobAt returns -1)
    // are skipped.
    for (int c = 0; c < int(desk.columns().size()); ++c)
        for (int r = 0; r < int(desk.rows().size()); ++r)
            if (const int job = desk.jobAt(r, c); job >= 0)
                m_rows->addRow({StatesSection, desk.columns()[std::size_t(c)].caption,
                                desk.rows()[std::size_t(r)].caption, stateText(desk.state(job))});
    // Every check once: a pair's under the scope of its first statement.
    QSet<QString> listed;
    for (int job = 0; job < int(desk.jobs().size()); ++job) {
        // A cell never produced has no twin of its own, so its checks are skipped here. A pair it
        // belongs to can still be listed through the partner's checks.
        if (desk.state(job).kind == CellKind::NotProduced)
            continue;
        for (const DeskCheck &d : desk.checks(job)) {
            // The name doubles as the dedup key: an own check is prefixed by its job name, a
            // pair's check by the pair label. The same pair check met again from the second job is
            // dropped at the next test.
            const QString name = d.pair.isEmpty()
                                     ? desk.jobName(job) + QStringLiteral(": ") + d.check.name
                                     : d.pair + QStringLiteral(": ") + d.check.name;
            if (listed.contains(name))
                continue;
            listed.insert(name);
            const runs::IdentityCheck &c = d.check;
            const bool made = c.found && c.notMadeReason.isEmpty();
            // A pair's check goes under the column of its left job. An own check has the job
            // itself on both sides. A left job of -1 falls back to the job being walked.
            const int column = desk.columnOf(d.leftJob >= 0 ? d.leftJob : job);
            // For an unmade check, the check's text is appended in parentheses to the description,
            // and the three amount fields get an empty ReportValue instead of figures.
            m_rows->addRow({ChecksSection, desk.columns()[std::size_t(column)].caption,
                            name + (made ? QString() : QStringLiteral(" (") + c.text() + u')'),
                            situation(c),
                            made ? report::ReportValue(c.left) : report::ReportValue(),
                            made ? report::ReportValue(c.right) : report::ReportValue(),
                            made ? report::ReportValue(c.difference()) : report::ReportValue()});
        }
    }
    // title() reads m_exercise, which the initializer list has already set. The pipeline
    // registered under "Resumo" is the one the layout names.
    m_report.setLayout(summaryLayout(title(), dm.cli().CLNT1()));
    m_report.setPipeline(QStringLiteral("Resumo"), m_rows.get());
}

DeskSummary::~DeskSummary() = default;

QString DeskSummary::title() const
{
    return QStringLiteral("RESUMO DO FECHAMENTO DO EXERCÍCIO DE %1").arg(m_exercise);
}

bool DeskSummary::write(const QString &pdfFile, QString *error) const
{
    // The PDF is exported first. If that fails, the call returns before any twin is written.
    if (!runs::Publication::ExportaPDF(m_report, QStringLiteral("PDF"), pdfFile, error))
        return false;
    runs::TwinHeader header;
    header.code = code();
    header.title = title();
    header.exercise = m_exercise;
    header.scopeKind = QStringLiteral("consolidado");
    // The period covers the exercise's whole calendar year, from its first day to its last.
    header.periodStart = QDate(m_exercise, 1, 1);
    header.periodEnd = QDate(m_exercise, 12, 31);
    const QFileInfo file(pdfFile);
    // The base drops only the last extension: "out/a.b.pdf" gives "out/a.b". writeTwins adds its
    // own extensions to it.
    const QString base = file.path() + u'/' + file.completeBaseName();
    return runs::writeTwins(m_report, header, {false, true, true}, base, error);
}

} // namespace tessela::desk
