// SPDX-License-Identifier: GPL-3.0-or-later

#include "formparts.h"

namespace tessela {

FormParts::FormParts(Tdm &dm, const RunContext &run, Interaction &interaction,
                     report::ReportLayout layout)
    : dm(dm)
    , run(run)
    , interaction(interaction)
    , sources(dm, run)
    , report(std::move(layout))
{}

void FormParts::attach(const QString &pipelineName, const DataSet &dataSet)
{
    // A deque's emplace_back never moves the elements already in it, so the pointer each earlier
    // attach() handed to the report stays valid when later pipelines are added.
    report.setPipeline(pipelineName, &m_pipelines.emplace_back(dataSet));
}

void FormParts::setCaption(const QString &itemName, const QString &text)
{
    // An item the layout lacks is skipped silently, so a form may set captions its layout does not
    // have.
    if (report::ReportItem *item = report.layout().findItem(itemName))
        item->text = text;
}

QString FormParts::caption(const QString &itemName) const
{
    const report::ReportItem *item = report.layout().findItem(itemName);
    return item ? item->text : QString();
}

} // namespace tessela
