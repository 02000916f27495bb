// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "bandrenderer.h"
#include "layout.h"
#include "page.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tessela::report {

class BandFlow;

// A report: a layout, the pipelines it reads (not owned; they must outlive the report's runs)
// and the print-time hooks of its items. Pagination is repeatable: every run starts afresh.
class Report
{
public:
    explicit Report(ReportLayout layout = {});

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    void setLayout(ReportLayout layout) { m_layout = std::move(layout); }

    void setPipeline(const QString &name, const DataPipeline *pipeline);
    // The pipeline set under this name, null when none; the names set, in order.
    const DataPipeline *pipeline(const QString &name) const;
    QStringList pipelineNames() const;
    // Called for the named item (or band) each time it prints, with the row being printed; a
    // band the hook makes invisible is left out for that row.
    void setHook(const QString &itemName, ItemHook hook);
    // The moment printed by {date} and {time}; the current time unless set.
    void setPrintTime(const QDateTime &time) { m_printTime = time; }

    // What the report reads and calls, for walks over its printed values apart from pagination.
    const std::map<QString, const DataPipeline *> &pipelines() const { return m_pipelines; }
    const std::map<QString, ItemHook> &hooks() const { return m_hooks; }
    QDateTime printTime() const { return m_printTime; }

    // Lays the pages out one at a time and hands each to the sink together with the page count,
    // which is known in advance when the layout prints it (a first pass counts the pages) and
    // -1 otherwise. Pages are not kept. Returns the number of pages.
    int paginate(const std::function<void(const Page &page, int pageCount)> &sink) const;
    int countPages() const;
    std::vector<Page> pages() const; // every page in memory, for the preview and tests

private:
    friend class Paginator;
    ReportLayout m_layout;
    std::map<QString, const DataPipeline *> m_pipelines;
    std::map<QString, ItemHook> m_hooks;
    QDateTime m_printTime;
};

// Produces a report's pages one by one (the preview asks for a few at a time and stays
// responsive). Holds a copy of nothing: the report must outlive it.
class Paginator
{
public:
    // measureOnly: pages carry no primitives; only their number is right (for counting).
    explicit Paginator(const Report &report, bool measureOnly = false);
    ~Paginator();
    bool atEnd() const { return m_done; }
    // The next page; false when there is none.
    bool next(Page &page);

private:
    const Report &m_report;
    std::unique_ptr<RenderContext> m_context;
    std::unique_ptr<BandFlow> m_flow;
    int m_number = 0;
    bool m_done = false;
};

} // namespace tessela::report
