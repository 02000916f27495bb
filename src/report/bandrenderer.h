// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"
#include "fonts.h"
#include "layout.h"
#include "page.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessela {
class NumberFormat;
}

namespace tessela::report {

// What a print-time hook may change on an item for the row being printed. It reads the row of
// the item's pipeline with value().
struct PrintingItem
{
    const ReportItem *item = nullptr; // null when the hook is a band's
    QString text;                     // Label, DataText, Memo, Sum: the text about to print
    bool bold = false;
    bool visible = true;
    const DataPipeline *pipeline = nullptr;
    int row = -1;

    ReportValue value(const QString &field) const;
};
using ItemHook = std::function<void(PrintingItem &)>;

// A vertical rule that runs the whole height of its band as finally stretched.
struct FullHeightLine
{
    double x = 0;
    double top = 0;
    LinePrimitive style;
};

// A sub-report placed in a band: its layout and where it sits in the band.
struct SubReportSlot
{
    const ReportLayout *layout = nullptr;
    double x = 0;
    double top = 0;
    double width = 0;
};

// A band laid out for one row: primitives relative to the band's top left.
struct BandInstance
{
    double height = 0;
    std::vector<Primitive> primitives;
    std::vector<FullHeightLine> fullHeightLines;
    std::vector<SubReportSlot> subReports;
};

// A sum computed ahead: its total and the records it covers, [first, last) of its pipeline.
struct SumValue
{
    Money total;
    const DataPipeline *pipeline = nullptr;
    int first = 0;
    int last = 0;
};

// The row a band prints and how it finds sums computed ahead.
struct RowScope
{
    const DataPipeline *pipeline = nullptr; // the band's own pipeline, null when none
    int row = -1;
    std::function<SumValue(const ReportItem &)> sum;
};

// What every band of one pagination run shares: the pipelines by name, the hooks by item name,
// the text measurer, and caches of parsed formats, field positions and decoded pictures.
class RenderContext
{
public:
    RenderContext(const ReportLayout *root, std::map<QString, const DataPipeline *> pipelines,
                  std::map<QString, ItemHook> hooks, QDateTime printTime);
    ~RenderContext();

    BandInstance layoutBand(const Band &band, const RowScope &scope);
    // Heights only: bands are laid out just far enough to know how tall they are (stretching
    // text and sub-reports); nothing is printed. The counting pass of a two-pass report.
    void setMeasureOnly(bool on) { m_measureOnly = on; }

    const DataPipeline *pipeline(const QString &name) const;
    // The name the report gave the pipeline; empty when it is not one of the report's.
    QString pipelineName(const DataPipeline *pipeline) const;
    int fieldIndex(const DataPipeline *pipeline, const QString &field);
    const NumberFormat *format(const QString &pattern); // null for an empty pattern
    TextMeasurer &measurer() { return m_measurer; }

private:
    void layoutItems(const std::vector<ReportItem> &items, double dx, double dy,
                     const RowScope &scope, BandInstance &out, double &height);
    void addText(const ReportItem &item, const QRectF &box, const QString &text, bool bold,
                 BandInstance &out, TextOrigin origin = {});
    QImage picture(const QByteArray &bytes);

    const ReportLayout *m_root; // where sub-reports are found by name
    double m_designHeight = 0;  // of the band being laid out
    bool m_measureOnly = false;
    std::map<QString, const DataPipeline *> m_pipelines;
    std::map<QString, ItemHook> m_hooks;
    QDateTime m_printTime;
    TextMeasurer m_measurer;
    QHash<QString, std::shared_ptr<NumberFormat>> m_formats;
    std::unordered_map<const DataPipeline *, QHash<QString, int>> m_fieldIndexes;
    std::vector<std::pair<QByteArray, QImage>> m_pictures;
};

} // namespace tessela::report
