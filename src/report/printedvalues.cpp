// SPDX-License-Identifier: GPL-3.0-or-later

#include "printedvalues.h"

#include "bandflow.h"
#include "report.h"

#include <QPointF>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace tessela::report {

namespace {

// Only these kinds get names and hooks, and only their printed text is recorded.
bool printsText(ItemKind kind)
{
    return kind == ItemKind::Label || kind == ItemKind::DataText || kind == ItemKind::Memo
           || kind == ItemKind::Sum;
}

// Walks a copy of the report's layout in which every text item has a name, so that one hook per
// name sees every item as it prints (after the report's own hook for that name, if any).
class Walker
{
public:
    // The walker renders a copy of the layout with a hook on every text item's name. Each hook
    // first runs the report's own hook for that name, if any, then records the item if it is still
    // visible. Report hooks on other names are passed through unchanged. The print time is the
    // report's own when valid, otherwise the current time.
    explicit Walker(const Report &report)
        : m_layout(report.layout())
    {
        // One counter is shared with every sub-report, so generated names never repeat across the
        // whole layout.
        int unnamed = 0;
        std::map<QString, bool> names;
        nameItems(m_layout, unnamed, names);
        std::map<QString, ItemHook> hooks = report.hooks();
        for (const auto &[name, unused] : names) {
            const auto own = hooks.find(name);
            ItemHook previous = own == hooks.end() ? ItemHook() : own->second;
            hooks[name] = [this, previous](PrintingItem &printing) {
                if (previous)
                    previous(printing);
                if (printing.visible)
                    record(printing);
            };
        }
        // The context renders m_layout, the copy whose item addresses are the keys of m_positions
        // and m_regionOrder, so no item of m_layout may be added or removed after naming.
        m_context = std::make_unique<RenderContext>(
            &m_layout, report.pipelines(), std::move(hooks),
            report.printTime().isValid() ? report.printTime() : QDateTime::currentDateTime());
    }

    std::vector<PrintedLine> run()
    {
        walk(m_layout, 0, QString());
        return std::move(m_lines);
    }

private:
    // This is the band being laid out, read by sum() while hooks fire. rows is 1 when there is no
    // pipeline, and row is -1 when no record applies.
    struct Frame
    {
        const ReportLayout *layout = nullptr;
        const DataPipeline *pipeline = nullptr;
        const GroupIndex *groups = nullptr;
        int rows = 1;
        int row = -1;
    };
    // Where a text item sits in its band (mm), and the outermost region holding it (null: none).
    struct Placement
    {
        QPointF at;
        const ReportItem *region = nullptr;
    };
    struct Piece
    {
        QPointF at;
        QString text;
        const ReportItem *region = nullptr; // the outermost region holding it; null: the band
    };

    // Names every unnamed text item and keeps where each text item sits in its band (mm) and
    // the outermost region that holds it.
    void nameItems(ReportLayout &layout, int &unnamed, std::map<QString, bool> &names)
    {
        const auto visit = [&](auto &self, std::vector<ReportItem> &items, QPointF origin,
                               const ReportItem *region) -> void {
            for (ReportItem &item : items) {
                const QPointF at = origin + item.geometry.topLeft();
                if (printsText(item.kind)) {
                    if (item.name.isEmpty())
                        item.name = QStringLiteral("\x01printed-%1").arg(++unnamed);
                    names[item.name] = true;
                    m_positions[&item] = {at, region};
                }
                // Only a region not inside another region counts as outermost. Nested regions pass
                // their outermost region down instead of their own.
                const bool outermostRegion = !region && item.kind == ItemKind::Region;
                if (outermostRegion)
                    m_regionOrder[&item] = int(m_regionOrder.size());
                // Child geometry is relative to its parent, so positions accumulate down the tree
                // into band coordinates.
                self(self, item.children, at, outermostRegion ? &item : region);
            }
        };
        for (Band *band : {&layout.title, &layout.pageHeader, &layout.detail, &layout.summary,
                           &layout.pageFooter})
            visit(visit, band->items, QPointF(), nullptr);
        for (Group &group : layout.groups) {
            visit(visit, group.header.items, QPointF(), nullptr);
            visit(visit, group.footer.items, QPointF(), nullptr);
        }
        for (ReportLayout &sub : layout.subReports)
            nameItems(sub, unnamed, names);
    }

    // The source is the item's own pipeline, or the band's pipeline when none is named. A group
    // level applies only when the source is the band's pipeline and sumGroup matches a group name;
    // the loop does not stop, so a repeated name takes the last match. For example, if the current
    // row's group spans rows 4 to 7, rows 4, 5 and 6 are summed. With no group, or no current row,
    // the whole pipeline is summed.
    SumValue sum(const ReportItem &item) const
    {
        const Frame &f = m_frame;
        const DataPipeline *source
            = item.pipeline.isEmpty() ? f.pipeline : m_context->pipeline(item.pipeline);
        if (!source)
            return {};
        int level = -1;
        if (source == f.pipeline && !item.sumGroup.isEmpty())
            for (int g = 0; g < f.groups->levels(); ++g)
                if (f.layout->groups[std::size_t(g)].name == item.sumGroup)
                    level = g;
        int first = 0;
        int last = source->rowCount();
        if (level >= 0 && f.row >= 0 && f.row < f.rows) {
            first = f.groups->start(level, f.row);
            last = f.groups->end(level, first);
        }
        const int field = m_context->fieldIndex(source, item.field);
        Money total;
        for (int r = first; r < last; ++r)
            total += source->value(r, field).toMoney();
        return {total, source, first, last};
    }

    void record(const PrintingItem &printing)
    {
        const ReportItem *item = printing.item;
        // m_inBand is true only while walk lays out a band, so texts printed at any other time are
        // ignored.
        if (!item || !m_inBand || !printsText(item->kind) || printing.text.isEmpty())
            return;
        const auto position = m_positions.find(item);
        // An item with no stored position counts as sitting at the band origin, outside any
        // region.
        const Placement at = position == m_positions.end() ? Placement() : position->second;
        if (item->kind == ItemKind::Sum) {
            m_line.amounts.push_back({item->field, printing.text, sum(*item).total});
            m_amountAt.push_back(at);
            return;
        }
        if (item->kind == ItemKind::DataText && printing.pipeline && printing.row >= 0) {
            const int field = m_context->fieldIndex(printing.pipeline, item->field);
            const ReportValue value = printing.pipeline->value(printing.row, field);
            const QString format = item->displayFormat.isEmpty()
                                       ? printing.pipeline->displayFormat(field)
                                       : item->displayFormat;
            // A number without a display format, such as a code, stays a text piece rather than an
            // amount.
            if (value.isNumber() && !format.isEmpty()) {
                m_line.amounts.push_back({item->field, printing.text, value.toMoney()});
                m_amountAt.push_back(at);
                return;
            }
        }
        // A fixed text that is an amount ("0,00" printed in a column) is an amount too.
        if (item->kind == ItemKind::Label) {
            // The pattern matches Brazilian notation with dot thousands separators, such as
            // "1.234,56" or "-0,00". It does not match "1234,56", because a leading run of more
            // than three digits has no separator.
            static const QRegularExpression amountText(
                QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
            const QString text = printing.text.trimmed();
            if (amountText.match(text).hasMatch()) {
                QString plain = text;
                // For example, "1.234,56" becomes "1234.56" before parsing.
                plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                if (const std::optional<Money> value = Money::fromDecimalString(plain)) {
                    const QString column
                        = item->name.startsWith(QLatin1Char('\x01')) ? QString() : item->name;
                    m_line.amounts.push_back({column, printing.text, *value});
                    m_amountAt.push_back(at);
                    return;
                }
            }
        }
        // simplified() collapses internal runs of whitespace, so captions join with single spaces.
        m_pieces.push_back({at.at, printing.text.simplified(), at.region});
    }

    void walk(const ReportLayout &layout, int baseLevel, const QString &section)
    {
        const DataPipeline *pipeline = m_context->pipeline(layout.pipeline);
        // A layout without a pipeline still passes through the steps as if it had one row.
        const int rows = pipeline ? pipeline->rowCount() : 1;
        const GroupIndex groups(layout, pipeline, rows, *m_context);
        StepCursor cursor(&groups, rows);
        for (FlowStep step = cursor.peek(); step.kind != FlowStep::End;
             cursor.advance(), step = cursor.peek()) {
            const Band *band = nullptr;
            PrintedLine::Band kind = PrintedLine::Band::Detail;
            int level = baseLevel;
            switch (step.kind) {
            case FlowStep::Title:
                band = &layout.title;
                kind = PrintedLine::Band::Title;
                break;
            case FlowStep::Header:
                band = &layout.groups[std::size_t(step.level)].header;
                kind = PrintedLine::Band::GroupHeader;
                // Levels nest by group. With base 0 and two groups, group 0's header and footer
                // are level 1, group 1's are level 2, and the detail band is level 3. The title
                // and summary keep the base level.
                level = baseLevel + step.level + 1;
                break;
            case FlowStep::Detail:
                band = &layout.detail;
                level = baseLevel + groups.levels() + 1;
                break;
            case FlowStep::Footer:
                band = &layout.groups[std::size_t(step.level)].footer;
                kind = PrintedLine::Band::GroupFooter;
                level = baseLevel + step.level + 1;
                break;
            case FlowStep::Summary:
                band = &layout.summary;
                kind = PrintedLine::Band::Summary;
                break;
            case FlowStep::End:
                break;
            }
            // With no pipeline or an empty one, sums and data texts get row -1, and sum() then
            // covers every record.
            const bool hasRow = pipeline && rows > 0;
            m_frame = {&layout, pipeline, &groups, rows, hasRow ? step.row : -1};
            m_line = PrintedLine{kind, level, section, {}, {}};
            m_pieces.clear();
            m_amountAt.clear();
            RowScope scope;
            scope.pipeline = pipeline;
            scope.row = m_frame.row;
            scope.sum = [this](const ReportItem &item) {
                return sum(item);
            };
            m_inBand = true;
            const BandInstance instance = m_context->layoutBand(*band, scope);
            m_inBand = false;
            finishLine();
            // Sub-reports are walked after the band's own lines, one level under the band, with
            // the sub-report's name as their section.
            for (const SubReportSlot &slot : instance.subReports)
                walk(*slot.layout, level, slot.layout->name);
        }
    }

    // Texts and amounts in reading order: row by row (tops within half a millimetre share a
    // row), left to right. A region whose rows hold amounts (a page of caption-and-amount lines)
    // gives each of its rows a line of its own, after the band's own line; any other region's
    // texts belong to the band's line.
    void finishLine()
    {
        // Rows are half-millimetre steps: tops at 10.1 and 10.2 both give 20 and share a row,
        // while 10.3 gives 21.
        const auto rowOf = [](const QPointF &at) {
            return qRound(at.y() * 2);
        };
        std::set<const ReportItem *> regionsWithAmounts;
        for (const Placement &at : m_amountAt)
            if (at.region)
                regionsWithAmounts.insert(at.region);
        // The line a piece or an amount goes to: the band's (null region) or a region's row.
        using LineKey = std::pair<int, int>; // the band's own line first, then region, row
        // Pieces and amounts outside a region, or in a region with no amounts, go to the band's
        // line (-1, 0). The rest go to their outermost region's order and their row inside it.
        const auto keyOf = [&](const QPointF &at, const ReportItem *region) {
            if (!region || !regionsWithAmounts.count(region))
                return LineKey(-1, 0);
            return LineKey(m_regionOrder.at(region), rowOf(at));
        };
        // The ordered map puts the band's line first, then regions in layout order, each region's
        // rows from top to bottom.
        std::map<LineKey, std::pair<std::vector<Piece>, std::vector<std::size_t>>> parts;
        parts[LineKey(-1, 0)];
        for (const Piece &piece : m_pieces)
            parts[keyOf(piece.at, piece.region)].first.push_back(piece);
        for (std::size_t i = 0; i < m_line.amounts.size(); ++i)
            parts[keyOf(m_amountAt[i].at, m_amountAt[i].region)].second.push_back(i);

        const auto byPosition = [&](const QPointF &a, const QPointF &b) {
            return std::pair(rowOf(a), a.x()) < std::pair(rowOf(b), b.x());
        };
        // A copy is taken because amount indexes refer to m_line's amounts, in the order they were
        // recorded.
        const PrintedLine shape = m_line;
        for (auto &entry : parts) {
            auto &[pieces, amountIndexes] = entry.second;
            // Stable sorting keeps print order for texts at the same row and x.
            std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece &a, const Piece &b) {
                return byPosition(a.at, b.at);
            });
            std::stable_sort(amountIndexes.begin(), amountIndexes.end(),
                             [&](std::size_t a, std::size_t b) {
                                 return byPosition(m_amountAt[a].at, m_amountAt[b].at);
                             });
            PrintedLine line{shape.band, shape.level, shape.section, {}, {}};
            QStringList texts;
            for (const Piece &piece : pieces)
                if (!piece.text.isEmpty())
                    texts.append(piece.text);
            line.caption = texts.join(QLatin1Char(' '));
            for (std::size_t i : amountIndexes)
                line.amounts.push_back(shape.amounts[i]);
            // A line with neither caption nor amounts, including an empty band line, is dropped.
            if (!line.caption.isEmpty() || !line.amounts.empty())
                m_lines.push_back(std::move(line));
        }
    }

    ReportLayout m_layout;
    std::map<const ReportItem *, Placement> m_positions;
    std::map<const ReportItem *, int> m_regionOrder; // outermost regions, in layout order
    std::unique_ptr<RenderContext> m_context;
    Frame m_frame;
    bool m_inBand = false;
    PrintedLine m_line;
    std::vector<Piece> m_pieces;
    // These entries line up with m_line.amounts by index, giving each amount's position and
    // region.
    std::vector<Placement> m_amountAt;
    std::vector<PrintedLine> m_lines;
};

} // namespace

std::vector<PrintedLine> printedLines(const Report &report)
{
    return Walker(report).run();
}

// These are lowercase Portuguese identifiers for each band kind; a value outside the switch gives
// an empty string.
QString bandName(PrintedLine::Band band)
{
    switch (band) {
    case PrintedLine::Band::Title:
        return QStringLiteral("titulo");
    case PrintedLine::Band::GroupHeader:
        return QStringLiteral("cabecalho");
    case PrintedLine::Band::Detail:
        return QStringLiteral("detalhe");
    case PrintedLine::Band::GroupFooter:
        return QStringLiteral("rodape");
    case PrintedLine::Band::Summary:
        return QStringLiteral("resumo");
    }
    return {};
}

} // namespace tessela::report
