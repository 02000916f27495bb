// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmcadastro.h"

#include "codes.h"
#include "datasetfile.h"
#include "datasetmodel.h"
#include "debtdata.h"
#include "interaction.h"
#include "numberformat.h"
#include "usererror.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace tessela {

using debt::Modelo;

namespace {

// Every field whose name starts with "VA" is an amount: VA1 to VA7 for Anexo 16 and VA1 to VA4 for
// Anexo 17 in columnsOf. Its input is right-aligned, shown with two decimals by showCurrent, and
// read through typedAmount by takeInputs.
bool isAmount(const QString &field)
{
    return field.startsWith(QLatin1String("VA"));
}

// An amount typed in the pt-BR way: an optional minus, the reais with or without thousands
// points ("1.234" or "1234") and up to two centavos after a comma. Anything else (letters, a
// misplaced point, three decimals) is no amount.
std::optional<Money> typedAmount(const QString &text)
{
    // The shape is checked before parsing. "1.234,56" matches the first alternative, "1234,5" the
    // second, and "-0,00" is accepted. "12.34" fails because a point must be followed by exactly
    // three digits, "1,234" fails for its three decimals, and empty text fails because a digit is
    // required. The pattern is static, so it is built once.
    static const QRegularExpression amount(
        QStringLiteral("^-?(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]{1,2})?$"));
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    // A UserError from the parser also becomes nullopt, so takeInputs shows its own refusal
    // instead of the exception leaving the slot.
    try {
        return parseFormattedAmount(text);
    } catch (const UserError &) {
        return std::nullopt;
    }
}

// The button is parented to the dialog, so it is destroyed with it. Its object name lets it be
// found with findChild.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The public constructor is the Anexo 16 form. TFrmCadastro17 reaches the protected one with
// Anexo17.
TFrmCadastro::TFrmCadastro(const QString &path, Interaction &interaction, QWidget *parent)
    : TFrmCadastro(Modelo::Anexo16, path, interaction, parent)
{}

TFrmCadastro::TFrmCadastro(Modelo modelo, const QString &path, Interaction &interaction,
                           QWidget *parent)
    : QDialog(parent)
    , m_modelo(modelo)
    , m_path(path)
    , m_interaction(interaction)
{
    const QString anexo = modelo == Modelo::Anexo16 ? QStringLiteral("16") : QStringLiteral("17");
    // The object name is "FrmCadastro" for Anexo 16 and "FrmCadastro17" for Anexo 17.
    setObjectName(QStringLiteral("FrmCadastro") + (modelo == Modelo::Anexo16 ? QString() : anexo));
    setWindowTitle(QStringLiteral("Digitação de valores do Relatório << ANEXO ") + anexo
                   + QStringLiteral(" >>"));
    // The table must be defined before build, because build looks up each field's definition and
    // sets its display label. browsing needs the buttons that build creates.
    debt::defineWorkingTable(modelo, m_table);
    build(columnsOf(modelo));
    browsing(false);
}

TFrmCadastro::~TFrmCadastro() = default;

// All three link columns come first, then eight columns for Anexo 16 or five for Anexo 17. load
// indexes this list by a field's position in m_columns, and build fills m_columns in this same
// order, so the two must stay in step.
QList<TFrmCadastro::Column> TFrmCadastro::columnsOf(Modelo modelo)
{
    QList<Column> columns{{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
                          {QStringLiteral("VINGRUPO"), QStringLiteral("GRUPO")},
                          {QStringLiteral("VINCODIGO"), QStringLiteral("VINCULO")}};
    if (modelo == Modelo::Anexo16)
        return columns
               + QList<Column>{{QStringLiteral("TITCO"), QStringLiteral("Leis, Nº e Data")},
                               {QStringLiteral("VA1"), QStringLiteral("Quant")},
                               {QStringLiteral("VA2"), QStringLiteral("Valor Emissao")},
                               {QStringLiteral("VA3"), QStringLiteral("EM CIRCULACAO")},
                               {QStringLiteral("VA4"), QStringLiteral("Emissão")},
                               {QStringLiteral("VA5"), QStringLiteral("Resgate")},
                               {QStringLiteral("VA6"), QStringLiteral("Quant")},
                               {QStringLiteral("VA7"), QStringLiteral("VALOR")}};
    return columns
           + QList<Column>{{QStringLiteral("TITCO"), QStringLiteral("T I T U L O S")},
                           {QStringLiteral("VA1"), QStringLiteral("SALDO EXERC")},
                           {QStringLiteral("VA2"), QStringLiteral("Inscricao")},
                           {QStringLiteral("VA3"), QStringLiteral("Baixa")},
                           {QStringLiteral("VA4"), QStringLiteral("Saldo Exer Seguinte")}};
}

void TFrmCadastro::build(const QList<Column> &columns)
{
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    m_incluir = button(QStringLiteral("&Incluir"), QStringLiteral("btnIncluir"), this);
    m_alterar = button(QStringLiteral("&Alterar"), QStringLiteral("btnAlterar"), this);
    m_excluir = button(QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"), this);
    for (QPushButton *b : {m_incluir, m_alterar, m_excluir})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);

    // Only Anexo 16 gets the band of four group captions above the grid, each stretched equally.
    if (m_modelo == Modelo::Anexo16) {
        auto *band = new QHBoxLayout;
        for (const char *text :
             {"A U T O R I Z A Ç Ã O", "SALDO ANTER", "MOV. NO EXERCICIO", "SALDO P/ EXER SEG"}) {
            auto *caption = new QLabel(QString::fromUtf8(text), this);
            caption->setAlignment(Qt::AlignCenter);
            band->addWidget(caption, 1);
        }
        layout->addLayout(band);
    }

    // The grid is read-only (NoEditTriggers) and selects single rows. Values are typed only in the
    // inputs below it.
    m_model = std::make_unique<DataSetModel>(m_table);
    m_grid = std::make_unique<QTableView>(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model.get());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid.get(), 1);

    // Each input under its column's caption; a text column takes no more than its width.
    auto *inputs = new QGridLayout;
    for (const Column &c : columns) {
        // The index is taken before appending, so m_columns, m_captions and m_inputs share
        // position i. input, showCurrent and takeInputs rely on that.
        const int column = int(m_columns.size());
        m_columns << c.field;
        m_captions << c.caption;
        m_table.setDisplayLabel(c.field, c.caption);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(c.field);
        edit->setPlaceholderText(c.caption);
        if (isAmount(c.field))
            edit->setAlignment(Qt::AlignRight);
        const FieldDef &def = m_table.field(m_table.indexOf(c.field));
        // Only text fields with a positive size get a length limit. Amount and code inputs are
        // left unbounded here.
        if (def.type == FieldType::Text && def.size > 0)
            edit->setMaxLength(def.size);
        auto *label = new QLabel(c.caption, this);
        label->setObjectName(QStringLiteral("lbl") + c.field);
        label->setBuddy(edit);
        inputs->addWidget(label, 0, column);
        inputs->addWidget(edit, 1, column);
        // The title column gets three shares of the spare width and every other column one.
        inputs->setColumnStretch(column, c.field == QLatin1String("TITCO") ? 3 : 1);
        m_inputs << edit;
    }
    layout->addLayout(inputs);

    auto *confirm = new QHBoxLayout;
    confirm->addStretch(1);
    m_ok = button(QStringLiteral("Ok"), QStringLiteral("btnOk"), this);
    m_cancela = button(QStringLiteral("Cancela"), QStringLiteral("btnCancela"), this);
    confirm->addWidget(m_ok);
    confirm->addWidget(m_cancela);
    layout->addLayout(confirm);

    connect(m_incluir, &QPushButton::clicked, this, &TFrmCadastro::Incluir);
    connect(m_alterar, &QPushButton::clicked, this, &TFrmCadastro::Alterar);
    connect(m_excluir, &QPushButton::clicked, this, &TFrmCadastro::Excluir);
    connect(m_ok, &QPushButton::clicked, this, &TFrmCadastro::Ok);
    connect(m_cancela, &QPushButton::clicked, this, &TFrmCadastro::Cancela);
    // After a reset, for example a reload, the inputs show the new current row.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] { showCurrent(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While a row is being edited, moving the selection does not move the table's
                // cursor, so the pending row stays current. The inputs are refreshed either way.
                if (!editing() && current.isValid())
                    m_table.moveTo(current.row());
                showCurrent();
            });
    // Every caption whole: each column as wide as its caption or a typical value, and the window
    // as wide as the columns (the screen bounds it; it can be resized).
    const QFontMetrics metrics = m_grid->horizontalHeader()->fontMetrics();
    // The window width starts at the row header plus 80 pixels and adds each column's width. A
    // column is the wider of its caption and a sample value ("999.999.999,99", or 24 "M"s for the
    // title), plus 24 pixels.
    int width = m_grid->verticalHeader()->sizeHint().width() + 80;
    for (const Column &c : columns) {
        const int column = m_table.indexOf(c.field);
        const int wanted
            = std::max(metrics.horizontalAdvance(c.caption),
                       metrics.horizontalAdvance(c.field == QLatin1String("TITCO")
                                                     ? QString(24, QLatin1Char('M'))
                                                     : QStringLiteral("999.999.999,99")))
              + 24;
        // A field the table lacks gets no section resize, but its width still counts toward the
        // window.
        if (column >= 0)
            m_grid->horizontalHeader()->resizeSection(column, wanted);
        width += wanted;
    }
    // The window is never narrower than 1000 pixels. It starts 560 high.
    resize(std::max(1000, width), 560);
}

QLineEdit *TFrmCadastro::input(const QString &field) const
{
    const int i = int(m_columns.indexOf(field));
    // An unknown field gives nullptr.
    return i < 0 ? nullptr : m_inputs[i];
}

// Each load rereads the file and drops any filter. Every table field outside m_columns is hidden
// in the grid, and the shown ones are relabelled with their captions. The cursor then goes to the
// first row.
void TFrmCadastro::load()
{
    loadDataSet(m_table, m_path);
    m_table.setFilter(QString());
    m_table.setFiltered(false);
    for (int f = 0; f < m_table.fieldCount(); ++f) {
        const QString name = m_table.field(f).name;
        const int column = int(m_columns.indexOf(name));
        if (column >= 0)
            m_table.setDisplayLabel(name, columnsOf(m_modelo)[column].caption);
        m_grid->setColumnHidden(f, column < 0);
    }
    m_table.first();
}

// A DataSetError becomes a warning. The change stays in the in-memory table either way.
void TFrmCadastro::save()
{
    try {
        saveDataSet(m_table, m_path);
    } catch (const DataSetError &e) {
        m_interaction.warning(QStringLiteral("Atenção"), e.message());
    }
}

// Each showing rereads the file and starts in browsing with "Ok" and "Cancela" disabled.
void TFrmCadastro::showEvent(QShowEvent *event)
{
    load();
    browsing(false);
    QDialog::showEvent(event);
}

void TFrmCadastro::closeEvent(QCloseEvent *event)
{
    if (editing())
        m_table.cancel();
    QDialog::closeEvent(event);
}

// After a confirmed "Ok", browsing(true) leaves "Ok" and "Cancela" enabled. Every other caller
// disables them. The inputs are disabled and painted grey (0xC0C0C0).
void TFrmCadastro::browsing(bool keepOkEnabled)
{
    for (QPushButton *b : {m_incluir, m_alterar, m_excluir})
        b->setEnabled(true);
    m_ok->setEnabled(keepOkEnabled);
    m_cancela->setEnabled(keepOkEnabled);
    for (QLineEdit *edit : m_inputs) {
        edit->setEnabled(false);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        edit->setPalette(p);
    }
    showCurrent();
}

void TFrmCadastro::editingState()
{
    for (QPushButton *b : {m_incluir, m_alterar, m_excluir})
        b->setEnabled(false);
    m_ok->setEnabled(true);
    m_cancela->setEnabled(true);
    for (QLineEdit *edit : m_inputs) {
        edit->setEnabled(true);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
    }
    showCurrent();
}

// The inputs show the current row (the pending one while editing) as the grid shows it.
void TFrmCadastro::showCurrent()
{
    // With an empty table while browsing, every input is cleared. Null values also show empty
    // text, amounts show two decimals through formatFloat, and other values show their trimmed
    // text.
    const bool any = editing() || !m_table.isEmpty();
    for (int i = 0; i < m_columns.size(); ++i) {
        QString text;
        if (any) {
            const sql::Value v = m_table.value(m_columns[i]);
            if (!v.isNull())
                text = isAmount(m_columns[i]) ? formatFloat(u"#,0.00;-#,0.00", v.toMoney())
                                              : v.toString().trimmed();
        }
        m_inputs[i]->setText(text);
    }
}

void TFrmCadastro::Incluir()
{
    // The new row gets the link "001"/"001" and zero in VA1 up to debt::amountCount(m_modelo).
    // EMPRESA and TITCO are left as append leaves them.
    m_table.append();
    m_table.setValue(QStringLiteral("VINGRUPO"), QStringLiteral("001"));
    m_table.setValue(QStringLiteral("VINCODIGO"), QStringLiteral("001"));
    for (int n = 1; n <= debt::amountCount(m_modelo); ++n)
        m_table.setValue(QStringLiteral("VA%1").arg(n), Money());
    editingState();
}

void TFrmCadastro::Alterar()
{
    // An empty table has no row to edit. Otherwise the cursor is moved to the grid's current row
    // before edit, so the row shown is the row changed.
    if (m_table.isEmpty())
        return;
    if (m_grid->currentIndex().isValid())
        m_table.moveTo(m_grid->currentIndex().row());
    m_table.edit();
    editingState();
}

void TFrmCadastro::Excluir()
{
    // Deleting is ignored while editing or on an empty table. The question defaults to Cancel, and
    // only Ok deletes.
    if (m_table.isEmpty() || editing())
        return;
    if (m_interaction.question(QStringLiteral("Confirma"), QStringLiteral("Excluir Lançamento?"),
                               Buttons::OkCancel, DialogButton::Cancel)
        != DialogButton::Ok)
        return;
    if (m_grid->currentIndex().isValid())
        m_table.moveTo(m_grid->currentIndex().row());
    // The row is deleted from the current grid row and the file is written at once, with no "Ok"
    // step.
    m_table.deleteRecord();
    save();
    showCurrent();
}

// The typed values into the pending row. Every field is read first: one that does not read is
// refused with a warning, keeps the focus (its text selected) and nothing is stored.
bool TFrmCadastro::takeInputs()
{
    // Two passes are made. The first converts every input into values, so a refusal in any column
    // leaves the pending row untouched. Only when all columns read does the second pass store
    // them.
    QList<sql::Value> values;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString &field = m_columns[i];
        const QString text = m_inputs[i]->text().trimmed();
        QString refusal;
        if (isAmount(field)) {
            if (const std::optional<Money> amount = typedAmount(text))
                values << sql::Value(*amount);
            else
                refusal = text.isEmpty()
                              ? QStringLiteral("Informe o valor de %1 (0,00 quando não houver).")
                                    .arg(m_captions[i])
                              : QStringLiteral("'%1' não é um valor válido para %2: digite o "
                                               "valor em reais, como 1.234,56 ou 1234,56.")
                                    .arg(text, m_captions[i]);
        } else if (field == QLatin1String("EMPRESA")) {
            // An empty entity is stored as null, digits pass isCode and are stored as an integer,
            // and anything else is refused. Other text columns are stored trimmed.
            if (text.isEmpty())
                values << sql::Value();
            else if (isCode(text))
                values << sql::Value(text.toInt());
            else
                refusal = QStringLiteral("'%1' não é uma entidade válida: digite o código da "
                                         "entidade, só com números.")
                              .arg(text);
        } else {
            values << sql::Value(text);
        }
        if (!refusal.isEmpty()) {
            m_interaction.warning(QStringLiteral("Atenção"), refusal);
            m_inputs[i]->setFocus();
            m_inputs[i]->selectAll();
            return false;
        }
    }
    for (int i = 0; i < m_columns.size(); ++i)
        m_table.setValue(m_columns[i], values[i]);
    return true;
}

void TFrmCadastro::Ok()
{
    if (editing()) {
        // When a value is refused, the dialog stays in editing with the pending row intact.
        if (!takeInputs())
            return;
        // The balance is computed after takeInputs, so debt::saldoSeguinte sees the typed amounts.
        // Answering No keeps the balance as typed.
        if (m_interaction.question(QStringLiteral("Dados Alterados!"),
                                   QStringLiteral("Deseja recalcular Saldo?"))
            == DialogButton::Yes)
            m_table.setValue(debt::saldoField(m_modelo),
                             debt::saldoSeguinte(m_modelo, m_table.record()));
        // The row is posted, then the file is written.
        m_table.post();
        save();
    }
    browsing(true);
}

void TFrmCadastro::Cancela()
{
    // Cancelling discards only a pending change. The file is not touched.
    if (editing())
        m_table.cancel();
    browsing(false);
}

TFrmCadastro17::TFrmCadastro17(const QString &path, Interaction &interaction, QWidget *parent)
    : TFrmCadastro(Modelo::Anexo17, path, interaction, parent)
{}

} // namespace tessela
