#include "printedvalues.h"

#include "bandflow.h"
#include "report.h"

#include <QPointF>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace tessela::report {

namespace {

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
    explicit Walker(const Report &report)
        : m_layout(report.layout())
    {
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
    struct Frame
    {
        const ReportLayout *layout = nullptr;
        const DataPipeline *pipeline = nullptr;
        const GroupIndex *groups = nullptr;
        int rows = 1;
        int row = -1;
    };
    struct Piece
    {
        QPointF at;
        QString text;
    };

    // Names every unnamed text item and keeps where each text item sits in its band (mm).
    void nameItems(ReportLayout &layout, int &unnamed, std::map<QString, bool> &names)
    {
        const auto visit = [&](auto &self, std::vector<ReportItem> &items, QPointF origin) -> void {
            for (ReportItem &item : items) {
                const QPointF at = origin + item.geometry.topLeft();
                if (printsText(item.kind)) {
                    if (item.name.isEmpty())
                        item.name = QStringLiteral("\x01printed-%1").arg(++unnamed);
                    names[item.name] = true;
                    m_positions[&item] = at;
                }
                self(self, item.children, at);
            }
        };
        for (Band *band : {&layout.title, &layout.pageHeader, &layout.detail, &layout.summary,
                           &layout.pageFooter})
            visit(visit, band->items, QPointF());
        for (Group &group : layout.groups) {
            visit(visit, group.header.items, QPointF());
            visit(visit, group.footer.items, QPointF());
        }
        for (ReportLayout &sub : layout.subReports)
            nameItems(sub, unnamed, names);
    }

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
        if (!item || !m_inBand || !printsText(item->kind) || printing.text.isEmpty())
            return;
        const auto position = m_positions.find(item);
        const QPointF at = position == m_positions.end() ? QPointF() : position->second;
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
            if (value.isNumber() && !format.isEmpty()) {
                m_line.amounts.push_back({item->field, printing.text, value.toMoney()});
                m_amountAt.push_back(at);
                return;
            }
        }
        // A fixed text that is an amount ("0,00" printed in a column) is an amount too.
        if (item->kind == ItemKind::Label) {
            static const QRegularExpression amountText(
                QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
            const QString text = printing.text.trimmed();
            if (amountText.match(text).hasMatch()) {
                QString plain = text;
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
        m_pieces.push_back({at, printing.text.simplified()});
    }

    void walk(const ReportLayout &layout, int baseLevel, const QString &section)
    {
        const DataPipeline *pipeline = m_context->pipeline(layout.pipeline);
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
            for (const SubReportSlot &slot : instance.subReports)
                walk(*slot.layout, level, slot.layout->name);
        }
    }

    // Texts and amounts in reading order: row by row (tops within half a millimetre share a
    // row), left to right.
    void finishLine()
    {
        const auto byPosition = [](const QPointF &a, const QPointF &b) {
            return std::pair(qRound(a.y() * 2), a.x()) < std::pair(qRound(b.y() * 2), b.x());
        };
        std::stable_sort(m_pieces.begin(), m_pieces.end(),
                         [&](const Piece &a, const Piece &b) { return byPosition(a.at, b.at); });
        QStringList texts;
        for (const Piece &piece : m_pieces)
            if (!piece.text.isEmpty())
                texts.append(piece.text);
        m_line.caption = texts.join(QLatin1Char(' '));
        std::vector<std::size_t> order(m_line.amounts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return byPosition(m_amountAt[a], m_amountAt[b]);
        });
        std::vector<PrintedAmount> amounts;
        for (std::size_t i : order)
            amounts.push_back(m_line.amounts[i]);
        m_line.amounts = std::move(amounts);
        if (!m_line.caption.isEmpty() || !m_line.amounts.empty())
            m_lines.push_back(std::move(m_line));
    }

    ReportLayout m_layout;
    std::map<const ReportItem *, QPointF> m_positions;
    std::unique_ptr<RenderContext> m_context;
    Frame m_frame;
    bool m_inBand = false;
    PrintedLine m_line;
    std::vector<Piece> m_pieces;
    std::vector<QPointF> m_amountAt;
    std::vector<PrintedLine> m_lines;
};

} // namespace

std::vector<PrintedLine> printedLines(const Report &report)
{
    return Walker(report).run();
}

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
