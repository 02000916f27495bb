// SPDX-License-Identifier: GPL-3.0-or-later

#include "report.h"

#include "bandflow.h"

namespace tessela::report {

Report::Report(ReportLayout layout)
    : m_layout(std::move(layout))
{}

void Report::setPipeline(const QString &name, const DataPipeline *pipeline)
{
    m_pipelines[name] = pipeline;
}

const DataPipeline *Report::pipeline(const QString &name) const
{
    const auto it = m_pipelines.find(name);
    return it == m_pipelines.end() ? nullptr : it->second;
}

QStringList Report::pipelineNames() const
{
    QStringList names;
    for (const auto &[name, pipeline] : m_pipelines)
        if (pipeline)
            names << name;
    return names;
}

void Report::setHook(const QString &itemName, ItemHook hook)
{
    m_hooks[itemName] = std::move(hook);
}

int Report::countPages() const
{
    // A measure-only paginator lays pages out without primitives, so this pass only counts how
    // often next() returns true.
    Paginator paginator(*this, true);
    Page page;
    int count = 0;
    while (paginator.next(page))
        ++count;
    return count;
}

int Report::paginate(const std::function<void(const Page &, int)> &sink) const
{
    // The counting pass runs only when the layout prints the page count. It walks the whole report
    // once more before the real pass.
    const int count = m_layout.needsPageCount() ? countPages() : -1;
    Paginator paginator(*this);
    Page page;
    int n = 0;
    while (paginator.next(page)) {
        ++n;
        sink(page, count);
    }
    return n;
}

std::vector<Page> Report::pages() const
{
    std::vector<Page> pages;
    Paginator paginator(*this);
    Page page;
    while (paginator.next(page))
        pages.push_back(std::move(page));
    return pages;
}

// The print time is fixed here, once per paginator, so every page of one run prints the same
// {date} and {time}.
Paginator::Paginator(const Report &report, bool measureOnly)
    : m_report(report)
    , m_context(std::make_unique<RenderContext>(
          &report.m_layout, report.m_pipelines, report.m_hooks,
          report.m_printTime.isValid() ? report.m_printTime : QDateTime::currentDateTime()))
    , m_flow(std::make_unique<BandFlow>(report.m_layout, *m_context, false))
{
    m_context->setMeasureOnly(measureOnly);
}

Paginator::~Paginator() = default;

bool Paginator::next(Page &page)
{
    if (m_done)
        return false;
    const ReportLayout &layout = m_report.m_layout;
    const PageSetup &setup = layout.page;
    page.number = ++m_number;
    page.size = setup.pageSize();
    page.primitives.clear();

    const DataPipeline *main = m_context->pipeline(layout.pipeline);
    // The row is -1 when the main pipeline is not set or has no rows. Otherwise page header and
    // footer are laid out for the row the flow stands on, which is the first row this page's body
    // prints.
    const int row = main && main->rowCount() > 0 ? m_flow->currentRow() : -1;
    BandInstance header = m_context->layoutBand(layout.pageHeader, RowScope{main, row, {}});
    BandInstance footer = m_context->layoutBand(layout.pageFooter, RowScope{main, row, {}});
    // Example: topMargin 6.35 and a 30 mm header put the body at 36.35. The body gets the
    // printable height minus both page bands.
    const double bodyTop = setup.topMargin + header.height;
    const double available = setup.printableHeight() - header.height - footer.height;

    Chunk body = m_flow->fill(available, true);

    const auto put = [&](BandInstance &band, double top) {
        for (auto &p : band.primitives) {
            translate(p, setup.leftMargin, top);
            page.primitives.push_back(std::move(p));
        }
        // A full-height line runs from its own top down to the band's bottom, so it can only be
        // built once band.height is known.
        for (const auto &line : band.fullHeightLines) {
            LinePrimitive l = line.style;
            l.line = QLineF(setup.leftMargin + line.x, top + line.top, setup.leftMargin + line.x,
                            top + band.height);
            page.primitives.emplace_back(l);
        }
    };
    put(header, setup.topMargin);
    for (auto &p : body.primitives) {
        translate(p, setup.leftMargin, bodyTop);
        page.primitives.push_back(std::move(p));
    }
    // The footer is pinned above the bottom margin, however much of the body was filled.
    put(footer, setup.pageSize().height() - setup.bottomMargin - footer.height);
    // m_done is set only after the page is returned, so the first call always yields a page, even
    // for a report with no rows.
    m_done = m_flow->finished();
    return true;
}

} // namespace tessela::report
