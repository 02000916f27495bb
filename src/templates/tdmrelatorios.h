// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tessela {

class Interaction;
class Tdm;

namespace report {
class Report;
struct ReportLayout;
} // namespace report

namespace templates {

// The form key under which the restos register's stored layouts are filed: the screen opens the
// manager with it and loads the default with it before printing.
inline constexpr auto RestosRegisterFormKey = "FrmTesselaRP";

// What the template module needs to know of the running program.
struct TemplateSettings
{
    QString userCode;                                // the logged-in user (footer stamp)
    QString programName = QStringLiteral("tessela"); // the executable, lower case, no extension
    QString programVersion;
    // Without anyone at the screen: the stored layout (by name) to print when several are marked
    // as default; empty: the chooser asks.
    QString layoutName;
};

// The report-template module, created at start-up and kept for the whole run: loads the stored
// default layout of a report just before it prints, and opens the template manager.
class TdmRelatorios
{
public:
    TdmRelatorios(Tdm &dm, Interaction &interaction, TemplateSettings settings);
    ~TdmRelatorios();
    TdmRelatorios(const TdmRelatorios &) = delete;
    TdmRelatorios &operator=(const TdmRelatorios &) = delete;

    // Gives `report` the layout to print: the built-in one when the form key (upper-cased) and the
    // report's name (builtIn.name, upper-cased) have no default row; the default row's layout when
    // there is one; when there are several, the one the settings name (layoutName), else the one
    // chosen in the chooser TFRelatorioImp. False when the chooser was cancelled: nothing is to
    // print. A stored layout that does not load (not a template, unknown version, a field the
    // report does not have) is reported and the built-in one prints. With CADCLI.DATAHORAREL =
    // "S" the page footer of `report` and of every report of ownerReports is stamped with the
    // software line, the date and time and the user.
    bool CarregarLayoutPadrao(const QString &formKey, report::Report &report,
                              const report::ReportLayout &builtIn,
                              const QList<report::Report *> &ownerReports = {});
    // The names of the stored layouts marked as default for the form key and report, by name.
    QStringList defaultNames(const QString &formKey, const QString &reportName);

    // Opens the manager for the form key and the report's name (original.name, the name the
    // loader files it under). `original` is the built-in layout ("Incluir" and "Original" start
    // from it); with a file name the working report's present layout takes its place. `working`
    // carries the pipelines the preview and the designer read; it keeps the layout it had. The
    // manager is a window: without one set (setManagerWindow) the user is told so.
    void AbrirGerenciadorLayout(const QString &formKey, const QString &fileName,
                                const report::ReportLayout &original, report::Report &working);

    // The manager window the windows layer opens (templates_window: useManagerWindow): the form
    // key, the reference layout and the working report.
    using ManagerWindow = std::function<void(
        const QString &formKey, const report::ReportLayout &reference, report::Report &working)>;
    void setManagerWindow(ManagerWindow window);
    // Edits a layout in the designer, over the working report's data.
    using DesignerRunner
        = std::function<void(report::ReportLayout &layout, const report::Report &data)>;

    Tdm &dm() const;
    Interaction &interaction() const;
    // The moment stamped on the footer; the current time unless set.
    void setClock(std::function<QDateTime()> clock);

    // VERSAO.NROSCRIPT, read once.
    QString NROSCRIPT();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace templates
} // namespace tessela
