// SPDX-License-Identifier: GPL-3.0-or-later

#include "layoutdesigner.h"

#include "datapipeline.h"
#include "designcanvas.h"
#include "previewwindow.h"
#include "report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessela::report {

// The layout is moved into the document that the canvas and the panel edit. data supplies the
// pipeline names, the field lists and the preview's data.
LayoutDesigner::LayoutDesigner(ReportLayout layout, const Report &data, QWidget *parent)
    : QDialog(parent)
    , m_document(std::move(layout))
    , m_data(data)
{
    setWindowTitle(QStringLiteral("Desenho do Relatório"));
    // The widgets must exist before refresh writes the current values into them.
    buildWindow();
    refresh();
}

LayoutDesigner::~LayoutDesigner() = default;

void LayoutDesigner::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    outer->addWidget(tools);
    // Each toolbar action runs its step and then calls refresh, so the panel and the canvas show
    // the result. The helper captures by reference but is only called inside this method.
    const auto tool = [&](const QString &caption, auto &&action, const QKeySequence &keys = {}) {
        QAction *a = tools->addAction(caption);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [this, action] {
            action();
            refresh();
        });
        return a;
    };
    // These use the platform's standard undo and redo shortcuts.
    tool(
        QStringLiteral("Desfazer"), [this] { m_document.undo(); }, QKeySequence::Undo);
    tool(
        QStringLiteral("Refazer"), [this] { m_document.redo(); }, QKeySequence::Redo);
    tools->addSeparator();
    // New items go into the current band through addItem.
    tool(QStringLiteral("Texto"), [this] { addItem(ItemKind::Label); });
    tool(QStringLiteral("Campo"), [this] { addItem(ItemKind::DataText); });
    tool(QStringLiteral("Linha"), [this] { addItem(ItemKind::Line); });
    tool(QStringLiteral("Retângulo"), [this] { addItem(ItemKind::Rectangle); });
    tool(QStringLiteral("Página/Data"), [this] { addItem(ItemKind::SystemValue); });
    tool(QStringLiteral("Excluir"), [this] { m_document.deleteSelection(); });
    tools->addSeparator();
    tool(QStringLiteral("Alinhar à esquerda"),
         [this] { m_document.alignSelection(AlignEdge::Left); });
    tool(QStringLiteral("Alinhar à direita"),
         [this] { m_document.alignSelection(AlignEdge::Right); });
    tool(QStringLiteral("Alinhar no topo"), [this] { m_document.alignSelection(AlignEdge::Top); });
    tool(QStringLiteral("Alinhar na base"),
         [this] { m_document.alignSelection(AlignEdge::Bottom); });
    tools->addSeparator();
    QAction *grid = tools->addAction(QStringLiteral("Grade de 1 mm"));
    grid->setCheckable(true);
    grid->setChecked(m_document.snap);
    // Toggling the grid only sets the snap flag; nothing is redrawn.
    connect(grid, &QAction::toggled, this, [this](bool on) { m_document.snap = on; });
    // Each step multiplies or divides the zoom by 1.25, and the canvas clamps it to 0.25–4.
    tool(QStringLiteral("Zoom +"), [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    tool(QStringLiteral("Zoom -"), [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });

    m_tabs = new QTabWidget(this);
    outer->addWidget(m_tabs, 1);
    auto *designPage = new QWidget(m_tabs);
    auto *designRow = new QHBoxLayout(designPage);
    auto *scroll = new QScrollArea(designPage);
    // The canvas edits the same document by reference, so its changes and the panel's stay in
    // step.
    m_canvas = new DesignCanvas(m_document, scroll);
    scroll->setWidget(m_canvas);
    m_canvas->resize(m_canvas->sizeHint());
    designRow->addWidget(scroll, 1);
    // Canvas edits refresh the panel so it reflects the new selection and band.
    connect(m_canvas, &DesignCanvas::changed, this, &LayoutDesigner::refresh);

    auto *panel = new QWidget(designPage);
    auto *form = new QFormLayout(panel);
    m_text = new QLineEdit(panel);
    m_pipeline = new QComboBox(panel);
    // The blank first entry means no pipeline of its own; fillFields then lists the layout's
    // pipeline fields.
    m_pipeline->addItems(QStringList{QString()} + m_data.pipelineNames());
    m_field = new QComboBox(panel);
    // The field combo is not editable, so only names from the chosen pipeline can be picked.
    m_field->setEditable(false);
    m_format = new QLineEdit(panel);
    m_font = new QComboBox(panel);
    m_font->addItems({QStringLiteral("Roman 20cpi"), QStringLiteral("Draft 10cpi"),
                      QStringLiteral("Tahoma"), QStringLiteral("Arial")});
    m_size = new QDoubleSpinBox(panel);
    m_size->setRange(1, 72);
    m_size->setDecimals(1);
    m_bold = new QCheckBox(QStringLiteral("Negrito"), panel);
    m_italic = new QCheckBox(QStringLiteral("Itálico"), panel);
    m_underline = new QCheckBox(QStringLiteral("Sublinhado"), panel);
    m_alignment = new QComboBox(panel);
    m_alignment->addItems(
        {QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    m_visible = new QCheckBox(QStringLiteral("Visível"), panel);
    m_blankWhenZero = new QCheckBox(QStringLiteral("Em branco quando zero"), panel);
    m_bandHeight = new QDoubleSpinBox(panel);
    // The band height spin box accepts 0 to 300 mm.
    m_bandHeight->setRange(0, 300);
    m_bandHeight->setSuffix(QStringLiteral(" mm"));
    m_bandVisible = new QCheckBox(QStringLiteral("Banda visível"), panel);
    m_newPage = new QCheckBox(QStringLiteral("Grupo em nova página"), panel);
    m_keepTogether = new QCheckBox(QStringLiteral("Manter o grupo junto"), panel);
    m_reprintHeader = new QCheckBox(QStringLiteral("Repetir o cabeçalho do grupo"), panel);
    form->addRow(QStringLiteral("Texto"), m_text);
    form->addRow(QStringLiteral("Dados"), m_pipeline);
    form->addRow(QStringLiteral("Campo"), m_field);
    form->addRow(QStringLiteral("Formato"), m_format);
    form->addRow(QStringLiteral("Fonte"), m_font);
    form->addRow(QStringLiteral("Tamanho"), m_size);
    form->addRow(m_bold);
    form->addRow(m_italic);
    form->addRow(m_underline);
    form->addRow(QStringLiteral("Alinhamento"), m_alignment);
    form->addRow(m_visible);
    form->addRow(m_blankWhenZero);
    form->addRow(QStringLiteral("Altura da banda"), m_bandHeight);
    form->addRow(m_bandVisible);
    form->addRow(m_newPage);
    form->addRow(m_keepTogether);
    form->addRow(m_reprintHeader);
    designRow->addWidget(panel);
    m_tabs->addTab(designPage, QStringLiteral("Desenho"));
    m_previewPage = new QWidget(m_tabs);
    new QVBoxLayout(m_previewPage);
    m_tabs->addTab(m_previewPage, QStringLiteral("Visualizar"));
    // Index 1 is the Visualizar tab. The preview is rebuilt on each switch to it, so it shows the
    // latest edits.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            showPreview();
    });

    // editingFinished, rather than textChanged, writes one change per edit instead of one per
    // keystroke.
    connect(m_text, &QLineEdit::editingFinished, this,
            [this] { setProperty(ItemProperty::Text, m_text->text()); });
    // Changing the pipeline also reloads the field list.
    connect(m_pipeline, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        setProperty(ItemProperty::Pipeline, name);
        fillFields();
    });
    connect(m_field, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { setProperty(ItemProperty::Field, name); });
    connect(m_format, &QLineEdit::editingFinished, this,
            [this] { setProperty(ItemProperty::DisplayFormat, m_format->text()); });
    connect(m_font, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { setProperty(ItemProperty::FontName, name); });
    connect(m_size, &QDoubleSpinBox::valueChanged, this,
            [this](double size) { setProperty(ItemProperty::FontSize, size); });
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { setProperty(ItemProperty::Bold, on); });
    connect(m_italic, &QCheckBox::toggled, this,
            [this](bool on) { setProperty(ItemProperty::Italic, on); });
    connect(m_underline, &QCheckBox::toggled, this,
            [this](bool on) { setProperty(ItemProperty::Underline, on); });
    // The combo's order (Esquerda, Centro, Direita) must follow the Alignment enum, because
    // refresh sets this index with int(item.alignment).
    connect(m_alignment, &QComboBox::currentIndexChanged, this,
            [this](int index) { setProperty(ItemProperty::Alignment, index); });
    connect(m_visible, &QCheckBox::toggled, this,
            [this](bool on) { setProperty(ItemProperty::Visible, on); });
    connect(m_blankWhenZero, &QCheckBox::toggled, this,
            [this](bool on) { setProperty(ItemProperty::BlankWhenZero, on); });
    // Band properties apply to the current band. They are ignored while refresh fills the widgets,
    // so those setValue calls do not write values back.
    const auto bandProperty = [this](BandProperty property, const QVariant &value) {
        if (m_filling)
            return;
        m_document.setBandProperty(m_document.currentBand(), property, value);
        refresh();
    };
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this,
            [bandProperty](double h) { bandProperty(BandProperty::Height, h); });
    connect(m_bandVisible, &QCheckBox::toggled, this,
            [bandProperty](bool on) { bandProperty(BandProperty::Visible, on); });
    connect(m_newPage, &QCheckBox::toggled, this,
            [bandProperty](bool on) { bandProperty(BandProperty::NewPage, on); });
    connect(m_keepTogether, &QCheckBox::toggled, this,
            [bandProperty](bool on) { bandProperty(BandProperty::KeepTogether, on); });
    connect(m_reprintHeader, &QCheckBox::toggled, this,
            [bandProperty](bool on) { bandProperty(BandProperty::ReprintHeader, on); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *close = new QPushButton(QStringLiteral("Fechar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    outer->addLayout(bottom);
}

void LayoutDesigner::setProperty(ItemProperty property, const QVariant &value)
{
    // Item properties apply only when exactly one item is selected. They are ignored during
    // filling for the same reason as band properties.
    if (m_filling || m_document.selection().size() != 1)
        return;
    m_document.setItemProperty(m_document.selection().first(), property, value);
    // Only the canvas is redrawn; the panel is not refreshed, so the widget being edited is not
    // reset.
    m_canvas->update();
}

void LayoutDesigner::fillFields()
{
    // The flag is saved and restored, so fillFields called from refresh leaves it set. The signals
    // from clear and addItems then cannot overwrite the item's field.
    const bool wasFilling = m_filling;
    m_filling = true;
    m_field->clear();
    QString pipelineName = m_pipeline->currentText();
    // An empty choice falls back to the layout's own pipeline. An unknown name leaves the list
    // empty.
    if (pipelineName.isEmpty())
        pipelineName = m_document.layout().pipeline;
    if (const DataPipeline *pipeline = m_data.pipeline(pipelineName))
        m_field->addItems(QStringList{QString()} + pipeline->fieldNames());
    m_filling = wasFilling;
}

void LayoutDesigner::refresh()
{
    // The flag stays set until the widgets are filled, so their change signals do not write back.
    m_filling = true;
    const bool one = m_document.selection().size() == 1;
    // With no selection or with several items selected, these widgets are disabled and keep their
    // last values.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_text, m_pipeline, m_field, m_format, m_font, m_size, m_bold, m_italic, m_underline,
             m_alignment, m_visible, m_blankWhenZero})
        w->setEnabled(one);
    if (one) {
        const ReportItem &item = m_document.item(m_document.selection().first());
        m_text->setText(item.text);
        m_pipeline->setCurrentText(item.pipeline);
        // The field list is filled before the field is chosen. Because the combo is not editable,
        // setCurrentText can only pick a name already in the list.
        fillFields();
        m_field->setCurrentText(item.field);
        m_format->setText(item.displayFormat);
        m_font->setCurrentText(item.font.name);
        m_size->setValue(item.font.pointSize);
        m_bold->setChecked(item.font.bold);
        m_italic->setChecked(item.font.italic);
        m_underline->setChecked(item.font.underline);
        m_alignment->setCurrentIndex(int(item.alignment));
        m_visible->setChecked(item.visible);
        m_blankWhenZero->setChecked(item.blankWhenZero);
    }
    const BandRef ref = m_document.currentBand();
    const Band &b = m_document.band(ref);
    m_bandHeight->setValue(b.height);
    m_bandVisible->setChecked(b.visible);
    // A group index of 0 or more means the band belongs to a group. Only then are the group
    // switches enabled and read.
    const bool grouped = ref.group >= 0;
    for (QCheckBox *c : {m_newPage, m_keepTogether, m_reprintHeader})
        c->setEnabled(grouped);
    if (grouped) {
        const Group &g = m_document.layout().groups.at(std::size_t(ref.group));
        m_newPage->setChecked(g.newPage);
        m_keepTogether->setChecked(g.keepTogether);
        m_reprintHeader->setChecked(g.reprintHeader);
    }
    m_filling = false;
    // Band heights may have changed, so the canvas is resized to its new hint.
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
}

ItemRef LayoutDesigner::addItem(ItemKind kind)
{
    const BandRef band = m_document.currentBand();
    ReportItem item;
    item.kind = kind;
    // A new item is 40 × 4 mm at the band's top-left corner. A line keeps the 40 mm width but is
    // set 0.5 mm high.
    item.geometry = QRectF(0, 0, 40, 4);
    switch (kind) {
    case ItemKind::Label:
        item.text = QStringLiteral("Texto");
        break;
    case ItemKind::SystemValue:
        item.text = QStringLiteral("Pag. {page}");
        break;
    case ItemKind::Line:
        item.geometry.setHeight(0.5);
        break;
    default:
        break;
    }
    const ItemRef ref = m_document.addItem(band, std::move(item));
    refresh();
    return ref;
}

void LayoutDesigner::showPreview()
{
    // The previous preview widget goes first, because it refers to the report about to be
    // replaced. On the first call the pointer is null and delete does nothing.
    delete m_preview.data();
    // The preview runs on its own copy of the data carrying the current layout, so m_data keeps
    // its layout.
    m_previewReport = std::make_unique<Report>(m_data);
    m_previewReport->setLayout(m_document.layout());
    m_preview = new PreviewWindow(*m_previewReport, m_previewDialogs, m_previewPage);
    m_previewPage->layout()->addWidget(m_preview);
}

} // namespace tessela::report
