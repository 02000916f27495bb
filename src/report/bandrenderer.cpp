// SPDX-License-Identifier: GPL-3.0-or-later

#include "bandrenderer.h"

#include "numberformat.h"

#include <algorithm>

namespace tessela::report {

// Reads a field of the item's pipeline at the printing row by name; with no pipeline or a negative
// row, as an item reading an empty pipeline has, the value is empty.
ReportValue PrintingItem::value(const QString &field) const
{
    if (!pipeline || row < 0)
        return {};
    return pipeline->value(row, pipeline->fieldIndex(field));
}

RenderContext::RenderContext(const ReportLayout *root,
                             std::map<QString, const DataPipeline *> pipelines,
                             std::map<QString, ItemHook> hooks, QDateTime printTime)
    : m_root(root)
    , m_pipelines(std::move(pipelines))
    , m_hooks(std::move(hooks))
    , m_printTime(std::move(printTime))
{}

RenderContext::~RenderContext() = default;

const DataPipeline *RenderContext::pipeline(const QString &name) const
{
    // An empty name is never looked up and always yields no pipeline.
    if (name.isEmpty())
        return nullptr;
    const auto it = m_pipelines.find(name);
    return it == m_pipelines.end() ? nullptr : it->second;
}

QString RenderContext::pipelineName(const DataPipeline *pipeline) const
{
    if (!pipeline)
        return {};
    // A linear search by pointer; the map is ordered by name, so a pipeline registered under two
    // names reports the alphabetically first.
    for (const auto &[name, candidate] : m_pipelines)
        if (candidate == pipeline)
            return name;
    return {};
}

int RenderContext::fieldIndex(const DataPipeline *pipeline, const QString &field)
{
    if (!pipeline)
        return -1;
    // The per-pipeline cache keeps whatever index the pipeline answers, so each field name is
    // asked of a pipeline at most once for the life of the context.
    auto &byName = m_fieldIndexes[pipeline];
    const auto it = byName.constFind(field);
    if (it != byName.constEnd())
        return it.value();
    const int index = pipeline->fieldIndex(field);
    byName.insert(field, index);
    return index;
}

const NumberFormat *RenderContext::format(const QString &pattern)
{
    if (pattern.isEmpty())
        return nullptr;
    // Each pattern is parsed once; entries are never removed, so the returned pointer stays valid
    // as long as the context lives, even when the hash grows.
    auto it = m_formats.find(pattern);
    if (it == m_formats.end())
        it = m_formats.insert(pattern, std::make_shared<NumberFormat>(pattern));
    return it.value().get();
}

QImage RenderContext::picture(const QByteArray &bytes)
{
    // A shared buffer matches by its data pointer without comparing bytes; otherwise the bytes are
    // compared in full, which is a linear scan over the cache.
    for (const auto &[data, image] : m_pictures)
        if (data.constData() == bytes.constData() || data == bytes)
            return image;
    QImage image = QImage::fromData(bytes);
    // The oldest entry is dropped once more than 32 are held, so the cache peaks at 33;
    // undecodable data is cached too, as a null image.
    if (m_pictures.size() > 32)
        m_pictures.erase(m_pictures.begin());
    m_pictures.emplace_back(bytes, image);
    return image;
}

BandInstance RenderContext::layoutBand(const Band &band, const RowScope &scope)
{
    BandInstance out;
    // The band's hook runs before anything is laid out, with no item set; hiding the band returns
    // a zero-height instance, so it takes no room.
    if (!band.name.isEmpty()) {
        const auto hook = m_hooks.find(band.name);
        if (hook != m_hooks.end()) {
            PrintingItem printing;
            printing.pipeline = scope.pipeline;
            printing.row = scope.row;
            hook->second(printing);
            if (!printing.visible)
                return out; // left out for this row: no room taken
        }
    }
    double height = band.height;
    // Kept for stretching memos, which grow the band relative to its design height rather than to
    // the height already stretched.
    m_designHeight = band.height;
    // An invisible band still takes its design height, with nothing printed in it.
    if (band.visible)
        layoutItems(band.items, 0, 0, scope, out, height);
    out.height = height;
    return out;
}

void RenderContext::addText(const ReportItem &item, const QRectF &box, const QString &text,
                            bool bold, BandInstance &out, TextOrigin origin)
{
    TextPrimitive t;
    t.origin = std::move(origin);
    t.box = box;
    t.font = item.font;
    t.font.bold = bold;
    t.color = item.color;
    t.alignment = item.alignment;
    // The baseline is the box top plus the font's ascent; centred text starts half its width left
    // of the box centre, right-aligned text its full width left of the right edge, e.g. width 12
    // in a box ending at 50 starts at 38.
    t.baseline = box.top() + m_measurer.ascent(t.font);
    t.text = text;
    if (item.alignment == Alignment::Left) {
        t.x = box.left();
    } else {
        const double w = m_measurer.width(t.font, text);
        t.x = item.alignment == Alignment::Right ? box.right() - w : box.center().x() - w / 2;
    }
    out.primitives.emplace_back(std::move(t));
}

void RenderContext::layoutItems(const std::vector<ReportItem> &items, double dx, double dy,
                                const RowScope &scope, BandInstance &out, double &height)
{
    for (const ReportItem &item : items) {
        if (!item.visible)
            continue;
        // When only measuring, items that cannot change the band's height are skipped; regions are
        // kept because they may hold stretching memos or sub-reports.
        if (m_measureOnly && item.kind != ItemKind::Region && item.kind != ItemKind::SubReport
            && !(item.kind == ItemKind::Memo && item.stretch))
            continue;
        const QRectF box = item.geometry.translated(dx, dy);

        // The row the item reads: its own pipeline's first row, or the band's current row.
        const DataPipeline *source = scope.pipeline;
        int row = scope.row;
        if (!item.pipeline.isEmpty()) {
            const DataPipeline *named = pipeline(item.pipeline);
            // An item naming another pipeline reads that pipeline's first row, or row -1, and so
            // an empty value, when the pipeline is unknown or empty.
            if (named != scope.pipeline) {
                source = named;
                row = named && named->rowCount() > 0 ? 0 : -1;
            }
        }
        const auto fieldValue = [&]() -> ReportValue {
            if (!source || row < 0)
                return {};
            return source->value(row, fieldIndex(source, item.field));
        };
        const auto formatted = [&](const ReportValue &v) {
            if (item.blankWhenZero && v.isZero())
                return QString();
            // The item's own format wins; without one, the field's display format from the
            // pipeline is used, and with no pipeline the empty pattern gives no format.
            const QString pattern = !item.displayFormat.isEmpty() || !source
                                        ? item.displayFormat
                                        : source->displayFormat(fieldIndex(source, item.field));
            return v.format(format(pattern));
        };

        PrintingItem printing;
        printing.item = &item;
        printing.bold = item.font.bold;
        printing.pipeline = source;
        printing.row = row;
        // What the text is made of: the item, and the record it printed or the records it summed.
        TextOrigin origin;
        origin.item = item.name;
        const auto readsRecord = [&] {
            if (!source || item.field.isEmpty())
                return;
            origin.pipeline = pipelineName(source);
            origin.field = item.field;
            origin.row = row;
        };
        switch (item.kind) {
        case ItemKind::Label:
            printing.text = item.text;
            break;
        case ItemKind::DataText:
            printing.text = formatted(fieldValue());
            readsRecord();
            break;
        case ItemKind::Memo:
            printing.text = item.field.isEmpty() ? item.text : fieldValue().toText();
            readsRecord();
            break;
        case ItemKind::Sum: {
            // Without a sum lookup in the scope, the sum prints as an empty value formatted like
            // any other.
            const SumValue sum = scope.sum ? scope.sum(item) : SumValue();
            printing.text = formatted(scope.sum ? ReportValue(sum.total) : ReportValue());
            if (sum.pipeline) {
                origin.pipeline = pipelineName(sum.pipeline);
                origin.field = item.field;
                origin.row = scope.row;
                origin.firstRow = sum.first;
                origin.lastRow = sum.last;
            }
            break;
        }
        default:
            break;
        }
        // Item hooks run after the text is computed and before anything is emitted, so they may
        // rewrite text or boldness or hide the item for this row.
        if (!item.name.isEmpty()) {
            const auto hook = m_hooks.find(item.name);
            if (hook != m_hooks.end()) {
                hook->second(printing);
                if (!printing.visible)
                    continue;
            }
        }

        switch (item.kind) {
        case ItemKind::Label:
        case ItemKind::DataText:
        case ItemKind::Sum:
            if (!printing.text.isEmpty())
                addText(item, box, printing.text, printing.bold, out, origin);
            break;
        case ItemKind::Memo: {
            FontSpec font = item.font;
            font.bold = printing.bold;
            const QStringList lines = m_measurer.wrap(font, printing.text, box.width());
            const double lineHeight = m_measurer.lineHeight(font);
            const double needed = lines.size() * lineHeight;
            // A stretching memo grows the band by its overflow: design height 10, box height 5,
            // eight lines of 1.5 needing 12 make the band at least 17.
            if (item.stretch && needed > box.height())
                height = std::max(height, m_designHeight + needed - box.height());
            const double limit = item.stretch ? needed : box.height();
            // Only whole lines that fit are drawn; a non-stretching memo truncates at its box, and
            // the small tolerance keeps an exactly fitting last line.
            for (int i = 0; i < lines.size() && (i + 1) * lineHeight <= limit + 1e-6; ++i) {
                if (!lines[i].isEmpty())
                    addText(item,
                            QRectF(box.left(), box.top() + i * lineHeight, box.width(), lineHeight),
                            lines[i], printing.bold, out, origin);
            }
            break;
        }
        case ItemKind::SystemValue: {
            QString text = item.text;
            text.replace(QLatin1String("{date}"), m_printTime.date().toString(u"dd/MM/yyyy"));
            text.replace(QLatin1String("{time}"), m_printTime.time().toString(u"hh:mm"));
            // Page tokens cannot be resolved yet, so the pattern is stored for later substitution
            // and the text starts at the box's left edge whatever its alignment.
            if (text.contains(QLatin1String("{page"))) {
                TextPrimitive t;
                t.box = box;
                t.font = item.font;
                t.color = item.color;
                t.alignment = item.alignment;
                t.baseline = box.top() + m_measurer.ascent(item.font);
                t.x = box.left();
                t.pagePattern = text;
                t.pageNumberFormat = item.displayFormat;
                out.primitives.emplace_back(std::move(t));
            } else {
                addText(item, box, text, item.font.bold, out);
            }
            break;
        }
        case ItemKind::Line: {
            LinePrimitive line;
            line.width = item.lineWidth;
            line.style = item.lineStyle;
            line.color = item.color;
            // Full-height vertical rules keep only their position and style here, since the band's
            // final stretched height is not known until every item is laid out.
            if (item.vertical && item.fullHeight) {
                out.fullHeightLines.push_back({box.left(), box.top(), line});
                break;
            }
            line.line = item.vertical ? QLineF(box.left(), box.top(), box.left(), box.bottom())
                                      : QLineF(box.left(), box.top(), box.right(), box.top());
            out.primitives.emplace_back(line);
            break;
        }
        case ItemKind::Rectangle: {
            RectPrimitive rect;
            rect.rect = box;
            rect.fill = item.fillColor;
            rect.outline = item.outline ? item.color : QColor();
            rect.width = item.lineWidth;
            out.primitives.emplace_back(rect);
            break;
        }
        case ItemKind::Image: {
            const QByteArray bytes = item.field.isEmpty() ? item.imageData : fieldValue().bytes();
            // Missing bytes or undecodable data print nothing, without an error.
            if (bytes.isEmpty())
                break;
            const QImage image = picture(bytes);
            if (image.isNull())
                break;
            // Scaled to fit the frame, keeping the picture's proportions, at its top left.
            QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            out.primitives.emplace_back(ImagePrimitive{QRectF(box.topLeft(), size), image});
            break;
        }
        case ItemKind::Region:
            // Children are offset by the region's top left and share the height, so a memo
            // stretching inside a region stretches the whole band.
            layoutItems(item.children, box.left(), box.top(), scope, out, height);
            break;
        case ItemKind::SubReport:
            // A sub-report name not found in the root layout, or no root at all, leaves the slot
            // out.
            if (const ReportLayout *sub = m_root ? m_root->findSubReport(item.subReport) : nullptr)
                out.subReports.push_back({sub, box.left(), box.top(), box.width()});
            break;
        }
    }
}

} // namespace tessela::report
