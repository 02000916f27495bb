// SPDX-License-Identifier: GPL-3.0-or-later

#include "bandflow.h"

#include <algorithm>

namespace tessela::report {

namespace {
// Tolerance for height comparisons, so a band that fits exactly is not pushed to the next chunk by
// rounding.
constexpr double epsilon = 1e-6;
}

// --- GroupIndex ------------------------------------------------------------------------------

GroupIndex::GroupIndex(const ReportLayout &layout, const DataPipeline *pipeline, int rows,
                       RenderContext &context)
    : m_rows(rows)
{
    // With no pipeline there are no rows to compare, so the change and start tables stay empty.
    if (!pipeline)
        return;
    m_levels = int(layout.groups.size());
    std::vector<int> fields;
    for (const auto &group : layout.groups)
        fields.push_back(context.fieldIndex(pipeline, group.breakField));
    // changeLevel[r] is the outermost group whose break value differs from row r-1. m_levels means
    // no group breaks. For example, with groups A,B and rows (1,x),(1,y),(2,y), rows 1 and 2 get
    // levels 1 and 0.
    m_changeLevel.assign(std::size_t(rows), m_levels);
    std::vector<ReportValue> previous(fields.size());
    for (int r = 0; r < rows; ++r) {
        for (int g = 0; g < m_levels; ++g) {
            ReportValue v = pipeline->value(r, fields[std::size_t(g)]);
            if (r > 0 && m_changeLevel[std::size_t(r)] == m_levels
                && !(v == previous[std::size_t(g)]))
                m_changeLevel[std::size_t(r)] = g;
            // Every level's previous value is updated, even after the break has been recorded, so
            // the next row compares against this row.
            previous[std::size_t(g)] = std::move(v);
        }
    }
    // m_start[g][r] is the first row of the level-g group holding r. A break at g or any outer
    // level starts a new group. In the example above, level 1 gives 0,1,2 and level 0 gives 0,0,2.
    m_start.assign(std::size_t(m_levels), std::vector<int>(std::size_t(rows)));
    for (int g = 0; g < m_levels; ++g) {
        int start = 0;
        for (int r = 0; r < rows; ++r) {
            if (r > 0 && m_changeLevel[std::size_t(r)] <= g)
                start = r;
            m_start[std::size_t(g)][std::size_t(r)] = start;
        }
    }
}

int GroupIndex::end(int level, int row) const
{
    // Returns one past the group's last row by scanning forward to the next break at this level or
    // an outer one. In the example, end(0, 0) skips row 1 (level 1) and stops at row 2.
    int r = row + 1;
    while (r < m_rows && m_changeLevel[std::size_t(r)] > level)
        ++r;
    return r;
}

// --- StepCursor ------------------------------------------------------------------------------

void StepCursor::refill()
{
    const int levels = m_groups->levels();
    // The steps come in this order: the title once, then for each row the footers of the groups it
    // closes (inner first, for the previous row), its headers (outer first) and its detail, then
    // every footer and the summary.
    if (!m_titleDone) {
        m_titleDone = true;
        m_pending.push_back({FlowStep::Title, 0, 0});
    } else if (m_nextRow < m_rows) {
        const int r = m_nextRow++;
        const int changed = m_groups->changeLevel(r);
        if (r > 0)
            for (int g = levels - 1; g >= changed; --g)
                m_pending.push_back({FlowStep::Footer, g, r - 1});
        for (int g = changed; g < levels; ++g)
            m_pending.push_back({FlowStep::Header, g, r});
        m_pending.push_back({FlowStep::Detail, 0, r});
    } else if (!m_endDone) {
        m_endDone = true;
        if (m_rows > 0)
            for (int g = levels - 1; g >= 0; --g)
                m_pending.push_back({FlowStep::Footer, g, m_rows - 1});
        // With no rows, the summary still uses row 0.
        m_pending.push_back({FlowStep::Summary, 0, std::max(0, m_rows - 1)});
    } else {
        // End is never popped by advance, so once the steps are exhausted, peek returns End from
        // then on.
        m_pending.push_back({FlowStep::End, 0, std::max(0, m_rows - 1)});
    }
}

FlowStep StepCursor::peek()
{
    if (m_pending.empty())
        refill();
    return m_pending.front();
}

void StepCursor::advance()
{
    if (m_pending.empty())
        refill();
    if (m_pending.front().kind != FlowStep::End)
        m_pending.pop_front();
}

// --- BandFlow --------------------------------------------------------------------------------

struct BandFlow::Compound
{
    BandInstance head; // the band down to the bottom of its sub-reports
    BandInstance tail; // what lies below them, printed after they end
    std::vector<SubReportSlot> slots;
    std::vector<std::unique_ptr<BandFlow>> children;
    bool started = false;
};

namespace {

int pipelineRows(const DataPipeline *pipeline)
{
    // With no pipeline the flow counts one row, so the detail band prints once.
    return pipeline ? pipeline->rowCount() : 1;
}

// Whether items print nothing whatever their rows: each hidden, a label without text, or a
// region of such items (a closing whose place-and-date line and signatures are not shown). The
// design alone decides, so that the counting pass breaks pages where the printing pass does.
bool printsNothing(const std::vector<ReportItem> &items)
{
    // An empty item list counts as printing nothing.
    return std::all_of(items.begin(), items.end(), [](const ReportItem &item) {
        if (!item.visible)
            return true;
        if (item.kind == ItemKind::Region)
            return printsNothing(item.children);
        return item.kind == ItemKind::Label && item.text.isEmpty();
    });
}

} // namespace

BandFlow::BandFlow(const ReportLayout &layout, RenderContext &context, bool child)
    : m_layout(layout)
    , m_context(context)
    , m_child(child)
    , m_pipeline(context.pipeline(layout.pipeline))
    , m_rows(pipelineRows(m_pipeline))
    , m_groups(layout, m_pipeline, m_rows, context)
    , m_cursor(&m_groups, m_rows)
    , m_open(std::size_t(m_groups.levels()), false)
{}

BandFlow::~BandFlow() = default;

bool BandFlow::finished()
{
    // A flow is finished only with no sub-report compound in progress, no band waiting to be
    // placed, and the cursor at End.
    return !m_compound && !m_pending && m_cursor.peek().kind == FlowStep::End;
}

int BandFlow::currentRow()
{
    return m_cursor.peek().row;
}

SumValue BandFlow::sum(const ReportItem &item, int row)
{
    const DataPipeline *source
        = item.pipeline.isEmpty() ? m_pipeline : m_context.pipeline(item.pipeline);
    if (!source)
        return {};
    int level = -1;
    // A group name is resolved only against the flow's own pipeline. When several groups share the
    // name, the last one wins.
    if (source == m_pipeline && !item.sumGroup.isEmpty()) {
        for (int g = 0; g < m_groups.levels(); ++g)
            if (m_layout.groups[std::size_t(g)].name == item.sumGroup)
                level = g;
    }
    int first = 0;
    int last = source->rowCount();
    // Without a known group and row, the sum covers every row of the source.
    if (level >= 0 && row >= 0 && row < m_rows) {
        first = m_groups.start(level, row);
        last = m_groups.end(level, first);
    }
    // Totals are cached per level, first row, pipeline name and field, so each group's total is
    // added up once per flow.
    const auto key = std::make_tuple(level, first, item.pipeline, item.field);
    const auto cached = m_sums.find(key);
    if (cached != m_sums.end())
        return cached->second;
    const int field = m_context.fieldIndex(source, item.field);
    SumValue value;
    value.pipeline = source;
    value.first = first;
    value.last = last;
    for (int r = first; r < last; ++r)
        value.total += source->value(r, field).toMoney();
    m_sums.emplace(key, value);
    return value;
}

const Band *BandFlow::bandOf(const FlowStep &step) const
{
    switch (step.kind) {
    case FlowStep::Title:
        return &m_layout.title;
    case FlowStep::Header:
        return &m_layout.groups[std::size_t(step.level)].header;
    case FlowStep::Detail:
        return &m_layout.detail;
    case FlowStep::Footer:
        return &m_layout.groups[std::size_t(step.level)].footer;
    case FlowStep::Summary:
        return &m_layout.summary;
    case FlowStep::End:
        break;
    }
    return nullptr;
}

BandInstance BandFlow::layoutStep(const FlowStep &step)
{
    const Band *band = bandOf(step);
    if (!band)
        return {};
    const bool hasRow = m_pipeline && m_rows > 0;
    RowScope scope;
    scope.pipeline = m_pipeline;
    scope.row = hasRow ? step.row : -1;
    // The sum callback captures this, so the scope must not be used after the flow is gone.
    scope.sum = [this, row = scope.row](const ReportItem &item) {
        return sum(item, row);
    };
    return m_context.layoutBand(*band, scope);
}

void BandFlow::place(Chunk &chunk, BandInstance &instance, double x, double y, double height)
{
    // The primitives are moved out and the instance is emptied, so placing it again adds only its
    // full-height lines. Those lines run from their own top down to the given height.
    for (auto &p : instance.primitives) {
        translate(p, x, y);
        chunk.primitives.push_back(std::move(p));
    }
    instance.primitives.clear();
    for (const auto &line : instance.fullHeightLines) {
        LinePrimitive l = line.style;
        l.line = QLineF(x + line.x, y + line.top, x + line.x, y + height);
        chunk.primitives.emplace_back(l);
    }
}

void BandFlow::stepPlaced(const FlowStep &step)
{
    if (step.kind == FlowStep::Header)
        m_open[std::size_t(step.level)] = true;
    else if (step.kind == FlowStep::Footer)
        m_open[std::size_t(step.level)] = false;
    m_cursor.advance();
}

double BandFlow::measureGroup(int level, double limit)
{
    // The group is measured on a copy of the cursor, so the real position is untouched. Measuring
    // stops at the summary or End, at the next header of this or an outer level, after this
    // group's footer, or as soon as the limit is passed.
    StepCursor ahead = m_cursor;
    double height = 0;
    for (bool first = true;; first = false) {
        const FlowStep step = ahead.peek();
        if (step.kind == FlowStep::End || step.kind == FlowStep::Summary)
            break;
        if (!first && step.kind == FlowStep::Header && step.level <= level)
            break;
        height += layoutStep(step).height;
        if (height > limit || (step.kind == FlowStep::Footer && step.level == level))
            break;
        ahead.advance();
    }
    return height;
}

bool BandFlow::fillCompound(Chunk &chunk, double &y, double room, bool mustPlace, bool &placed)
{
    Compound &c = *m_compound;
    placed = false;
    // On the first call, the head must fit unless placement is forced. Each child fills the room
    // below its slot's top.
    if (!c.started) {
        if (!mustPlace && c.head.height > room + epsilon)
            return false;
        std::vector<Chunk> pieces;
        bool any = false;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            pieces.push_back(c.children[i]->fill(room - c.slots[i].top, mustPlace));
            any = any || pieces.back().content;
        }
        // If no child placed anything, the call refuses so the whole band moves to the next chunk.
        if (!mustPlace && !any && !c.children.empty())
            return false;
        // The height is the taller of the head and each slot's top plus its child's piece.
        double height = c.head.height;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            height = std::max(height, c.slots[i].top + pieces[i].height);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (auto &p : pieces[i].primitives) {
                translate(p, c.slots[i].x, y + c.slots[i].top);
                chunk.primitives.push_back(std::move(p));
            }
        place(chunk, c.head, 0, y, height);
        y += height;
        c.started = true;
        placed = true;
    } else {
        // On later chunks the children continue from the chunk top without their slot offset. A
        // finished child adds nothing.
        double height = 0;
        std::vector<Chunk> pieces;
        for (auto &child : c.children) {
            pieces.push_back(child->finished() ? Chunk{} : child->fill(room, true));
            height = std::max(height, pieces.back().height);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (auto &p : pieces[i].primitives) {
                translate(p, c.slots[i].x, y);
                chunk.primitives.push_back(std::move(p));
            }
        // The head's primitives were already placed, so only its full-height lines are drawn
        // again, now from the top of the chunk.
        for (auto &line : c.head.fullHeightLines)
            line.top = 0;
        place(chunk, c.head, 0, y, height);
        y += height;
        placed = true;
    }
    // Returns true once every child has finished. fill then moves the tail into m_pending.
    return std::all_of(c.children.begin(), c.children.end(),
                       [](const auto &child) { return child->finished(); });
}

Chunk BandFlow::fill(double available, bool mustPlace)
{
    Chunk chunk;
    double y = 0;
    const bool firstChunk = m_firstChunk;

    // A sub-report flow prints its own page header at the top of each of its chunks.
    if (m_child && (m_layout.pageHeader.height > 0 || !m_layout.pageHeader.items.empty())) {
        BandInstance header = m_context.layoutBand(
            m_layout.pageHeader,
            RowScope{m_pipeline, m_pipeline && m_rows > 0 ? currentRow() : -1, {}});
        const double h = header.height;
        place(chunk, header, 0, y, h);
        y += h;
    }
    // Open groups that ask for it get their headers again on continuation chunks, except a group
    // whose footer comes next. Reprinting stops at the first header that does not fit.
    if (!firstChunk && !finished()) {
        const FlowStep next = m_cursor.peek();
        for (int g = 0; g < m_groups.levels(); ++g) {
            const bool closing = next.kind == FlowStep::Footer && next.level == g;
            if (!m_open[std::size_t(g)] || !m_layout.groups[std::size_t(g)].reprintHeader
                || closing)
                continue;
            BandInstance header = layoutStep({FlowStep::Header, g, next.row});
            if (y + header.height > available + epsilon)
                break;
            const double h = header.height;
            place(chunk, header, 0, y, h);
            y += h;
        }
    }
    m_firstChunk = false;
    // The row whose group headers alone fill the chunk so far (-1 once anything else is placed):
    // a group that starts a new page inside a group that just did so shares its page.
    int headersOnlyOfRow = chunk.content ? -1 : -2;

    for (;;) {
        if (m_compound) {
            bool placed = false;
            const bool done
                = fillCompound(chunk, y, available - y, mustPlace && !chunk.content, placed);
            chunk.content = chunk.content || placed;
            if (!done)
                break;
            m_pending = std::move(m_compound->tail);
            m_compound.reset();
            continue;
        }
        const FlowStep step = m_cursor.peek();
        if (step.kind == FlowStep::End)
            break;
        // The group rules apply only to a fresh header when the chunk already holds something.
        if (!m_pending && step.kind == FlowStep::Header && chunk.content) {
            const Group &group = m_layout.groups[std::size_t(step.level)];
            // newPage breaks, except at row 0 or when the chunk so far holds only headers of this
            // same row. For example, outer A's header for row 5 starts a page, and inner B's
            // newPage header for row 5 stays on it.
            if (group.newPage && step.row > 0 && headersOnlyOfRow != step.row)
                break;
            // measureGroup stops just past the limit, so keepTogether breaks whenever the group is
            // taller than the room left.
            if (group.keepTogether
                && measureGroup(step.level, available - y) > available - y + epsilon)
                break;
        }
        if (!m_pending) {
            BandInstance instance = layoutStep(step);
            if (!instance.subReports.empty()) {
                // The sub-reports split the band: what lies below them prints after they end.
                auto compound = std::make_unique<Compound>();
                // The split is the deepest slot top. Primitives starting below it go to the tail,
                // moved up by the split.
                double split = 0;
                for (const auto &slot : instance.subReports)
                    split = std::max(split, slot.top);
                compound->slots = instance.subReports;
                for (auto &p : instance.primitives) {
                    if (primitiveTop(p) > split + epsilon) {
                        translate(p, 0, -split);
                        compound->tail.primitives.push_back(std::move(p));
                    } else {
                        compound->head.primitives.push_back(std::move(p));
                    }
                }
                compound->head.fullHeightLines = instance.fullHeightLines;
                compound->head.height = split;
                compound->tail.height = std::max(0.0, instance.height - split);
                for (const auto &slot : compound->slots)
                    compound->children.push_back(
                        std::make_unique<BandFlow>(*slot.layout, m_context, true));
                m_compound = std::move(compound);
                continue;
            }
            m_pending = std::move(instance);
        }
        const double h = m_pending->height;
        // The band fits: it is placed and the cursor advances.
        if (y + h <= available + epsilon) {
            place(chunk, *m_pending, 0, y, h);
            y += h;
            m_pending.reset();
            stepPlaced(step);
            chunk.content = true;
            const bool header = step.kind == FlowStep::Header;
            headersOnlyOfRow = header && (headersOnlyOfRow == -2 || headersOnlyOfRow == step.row)
                                   ? step.row
                                   : -1;
            continue;
        }
        if (chunk.content && printsNothing(bandOf(step)->items)) {
            // A band that prints nothing (a closing whose signatures and date are not shown)
            // takes what is left of the page rather than a page of its own.
            m_pending.reset();
            stepPlaced(step);
            // Setting y to the chunk's end leaves no room, so the next band with any height goes
            // to the next chunk.
            y = std::max(y, available);
            continue;
        }
        // A band that does not fit waits for the next chunk unless it is at the top of a chunk and
        // placement is forced.
        if (chunk.content || !mustPlace)
            break;
        // At the top of a page and still too tall: split between its lines.
        const double room = available - y;
        // The cut is lowered to the top of any primitive that would straddle it. For example, with
        // 100 of room and a primitive spanning 90–110, the cut becomes 90.
        double cut = room;
        for (const auto &p : m_pending->primitives)
            if (primitiveTop(p) < cut - epsilon && primitiveBottom(p) > cut + epsilon)
                cut = primitiveTop(p);
        // Not even one line fits, so the whole band is placed overflowing the chunk.
        if (cut <= epsilon) {
            place(chunk, *m_pending, 0, y, h);
            y += h;
            m_pending.reset();
            stepPlaced(step);
        } else {
            BandInstance rest;
            rest.fullHeightLines = m_pending->fullHeightLines;
            rest.height = h - cut;
            BandInstance first;
            first.fullHeightLines = m_pending->fullHeightLines;
            for (auto &p : m_pending->primitives) {
                if (primitiveBottom(p) <= cut + epsilon) {
                    first.primitives.push_back(std::move(p));
                } else {
                    translate(p, 0, -cut);
                    rest.primitives.push_back(std::move(p));
                }
            }
            place(chunk, first, 0, y, cut);
            y += cut;
            // The remainder stays pending and the step does not advance. The next fill call places
            // the remainder before anything else.
            m_pending = std::move(rest);
        }
        chunk.content = true;
        break;
    }
    if (!chunk.content && !mustPlace) {
        // Nothing was placed and nothing was forced, so the first-chunk flag is restored and the
        // next call still skips repeated headers.
        m_firstChunk = firstChunk;
        return {};
    }
    // The height can exceed what was available when a band was forced in whole.
    chunk.height = y;
    return chunk;
}

} // namespace tessela::report
