// SPDX-License-Identifier: GPL-3.0-or-later

#include "templatecheck.h"

#include "datapipeline.h"
#include "layoutjson.h"
#include "report.h"

#include <QFile>

namespace tessela::report {

namespace {

// DataText and Sum always read a field, so one with an empty field is still reported. Memo and
// Image read one only when a field is named.
bool readsField(const ReportItem &item)
{
    switch (item.kind) {
    case ItemKind::DataText:
    case ItemKind::Sum:
        return true;
    case ItemKind::Memo:
    case ItemKind::Image:
        return !item.field.isEmpty();
    default:
        return false;
    }
}

void checkItems(const std::vector<ReportItem> &items, const QString &bandPipeline,
                const Report &report, QStringList &unknown)
{
    for (const ReportItem &item : items) {
        if (readsField(item)) {
            // The item's own pipeline wins over the band's.
            const QString pipelineName = item.pipeline.isEmpty() ? bandPipeline : item.pipeline;
            const DataPipeline *pipeline = report.pipeline(pipelineName);
            // A pipeline that is not set and a field the pipeline lacks are reported the same way.
            // Example: field CGC read from an unset pipeline "x" gives "x.CGC".
            if (!pipeline || pipeline->fieldIndex(item.field) < 0) {
                const QString name = pipelineName + QLatin1Char('.') + item.field;
                // Each name is listed once, in the order it is first met.
                if (!unknown.contains(name))
                    unknown << name;
            }
        }
        // Children are checked against the band's pipeline, not their parent's, so a region's own
        // pipeline does not carry down to its items.
        checkItems(item.children, bandPipeline, report, unknown);
    }
}

void checkLayout(const ReportLayout &layout, const Report &report, QStringList &unknown)
{
    // This list fixes the order in which the band's names appear in the result. Page header and
    // footer are checked too.
    for (const Band *band :
         {&layout.title, &layout.pageHeader, &layout.detail, &layout.summary, &layout.pageFooter})
        checkItems(band->items, layout.pipeline, report, unknown);
    for (const Group &group : layout.groups) {
        // Group bands default to the layout's main pipeline.
        checkItems(group.header.items, layout.pipeline, report, unknown);
        checkItems(group.footer.items, layout.pipeline, report, unknown);
    }
    // A sub-report defaults to its own pipeline, but every name is still looked up among the outer
    // report's pipelines.
    for (const ReportLayout &sub : layout.subReports)
        checkLayout(sub, report, unknown);
}

} // namespace

QStringList unknownFields(const ReportLayout &layout, const Report &report)
{
    QStringList unknown;
    checkLayout(layout, report, unknown);
    return unknown;
}

ReportLayout loadTemplateFor(const QByteArray &bytes, const Report &report)
{
    ReportLayout layout = loadTemplate(bytes);
    const QStringList unknown = unknownFields(layout, report);
    if (!unknown.isEmpty())
        throw TemplateError(QStringLiteral("O layout usa campos que este relatório não tem: %1.")
                                .arg(unknown.join(QStringLiteral(", "))));
    // The name is replaced only after the check passes; a template that fails has already thrown.
    layout.name = report.layout().name;
    return layout;
}

ReportLayout loadTemplateFileFor(const QString &fileName, const Report &report)
{
    QFile file(fileName);
    // Failing to open throws with Qt's error text appended to the message.
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Não foi possível ler o layout \"%1\": %2")
                                .arg(fileName, file.errorString()));
    return loadTemplateFor(file.readAll(), report);
}

} // namespace tessela::report
