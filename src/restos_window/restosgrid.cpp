// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosgrid.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "pickers.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace tessela::restos {

namespace {

// The grid look, and the INSC column drawn as a check box: ticked when "S".
class CheckGlyphDelegate : public runs::GridLookDelegate
{
public:
    // The base delegate is parented to the grid, which owns it. The const_cast is needed only
    // because the grid comes in as const.
    CheckGlyphDelegate(const RestosGrid &grid)
        : runs::GridLookDelegate(const_cast<RestosGrid *>(&grid))
        , m_grid(grid)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Chosen by the dataset field, not by view position, so INSC is found wherever attach()
        // moved its section.
        if (m_grid.fieldAt(index.column()) != QLatin1String("INSC")) {
            runs::GridLookDelegate::paint(painter, option, index);
            return;
        }
        // The cell's own background is painted first, then a check box is drawn on it.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        painter->fillRect(option.rect, cell.backgroundBrush);
        QStyleOptionButton box;
        // The box side is the cell height less 4, capped at 14: a 22-pixel row gives 14, a
        // 12-pixel row gives 8. The box is centred in the cell.
        const int side = qMin(option.rect.height() - 4, 14);
        box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2,
                         side, side);
        // Trimmed, so "S " also ticks; any other value leaves the box unticked.
        const bool ticked = index.data().toString().trimmed() == QLatin1String("S");
        box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    }

private:
    const RestosGrid &m_grid;
};

} // namespace

RestosGrid::RestosGrid(QList<GridColumn> columns, QWidget *parent)
    : QTableView(parent)
    , m_columns(std::move(columns))
{
    setItemDelegate(new CheckGlyphDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers); // read-only: no edit mode in any column
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

RestosGrid::~RestosGrid()
{
    // Releases the model while m_model still exists, so the view never holds a model that has
    // already been destroyed.
    setModel(nullptr);
}

void RestosGrid::attach(DataSet &dataSet)
{
    detach();
    m_dataSet = &dataSet;
    m_model = std::make_unique<DataSetModel>(dataSet);
    setModel(m_model.get());
    QHeaderView *header = horizontalHeader();
    // Every field is hidden first. Each listed field that exists is then shown and moved to the
    // position of its entry in the list; listed fields missing from the dataset are skipped.
    for (int c = 0; c < dataSet.fieldCount(); ++c)
        setColumnHidden(c, true);
    for (int i = 0; i < m_columns.size(); ++i) {
        const int c = dataSet.indexOf(m_columns[i].field);
        if (c < 0)
            continue;
        setColumnHidden(c, false);
        if (!m_columns[i].title.isEmpty())
            dataSet.setDisplayLabel(m_columns[i].field, m_columns[i].title);
        header->moveSection(header->visualIndex(c), i);
    }
    resizeColumnsToContents();
}

void RestosGrid::detach()
{
    // The view drops the model before the model is destroyed.
    setModel(nullptr);
    m_model.reset();
    m_dataSet = nullptr;
}

QString RestosGrid::fieldAt(int column) const
{
    if (!m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->field(column).name;
}

void RestosGrid::syncCurrent(int row)
{
    // Rows out of range, -1 included, leave the current record unchanged.
    if (m_dataSet && row >= 0 && row < m_dataSet->recordCount())
        m_dataSet->moveTo(row);
}

} // namespace tessela::restos
