// SPDX-License-Identifier: GPL-3.0-or-later

#include "tdmrelatorios.h"

#include "datamodule.h"
#include "footerstamp.h"
#include "interaction.h"
#include "layoutjson.h"
#include "layoutstore.h"
#include "report.h"
#include "templatecheck.h"
#include "tfrelatorioimp.h"
#include "usererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessela::templates {

// Loads the stored default layout of a report just before it prints, and opens the template
// manager on a reference layout. Private holds references to the data module and the interaction
// given at construction, so both must outlive the module. It also keeps the settings, a
// LayoutStore over those two, the cached script number, the manager window and an optional clock.
// CarregarLayoutPadrao picks a row through the store, the settings and the chooser, then may stamp
// footers. AbrirGerenciadorLayout passes a reference layout and the working report to the window
// set by setManagerWindow, then gives the working report back its entry layout.
struct TdmRelatorios::Private
{
    Private(Tdm &dm, Interaction &interaction, TemplateSettings settings)
        : dm(dm)
        , interaction(interaction)
        , settings(std::move(settings))
        , store(dm, interaction)
    {}

    Tdm &dm;
    Interaction &interaction;
    TemplateSettings settings;
    LayoutStore store;
    std::optional<QString> nroscript;
    ManagerWindow managerWindow;
    std::function<QDateTime()> clock;
};

TdmRelatorios::TdmRelatorios(Tdm &dm, Interaction &interaction, TemplateSettings settings)
    : d(std::make_unique<Private>(dm, interaction, std::move(settings)))
{}

TdmRelatorios::~TdmRelatorios() = default;

void TdmRelatorios::setManagerWindow(ManagerWindow window)
{
    d->managerWindow = std::move(window);
}

Tdm &TdmRelatorios::dm() const
{
    return d->dm;
}

Interaction &TdmRelatorios::interaction() const
{
    return d->interaction;
}

void TdmRelatorios::setClock(std::function<QDateTime()> clock)
{
    d->clock = std::move(clock);
}

QString TdmRelatorios::NROSCRIPT()
{
    // Only the first call queries VERSAO; its result, whatever it is, is kept for the rest of the
    // module's life.
    if (!d->nroscript)
        d->nroscript
            = d->dm.Conexao().scalar(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toString();
    return *d->nroscript;
}

QStringList TdmRelatorios::defaultNames(const QString &formKey, const QString &reportName)
{
    QStringList names;
    for (const StoredLayout &row : d->store.defaults(formKey, reportName))
        names << row.nome;
    return names;
}

bool TdmRelatorios::CarregarLayoutPadrao(const QString &formKey, report::Report &report,
                                         const report::ReportLayout &builtIn,
                                         const QList<report::Report *> &ownerReports)
{
    // Read on every call, even when no footer ends up stamped.
    const QString scriptNumber = NROSCRIPT();
    // Stays the built-in layout unless a stored row is picked and loads.
    report::ReportLayout chosen = builtIn;
    // The stored layouts are checked against the report's pipelines; the report reads them
    // under its built-in name.
    report.setLayout(builtIn);
    const QList<StoredLayout> defaults = d->store.defaults(formKey, builtIn.name);
    std::optional<StoredLayout> row;
    // No rows leave row empty and the built-in layout prints; a single row is taken without
    // asking.
    if (defaults.size() == 1) {
        row = defaults.first();
    } else if (defaults.size() > 1) {
        const QString &named = d->settings.layoutName;
        const auto byName
            = std::find_if(defaults.cbegin(), defaults.cend(),
                           [&named](const StoredLayout &l) { return l.nome == named; });
        // An empty layoutName never matches, so the chooser opens even when some row's name is
        // empty too.
        if (!named.isEmpty() && byName != defaults.cend()) {
            row = *byName;
        } else {
            const std::optional<int> chosen = TFRelatorioImp(d->interaction).choose(defaults);
            // Cancelling returns with the report holding the built-in layout set above and no
            // footer stamped.
            if (!chosen)
                return false;
            row = defaults.at(*chosen);
        }
    }
    if (row) {
        try {
            // On TemplateError, chosen keeps the built-in layout and only the warning tells the
            // user.
            chosen = report::loadTemplateFor(row->layout, report);
        } catch (const report::TemplateError &e) {
            d->interaction.warning(QStringLiteral("Atenção"),
                                   QStringLiteral("O layout \"%1\" não pôde ser carregado e o "
                                                  "layout original será impresso.\n\n%2")
                                       .arg(row->nome, e.message()));
        }
    }
    report.setLayout(std::move(chosen));

    // Only an exact "S" after trimming stamps, e.g. " S "; "s" or a blank field returns without
    // stamping.
    if (d->dm.cli().GetCampo(QStringLiteral("DATAHORAREL")).trimmed() != QLatin1String("S"))
        return true;
    FooterStamp stamp;
    stamp.programName = d->settings.programName.toLower();
    stamp.version = d->settings.programVersion;
    stamp.scriptNumber = scriptNumber;
    stamp.printedAt = d->clock ? d->clock() : QDateTime::currentDateTime();
    stamp.userCode = d->settings.userCode;
    // The printed report is stamped first and once: with report R and owners {A, B} the order is
    // R, A, B; with owners {R, A} it stays R, A.
    QList<report::Report *> stamped = ownerReports;
    if (!stamped.contains(&report))
        stamped.prepend(&report);
    for (report::Report *each : stamped)
        stampFooter(each->layout(), stamp);
    return true;
}

void TdmRelatorios::AbrirGerenciadorLayout(const QString &formKey, const QString &fileName,
                                           const report::ReportLayout &original,
                                           report::Report &working)
{
    // Kept because the manager loads stored layouts into the working report; the entry layout is
    // put back when the window returns.
    const report::ReportLayout entryLayout = working.layout();
    report::ReportLayout reference = original;
    if (!fileName.isEmpty()) {
        // The working report's present layout becomes the reference, through a file of the
        // template folder.
        const QString folder
            = d->dm.paths().CaminhoSistema(QStringLiteral("RTM")) + QStringLiteral("TMP/");
        // mkpath also succeeds when the folder already exists; otherwise a UserError names the
        // folder and no manager opens.
        if (!QDir().mkpath(folder))
            throw UserError(QStringLiteral("Não é possível criar o diretório: ") + folder);
        // The name alone: the file stays in the template folder whatever the caller passed.
        const QString file = folder + QStringLiteral("RELTMP_") + QFileInfo(fileName).fileName();
        // Example: fileName "C:/dados/REL.RTM" gives folder + "RELTMP_REL.RTM". Any earlier copy
        // is removed, then saving and reloading gives the reference as the template format keeps
        // it.
        QFile::remove(file);
        report::saveTemplateFile(working.layout(), file);
        reference = report::loadTemplateFile(file);
    }
    // Stored versions are filed under the built-in layout's name, whatever the working report
    // holds now (it may not have printed yet).
    reference.name = original.name;

    // When a file name was given, the temporary file is already written before this check.
    if (!d->managerWindow) {
        d->interaction.warning(QStringLiteral("Gerador de Relatórios"),
                               QStringLiteral("O gerenciador de layouts só abre com uma janela."));
        return;
    }
    d->managerWindow(formKey, reference, working);
    // Restores the working layout that the manager's selections replaced.
    working.setLayout(entryLayout);
}

} // namespace tessela::templates
