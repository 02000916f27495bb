/*
 * Row-pick dialogs over a dataset filled by an SQL select. PickerDialog builds a read-only grid
 * with Ok and Cancela, allowing one row at a time, and fills its dataset through Provider. It
 * keeps the dataset's cursor on the grid's current row, so pickedRow can read the chosen record
 * once the dialog closes. GridLookDelegate paints each cell with GridLook's alternating or
 * selection colour and black text. Each subclass passes its own dataset name and Sql, then picks
 * the shown columns and their titles with setColumns; TFrmPesquisaEmpresaRestos also refills its
 * dataset each time it is shown.
 */
#include "pickers.h"

#include "connection.h"
#include "datasetmodel.h"
#include "provider.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tessela::runs {

// Selection wins over striping. Otherwise the row is counted from one: row 0 gives (0+1)%2 == 1,
// so oddRow; row 1 gives evenRow.
QColor GridLook::rowColor(int row, bool selectedOrFocused)
{
    if (selectedOrFocused)
        return selected();
    return (row + 1) % 2 == 1 ? oddRow() : evenRow();
}

void GridLookDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Focus alone also counts as marked, so the row under the keyboard focus takes the selected
    // colour.
    const bool marked = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    option->backgroundBrush = GridLook::rowColor(index.row(), marked);
    option->palette.setColor(QPalette::Text, Qt::black);
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
    option->palette.setColor(QPalette::Highlight, GridLook::selected());
    // Clearing the selected state keeps the style from painting its own highlight, so the
    // backgroundBrush and black text set above are what show.
    option->state &= ~QStyle::State_Selected;
}

PickerDialog::PickerDialog(sql::Connection &connection, const QString &datasetName,
                           const QString &select, QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_select(select)
    , m_dataSet(datasetName)
{
    auto *layout = new QVBoxLayout(this);
    // The view is held by a unique_ptr as well as parented to the dialog.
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
    // A double click picks the row just as Ok does.
    connect(m_grid.get(), &QTableView::doubleClicked, this, &QDialog::accept);

    // The dataset is filled before the model is built over it. The grid has no model yet, so
    // reload skips its selectRow here; setColumns selects row 0 instead.
    reload();
    m_model = std::make_unique<DataSetModel>(m_dataSet);
    m_grid->setModel(m_model.get());
    // Moves the dataset's cursor along with the grid's current row, so the values read after the
    // dialog closes are those of the row the user picked.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_dataSet.moveTo(current.row());
            });
    resize(520, 380);
}

PickerDialog::~PickerDialog() = default;

// Refetches with the dialog's own select, then puts the cursor on the first record; row 0 is
// selected only once a model is set and a record exists.
void PickerDialog::reload()
{
    Provider(m_connection).fill(m_dataSet, m_select);
    m_dataSet.first();
    if (m_grid->model() && m_dataSet.recordCount() > 0)
        m_grid->selectRow(0);
}

// fields and titles are paired by index. A field the dataset lacks gets no label. Every column
// whose field name is not in fields is hidden, with names compared case-insensitively and grid
// column c taken as dataset field c.
void PickerDialog::setColumns(const QStringList &fields, const QStringList &titles)
{
    for (int i = 0; i < fields.size(); ++i)
        if (m_dataSet.indexOf(fields[i]) >= 0)
            m_dataSet.setDisplayLabel(fields[i], titles[i]);
    for (int c = 0; c < m_dataSet.fieldCount(); ++c)
        m_grid->setColumnHidden(c, !fields.contains(m_dataSet.field(c).name, Qt::CaseInsensitive));
    if (m_dataSet.recordCount() > 0)
        m_grid->selectRow(0);
}

void PickerDialog::showEvent(QShowEvent *event)
{
    // Set only by TFrmPesquisaEmpresaRestos here, so that dialog refetches on every showing rather
    // than only once at construction.
    if (m_reloadOnShow)
        reload();
    QDialog::showEvent(event);
}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(sql::Connection &connection, QWidget *parent)
    : PickerDialog(connection, QStringLiteral("cdsEntidade"), QString::fromUtf8(Sql), parent)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades"));
    setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME")},
               {QStringLiteral("ENTIDADE"), QStringLiteral("NOME")});
}

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(sql::Connection &connection, QWidget *parent)
    : PickerDialog(connection, QStringLiteral("cdsLocGrupo"), QString::fromUtf8(Sql), parent)
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    setColumns({QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")},
               {QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")});
    auto *novo = new QPushButton(QStringLiteral("&Novo"), this);
    novo->setObjectName(QStringLiteral("btnNovo"));
    novo->setToolTip(QStringLiteral("Cadastrar Novo Vinculo"));
    novo->hide();
}

TFrmPesquisaEmpresaRestos::TFrmPesquisaEmpresaRestos(sql::Connection &connection, QWidget *parent)
    : PickerDialog(connection, QStringLiteral("cdsEntidade"), QString::fromUtf8(Sql), parent)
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

// Reads the fields of the dataset's current record, which the grid's current row drives. Both
// values are trimmed, and an empty dataset gives an empty Picked.
Picked pickedRow(DataSet &dataSet, const QString &codeField, const QString &nameField)
{
    if (dataSet.isEmpty())
        return {};
    return {dataSet.value(codeField).toString().trimmed(),
            dataSet.value(nameField).toString().trimmed()};
}

} // namespace tessela::runs
