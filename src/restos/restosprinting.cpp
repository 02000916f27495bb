// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosprinting.h"

#include "codes.h"
#include "datamodule.h"
#include "datasetpipeline.h"
#include "exerciseyear.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "report.h"
#include "reportframe.h"
#include "restoslayout.h"
#include "transaction.h"

#include <QDate>

namespace tessela::restos {

// Shared by printRegister, printSummary and the hooks: the hooks read tipo, vinculo, selection, de
// and ate only when an item prints, so whatever the last successful printRegister stored is what
// every later preview of the register shows.
struct RestosPrinting::Private
{
    Private(Tdm &dm, Interaction &interaction)
        : dm(dm)
        , interaction(interaction)
        , cliente(dm.cdscliente())
        , logo(dm.cdsLogo())
        , printPipeline(cdsPrint)
    {}

    Tdm &dm;
    Interaction &interaction;
    frame::DataSetPipeline cliente;
    frame::DataSetPipeline logo;
    // Declared before printPipeline because members initialize in declaration order and the
    // constructor builds printPipeline over this data set; moving it below would hand the pipeline
    // an unconstructed object.
    DataSet cdsPrint{QStringLiteral("cdsPrint")};
    frame::DataSetPipeline printPipeline;
    // Owned here because the summary report keeps only the raw pointer; each printSummary replaces
    // it with a pipeline over the data set it was given.
    std::unique_ptr<frame::DataSetPipeline> vinculosPipeline;
    report::Report relatorio{restos::relatorio()};
    report::Report resumo{restos::RESUMO()};
    std::function<void(report::Report &)> preview;
    RegisterLayouts layouts;
    // Cleared at the start of each printRegister, so after a refused request it holds nothing, or
    // only the group-members query when the refusal came later.
    QList<RegisterQuery> ran;
    RegisterSelection selection = RegisterSelection::TodosOsAnos;
    QString de, ate;
    // The header of the last register printed (before any: the consolidated register of every
    // year), set through hooks so that every layout the register prints with, the built-in one
    // or a stored one in the manager's preview, shows them alike.
    QString tipo = QStringLiteral("CONSOLIDADO");
    QString vinculo;

    // Called for both reports by the constructor; the client and logo pipelines feed the shared
    // header under the frame's pipeline names.
    void attachFrame(report::Report &report)
    {
        report.setPipeline(frame::PipelineCliente, &cliente);
        report.setPipeline(frame::PipelineLogotipo, &logo);
    }
};

namespace {

// The code has already passed isCode, so toInt drops only leading zeros: "007" gives "A entidade 7
// não existe neste exercício."
QString unknownEntityText(const QString &code)
{
    return QStringLiteral("A entidade %1 não existe neste exercício.").arg(code.toInt());
}

QString unknownGroupText(const QString &code)
{
    return QStringLiteral("O grupo %1 não existe neste exercício.").arg(code.toInt());
}

// A date edit left empty shows only its separators.
bool isBlankDate(const QString &text)
{
    // With the spaces removed, the empty edit "  /  /    " becomes "//" and counts as blank, as
    // does a text of spaces alone.
    QString t = text;
    t.remove(QLatin1Char(' '));
    return t.isEmpty() || t == QLatin1String("//");
}

// A day that does not exist, such as "31/02/2024", gives an invalid QDate; printRegister rejects
// it.
QDate parseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// A layout without the item, for instance a stored one, is left unchanged.
void setText(report::Report &report, const QString &item, const QString &text)
{
    if (report::ReportItem *found = report.layout().findItem(item))
        found->text = text;
}

// No rows: the summary shows the notice instead of its totals.
void showNoData(report::ReportLayout &layout, bool empty)
{
    // Only the summary band is touched: the notice is visible exactly when there are no rows, and
    // every other summary item exactly when there are some.
    for (report::ReportItem &item : layout.summary.items)
        item.visible = item.name == ItemNoData ? empty : !empty;
}

} // namespace

RestosPrinting::RestosPrinting(Tdm &dm, Interaction &interaction)
    : d(std::make_unique<Private>(dm, interaction))
{
    definePrintFields(d->cdsPrint);
    d->relatorio.setPipeline(PipelinePrint, &d->printPipeline);
    d->attachFrame(d->relatorio);
    d->attachFrame(d->resumo);
    // The hooks capture this and read d at print time, not at construction.
    d->relatorio.setHook(ItemTipo, [this](report::PrintingItem &item) { item.text = d->tipo; });
    d->relatorio.setHook(ItemVinculo,
                         [this](report::PrintingItem &item) { item.text = d->vinculo; });
    d->relatorio.setHook(ItemExerc, [this](report::PrintingItem &item) {
        item.text = QStringLiteral("EXERCÍCIO DE %1").arg(exerciseYear(d->dm.cli()));
    });
    // The register names its exercise itself: the entity block's exercise line stays out.
    d->relatorio.setHook(ItemAno, [](report::PrintingItem &item) { item.visible = false; });
    d->relatorio.setHook(
        ItemPart, [this](report::PrintingItem &item) { item.text = legalReference(d->selection); });
    // As in every report that handles its preview: the coat of arms only when MOSTRA is "S".
    d->relatorio.setHook(QStringLiteral("ppLogo"), [this](report::PrintingItem &item) {
        // The "&&" only narrows: an item the layout hides stays hidden whatever MOSTRA says.
        item.visible = item.visible && frame::logoShown(&d->logo, true);
    });
    d->relatorio.setHook(ItemTit, [this](report::PrintingItem &item) {
        // TIPOS is the current group's value; a non-numeric value gives toInt() 0.
        item.text = yearGroupTitle(
            d->selection, item.value(QStringLiteral("TIPOS")).toText().toInt(), d->de, d->ate);
    });
}

RestosPrinting::~RestosPrinting() = default;

void RestosPrinting::setPreview(std::function<void(report::Report &)> preview)
{
    d->preview = std::move(preview);
}

void RestosPrinting::setLayouts(RegisterLayouts layouts)
{
    d->layouts = std::move(layouts);
}

report::Report &RestosPrinting::relatorio()
{
    return d->relatorio;
}

report::Report &RestosPrinting::resumo()
{
    return d->resumo;
}

const DataSet &RestosPrinting::cdsPrint() const
{
    return d->cdsPrint;
}

QList<RegisterQuery> RestosPrinting::queries() const
{
    return d->ran;
}

RegisterSelection RestosPrinting::selection() const
{
    return d->selection;
}

bool RestosPrinting::printRegister(const RegisterRequest &request)
{
    Interaction &ui = d->interaction;
    sql::Connection &conexao = d->dm.Conexao();
    // Emptied first, so queries() never returns a previous print's queries after a refusal.
    d->ran.clear();

    // 1. The layout: the stored default one when there is one, else the built-in; a cancelled
    // choice among several defaults prints nothing. No entry chosen takes the first.
    const report::ReportLayout builtIn = restos::relatorio();
    // Reset to the built-in layout before the stored default is sought, so a layout loaded for an
    // earlier print does not linger when no loader is set.
    d->relatorio.setLayout(builtIn);
    if (d->layouts.loadDefault && !d->layouts.loadDefault(d->relatorio, builtIn, {&d->resumo}))
        return false;
    // Example: entry 0 (nothing chosen) or 9 becomes 1; entry 8 stays 8.
    const int entry
        = request.entry >= 1 && request.entry <= RegisterSelectionCount ? request.entry : 1;
    const auto selection = RegisterSelection(entry);

    // 2. The scope and the link (F) and the consolidation caption.
    RegisterFilter filter;
    QString tipo = QStringLiteral("CONSOLIDADO");
    if (request.scope == RegisterRequest::Scope::Entidade) {
        const QString code = request.entityCode.trimmed();
        if (code.isEmpty()) {
            ui.warning(QStringLiteral("Atenção"), QStringLiteral("Empresa deve ser informada!"));
            return false;
        }
        if (!isCode(code)) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("O código da entidade deve ter somente números!"));
            return false;
        }
        // The caption is the entity's name; a code the exercise does not hold prints nothing.
        const sql::Value name = conexao.scalar(
            QStringLiteral("SELECT COALESCE(NOME, '') FROM TABEMPRESA WHERE EMPRESA = ?"),
            {code.toInt()});
        // COALESCE turns a missing NOME into '', so a null here means only that no row has that
        // code.
        if (name.isNull()) {
            ui.warning(QStringLiteral("Atenção"), unknownEntityText(code));
            return false;
        }
        filter.empresas << code.toInt();
        tipo = name.toString().trimmed();
    } else if (request.scope == RegisterRequest::Scope::Grupo
               && !request.groupCode.trimmed().isEmpty()) {
        // An empty group code skips this branch, and the register prints consolidated, with no
        // entity filter.
        const QString code = request.groupCode.trimmed();
        if (!isCode(code)) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("O código do grupo deve ter somente números!"));
            return false;
        }
        const sql::Value description = conexao.scalar(
            QStringLiteral("SELECT COALESCE(DESCRICAO, '') FROM TABEMPGRUPO WHERE GRUPO = ?"),
            {code.toInt()});
        if (description.isNull()) {
            ui.warning(QStringLiteral("Atenção"), unknownGroupText(code));
            return false;
        }
        const RegisterQuery members = groupMembersQuery(code.toInt());
        d->ran << members;
        {
            sql::Transaction tx(conexao, sql::Transaction::Access::ReadOnly);
            // The read-only transaction is committed once the members are read; their query is
            // kept in ran with the register's.
            sql::ResultSet rs = conexao.prepare(tx, members.text).open(tx, members.params);
            while (rs.next())
                filter.empresas << rs.value(0).toInt();
            rs.close();
            tx.commit();
        }
        // An empty group is reported, but printing goes on with the caption left as "CONSOLIDADO".
        if (filter.empresas.isEmpty())
            ui.information(QStringLiteral("Atenção"),
                           QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                          "Grupo(\"Consolidado\") !"));
        else
            tipo = description.toString().trimmed();
    }
    // The link is copied only when at least one part is given; otherwise the filter keeps its
    // default.
    if (!request.vingrupo.isEmpty() || !request.vincodigo.isEmpty()) {
        filter.vingrupo = request.vingrupo;
        filter.vincodigo = request.vincodigo;
    }

    // The period of entry 8.
    QDate from, to;
    // Only entry 8 checks dates. For the other entries, from and to stay null QDates.
    if (selection == RegisterSelection::PorPeriodo) {
        if (isBlankDate(request.de)) {
            ui.information(QStringLiteral("ATENÇÃO"), QStringLiteral("ENTRE COM A DATA INICIAL!"));
            return false;
        }
        if (isBlankDate(request.ate)) {
            ui.information(QStringLiteral("ATENÇÃO"), QStringLiteral("ENTRE COM A DATA FINAL!"));
            return false;
        }
        // Blank fields are checked before parsing so that each gets its own message; a refusal
        // here leaves selection, de and ate at the last print's values.
        from = parseDate(request.de);
        to = parseDate(request.ate);
        if (!from.isValid()) {
            ui.information(QStringLiteral("ATENÇÃO"),
                           QStringLiteral("DATA INICIAL INVÁLIDA! Informe uma data existente no "
                                          "formato DD/MM/AAAA."));
            return false;
        }
        if (!to.isValid()) {
            ui.information(QStringLiteral("ATENÇÃO"),
                           QStringLiteral("DATA FINAL INVÁLIDA! Informe uma data existente no "
                                          "formato DD/MM/AAAA."));
            return false;
        }
    }

    // 3. The exercise. 4 and 5. The selection's rows in the chosen order.
    const int exercise = exerciseYear(d->dm.cli());
    const RegisterQuery query = registerQuery(selection, exercise, filter, from, to);
    d->ran << query;
    // Stored only after every check has passed, so a refused request cannot change what the hooks
    // show.
    d->selection = selection;
    d->de = request.de.trimmed();
    d->ate = request.ate.trimmed();
    fillPrint(d->dm.ConexaoAnt(), d->cdsPrint, query, selection, request.order);

    // 6. The header (through the hooks), then the preview.
    report::Report &r = d->relatorio;
    d->tipo = tipo;
    d->vinculo
        = filter.hasLink() ? QStringLiteral("Codigo de Aplicação: ") + request.linkText : QString();
    // The layout keeps them too: saved from the manager, it carries the last print's header.
    setText(r, ItemTipo, d->tipo);
    setText(r, ItemVinculo, d->vinculo);
    // Tested after fillPrint, so it reflects the rows actually read for this selection.
    const bool empty = d->cdsPrint.isEmpty();
    showNoData(r.layout(), empty);
    if (empty)
        ui.information(QStringLiteral("Atenção"),
                       QStringLiteral("Nenhum resto a pagar foi encontrado para esta seleção."));
    if (d->preview)
        d->preview(r);
    // True even when nothing was found: the notice was shown and the empty register still goes to
    // the preview.
    return true;
}

bool RestosPrinting::openLayoutManager()
{
    if (!d->layouts.openManager)
        return false;
    // The manager gets a fresh built-in layout as the original and edits the live register report.
    d->layouts.openManager(restos::relatorio(), d->relatorio);
    return true;
}

bool RestosPrinting::printSummary(const DataSet &CDSVINCULOS)
{
    report::Report &r = d->resumo;
    // The summary always starts from a fresh built-in layout: it has no stored layout, and the
    // exercise text, logo rule and no-data visibility are applied to this copy on every call.
    r.setLayout(restos::RESUMO());
    d->vinculosPipeline = std::make_unique<frame::DataSetPipeline>(CDSVINCULOS);
    r.setPipeline(PipelineVinculos, d->vinculosPipeline.get());
    setText(r, ItemExerc1, QStringLiteral("EXERCÍCIO DE %1").arg(exerciseYear(d->dm.cli())));
    // Unlike the register, which uses a hook, the logo rule is applied to the layout itself.
    frame::applyLogoRule(r.layout(), &d->logo, true);
    const bool empty = CDSVINCULOS.isEmpty();
    showNoData(r.layout(), empty);
    if (empty)
        d->interaction.information(QStringLiteral("Atenção"),
                                   QStringLiteral("Nenhum resto a pagar a resumir."));
    if (d->preview)
        d->preview(r);
    return true;
}

} // namespace tessela::restos
