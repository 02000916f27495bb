// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrelatorio.h"

#include "interaction.h"
#include "layoutjson.h"
#include "previewwindow.h"
#include "report.h"
#include "templatecheck.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessela::templates {

namespace {

// Implements the template manager dialog over one form key and one built-in layout name. The
// constructor builds the widgets, opens the LayoutStore for the upper-cased key and that name, and
// fills the list. Each list item carries its row key in its user data. Selecting a row loads its
// stored bytes into the working report, checked against that report's data and given the built-in
// name, and rebuilds the embedded preview. Each action changes the store, saves at once, then
// reselects or redraws. A kept key is looked up in the store again before use.
const QString Attention = QStringLiteral("Atenção");
const QString Validation = QStringLiteral("Validação");
const QString CopyHint = QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");

} // namespace

TFRelatorio::TFRelatorio(Tdm &dm, Interaction &interaction, const QString &formKey,
                         report::ReportLayout original, report::Report &working,
                         TdmRelatorios::DesignerRunner designer, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_interaction(interaction)
    , m_formulario(formKey.toUpper())
    , m_original(std::move(original))
    , m_working(working)
    , m_designer(std::move(designer))
    , m_store(dm, interaction)
{
    // The widgets come first because refreshList fills m_list.
    buildWindow();
    m_store.open(m_formulario, m_original.name);
    refreshList();
}

TFRelatorio::~TFRelatorio() = default;

void TFRelatorio::buildWindow()
{
    setWindowTitle(QStringLiteral("VELQ 8.0"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("   GERENCIADOR DE RELATÓRIOS"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    outer->addWidget(title);

    auto *actions = new QHBoxLayout;
    // Each button calls the given member function when clicked and joins the action row in call
    // order.
    const auto button = [&](const QString &caption, void (TFRelatorio::*action)()) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, action);
        actions->addWidget(b);
        return b;
    };
    button(QStringLiteral("Incluir"), &TFRelatorio::Incluir);
    button(QStringLiteral("Alterar"), &TFRelatorio::Alterar);
    button(QStringLiteral("Excluir"), &TFRelatorio::Excluir);
    auto *options = new QToolButton(this);
    options->setText(QStringLiteral("Opções"));
    options->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(options);
    menu->addAction(QStringLiteral("Renomear"), this, &TFRelatorio::Renomear);
    menu->addAction(QStringLiteral("Copiar"), this, &TFRelatorio::Copiar);
    menu->addAction(QStringLiteral("Salvar em Arquivo"), this, &TFRelatorio::SalvarEmArquivo);
    menu->addAction(QStringLiteral("Carregar de Arquivo"), this, &TFRelatorio::CarregarDeArquivo);
    options->setMenu(menu);
    actions->addWidget(options);
    button(QStringLiteral("Padrão"), &TFRelatorio::Padrao);
    button(QStringLiteral("Original"), &TFRelatorio::Original);
    actions->addStretch();
    outer->addLayout(actions);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Selecione o Relatório Abaixo"), this));
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora"),
                             QStringLiteral("Padrão")});
    // The name takes the room the date and the mark leave (the last column does not stretch).
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // A click selects by the key kept in the item's user data; a row that fails to load stays
    // unselected.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { select(item->data(0, Qt::UserRole).toLongLong()); });
    // The designer opens only if the row loaded; Alterar then selects it once more.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (select(item->data(0, Qt::UserRole).toLongLong()))
            Alterar();
    });
    const QFontMetrics metrics = m_list->fontMetrics();
    // About 30 wide letters of name, plus a sample date and the mark, plus 40 pixels.
    m_list->setMinimumWidth(metrics.horizontalAdvance(QString(30, QLatin1Char('M')))
                            + metrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00  Padrão"))
                            + 40);
    left->addWidget(m_list);
    body->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *zoom = new QHBoxLayout;
    auto *plus = new QPushButton(QStringLiteral("+ 5 %"), this);
    auto *minus = new QPushButton(QStringLiteral("- 5 %"), this);
    connect(plus, &QPushButton::clicked, this, &TFRelatorio::zoomIn);
    connect(minus, &QPushButton::clicked, this, &TFRelatorio::zoomOut);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(cancel, &QPushButton::clicked, this, &TFRelatorio::clearPreview);
    zoom->addWidget(plus);
    zoom->addWidget(minus);
    zoom->addWidget(cancel);
    zoom->addStretch();
    right->addLayout(zoom);
    m_previewArea = new QVBoxLayout;
    right->addLayout(m_previewArea, 1);
    m_status = new QLabel(this);
    right->addWidget(m_status);
    body->addLayout(right, 2);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    connect(ok, &QPushButton::clicked, this, &TFRelatorio::Ok);
    auto *leave = new QPushButton(QStringLiteral("Sair"), this);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(ok);
    bottom->addWidget(leave);
    outer->addLayout(bottom);
    // Room for the list and a page of the preview beside it (the screen bounds it).
    resize(minimumSizeHint().width() + metrics.horizontalAdvance(QString(60, QLatin1Char('M'))),
           metrics.height() * 45);
}

void TFRelatorio::refreshList()
{
    // Rebuilt from the store on every call, so names, dates and marks follow the last change.
    m_list->clear();
    const QIcon chosen = style()->standardIcon(QStyle::SP_ArrowRight);
    const QIcon other = style()->standardIcon(QStyle::SP_FileIcon);
    for (const StoredLayout &row : m_store.rows()) {
        auto *item = new QTreeWidgetItem(
            m_list,
            {row.nome, row.modificado.toString(QStringLiteral("dd/MM/yyyy hh:mm")), row.padrao});
        item->setData(0, Qt::UserRole, row.key);
        // The arrow marks the selected row; every other row gets the file icon.
        item->setIcon(0, m_selected == row.key ? chosen : other);
    }
    // A key whose row is gone, after a delete or a reopen, is dropped, so later actions ask for a
    // selection again.
    if (m_selected && !m_store.find(*m_selected))
        m_selected.reset();
}

report::ReportLayout TFRelatorio::loadFor(const QByteArray &bytes) const
{
    report::ReportLayout layout = report::loadTemplateFor(bytes, m_working);
    // The stored name is replaced so the working report keeps the name the loader files it under.
    layout.name = m_original.name;
    return layout;
}

bool TFRelatorio::select(qint64 key)
{
    const std::optional<StoredLayout> row = m_store.find(key);
    if (!row)
        return false;
    // loadFor throws before setLayout, so a row that does not load leaves the working layout as it
    // was.
    try {
        m_working.setLayout(loadFor(row->layout));
    } catch (const report::TemplateError &e) {
        m_interaction.warning(Attention, e.message());
        // Clearing and redrawing also takes the arrow off the row selected before.
        m_selected.reset();
        clearPreview();
        refreshList();
        return false;
    }
    m_selected = key;
    refreshList();
    showPreview();
    return true;
}

bool TFRelatorio::selectNamed(const QString &nome)
{
    // Takes the first row with exactly that name; later rows of the same name are never reached.
    for (const StoredLayout &row : m_store.rows())
        if (row.nome == nome)
            return select(row.key);
    return false;
}

void TFRelatorio::showPreview()
{
    // Only one preview exists at a time: the old one is deleted before a new one is built on the
    // working report.
    clearPreview();
    m_preview = new report::PreviewWindow(m_working, m_previewDialogs, this);
    m_previewArea->addWidget(m_preview);
    m_status->setText(m_preview->statusText());
    // The check keeps the status update harmless once m_preview has been cleared.
    connect(m_preview, &report::PreviewWindow::completed, this,
            [this] { m_status->setText(m_preview ? m_preview->statusText() : QString()); });
}

void TFRelatorio::clearPreview()
{
    // QPointer gives null once the widget is gone, and deleting null does nothing, so this also
    // runs with no preview.
    delete m_preview.data();
    m_status->clear();
}

void TFRelatorio::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The page width is known once the preview's own layout has followed the new size.
    QTimer::singleShot(0, this, [this] {
        // Only a preview that zooms to page width is refit; any other keeps its percentage.
        if (m_preview && m_preview->zoomsToPageWidth())
            m_preview->zoomToPageWidth();
    });
}

void TFRelatorio::zoomIn()
{
    if (m_preview)
        m_preview->setZoomPercent(m_preview->zoomPercent() + 5);
}

void TFRelatorio::zoomOut()
{
    // Steps stop once the zoom is 5 or less: 100 goes down to 5 in 19 clicks, and 5 stays at 5.
    if (m_preview && m_preview->zoomPercent() > 5)
        m_preview->setZoomPercent(m_preview->zoomPercent() - 5);
}

std::optional<StoredLayout> TFRelatorio::selectedRow()
{
    // The key is looked up again, so a row removed since it was selected counts as no selection.
    std::optional<StoredLayout> row = m_selected ? m_store.find(*m_selected) : std::nullopt;
    if (!row)
        m_interaction.warning(Validation, QStringLiteral("Selecione um Relatório"));
    return row;
}

std::optional<QString> TFRelatorio::askName()
{
    // Only Cancel or a name with some non-space text ends the loop; the name comes back trimmed,
    // e.g. "  Vendas " as "Vendas".
    for (;;) {
        const std::optional<QString> name = m_interaction.input(
            QStringLiteral("Gerador de Relatórios"), QStringLiteral("Nome do Relatório"), {});
        if (!name) {
            m_interaction.information(
                Attention,
                QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
            return std::nullopt;
        }
        if (!name->trimmed().isEmpty())
            return name->trimmed();
        m_interaction.warning(Validation, QStringLiteral("Nome de Relatório Inválido"));
    }
}

bool TFRelatorio::refusedForMaker(const StoredLayout &row, const QString &firstLine, bool editHint)
{
    // Only maker rows are refused; their warning ends with the copy hint, plus the
    // save-under-another-name suffix when editHint is set.
    if (!row.maker)
        return false;
    m_interaction.warning(
        Attention, firstLine + QLatin1Char('\n') + CopyHint
                       + (editHint ? QStringLiteral(" e Salve com outro nome!") : QString()));
    return true;
}

void TFRelatorio::Incluir()
{
    // From here on the working report holds the built-in layout, even if the name is then
    // cancelled.
    m_working.setLayout(m_original);
    const std::optional<QString> name = askName();
    if (!name)
        return;
    // The new row stores the built-in layout serialized, not what the working report held before.
    const qint64 key = m_store.append(*name, report::saveTemplate(m_original));
    // After a failed save the list is only redrawn and nothing is selected.
    if (save())
        select(key);
    else
        refreshList();
}

void TFRelatorio::Alterar()
{
    const std::optional<StoredLayout> row = selectedRow();
    if (!row
        || refusedForMaker(*row, QStringLiteral("Esse Relatório não Pode Sofrer Alteração"), true))
        return;
    // Loads the stored version into the working report so the designer starts from it; a row that
    // does not load is not edited.
    if (!select(row->key))
        return;
    // The designer edits this copy; the working report only supplies the data.
    report::ReportLayout edited = m_working.layout();
    m_designer(edited, m_working);
    if (m_interaction.question(QStringLiteral("Salvar alterações"),
                               QStringLiteral("Deseja Salvar as Alterações feitas no Relatório "
                                              "Selecionado?"))
        != DialogButton::Yes) {
        // Any answer but Yes drops the edits and reloads the stored version into the working
        // report and the preview.
        select(row->key);
        return;
    }
    // A version the loader would refuse is not stored.
    if (const QStringList unknown = report::unknownFields(edited, m_working); !unknown.isEmpty()) {
        m_interaction.warning(Attention,
                              QStringLiteral("O layout usa campos que este relatório não tem: %1. "
                                             "As alterações não foram salvas.")
                                  .arg(unknown.join(QStringLiteral(", "))));
        select(row->key);
        return;
    }
    // Reached only when every field the edited layout uses exists in the working report.
    m_store.setLayout(row->key, report::saveTemplate(edited));
    save();
    // Reloads the row from the store into the working report and the preview.
    select(row->key);
}

void TFRelatorio::Excluir()
{
    const std::optional<StoredLayout> row = selectedRow();
    if (!row
        || refusedForMaker(*row, QStringLiteral("Esse Relatório não Pode ser Excluído"), false))
        return;
    if (m_interaction.question(QStringLiteral("Excluir Relatório"),
                               QStringLiteral("Confirma Exclusão do Relatório Selecionado?"))
        != DialogButton::Yes)
        return;
    // On false, nothing is saved and the selection stays.
    if (!m_store.remove(row->key)) {
        m_interaction.error(QStringLiteral("Falha Excluir"),
                            QStringLiteral("Falha ao Tentar Excluir Relatório"));
        return;
    }
    // Selection and preview are dropped only after a successful save; refreshList below also drops
    // a key whose row is gone.
    if (save()) {
        m_selected.reset();
        clearPreview();
    }
    refreshList();
}

void TFRelatorio::Renomear()
{
    const std::optional<StoredLayout> row = selectedRow();
    if (!row
        || refusedForMaker(*row, QStringLiteral("Esse Relatório não Pode Sofre Alteração"), false))
        return;
    const std::optional<QString> name
        = m_interaction.input(QStringLiteral("Gerador de Relatórios"),
                              QStringLiteral("Novo nome do Relatório"), row->nome);
    if (!name)
        return;
    // Unlike askName, a blank name is refused once without asking again; a cancelled prompt
    // changes nothing.
    if (name->trimmed().isEmpty()) {
        m_interaction.warning(Validation, QStringLiteral("Nome de Relatório Inválido"));
        return;
    }
    m_store.setNome(row->key, name->trimmed());
    save();
    refreshList();
}

void TFRelatorio::Copiar()
{
    // No maker check: copying is the way the hint offers to change a maker row.
    const std::optional<StoredLayout> row = selectedRow();
    if (!row)
        return;
    const std::optional<QString> name = askName();
    if (!name)
        return;
    // The copy takes the stored bytes as they are, without loading them first.
    const qint64 key = m_store.append(*name, row->layout);
    if (save())
        select(key);
    else
        refreshList();
}

QString TFRelatorio::fileNameFor(const QString &nome)
{
    // Example: "Rel. (A/B)" loses . ( / ) and becomes "Rel AB.RTM"; letters and spaces stay.
    static const QString removed = QStringLiteral(",.:/\\*-´\"()[]{}|");
    QString out;
    for (const QChar c : nome)
        if (!removed.contains(c))
            out += c;
    return out + QStringLiteral(".RTM");
}

void TFRelatorio::SalvarEmArquivo()
{
    const std::optional<StoredLayout> row = selectedRow();
    if (!row)
        return;
    FileRequest request;
    request.title = QStringLiteral("Salvar em Arquivo");
    request.proposedName = fileNameFor(row->nome);
    request.filter = QStringLiteral("Vestrani Relatorio|*.RTM");
    const QString file = m_interaction.saveFile(request);
    if (file.isEmpty())
        return;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(file);
    // The stored bytes are written unchanged; the message shows the error of whichever step
    // failed.
    if (!out.open(QIODevice::WriteOnly) || out.write(row->layout) < 0 || !out.commit())
        m_interaction.error(Attention,
                            QStringLiteral("Não foi possível gravar o layout em \"%1\": %2")
                                .arg(file, out.errorString()));
}

void TFRelatorio::CarregarDeArquivo()
{
    FileRequest request;
    request.title = QStringLiteral("Carregar de Arquivo");
    request.filter = QStringLiteral("Vestrani Relatórios (RTM,EMP)|*.RTM;*.EMP|Todos (*.*)|*.*");
    const QString file = m_interaction.openFile(request);
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        m_interaction.warning(
            Attention,
            QStringLiteral("Não foi possível ler o layout \"%1\": %2").arg(file, in.errorString()));
        return;
    }
    // The file is checked against the working report before a name is asked, so a file that does
    // not load never reaches the store.
    const QByteArray bytes = in.readAll();
    report::ReportLayout layout;
    try {
        layout = loadFor(bytes);
    } catch (const report::TemplateError &e) {
        m_interaction.warning(Attention, e.message());
        return;
    }
    const std::optional<QString> name = askName();
    if (!name)
        return;
    m_working.setLayout(std::move(layout));
    // The row keeps the file's bytes as read, not a re-serialized layout.
    const qint64 key = m_store.append(*name, bytes);
    if (save())
        select(key);
    else
        refreshList();
}

void TFRelatorio::Padrao()
{
    const std::optional<StoredLayout> row = selectedRow();
    if (!row)
        return;
    // Only the selected row is marked and the others keep their marks, so several rows can be
    // default; the print-time loader then uses layoutName or asks.
    m_store.setPadrao(row->key, QStringLiteral("S"));
    save();
    refreshList();
}

void TFRelatorio::Original()
{
    if (m_interaction.question(Attention,
                               QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"))
        != DialogButton::Yes)
        return;
    // Every listed row loses its mark, so no row stays marked as default.
    for (const StoredLayout &row : m_store.rows())
        m_store.setPadrao(row.key, QStringLiteral("N"));
    const bool saved = save();
    // Reloads the rows from the store after the save, whether it succeeded or not.
    m_store.open(m_formulario, m_original.name);
    refreshList();
    if (saved)
        m_interaction.information(Attention, QStringLiteral("Layout Padrão Restaurado Com Sucesso! "
                                                            "será Necessário Fechar a Tela "
                                                            "Anterior..."));
}

void TFRelatorio::Ok()
{
    // After a failed save the dialog stays open.
    if (!save()) {
        m_interaction.error(Attention,
                            QStringLiteral("Ocorreu algum erro! O layout não foi salvo!"));
        return;
    }
    m_interaction.information(Attention, QStringLiteral("Informações salvas com sucesso!"));
    accept();
}

} // namespace tessela::templates
