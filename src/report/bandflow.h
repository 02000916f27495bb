// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "bandrenderer.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace tessela::report {

// One band a layout prints, in print order: the title, a group header or footer of a row, the
// detail of a row, the summary.
struct FlowStep
{
    enum Kind { Title, Header, Detail, Footer, Summary, End };
    Kind kind = End;
    int level = 0; // group level for Header and Footer
    int row = 0;
};

// Where each group instance begins and ends, per level (rows in print order).
class GroupIndex
{
public:
    GroupIndex(const ReportLayout &layout, const DataPipeline *pipeline, int rows,
               RenderContext &context);
    int levels() const { return m_levels; }
    // The outermost level whose value changes at row (row 0: 0; no change: levels()).
    int changeLevel(int row) const { return row == 0 ? 0 : m_changeLevel[std::size_t(row)]; }
    int start(int level, int row) const { return m_start[std::size_t(level)][std::size_t(row)]; }
    int end(int level, int row) const; // one past the last row of row's group instance

private:
    int m_levels = 0;
    int m_rows = 0;
    std::vector<int> m_changeLevel;
    std::vector<std::vector<int>> m_start;
};

// The steps of a layout, generated lazily; copyable, so that a group can be measured ahead.
class StepCursor
{
public:
    StepCursor(const GroupIndex *groups, int rows)
        : m_groups(groups)
        , m_rows(rows)
    {}
    FlowStep peek();
    void advance();

private:
    void refill();
    const GroupIndex *m_groups;
    int m_rows;
    int m_nextRow = 0;
    bool m_titleDone = false;
    bool m_endDone = false;
    std::deque<FlowStep> m_pending;
};

// A piece of a flow that fits in the space it was given: primitives relative to its top left.
struct Chunk
{
    std::vector<Primitive> primitives;
    double height = 0;
    bool content = false; // something other than reprinted headers was placed
};

// Lays out a report or sub-report band by band into the space a page leaves for it, one chunk
// per page: breaks for groups that start a new page or must be kept together, reprints group
// headers on continued pages, splits a band taller than a page between its lines, and prints
// sub-reports inside a band side by side, each running over as many pages as it needs.
class BandFlow
{
public:
    BandFlow(const ReportLayout &layout, RenderContext &context, bool child);
    ~BandFlow();

    bool finished();
    // mustPlace: the chunk starts a page, so something is placed even if it does not fit.
    Chunk fill(double available, bool mustPlace);
    int currentRow(); // the row the next band prints (for page headers)

private:
    struct Compound;

    const Band *bandOf(const FlowStep &step) const; // null for the end
    BandInstance layoutStep(const FlowStep &step);
    SumValue sum(const ReportItem &item, int row);
    double measureGroup(int level, double limit);
    void place(Chunk &chunk, BandInstance &instance, double x, double y, double height);
    void stepPlaced(const FlowStep &step);
    // Returns true when the compound band is complete; placed tells whether anything was placed.
    bool fillCompound(Chunk &chunk, double &y, double room, bool mustPlace, bool &placed);

    const ReportLayout &m_layout;
    RenderContext &m_context;
    bool m_child;
    const DataPipeline *m_pipeline = nullptr;
    int m_rows = 1;
    GroupIndex m_groups;
    StepCursor m_cursor;
    std::optional<BandInstance> m_pending; // the current step laid out, or what a split left
    std::unique_ptr<Compound> m_compound;  // the current step holds sub-reports
    std::vector<bool> m_open;              // group headers printed whose footer has not
    bool m_firstChunk = true;
    std::map<std::tuple<int, int, QString, QString>, SumValue> m_sums;
};

} // namespace tessela::report
