// SPDX-License-Identifier: GPL-3.0-or-later

#include "pickers.h"

#include "datasetmodel.h"
#include "lookups.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace tessela::runs {

// Draws the pickers' grid and runs their look-up dialogs. GridLookDelegate paints each cell with
// GridLook's row colour. PickerDialog fills its DataSet through the reader, shows it through a
// DataSetModel in a read-only grid, filters rows as the search text changes and widens itself to
// fit the shown columns. The dataset's cursor follows the grid's current row, so after accept the
// caller reads the choice with pickedRow or from dataSet(). Each subclass only gives its reader,
// dataset name, title and shown columns.
QColor GridLook::rowColor(int row, bool selectedOrFocused)
{
    // A selected or focused cell takes the selected colour; otherwise row 0 (record 1) takes
    // oddRow and row 1 (record 2) takes evenRow.
    if (selectedOrFocused)
        return selected();
    return (row + 1) % 2 == 1 ? oddRow() : evenRow();
}

void GridLookDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool marked = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    option->backgroundBrush = GridLook::rowColor(index.row(), marked);
    option->palette.setColor(QPalette::Text, Qt::black);
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
    option->palette.setColor(QPalette::Highlight, GridLook::selected());
    // The selected state is dropped after the colours are set, so the style paints backgroundBrush
    // instead of its own highlight, and selection shows only through GridLook::selected().
    option->state &= ~QStyle::State_Selected;
}

PickerDialog::PickerDialog(Reader read, const QString &datasetName, QWidget *parent)
    : QDialog(parent)
    , m_read(std::move(read))
    , m_dataSet(datasetName)
{
    auto *layout = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtPesquisa"));
    m_search->setPlaceholderText(QStringLiteral("Digite para pesquisar"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);
    m_grid = std::make_unique<QTableView>(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new GridLookDelegate(m_grid.get()));
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: rgb(51, 98, 115); color: white; }"));
    layout->addWidget(m_grid.get());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancela"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancela"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid.get(), &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_search, &QLineEdit::textChanged, this, &PickerDialog::filter);
    // Enter accepts only when there is a current row and the filter has not hidden it, so an empty
    // result cannot be confirmed.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_grid->currentIndex().isValid() && !m_grid->isRowHidden(m_grid->currentIndex().row()))
            accept();
    });

    // Runs before the model exists, so grid()->model() is still null here: reload only reads and
    // rewinds, and the model below is then built over a filled dataset.
    reload();
    m_model = std::make_unique<DataSetModel>(m_dataSet);
    m_grid->setModel(m_model.get());
    // Connected only after setModel, because setting a model gives the view a new selection model.
    // Moving the dataset cursor is what lets the caller read the chosen row after exec().
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_dataSet.moveTo(current.row());
            });
    resize(520, 380);
    m_search->setFocus();
}

PickerDialog::~PickerDialog() = default;

void PickerDialog::reload()
{
    // Reads the list anew and rewinds the cursor. Once the grid has a model, it also reselects the
    // first row, re-applies any search text and refits the columns to the new contents.
    m_read(m_dataSet);
    m_dataSet.first();
    if (m_grid->model() && m_dataSet.recordCount() > 0)
        m_grid->selectRow(0);
    if (m_grid->model()) {
        if (!m_search->text().isEmpty())
            filter(m_search->text());
        fitColumns();
    }
}

namespace {

// Text compared without regard to case or accents ("camara" finds "CÂMARA").
QString folded(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toCaseFolded();
    return out;
}

} // namespace

void PickerDialog::filter(const QString &text)
{
    // A blank search matches every row. Otherwise a row matches when any shown column contains the
    // folded text, so "sao" finds "São"; hidden columns are never searched.
    const QString wanted = folded(text.trimmed());
    const int columns = m_grid->model()->columnCount();
    int first = -1;
    for (int row = 0; row < m_grid->model()->rowCount(); ++row) {
        bool match = wanted.isEmpty();
        for (int c = 0; c < columns && !match; ++c)
            if (!m_grid->isColumnHidden(c))
                match = folded(m_grid->model()->index(row, c).data().toString()).contains(wanted);
        m_grid->setRowHidden(row, !match);
        if (match && first < 0)
            first = row;
    }
    // The first matching row becomes current so that Ok and Enter act on it; with no match the
    // selection is cleared.
    if (first >= 0)
        m_grid->selectRow(first);
    else
        m_grid->clearSelection();
    m_ok->setEnabled(first >= 0); // nothing left to choose
}

int PickerDialog::visibleRows() const
{
    int count = 0;
    for (int row = 0; row < m_grid->model()->rowCount(); ++row)
        count += m_grid->isRowHidden(row) ? 0 : 1;
    return count;
}

void PickerDialog::fitColumns()
{
    // Every name whole: the columns take their longest text and the window widens to them.
    m_grid->resizeColumnsToContents();
    // The width starts with both frame edges and room for a vertical scroll bar. With a 1-pixel
    // frame, a 17-pixel scroll bar and shown columns of 60 and 300, it comes to 379.
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_grid->model()->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c))
            width += m_grid->columnWidth(c);
    // The grid asks for at most 1400 pixels. The dialog only grows: a window already wider than
    // the grid plus the layout margins keeps its width.
    m_grid->setMinimumWidth(std::min(width, 1400));
    const QMargins margins = layout()->contentsMargins();
    if (const int wanted = m_grid->minimumWidth() + margins.left() + margins.right();
        this->width() < wanted)
        resize(wanted, height());
}

void PickerDialog::setColumns(const QStringList &fields, const QStringList &titles)
{
    // A title is set only for a field the dataset has, taken from the same position in titles.
    // Every dataset column whose name is not in fields, compared without case, is hidden.
    for (int i = 0; i < fields.size(); ++i)
        if (m_dataSet.indexOf(fields[i]) >= 0)
            m_dataSet.setDisplayLabel(fields[i], titles[i]);
    for (int c = 0; c < m_dataSet.fieldCount(); ++c)
        m_grid->setColumnHidden(c, !fields.contains(m_dataSet.field(c).name, Qt::CaseInsensitive));
    if (m_dataSet.recordCount() > 0)
        m_grid->selectRow(0);
    fitColumns();
}

void PickerDialog::showEvent(QShowEvent *event)
{
    // Reloading before the base handler runs means the list is fresh by the time the dialog
    // appears.
    if (m_reloadOnShow)
        reload();
    QDialog::showEvent(event);
}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(sql::Connection &connection, QWidget *parent)
    : PickerDialog([&connection](DataSet &list) { readEntities(connection, list); },
                   QStringLiteral("cdsEntidade"), parent)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades"));
    setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME")},
               {QStringLiteral("ENTIDADE"), QStringLiteral("NOME")});
}

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(sql::Connection &connection, QWidget *parent)
    : PickerDialog([&connection](DataSet &list) { readGroups(connection, list); },
                   QStringLiteral("cdsLocGrupo"), parent)
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    setColumns({QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")},
               {QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")});
    auto *novo = new QPushButton(QStringLiteral("&Novo"), this);
    novo->setObjectName(QStringLiteral("btnNovo"));
    novo->setToolTip(QStringLiteral("Cadastrar Novo Vinculo"));
    // Created hidden and connected to nothing.
    novo->hide();
}

TFrmPesquisaEmpresaRestos::TFrmPesquisaEmpresaRestos(sql::Connection &connection, QWidget *parent)
    : PickerDialog([&connection](DataSet &list) { readEntities(connection, list); },
                   QStringLiteral("cdsEntidade"), parent)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresaRestos"));
    setWindowTitle(QStringLiteral("Selecione a Entidade"));
    m_reloadOnShow = true;
    setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME")},
               {QStringLiteral("EMPRESA"), QStringLiteral("NOME")});
    grid()->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgb(92, 146, 166), stop:1 rgb(51, 98, 115)); }"));
    grid()->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: rgb(247, 222, 156); }"));
}

Picked pickedRow(DataSet &dataSet, const QString &codeField, const QString &nameField)
{
    // An empty dataset gives an empty code and name; otherwise both fields are read from the
    // current record and trimmed.
    if (dataSet.isEmpty())
        return {};
    return {dataSet.value(codeField).toString().trimmed(),
            dataSet.value(nameField).toString().trimmed()};
}

} // namespace tessela::runs
